/*
 * Prepares entries 10 to 12 of the button array for PaintEditButtons, which relies on their
 * rectangles even to erase a hidden button. The buttons keep only the bitmaps' addresses, so the
 * images must outlive them.
 */
#include "display/edit_buttons.h"

#include "display/layout.h"
#include "display/palette.h"
#include "resources/dutyloom/bitmaps.h"

namespace dl {

void LoadEditButtonBitmaps(ButtonArray& buttons) {
  buttons[kCutButton].setBitmap(&res::CutBitmap());
  buttons[kCopyButton].setBitmap(&res::CopyBitmap());
  buttons[kPasteButton].setBitmap(&res::PasteBitmap());
}

void PlaceEditButtons(ButtonArray& buttons) {
  for (int k = kCutButton; k <= kPasteButton; ++k) {
    buttons[k].shown = false;
    buttons[k].faceColour = palette::kLightGrey;
  }
  for (int k = kCutButton; k <= kPasteButton; ++k)
    buttons[k].setRect(EditButtonRect(k - kCutButton));
}

}  // namespace dl
