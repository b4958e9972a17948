#pragma once
// A drawing surface with the semantics the painters were written for: a current pen, brush,
// font and text colours, rectangles that exclude their right and bottom edges, and lines that
// leave out their end point.
#include <string_view>

#include "platform/bitmap.h"
#include "platform/geometry.h"

namespace dl {

enum class PenStyle { Solid, Dot, Null };

// A pen; a width of 0 or 1 draws one pixel wide.
struct Pen {
  PenStyle style = PenStyle::Solid;
  int width = 1;
  Colour colour = kBlack;
};

enum class BrushKind { Solid, Pattern, Null };

// A brush. A pattern brush paints its 0 bits in the text colour and its 1 bits in the
// background colour, anchored at device (0, 0), whatever the background mode.
struct Brush {
  BrushKind kind = BrushKind::Solid;
  Colour colour = kWhite;
  Pattern8 pattern{};
  static Brush solid(Colour c) { return Brush{BrushKind::Solid, c, {}}; }
  static Brush hatch(const Pattern8& p) { return Brush{BrushKind::Pattern, 0, p}; }
  static Brush none() { return Brush{BrushKind::Null, 0, {}}; }
};

// A font request. A positive height is the cell height (ascent + descent) in device pixels; a
// negative one is the character height. Weight 400 is normal, 700 bold.
struct Font {
  int height = 11;
  int weight = 400;
  bool italic = false;
  bool underline = false;
  std::string_view face = "Sans";
  // The width of the characters in percent of the face's own: below 100 the same letters drawn
  // narrower.
  int stretch = 100;
};

struct FontMetrics {
  int height = 0;  // ascent + descent
  int ascent = 0;
  int descent = 0;
  int averageWidth = 0;
};

// Text layout flags, combined with |.
enum TextFlags : unsigned {
  kTextLeft = 0x000,
  kTextCentre = 0x001,
  kTextRight = 0x002,
  kTextVCentre = 0x004,
  kTextBottom = 0x008,
  kTextWordBreak = 0x010,
  kTextSingleLine = 0x020,
  kTextNoClip = 0x100,
  kTextNoPrefix = 0x800,
};

class Canvas {
 public:
  virtual ~Canvas() = default;

  virtual void setPen(const Pen& pen) = 0;
  virtual void setBrush(const Brush& brush) = 0;
  virtual void setFont(const Font& font) = 0;
  virtual void setTextColour(Colour colour) = 0;
  virtual void setBackgroundColour(Colour colour) = 0;
  // Opaque text fills each character cell with the background colour behind the glyphs.
  virtual void setBackgroundOpaque(bool opaque) = 0;

  virtual void moveTo(int x, int y) = 0;
  // Draws from the current position to (x, y), leaving out (x, y), and moves there.
  virtual void lineTo(int x, int y) = 0;
  // Fills with the brush and outlines with the pen inside (left, top, right - 1, bottom - 1);
  // with a null pen the fill covers one pixel less to the right and bottom.
  virtual void rectangle(const Rect& r) = 0;
  // Fills exactly left..right-1 by top..bottom-1 with the brush, no outline.
  virtual void fillRect(const Rect& r, const Brush& brush) = 0;
  // Draws Windows-1252 text inside r by the flags, clipped to r unless kTextNoClip.
  virtual void drawText(const Rect& r, std::string_view text, unsigned flags) = 0;
  virtual Size textExtent(std::string_view text) = 0;
  virtual FontMetrics fontMetrics() = 0;
  virtual void drawBitmap(const Bitmap& bitmap, int x, int y) = 0;
};

// Fills a box with a colour through the rectangle call and a null pen, so that the fill stops
// one pixel short of r's right and bottom, as every painted box on screen and paper does.
inline void FillBox(Canvas& canvas, const Rect& r, Colour colour) {
  canvas.setPen({PenStyle::Null, 1, kBlack});
  canvas.setBrush(Brush::solid(colour));
  canvas.rectangle(r);
}

// Draws from one point to another with the current pen, leaving out the end point.
inline void Line(Canvas& canvas, int x1, int y1, int x2, int y2) {
  canvas.moveTo(x1, y1);
  canvas.lineTo(x2, y2);
}

}  // namespace dl
