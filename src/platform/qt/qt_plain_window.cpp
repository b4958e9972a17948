/*
 * Keeps the window's content in an image that the program draws through canvas(), while paintEvent
 * merely copies it to the screen. A resize replaces the image, so the program must then paint
 * everything again.
 */
#include "platform/qt/qt_plain_window.h"

#include <QPainter>

namespace dl::qt {

QtPlainWindow::QtPlainWindow(int x, int y, int width, int height) {
  setAttribute(Qt::WA_OpaquePaintEvent);
  setGeometry(x, y, width, height);
}

std::unique_ptr<Canvas> QtPlainWindow::canvas() {
  return std::make_unique<WidgetImageCanvas>(image_, this);
}

Point QtPlainWindow::clientToScreen(Point client) {
  QPoint p = mapToGlobal(QPoint(client.x, client.y));
  return {p.x(), p.y()};
}

void QtPlainWindow::repaintAll() {
  // The program redraws the image first, so that repaint() shows the new content.
  if (WindowEvents* e = events()) e->onPaint();
  repaint();
}

void QtPlainWindow::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.drawImage(QPoint(0, 0), image_);
}

void QtPlainWindow::resizeEvent(QResizeEvent*) {
  image_ = DeviceImage(*this, size(), Qt::white);
  if (WindowEvents* events = this->events()) events->onPaint();
  update();
}

}  // namespace dl::qt
