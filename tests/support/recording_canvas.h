#pragma once
// A canvas that draws nothing and records every call, for tests that check what was drawn
// where without depending on fonts.
#include <string>
#include <vector>

#include "platform/canvas.h"

namespace dl::test {

struct DrawOp {
  enum Kind { Rectangle, FillRect, Line, Text, Bitmap } kind;
  Rect rect;           // the rectangle, the text box, or the line from (left, top) to
                       // (right, bottom), or the bitmap's place
  std::string text;    // for Text
  unsigned flags = 0;  // for Text
  Pen pen;             // the pen in use
  Brush brush;         // the brush in use, or the one given to FillRect
  Font font;           // the font in use
  Colour textColour = kBlack;
  Colour backgroundColour = kWhite;
  bool opaque = true;
};

struct DrawLog {
  std::vector<DrawOp> ops;
  // Every pen, brush and font the canvas was given, in order.
  std::vector<Pen> pens;
  std::vector<Brush> brushes;
  std::vector<Font> fonts;
  // The text operations whose text equals s.
  std::vector<DrawOp> texts(const std::string& s) const;
  void clear() {
    ops.clear();
    pens.clear();
    brushes.clear();
    fonts.clear();
  }
};

// Text measures are fixed: each character is averageWidth pixels wide (narrowed by the font's
// stretch), the cell height is the font's height (its magnitude when negative).
class RecordingCanvas : public Canvas {
 public:
  explicit RecordingCanvas(DrawLog& log) : log_(log) {}
  void setPen(const Pen& pen) override {
    pen_ = pen;
    log_.pens.push_back(pen);
  }
  void setBrush(const Brush& brush) override {
    brush_ = brush;
    log_.brushes.push_back(brush);
  }
  void setFont(const Font& font) override {
    font_ = font;
    log_.fonts.push_back(font);
  }
  void setTextColour(Colour c) override { text_ = c; }
  void setBackgroundColour(Colour c) override { background_ = c; }
  void setBackgroundOpaque(bool opaque) override { opaque_ = opaque; }
  void moveTo(int x, int y) override { at_ = {x, y}; }
  void lineTo(int x, int y) override;
  void rectangle(const Rect& r) override { record(DrawOp::Rectangle, r, brush_); }
  void fillRect(const Rect& r, const Brush& brush) override { record(DrawOp::FillRect, r, brush); }
  void drawText(const Rect& r, std::string_view text, unsigned flags) override;
  Size textExtent(std::string_view text) override;
  FontMetrics fontMetrics() override;
  void drawBitmap(const dl::Bitmap& bitmap, int x, int y) override;

  static constexpr int kAverageWidth = 6;

 private:
  DrawOp& record(DrawOp::Kind kind, const Rect& r, const Brush& brush);
  DrawLog& log_;
  Pen pen_;
  Brush brush_;
  Font font_;
  Colour text_ = kBlack;
  Colour background_ = kWhite;
  bool opaque_ = true;
  Point at_;
};

}  // namespace dl::test
