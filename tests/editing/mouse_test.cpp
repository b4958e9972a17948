// The mouse on the main window, driven through the window's own events: selecting, tagging by
// dragging, the edit buttons and the block buffer, double- and right-clicks, the macro buttons
// and the boxes that open the in-place input.
#include "editing/mouse.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "display/edit_buttons.h"
#include "editing/block_buffer.h"
#include "editing/editing_fixture.h"
#include "model/block_tag.h"
#include "resources/dutyloom/ids.h"
#include "shell/commands.h"
#include "shell/main_window.h"

namespace dl::test {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

const Point kCutButtonPoint{410, 10};
const Point kCopyButtonPoint{435, 10};
const Point kPasteButtonPoint{410, 10};

struct MouseFixture : EditingFixture {
  // Time moves only when a test moves it, except in the button press's wait.
  MouseFixture() { fakes.clock.tickStep = 0; }

  // A point well inside the box of a cell on screen.
  Point cellPoint(int name, int day) {
    Rect r = CellRect(app.ws, app.view, name, day, nullptr);
    return {r.left + 2, r.top + 2};
  }

  void down(Point p, bool shift = false) {
    Modifiers m;
    m.shift = shift;
    m.leftButton = true;
    events.onButtonDown(p, m);
  }
  void up(Point p) { events.onButtonUp(p, Modifiers{}); }
  void click(Point p, bool shift = false) {
    down(p, shift);
    up(p);
  }
  // The mouse moves to p with the left button held, some milliseconds after the last move.
  void drag(Point p, int milliseconds = 10) {
    fakes.clock.tick += static_cast<uint32_t>(milliseconds);
    Modifiers m;
    m.leftButton = true;
    events.onMouseMove(p, m);
  }
  void rightClick(Point p) { events.onRightButtonUp(p, Modifiers{}); }

  // Shift+click on one cell, drag to another and release there.
  void tag(int name, int day, int toName, int toDay) {
    down(cellPoint(name, day), true);
    drag(cellPoint(toName, toDay));
    up(cellPoint(toName, toDay));
  }

  // Every person cell gets a text naming its place, "n3d4" for name 3, day 4.
  void fillCells() {
    for (int n = 0; n < app.ws.NameCount; ++n) {
      if (app.ws.isLabel(n)) continue;
      for (int d = 0; d < app.ws.DayCount; ++d) {
        std::string text = "n" + std::to_string(n) + "d" + std::to_string(d);
        text.resize(11, ' ');
        std::memcpy(app.ws.cell(n, d), text.data(), 11);
      }
    }
  }
  static std::string placed(int n, int d) {
    std::string text = "n" + std::to_string(n) + "d" + std::to_string(d);
    text.resize(11, ' ');
    return text;
  }
  std::string bufferCell(int row, int day) const {
    const View& v = app.view;
    return std::string(v.BlockBuffer.get() + (row * v.BufferDays + day) * 11, 11);
  }
  bool enabled(int id) const { return fakes.window.isEnabled(id); }
  // The Edit menu as the window's creation leaves it.
  void grayEditItems() {
    for (int id : {res::kCmdCut, res::kCmdCopy, res::kCmdPaste})
      fakes.window.setMenuItemEnabled(id, false);
  }

