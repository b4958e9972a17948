#pragma once
// The tagged block as the grid painter sees it: normalised once before a paint, then asked
// cell by cell.
#include "model/view.h"

namespace dl {

// The block spanned by BlockAnchor and BlockCorner, each pair ordered smaller first.
BlockRect NormaliseBlock(const View& view);
// Stores the normalised block in TagRect for the painters.
void PrepareTagRect(View& view);
// True when a block is tagged and the cell lies inside TagRect, its bounds included.
bool IsCellTagged(const View& view, int name, int day);

}  // namespace dl
