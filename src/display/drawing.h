#pragma once
// Small drawing steps that every painter of the main window repeats; the box and the line that
// screen and paper share are beside the canvas.
#include "platform/canvas.h"

namespace dl {

// How all screen text is laid out: one line, vertically centred, ampersands shown as they are.
constexpr unsigned kScreenText = kTextSingleLine | kTextVCentre | kTextNoPrefix;

// Selects the screen font and black text, opaque on background.
void BeginScreenText(Canvas& canvas, Colour background);

}  // namespace dl