  MainWindowEvents events{app};
};

const std::string kSpaces(11, ' ');
const std::string kTildes(11, '~');

TEST(Mouse, ShiftClickAndDragTagABlockWithoutMovingTheSelector) {
  MouseFixture f;
  f.shape(3, 35, 15, 15, 12);
  f.at(1, 1);
  f.grayEditItems();
  f.masks.clear();

  f.down(f.cellPoint(3, 4), true);
  const View& v = f.app.view;
  EXPECT_EQ(v.Tagging, 1);
  EXPECT_EQ(v.BlockTagged, 1);
  EXPECT_EQ(v.TaggingByKeys, 0);
  EXPECT_THAT(f.masks, ElementsAre(RepaintCells));

  f.drag(f.cellPoint(4, 7));
  f.drag(f.cellPoint(5, 10));
  f.drag(f.cellPoint(5, 10));  // the same cell again repaints nothing
  EXPECT_THAT(f.masks, ElementsAre(RepaintCells, RepaintCells, RepaintCells));
  f.up(f.cellPoint(5, 10));

  EXPECT_EQ(v.Tagging, 0);
  EXPECT_EQ(v.BlockTagged, 1);
  PrepareTagRect(f.app.view);
  EXPECT_EQ(v.TagRect.firstName, 3);
  EXPECT_EQ(v.TagRect.lastName, 5);
  EXPECT_EQ(v.TagRect.firstDay, 4);
  EXPECT_EQ(v.TagRect.lastDay, 10);
  EXPECT_TRUE(IsCellTagged(v, 4, 7));
  EXPECT_FALSE(IsCellTagged(v, 6, 7));
  EXPECT_FALSE(IsCellTagged(v, 4, 11));
  EXPECT_TRUE(f.enabled(res::kCmdCut));
  EXPECT_TRUE(f.enabled(res::kCmdCopy));
  EXPECT_FALSE(f.enabled(res::kCmdPaste));
  EXPECT_EQ(f.app.ws.EditButtonState, 3);
  EXPECT_EQ(v.SelectorName, 1);
  EXPECT_EQ(v.SelectorDay, 1);
}

TEST(Mouse, CopyButtonFillsTheBufferAndPasteWritesItAtTheSelector) {
  MouseFixture f;
  f.shape(3, 35, 15, 15, 12);
  f.fillCells();
  f.tag(3, 4, 5, 10);
  f.app.ws.Altered = 0;
  f.masks.clear();

  f.click(kCopyButtonPoint);
  const View& v = f.app.view;
  EXPECT_EQ(v.BlockTagged, 0);
  EXPECT_EQ(v.BufferRows, 3);
  EXPECT_EQ(v.BufferDays, 7);
  EXPECT_EQ(f.bufferCell(0, 0), f.placed(3, 4));
  EXPECT_EQ(f.bufferCell(2, 6), f.placed(5, 10));
  EXPECT_EQ(f.cell(4, 7), f.placed(4, 7));  // copying leaves the cells
  EXPECT_EQ(f.app.ws.Altered, 0);
  EXPECT_FALSE(f.enabled(res::kCmdCut));
  EXPECT_FALSE(f.enabled(res::kCmdCopy));
  EXPECT_TRUE(f.enabled(res::kCmdPaste));
  EXPECT_EQ(f.app.ws.EditButtonState, 4);
  EXPECT_THAT(f.masks, ElementsAre(RepaintEditButtons | RepaintSelectorOn | RepaintCells));

  f.click(f.cellPoint(10, 0));
  ASSERT_EQ(v.SelectorName, 10);
  ASSERT_EQ(v.SelectorDay, 0);
  f.masks.clear();
  f.click(kPasteButtonPoint);
  for (int i = 0; i < 3; ++i) {
    for (int d = 0; d < 7; ++d) EXPECT_EQ(f.cell(10 + i, d), f.placed(3 + i, 4 + d));
    EXPECT_EQ(f.cell(10 + i, 7), f.placed(10 + i, 7));
  }
  EXPECT_EQ(f.cell(13, 0), f.placed(13, 0));
  EXPECT_EQ(f.app.ws.Altered, 1);
  EXPECT_THAT(f.masks, ElementsAre(RepaintSelectorOn | RepaintCells));

  // At the worksheet's right edge only the first two days of each buffer row fit; the buffer
  // stays for further pastes.
  f.at(0, 33, 0, 24);
  f.click(kPasteButtonPoint);
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(f.cell(i, 33), f.placed(3 + i, 4));
    EXPECT_EQ(f.cell(i, 34), f.placed(3 + i, 5));
    EXPECT_EQ(f.cell(i, 32), f.placed(i, 32));
  }
  EXPECT_EQ(f.bufferCell(2, 6), f.placed(5, 10));
}

TEST(Mouse, LabelRowsCopyAsSpacesAndArePassedOverByPaste) {
  MouseFixture f;
  f.shape(3, 35, 15, 15, 12, {4, 8});
  f.fillCells();
  f.tag(3, 4, 5, 10);
  f.click(kCopyButtonPoint);
  for (int d = 0; d < 7; ++d) EXPECT_EQ(f.bufferCell(1, d), kSpaces);

  f.click(f.cellPoint(7, 0));
  f.click(kPasteButtonPoint);
  EXPECT_EQ(f.cell(7, 0), f.placed(3, 4));
  EXPECT_EQ(f.cell(8, 0), kTildes);
  // Row 9 gets the buffer's third row: the row meant for the label is not used elsewhere.
  EXPECT_EQ(f.cell(9, 0), f.placed(5, 4));
  EXPECT_EQ(f.cell(9, 6), f.placed(5, 10));
  EXPECT_EQ(f.cell(10, 0), f.placed(10, 0));
}

