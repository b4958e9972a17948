/*
 * Drives the dialog that edits the list of names at three levels: single commands on a session
 * over a fake dialog, the whole dialog through its events, and the main menu command that opens
 * it. PersonnelFixture fills the worksheet and reads back names, rows, tags and the count, which
 * shows whether a name kept its own row. RunDialog queues a script that initialises, paints, runs
 * the test's steps and quits, while editors opened on the way take the scripts queued by
 * ExpectTyping. Click positions and scroll steps in the tests follow from columns 152 wide and
 * rows 15 high.
 */
#include "personnel/personnel_dialog.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "display/palette.h"
#include "loading/loading_fixture.h"
#include "model/text.h"
#include "personnel/personnel_paint.h"
#include "resources/dutyloom/dialogs.h"
#include "resources/dutyloom/ids.h"
#include "shell/commands.h"
#include "shell/undo.h"
#include "support/fake_platform.h"
#include "support/main_window_driver.h"

namespace dl::test {
namespace {

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using ::testing::IsEmpty;

// Client size for four columns of 152 and twenty rows of 15, with 14 and 64 left over for the
// space around the list. It shows 80 slots, and the key and scroll tests count on a column being
// 20 slots.
constexpr Size kFourByTwenty{14 + 152 * 4, 64 + 15 * 20};

// Strips trailing spaces only, so leading ones still show up in a comparison. A field of nothing
// but spaces becomes "", which is how blank names and blank cells are written in the expected
// lists.
std::string Trimmed(const char* text, int length) {
  std::string s(text, static_cast<size_t>(length));
  while (!s.empty() && s.back() == ' ') s.pop_back();
  return s;
}

// The dialog's state over a fake dialog of a chosen client size; names carry their own name in
// their first and last cells, so that a test can see which row went with which name.
struct PersonnelFixture : StartedApp {
  explicit PersonnelFixture(Size client = kFourByTwenty) : dialog(res::PersonnelDialog()) {
    dialog.size = client;
  }

  // Runs a command of the dialog's menu as the open dialog does.
  void command(int id) { PersonnelCommand(session, dialog, id); }
  // Stores text straight into the selected slot without opening an editor, so PersonnelCurrent has
  // to be set first, by open or by hand.
  PersonnelNameStored storeName(std::string_view text) {
    return StorePersonnelName(session.edit, current(), text, fakes.boxes, app.memory);
  }

  // Appends to the list. The numbers in `labels` are positions in the whole list, because
  // NameCount before the addition is the index the next name will get. Label rows keep the cells
  // AddName gave them.
  void names(const std::vector<std::string>& list, const std::vector<int>& labels = {}) {
    for (const std::string& n : list) {
      bool label = std::find(labels.begin(), labels.end(), app.ws.NameCount) != labels.end();
      int i = AddName(app, n, label);
      if (!label) {
        SetCell(app, i, 0, n);
        SetCell(app, i, app.ws.DayCount - 1, n);
      }
    }
  }

  // A name entry has its kind in byte 0, the text in bytes 1 to 11 and the tag mark in byte 12.
  // Writing the mark directly leaves Altered at 0, so a later check sees only what the commands
  // did.
  void tag(int i) { app.ws.nameEntry(i)[12] = kTagMark; }

  // Lays the list out as the first paint does, with slot `current` selected.
  void open(int current = 0) {
    app.personnel = Personnel{};
    // The slot is set after the reset, which would wipe it, and before the update, which lays the
    // list out around it.
    app.personnel.PersonnelCurrent = static_cast<int16_t>(current);
    PersonnelUpdate(dialog, app.ws, app.personnel, PersonnelFrame);
  }

  std::vector<std::string> nameList() const {
    std::vector<std::string> out;
    for (int i = 0; i < app.ws.NameCount; ++i) out.push_back(Trimmed(app.ws.nameEntry(i) + 1, 11));
    return out;
  }

  // What each row holds in its first and last cell, "~" for a label row, "?" for a row whose
  // two ends disagree.
  std::vector<std::string> rowList() const {
    std::vector<std::string> out;
    for (int i = 0; i < app.ws.NameCount; ++i) {
      std::string first = Trimmed(app.ws.cell(i, 0), 11);
      std::string last = Trimmed(app.ws.cell(i, app.ws.DayCount - 1), 11);
      out.push_back(first == last ? first : "?");
    }
    return out;
  }

  std::vector<int> tagged() const {
    std::vector<int> out;
    // Goes through all kMaxNames entries and not just the first NameCount, so a mark left behind
    // past the last name by a delete or an exchange is found too.
    for (int i = 0; i < kMaxNames; ++i) {
      if (app.ws.nameEntry(i)[12] == kTagMark) out.push_back(i);
    }
    return out;
  }

  // The number of names as the header shows it, three characters and right-aligned: four names
  // read "  4". It is stored apart from NameCount, so a command has to update both.
  std::string nameCountText() const { return std::string(app.ws.headerField(96), 3); }
  int current() const { return app.personnel.PersonnelCurrent; }

  // The positions from NameCount on hold no row, and every name has one.
  void expectRowsOnlyForNames() const {
    for (int i = 0; i < kMaxNames; ++i) {
      EXPECT_EQ((*app.ws.Rows)[i] != nullptr, i < app.ws.NameCount) << "row " << i;
    }
  }

