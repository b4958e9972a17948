#include "platform/qt/qt_plain_window.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QPainter>
#include <QTimerEvent>

#include "platform/qt/qt_canvas.h"
#include "platform/qt/qt_keys.h"
#include "platform/qt/qt_text.h"

namespace dl::qt {

namespace {

// Paints into the window's image; what it drew is on the screen once it is released.
class PlainCanvas : public QtCanvas {
 public:
  PlainCanvas(std::unique_ptr<QPainter> painter, QWidget* widget)
      : QtCanvas(*painter), painter_(std::move(painter)), widget_(widget) {}
  ~PlainCanvas() override {
    QRect drawn = touched();
    painter_->end();
    if (!drawn.isEmpty()) widget_->repaint(drawn);
  }

 private:
  std::unique_ptr<QPainter> painter_;
  QWidget* widget_;
};

}  // namespace

QtPlainWindow::QtPlainWindow(int x, int y, int width, int height) {
  setAttribute(Qt::WA_OpaquePaintEvent);
  setGeometry(x, y, width, height);
}

std::unique_ptr<Canvas> QtPlainWindow::canvas() {
  return std::make_unique<PlainCanvas>(std::make_unique<QPainter>(&image_), this);
}

void QtPlainWindow::setCaption(std::string_view text) {
  setWindowTitle(FromCp1252(text));
}

void QtPlainWindow::startTimer(int id, int milliseconds) {
  stopTimer(id);
  timers_[id] = QObject::startTimer(milliseconds);
}

void QtPlainWindow::stopTimer(int id) {
  auto it = timers_.find(id);
  if (it == timers_.end()) return;
  killTimer(it->second);
  timers_.erase(it);
}

void QtPlainWindow::timerEvent(QTimerEvent* e) {
  for (const auto& [id, qtId] : timers_) {
    if (qtId == e->timerId()) {
      if (WindowEvents* ev = events()) ev->onTimer(id);
      return;
    }
  }
}

bool QtPlainWindow::isKeyDown(Key key) {
  return IsKeyDown(key);
}

Point QtPlainWindow::clientToScreen(Point client) {
  QPoint p = mapToGlobal(QPoint(client.x, client.y));
  return {p.x(), p.y()};
}

void QtPlainWindow::repaintAll() {
  if (WindowEvents* e = events()) e->onPaint();
  repaint();
}

void QtPlainWindow::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.drawImage(QPoint(0, 0), image_);
}

void QtPlainWindow::resizeEvent(QResizeEvent*) {
  QImage grown(size().expandedTo(QSize(1, 1)), QImage::Format_RGB32);
  grown.fill(Qt::white);
  image_ = grown;
  if (WindowEvents* events = this->events()) events->onPaint();
  update();
}

void QtPlainWindow::destroy() {
  if (destroyed_) return;
  if (events_) events_->onDestroy();
  destroyed_ = true;
  for (const auto& [id, qtId] : timers_) killTimer(qtId);
  timers_.clear();
  hide();
  QCoreApplication::exit(0);
}

void QtPlainWindow::closeEvent(QCloseEvent* e) {
  // The program decides whether the window goes; it calls destroy() when it does. A disabled
  // window hears nothing of the request, as it takes no other input.
  e->ignore();
  if (!isEnabled()) return;
  if (WindowEvents* ev = events()) ev->onClose();
}

Rect QtPlainWindow::frameRect() {
  QRect r = frameGeometry();
  return {r.left(), r.top(), r.left() + r.width(), r.top() + r.height()};
}

void QtPlainWindow::setEnabled(bool enabled) {
  QWidget::setEnabled(enabled);
}

}  // namespace dl::qt
