/*
 * Runs cut, copy, paste and undo as menu commands on a small worksheet, with a fake clipboard that
 * tells the program's own writes from text put there by another program. A copy fills both the
 * block buffer and the clipboard; a later paste takes the buffer unless foreign text has arrived,
 * which is parsed and fitted to the cells. The checks cover the cells, the warnings, the undo
 * history and the state of the paste item and edit buttons. Each test builds its own fixture, so
 * nothing carries over.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "editing/block_buffer.h"
#include "editing/editing_fixture.h"
#include "shell/undo.h"

namespace dl::test {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

const std::string kBlank(11, ' ');

// Gives a text the eleven-character form cells are stored in; a longer text would be cut to
// eleven.
std::string Padded(std::string text) {
  text.resize(11, ' ');
  return text;
}

// A worksheet of six rows (row 2 a label row) by 14 days in the field size of six characters,
// its cells empty, the selector at (1, 3).
struct ClipboardFixture : EditingFixture {
  ClipboardFixture() {
    shape(2, 14, 6, 6, 2, {2});
    at(1, 3);
  }
  void put(int name, int day, std::string text) {
    std::string padded = Padded(std::move(text));
    std::memcpy(app.ws.cell(name, day), padded.data(), 11);
  }
  // Sets the tag's fields directly, without the repaint that ends a real tagging. A test that
  // depends on the menu or buttons must call EndTagging afterwards.
  void tag(int firstName, int firstDay, int lastName, int lastDay) {
    app.view.BlockAnchor = {static_cast<int16_t>(firstName), static_cast<int16_t>(firstDay)};
    app.view.BlockCorner = {static_cast<int16_t>(lastName), static_cast<int16_t>(lastDay)};
    app.view.BlockTagged = true;
  }
  FakeClipboard& clipboard() { return fakes.clipboard; }
};

// The block spans rows 0 to 3 and days 1 to 2, so four lines of two cells go out. Label row 2
// keeps its place as a line of empty cells, which holds the row below it in position.
TEST(ClipboardCopy, ACopiedBlockGoesOutAsTheTextsItShows) {
  ClipboardFixture f;
  f.put(0, 1, "LATE-SHIFT");  // six of its characters show
  f.put(0, 2, "caf\xE9  ");
  f.put(1, 1, "a<b");
  f.put(3, 2, "x");
  f.put(3, 1, " hidden");  // a cell starting with a space shows nothing
  f.tag(3, 2, 0, 1);       // the corners in either order
  RunCommand(f.app, res::kCmdCopy);
  EXPECT_EQ(f.clipboard().writes, 1);
  EXPECT_EQ(f.clipboard().plain, "LATE-S\tcaf\xC3\xA9\na<b\t\n\t\n\tx\n");
  EXPECT_EQ(f.clipboard().htmlText,
            "<html><head><meta charset=\"utf-8\"></head><body><table>"
            "<tr><td>LATE-S</td><td>caf\xC3\xA9</td></tr><tr><td>a&lt;b</td><td></td></tr>"
            "<tr><td></td><td></td></tr><tr><td></td><td>x</td></tr></table></body></html>");
  // The program's own write must not count as foreign text, or the next paste would read back the
  // shortened "LATE-S" in place of the whole cell.
  EXPECT_FALSE(f.clipboard().hasForeignText());

  // Paste now takes the block buffer, whole cells and all, not the texts it put out.
  f.at(4, 8);
  // The buffer has four rows and just two are left from row 4, yet its first row lands. A grid
  // from another program is refused in that case.
  RunCommand(f.app, res::kCmdPaste);
  EXPECT_EQ(f.cell(4, 8), Padded("LATE-SHIFT"));
  EXPECT_EQ(f.cell(4, 9), Padded("caf\xE9"));
}

TEST(ClipboardCopy, CutAndCopyWithoutATaggedBlockDoNothing) {
  for (int command : {res::kCmdCut, res::kCmdCopy}) {
    ClipboardFixture f;
    f.put(0, 0, "D");
    // Corners alone make no tag; BlockTagged stays false, and that decides.
    f.app.view.BlockAnchor = {0, 0};
    f.app.view.BlockCorner = {1, 1};
    RunCommand(f.app, command);
    EXPECT_EQ(f.clipboard().writes, 0);
    EXPECT_EQ(f.app.view.BlockBuffer, nullptr);
    EXPECT_EQ(f.cell(0, 0), Padded("D"));
    EXPECT_EQ(f.app.ws.Altered, 0);
  }
}

TEST(ClipboardCopy, ACutWhileShiftStillTagsEndsTheTagging) {
  ClipboardFixture f;
  f.put(1, 1, "N");
  f.tag(1, 1, 1, 2);
  f.app.view.Tagging = true;
  f.app.view.TaggingByKeys = true;
  RunCommand(f.app, res::kCmdCut);
  EXPECT_FALSE(f.app.view.Tagging);
  EXPECT_FALSE(f.app.view.BlockTagged);
  EXPECT_EQ(f.cell(1, 1), kBlank);
  EXPECT_EQ(f.clipboard().plain, "N\t\n");
}

// The three grid rows fall on rows 1 to 3 from day 3 on. In field size 2 a cell takes six
// characters, so say "hi" becomes say "h and the fourteen letters become ABCDEF. Those are the two
// cut texts in the warning; the texts meant for the label row are not counted.
TEST(ClipboardPaste, AnotherProgramsGridIsPastedAtTheSelectorAsOneStep) {
  ClipboardFixture f;
  f.put(1, 6, "keep");
  f.put(4, 4, "old");
  // Row 2 is a label row: the grid's second row is meant for it and is not used.
  f.clipboard().putFromElsewhere(
      "\"say \"\"hi\"\"\"\tcaf\xC3\xA9\tABCDEFGHIJKLMN\r\nlost\tlost\r\nx\t\tZo\xC3\xAB\r\n");
  RunCommand(f.app, res::kCmdPaste);
  EXPECT_EQ(f.cell(1, 3), Padded("say \"h"));
  EXPECT_EQ(f.cell(1, 4), Padded("caf\xE9"));
  EXPECT_EQ(f.cell(1, 5), Padded("ABCDEF"));
  EXPECT_EQ(f.cell(1, 6), Padded("keep"));
  // Cells of a label row hold eleven tildes, and the paste has to leave them so.
  EXPECT_EQ(f.cell(2, 3), std::string(11, '~'));
  EXPECT_EQ(f.cell(3, 3), Padded("x"));
  EXPECT_EQ(f.cell(3, 4), kBlank);
  EXPECT_EQ(f.cell(3, 5), Padded("Zo\xEB"));
  EXPECT_EQ(f.cell(4, 4), Padded("old"));
  EXPECT_EQ(f.app.ws.Altered, 1);
  EXPECT_THAT(f.fakes.boxes.warnings,
              ElementsAre("2 pasted texts were cut\r\nto fit their cells.\r\n"));
  // The paste, then the paste button that another program's text offers.
  EXPECT_THAT(f.masks, ElementsAre(RepaintSelectorOn | RepaintCells, RepaintEditButtons));

  // One undo takes back all pasted cells, and the empty history afterwards shows that they were
  // recorded as a single step.
  UndoCommand(f.app);
  EXPECT_EQ(f.cell(1, 3), kBlank);
  EXPECT_EQ(f.cell(1, 5), kBlank);
  EXPECT_EQ(f.cell(3, 5), kBlank);
  EXPECT_EQ(f.cell(1, 6), Padded("keep"));
  EXPECT_FALSE(f.app.history.canUndo());
}

TEST(ClipboardPaste, TheHtmlTableIsTakenBeforeThePlainText) {
  ClipboardFixture f;
  f.clipboard().putFromElsewhere("plain\n", "<table><tr><td>A&amp;B</td><td>C</td></tr></table>");
  RunCommand(f.app, res::kCmdPaste);
  EXPECT_EQ(f.cell(1, 3), Padded("A&B"));
  EXPECT_EQ(f.cell(1, 4), Padded("C"));
  EXPECT_THAT(f.fakes.boxes.warnings, IsEmpty());
}

struct RefusedCase {
  const char* name;
  int name0, day0;
  std::string text;
  std::string message;
};

// The space left is counted from the selector: row 1 of 6 leaves 5 rows, day 10 of 14 leaves 4
// days. The label row counts among the rows. In the ragged case the second row decides, with 3
// cells against the 2 days left from day 12.
TEST(ClipboardPaste, AGridThatDoesNotFitIsRefusedBeforeAnythingChanges) {
  const RefusedCase cases[] = {
      {"rows", 1, 0, "a\nb\nc\nd\ne\nf\n",
       "The pasted block does not fit:\r\n6 rows from here, 5 left\r\n"},
      {"days", 0, 10, "a\tb\tc\td\te\n",
       "The pasted block does not fit:\r\n5 days from here, 4 left\r\n"},
      {"a ragged grid's longest row", 4, 12, "a\nb\tc\td\n",
       "The pasted block does not fit:\r\n3 days from here, 2 left\r\n"},
  };
  for (const RefusedCase& c : cases) {
    ClipboardFixture f;
    f.at(c.name0, c.day0);
    f.clipboard().putFromElsewhere(c.text);
    RunCommand(f.app, res::kCmdPaste);
    EXPECT_THAT(f.fakes.boxes.warnings, ElementsAre(c.message)) << c.name;
    for (int n = 0; n < 6; ++n) {
      // The label row is filled with tildes and would fail the comparison with blanks.
      if (n == 2) continue;
      for (int d = 0; d < 14; ++d) EXPECT_EQ(f.cell(n, d), kBlank) << c.name;
    }
    EXPECT_EQ(f.app.ws.Altered, 0) << c.name;
    EXPECT_FALSE(f.app.history.canUndo()) << c.name;
  }
}

// Two rows from row 4 and two days from day 12 end exactly at row 5 and day 13, the last of each.
// The last line has no line end and must still count as a row.
TEST(ClipboardPaste, AGridThatJustFitsReachesTheLastNameAndDay) {
  ClipboardFixture f;
  f.at(4, 12);
  f.clipboard().putFromElsewhere("a\tb\nc\td");
  RunCommand(f.app, res::kCmdPaste);
  EXPECT_EQ(f.cell(4, 12), Padded("a"));
  EXPECT_EQ(f.cell(5, 13), Padded("d"));
  EXPECT_THAT(f.fakes.boxes.warnings, IsEmpty());
}

struct StateCase {
  const char* name;
  bool buffer, foreign, tagged;
  bool pasteEnabled;
  int buttons;
};

TEST(ClipboardPaste, PasteIsOfferedWhenTheBufferOrTheClipboardHoldsSomething) {
  const StateCase cases[] = {
      {"nothing", false, false, false, false, 0},
      {"the buffer", true, false, false, true, 4},
      {"another program's text", false, true, false, true, 4},
      {"both", true, true, false, true, 4},
      // A tagged block keeps cut and copy on offer, and paste away.
      {"a tag", true, true, true, false, 3},
  };
  for (const StateCase& c : cases) {
    ClipboardFixture f;
    // Starts disabled, so an enabled item later proves that the program switched it on.
    f.fakes.window.setMenuItemEnabled(res::kCmdPaste, false);
    f.app.ws.EditButtonState = c.tagged ? 3 : 0;
    f.app.view.BlockTagged = c.tagged;
    if (c.buffer) {
      // One cell of eleven bytes, matching the 1 by 1 size set next. The bytes stay unset because
      // the case is about the buffer being there, not its text.
      f.app.view.BlockBuffer.reset(new char[11]);
      f.app.view.BufferRows = f.app.view.BufferDays = 1;
    }
    // The listener the main window gives the clipboard is what the platform calls when another
    // program writes it; without one the test asks for the state itself.
    if (c.foreign) f.clipboard().putFromElsewhere("x");
    PaintPendingDamage(f.app);
    EXPECT_EQ(f.fakes.window.isEnabled(res::kCmdPaste), c.pasteEnabled) << c.name;
    EXPECT_EQ(f.app.ws.EditButtonState, c.buttons) << c.name;
  }
}

// The copy leaves a block in the buffer. A second tag then takes paste away, and dropping that tag
// must bring it back without another copy.
TEST(ClipboardPaste, ADroppedTagOffersTheBufferAgain) {
  ClipboardFixture f;
  f.tag(0, 0, 1, 1);
  RunCommand(f.app, res::kCmdCopy);
  f.tag(3, 3, 4, 4);
  EndTagging(f.app.ws, f.app.view, f.app.damage, f.fakes.window);
  EXPECT_FALSE(f.fakes.window.isEnabled(res::kCmdPaste));
  DropTag(f.app);
  EXPECT_TRUE(f.fakes.window.isEnabled(res::kCmdPaste));
  EXPECT_EQ(f.app.ws.EditButtonState, 4);
}

}  // namespace
}  // namespace dl::test
