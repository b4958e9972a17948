/*
 * Checks which cells belong to a tagged block once its two dragged ends have been turned into a
 * rectangle. Each test fills a View by hand, lets PrepareTagRect work out TagRect from the anchor
 * and corner, and asks IsCellTagged about single cells. The answer needs both the prepared
 * rectangle and the BlockTagged flag, so moving a corner has no effect until the next preparation.
 */
#include "model/block_tag.h"

#include <gtest/gtest.h>

namespace dl {
namespace {

struct TagCase {
  CellPosition anchor, corner;
  int name, day;
  bool tagged;
};

TEST(BlockTag, CellsInsideTheBlockWhicheverWayItWasDragged) {
  const TagCase cases[] = {
      // Dragged down and right from (3, 4) to (5, 10): corners and edges are inside.
      {{3, 4}, {5, 10}, 3, 4, true},
      {{3, 4}, {5, 10}, 5, 10, true},
      {{3, 4}, {5, 10}, 4, 7, true},
      {{3, 4}, {5, 10}, 2, 4, false},
      {{3, 4}, {5, 10}, 6, 10, false},
      {{3, 4}, {5, 10}, 3, 3, false},
      {{3, 4}, {5, 10}, 5, 11, false},
      // Dragged up and left: the same block.
      {{5, 10}, {3, 4}, 3, 4, true},
      {{5, 10}, {3, 4}, 5, 10, true},
      {{5, 10}, {3, 4}, 6, 7, false},
      // Dragged up and right.
      {{5, 4}, {3, 10}, 4, 10, true},
      {{5, 4}, {3, 10}, 4, 11, false},
      // A single cell.
      {{7, 7}, {7, 7}, 7, 7, true},
      {{7, 7}, {7, 7}, 7, 8, false},
  };
  for (const TagCase& c : cases) {
    View v;
    v.BlockAnchor = c.anchor;
    v.BlockCorner = c.corner;
    v.BlockTagged = 1;
    PrepareTagRect(v);
    EXPECT_EQ(IsCellTagged(v, c.name, c.day), c.tagged)
        << "block " << c.anchor.name << "," << c.anchor.day << " to " << c.corner.name << ","
        << c.corner.day << ", cell " << c.name << "," << c.day;
  }
}

TEST(BlockTag, NothingIsTaggedWithoutATag) {
  View v;
  v.BlockAnchor = {0, 0};
  v.BlockCorner = {10, 10};
  PrepareTagRect(v);
  EXPECT_FALSE(IsCellTagged(v, 5, 5));
  // The rectangle prepared above is still in the View, so raising the flag alone brings the cell
  // in, with no second preparation.
  v.BlockTagged = 1;
  EXPECT_TRUE(IsCellTagged(v, 5, 5));
}

TEST(BlockTag, TheCellsAreThoseOfTheLastPreparation) {
  View v;
  v.BlockTagged = 1;
  v.BlockAnchor = {0, 0};
  v.BlockCorner = {1, 1};
  PrepareTagRect(v);
  v.BlockCorner = {4, 4};
  EXPECT_FALSE(IsCellTagged(v, 3, 3));
  PrepareTagRect(v);
  EXPECT_TRUE(IsCellTagged(v, 3, 3));
  EXPECT_EQ(v.TagRect.lastName, 4);
  EXPECT_EQ(v.TagRect.lastDay, 4);
}

}  // namespace
}  // namespace dl
