#pragma once
// A window that is nothing but a client area the program paints into an image: no menu bar and
// no scroll bars, as the installer's window is.
#include <QImage>
#include <QWidget>
#include <map>

#include "platform/window.h"

namespace dl::qt {

class QtPlainWindow : public QWidget, public Window {
 public:
  // A window of the given frame position and size, not yet shown.
  QtPlainWindow(int x, int y, int width, int height);

  void setEventSink(WindowEvents* events) override { events_ = events; }
  Size clientSize() override { return {width(), height()}; }
  std::unique_ptr<Canvas> canvas() override;
  void setCaption(std::string_view text) override;
  // The window has no scroll bars and no menu.
  void setScrollRange(ScrollBar, int, int, bool) override {}
  void setScrollPosition(ScrollBar, int, bool) override {}
  void setMenuItemEnabled(int, bool) override {}
  void startTimer(int id, int milliseconds) override;
  void stopTimer(int id) override;
  bool isKeyDown(Key key) override;
  Point clientToScreen(Point client) override;
  void repaintAll() override;
  // Shows the window at its own size; the installer's window is never maximised.
  void showMaximized() override { showNormal(); }
  void destroy() override;
  Rect frameRect() override;
  void setEnabled(bool enabled) override;

  QImage& image() { return image_; }

 protected:
  void paintEvent(QPaintEvent*) override;
  void resizeEvent(QResizeEvent*) override;
  void closeEvent(QCloseEvent* e) override;
  void timerEvent(QTimerEvent* e) override;

 private:
  WindowEvents* events() { return destroyed_ ? nullptr : events_; }
  WindowEvents* events_ = nullptr;
  QImage image_;
  std::map<int, int> timers_;  // program timer id -> Qt timer id
  bool destroyed_ = false;
};

}  // namespace dl::qt
