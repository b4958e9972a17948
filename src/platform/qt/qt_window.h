#pragma once
// The main window: a frame with a menu bar, a client area the program paints into an image, and
// two scroll bars that only report.
#include <QImage>
#include <QMainWindow>
#include <functional>
#include <map>
#include <memory>

class QMenuBar;

#include "platform/menu.h"
#include "platform/qt/qt_accessibility.h"
#include "platform/qt/qt_top_level.h"

namespace dl::qt {

class ProgramScrollBar;
class QtWindow;

// The client area: keeps a client-sized image that painters draw into and copies it out.
class ClientArea : public QWidget {
 public:
  explicit ClientArea(QtWindow& owner);
  QImage& image() { return image_; }

 protected:
  void paintEvent(QPaintEvent*) override;
  void resizeEvent(QResizeEvent*) override;
  void keyPressEvent(QKeyEvent* e) override;
  void keyReleaseEvent(QKeyEvent* e) override;
  void mousePressEvent(QMouseEvent* e) override;
  void mouseReleaseEvent(QMouseEvent* e) override;
  void mouseDoubleClickEvent(QMouseEvent* e) override;
  void mouseMoveEvent(QMouseEvent* e) override;
  void wheelEvent(QWheelEvent* e) override;
  bool focusNextPrevChild(bool) override { return false; }
  bool event(QEvent* e) override;

 private:
  QtWindow& owner_;
  QImage image_;
};

class QtWindow : public TopLevelWindow<QMainWindow>, public HasClientArea {
 public:
  explicit QtWindow(const MenuTemplate& menu);

  Size clientSize() override;
  std::unique_ptr<Canvas> canvas() override;
  void setScrollRange(ScrollBar bar, int minimum, int maximum, bool redraw) override;
  void setScrollPosition(ScrollBar bar, int position, bool redraw) override;
  void setMenuItemEnabled(int id, bool enabled) override;
  Point clientToScreen(Point client) override;
  void repaintAll() override;
  void showMaximized() override;
  Accessibility* accessibility() override { return accessibility_.get(); }

  ClientArea* client() { return client_; }
  QWidget* clientArea() override;
  // The menu command a translated key press runs, or 0 when it runs none.
  int acceleratorFor(Key key, int character, bool shift, bool control) const {
    return AcceleratorCommand(accelerators_, key, character, shift, control);
  }

 private:
  ProgramScrollBar* bar(ScrollBar which);
  ClientArea* client_;
  ProgramScrollBar* horizontal_;
  ProgramScrollBar* vertical_;
  std::map<int, QAction*> actions_;
  std::vector<Accelerator> accelerators_;
  std::unique_ptr<QtAccessibility> accessibility_;
};

}  // namespace dl::qt
