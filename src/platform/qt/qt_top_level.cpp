/*
 * Makes window images at device resolution and converts between their pixels and a widget's
 * logical ones.
 */
#include "platform/qt/qt_top_level.h"

#include <cmath>

namespace dl::qt {

QImage DeviceImage(const QWidget& widget, QSize size, const QColor& colour) {
  double ratio = widget.devicePixelRatio();
  // QSize's product with a ratio rounds each side as Qt does for the widget's own pixels.
  QImage image(size.expandedTo(QSize(1, 1)) * ratio, QImage::Format_RGB32);
  image.setDevicePixelRatio(ratio);
  image.fill(colour);
  return image;
}

// The wrapper shares the image's memory, so the image must outlive it; pixels has to be built
// before painter.
DevicePixels::DevicePixels(QImage& image)
    : scale(image.devicePixelRatio()),
      pixels(image.bits(), image.width(), image.height(), image.bytesPerLine(), image.format()),
      painter(&pixels) {}

// Rounds outwards to take in partly covered pixels: at 1.5, device columns 1 to 4 give logical
// columns 0 to 3.
QRect LogicalRect(const QRect& device, double scale) {
  if (scale == 1.0) return device;
  int left = static_cast<int>(std::floor(device.left() / scale));
  int top = static_cast<int>(std::floor(device.top() / scale));
  int right = static_cast<int>(std::ceil((device.left() + device.width()) / scale));
  int bottom = static_cast<int>(std::ceil((device.top() + device.height()) / scale));
  return QRect(QPoint(left, top), QPoint(right - 1, bottom - 1));
}

}  // namespace dl::qt
