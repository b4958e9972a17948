#include "display/damage.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <vector>

#include "display/layout.h"
#include "display/palette.h"
#include "editing/editing_fixture.h"

namespace dl::test {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// The rectangles the paint step filled in a colour, in the order it filled them.
std::vector<Rect> Filled(const DrawLog& log, Colour colour) {
  std::vector<Rect> rects;
  for (const DrawOp& op : log.ops) {
    if (op.kind == DrawOp::Rectangle && op.brush.kind == BrushKind::Solid &&
        op.brush.colour == colour) {
      rects.push_back(op.rect);
    }
  }
  return rects;
}

// Marks are painted in the order they were made, each kind through its own painter, and the
// list is empty afterwards; only region marks are masks.
TEST(Damage, MarksArePaintedInTheirOrderAndThenForgotten) {
  EditingFixture f;
  f.shape(1, 35, 10, 10, 5);
  f.at(2, 3);
  f.fakes.window.drawLog.clear();
  f.app.damage.mark(f.app.view, RepaintMacroTexts);
  f.app.damage.markBufferText(f.app.view);
  f.app.damage.mark(f.app.view, RepaintSelectorOn | RepaintCells);
  f.app.damage.markWholeWindow(f.app.view);
  const int repaints = f.fakes.window.fullRepaints;

  PaintPendingDamage(f.app);

  EXPECT_THAT(f.masks, ElementsAre(RepaintMacroTexts, RepaintSelectorOn | RepaintCells));
  EXPECT_EQ(f.fakes.window.fullRepaints, repaints + 1);
  EXPECT_TRUE(f.app.damage.empty());
  f.masks.clear();
  PaintPendingDamage(f.app);
  EXPECT_THAT(f.masks, IsEmpty());
}

// A mark made before the same event scrolled the view paints the selector's cell where it was
// on screen then: an entry in the last day on screen that steps on and scrolls the grid. Painted
// at the new origin, the old cell would land left of the grid, over the names column, which the
// scroll does not repaint.
TEST(Damage, AMarkPaintsWhereTheViewStoodWhenItWasMade) {
  EditingFixture f;
  f.shape(1, 35, 10, 10, 1);
  f.at(4, 6);
  const Rect before = FillRect(CellRect(f.app.ws, f.app.view, 4, 6, nullptr));
  f.fakes.window.drawLog.clear();

  f.app.damage.mark(f.app.view, RepaintSelectorOn);
  MoveSelector(f.app.ws, f.app.view, f.app.damage, MoveCommand::DayRight);
  ASSERT_EQ(f.app.view.FirstVisibleDay, 7);
  const Rect after = FillRect(CellRect(f.app.ws, f.app.view, 4, 7, nullptr));
  PaintPendingDamage(f.app);

  EXPECT_THAT(Filled(f.fakes.window.drawLog, palette::kCyan), ElementsAre(before, after));
  // The live view is the one the move left, not the one the first mark painted.
  EXPECT_EQ(f.app.view.SelectorDay, 7);
  EXPECT_EQ(f.app.view.FirstVisibleDay, 7);
}

// A selector move paints the cell it left plain, before anything else, and the one it reached
// highlighted.
TEST(Damage, AMovePaintsTheCellLeftPlainAndTheCellReachedHighlighted) {
  EditingFixture f;
  f.shape(1, 35, 10, 10, 5);
  f.at(2, 3);
  const Rect left = FillRect(CellRect(f.app.ws, f.app.view, 2, 3, nullptr));
  const Rect reached = FillRect(CellRect(f.app.ws, f.app.view, 3, 3, nullptr));
  f.fakes.window.drawLog.clear();

  MoveSelector(f.app.ws, f.app.view, f.app.damage, MoveCommand::NameDown);
  PaintPendingDamage(f.app);

  const std::vector<Rect> plain = Filled(f.fakes.window.drawLog, palette::kLightGrey);
  ASSERT_FALSE(plain.empty());
  EXPECT_EQ(plain.front(), left);
  EXPECT_THAT(Filled(f.fakes.window.drawLog, palette::kCyan), ElementsAre(reached));
}

// The in-place editor's modal loop opens over a screen that already shows what the event
// marked before it.
TEST(Damage, TheEditorOpensOnlyOnceThePendingMarksArePainted) {
  EditingFixture f;
  f.shape(1, 35, 10, 10, 5);
  f.at(2, 3);
  f.app.damage.mark(f.app.view, RepaintMacroTexts);
  std::vector<unsigned> paintedWhenOpened;
  bool pendingWhenOpened = true;
  f.fakes.dialogs.expect([&](FakeDialog& d, DialogEvents& e) {
    paintedWhenOpened = f.masks;
    pendingWhenOpened = !f.app.damage.empty();
    e.onInit(d);
    e.onCommand(d, res::kIdCancel);
  });

  HandleCharacter(f.app, 'D');

  EXPECT_THAT(paintedWhenOpened, ElementsAre(RepaintMacroTexts));
  EXPECT_FALSE(pendingWhenOpened);
}

}  // namespace
}  // namespace dl::test
