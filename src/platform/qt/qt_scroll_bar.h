#pragma once
// A scroll bar that does not move itself: it reports what the user did (line, page, thumb
// position, end of scroll) and takes its position only from the program.
#include <QScrollBar>
#include <QTimer>
#include <functional>

#include "platform/input.h"

namespace dl::qt {

class ProgramScrollBar : public QScrollBar {
 public:
  using Report = std::function<void(ScrollCode code, int position)>;
  ProgramScrollBar(Qt::Orientation orientation, QWidget* parent, Report report);

  // Lets Tab and a click give the bar the keyboard focus: it then answers the arrows, Page Up,
  // Page Down, Home and End with the codes a click would send, and its thumb blinks.
  void takeKeyboardFocus();

 protected:
  void mousePressEvent(QMouseEvent* e) override;
  void mouseMoveEvent(QMouseEvent* e) override;
  void mouseReleaseEvent(QMouseEvent* e) override;
  void wheelEvent(QWheelEvent* e) override;
  void keyPressEvent(QKeyEvent* e) override;
  void keyReleaseEvent(QKeyEvent* e) override;
  void focusInEvent(QFocusEvent* e) override;
  void focusOutEvent(QFocusEvent* e) override;
  void paintEvent(QPaintEvent* e) override;

 private:
  int valueAt(const QPoint& p) const;
  Report report_;
  bool pressed_ = false;
  bool draggingThumb_ = false;
  int grabOffset_ = 0;
  int trackedValue_ = 0;
  // A key has sent a line, page or end code whose end of scroll its release still owes.
  bool keyScrolling_ = false;
  // The focused thumb blinks as a caret does: shown inverted while this is set.
  QTimer blink_;
  bool thumbInverted_ = false;
};

}  // namespace dl::qt
