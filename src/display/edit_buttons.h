#pragma once
// The cut, copy and paste buttons of the status line.
#include "display/button_3d.h"

namespace dl {

constexpr int kCutButton = 10;
constexpr int kCopyButton = 11;
constexpr int kPasteButton = 12;

// Gives the three edit buttons their pictures.
void LoadEditButtonBitmaps(ButtonArray& buttons);
// Hides the three edit buttons, gives them the light grey face and their rectangles.
void PlaceEditButtons(ButtonArray& buttons);

}  // namespace dl
