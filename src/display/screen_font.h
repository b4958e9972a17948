#pragma once
// The one font of all text on the screen and in the in-place editor.
#include "platform/canvas.h"

namespace dl {

// A cell height of 11 pixels at normal weight in the program's sans face; every painter of
// the screen selects a font made from it.
constexpr Font ScreenFont{11, 400, false, false, "MS Sans Serif"};

}  // namespace dl
