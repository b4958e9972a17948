#include "display/button_3d.h"

#include "display/drawing.h"
#include "display/grid_painters.h"
#include "platform/clock.h"
#include "platform/window.h"

namespace dl {

namespace {

// The bevel alone, on a canvas of its own, so that it is on the screen when this returns.
void DrawBevelOnly(Window& window, const Rect& face, bool raised) {
  auto canvas = window.canvas();
  DrawBevel(*canvas, face, raised);
}

// Waits 150 milliseconds on the tick count, which wraps around at 2^32: a target that did not
// wrap is reached, or passed by a count that wrapped in the meantime; a target that wrapped
// is reached only once the count itself has wrapped.
void WaitPressTime(Clock& clock) {
  uint32_t start = clock.tickCount();
  uint32_t target = start + 150;
  if (target > 150) {
    for (;;) {
      uint32_t now = clock.tickCount();
      if (now >= target || now < start) return;
    }
  }
  for (;;) {
    uint32_t now = clock.tickCount();
    if (now >= target && now < 10000000) return;
  }
}

}  // namespace

void Button3D::draw(Window& window) const {
  Rect face{left, top, right, bottom};
  auto canvas = window.canvas();
  Canvas& c = *canvas;
  FillBox(c, {left, top, right + 1, bottom + 1}, faceColour);
  BeginScreenText(c, faceColour);
  if (bitmap) c.drawBitmap(*bitmap, left + 2, top + 2);
  if (caption) {
    c.drawText({left + 2, top + 2, right - 2, bottom - 2}, *caption, kScreenText | kTextCentre);
  }
  DrawBevel(c, face, raised);
  // The outline lies just outside the face and leaves its corners open.
  c.setPen({PenStyle::Solid, 1, kBlack});
  Line(c, left, top - 1, right + 1, top - 1);
  Line(c, right + 1, top, right + 1, bottom + 1);
  Line(c, left - 1, top, left - 1, bottom + 1);
  Line(c, left, bottom + 1, right + 1, bottom + 1);
}

void Button3D::erase(Window& window, Colour colour) const {
  auto canvas = window.canvas();
  FillBox(*canvas, {left - 1, top - 1, right + 3, bottom + 3}, colour);
}

void Button3D::press(Window& window, Clock& clock) {
  Rect face{left, top, right, bottom};
  raised = false;
  DrawBevelOnly(window, face, false);
  WaitPressTime(clock);
  raised = true;
  DrawBevelOnly(window, face, true);
}

}  // namespace dl
