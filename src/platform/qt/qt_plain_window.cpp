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

}  // namespace dl::qt
