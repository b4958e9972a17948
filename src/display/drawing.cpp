/*
 * Sets font and colours together; background should match the fill, since text paints it opaquely.
 */
#include "display/drawing.h"

#include "display/screen_font.h"

namespace dl {

void BeginScreenText(Canvas& canvas, Colour background) {
  canvas.setFont(ScreenFont);
  canvas.setTextColour(kBlack);
  canvas.setBackgroundColour(background);
  canvas.setBackgroundOpaque(true);
}

}  // namespace dl
