#include "platform/qt/qt_canvas.h"

#include <QImage>
#include <QPaintDevice>
#include <QPen>
#include <QString>
#include <QTextLayout>
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <map>
#include <string>
#include <tuple>
#include <unordered_map>
#include <vector>

#include "platform/cp1252.h"

namespace dl {

namespace {

QColor ToQColor(Colour c) {
  return QColor::fromRgb(static_cast<QRgb>(0xff000000u | c));
}

// A rectangle that excludes its right and bottom edges, as Qt's rectangle of its pixels.
QRect ToQRect(const Rect& r) {
  return QRect(r.left, r.top, r.right - r.left, r.bottom - r.top);
}

QString ToQString(std::string_view bytes) {
  std::u16string text = Cp1252ToUtf16(bytes);
  return QString(reinterpret_cast<const QChar*>(text.data()), static_cast<qsizetype>(text.size()));
}

// The faces the painters ask for do not exist here; one free sans family stands in for all of
// them, on screen and on paper.
QString FamilyFor(std::string_view face) {
  (void)face;
  return QStringLiteral("Liberation Sans");
}

// Whether a device shows its pixels on the screen (a window's image), rather than on paper.
bool IsScreen(const QPaintDevice* device) {
  int type = device ? device->devType() : QInternal::Image;
  return type == QInternal::Image || type == QInternal::Pixmap || type == QInternal::Widget;
}

// Screen fonts are hinted fully, whatever the desktop's font settings say: the glyphs are then
// fitted to the pixel grid and their advances are whole pixels, so that letters keep their
// shapes and their spacing at the small sizes the screen uses. Paper keeps the outlines'
// own metrics.
QFont BaseFont(const QString& family, int pixelSize, const Font& font, bool screen) {
  QFont f(family);
  f.setPixelSize(std::max(1, pixelSize));
  f.setWeight(
      static_cast<QFont::Weight>(std::clamp(font.weight == 0 ? 400 : font.weight, 1, 1000)));
  f.setItalic(font.italic);
  f.setUnderline(font.underline);
  f.setKerning(false);
  if (font.stretch != 100) f.setStretch(std::clamp(font.stretch, 1, 4000));
  f.setStyleStrategy(QFont::NoAntialias);
  if (screen) f.setHintingPreference(QFont::PreferFullHinting);
  return f;
}

int CellHeight(const QFontMetrics& m) {
  return m.ascent() + m.descent();
}

// Looking a size up measures several fonts, and painters select fonts for every call, so the
// answers are kept for the life of the program.
int PixelSizeForCellHeight(const QString& family, const Font& font, QPaintDevice* device) {
  using Key = std::tuple<QString, int, int, bool, int, bool>;
  static std::map<Key, int> cache;
  int dpi = device ? device->logicalDpiY() : 0;
  bool screen = IsScreen(device);
  Key key{family, font.height, font.weight, font.italic, dpi, screen};
  auto it = cache.find(key);
  if (it != cache.end()) return it->second;
  auto cellAt = [&](int candidate) {
    QFont f = BaseFont(family, candidate, font, screen);
    QFontMetrics m = device ? QFontMetrics(f, device) : QFontMetrics(f);
    return CellHeight(m);
  };
  // Each size measured loads a font, and paper sizes run to hundreds of pixels. A cell grows
  // in proportion to the size, so the cell at the full height points close to the answer,
  // and a few steps from there find the largest size that fits; when none does, size 1.
  int size = font.height;
  int full = cellAt(size);
  if (full > font.height) {
    size = std::clamp(font.height * font.height / full, 1, std::max(1, font.height - 1));
    if (cellAt(size) <= font.height) {
      while (size + 1 < font.height && cellAt(size + 1) <= font.height) ++size;
    } else {
      while (size > 1 && cellAt(--size) > font.height) {
      }
    }
  }
  cache.emplace(key, size);
  return size;
}

// A number for each distinct Qt font, so that cached texts can name their font cheaply.
int FontSerial(const QFont& f) {
  using Key = std::tuple<QString, int, int, bool, bool, int, int>;
  static std::map<Key, int> serials;
  Key key{f.family(),    f.pixelSize(),         f.weight(), f.italic(),
          f.underline(), f.hintingPreference(), f.stretch()};
  auto it = serials.try_emplace(key, static_cast<int>(serials.size())).first;
  return it->second;
}

// One character of a screen font as a cell of its own: the glyph drawn shift pixels right of
// the cell's left edge, and the next cell starting advance pixels further on. Outline fonts let
// the ink of some glyphs reach the next glyph's place (the legs of A, K, V, W, the tail of j),
// so that at screen sizes neighbouring letters touch while others stand apart, and words fall
// into pieces. A screen font keeps every glyph's ink inside its own cell with a blank column
// after it; the cells here are made the same way from the hinted glyphs.
struct GlyphCell {
  int advance = 0;
  int shift = 0;
  int inkTop = 0, inkBottom = 0;  // rows of ink from the cell's top; equal when there is none
};

GlyphCell MeasureGlyph(const QFont& font, const QFontMetrics& m, QChar c) {
  GlyphCell cell;
  cell.advance = m.horizontalAdvance(c);
  // The glyph is drawn on a scratch image wide and tall enough for any overhang.
  int h = m.ascent() + m.descent();
  int margin = h + 2;
  QImage scratch(cell.advance + 3 * margin, h + 2 * margin, QImage::Format_RGB32);
  scratch.fill(Qt::white);
  {
    QPainter p(&scratch);
    p.setRenderHint(QPainter::TextAntialiasing, false);
    p.setFont(font);
    p.setPen(Qt::black);
    p.drawText(QPoint(margin, margin + m.ascent()), QString(c));
  }
  int left = INT32_MAX, right = -1, top = INT32_MAX, bottom = -1;
  for (int y = 0; y < scratch.height(); ++y) {
    auto* line = reinterpret_cast<const QRgb*>(scratch.constScanLine(y));
    for (int x = 0; x < scratch.width(); ++x) {
      if ((line[x] & 0xffffff) == 0xffffff) continue;
      left = std::min(left, x);
      right = std::max(right, x);
      top = std::min(top, y);
      bottom = std::max(bottom, y);
    }
  }
  if (right < 0) return cell;  // a space
  left -= margin;
  right -= margin;
  cell.inkTop = top - margin;
  cell.inkBottom = bottom + 1 - margin;
  cell.shift = std::max(0, -left);
  cell.advance = std::max(cell.advance + cell.shift, right + cell.shift + 2);
  return cell;
}

// The cells of one screen font, measured on first use; the program uses few fonts and, through
// Windows-1252, at most a few hundred characters of each.
const GlyphCell& CellOf(const QFont& font, int serial, const QFontMetrics& m, QChar c) {
  static std::unordered_map<uint64_t, GlyphCell> cells;
  uint64_t key = (static_cast<uint64_t>(serial) << 16) | c.unicode();
  auto it = cells.find(key);
  if (it == cells.end()) it = cells.emplace(key, MeasureGlyph(font, m, c)).first;
  return it->second;
}

int ScreenTextWidth(const QFont& font, int serial, const QFontMetrics& m,
                    std::u16string_view text) {
  int width = 0;
  for (char16_t c : text) width += CellOf(font, serial, m, QChar(c)).advance;
  return width;
}

// A text already laid out and drawn in one font and colour, ready to be copied. The screen
// draws the same few cell texts thousands of times per repaint, and copying their pixels is
// far cheaper than laying them out and drawing them each time.
struct TextImage {
  int width = 0;  // the advance
  QImage glyphs;  // transparent around the ink; null for a text of spaces
  QPoint offset;  // of the image's top left from the text cell's top left
};

// A text comes as the Windows-1252 bytes the painters hold, or as the UTF-16 code units of a
// line already converted; it is looked up by those bytes, and converted only when it is new.
const TextImage& CachedText(const QFont& font, int serial, const QFontMetrics& m,
                            std::string_view bytes, bool utf16, Colour ink) {
  static std::unordered_map<std::string, TextImage> cache;
  static std::string key;  // kept, so that a lookup needs no allocation
  key.assign(9, '\0');
  std::memcpy(key.data(), &serial, 4);
  std::memcpy(key.data() + 4, &ink, 4);
  key[8] = utf16 ? 1 : 0;
  key.append(bytes);
  auto it = cache.find(key);
  if (it != cache.end()) return it->second;
  if (cache.size() >= 2048) cache.clear();  // a bound on memory; texts are few in practice

  std::u16string text;
  if (utf16) {
    text.resize(bytes.size() / 2);
    std::memcpy(text.data(), bytes.data(), text.size() * 2);
  } else {
    text = Cp1252ToUtf16(bytes);
  }
  TextImage t;
  int h = m.ascent() + m.descent();
  int top = 0, bottom = h;
  bool blank = true;
  for (char16_t c : text) {
    const GlyphCell& cell = CellOf(font, serial, m, QChar(c));
    t.width += cell.advance;
    if (cell.inkBottom > cell.inkTop) {
      blank = false;
      top = std::min(top, cell.inkTop);
      bottom = std::max(bottom, cell.inkBottom);
    }
  }
  if (!blank) {
    t.offset = QPoint(0, top);
    t.glyphs = QImage(std::max(t.width, 1), bottom - top, QImage::Format_ARGB32_Premultiplied);
    t.glyphs.fill(Qt::transparent);
    QPainter p(&t.glyphs);
    p.setRenderHint(QPainter::TextAntialiasing, false);
    p.setFont(font);
    p.setPen(ToQColor(ink));
    int x = 0;
    for (char16_t c : text) {
      const GlyphCell& cell = CellOf(font, serial, m, QChar(c));
      if (cell.inkBottom > cell.inkTop) {
        p.drawText(QPoint(x + cell.shift, m.ascent() - top), QString(QChar(c)));
      }
      x += cell.advance;
    }
  }
  return cache.emplace(key, std::move(t)).first->second;
}

// The on and off lengths of a dotted one-pixel pen.
constexpr int kDotOn = 3;
constexpr int kDotPeriod = 6;

// Bresenham's walk from one point towards another, stopping before the end point: plot(x, y, i)
// for the i-th pixel of the line.
template <typename Plot>
void WalkLine(Point from, Point to, Plot plot) {
  int dx = std::abs(to.x - from.x);
  int dy = std::abs(to.y - from.y);
  int sx = to.x > from.x ? 1 : -1;
  int sy = to.y > from.y ? 1 : -1;
  int steps = std::max(dx, dy);
  int x = from.x, y = from.y;
  int err = (dx > dy ? dx : -dy) / 2;
  for (int i = 0; i < steps; ++i) {
    plot(x, y, i);
    int e = err;
    if (e > -dx) {
      err -= dy;
      x += sx;
    }
    if (e < dy) {
      err += dx;
      y += sy;
    }
  }
}

}  // namespace

QFont QtCanvas::qtFont(const Font& font, QPaintDevice* device) {
  QString family = FamilyFor(font.face);
  int pixelSize;
  if (font.height > 0) {
    pixelSize = PixelSizeForCellHeight(family, font, device);
  } else if (font.height < 0) {
    pixelSize = -font.height;  // a character height is the em size
  } else {
    Font standard = font;  // no height asks for the device's ordinary text size
    standard.height = 16;
    pixelSize = PixelSizeForCellHeight(family, standard, device);
  }
  return BaseFont(family, pixelSize, font, IsScreen(device));
}

QtCanvas::QtCanvas(QPainter& painter, double scale) : painter_(painter) {
  // Screen text is laid out in character cells and drawn from pictures; a printer gets real
  // text in the font's own metrics.
  raster_ = painter_.device() && IsScreen(painter_.device());
  scaled_ = raster_ && scale > 0 && scale != 1.0;
  if (scaled_) scale_ = scale;
  holding_ = !raster_ && painter_.device();
  if (holding_)
    holdMargin_ =
        std::max(painter_.device()->logicalDpiX(), painter_.device()->logicalDpiY()) / 50 + 1;
  painter_.setRenderHint(QPainter::Antialiasing, false);
  painter_.setRenderHint(QPainter::TextAntialiasing, false);
  painter_.setBrushOrigin(0, 0);
}

void QtCanvas::setFont(const Font& font) {
  if (!fontDirty_ && font.height == font_.height && font.weight == font_.weight &&
      font.italic == font_.italic && font.underline == font_.underline && font.face == font_.face &&
      font.stretch == font_.stretch) {
    return;
  }
  font_ = font;
  fontDirty_ = true;
}

void QtCanvas::ensureFont() {
  if (!fontDirty_) return;
  fontDirty_ = false;
  const MadeFont* made = nullptr;
  for (const MadeFont& f : fonts_) {
    const Font& r = f.request;
    if (r.height == font_.height && r.weight == font_.weight && r.italic == font_.italic &&
        r.underline == font_.underline && r.stretch == font_.stretch && f.face == font_.face) {
      made = &f;
      break;
    }
  }
  if (!made) {
    QPaintDevice* device = painter_.device();
    // On a scaled screen the font is made for the cell of as many device pixels, so that its
    // glyphs and their cells are fitted to the device's pixels, not enlarged from the program's.
    Font request = font_;
    if (scaled_) {
      // A cell height is cut, so that the cell still fits the height in the program's pixels;
      // a character height is rounded as Qt rounds the other sizes.
      int height = font_.height == 0 ? 16 : font_.height;  // no height is the ordinary cell
      request.height = height > 0 ? static_cast<int>(std::floor(height * scale_ + 1e-9))
                                  : -qRound(-height * scale_);
    }
    // Made for the printer, the font is the one the painter takes, and shares its engine.
    QFont font = qtFont(request, device);
    if (device && !raster_) font = QFont(font, device);
    QFontMetrics metrics = device ? QFontMetrics(font, device) : QFontMetrics(font);
    // The painters lay text out by the cell in their own pixels, which holds the device's cell.
    int cell = toProgram(CellHeight(metrics));
    int ascent = scaled_ ? std::min(cell, qRound(metrics.ascent() / scale_)) : metrics.ascent();
    int descent = scaled_ ? cell - ascent : metrics.descent();
    int average =
        scaled_ ? qRound(metrics.averageCharWidth() / scale_) : metrics.averageCharWidth();
    fonts_.push_back({font_, std::string(font_.face), font, metrics, FontSerial(font), cell, ascent,
                      descent, average});
    made = &fonts_.back();
  }
  qfont_ = made->font;
  metrics_.emplace(made->metrics);
  fontSerial_ = made->serial;
  cell_ = made->cell;
  ascent_ = made->ascent;
  descent_ = made->descent;
  average_ = made->average;
  painter_.setFont(qfont_);
}

QtCanvas::~QtCanvas() {
  flush();
}

QRect QtCanvas::toDevice(const QRect& r) const {
  if (!scaled_) return r;
  return QRect(QPoint(toDevice(r.left()), toDevice(r.top())),
               QPoint(toDevice(r.left() + r.width()) - 1, toDevice(r.top() + r.height()) - 1));
}

int QtCanvas::toProgram(int deviceExtent) const {
  if (!scaled_) return deviceExtent;
  // A tolerance, so that an extent the scale makes exactly is not taken for one pixel more.
  return static_cast<int>(std::ceil(deviceExtent / scale_ - 1e-9));
}

void QtCanvas::fillSolid(const QRect& r, Colour colour) {
  fillDevice(toDevice(r), colour);
}

void QtCanvas::fillDevice(const QRect& r, Colour colour) {
  if (r.width() <= 0 || r.height() <= 0) return;
  touched_ |= r;
  if (!holding_) {
    painter_.fillRect(r, ToQColor(colour));
    return;
  }
  // A box may go before the held texts only where it stays clear of them.
  QRect reach = r.adjusted(-holdMargin_, -holdMargin_, holdMargin_, holdMargin_);
  for (const HeldText& t : heldTexts_) {
    if (t.ink.intersects(reach)) {
      flush();
      break;
    }
  }
  heldBoxes_.push_back({r, colour});
}

void QtCanvas::flush() {
  if (heldBoxes_.empty() && heldTexts_.empty()) return;
  if (!heldBoxes_.empty()) {
    // Boxes as fillRect draws them: no pen, the colour's brush, and no brush after. Each box
    // is a shape of its own, as a renderer blends the edges of one shape of many boxes
    // differently.
    QPen pen = painter_.pen();
    painter_.setPen(Qt::NoPen);
    for (const HeldBox& box : heldBoxes_) {
      painter_.setBrush(ToQColor(box.colour));
      painter_.drawRect(box.rect);
    }
    painter_.setBrush(Qt::NoBrush);
    painter_.setPen(pen);
    heldBoxes_.clear();
  }
  for (const HeldText& t : heldTexts_) {
    painter_.setPen(ToQColor(t.colour));
    for (const QGlyphRun& run : t.text->runs) painter_.drawGlyphRun(t.origin, run);
  }
  heldTexts_.clear();
}

void QtCanvas::fill(const QRect& r, const Brush& brush) {
  if (r.width() <= 0 || r.height() <= 0) return;
  switch (brush.kind) {
    case BrushKind::Null:
      return;
    case BrushKind::Solid:
      fillSolid(r, brush.colour);
      return;
    case BrushKind::Pattern:
      flush();
      // The colours are those of the moment of drawing: 0 bits in the text colour and 1 bits
      // in the background colour, whether the background mode is opaque or not.
      if (!havePattern_ || patternBits_ != brush.pattern || patternText_ != text_ ||
          patternBackground_ != background_) {
        // On a scaled screen each bit covers the device pixels of its program pixel.
        int size = toDevice(8);
        QImage tile(size, size, QImage::Format_RGB32);
        for (int y = 0; y < 8; ++y) {
          for (int x = 0; x < 8; ++x) {
            bool one = (brush.pattern[y] >> (7 - x)) & 1;
            QRgb colour = 0xff000000u | (one ? background_ : text_);
            for (int dy = toDevice(y); dy < toDevice(y + 1); ++dy)
              for (int dx = toDevice(x); dx < toDevice(x + 1); ++dx) tile.setPixel(dx, dy, colour);
          }
        }
        patternBrush_ = QBrush(tile);
        patternBits_ = brush.pattern;
        patternText_ = text_;
        patternBackground_ = background_;
        havePattern_ = true;
      }
      // The tile is anchored at device (0, 0).
      painter_.setBrushOrigin(0, 0);
      QRect pixels = toDevice(r);
      touched_ |= pixels;
      painter_.fillRect(pixels, patternBrush_);
      return;
  }
}

void QtCanvas::lineTo(int x, int y) {
  Point from = at_;
  at_ = {x, y};
  drawLine(from, at_);
}

void QtCanvas::drawLine(Point from, Point to) {
  if (pen_.style == PenStyle::Null) return;
  if (pen_.width <= 1) {
    drawThinLine(from, to);
  } else {
    drawWideLine(from, to);
  }
}

// A one-pixel line covers the pixels from its start up to, but not including, its end, in
// whichever direction it runs. A dotted line fills its gaps in the background colour when the
// background is opaque.
void QtCanvas::drawThinLine(Point from, Point to) {
  int dx = std::abs(to.x - from.x);
  int dy = std::abs(to.y - from.y);
  if (dx == 0 && dy == 0) return;
  int sx = to.x > from.x ? 1 : -1;
  int sy = to.y > from.y ? 1 : -1;
  bool dotted = pen_.style == PenStyle::Dot;

  if (!dotted && (dx == 0 || dy == 0)) {
    int left = dx == 0 ? from.x : (sx > 0 ? from.x : to.x + 1);
    int top = dy == 0 ? from.y : (sy > 0 ? from.y : to.y + 1);
    fillSolid(QRect(left, top, dx == 0 ? 1 : dx, dy == 0 ? 1 : dy), pen_.colour);
    return;
  }
  if (dotted && !raster_ && (dx == 0 || dy == 0)) {
    // On paper the same dots go out as one dashed stroke rather than a box per pixel, which
    // would make every page of a printed file large and slow.
    int left = dx == 0 ? from.x : (sx > 0 ? from.x : to.x + 1);
    int top = dy == 0 ? from.y : (sy > 0 ? from.y : to.y + 1);
    if (opaque_) fillSolid(QRect(left, top, dx == 0 ? 1 : dx, dy == 0 ? 1 : dy), background_);
    QPen pen(ToQColor(pen_.colour), 1, Qt::CustomDashLine, Qt::FlatCap);
    pen.setDashPattern({static_cast<qreal>(kDotOn), static_cast<qreal>(kDotPeriod - kDotOn)});
    // The dashes count from the line's first pixel, whichever way it runs.
    QPointF start, end;
    if (dy == 0) {
      start = {sx > 0 ? from.x : from.x + 1.0, from.y + 0.5};
      end = {sx > 0 ? to.x : to.x + 1.0, from.y + 0.5};
    } else {
      start = {from.x + 0.5, sy > 0 ? from.y : from.y + 1.0};
      end = {from.x + 0.5, sy > 0 ? to.y : to.y + 1.0};
    }
    flush();
    painter_.save();
    painter_.setPen(pen);
    painter_.drawLine(start, end);
    painter_.restore();
    touched_ |= QRect(left, top, dx == 0 ? 1 : dx, dy == 0 ? 1 : dy);
    return;
  }
  if (scaled_) {
    drawScaledThinLine(from, to, dotted);
    return;
  }

  WalkLine(from, to, [&](int x, int y, int i) {
    if (!dotted || (i % kDotPeriod) < kDotOn) {
      fillSolid(QRect(x, y, 1, 1), pen_.colour);
    } else if (opaque_) {
      fillSolid(QRect(x, y, 1, 1), background_);
    }
  });
}

// On a scaled screen: a slanted line walks between its ends' device pixels, with a pen as wide as
// one of the program's pixels and dots as long as the program's.
void QtCanvas::drawScaledThinLine(Point from, Point to, bool dotted) {
  if (from.x == to.x || from.y == to.y) {
    // A straight dotted line keeps its dots on the program's pixels, as its boxes do.
    int sx = to.x > from.x ? 1 : (to.x < from.x ? -1 : 0);
    int sy = to.y > from.y ? 1 : (to.y < from.y ? -1 : 0);
    int steps = std::max(std::abs(to.x - from.x), std::abs(to.y - from.y));
    for (int i = 0; i < steps; ++i) {
      QRect pixel(from.x + i * sx, from.y + i * sy, 1, 1);
      if (!dotted || i % kDotPeriod < kDotOn) {
        fillSolid(pixel, pen_.colour);
      } else if (opaque_) {
        fillSolid(pixel, background_);
      }
    }
    return;
  }
  Point a{toDevice(from.x), toDevice(from.y)};
  Point b{toDevice(to.x), toDevice(to.y)};
  int pen = std::max(1, toDevice(1));
  WalkLine(a, b, [&](int x, int y, int i) {
    if (!dotted || (static_cast<int>(i / scale_) % kDotPeriod) < kDotOn) {
      fillDevice(QRect(x, y, pen, pen), pen_.colour);
    } else if (opaque_) {
      fillDevice(QRect(x, y, pen, pen), background_);
    }
  });
}

// A wide pen is centred on the line, covering width pixels across it, and its square ends
// reach as far past both end points, so that the corners of joined lines close.
void QtCanvas::drawWideLine(Point from, Point to) {
  int w = pen_.width;
  int before = w / 2;
  int after = (w - 1) / 2;
  if (from.x == to.x || from.y == to.y) {
    int left = std::min(from.x, to.x) - before;
    int right = std::max(from.x, to.x) + after;
    int top = std::min(from.y, to.y) - before;
    int bottom = std::max(from.y, to.y) + after;
    fillSolid(QRect(QPoint(left, top), QPoint(right, bottom)), pen_.colour);
    return;
  }
  Point a{toDevice(from.x), toDevice(from.y)};
  Point b{toDevice(to.x), toDevice(to.y)};
  int reach = scaled_ ? static_cast<int>(std::ceil(w * scale_)) : w;
  QPen pen(ToQColor(pen_.colour), scaled_ ? w * scale_ : w, Qt::SolidLine, Qt::RoundCap,
           Qt::RoundJoin);
  flush();
  painter_.save();
  painter_.setPen(pen);
  touched_ |= QRect(QPoint(std::min(a.x, b.x), std::min(a.y, b.y)),
                    QPoint(std::max(a.x, b.x), std::max(a.y, b.y)))
                  .adjusted(-reach, -reach, reach, reach);
  painter_.drawLine(a.x, a.y, b.x, b.y);
  painter_.restore();
}

void QtCanvas::rectangle(const Rect& r) {
  if (pen_.style == PenStyle::Null) {
    fill(QRect(r.left, r.top, r.right - r.left - 1, r.bottom - r.top - 1), brush_);
    return;
  }
  if (r.right <= r.left || r.bottom <= r.top) return;
  fill(ToQRect(r), brush_);
  // The outline runs through the rectangle's outermost pixels; each side leaves out its end,
  // which is where the next side begins.
  Point corners[4] = {
      {r.left, r.top}, {r.right - 1, r.top}, {r.right - 1, r.bottom - 1}, {r.left, r.bottom - 1}};
  if (r.right - r.left == 1 || r.bottom - r.top == 1) {
    // A rectangle one pixel across is its outline alone.
    fill(ToQRect(r), Brush::solid(pen_.colour));
    return;
  }
  for (int i = 0; i < 4; ++i) drawLine(corners[i], corners[(i + 1) % 4]);
}

void QtCanvas::fillRect(const Rect& r, const Brush& brush) {
  fill(ToQRect(r), brush);
}

int QtCanvas::lineWidth(const QString& line) {
  if (!raster_) {
    return printedText(std::string_view(reinterpret_cast<const char*>(line.utf16()),
                                        static_cast<size_t>(line.size()) * sizeof(char16_t)),
                       true)
        .width;
  }
  return toProgram(deviceLineWidth(line));
}

int QtCanvas::deviceLineWidth(const QString& line) {
  return ScreenTextWidth(qfont_, fontSerial_, *metrics_,
                         std::u16string_view(reinterpret_cast<const char16_t*>(line.utf16()),
                                             static_cast<size_t>(line.size())));
}

Size QtCanvas::textExtent(std::string_view text) {
  ensureFont();
  int width = raster_
                  ? toProgram(CachedText(qfont_, fontSerial_, *metrics_, text, false, text_).width)
                  : printedText(text, false).width;
  return {width, cell_};
}

FontMetrics QtCanvas::fontMetrics() {
  ensureFont();
  return {cell_, ascent_, descent_, average_};
}

void QtCanvas::drawTextLine(const Rect& clip, bool clipped, int x, int y, const QString& line,
                            int underlined) {
  if (raster_) {
    const TextImage& t =
        CachedText(qfont_, fontSerial_, *metrics_,
                   std::string_view(reinterpret_cast<const char*>(line.utf16()),
                                    static_cast<size_t>(line.size()) * sizeof(char16_t)),
                   true, text_);
    blitText(clip, clipped, x, y, toProgram(t.width), t.glyphs, t.offset);
    if (underlined >= 0 && underlined < line.size()) {
      // The mark lies one line below the baseline, in the device's pixels.
      int pen = std::max(1, toDevice(1));
      QRect mark(toDevice(x) + deviceLineWidth(line.left(underlined)),
                 toDevice(y) + metrics_->ascent() + pen, deviceLineWidth(line.mid(underlined, 1)),
                 pen);
      fillDevice(clipped ? mark.intersected(toDevice(ToQRect(clip))) : mark, text_);
    }
    return;
  }
  drawPrintedLine(clip, clipped, x, y,
                  printedText(std::string_view(reinterpret_cast<const char*>(line.utf16()),
                                               static_cast<size_t>(line.size()) * sizeof(char16_t)),
                              true),
                  underlined);
}

QtCanvas::PrintedText& QtCanvas::printedText(std::string_view bytes, bool utf16) {
  printedKey_.assign(5, '\0');
  std::memcpy(printedKey_.data(), &fontSerial_, 4);
  printedKey_[4] = utf16 ? 1 : 0;
  printedKey_.append(bytes);
  auto it = printed_.find(printedKey_);
  if (it != printed_.end()) return it->second;
  if (printed_.size() >= 4096) {
    // A bound on memory; texts are few in practice. Held texts point into the cache.
    flush();
    printed_.clear();
  }

  PrintedText t;
  if (utf16) {
    t.line = QString(reinterpret_cast<const QChar*>(bytes.data()),
                     static_cast<qsizetype>(bytes.size() / sizeof(char16_t)));
  } else {
    t.line = ToQString(bytes);
  }
  t.width = metrics_->horizontalAdvance(t.line);
  t.blank = std::all_of(t.line.begin(), t.line.end(), [](QChar c) { return c == u' '; });
  if (!t.blank) t.ink = metrics_->boundingRect(t.line);
  return printed_.emplace(printedKey_, std::move(t)).first->second;
}

void QtCanvas::drawPrintedLine(const Rect& clip, bool clipped, int x, int y, PrintedText& t,
                               int underlined) {
  int h = CellHeight(*metrics_);
  QRect cell(x, y, t.width, h);
  QRect box = ToQRect(clip);
  QRect visible = clipped ? cell.intersected(box) : cell;
  if (opaque_) fillSolid(visible, background_);
  if (t.blank || visible.isEmpty()) return;
  if (!t.shaped) {
    // The glyphs as the painter would shape the line, placed from the origin of the baseline.
    QTextLayout layout(t.line, qfont_, painter_.device());
    layout.beginLayout();
    QTextLine first = layout.createLine();
    layout.endLayout();
    for (QGlyphRun run : layout.glyphRuns()) {
      QList<QPointF> positions = run.positions();
      for (QPointF& p : positions) p.ry() -= first.y() + first.ascent();
      run.setPositions(positions);
      t.runs.push_back(run);
    }
    t.shaped = true;
  }
  bool needsClip = clipped && !box.contains(cell);
  QRect ink = t.ink.translated(x, y + metrics_->ascent()).united(cell);
  touched_ |= needsClip ? ink.intersected(box) : ink;
  QPointF origin(x, y + metrics_->ascent());
  bool underline = underlined >= 0 && underlined < t.line.size();
  if (!needsClip && !underline && holding_) {
    if (heldTexts_.size() >= kMostHeldTexts) flush();
    heldTexts_.push_back({origin, &t, text_, ink});
    return;
  }
  // Clipped or underlined, the text is drawn at once, in its order.
  flush();
  bool holding = holding_;
  holding_ = false;
  if (needsClip) {
    painter_.save();
    painter_.setClipRect(box, Qt::IntersectClip);
  }
  painter_.setPen(ToQColor(text_));
  for (const QGlyphRun& run : t.runs) painter_.drawGlyphRun(origin, run);
  if (underline) {
    int ux = x + metrics_->horizontalAdvance(t.line.left(underlined));
    int uw = metrics_->horizontalAdvance(t.line.at(underlined));
    fillSolid(QRect(ux, y + metrics_->ascent() + 1, uw, 1), text_);
  }
  if (needsClip) painter_.restore();
  holding_ = holding;
}

void QtCanvas::drawText(const Rect& r, std::string_view text, unsigned flags) {
  ensureFont();
  bool plain = (flags & kTextNoPrefix) || text.find('&') == std::string_view::npos;
  if ((flags & kTextSingleLine) && plain) {
    if (raster_) {
      drawCachedText(r, text, flags);
    } else {
      drawPrintedText(r, text, flags);
    }
    return;
  }
  QString all = ToQString(text);

  // Lines: one for single-line text, else the text's own line breaks, and with word breaking
  // also wherever the next word would pass the right edge.
  std::vector<QString> lines;
  if (flags & kTextSingleLine) {
    lines.push_back(all);
  } else {
    QString normal = all;
    normal.remove(u'\r');
    for (const QString& paragraph : normal.split(u'\n')) {
      if (!(flags & kTextWordBreak)) {
        lines.push_back(paragraph);
        continue;
      }
      QString current;
      for (const QString& word : paragraph.split(u' ')) {
        QString candidate = current.isEmpty() ? word : current + u' ' + word;
        if (!current.isEmpty() && lineWidth(candidate) > r.right - r.left) {
          lines.push_back(current);
          current = word;
        } else {
          current = candidate;
        }
      }
      lines.push_back(current);
    }
  }

  int h = cell_;
  int y = r.top;
  if ((flags & kTextSingleLine) && (flags & kTextVCentre)) {
    y = (r.top + r.bottom - h) / 2;
  } else if ((flags & kTextSingleLine) && (flags & kTextBottom)) {
    y = r.bottom - h;
  }
  bool clipped = !(flags & kTextNoClip);

  for (QString& line : lines) {
    // An ampersand underlines the character after it, and two stand for one, unless the
    // caller asked for the text as it is.
    int underlined = -1;
    if (!(flags & kTextNoPrefix) && line.contains(u'&')) {
      QString plain;
      for (qsizetype i = 0; i < line.size(); ++i) {
        if (line[i] == u'&' && i + 1 < line.size()) {
          ++i;
          if (line[i] != u'&') underlined = static_cast<int>(plain.size());
        } else if (line[i] == u'&') {
          continue;
        }
        plain.append(line[i]);
      }
      line = plain;
    }
    int w = lineWidth(line);
    int x = r.left;
    if (flags & kTextCentre) {
      x = (r.left + r.right - w) / 2;
    } else if (flags & kTextRight) {
      x = r.right - w;
    }
    drawTextLine(r, clipped, x, y, line, underlined);
    y += h;
  }
}

namespace {

// The top left of a single-line text's cell of the given size inside r, by the layout flags,
// centred with integer arithmetic.
Point SingleLineOrigin(const Rect& r, unsigned flags, int width, int height) {
  int x = r.left;
  if (flags & kTextCentre) {
    x = (r.left + r.right - width) / 2;
  } else if (flags & kTextRight) {
    x = r.right - width;
  }
  int y = r.top;
  if (flags & kTextVCentre) {
    y = (r.top + r.bottom - height) / 2;
  } else if (flags & kTextBottom) {
    y = r.bottom - height;
  }
  return {x, y};
}

}  // namespace

void QtCanvas::drawCachedText(const Rect& r, std::string_view text, unsigned flags) {
  const TextImage& t = CachedText(qfont_, fontSerial_, *metrics_, text, false, text_);
  int width = toProgram(t.width);
  Point at = SingleLineOrigin(r, flags, width, cell_);
  blitText(r, !(flags & kTextNoClip), at.x, at.y, width, t.glyphs, t.offset);
}

void QtCanvas::drawPrintedText(const Rect& r, std::string_view text, unsigned flags) {
  PrintedText& t = printedText(text, false);
  Point at = SingleLineOrigin(r, flags, t.width, CellHeight(*metrics_));
  drawPrintedLine(r, !(flags & kTextNoClip), at.x, at.y, t, -1);
}

void QtCanvas::blitText(const Rect& r, bool clipped, int x, int y, int width, const QImage& glyphs,
                        QPoint offset) {
  QRect box = ToQRect(r);
  QRect cell(x, y, width, cell_);
  if (opaque_) fillSolid(clipped ? cell.intersected(box) : cell, background_);
  if (glyphs.isNull()) return;
  // The picture is in the device's pixels, placed from the cell's corner there.
  QRect target(QPoint(toDevice(x), toDevice(y)) + offset, glyphs.size());
  QRect shown = clipped ? target.intersected(toDevice(box)) : target;
  if (shown.isEmpty()) return;
  touched_ |= shown;
  painter_.drawImage(shown.topLeft(), glyphs,
                     QRect(shown.topLeft() - target.topLeft(), shown.size()));
}

void QtCanvas::drawBitmap(const Bitmap& bitmap, int x, int y) {
  if (bitmap.width <= 0 || bitmap.height <= 0) return;
  QImage image(bitmap.width, bitmap.height, QImage::Format_RGB32);
  for (int row = 0; row < bitmap.height; ++row) {
    auto* line = reinterpret_cast<QRgb*>(image.scanLine(row));
    for (int col = 0; col < bitmap.width; ++col) line[col] = 0xff000000u | bitmap.at(col, row);
  }
  if (scaled_) {
    // A picture has no finer pixels to show: each of its pixels covers the device pixels of its
    // place, with the edges the boxes have.
    QRect target = toDevice(QRect(x, y, bitmap.width, bitmap.height));
    QImage pixels(target.size(), QImage::Format_RGB32);
    for (int row = 0; row < bitmap.height; ++row) {
      for (int col = 0; col < bitmap.width; ++col) {
        QRect covered = toDevice(QRect(x + col, y + row, 1, 1)).translated(-target.topLeft());
        QRgb colour = image.pixel(col, row);
        for (int dy = covered.top(); dy <= covered.bottom(); ++dy)
          for (int dx = covered.left(); dx <= covered.right(); ++dx)
            pixels.setPixel(dx, dy, colour);
      }
    }
    touched_ |= target;
    painter_.drawImage(target.topLeft(), pixels);
    return;
  }
  touched_ |= QRect(x, y, bitmap.width, bitmap.height);
  flush();
  painter_.drawImage(x, y, image);
}

}  // namespace dl