TEST(Mouse, PasteIsCutOffAtTheLastName) {
  MouseFixture f;
  f.shape(3, 35, 6, 6, 12);
  f.fillCells();
  f.tag(0, 0, 3, 1);
  f.click(kCopyButtonPoint);
  f.click(f.cellPoint(4, 2));
  f.click(kPasteButtonPoint);
  EXPECT_EQ(f.cell(4, 2), f.placed(0, 0));
  EXPECT_EQ(f.cell(5, 3), f.placed(1, 1));
}

TEST(Mouse, CutBlanksPersonCellsAndKeepsLabelRows) {
  MouseFixture f;
  f.shape(3, 35, 15, 15, 12, {4});
  f.fillCells();
  f.tag(5, 10, 3, 4);  // dragged up and left: the block is the same
  f.app.ws.Altered = 0;
  f.click(kCutButtonPoint);
  for (int d = 4; d <= 10; ++d) {
    EXPECT_EQ(f.cell(3, d), kSpaces);
    EXPECT_EQ(f.cell(4, d), kTildes);
    EXPECT_EQ(f.cell(5, d), kSpaces);
  }
  EXPECT_EQ(f.cell(3, 3), f.placed(3, 3));
  EXPECT_EQ(f.cell(6, 4), f.placed(6, 4));
  EXPECT_EQ(f.bufferCell(0, 0), f.placed(3, 4));
  EXPECT_EQ(f.bufferCell(2, 6), f.placed(5, 10));
  EXPECT_EQ(f.app.ws.Altered, 1);
  EXPECT_EQ(f.app.view.BlockTagged, 0);
  EXPECT_EQ(f.app.ws.EditButtonState, 4);
}

