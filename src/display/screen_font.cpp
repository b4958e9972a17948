#include "display/screen_font.h"

namespace dl {

namespace {

// A cell height of 11 pixels at normal weight in the program's sans face.
constexpr Font kScreenFontDescription{11, 400, false, false, "MS Sans Serif"};

}  // namespace

// The description starts filled in, so that nothing painted before the set-up can show an
// unsized font; the set-up writes the same values again.
Font ScreenFont = kScreenFontDescription;

void SetUpScreenFont() {
  ScreenFont = kScreenFontDescription;
}

}  // namespace dl