  FakeDialog dialog;
  // Built from the app's own worksheet, history and view, so what a command changes through the
  // session can be checked in app.ws and taken back with UndoCommand.
  PersonnelSession session{{app.ws, app.history, app.view},
                           app.personnel,
                           fakes.dialogs,
                           fakes.boxes,
                           fakes.help,
                           app.memory,
                           fakes.clipboard};
};

// Runs the real dialog over the fake host: initialisation and the first paint, then body,
// then Quit. Editors expected before the call run inside the dialog, in their order.
void RunDialog(PersonnelFixture& f, std::function<void(FakeDialog&, DialogEvents&)> body) {
  // The dialog opens before any of its editors, so its script has to stand ahead of those
  // ExpectTyping has already queued. At the back of the queue, the first editor's script would be
  // run on the dialog itself.
  f.fakes.dialogs.scripts.push_front([body, &f](FakeDialog& d, DialogEvents& e) {
    // Set before initialisation and the first paint, since the number of rows and columns is
    // worked out from the client size.
    d.size = f.dialog.size;
    e.onInit(d);
    d.repaintAll();
    body(d, e);
    e.onCommand(d, res::kPersonnelQuit);
  });
  OpenPersonnelDialog(f.app);
}

// The in-place editor of the next input: its text is replaced by `text` and Enter pressed.
void ExpectTyping(PersonnelFixture& f, const std::string& text, Rect* placement = nullptr,
                  std::string* start = nullptr) {
  // The capture copies the two pointers, not what they point to, so the caller's Rect and string
  // must still exist when the dialog runs.
  f.fakes.dialogs.expect([=](FakeDialog& d, DialogEvents& e) {
    e.onInit(d);
    // Read after onInit, when the editor has been placed and given its starting text, and before
    // the typing replaces that text.
    if (placement) *placement = d.geometry;
    if (start) *start = d.text(res::kInputEdit);
    d.type(res::kInputEdit, text);
    e.onCommand(d, res::kIdOk);
  });
}

// One run on a fresh list: names are added, tags set, slot `selected` chosen, then the commands
// run in order. `selected` may equal the number of names, which means the empty slot at the end
// where a new name can be typed.
struct CommandCase {
  const char* what;
  std::vector<std::string> names;
  std::vector<int> tags;
  int selected;
  std::vector<int> commands;
  std::vector<std::string> expectNames;
  int expectSelected;
  const char* expectCountText;
  bool expectAltered;
};

TEST(PersonnelCommands, EdgeCasesMoveNamesWithTheirRows) {
  const std::vector<std::string> five = {"N1", "N2", "N3", "N4", "N5"};
  // Exchange takes the tagged names out and puts them, in their order, directly before the
  // selected name, which stays selected. With N4 and N5 tagged and N2 selected, the list becomes
  // N1, N4, N5, N2, N3 and the selection goes from slot 1 to slot 3. On the end slot there is no
  // name to stand before, so they go last.
  const std::vector<CommandCase> cases = {
      {"insert on an empty list does nothing",
       {},
       {},
       0,
       {res::kPersonnelInsert},
       {},
       0,
       "  0",
       false},
      {"insert with the last name selected puts the empty name before it",
       {"A", "B", "C"},
       {},
       2,
       {res::kPersonnelInsert},
       {"A", "B", "", "C"},
       2,
       "  4",
       true},
      {"insert in the middle",
       {"A", "B", "C"},
       {},
       0,
       {res::kPersonnelInsert},
       {"", "A", "B", "C"},
       0,
       "  4",
       true},
      {"delete of the only name leaves the end slot selected",
       {"A"},
       {},
       0,
       {res::kPersonnelDelete},
       {},
       0,
       "  0",
       true},
      {"delete selects the name that followed",
       {"A", "B", "C"},
       {},
       1,
       {res::kPersonnelDelete},
       {"A", "C"},
       1,
       "  2",
       true},
      {"delete on the end slot does nothing",
       {"A", "B"},
       {},
       2,
       {res::kPersonnelDelete},
       {"A", "B"},
       2,
       "  2",
       false},
      {"exchange 1 and 3 at slot 5",
       five,
       {0, 2},
       4,
       {res::kPersonnelExchange},
       {"N2", "N4", "N1", "N3", "N5"},
       4,
       "  5",
       true},
      {"exchange 4 and 5 at slot 2 keeps name 2 selected",
       five,
       {3, 4},
       1,
       {res::kPersonnelExchange},
       {"N1", "N4", "N5", "N2", "N3"},
       3,
       "  5",
       true},
      {"exchange of two neighbours before the selection",
       five,
       {0, 1},
       4,
       {res::kPersonnelExchange},
       {"N3", "N4", "N1", "N2", "N5"},
       4,
       "  5",
       true},
      {"exchange of the selected name only untags it",
       five,
       {2},
       2,
       {res::kPersonnelExchange},
       five,
       2,
       "  5",
       true},
      {"exchange at the end slot gathers the tagged names at the end",
       five,
       {0, 3},
       5,
       {res::kPersonnelExchange},
       {"N2", "N3", "N5", "N1", "N4"},
       5,
       "  5",
       true},
      {"tag twice leaves the name untagged",
       five,
       {},
       1,
       {res::kPersonnelTag, res::kPersonnelTag},
       five,
       1,
       "  5",
       true},
      {"label on the end slot does nothing",
       {"A"},
       {},
       1,
       {res::kPersonnelLabel},
       {"A"},
       1,
       "  1",
       false},
  };
  for (const CommandCase& c : cases) {
    SCOPED_TRACE(c.what);
    PersonnelFixture f;
    f.names(c.names);
    for (int t : c.tags) f.tag(t);
    f.open(c.selected);
    for (int command : c.commands) f.command(command);
    EXPECT_EQ(f.nameList(), c.expectNames);
    // Every name still has its own row; the inserted name has an empty one.
    std::vector<std::string> rows = c.expectNames;
    EXPECT_EQ(f.rowList(), rows);
    EXPECT_EQ(f.current(), c.expectSelected);
    EXPECT_EQ(f.nameCountText(), c.expectCountText);
    // Holds for every case in the table: exchange clears the marks it used, and the tag case sets
    // its mark and removes it again.
    EXPECT_THAT(f.tagged(), IsEmpty());
    // Tagging twice ends with the bytes it began with and still counts as a change. The cases that
    // expect 0 are those where the command found no name to work on.
    EXPECT_EQ(f.app.ws.Altered, c.expectAltered ? 1 : 0);
    EXPECT_THAT(f.fakes.boxes.warnings, IsEmpty());
    f.expectRowsOnlyForNames();
  }
}

TEST(PersonnelCommands, InsertAtTheLimitWarnsAndChangesNothing) {
  PersonnelFixture f;
  std::vector<std::string> all;
  for (int i = 0; i < kMaxNames; ++i) all.push_back("P" + std::to_string(i));
  f.names(all);
  f.open(5);
  // Emptied after open, so that anything logged from here on was drawn by the command. A refused
  // insert must not redraw the list.
  f.dialog.drawLog.clear();
  f.command(res::kPersonnelInsert);
  EXPECT_THAT(f.dialog.drawLog.ops, IsEmpty());
  EXPECT_THAT(f.fakes.boxes.warnings,
              ElementsAre("Unable to insert a name,\r\nmaximum names are used.\r\n"));
  EXPECT_EQ(f.nameList(), all);
  EXPECT_EQ(f.rowList(), all);
  EXPECT_EQ(f.nameCountText(), "128");
  EXPECT_EQ(f.app.ws.Altered, 0);
}

TEST(PersonnelCommands, InsertWithoutMemoryPutsTheRowsBack) {
  PersonnelFixture f;
  f.names({"A", "B", "C"});
  f.open(1);
  // Refuses row memory and grants every other request, so the insert fails exactly where it needs
  // a row for the new name. The list, the rows and the shown count must then be as they were.
  f.app.memory.gate = [](int request) { return request != kMemoryRow; };
  f.command(res::kPersonnelInsert);
  EXPECT_THAT(f.fakes.boxes.warnings, ElementsAre("Unable to allocate memory\r\n\r\n"));
  EXPECT_EQ(f.nameList(), (std::vector<std::string>{"A", "B", "C"}));
  EXPECT_EQ(f.rowList(), (std::vector<std::string>{"A", "B", "C"}));
  EXPECT_EQ(f.nameCountText(), "  3");
  f.expectRowsOnlyForNames();
}

struct PasteNamesCase {
  const char* name;
  std::vector<std::string> before;
  int current;
  std::string clipboard;
  std::vector<std::string> after;
  int selected;  // the slot selected afterwards
};

TEST(PersonnelCommands, PasteInsertsAColumnOfNamesAtTheSelectedSlot) {
  // Paste takes each line up to its first tab and cuts it to 11 characters, so "Tamara-Lee-Jones"
  // becomes "Tamara-Lee-". The UTF-8 bytes C3 AB arrive as the single byte EB. The slot number
  // stays selected, which makes the first pasted name the selected one.
  const PasteNamesCase cases[] = {
      {"in the middle", {"A", "B", "C"}, 1, "K\nL\n", {"A", "K", "L", "B", "C"}, 1},
      {"at the end slot", {"A"}, 1, "K\r\nL\r\n", {"A", "K", "L"}, 1},
      {"into an empty list", {}, 0, "K", {"K"}, 0},
      {"the first column, cut to a name's length, e acute as one byte",
       {"A"},
       0,
       "Tamara-Lee-Jones\tx\nZo\xC3\xAB\ty\n",
       {"Tamara-Lee-", "Zo\xEB", "A"},
       0},
      {"an empty row inside the column is an empty name, those after it none",
       {"A"},
       0,
       "K\n\nL\n\n\n",
       {"K", "", "L", "A"},
       0},
  };
  for (const PasteNamesCase& c : cases) {
    PersonnelFixture f;
    f.names(c.before);
    f.open(c.current);
    f.fakes.clipboard.putFromElsewhere(c.clipboard);
    f.command(res::kPersonnelPaste);
    EXPECT_EQ(f.nameList(), c.after) << c.name;
    EXPECT_EQ(f.current(), c.selected) << c.name;
    EXPECT_EQ(f.nameCountText(), NumberText(static_cast<int16_t>(c.after.size()), false, 3))
        << c.name;
    // The names that were there keep their rows; the new ones have empty rows.
    std::vector<std::string> rows;
    for (const std::string& n : c.after) {
      // Old names are recognised by their text alone, so a case must not paste a name the list
      // already holds: its blank row would be expected to carry the old name's cells.
      bool old = std::find(c.before.begin(), c.before.end(), n) != c.before.end();
      rows.push_back(old ? n : "");
    }
    EXPECT_EQ(f.rowList(), rows) << c.name;
    EXPECT_THAT(f.fakes.boxes.warnings, IsEmpty()) << c.name;
    f.expectRowsOnlyForNames();

    // One undo step takes every pasted name back.
    UndoCommand(f.app);
    EXPECT_EQ(f.nameList(), c.before) << c.name;
    // Nothing is left to undo, which shows that the paste was recorded as one step and not one per
    // name.
    EXPECT_FALSE(f.app.history.canUndo()) << c.name;
  }
}

TEST(PersonnelCommands, PastedNamesThatWouldPassTheLimitAreRefused) {
  PersonnelFixture f;
  std::vector<std::string> ten;
  for (int i = 0; i < 10; ++i) ten.push_back("P" + std::to_string(i));
  f.names(ten);
  f.open(2);
  std::string column;
  // Ten names leave 128 - 10 = 118 places, so a column of 119 is one too many. It has to be
  // refused whole, not cut to what fits.
  for (int i = 0; i < 119; ++i) column += "N" + std::to_string(i) + "\n";
  f.fakes.clipboard.putFromElsewhere(column);
  f.command(res::kPersonnelPaste);
  EXPECT_THAT(f.fakes.boxes.warnings,
              ElementsAre("The pasted names do not fit:\r\n119 names, room for 118\r\n"));
  EXPECT_EQ(f.nameList(), ten);
  EXPECT_EQ(f.rowList(), ten);
  EXPECT_EQ(f.app.ws.Altered, 0);

  // 118 fill the list exactly.
  f.fakes.boxes.warnings.clear();
  // The names run from N0 to N118, so cutting just before "N118" leaves 118 of them.
  f.fakes.clipboard.putFromElsewhere(column.substr(0, column.rfind("N118")));
  f.command(res::kPersonnelPaste);
  EXPECT_THAT(f.fakes.boxes.warnings, IsEmpty());
  EXPECT_EQ(f.app.ws.NameCount, kMaxNames);
  EXPECT_EQ(f.nameList()[2], "N0");
  // The 118 names went in at slot 2, so the old P2 moved from slot 2 to 2 + 118 = 120.
  EXPECT_EQ(f.nameList()[120], "P2");
  f.expectRowsOnlyForNames();
}

TEST(PersonnelCommands, PastedNamesWithoutMemoryChangeNothing) {
  PersonnelFixture f;
  f.names({"A", "B"});
  f.open(1);
  int rowsGiven = 0;
  // The second row of the three cannot be had.
  f.app.memory.gate = [&rowsGiven](int request) {
    // The counter rises only for row requests, because || skips the right side for the others. The
    // first row is granted and the second refused, so the paste fails with one row already in
    // hand, and that row must not stay in the table.
    return request != kMemoryRow || ++rowsGiven != 2;
  };
  f.fakes.clipboard.putFromElsewhere("K\nL\nM\n");
  f.command(res::kPersonnelPaste);
  EXPECT_THAT(f.fakes.boxes.warnings, ElementsAre("Unable to allocate memory\r\n\r\n"));
  EXPECT_EQ(f.nameList(), (std::vector<std::string>{"A", "B"}));
  EXPECT_EQ(f.rowList(), (std::vector<std::string>{"A", "B"}));
  EXPECT_EQ(f.app.ws.Altered, 0);
  f.expectRowsOnlyForNames();
}

TEST(PersonnelCommands, LabelTwiceWipesTheRowToTildesThenToSpaces) {
  PersonnelFixture f;
  f.names({"A", "B"});
  f.open(1);
  f.command(res::kPersonnelLabel);
  EXPECT_EQ(f.app.ws.nameEntry(1)[0], kLabelKind);
  // Label fills the whole row and not just the first cell: 35 days of 11 characters, 385 bytes.
  EXPECT_EQ(std::string(f.app.ws.row(1), 35 * 11), std::string(35 * 11, '~'));
  EXPECT_EQ(f.rowList(), (std::vector<std::string>{"A", "~~~~~~~~~~~"}));
  // Turning the label back into a person does not restore the cells. The tildes replaced B's text,
  // so the row ends up blank while the name itself is untouched.
  f.command(res::kPersonnelLabel);
  EXPECT_EQ(f.app.ws.nameEntry(1)[0], kPersonKind);
  EXPECT_EQ(std::string(f.app.ws.row(1), 35 * 11), std::string(35 * 11, ' '));
  EXPECT_EQ(f.nameList(), (std::vector<std::string>{"A", "B"}));
  EXPECT_EQ(f.app.ws.Altered, 1);
}

TEST(PersonnelCommands, LabelAndTagRedrawTheirMarks) {
  PersonnelFixture f;
  f.names({"A", "B", "C"});
  f.open(2);
  // Slot 2 is the third row of the first column: top 58 + 30.
  const Rect labelBox{12, 90, 22, 98};
  const Rect tagMark{46, 90, 56, 98};
  f.dialog.drawLog.clear();
  f.command(res::kPersonnelLabel);
  ASSERT_GE(f.dialog.drawLog.ops.size(), 2u);
  EXPECT_EQ(f.dialog.drawLog.ops[0].rect, labelBox);
  EXPECT_EQ(f.dialog.drawLog.ops[1].brush.colour, kBlack) << "filled for a label row";

  f.dialog.drawLog.clear();
  f.command(res::kPersonnelTag);
  EXPECT_EQ(f.app.ws.nameEntry(2)[12], kTagMark);
  ASSERT_FALSE(f.dialog.drawLog.ops.empty());
  EXPECT_EQ(f.dialog.drawLog.ops[0].rect, tagMark);
  EXPECT_EQ(f.dialog.drawLog.ops[0].brush.colour, palette::kYellow);

  f.dialog.drawLog.clear();
  f.command(res::kPersonnelTag);
  EXPECT_EQ(f.app.ws.nameEntry(2)[12], ' ');
  // Removing a mark is a single fill in the background colour, reaching one further right and down
  // than the mark: to 57 and 99 instead of 56 and 98.
  ASSERT_EQ(f.dialog.drawLog.ops.size(), 1u);
  EXPECT_EQ(f.dialog.drawLog.ops[0].rect, (Rect{46, 90, 57, 99})) << "erased";
  EXPECT_EQ(f.dialog.drawLog.ops[0].brush.colour, palette::kLightGrey);
}

TEST(PersonnelCommands, DeleteAndInsertResetTheScrollRangeAndRedrawTheList) {
  PersonnelFixture f;
  f.names({"A", "B", "C"});
  f.open(1);
  f.dialog.drawLog.clear();
  f.command(res::kPersonnelDelete);
  // The range is one more than the number of names, because the empty end slot can be selected
  // too: two names left give 3, and the four after the inserts give 5.
  EXPECT_EQ(f.dialog.control(kDialogScrollBar).scrollMax, 3);
  EXPECT_EQ(f.dialog.control(kDialogScrollBar).scrollPos, 1);
  EXPECT_FALSE(f.dialog.drawLog.texts("C          ").empty()) << "the list was redrawn";
  // The first insert leaves the new empty name selected in slot 1, so the second goes in front of
  // it and both stand between A and C.
  f.command(res::kPersonnelInsert);
  f.command(res::kPersonnelInsert);
  EXPECT_EQ(f.dialog.control(kDialogScrollBar).scrollMax, 5);
  EXPECT_EQ(f.nameList(), (std::vector<std::string>{"A", "", "", "C"}));
}

TEST(PersonnelCommands, HelpOpensItsPageAndQuitEndsTheDialog) {
  PersonnelFixture f;
  f.open();
  f.command(res::kPersonnelHelp);
  EXPECT_THAT(f.fakes.help.opened, ElementsAre(118));
  EXPECT_FALSE(f.dialog.ended);
  f.command(res::kPersonnelQuit);
  EXPECT_TRUE(f.dialog.ended);
}

TEST(PersonnelNames, TypingAtTheEndSlotAddsANameAndCountsIt) {
  PersonnelFixture f;
  f.names({"A"});
  f.open(1);
  // Slot 1 is the end slot of a list of one, so storing adds a name instead of replacing one. The
  // text counts only up to the tab, which leaves "Bob".
  EXPECT_EQ(f.storeName("Bob\tX"), PersonnelNameStored::Added);
  EXPECT_EQ(f.nameList(), (std::vector<std::string>{"A", "Bob"}));
  EXPECT_EQ(f.app.ws.nameEntry(1)[0], kPersonKind);
  EXPECT_EQ(f.app.ws.nameEntry(1)[12], ' ');
  EXPECT_EQ(std::string(f.app.ws.row(1), 35 * 11), std::string(35 * 11, ' '));
  EXPECT_EQ(f.nameCountText(), "  2");
  EXPECT_EQ(f.app.ws.Altered, 1);

  f.app.personnel.PersonnelCurrent = 0;
  EXPECT_EQ(f.storeName("Abcdefghijklmn"), PersonnelNameStored::Replaced)
      << "retyping a name adds none";
  EXPECT_EQ(f.nameList(), (std::vector<std::string>{"Abcdefghijk", "Bob"}));
  // Retyping changes the name entry alone. The row stays with its slot, so the cells still hold
  // "A" under the new name.
  EXPECT_EQ(f.rowList(), (std::vector<std::string>{"A", ""}));
}

TEST(PersonnelNames, TypingWithoutMemoryAddsNoName) {
  PersonnelFixture f;
  f.names({"A"});
  f.open(1);
  f.app.memory.gate = [](int request) { return request != kMemoryRow; };
  EXPECT_EQ(f.storeName("Bob"), PersonnelNameStored::NoRow);
  EXPECT_THAT(f.fakes.boxes.warnings, ElementsAre("Unable to allocate memory\r\n\r\n"));
  EXPECT_EQ(f.app.ws.NameCount, 1);
  EXPECT_EQ(f.nameCountText(), "  1");
  f.expectRowsOnlyForNames();
}

TEST(PersonnelDialog, TypingThreeNamesAndALabelRowThroughTheEditor) {
  PersonnelFixture f;
  // Both vectors get their full size here because ExpectTyping keeps pointers to the elements.
  // Growing them later could move the elements and leave those pointers dangling.
  std::vector<Rect> placements(4);
  std::vector<std::string> starts(4);
  const std::vector<std::string> typed = {"Ann", "Bob", "Cy", "NIGHTS"};
  for (int i = 0; i < 4; ++i) ExpectTyping(f, typed[i], &placements[i], &starts[i]);
  RunDialog(f, [&](FakeDialog& d, DialogEvents& e) {
    // Set before the first character, since each editor is placed from where the dialog stands on
    // the screen.
    d.geometry = {0, 40, 800, 600};
    EXPECT_EQ(d.focus, res::kPersonnelFocus);
    EXPECT_EQ(d.control(kDialogScrollBar).scrollMax, 1);
    for (int i = 0; i < 4; ++i) {
      // The character that opens the editor also becomes its starting text, which is why `starts`
      // ends up with the first letter of each name.
      e.onCharacter(d, typed[i][0]);
      // The new name stays selected; the next one is typed into the empty slot after it.
      if (i < 3) e.onKey(d, Key::Down, true);
    }
    EXPECT_EQ(f.current(), 3);
    // The last name becomes a label row by a click on its label box: slot 3, top 58 + 45.
    e.onButtonUp(d, {16, 110}, {});
    EXPECT_EQ(f.current(), 3);
  });
  EXPECT_EQ(f.nameList(), (std::vector<std::string>{"Ann", "Bob", "Cy", "NIGHTS"}));
  EXPECT_EQ(f.rowList(), (std::vector<std::string>{"", "", "", "~~~~~~~~~~~"}));
  EXPECT_EQ(f.app.ws.nameEntry(3)[0], kLabelKind);
  EXPECT_EQ(f.nameCountText(), "  4");
  EXPECT_THAT(starts, ElementsAre("A", "B", "C", "N"));
  // Over the name box of slot 0 (58, 58, 158, 71) of a dialog whose client starts at (0, 40).
  EXPECT_EQ(placements[0], (Rect{56, 95, 160, 114}));
  EXPECT_EQ(placements[1], (Rect{56, 110, 160, 129}));
}

TEST(PersonnelDialog, AccentedNamesAreTypedAndKeptWhole) {
  PersonnelFixture f;
  std::vector<std::string> starts(2);
  const std::vector<std::string> typed = {"\xc9lodie", "Zo\xeb Adams"};
  for (int i = 0; i < 2; ++i) ExpectTyping(f, typed[i], nullptr, &starts[i]);
  RunDialog(f, [&](FakeDialog& d, DialogEvents& e) {
    d.geometry = {0, 40, 800, 600};
    // The host delivers a character as its byte's number, never a negative char.
    e.onCharacter(d, 0xC9);
    e.onKey(d, Key::Down, true);
    e.onCharacter(d, 'Z');
    // A byte the character set leaves undefined opens nothing.
    e.onKey(d, Key::Down, true);
    e.onCharacter(d, 0x81);
  });
  EXPECT_EQ(f.nameList(), (std::vector<std::string>{"\xc9lodie", "Zo\xeb Adams"}));
  EXPECT_THAT(starts, ElementsAre("\xc9", "Z"));
  // The dialog itself and two editors make three. A fourth entry would mean that 0x81 had opened
  // an editor.
  EXPECT_EQ(f.fakes.dialogs.shown.size(), 3u);
}

TEST(PersonnelDialog, ShiftClickRetypesANameAndTheNumberBoxJumps) {
  PersonnelFixture f;
  f.names({"Ann", "Bob", "Cy", "Dee", "Eve"});
  std::string start;
  // The three editors are used up in this order: the retyped name first, then two numbers for the
  // box at the top.
  ExpectTyping(f, "Bert", nullptr, &start);
  ExpectTyping(f, "5");
  ExpectTyping(f, "0");
  RunDialog(f, [&](FakeDialog& d, DialogEvents& e) {
    Modifiers shift;
    shift.shift = true;
    e.onButtonUp(d, {100, 80}, shift);  // slot 1's name
    EXPECT_EQ(f.current(), 1);
    e.onButtonUp(d, {50, 10}, {});  // the "Name No. " box
    // The number box counts from 1, so typing 5 selects slot 4.
    EXPECT_EQ(f.current(), 4);
    e.onButtonUp(d, {108, 19}, {});  // its far corner; 0 is no slot
    EXPECT_EQ(f.current(), 4);
    e.onButtonUp(d, {109, 10}, {});  // beside it: nothing opens
  });
  EXPECT_EQ(start, "Bob");
  EXPECT_EQ(f.nameList(), (std::vector<std::string>{"Ann", "Bert", "Cy", "Dee", "Eve"}));
  // The empty queue shows that every expected editor was opened, and the list below shows that the
  // click beside the box opened no further one.
  EXPECT_TRUE(f.fakes.dialogs.scripts.empty());
  EXPECT_THAT(f.fakes.dialogs.shown,
              ElementsAre("personnel_dialog", "general_input", "general_input", "general_input"));
}

TEST(PersonnelDialog, ClicksSelectToggleAndIgnoreSlotsPastTheEnd) {
  PersonnelFixture f;
  f.names({"Ann", "Bob", "Cy"});
  RunDialog(f, [&](FakeDialog& d, DialogEvents& e) {
    // One click in a tag box does two things: it selects the slot and toggles its mark.
    e.onButtonUp(d, {50, 68 + 15 * 2}, {});  // slot 2's tag box
    EXPECT_EQ(f.current(), 2);
    EXPECT_EQ(f.app.ws.nameEntry(2)[12], kTagMark);
    // With three names the slots run from 0 to 3. Slot 4 has a place on the screen but nothing to
    // select, so the selection stays.
    e.onButtonUp(d, {100, 65 + 15 * 4}, {});  // slot 4 is past the end slot
    EXPECT_EQ(f.current(), 2);
    e.onButtonUp(d, {100, 65 + 15 * 3}, {});  // the end slot
    EXPECT_EQ(f.current(), 3);
    e.onButtonUp(d, {10 + 152 * 4 + 1, 65}, {});  // just right of the last column
    EXPECT_EQ(f.current(), 3);
    e.onButtonUp(d, {16, 65 + 15 * 3}, {});  // the end slot's label box does nothing more
    EXPECT_EQ(f.app.ws.NameCount, 3);
  });
  EXPECT_THAT(f.tagged(), ElementsAre(2));
}

// Keys and the moves of the selection on a list of 20 rows by 4 columns (80 slots on screen).
struct MoveCase {
  const char* what;
  int names;
  int first;
  int current;
  Key key;
  bool ctrl;
  int expectCurrent;
  int expectFirst;
};

TEST(PersonnelDialog, KeysMoveTheSelectionAndScrollTheList) {
  // With 80 slots on screen, a move has to keep the selection between the first slot shown and
  // that slot + 79. Up and Down shift the list by one slot, the other moves by whole columns of
  // 20. The end slot 120 needs a first slot of at least 41, which rounds up to 60.
  const std::vector<MoveCase> cases = {
      {"down", 10, 0, 3, Key::Down, false, 4, 0},
      {"down at the end slot", 10, 0, 10, Key::Down, false, 10, 0},
      {"up at the first slot", 10, 0, 0, Key::Up, false, 0, 0},
      {"up scrolls by one", 120, 5, 5, Key::Up, false, 4, 4},
      {"down scrolls by one", 120, 0, 79, Key::Down, false, 80, 1},
      {"right is one column", 120, 0, 3, Key::Right, false, 23, 0},
      {"right stops at the end slot", 30, 0, 25, Key::Right, false, 30, 0},
      {"right scrolls a column", 120, 0, 70, Key::Right, false, 90, 20},
      {"left is one column", 120, 0, 45, Key::Left, false, 25, 0},
      {"left scrolls a column", 120, 20, 25, Key::Left, false, 5, 0},
      {"ctrl+right is two columns", 120, 0, 65, Key::Right, true, 105, 40},
      {"ctrl+left is two columns", 120, 40, 45, Key::Left, true, 5, 0},
      {"page down is half a column", 120, 0, 3, Key::PageDown, false, 13, 0},
      {"page up is half a column", 120, 0, 3, Key::PageUp, false, 0, 0},
      {"page down scrolls a column", 120, 0, 75, Key::PageDown, false, 85, 20},
      {"page up scrolls a column", 120, 20, 22, Key::PageUp, false, 12, 0},
      {"right at the end slot does nothing", 30, 0, 30, Key::Right, false, 30, 0},
      {"ctrl+page down is the end slot", 120, 0, 3, Key::PageDown, true, 120, 60},
      {"ctrl+end is the end slot", 128, 0, 0, Key::End, true, 128, 60},
      {"ctrl+home is the first slot", 120, 60, 70, Key::Home, true, 0, 0},
      {"ctrl+page up is the first slot", 120, 60, 70, Key::PageUp, true, 0, 0},
      {"home alone does nothing", 120, 0, 7, Key::Home, false, 7, 0},
      {"ctrl+up does nothing", 120, 0, 7, Key::Up, true, 7, 0},
  };
  for (const MoveCase& c : cases) {
    SCOPED_TRACE(c.what);
    PersonnelFixture f;
    std::vector<std::string> list;
    for (int i = 0; i < c.names; ++i) list.push_back("P" + std::to_string(i));
    f.names(list);
    RunDialog(f, [&](FakeDialog& d, DialogEvents& e) {
      // Put the list where the case starts, as earlier moves would have.
      MovePersonnelSelection(d, f.app.ws, f.app.personnel, PersonnelMoveCommand::ToSlot, c.current);
      // Set after the move, which may scroll the list itself. In the other order the case's first
      // slot could be overwritten.
      f.app.personnel.PersonnelFirst = static_cast<int16_t>(c.first);
      // onKey is given no modifiers, so Ctrl is held down by adding it to the fake dialog's set of
      // pressed keys.
      if (c.ctrl) d.keysDown.insert(Key::Control);
      e.onKey(d, c.key, true);
      EXPECT_EQ(f.current(), c.expectCurrent);
      EXPECT_EQ(f.app.personnel.PersonnelFirst, c.expectFirst);
      // The thumb follows the selected slot and not the first one shown: after Ctrl+End on 128
      // names it stands at 128 while the list begins at 60.
      EXPECT_EQ(d.control(kDialogScrollBar).scrollPos, c.expectCurrent);
    });
  }
}

TEST(PersonnelDialog, PageKeysNeedMoreThanFiveRowsPerColumn) {
  for (int rows : {5, 6}) {
    SCOPED_TRACE(rows);
    PersonnelFixture f({14 + 152 * 4, 64 + 15 * rows});
    f.names({"A", "B", "C", "D", "E", "F", "G", "H", "I", "J"});
    RunDialog(f, [&](FakeDialog& d, DialogEvents& e) {
      EXPECT_EQ(f.app.personnel.PersonnelRowsPerColumn, rows);
      e.onKey(d, Key::PageDown, true);
      // With six rows a page is 6 / 2 = 3 slots. With five neither page key moves the selection,
      // so it is still 0 after both.
      EXPECT_EQ(f.current(), rows == 5 ? 0 : 3);
      e.onKey(d, Key::PageUp, true);
      EXPECT_EQ(f.current(), 0);
    });
    EXPECT_EQ(f.nameList().size(), 10u);
    EXPECT_EQ(f.nameCountText(), " 10");
  }
}

TEST(PersonnelDialog, ScrollBarActsOnReleaseAndAtTheThumb) {
  PersonnelFixture f;
  std::vector<std::string> list;
  for (int i = 0; i < 100; ++i) list.push_back("P" + std::to_string(i));
  f.names(list);
  RunDialog(f, [&](FakeDialog& d, DialogEvents& e) {
    EXPECT_EQ(d.control(kDialogScrollBar).scrollMax, 101);
    // A line or page code only notes the wanted move, and EndScroll carries it out: a line is one
    // column of 20, a page two columns. Two PageDown codes before one EndScroll therefore go from
    // 20 to 60, not to 100.
    e.onScroll(d, kDialogScrollBar, ScrollCode::LineDown, 0);
    EXPECT_EQ(f.current(), 0) << "nothing until the button is released";
    e.onScroll(d, kDialogScrollBar, ScrollCode::EndScroll, 0);
    EXPECT_EQ(f.current(), 20);
    e.onScroll(d, kDialogScrollBar, ScrollCode::PageDown, 0);
    e.onScroll(d, kDialogScrollBar, ScrollCode::PageDown, 0);
    e.onScroll(d, kDialogScrollBar, ScrollCode::EndScroll, 0);
    EXPECT_EQ(f.current(), 60) << "a held button moves once";
    e.onScroll(d, kDialogScrollBar, ScrollCode::LineUp, 0);
    e.onScroll(d, kDialogScrollBar, ScrollCode::EndScroll, 0);
    EXPECT_EQ(f.current(), 40);
    e.onScroll(d, kDialogScrollBar, ScrollCode::ThumbTrack, 90);
    EXPECT_EQ(f.current(), 40);
    // Letting go of the thumb moves at once, without waiting for EndScroll, while the ThumbTrack
    // codes during the drag change nothing.
    e.onScroll(d, kDialogScrollBar, ScrollCode::ThumbPosition, 95);
    EXPECT_EQ(f.current(), 95);
    // Slot 95 is visible from a first slot of 95 - 79 = 16 on, and whole columns of 20 make that
    // 20.
    EXPECT_EQ(f.app.personnel.PersonnelFirst, 20);
    e.onScroll(d, kDialogScrollBar, ScrollCode::EndScroll, 0);
    EXPECT_EQ(f.current(), 95) << "the end after a drop does not move again";
    e.onScroll(d, kDialogScrollBar, ScrollCode::ThumbPosition, 500);
    EXPECT_EQ(f.current(), 100) << "clamped to the end slot";
  });
}

TEST(PersonnelDialog, NothingActsWhenNoSlotFits) {
  PersonnelFixture f({100, 300});
  f.names({"A", "B"});
  RunDialog(f, [&](FakeDialog& d, DialogEvents& e) {
    // A width of 100 cannot hold a column of 152, so there are no columns and no visible slots.
    // Keys, typing, clicks and scrolling must all leave the selection alone in that state,
    // although the list has two names.
    EXPECT_EQ(f.app.personnel.PersonnelColumns, 0);
    EXPECT_EQ(f.app.personnel.PersonnelVisible, 0);
    e.onKey(d, Key::Down, true);
    e.onCharacter(d, 'x');
    e.onButtonUp(d, {50, 10}, {});
    e.onScroll(d, kDialogScrollBar, ScrollCode::ThumbPosition, 2);
    EXPECT_EQ(f.current(), 0);
  });
  EXPECT_THAT(f.fakes.dialogs.shown, ElementsAre("personnel_dialog"));
}

TEST(PersonnelDialog, PaintPullsTheSelectionBackOntoTheList) {
  PersonnelFixture f;
  std::vector<std::string> list;
  for (int i = 0; i < 100; ++i) list.push_back("P" + std::to_string(i));
  f.names(list);
  RunDialog(f, [&](FakeDialog& d, DialogEvents& e) {
    MovePersonnelSelection(d, f.app.ws, f.app.personnel, PersonnelMoveCommand::ToSlot, 70);
    // Slot 70 was visible among the 80 slots, so the list still starts at 0. Two columns of twenty
    // show slots 0 to 39 only, and the paint pulls the selection back to the last of them instead
    // of scrolling to it.
    d.size = {14 + 152 * 2, 64 + 15 * 20};
    d.repaintAll();
    EXPECT_EQ(f.current(), 39);
  });
}

TEST(PersonnelDispatch, SetupPersonnelResetsThePositionThenSetsTheScrollRangeAndRepaints) {
  PersonnelFixture f;
  f.names({"A", "B"});
  // Values other than 0, so that the reset can be seen. The checks sit inside the script and so
  // run while the dialog is open, which shows that the reset comes before it.
  f.app.view.SelectorName = 1;
  f.app.view.SelectorDay = 4;
  f.app.view.FirstVisibleDay = 2;
  f.fakes.dialogs.expect([&](FakeDialog& d, DialogEvents& e) {
    EXPECT_EQ(f.app.view.SelectorName, 0);
    EXPECT_EQ(f.app.view.SelectorDay, 0);
    EXPECT_EQ(f.app.view.FirstVisibleDay, 0);
    EXPECT_EQ(d.tmpl.style & kDialogMaximized, kDialogMaximized);
    ASSERT_NE(d.tmpl.menu, nullptr);
    std::vector<std::pair<std::string, int>> items;
    for (const MenuItem& m : d.tmpl.menu->items) items.emplace_back(m.text, m.id);
    EXPECT_THAT(items, ElementsAre(std::pair<std::string, int>{"&Quit", 2025},
                                   std::pair<std::string, int>{"&Label", 2026},
                                   std::pair<std::string, int>{"&Delete", 2027},
                                   std::pair<std::string, int>{"&Insert", 2028},
                                   std::pair<std::string, int>{"&Tag", 2029},
                                   std::pair<std::string, int>{"E&xchange", 2030},
                                   std::pair<std::string, int>{"&Paste", 2038},
                                   std::pair<std::string, int>{"&Help", 2031}));
    // The menu command opens the dialog here and RunDialog is not used, so the script itself has
    // to set the size, initialise and paint before it sends keys.
    d.size = kFourByTwenty;
    e.onInit(d);
    d.repaintAll();
    d.keysDown.insert(Key::Control);
    e.onKey(d, Key::End, true);
    EXPECT_EQ(f.current(), 2);
    e.onCharacter(d, 'C');
    e.onCommand(d, res::kIdCancel);  // the window's close button
  });
  // Queued after the dialog's own script because this editor opens from inside the dialog, when
  // 'C' is typed on the end slot.
  ExpectTyping(f, "Cy");
  int repaintsBefore = f.fakes.window.fullRepaints;
  RunCommand(f.app, res::kCmdPersonnel);
  EXPECT_EQ(f.nameList(), (std::vector<std::string>{"A", "B", "Cy"}));
  // The main window's range equals the three names. Unlike the dialog's scroll bar, it has no
  // extra place for an end slot.
  EXPECT_EQ(f.fakes.window.vertical.maximum, 3);
  EXPECT_EQ(f.fakes.window.fullRepaints, repaintsBefore + 1);
  EXPECT_EQ(f.app.ws.Altered, 1);

  f.app.view.BlockTagged = 1;
  RunCommand(f.app, res::kCmdPersonnel);
  // The two entries are the dialog and the editor of the first run, so the second command added
  // none.
  EXPECT_EQ(f.fakes.dialogs.shown.size(), 2u) << "refused while a block is tagged";
}

}  // namespace
}  // namespace dl::test
