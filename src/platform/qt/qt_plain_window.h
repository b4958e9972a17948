#pragma once
// A window that is nothing but a client area the program paints into an image: no menu bar and
// no scroll bars, as the installer's window is.
#include <QImage>
#include <QWidget>

#include "platform/qt/qt_top_level.h"

namespace dl::qt {

class QtPlainWindow : public TopLevelWindow<QWidget> {
 public:
  // A window of the given frame position and size, not yet shown.
  QtPlainWindow(int x, int y, int width, int height);

  Size clientSize() override { return {width(), height()}; }
  std::unique_ptr<Canvas> canvas() override;
  // The window has no scroll bars and no menu.
  void setScrollRange(ScrollBar, int, int, bool) override {}
  void setScrollPosition(ScrollBar, int, bool) override {}
  void setMenuItemEnabled(int, bool) override {}
  Point clientToScreen(Point client) override;
  void repaintAll() override;
  // Shows the window at its own size; the installer's window is never maximised.
  void showMaximized() override { showNormal(); }

  QImage& image() { return image_; }

 protected:
  void paintEvent(QPaintEvent*) override;
  void resizeEvent(QResizeEvent*) override;

 private:
  QImage image_;
};

}  // namespace dl::qt
