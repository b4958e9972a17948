#pragma once
// The one font of all text on the screen and in the in-place editor.
#include "platform/canvas.h"

namespace dl {

// The screen font's description; every painter selects a font made from it.
extern Font ScreenFont;

// Fills in ScreenFont; called once at start-up.
void SetUpScreenFont();

}  // namespace dl
