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
    QColor colour = ToQColor(pen_.colour);
    int width = std::max(1, pen_.width);
    int offset = width / 2;
    if (y == at_.y && x != at_.x) {
      // The end point is left out, whichever way the line runs; a wide pen is centred on it.
      int from = x > at_.x ? at_.x : x + 1;
      p_.fillRect(QRect(from, y - offset, std::abs(x - at_.x), width), colour);
    } else if (x == at_.x && y != at_.y) {
      int from = y > at_.y ? at_.y : y + 1;
      p_.fillRect(QRect(x - offset, from, width, std::abs(y - at_.y)), colour);
    } else if (x != at_.x || y != at_.y) {
      p_.setPen(QPen(colour, width));
      p_.drawLine(at_.x, at_.y, x, y);
    }
  }
  at_ = {x, y};
}

void QtCanvas::rectangle(const Rect& r) {
  // A null pen leaves out the last column and row; a pen draws its outline inside the rectangle.
  bool outlined = pen_.style != PenStyle::Null;
  int shrink = outlined ? 0 : 1;
  if (brush_.kind == BrushKind::Solid) {
    p_.fillRect(QRect(r.left, r.top, r.width() - shrink, r.height() - shrink),
                ToQColor(brush_.colour));
  }
  if (outlined && r.width() > 0 && r.height() > 0) {
    // The outline runs along (left, top, right - 1, bottom - 1), a wide pen centred on it.
    QColor colour = ToQColor(pen_.colour);
    int w = std::max(1, pen_.width);
    int o = w / 2;
    p_.fillRect(QRect(r.left - o, r.top - o, r.width() - 1 + w, w), colour);
    p_.fillRect(QRect(r.left - o, r.bottom - 1 - o, r.width() - 1 + w, w), colour);
    p_.fillRect(QRect(r.left - o, r.top - o, w, r.height() - 1 + w), colour);
    p_.fillRect(QRect(r.right - 1 - o, r.top - o, w, r.height() - 1 + w), colour);
  }
}

void QtCanvas::fillRect(const Rect& r, const Brush& brush) {
  p_.fillRect(QRect(r.left, r.top, r.width(), r.height()), ToQColor(brush.colour));
}

void QtCanvas::drawText(const Rect& r, std::string_view text, unsigned flags) {
  QString s = qt::FromCp1252(text);
  QFontMetrics m(p_.font());
  int width = m.horizontalAdvance(s);
  int height = m.height();
  // Integer placement, as the painters' boxes were measured for.
  int x = (flags & kTextCentre) ? (r.left + r.right - width) / 2
          : (flags & kTextRight) ? r.right - width
                                 : r.left;
  int y = (flags & kTextVCentre) ? (r.top + r.bottom - height) / 2
          : (flags & kTextBottom) ? r.bottom - height
                                  : r.top;
  p_.save();
  if (!(flags & kTextNoClip)) p_.setClipRect(QRect(r.left, r.top, r.width(), r.height()));
  if (opaque_) p_.fillRect(QRect(x, y, width, height), ToQColor(background_));
  p_.setPen(ToQColor(text_));
  p_.drawText(QPoint(x, y + m.ascent()), s);
  p_.restore();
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