TEST(Mouse, AClickAwayFromCutAndCopyDropsTheTagAndSelectsNothing) {
  struct Case {
    const char* what;
    Point point;
  };
  MouseFixture probe;
  probe.shape(3, 35, 15, 15, 12);
  const Case cases[] = {
      {"a cell", probe.cellPoint(8, 2)},
      {"a cell of the block", probe.cellPoint(4, 5)},
      {"the name number box", {20, 10}},
      {"nowhere", {600, 10}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    MouseFixture f;
    f.shape(3, 35, 15, 15, 12);
    f.at(1, 1);
    f.grayEditItems();
    f.tag(3, 4, 5, 10);
    f.masks.clear();
    f.click(c.point);
    EXPECT_EQ(f.app.view.BlockTagged, 0);
    EXPECT_EQ(f.app.ws.EditButtonState, 0);
    EXPECT_FALSE(f.enabled(res::kCmdCut));
    EXPECT_FALSE(f.enabled(res::kCmdCopy));
    EXPECT_FALSE(f.enabled(res::kCmdPaste));
    EXPECT_EQ(f.app.view.SelectorName, 1);
    EXPECT_EQ(f.app.view.SelectorDay, 1);
    EXPECT_THAT(f.fakes.dialogs.shown, IsEmpty());
    EXPECT_THAT(f.masks, ElementsAre(RepaintEditButtons | RepaintSelectorOn | RepaintCells));

    // The next click is an ordinary one again.
    f.click(f.cellPoint(6, 6));
    EXPECT_EQ(f.app.view.SelectorName, 6);
    EXPECT_EQ(f.app.view.SelectorDay, 6);
  }
}

TEST(Mouse, AClickOnACellSelectsItOnTheWayUpWithItsDirection) {
  struct Case {
    int name, day, direction;
  };
  for (const Case& c : {Case{6, 6, kMoveRight | kMoveDown}, Case{0, 1, kMoveLeft | kMoveUp},
                        Case{2, 9, kMoveRight | kMoveUp}, Case{7, 3, kMoveDown},
                        Case{4, 9, kMoveRight}, Case{4, 0, kMoveLeft}}) {
    MouseFixture f;
    f.shape(3, 35, 8, 8, 12);
    f.at(4, 3);
    f.app.view.PendingMove.MoveDirection = 0;
    f.down(f.cellPoint(c.name, c.day));
    EXPECT_EQ(f.app.view.SelectorName, 4);
    EXPECT_THAT(f.masks, IsEmpty());
    f.up(f.cellPoint(c.name, c.day));
    EXPECT_EQ(f.app.view.SelectorName, c.name);
    EXPECT_EQ(f.app.view.SelectorDay, c.day);
    EXPECT_EQ(f.app.view.PendingMove.CellClicked, 1);
    EXPECT_EQ(f.app.view.PendingMove.MoveDirection, c.direction);
  }

  MouseFixture f;
  f.shape(3, 35, 8, 8, 12);
  f.at(4, 3);
  f.click(f.cellPoint(4, 3));
  EXPECT_EQ(f.app.view.PendingMove.CellClicked, 1);
  EXPECT_EQ(f.app.view.PendingMove.MoveDirection, kMoveRight | kMoveDown);
  EXPECT_THAT(f.masks, IsEmpty());
}

TEST(Mouse, DoubleClickFillsTheCellWithTheBufferAndStepsOn) {
  MouseFixture f;
  f.shape(3, 35, 8, 8, 12, {5});
  f.app.settings.SelectorAutoMove = 3;
  std::memcpy(f.app.ws.EditBuffer.data(), "NIGHT      ", 11);
  f.at(0, 0);
  f.click(f.cellPoint(2, 5));
  f.events.onDoubleClick(f.cellPoint(2, 5), Modifiers{});
  EXPECT_EQ(f.cell(2, 5), "NIGHT      ");
  EXPECT_EQ(f.app.ws.Altered, 1);
  EXPECT_EQ(f.app.view.SelectorName, 2);
  EXPECT_EQ(f.app.view.SelectorDay, 6);

  // The button-up of the double-click does nothing, the one after it is a click again.
  f.up(f.cellPoint(2, 5));
  EXPECT_EQ(f.app.view.SelectorDay, 6);
  EXPECT_EQ(f.app.view.PendingMove.CellClicked, 0);
  EXPECT_EQ(f.app.view.IgnoreButtonUp, 0);
  f.click(f.cellPoint(3, 3));
  EXPECT_EQ(f.app.view.SelectorName, 3);
  EXPECT_EQ(f.app.view.SelectorDay, 3);

  // On a label row the double-click selects the row but writes nothing.
  f.app.ws.Altered = 0;
  f.click(f.cellPoint(5, 2));
  f.events.onDoubleClick(f.cellPoint(5, 2), Modifiers{});
  EXPECT_EQ(f.cell(5, 2), kTildes);
  EXPECT_EQ(f.app.view.SelectorName, 5);
  EXPECT_EQ(f.app.view.SelectorDay, 2);
  EXPECT_EQ(f.app.ws.Altered, 0);

  // A double-click whose first click selected no cell does nothing.
  f.at(1, 1);
  f.click({600, 10});
  f.events.onDoubleClick({600, 10}, Modifiers{});
  EXPECT_EQ(f.cell(1, 1), kSpaces);
  EXPECT_EQ(f.app.view.SelectorDay, 1);
}

TEST(Mouse, RightClickCopiesACellOrAMacroIntoTheBuffer) {
  MouseFixture f;
  f.shape(3, 35, 8, 8, 12, {5});
  std::memcpy(f.app.ws.cell(2, 4), "EARLY      ", 11);
  f.setMacro(3, "LA\x01TE");
  f.at(0, 0);
  f.masks.clear();
  f.fakes.window.drawLog.clear();

  f.rightClick(f.cellPoint(5, 4));
  EXPECT_EQ(f.buffer(), kSpaces);
  EXPECT_THAT(f.fakes.window.drawLog.ops, IsEmpty());

  f.rightClick(f.cellPoint(2, 4));
  EXPECT_EQ(f.buffer(), "EARLY      ");
  EXPECT_EQ(f.app.ws.EditBuffer[11], 0);
  EXPECT_EQ(f.fakes.window.drawLog.texts("EARLY      ").size(), 1u);

  Rect macro = MacroTextRect(f.app.view, 3);
  f.rightClick({macro.left + 5, macro.top + 5});
  EXPECT_EQ(f.buffer(), "LA         ");

  // The cell stays, the selector stays, and nothing counts as a change.
  EXPECT_EQ(f.cell(2, 4), "EARLY      ");
  EXPECT_EQ(f.app.view.SelectorName, 0);
  EXPECT_EQ(f.app.view.SelectorDay, 0);
  EXPECT_EQ(f.app.ws.Altered, 0);
  EXPECT_THAT(f.masks, IsEmpty());

  // Without macro texts on screen the same place copies nothing.
  f.app.ws.FieldSize = 0;
  std::memcpy(f.app.ws.EditBuffer.data(), "KEEP       ", 11);
  f.rightClick({macro.left + 5, macro.top + 5});
  EXPECT_EQ(f.buffer(), "KEEP       ");
}

TEST(Mouse, DraggingOutsideTheGridScrollsOneStepPerMove) {
  MouseFixture f;
  f.shape(3, 35, 30, 10, 5);
  f.at(0, 0);
  f.down(f.cellPoint(5, 2), true);
  const View& v = f.app.view;
  const Point below{f.cellPoint(5, 2).x, 71 + 10 * 15 + 4};
  f.masks.clear();

  f.drag(below);
  EXPECT_EQ(v.FirstVisibleName, 1);
  EXPECT_EQ(v.BlockCorner.name, 10);
  f.drag(below);
  EXPECT_EQ(v.FirstVisibleName, 2);
  EXPECT_EQ(v.BlockCorner.name, 11);
  EXPECT_EQ(v.BlockCorner.day, 2);
  EXPECT_THAT(f.masks, ElementsAre(RepaintNamesAndCells, RepaintNamesAndCells));

  // A move within 4 milliseconds of the last step does not scroll; held still, nothing does.
  f.drag(below, 3);
  EXPECT_EQ(v.FirstVisibleName, 2);
  f.drag(below, 1);
  EXPECT_EQ(v.FirstVisibleName, 3);

  // Back on the grid the corner follows the mouse and the view stays.
  f.masks.clear();
  f.drag(f.cellPoint(7, 4));
  EXPECT_EQ(v.BlockCorner.name, 7);
  EXPECT_EQ(v.BlockCorner.day, 4);
  EXPECT_EQ(v.FirstVisibleName, 3);
  EXPECT_THAT(f.masks, ElementsAre(RepaintCells));

  // A move without the left button held is not a drag.
  f.fakes.clock.tick += 10;
  f.events.onMouseMove(below, Modifiers{});
  EXPECT_EQ(v.FirstVisibleName, 3);

  // Releasing puts the view back and keeps the block.
  f.up(f.cellPoint(7, 4));
  EXPECT_EQ(v.FirstVisibleName, 0);
  EXPECT_EQ(v.BlockTagged, 1);
  EXPECT_EQ(v.BlockAnchor.name, 5);
  EXPECT_EQ(v.BlockCorner.name, 7);
}

TEST(Mouse, DraggingPastTheCornersScrollsEveryWayThatIsOpen) {
  MouseFixture f;
  f.shape(1, 70, 30, 10, 2);  // fourteen days of seventy on screen
  f.at(12, 20, 10, 14);
  const View& v = f.app.view;
  f.down(f.cellPoint(12, 20), true);
  f.masks.clear();

  // Below and right: the corner goes to the row and day just past the view.
  f.drag({114 + 2 * 100 + 5, 71 + 10 * 15 + 5});
  EXPECT_EQ(v.FirstVisibleName, 11);
  EXPECT_EQ(v.FirstVisibleDay, 21);
  EXPECT_EQ(v.BlockCorner.name, 20);
  EXPECT_EQ(v.BlockCorner.day, 28);
  // Above and left: the corner's name is the new first row, its day one less.
  f.drag({100, 60});
  EXPECT_EQ(v.FirstVisibleName, 10);
  EXPECT_EQ(v.FirstVisibleDay, 14);
  EXPECT_EQ(v.BlockCorner.name, 10);
  EXPECT_EQ(v.BlockCorner.day, 27);
  // Both scrolls repaint names and cells and the header, never the cells twice.
  EXPECT_THAT(f.masks, ElementsAre(RepaintNamesAndCells | RepaintDateHeader,
                                   RepaintNamesAndCells | RepaintDateHeader));
}

TEST(Mouse, AutomaticScrollStopsAtTheWorksheetsEdges) {
  struct Case {
    const char* what;
    int firstName, firstDay;
    Point point;
    unsigned want;
  };
  // Ten of twenty rows and two groups of seven days of thirty-five are on screen.
  const Case cases[] = {
      {"above at the top", 0, 0, {150, 60}, 0},
      {"above", 3, 0, {150, 60}, kScrollUp},
      {"left at the first day", 3, 0, {100, 100}, 0},
      {"left", 3, 7, {100, 100}, kScrollLeft},
      {"below", 3, 7, {150, 71 + 150}, kScrollDown},
      {"below at the last row", 10, 7, {150, 71 + 150}, 0},
      {"right", 10, 7, {110 + 200, 100}, kScrollRight},
      {"right at the last day", 10, 21, {110 + 200, 100}, 0},
      {"above and right", 3, 7, {400, 10}, kScrollUp | kScrollRight},
      {"on the grid", 3, 7, {150, 100}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    MouseFixture f;
    f.shape(1, 35, 20, 10, 2);
    f.at(c.firstName, c.firstDay, c.firstName, c.firstDay);
    EXPECT_EQ(AutoScrollDirection(f.app.ws, f.app.view, c.point.x, c.point.y), c.want);
  }
}

TEST(Mouse, CellAtPointCoversWholeGroupsAndTheRowsOnScreen) {
  struct Case {
    const char* what;
    int fieldSize;
    Point point;
    bool hit;
    int name, day;
  };
  // Ten names, 35 days, four rows and two groups on screen, scrolled to name 2 and day 7.
  const Case cases[] = {
      {"two pixels above the first box", 1, {110, 71}, true, 2, 7},
      {"above the hit area", 1, {110, 70}, false, 0, 0},
      {"last pixel of the last row", 1, {110, 71 + 59}, true, 5, 7},
      {"below the rows on screen", 1, {110, 71 + 60}, false, 0, 0},
      {"left of the grid", 1, {109, 80}, false, 0, 0},
      {"right margin of a seven-day group", 1, {110 + 99, 80}, true, 2, 13},
      {"second group, first cell's last pixel", 1, {110 + 100 + 13, 80}, true, 2, 14},
      {"second group, second cell's first pixel", 1, {110 + 100 + 16, 80}, true, 2, 15},
      {"right of the groups on screen", 1, {110 + 200, 80}, false, 0, 0},
      {"one-day groups", 2, {110 + 68 + 67, 80}, true, 2, 8},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    MouseFixture f;
    f.shape(c.fieldSize, 35, 10, 4, 2);
    f.at(2, 7, 2, 7);
    int16_t name = -1, day = -1;
    EXPECT_EQ(CellAtPoint(f.app.ws, f.app.view, c.point.x, c.point.y, &name, &day), c.hit);
    if (c.hit) {
      EXPECT_EQ(name, c.name);
      EXPECT_EQ(day, c.day);
    }
  }

  // Rows past the last name and days past the last day are misses.
  MouseFixture f;
  f.shape(1, 7, 3, 5, 2);
  int16_t name = 0, day = 0;
  EXPECT_FALSE(CellAtPoint(f.app.ws, f.app.view, 120, 71 + 3 * 15, &name, &day));
  EXPECT_EQ(name, 3);
  EXPECT_FALSE(CellAtPoint(f.app.ws, f.app.view, 110 + 100 + 5, 80, &name, &day));
  EXPECT_EQ(day, 7);
}

TEST(Mouse, StatusBoxesAndMacroTextsOpenTheInPlaceInput) {
  MouseFixture f;
  f.app.settings.MacroRowsOnScreen = 2;
  f.shape(3, 35, 20, 10, 5);
  f.at(2, 3);
  f.fakes.dialogs.expect([&](FakeDialog& d, DialogEvents& e) {
    e.onInit(d);
    EXPECT_EQ(d.text(res::kInputEdit), "  3");
    EXPECT_EQ(d.control(res::kInputEdit).limit, 3);
    // Over the name number's value area, (70, 4, 108, 18) on a window at (4, 42).
    EXPECT_EQ(d.geometry.left, 74);
    EXPECT_EQ(d.geometry.top, 44);
    d.type(res::kInputEdit, "12");
    e.onCommand(d, res::kIdOk);
  });
  f.click({8, 2});  // the box's bounds count
  EXPECT_EQ(f.app.view.SelectorName, 11);

  f.fakes.dialogs.expect([&](FakeDialog& d, DialogEvents& e) {
    e.onInit(d);
    EXPECT_EQ(d.text(res::kInputEdit), "  4");
    d.type(res::kInputEdit, "20");
    e.onCommand(d, res::kIdOk);
  });
  f.click({216, 19});
  EXPECT_EQ(f.app.view.SelectorDay, 19);

  f.fakes.dialogs.expect([&](FakeDialog& d, DialogEvents& e) {
    e.onInit(d);
    EXPECT_EQ(d.control(res::kInputEdit).limit, 11);
    d.type(res::kInputEdit, "DAYS");
    e.onCommand(d, res::kIdOk);
  });
  f.click({300, 10});
  EXPECT_EQ(f.buffer(), "DAYS       ");

  f.setMacro(7, "NIGHTS");
  Rect macro = MacroTextRect(f.app.view, 7);
  f.fakes.dialogs.expect([&](FakeDialog& d, DialogEvents& e) {
    e.onInit(d);
    EXPECT_EQ(d.text(res::kInputEdit), "NIGHTS     ");
    d.type(res::kInputEdit, "EVES");
    e.onCommand(d, res::kIdOk);
  });
  f.click({macro.right, macro.bottom});
  EXPECT_EQ(f.app.view.EditedMacro, 7);
  EXPECT_EQ(std::string(f.app.ws.macro(7), 11), "EVES       ");
  EXPECT_EQ(f.fakes.dialogs.shown.size(), 4u);

  // Between the boxes, and on the macro texts in field size 0, nothing opens.
  f.click({112, 10});
  f.click({400, 30});
  f.app.ws.FieldSize = 0;
  f.click({macro.left + 3, macro.top + 3});
  EXPECT_EQ(f.fakes.dialogs.shown.size(), 4u);
}

TEST(Mouse, MacroButtonsApplyTheirMacroAndStepOn) {
  MouseFixture f;
  f.shape(3, 35, 8, 8, 5, {4});
  f.app.settings.SelectorAutoMove = 12;
  f.fakes.clock.tickStep = 1;  // the press waits for the clock
  PaintMainWindow(f.app);
  f.setMacro(1, "NIGHT");
  f.at(2, 3);
  const Button3D& button = (*f.app.Buttons)[1];
  ASSERT_TRUE(button.shown);
  Point p{button.left + 3, button.top + 3};

  f.click(p);
  EXPECT_EQ(f.cell(2, 3), "NIGHT      ");
  EXPECT_EQ(f.buffer(), "NIGHT      ");
  EXPECT_EQ(f.app.ws.Altered, 1);
  EXPECT_EQ(f.app.view.SelectorName, 3);  // stepped down
  EXPECT_EQ(f.app.view.SelectorDay, 3);

  // Not on a label row.
  f.app.ws.Altered = 0;
  f.at(4, 3);
  f.click(p);
  EXPECT_EQ(f.cell(4, 3), kTildes);
  EXPECT_EQ(f.app.ws.Altered, 0);
  EXPECT_EQ(f.app.view.SelectorName, 4);

  // In field size 0 the buttons are hidden and a click where they stood does nothing.
  f.at(1, 3);
  f.app.ws.FieldSize = 0;
  f.click(p);
  EXPECT_EQ(f.cell(1, 3), kSpaces);
  PaintMainWindow(f.app);
  for (int k = 0; k < 10; ++k) EXPECT_FALSE((*f.app.Buttons)[k].shown) << k;
  f.click(p);
  EXPECT_EQ(f.cell(1, 3), kSpaces);
  EXPECT_EQ(f.app.ws.Altered, 0);
}

TEST(Mouse, EditMenuRunsTheBlockCommands) {
  MouseFixture f;
  f.shape(3, 70, 128, 10, 5);
  f.fillCells();
  View& v = f.app.view;
  // The largest block: 128 names by 70 days, 98,560 bytes.
  v.BlockAnchor = {127, 69};
  v.BlockCorner = {0, 0};
  v.BlockTagged = 1;
  RunCommand(f.app, res::kCmdCopy);
  EXPECT_EQ(v.BufferRows, 128);
  EXPECT_EQ(v.BufferDays, 70);
  EXPECT_EQ(f.bufferCell(127, 69), f.placed(127, 69));

  v.BlockAnchor = {1, 1};
  v.BlockCorner = {1, 2};
  v.BlockTagged = 1;
  RunCommand(f.app, res::kCmdCut);
  EXPECT_EQ(v.BufferRows, 1);
  EXPECT_EQ(v.BufferDays, 2);
  EXPECT_EQ(f.cell(1, 2), kSpaces);

  // Paste does nothing while a block is tagged.
  f.at(5, 5);
  v.BlockTagged = 1;
  f.app.ws.Altered = 0;
  RunCommand(f.app, res::kCmdPaste);
  EXPECT_EQ(f.cell(5, 5), f.placed(5, 5));
  EXPECT_EQ(f.app.ws.Altered, 0);
  v.BlockTagged = 0;
  RunCommand(f.app, res::kCmdPaste);
  EXPECT_EQ(f.cell(5, 5), f.placed(1, 1));
  EXPECT_EQ(f.cell(5, 6), f.placed(1, 2));
  EXPECT_EQ(f.app.ws.Altered, 1);
}

TEST(Mouse, PasteWithAnEmptyBufferChangesNoCellButCountsAsAChange) {
  MouseFixture f;
  f.shape(3, 35, 5, 5, 5);
  f.fillCells();
  f.at(1, 1);
  RunCommand(f.app, res::kCmdPaste);
  EXPECT_EQ(f.cell(1, 1), f.placed(1, 1));
  EXPECT_EQ(f.app.ws.Altered, 1);
  EXPECT_THAT(f.masks, ElementsAre(RepaintSelectorOn | RepaintCells));
}

TEST(Mouse, ABufferThatCannotBeHadKeepsTheOldBufferAndTheTag) {
  MouseFixture f;
  f.shape(3, 35, 15, 15, 12);
  f.fillCells();
  f.grayEditItems();
  f.tag(0, 0, 1, 1);
  f.click(kCopyButtonPoint);
  const char* old = f.app.view.BlockBuffer.get();

  f.app.memory.gate = [](int request) { return request != kMemoryBlockBuffer; };
  f.tag(3, 4, 5, 10);
  f.app.ws.Altered = 0;
  f.masks.clear();
  f.click(kCutButtonPoint);
  EXPECT_THAT(f.fakes.boxes.warnings,
              ElementsAre(::testing::StartsWith("Unable to allocate memory")));
  const View& v = f.app.view;
  EXPECT_EQ(v.BlockBuffer.get(), old);
  EXPECT_EQ(v.BufferRows, 2);
  EXPECT_EQ(v.BufferDays, 2);
  EXPECT_EQ(f.bufferCell(1, 1), f.placed(1, 1));
  EXPECT_EQ(v.BlockTagged, 1);
  EXPECT_EQ(f.cell(4, 7), f.placed(4, 7));
  EXPECT_EQ(f.app.ws.Altered, 0);
  EXPECT_EQ(f.app.ws.EditButtonState, 3);
  EXPECT_TRUE(f.enabled(res::kCmdCut));
  EXPECT_FALSE(f.enabled(res::kCmdPaste));
  EXPECT_THAT(f.masks, IsEmpty());

  // Delete and the menu meet the same refusal; the old buffer still pastes.
  HandleKey(f.app, Key::Delete, true, false);
  RunCommand(f.app, res::kCmdCopy);
  EXPECT_EQ(f.fakes.boxes.warnings.size(), 3u);
  EXPECT_EQ(f.cell(3, 4), f.placed(3, 4));
  f.click(f.cellPoint(9, 9));  // drops the tag
  f.click(f.cellPoint(9, 9));
  RunCommand(f.app, res::kCmdPaste);
  EXPECT_EQ(f.cell(10, 10), f.placed(1, 1));
}

TEST(Mouse, TheWindowDropsClicksWhileNoCellIsOnScreenAndFreesTheBufferAtTheEnd) {
  MouseFixture f;
  f.shape(3, 35, 5, 0, 5);  // no row on screen
  f.at(1, 1);
  f.click({20, 10});
  f.rightClick({300, 10});
  EXPECT_THAT(f.fakes.dialogs.shown, IsEmpty());
  EXPECT_THAT(f.fakes.window.drawLog.ops, IsEmpty());

  f.shape(3, 35, 5, 5, 5);
  f.tag(0, 0, 1, 1);
  f.click(kCopyButtonPoint);
  ASSERT_NE(f.app.view.BlockBuffer, nullptr);
  f.events.onDestroy();
  EXPECT_EQ(f.app.view.BlockBuffer, nullptr);
  EXPECT_EQ(f.app.view.BufferRows, 0);
}

TEST(Mouse, NothingHappensWithoutNames) {
  MouseFixture f;
  f.shape(3, 35, 0, 5, 5);
  f.down({150, 80}, true);
  EXPECT_EQ(f.app.view.Tagging, 0);
  f.up({150, 80});
  f.events.onDoubleClick({150, 80}, Modifiers{});
  EXPECT_THAT(f.masks, IsEmpty());
}

}  // namespace
}  // namespace dl::test
