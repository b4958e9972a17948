#pragma once
#include <QPainter>

#include "platform/canvas.h"

namespace dl {

// A canvas over a QPainter (temporary minimal version).
class QtCanvas : public Canvas {
 public:
  explicit QtCanvas(QPainter& painter);
  void setPen(const Pen& pen) override { pen_ = pen; }
  void setBrush(const Brush& brush) override { brush_ = brush; }
  void setFont(const Font& font) override;
  void setTextColour(Colour c) override { text_ = c; }
  void setBackgroundColour(Colour c) override { background_ = c; }
  void setBackgroundOpaque(bool opaque) override { opaque_ = opaque; }
  void moveTo(int x, int y) override { at_ = {x, y}; }
  void lineTo(int x, int y) override;
  void rectangle(const Rect& r) override;
  void fillRect(const Rect& r, const Brush& brush) override;
  void drawText(const Rect& r, std::string_view text, unsigned flags) override;
  Size textExtent(std::string_view text) override;
  FontMetrics fontMetrics() override;
  void drawBitmap(const Bitmap& bitmap, int x, int y) override;

 private:
  QPainter& p_;
  Pen pen_;
  Brush brush_;
  Colour text_ = kBlack, background_ = kWhite;
  bool opaque_ = true;
  Point at_;
};

}  // namespace dl
