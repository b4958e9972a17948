#include "platform/qt/qt_canvas.h"

#include <QImage>

#include "platform/qt/qt_text.h"

namespace dl {

namespace {
QColor ToQColor(Colour c) { return QColor(RedOf(c), GreenOf(c), BlueOf(c)); }
}  // namespace

QtCanvas::QtCanvas(QPainter& painter) : p_(painter) {
  p_.setRenderHint(QPainter::Antialiasing, false);
}

void QtCanvas::setFont(const Font& font) {
  QFont f("Liberation Sans");
  f.setPixelSize(std::max(1, std::abs(font.height) * 7 / 8));
  f.setWeight(font.weight >= 700 ? QFont::Bold : QFont::Normal);
  p_.setFont(f);
}

void QtCanvas::lineTo(int x, int y) {
  if (pen_.style != PenStyle::Null) {
    p_.setPen(QPen(ToQColor(pen_.colour), 1));
    p_.drawLine(at_.x, at_.y, x, y);
  }
  at_ = {x, y};
}

void QtCanvas::rectangle(const Rect& r) {
  if (brush_.kind == BrushKind::Solid) {
    p_.fillRect(QRect(r.left, r.top, r.width(), r.height()), ToQColor(brush_.colour));
  }
}

void QtCanvas::fillRect(const Rect& r, const Brush& brush) {
  p_.fillRect(QRect(r.left, r.top, r.width(), r.height()), ToQColor(brush.colour));
}

void QtCanvas::drawText(const Rect& r, std::string_view text, unsigned flags) {
  p_.setPen(ToQColor(text_));
  int align = (flags & kTextCentre) ? Qt::AlignHCenter : (flags & kTextRight) ? Qt::AlignRight : Qt::AlignLeft;
  p_.drawText(QRect(r.left, r.top, r.width(), r.height()), align | Qt::AlignVCenter,
              qt::FromCp1252(text));
}

Size QtCanvas::textExtent(std::string_view text) {
  QFontMetrics m(p_.font());
  return {m.horizontalAdvance(qt::FromCp1252(text)), m.height()};
}

FontMetrics QtCanvas::fontMetrics() {
  QFontMetrics m(p_.font());
  return {m.height(), m.ascent(), m.descent(), m.averageCharWidth()};
}

void QtCanvas::drawBitmap(const Bitmap& bitmap, int x, int y) {
  QImage img(bitmap.width, bitmap.height, QImage::Format_RGB32);
  for (int j = 0; j < bitmap.height; ++j)
    for (int i = 0; i < bitmap.width; ++i) img.setPixel(i, j, 0xff000000u | bitmap.at(i, j));
  p_.drawImage(x, y, img);
}

}  // namespace dl
