#pragma once
// A scroll bar that does not move itself: it reports what the user did (line, page, thumb
// position, end of scroll) and takes its position only from the program.
#include <QScrollBar>
#include <functional>

#include "platform/input.h"

namespace dl::qt {

class ProgramScrollBar : public QScrollBar {
 public:
  using Report = std::function<void(ScrollCode code, int position)>;
  ProgramScrollBar(Qt::Orientation orientation, QWidget* parent, Report report);

 protected:
  void mousePressEvent(QMouseEvent* e) override;
  void mouseMoveEvent(QMouseEvent* e) override;
  void mouseReleaseEvent(QMouseEvent* e) override;
  void wheelEvent(QWheelEvent* e) override;

 private:
  int valueAt(const QPoint& p) const;
  Report report_;
  bool pressed_ = false;
  bool draggingThumb_ = false;
  int grabOffset_ = 0;
  int trackedValue_ = 0;
};

}  // namespace dl::qt
