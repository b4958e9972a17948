#include "display/repaint.h"

#include "shell/app.h"

namespace dl {

// The window's background until the painters of the grid are in place.
void RepaintRegions(App& app, unsigned mask) {
  app.repainted(mask);
  if (!(mask & RepaintFrame)) return;
  Size size = app.platform.window.clientSize();
  auto canvas = app.platform.window.canvas();
  canvas->fillRect({0, 0, size.width, size.height}, Brush::solid(Rgb(192, 192, 192)));
}

void PaintWorksheetWindow(App& app) { RepaintRegions(app, 0x381); }

}  // namespace dl
