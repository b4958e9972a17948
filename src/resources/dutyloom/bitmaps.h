#pragma once
// The pictures of the edit buttons (14 x 14) and the shading patterns of printed pages.
#include "platform/bitmap.h"

namespace dl::res {

const Bitmap& CutBitmap();
const Bitmap& CopyBitmap();
const Bitmap& PasteBitmap();
// The program's icon, 32 x 32: a small roster grid.
const Bitmap& ProgramIcon();
// The light shading pattern of printed blocks, and its darker sibling.
const Pattern8& LightShade();
const Pattern8& DarkShade();

}  // namespace dl::res
