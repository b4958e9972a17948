#include "display/edit_buttons.h"

#include "resources/dutyloom/bitmaps.h"

namespace dl {

void LoadEditButtonBitmaps(std::array<BUTN3D, 13>& buttons) {
  buttons[kCutButton].setBitmap(&res::CutBitmap());
  buttons[kCopyButton].setBitmap(&res::CopyBitmap());
  buttons[kPasteButton].setBitmap(&res::PasteBitmap());
}

void PlaceEditButtons(std::array<BUTN3D, 13>& buttons) {
  for (int k = kCutButton; k <= kPasteButton; ++k) {
    buttons[k].shown = 0;
    buttons[k].faceColour = Rgb(192, 192, 192);
  }
  buttons[kCutButton].setRect({404, 2, 421, 19});
  buttons[kCopyButton].setRect({427, 2, 444, 19});
  buttons[kPasteButton].setRect({404, 2, 421, 19});
}

}  // namespace dl
