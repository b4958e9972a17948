/*
 * Turns each drawing call into one log entry holding copies of the pen, brush, font and colours in
 * force, so later state changes leave earlier entries alone.
 */
#include "support/recording_canvas.h"

#include <cstdlib>

namespace dl::test {

std::vector<DrawOp> DrawLog::texts(const std::string& s) const {
  std::vector<DrawOp> found;
  for (const DrawOp& op : ops) {
    if (op.kind == DrawOp::Text && op.text == s) found.push_back(op);
  }
  return found;
}

// The reference points into a vector and holds only until the next operation is recorded.
DrawOp& RecordingCanvas::record(DrawOp::Kind kind, const Rect& r, const Brush& brush) {
  DrawOp op{kind, r, {}, 0, pen_, brush, font_, text_, background_, opaque_};
  log_.ops.push_back(op);
  return log_.ops.back();
}

void RecordingCanvas::lineTo(int x, int y) {
  record(DrawOp::Line, {at_.x, at_.y, x, y}, brush_);
  at_ = {x, y};
}

void RecordingCanvas::drawText(const Rect& r, std::string_view text, unsigned flags) {
  DrawOp& op = record(DrawOp::Text, r, brush_);
  op.text = std::string(text);
  op.flags = flags;
}

Size RecordingCanvas::textExtent(std::string_view text) {
  // Multiplying first keeps precision: 5 characters at stretch 50 give 5 * 6 * 50 / 100 = 15.
  return {static_cast<int>(text.size()) * kAverageWidth * font_.stretch / 100,
          std::abs(font_.height)};
}

FontMetrics RecordingCanvas::fontMetrics() {
  int h = std::abs(font_.height);
  // Height -12 gives 12, 10, 2 and 6; subtracting makes the middle two add up to the height
  // despite rounding.
  return {h, h - h / 5, h / 5, kAverageWidth};
}

void RecordingCanvas::drawBitmap(const dl::Bitmap& bitmap, int x, int y) {
  record(DrawOp::Bitmap, {x, y, x + bitmap.width, y + bitmap.height}, brush_);
}

}  // namespace dl::test
