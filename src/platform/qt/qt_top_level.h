#pragma once
// What every top-level window of the programs does the same way, whatever Qt widget it is: the
// event sink, program timers by id, the caption, the key state, the close request the program
// decides on, the outer rectangle, enabling and destruction.
#include <QCloseEvent>
#include <QCoreApplication>
#include <QPainter>
#include <QTimerEvent>
#include <QWidget>
#include <map>
#include <memory>

#include "platform/qt/qt_canvas.h"
#include "platform/qt/qt_keys.h"
#include "platform/qt/qt_text.h"
#include "platform/window.h"

namespace dl::qt {

// A window's image at the widget's device pixel ratio: size logical pixels across and down, as
// many device pixels as Qt gives the widget (the ratio times the size, rounded as Qt rounds it),
// filled with colour.
QImage DeviceImage(const QWidget& widget, QSize size, const QColor& colour);

// The device pixels of an image as a device of their own at one pixel per pixel, which the canvas
// drawing in it maps the program's coordinates to by itself, at the image's pixel ratio.
struct DevicePixels {
  explicit DevicePixels(QImage& image);
  double scale;
  QImage pixels;  // the image's own memory
  QPainter painter;
};

// The logical pixels of a widget that hold a rectangle of its image's device pixels.
QRect LogicalRect(const QRect& device, double scale);

// Paints into a window's image; what it drew is on the screen once it is released. Only the part
// it touched is copied out, since painters redraw small regions of a large window.
class WidgetImageCanvas : private DevicePixels, public QtCanvas {
 public:
  WidgetImageCanvas(QImage& image, QWidget* widget)
      : DevicePixels(image), QtCanvas(painter, scale), widget_(widget) {}
  ~WidgetImageCanvas() override {
    QRect drawn = touched();
    painter.end();
    if (!drawn.isEmpty()) widget_->repaint(LogicalRect(drawn, scale));
  }

 private:
  QWidget* widget_;
};

// A window whose client area is a widget of its own inside the frame, the menu bar and the
// scroll bars; dialogs it owns are placed from that area's corner.
class HasClientArea {
 public:
  virtual ~HasClientArea() = default;
  // The widget the program paints in.
  virtual QWidget* clientArea() = 0;
};

template <class QtBase>
class TopLevelWindow : public QtBase, public Window {
 public:
  void setEventSink(WindowEvents* events) override { events_ = events; }
  // The sink, or none once the window has been destroyed.
  WindowEvents* events() { return destroyed_ ? nullptr : events_; }

  void setCaption(std::string_view text) override { this->setWindowTitle(FromCp1252(text)); }

  void startTimer(int id, int milliseconds) override {
    stopTimer(id);
    timers_[id] = QObject::startTimer(milliseconds);
  }
  void stopTimer(int id) override {
    auto it = timers_.find(id);
    if (it == timers_.end()) return;
    this->killTimer(it->second);
    timers_.erase(it);
  }

  bool isKeyDown(Key key) override { return IsKeyDown(key); }

  void destroy() override {
    if (destroyed_) return;
    if (events_) events_->onDestroy();
    destroyed_ = true;
    for (const auto& [id, qtId] : timers_) this->killTimer(qtId);
    timers_.clear();
    this->hide();
    QCoreApplication::exit(0);
  }

  Rect frameRect() override {
    QRect r = this->frameGeometry();
    return {r.left(), r.top(), r.left() + r.width(), r.top() + r.height()};
  }
  void setEnabled(bool enabled) override { QtBase::setEnabled(enabled); }

 protected:
  void closeEvent(QCloseEvent* e) override {
    // The program decides whether the window goes; it calls destroy() when it does. A disabled
    // window hears nothing of the request, as it takes no other input.
    e->ignore();
    if (!this->isEnabled()) return;
    if (WindowEvents* ev = events()) ev->onClose();
  }

  void timerEvent(QTimerEvent* e) override {
    for (const auto& [id, qtId] : timers_) {
      if (qtId == e->timerId()) {
        if (WindowEvents* ev = events()) ev->onTimer(id);
        return;
      }
    }
  }

 private:
  WindowEvents* events_ = nullptr;
  std::map<int, int> timers_;  // program timer id -> Qt timer id
  bool destroyed_ = false;
};

}  // namespace dl::qt
