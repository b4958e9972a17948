#pragma once
// Small drawing steps that every painter of the main window repeats.
#include "platform/canvas.h"

namespace dl {

// How all screen text is laid out: one line, vertically centred, ampersands shown as they are.
constexpr unsigned kScreenText = kTextSingleLine | kTextVCentre | kTextNoPrefix;

// Fills a box the way the painters do, with the rectangle call and no pen, so that the fill
// stops one pixel short of r's right and bottom.
inline void FillBox(Canvas& canvas, const Rect& r, Colour colour) {
  canvas.setPen({PenStyle::Null, 1, kBlack});
  canvas.setBrush(Brush::solid(colour));
  canvas.rectangle(r);
}

// Selects the screen font and black text, opaque on background.
void BeginScreenText(Canvas& canvas, Colour background);

// Draws from one point to another with the current pen, leaving out the end point.
inline void Line(Canvas& canvas, int x1, int y1, int x2, int y2) {
  canvas.moveTo(x1, y1);
  canvas.lineTo(x2, y2);
}

}  // namespace dl
