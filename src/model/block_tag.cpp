/*
 * Reduces two opposite block corners to ordered bounds and tests cells against a stored copy, so
 * PrepareTagRect must run again after a corner moves for IsCellTagged to follow.
 */
#include "model/block_tag.h"

#include <algorithm>

namespace dl {

// Anchor (5, 2) and corner (3, 9) give names 3 to 5 and days 2 to 9.
BlockRect NormaliseBlock(const View& view) {
  const CellPosition& a = view.BlockAnchor;
  const CellPosition& c = view.BlockCorner;
  return {std::min(a.name, c.name), std::min(a.day, c.day), std::max(a.name, c.name),
          std::max(a.day, c.day)};
}

void PrepareTagRect(View& view) {
  view.TagRect = NormaliseBlock(view);
}

bool IsCellTagged(const View& view, int name, int day) {
  const BlockRect& t = view.TagRect;
  return view.BlockTagged && name >= t.firstName && name <= t.lastName && day >= t.firstDay &&
         day <= t.lastDay;
}

}  // namespace dl
