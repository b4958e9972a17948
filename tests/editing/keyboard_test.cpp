/*
 * Drives the worksheet grid's input handlers with keys, characters, dialog replies and scroll bar
 * reports, then compares the selector, the view, the cells and the recorded repaint requests with
 * expected values. A test typically builds an EditingFixture, sizes the worksheet with shape,
 * places the selector and view with at, sends input, and reads the results from app.view, app.ws
 * and masks. Tables of cases cover selector movement, tagging to the roster's ends and the scroll
 * bars, while single tests cover cell entry, macros, deletion and block tagging. Dialog replies
 * have to be scripted before the character that opens the editor, because the fake host cancels an
 * editor without a script. Names and days are zero-based indexes, and a cell is 11 characters
 * wide, padded with spaces.
 */
#include "editing/keyboard.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <set>

#include "editing/block_buffer.h"
#include "editing/editing_fixture.h"
#include "model/block_tag.h"
#include "resources/dutyloom/ids.h"
#include "shell/main_window.h"

namespace dl::test {
namespace {

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using ::testing::IsEmpty;

// The selector moved and the view stayed, so only the old and new selector positions need
// painting.
constexpr unsigned kPlain = RepaintSelectorOff | RepaintSelectorMove | RepaintSelectorOn;
// The first visible day changed, so the date header and the cells are repainted as well. The old
// selector needs no separate erasing, hence no RepaintSelectorOff.
constexpr unsigned kSideways =
    RepaintDateHeader | RepaintCells | RepaintSelectorMove | RepaintSelectorOn;
// The first visible name changed. Names and cells are repainted together, while the date header
// still holds the right days.
constexpr unsigned kVertical = RepaintNamesAndCells | RepaintSelectorMove | RepaintSelectorOn;

// Size of the worksheet and of the window part that shows it. How many days a group spans depends
// on fieldSize: with 1 a group is a week, so 5 groups show 35 days; with 2 or 3 a group is a
// single day, so 11 groups show 11 days.
struct Shape {
  int fieldSize, days, names, rows, groups;
  // Indexes of the name rows that are labels instead of people. Their cells hold '~' and refuse
  // entry, Ctrl+X and Delete.
  std::set<int> labels = {};
};

// One row of the movement table. The members are filled by position, so a new member or a changed
// order means editing each case in MoveCases.
struct MoveCase {
  const char* what;
  Shape shape;
  int name, day, firstName, firstDay;  // where the selector and the view start
  // Runs after shape and at, and gets the fixture as an argument, so the shared table holds no
  // state from one case to the next.
  std::function<void(EditingFixture&)> act;
  // Cases in which nothing steps expect kMoveRight | kMoveDown, the direction in place before the
  // action. A single direction therefore proves that the handler recorded one, even if the
  // selector could not move.
  int wantName, wantDay, wantFirstName, wantFirstDay, wantDirection;
  // The complete list of repaint requests in order, so an extra or repeated repaint fails the case
  // just as a lacking one does.
  std::vector<unsigned> wantMasks;
};

// Types one character into the selected cell and accepts the editor. The confirmation is queued
// first, since HandleCharacter opens and finishes the dialog before it returns. What the selector
// does afterwards depends on autoMove and on the direction recorded earlier.
void Entry(EditingFixture& f, int autoMove) {
  f.app.settings.SelectorAutoMove = static_cast<int16_t>(autoMove);
  f.willConfirm();
  HandleCharacter(f.app, 'k');
}

// All 35 days fit on screen, so no move in this shape can scroll sideways.
const Shape kWeeks5{1, 35, 10, 10, 5};
// Half of the 70 days fit, so the first visible day can be at most 70 - 35 = 35, and it moves in
// steps of 7.
const Shape kWeeks10{1, 70, 10, 10, 5};
// Ten of twenty names and five of 35 days are visible, which puts the largest first name at 10 and
// the largest first day at 30.
const Shape kTwentyNames{3, 35, 20, 10, 5};
// With a single visible row, half a screen rounds down to 0 names, the edge case for PgUp and
// PgDn.
const Shape kOneRow{3, 35, 20, 1, 5};

// Read the numbers of a case as name, day, first name, first day, then after the action the same
// four as expected, followed by the direction. Ctrl+End, for example, starts at 0, 0, 0, 0 and
// expects 0, 69, 0, 35: the last day, with the last five weeks on screen.
const std::vector<MoveCase>& MoveCases() {
  static const std::vector<MoveCase> cases = {
      {"Right at the last day stays but records the direction",
       kWeeks5,
       0,
       34,
       0,
       0,
       [](EditingFixture& f) { f.press(Key::Right); },
       0,
       34,
       0,
       0,
       kMoveRight,
       {}},
      {"Ctrl+Right from day 30 stops at the last day",
       kWeeks5,
       0,
       30,
       0,
       0,
       [](EditingFixture& f) { f.press(Key::Right, true); },
       0,
       34,
       0,
       0,
       kMoveRight,
       {kPlain}},
      {"Ctrl+Left from day 3 stops at day 0",
       kWeeks5,
       0,
       3,
       0,
       0,
       [](EditingFixture& f) { f.press(Key::Left, true); },
       0,
       0,
       0,
       0,
       kMoveLeft,
       {kPlain}},
      {"Ctrl+End with 70 days shows days 35 to 69",
       kWeeks10,
       0,
       0,
       0,
       0,
       [](EditingFixture& f) { f.press(Key::End, true); },
       0,
       69,
       0,
       35,
       kMoveLeft,
       {kSideways}},
      {"Ctrl+Home returns to day 0 and points right",
       kWeeks10,
       0,
       40,
       0,
       35,
       [](EditingFixture& f) { f.press(Key::Home, true); },
       0,
       0,
       0,
       0,
       kMoveRight,
       {kSideways}},
      {"day number 40 shows days 7 to 41",
       kWeeks10,
       0,
       0,
       0,
       0,
       [](EditingFixture& f) {
         // Typed day numbers count from 1, so "40" means index 39. Days 0 to 34 are visible at
         // first; the view scrolls by whole weeks, and one week is enough, as days 7 to 41 include
         // 39.
         f.willType("40");
         RunMainWindowInput(f.app, InputKind::DayNumber, 0, 3);
       },
       0,
       39,
       0,
       7,
       kMoveRight,
       {kSideways}},
      {"Left from the first visible day scrolls one group",
       kWeeks10,
       0,
       7,
       0,
       7,
       [](EditingFixture& f) { f.press(Key::Left); },
       0,
       6,
       0,
       0,
       kMoveLeft,
       {kSideways}},
      {"Right past the last visible day scrolls one group",
       kWeeks10,
       0,
       34,
       0,
       0,
       [](EditingFixture& f) { f.press(Key::Right); },
       0,
       35,
       0,
       7,
       kMoveRight,
       {kSideways}},
      {"Home and End without Ctrl do nothing",
       kWeeks10,
       0,
       20,
       0,
       0,
       [](EditingFixture& f) {
         // Both keys go into one case, and the empty mask list shows that neither caused a move on
         // the way.
         f.press(Key::Home);
         f.press(Key::End);
       },
       0,
       20,
       0,
       0,
       kMoveRight | kMoveDown,
       {}},
      {"Ctrl+Up and Ctrl+Down do nothing",
       kTwentyNames,
       5,
       0,
       0,
       0,
       [](EditingFixture& f) {
         // Up followed by Down would end at name 5 even if both keys worked. The empty masks and
         // the unchanged direction are what prove that they were ignored.
         f.press(Key::Up, true);
         f.press(Key::Down, true);
       },
       5,
       0,
       0,
       0,
       kMoveRight | kMoveDown,
       {}},
      {"keys with Alt held are ignored",
       kTwentyNames,
       5,
       3,
       0,
       0,
       [](EditingFixture& f) { HandleKey(f.app, Key::Right, true, true); },
       5,
       3,
       0,
       0,
       kMoveRight | kMoveDown,
       {}},
      {"Down from the last visible row scrolls one name",
       kTwentyNames,
       9,
       0,
       0,
       0,
       [](EditingFixture& f) { f.press(Key::Down); },
       10,
       0,
       1,
       0,
       kMoveDown,
       {kVertical}},
      {"Up from the first visible row scrolls one name",
       kTwentyNames,
       5,
       0,
       5,
       0,
       [](EditingFixture& f) { f.press(Key::Up); },
       4,
       0,
       4,
       0,
       kMoveUp,
       {kVertical}},
      {"PgDn moves half a screen",
       kTwentyNames,
       2,
       0,
       0,
       0,
       [](EditingFixture& f) { f.press(Key::PageDown); },
       7,
       0,
       0,
       0,
       kMoveDown,
       {kPlain}},
      {"Ctrl+PgUp goes to the first name and points down",
       kTwentyNames,
       15,
       0,
       10,
       0,
       [](EditingFixture& f) { f.press(Key::PageUp, true); },
       0,
       0,
       0,
       0,
       kMoveDown,
       {kVertical}},
      {"Ctrl+PgDn goes to the last name and points up",
       kTwentyNames,
       0,
       0,
       0,
       0,
       [](EditingFixture& f) { f.press(Key::PageDown, true); },
       19,
       0,
       10,
       0,
       kMoveUp,
       {kVertical}},
      {"PgDn with one visible row stays",
       kOneRow,
       5,
       0,
       5,
       0,
       [](EditingFixture& f) { f.press(Key::PageDown); },
       5,
       0,
       5,
       0,
       kMoveDown,
       {kPlain}},
      {"PgUp with one visible row stays",
       kOneRow,
       5,
       0,
       5,
       0,
       [](EditingFixture& f) { f.press(Key::PageUp); },
       5,
       0,
       5,
       0,
       kMoveUp,
       {kPlain}},
      {"name number 0 moves nothing",
       kTwentyNames,
       3,
       2,
       0,
       0,
       [](EditingFixture& f) {
         // Name numbers count from 1, so 0 stands for no name. It is ignored instead of being
         // clamped to the first name, unlike a number that is too large.
         f.willType("0");
         RunMainWindowInput(f.app, InputKind::NameNumber, 0, 3);
       },
       3,
       2,
       0,
       0,
       kMoveRight | kMoveDown,
       {}},
      {"letters as a name number move nothing",
       kTwentyNames,
       3,
       2,
       0,
       0,
       [](EditingFixture& f) {
         // Text without a number is treated like 0: the selector, the view and the direction all
         // stay.
         f.willType("ab");
         RunMainWindowInput(f.app, InputKind::NameNumber, 0, 3);
       },
       3,
       2,
       0,
       0,
       kMoveRight | kMoveDown,
       {}},
      {"name number 500 of 20 goes to the last name and keeps the day",
       kTwentyNames,
       0,
       4,
       0,
       0,
       [](EditingFixture& f) {
         // A number past the end is clamped to the last name, index 19. The view scrolls just far
         // enough to show it in the tenth row, 19 - 10 + 1 = 10, and the selector remains at day
         // 4.
         f.willType("500");
         RunMainWindowInput(f.app, InputKind::NameNumber, 0, 3);
       },
       19,
       4,
       10,
       0,
       kMoveDown,
       {kVertical}},
      {"an entry with auto move 0 stays",
       kTwentyNames,
       2,
       3,
       0,
       0,
       [](EditingFixture& f) { Entry(f, 0); },
       2,
       3,
       0,
       0,
       kMoveRight | kMoveDown,
       {RepaintSelectorOn}},
      {"an entry with auto move 3 steps right",
       kTwentyNames,
       2,
       3,
       0,
       0,
       [](EditingFixture& f) { Entry(f, 3); },
       2,
       4,
       0,
       0,
       kMoveRight,
       {RepaintSelectorOn, kPlain}},
      {"an entry with auto move 12 steps down",
       kTwentyNames,
       2,
       3,
       0,
       0,
       [](EditingFixture& f) { Entry(f, 12); },
       3,
       3,
       0,
       0,
       kMoveDown,
       {RepaintSelectorOn, kPlain}},
      {"an entry with auto move 15 steps right first",
       kTwentyNames,
       2,
       3,
       0,
       0,
       [](EditingFixture& f) { Entry(f, 15); },
       2,
       4,
       0,
       0,
       kMoveRight,
       {RepaintSelectorOn, kPlain}},
      {"auto move keeps stepping the same way",
       kTwentyNames,
       2,
       3,
       0,
       0,
       [](EditingFixture& f) {
         // The second entry starts from the direction the first one left behind, so the selector
         // goes from name 2 to 3 and then to 4. Each entry paints its cell first and then the
         // step, which gives two masks per entry.
         Entry(f, 12);
         Entry(f, 12);
       },
       4,
       3,
       0,
       0,
       kMoveDown,
       {RepaintSelectorOn, kPlain, RepaintSelectorOn, kPlain}},
      {"auto move at the edge stays and keeps the direction",
       kTwentyNames,
       2,
       34,
       0,
       30,
       [](EditingFixture& f) { Entry(f, 3); },
       2,
       34,
       0,
       30,
       kMoveRight,
       {RepaintSelectorOn}},
      {"typing on a cell off screen opens nothing",
       kTwentyNames,
       2,
       34,
       0,
       0,
       [](EditingFixture& f) { Entry(f, 3); },
       2,
       34,
       0,
       0,
       kMoveRight | kMoveDown,
       {}},
      {"Backspace and Tab apply macros without moving",
       kTwentyNames,
       2,
       3,
       0,
       0,
       [](EditingFixture& f) {
         // Backspace is code 8 and Tab is code 9. Both are handled as macro keys, so each one
         // repaints the cell in place and opens no editor.
         HandleCharacter(f.app, 8);
         HandleCharacter(f.app, 9);
       },
       2,
       3,
       0,
       0,
       kMoveRight | kMoveDown,
       {RepaintSelectorOn, RepaintSelectorOn}},
      {"Ctrl+X on a label row does nothing",
       {3, 35, 20, 10, 5, {2}},
       2,
       3,
       0,
       0,
       [](EditingFixture& f) { HandleCharacter(f.app, 24); },
       2,
       3,
       0,
       0,
       kMoveRight | kMoveDown,
       {}},
      {"Ctrl+X writes the buffer and stays",
       kTwentyNames,
       2,
       3,
       0,
       0,
       [](EditingFixture& f) { HandleCharacter(f.app, 24); },
       2,
       3,
       0,
       0,
       kMoveRight | kMoveDown,
       {RepaintSelectorOn}},
      {"Shift+Home moves the tag corner, not the selector",
       kWeeks10,
       2,
       12,
       0,
       7,
       [](EditingFixture& f) { f.press(Key::Home, false, true); },
       2,
       12,
       0,
       7,
       kMoveRight | kMoveDown,
       {RepaintCells}},
      {"a tagged block drops its tag before the key moves",
       kWeeks5,
       2,
       5,
       0,
       0,
       [](EditingFixture& f) {
         // The tag is set by hand, without any tagging keys. The key first drops the tag with a
         // repaint of its own and then moves as usual, so the two masks must stay separate and in
         // this order.
         f.app.view.BlockTagged = 1;
         f.press(Key::Down);
       },
       3,
       5,
       0,
       0,
       kMoveDown,
       {RepaintEditButtons | RepaintSelectorOn | RepaintCells, kPlain}},
      {"keys do nothing while the mouse tags",
       kWeeks5,
       2,
       5,
       0,
       0,
       [](EditingFixture& f) {
         // Tagging is on while TaggingByKeys is left alone, which is how a drag with the mouse
         // differs from tagging with Shift. Down may then neither move the selector nor drop the
         // tag, so no mask is expected.
         f.app.view.Tagging = 1;
         f.app.view.BlockTagged = 1;
         f.press(Key::Down);
       },
       2,
       5,
       0,
       0,
       kMoveRight | kMoveDown,
       {}},
  };
  return cases;
}

// Every case gets a new fixture, so directions, masks and settings cannot leak into the next one.
// Neither shape nor at leaves a mask behind, which lets the recorded list be compared as it stands
// after the action.
TEST(Keyboard, MovesTheSelectorAndTheView) {
  for (const MoveCase& c : MoveCases()) {
    // Names the case in a failure message, since the loop runs all of them inside a single test.
    SCOPED_TRACE(c.what);
    EditingFixture f;
    f.shape(c.shape.fieldSize, c.shape.days, c.shape.names, c.shape.rows, c.shape.groups,
            c.shape.labels);
    f.at(c.name, c.day, c.firstName, c.firstDay);
    c.act(f);
    const View& v = f.app.view;
    EXPECT_EQ(v.SelectorName, c.wantName);
    EXPECT_EQ(v.SelectorDay, c.wantDay);
    EXPECT_EQ(v.FirstVisibleName, c.wantFirstName);
    EXPECT_EQ(v.FirstVisibleDay, c.wantFirstDay);
    EXPECT_EQ(v.PendingMove.MoveDirection, c.wantDirection);
    EXPECT_THAT(f.masks, ElementsAreArray(c.wantMasks));
  }
}

// Plays the editor dialog step by step: the typed character is already in the field after onInit,
// the selection is set on activation, and OK stores the text. The result goes to both the cell and
// the edit buffer.
TEST(Keyboard, TypingAWordFillsTheCellAndTheBuffer) {
  EditingFixture f;
  f.shape(3, 35, 5, 5, 5);
  f.at(1, 2);
  f.fakes.dialogs.expect([](FakeDialog& d, DialogEvents& e) {
    e.onInit(d);
    EXPECT_EQ(d.text(res::kInputEdit), "k");
    // The field accepts as many characters as a cell can hold.
    EXPECT_EQ(d.control(res::kInputEdit).limit, 11);
    e.onActivate(d);
    EXPECT_EQ(d.control(res::kInputEdit).selectionStart, -1);
    EXPECT_EQ(d.control(res::kInputEdit).selectionEnd, 1);
    // Replaces the whole text of the field, so the cell ends up with "kate" and not "kkate".
    d.type(res::kInputEdit, "kate");
    e.onCommand(d, res::kIdOk);
  });
  HandleCharacter(f.app, 'k');
  EXPECT_EQ(f.cell(1, 2), "kate       ");
  EXPECT_EQ(f.buffer(), "kate       ");
  // The buffer has a terminating zero after its 11 characters, and filling it to the full width
  // must not overwrite that.
  EXPECT_EQ(f.app.ws.EditBuffer[11], 0);
  EXPECT_EQ(f.app.ws.Altered, 1);
}

// Text is kept up to the first character that cannot be typed, and the rest is dropped, even if it
// is valid. "ab", a control character and "cd" gives "ab" and nine spaces.
TEST(Keyboard, EntryKeepsEveryTypableCharacterAndStopsAtTheFirstOther) {
  struct Case {
    std::string typed;
    std::string cell;
  };
  // The literals are split after some escapes because a hex escape takes as many hex digits as
  // follow: "\x01cd" would be read as one number instead of a byte and two letters.
  const Case cases[] = {
      {"X\xe9Y", "X\xe9Y        "},
      {"Zo\xeb Adams", "Zo\xeb Adams  "},
      // The euro sign, the ellipsis and the y with diaeresis lie in 128 to 159.
      {"\x80\x85\x9f\xa0\xff", "\x80\x85\x9f\xa0\xff      "},
      {"ab\x01"
       "cd",
       "ab         "},
      {"ab\x7f"
       "cd",
       "ab         "},
      // The five bytes the character set leaves undefined cut as control characters do.
      {"ab\x81"
       "cd",
       "ab         "},
      {"ab\x9d"
       "cd",
       "ab         "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    EditingFixture f;
    f.shape(3, 35, 5, 5, 5);
    f.at(1, 2);
    f.willType(c.typed);
    HandleCharacter(f.app, 'a');
    EXPECT_EQ(f.cell(1, 2), c.cell);
    EXPECT_EQ(f.buffer(), c.cell);
  }
}

// Codes above 127 arrive as positive numbers although char may be signed, so a handler that
// compared them as char could take them for negative values.
TEST(Keyboard, AnAccentedLetterOpensTheEditorWithIt) {
  for (int code : {0xE9, 0xC9, 0x80}) {
    SCOPED_TRACE(code);
    EditingFixture f;
    f.shape(3, 35, 5, 5, 5);
    f.at(1, 2);
    const std::string first(1, static_cast<char>(code));
    // Capturing by reference works because the script runs inside HandleCharacter, while first is
    // still alive in this pass of the loop.
    f.fakes.dialogs.expect([&](FakeDialog& d, DialogEvents& e) {
      e.onInit(d);
      EXPECT_EQ(d.text(res::kInputEdit), first);
      e.onActivate(d);
      d.type(res::kInputEdit, first + "t" + first);
      e.onCommand(d, res::kIdOk);
    });
    HandleCharacter(f.app, code);
    // Three characters and eight spaces fill the 11 of the cell.
    EXPECT_EQ(f.cell(1, 2), first + "t" + first + std::string(8, ' '));
  }
}

// The typed 'k' opens the editor but must be gone after a cancel: no text in the cell, no change
// flag and no repaint.
TEST(Keyboard, CancelledEntryChangesNothing) {
  EditingFixture f;
  f.shape(3, 35, 5, 5, 5);
  f.at(1, 2);
  HandleCharacter(f.app, 'k');  // the fake host cancels an editor nobody scripted
  EXPECT_EQ(f.fakes.dialogs.shown, std::vector<std::string>{"general_input"});
  EXPECT_EQ(f.cell(1, 2), std::string(11, ' '));
  EXPECT_EQ(f.app.ws.Altered, 0);
  EXPECT_THAT(f.masks, IsEmpty());
}

// With field size 0 a cell holds only a mark. Any of the tested printable characters other than a
// space becomes "#", while a space clears the cell.
TEST(Keyboard, FieldSizeZeroStoresAMarkOrSpaces) {
  struct Case {
    int code;
    std::string cell;
  };
  for (const Case& c :
       {Case{'k', "#          "}, Case{'7', "#          "}, Case{' ', "           "}}) {
    SCOPED_TRACE(c.code);
    EditingFixture f;
    f.shape(0, 35, 5, 5, 5);
    f.at(0, 0);
    // Fills the cell with other characters first, so the check fails if only the first position is
    // written and the padding is not.
    std::memset(f.app.ws.cell(0, 0), 'x', 11);
    f.fakes.dialogs.expect([&](FakeDialog& d, DialogEvents& e) {
      e.onInit(d);
      EXPECT_EQ(d.text(res::kInputEdit), c.code == ' ' ? " " : "#");
      EXPECT_EQ(d.control(res::kInputEdit).limit, 1);
      e.onCommand(d, res::kIdOk);
    });
    HandleCharacter(f.app, c.code);
    EXPECT_EQ(f.cell(0, 0), c.cell);
  }
}

// A label row and a worksheet without names both refuse input. In the second one, codes 1 and 24
// are sent too, because macros and Ctrl+X write to a cell without opening the editor and need the
// same guard.
TEST(Keyboard, TypingOpensNothingOnALabelRowOrWithoutNames) {
  EditingFixture onLabel;
  onLabel.shape(3, 35, 5, 5, 5, {1});
  onLabel.at(1, 0);
  HandleCharacter(onLabel.app, 'k');
  EXPECT_THAT(onLabel.fakes.dialogs.shown, IsEmpty());
  EXPECT_EQ(onLabel.cell(1, 0), std::string(11, '~'));

  EditingFixture empty;
  empty.shape(3, 35, 0, 5, 5);
  empty.at(0, 0);
  HandleCharacter(empty.app, 'k');
  HandleCharacter(empty.app, 1);
  HandleCharacter(empty.app, 24);
  EXPECT_THAT(empty.fakes.dialogs.shown, IsEmpty());
  EXPECT_THAT(empty.masks, IsEmpty());
}

// The control codes sit next to handled ones: 0 below the first macro key, 11 just above the last,
// 23 and 25 on either side of Ctrl+X.
TEST(Keyboard, OtherCharactersDoNothing) {
  EditingFixture f;
  f.shape(3, 35, 5, 5, 5);
  f.at(0, 0);
  // The last two codes do not fit in a byte. Cut down to one, 0x1E9 would become 0xE9, which does
  // open the editor, so the range has to be tested before any narrowing.
  for (int code : {0, 11, 13, 23, 25, 27, 0x81, 0x8D, 0x8F, 0x90, 0x9D, 256, 0x1E9}) {
    HandleCharacter(f.app, code);
  }
  EXPECT_THAT(f.fakes.dialogs.shown, IsEmpty());
  EXPECT_THAT(f.masks, IsEmpty());
  EXPECT_EQ(f.app.ws.Altered, 0);
}

// Character code n applies macro n - 1, so 8 writes macro 7 and 10 writes macro 9. The macro goes
// into the buffer as well as the cell.
TEST(Keyboard, MacroKeysWriteTheMacroIntoCellAndBuffer) {
  EditingFixture f;
  f.shape(3, 35, 5, 5, 5);
  f.at(1, 1);
  f.setMacro(0, "EARLY");
  f.setMacro(7, "NIGHT");
  f.setMacro(8, "DAY");
  f.setMacro(2, "Caf\xe9");
  // Contains a control character, which cuts a macro just as it cuts typed text: only "AB" is
  // stored. The literal is split so that the escape does not swallow the letters C and D.
  f.setMacro(9,
             "AB\x01"
             "CD");
  HandleCharacter(f.app, 8);
  EXPECT_EQ(f.cell(1, 1), "NIGHT      ");
  EXPECT_EQ(f.buffer(), "NIGHT      ");
  // Writes a shorter macro over a longer one. The padding has to erase the end of "NIGHT", or the
  // cell would read "DAYHT".
  HandleCharacter(f.app, 9);
  EXPECT_EQ(f.cell(1, 1), "DAY        ");
  HandleCharacter(f.app, 1);
  EXPECT_EQ(f.cell(1, 1), "EARLY      ");
  HandleCharacter(f.app, 3);
  EXPECT_EQ(f.cell(1, 1), "Caf\xe9       ");
  EXPECT_EQ(f.buffer(), "Caf\xe9       ");
  HandleCharacter(f.app, 10);
  EXPECT_EQ(f.cell(1, 1), "AB         ");
  EXPECT_EQ(f.buffer(), "AB         ");
  EXPECT_EQ(f.app.ws.EditBuffer[11], 0);
  EXPECT_EQ(f.app.ws.Altered, 1);
}

// Typing in this field size stores a mark, but a macro keeps its full text.
TEST(Keyboard, MacroIsStoredUnchangedInFieldSizeZero) {
  EditingFixture f;
  f.shape(0, 35, 5, 5, 5);
  f.at(0, 0);
  f.setMacro(1, "LATE");
  HandleCharacter(f.app, 2);
  EXPECT_EQ(f.cell(0, 0), "LATE       ");
}

// Code 24 copies the edit buffer into the selected cell. The text fills all 11 characters, so a
// copy that stops one short would show.
TEST(Keyboard, CtrlXWritesTheBufferIntoTheCell) {
  EditingFixture f;
  f.shape(3, 35, 5, 5, 5);
  f.at(2, 3);
  std::memcpy(f.app.ws.EditBuffer.data(), "7:00A-3:00P", 11);
  HandleCharacter(f.app, 24);
  EXPECT_EQ(f.cell(2, 3), "7:00A-3:00P");
  EXPECT_EQ(f.app.ws.Altered, 1);
}

// Delete blanks the cell but leaves the edit buffer as it was, so Ctrl+X can still write the old
// buffer. On a label row it changes nothing.
TEST(Keyboard, DeleteClearsThePersonsCellOnly) {
  EditingFixture f;
  f.shape(3, 35, 5, 5, 5, {1});
  std::memcpy(f.app.ws.EditBuffer.data(), "BUFFER     ", 11);
  std::memcpy(f.app.ws.cell(0, 4), "EARLY      ", 11);
  f.at(0, 4);
  f.press(Key::Delete);
  EXPECT_EQ(f.cell(0, 4), std::string(11, ' '));
  EXPECT_EQ(f.buffer(), "BUFFER     ");
  EXPECT_EQ(f.app.ws.Altered, 1);
  EXPECT_THAT(f.masks, ElementsAre(RepaintSelectorOn));

  // Clears what the first Delete recorded, so the checks below see only the one on the label row.
  f.masks.clear();
  f.app.ws.Altered = 0;
  f.at(1, 4);
  f.press(Key::Delete);
  EXPECT_EQ(f.cell(1, 4), std::string(11, '~'));
  EXPECT_EQ(f.app.ws.Altered, 0);
  EXPECT_THAT(f.masks, IsEmpty());
}

// With a tag in place Delete acts on the block and not on the selected cell, which lies outside
// the block here to make the difference visible.
TEST(Keyboard, DeleteWithATaggedBlockCutsTheBlockAndLeavesTheSelectorsCell) {
  EditingFixture f;
  f.shape(3, 35, 5, 5, 5);
  std::memcpy(f.app.ws.cell(0, 4), "EARLY      ", 11);
  std::memcpy(f.app.ws.cell(2, 1), "LATE       ", 11);
  f.at(0, 4);
  f.app.view.BlockAnchor = {1, 1};
  f.app.view.BlockCorner = {2, 2};
  f.app.view.BlockTagged = 1;
  f.press(Key::Delete);
  EXPECT_EQ(f.cell(0, 4), "EARLY      ");
  EXPECT_EQ(f.cell(2, 1), std::string(11, ' '));
  EXPECT_EQ(f.app.view.BlockTagged, 0);
  EXPECT_EQ(f.app.view.BufferRows, 2);
  EXPECT_EQ(f.app.view.BufferDays, 2);
  // The block buffer is stored row by row with 11 characters per cell. Name 2, day 1 is the first
  // day of the second row, and a row has two days, so it starts at 2 * 11.
  EXPECT_EQ(std::string(f.app.view.BlockBuffer.get() + 2 * 11, 11), "LATE       ");
  EXPECT_EQ(f.app.ws.Altered, 1);
}

// Tagging moves only the block's corner. The selector stays at day 5 throughout, so the plain
// Right at the end goes to day 6 and not to 9.
TEST(Keyboard, ShiftArrowsTagABlockThatAPlainKeyDrops) {
  EditingFixture f;
  f.shape(1, 35, 10, 10, 5);
  f.at(2, 5);
  // hold sets whether the key counts as down, and HandleKey delivers the event. Both are needed,
  // since an arrow key has to find Shift held.
  f.hold(Key::Shift, true);
  HandleKey(f.app, Key::Shift, true, false);
  for (int i = 0; i < 3; ++i) {
    HandleKey(f.app, Key::Right, true, false);
    HandleKey(f.app, Key::Right, false, false);
  }
  // A reference to the live view, so the checks after later keys see the new values.
  const View& v = f.app.view;
  EXPECT_EQ(v.BlockAnchor.name, 2);
  EXPECT_EQ(v.BlockAnchor.day, 5);
  EXPECT_EQ(v.BlockCorner.name, 2);
  EXPECT_EQ(v.BlockCorner.day, 8);
  EXPECT_EQ(v.Tagging, 1);
  EXPECT_EQ(v.TaggingByKeys, 1);
  EXPECT_EQ(v.SelectorDay, 5);

  f.hold(Key::Shift, false);
  HandleKey(f.app, Key::Shift, false, false);
  EXPECT_EQ(v.Tagging, 0);
  EXPECT_EQ(v.BlockTagged, 1);
  EXPECT_TRUE(f.fakes.window.isEnabled(res::kCmdCut));
  EXPECT_TRUE(f.fakes.window.isEnabled(res::kCmdCopy));
  // Paste stays disabled because tagging alone puts nothing into the block buffer.
  EXPECT_FALSE(f.fakes.window.isEnabled(res::kCmdPaste));
  EXPECT_EQ(f.app.ws.EditButtonState, 3);

  f.press(Key::Right);
  EXPECT_EQ(v.BlockTagged, 0);
  EXPECT_EQ(v.SelectorName, 2);
  EXPECT_EQ(v.SelectorDay, 6);
  EXPECT_FALSE(f.fakes.window.isEnabled(res::kCmdCut));
  // Three corner steps, then the release of Shift, then dropping the tag, then the move. Pressing
  // Shift and releasing the arrows add no mask.
  EXPECT_THAT(f.masks, ElementsAre(RepaintCells, RepaintCells, RepaintCells,
                                   RepaintEditButtons | RepaintNamesAndCells | RepaintDateHeader,
                                   RepaintEditButtons | RepaintSelectorOn | RepaintCells, kPlain));
}

// The corner may leave the screen and pull the view along, but that scrolling is temporary:
// releasing Shift restores the view as it was when tagging began.
TEST(Keyboard, TaggingScrollsAndReleasingShiftPutsTheViewBack) {
  EditingFixture f;
  f.shape(3, 35, 20, 5, 5);
  // The last visible row and the last visible day, so the first step in either direction has to
  // scroll.
  f.at(4, 4);
  f.hold(Key::Shift, true);
  HandleKey(f.app, Key::Down, true, false);
  EXPECT_EQ(f.app.view.BlockCorner.name, 5);
  EXPECT_EQ(f.app.view.FirstVisibleName, 1);
  HandleKey(f.app, Key::Right, true, false);
  EXPECT_EQ(f.app.view.FirstVisibleDay, 1);
  HandleKey(f.app, Key::PageDown, true, false);  // half of five rows is two
  EXPECT_EQ(f.app.view.BlockCorner.name, 7);
  EXPECT_EQ(f.app.view.FirstVisibleName, 3);
  HandleKey(f.app, Key::Home, true, false);
  EXPECT_EQ(f.app.view.BlockCorner.day, 1);  // the first visible day
  HandleKey(f.app, Key::End, true, false);
  EXPECT_EQ(f.app.view.BlockCorner.day, 5);  // the last visible day
  HandleKey(f.app, Key::End, true, false);   // already there: nothing to repaint
  f.hold(Key::Shift, false);
  HandleKey(f.app, Key::Shift, false, false);
  EXPECT_EQ(f.app.view.FirstVisibleName, 0);
  EXPECT_EQ(f.app.view.FirstVisibleDay, 0);
  EXPECT_EQ(f.app.view.SelectorName, 4);
  EXPECT_EQ(f.app.view.SelectorDay, 4);
  EXPECT_THAT(f.masks, ElementsAre(RepaintNamesAndCells, RepaintCells | RepaintDateHeader,
                                   RepaintNamesAndCells, RepaintCells, RepaintCells,
                                   RepaintEditButtons | RepaintNamesAndCells | RepaintDateHeader));
}

struct RosterEndCase {
  // Used for the printed value and as part of the test's name, so it may contain only letters,
  // digits and underscores and must be unique in the list.
  const char* what;
  int fieldSize, days, groups;
  int day, firstDay;  // where the selector and the view start
  Key key;
  bool ctrl;
  int wantCornerDay, wantFirstDay;  // while Shift is still held
  unsigned wantMask;
};

// GoogleTest finds this overload through the argument's namespace and prints the case's name
// instead of its raw bytes.
void PrintTo(const RosterEndCase& c, std::ostream* os) {
  *os << c.what;
}

// Carries only the parameter; the test creates its own EditingFixture.
class RosterEnds : public ::testing::TestWithParam<RosterEndCase> {};

// Ctrl+Shift+Home and Ctrl+Shift+End stretch the tag to the roster's first or last day in the
// selector's row, scrolling there, and releasing Shift puts the view back; without Ctrl the keys
// stop at the screen's edge.
TEST_P(RosterEnds, CtrlShiftHomeAndEndTagToTheRostersEnds) {
  const RosterEndCase& c = GetParam();
  EditingFixture f;
  f.shape(c.fieldSize, c.days, 6, 6, c.groups);
  f.at(3, c.day, 0, c.firstDay);
  f.hold(Key::Control, c.ctrl);
  f.hold(Key::Shift, true);
  HandleKey(f.app, Key::Shift, true, false);
  HandleKey(f.app, c.key, true, false);
  HandleKey(f.app, c.key, false, false);
  const View& v = f.app.view;
  EXPECT_EQ(v.BlockAnchor.name, 3);
  EXPECT_EQ(v.BlockAnchor.day, c.day);
  EXPECT_EQ(v.BlockCorner.name, 3);
  EXPECT_EQ(v.BlockCorner.day, c.wantCornerDay);
  EXPECT_EQ(v.FirstVisibleDay, c.wantFirstDay);
  EXPECT_EQ(v.FirstVisibleName, 0);
  // Checked before Shift is released, because the release records a repaint of its own. A mask is
  // expected even if the corner stays on the anchor, as the first key also starts the tag.
  EXPECT_THAT(f.masks, ElementsAre(c.wantMask));

  f.hold(Key::Control, false);
  f.hold(Key::Shift, false);
  HandleKey(f.app, Key::Shift, false, false);
  EXPECT_EQ(v.Tagging, 0);
  EXPECT_EQ(v.BlockTagged, 1);
  EXPECT_EQ(v.FirstVisibleDay, c.firstDay);
  EXPECT_EQ(v.SelectorName, 3);
  EXPECT_EQ(v.SelectorDay, c.day);
}

// With 28 days and 11 visible, the last possible first day is 28 - 11 = 17. In week columns it is
// 70 - 35 = 35. Without Ctrl, End stops at the last visible day, 0 + 11 - 1 = 10.
INSTANTIATE_TEST_SUITE_P(
    Keyboard, RosterEnds,
    ::testing::Values(RosterEndCase{"End_from_the_first_day_scrolls_to_the_last", 3, 28, 11, 0, 0,
                                    Key::End, true, 27, 17, RepaintCells | RepaintDateHeader},
                      RosterEndCase{"Home_from_the_last_day_scrolls_to_the_first", 3, 28, 11, 27,
                                    17, Key::Home, true, 0, 0, RepaintCells | RepaintDateHeader},
                      RosterEndCase{"End_with_the_last_day_on_screen_keeps_the_view", 3, 28, 11, 20,
                                    17, Key::End, true, 27, 17, RepaintCells},
                      RosterEndCase{"Home_with_the_first_day_on_screen_keeps_the_view", 3, 28, 11,
                                    6, 0, Key::Home, true, 0, 0, RepaintCells},
                      RosterEndCase{"End_at_the_last_day_stays", 3, 28, 11, 27, 17, Key::End, true,
                                    27, 17, RepaintCells},
                      RosterEndCase{"End_in_week_columns_shows_whole_weeks", 1, 70, 5, 3, 0,
                                    Key::End, true, 69, 35, RepaintCells | RepaintDateHeader},
                      RosterEndCase{"End_in_day_columns_of_six_characters", 2, 28, 11, 0, 0,
                                    Key::End, true, 27, 17, RepaintCells | RepaintDateHeader},
                      RosterEndCase{"Shift_End_alone_stops_at_the_screens_edge", 3, 28, 11, 0, 0,
                                    Key::End, false, 10, 0, RepaintCells},
                      RosterEndCase{"Shift_Home_alone_stops_at_the_screens_edge", 3, 28, 11, 27, 17,
                                    Key::Home, false, 17, 17, RepaintCells}),
    [](const ::testing::TestParamInfo<RosterEndCase>& info) { return info.param.what; });

// The whole row of a four-week roster, most of it off screen, goes into the block buffer and
// comes back out at another row.
TEST(Keyboard, CtrlShiftEndTagsAWholeRowThatCutAndPasteMove) {
  EditingFixture f;
  f.shape(3, 28, 6, 6, 11);
  // Makes sure that 17 of the 28 days are off screen; otherwise the test would pass without
  // covering them.
  ASSERT_EQ(f.app.view.VisibleDays, 11);
  for (int day = 0; day < 28; ++day) {
    std::string text = "DAY " + std::to_string(day + 1);
    // Pads or cuts to exactly the 11 characters that are copied into the cell.
    text.resize(11, ' ');
    std::memcpy(f.app.ws.cell(1, day), text.data(), 11);
  }
  f.at(1, 0);
  f.hold(Key::Control, true);
  f.hold(Key::Shift, true);
  HandleKey(f.app, Key::End, true, false);
  f.hold(Key::Control, false);
  f.hold(Key::Shift, false);
  HandleKey(f.app, Key::Shift, false, false);
  // By now the view is back at the first day, so this shows that the tag reaches beyond what is
  // visible.
  for (int day = 0; day < 28; ++day) {
    PrepareTagRect(f.app.view);
    EXPECT_TRUE(IsCellTagged(f.app.view, 1, day)) << day;
  }

  f.press(Key::Delete);  // cuts the tagged block
  EXPECT_EQ(f.app.view.BufferRows, 1);
  EXPECT_EQ(f.app.view.BufferDays, 28);
  for (int day = 0; day < 28; ++day) EXPECT_EQ(f.cell(1, day), std::string(11, ' ')) << day;

  // The paste starts at the selector, so day 0 is needed for all 28 days to fit.
  f.at(4, 0);
  BlockCommand(f.app, kBlockPaste);
  for (int day = 0; day < 28; ++day) {
    std::string text = "DAY " + std::to_string(day + 1);
    text.resize(11, ' ');
    EXPECT_EQ(f.cell(4, day), text) << day;
  }
}

// Ctrl+Shift+Home from the roster's last day, with the start of the roster off screen, tags the
// row back to its first day: a copy holds the row's days in order.
TEST(Keyboard, CtrlShiftHomeTagsBackToTheFirstDay) {
  EditingFixture f;
  f.shape(3, 28, 6, 6, 11);
  for (int day = 0; day < 28; ++day) {
    std::string text = "SHIFT " + std::to_string(day + 1);
    text.resize(11, ' ');
    std::memcpy(f.app.ws.cell(2, day), text.data(), 11);
  }
  f.at(2, 27, 0, 17);
  f.hold(Key::Control, true);
  f.hold(Key::Shift, true);
  HandleKey(f.app, Key::Home, true, false);
  EXPECT_EQ(f.app.view.FirstVisibleDay, 0);
  f.hold(Key::Control, false);
  f.hold(Key::Shift, false);
  HandleKey(f.app, Key::Shift, false, false);
  // The view returns to day 17 while the tag still starts at day 0. The copy below must go by the
  // tag and not by the screen.
  EXPECT_EQ(f.app.view.FirstVisibleDay, 17);
  BlockCommand(f.app, kBlockCopy);
  // These two stop the test on failure, since the reads below would run past the end of a smaller
  // buffer.
  ASSERT_EQ(f.app.view.BufferRows, 1);
  ASSERT_EQ(f.app.view.BufferDays, 28);
  const char* buffer = f.app.view.BlockBuffer.get();
  EXPECT_EQ(std::string(buffer, 11), "SHIFT 1    ");
  // The corner lies before the anchor here, yet the buffer runs from the earliest day to the
  // latest, so day index 27 is the last cell.
  EXPECT_EQ(std::string(buffer + 27 * 11, 11), "SHIFT 28   ");
  EXPECT_EQ(f.cell(2, 0), "SHIFT 1    ");  // a copy leaves the row as it was
}

// Without names there is no cell to anchor a block on, so tagging must not even start.
TEST(Keyboard, ShiftOnAnEmptyWorksheetTagsNothing) {
  EditingFixture f;
  f.shape(3, 35, 0, 5, 5);
  f.press(Key::Right, false, true);
  EXPECT_EQ(f.app.view.BlockTagged, 0);
  EXPECT_EQ(f.app.view.Tagging, 0);
  EXPECT_THAT(f.masks, IsEmpty());
}

struct ScrollCase {
  const char* what;
  ScrollBar bar;
  // Reports in the order they are delivered. The position matters for the thumb codes; the other
  // codes are sent with 0.
  std::vector<std::pair<ScrollCode, int>> reports;
  int wantName, wantDay;
  std::vector<unsigned> wantMasks;
};

// Arrow and shaft reports only note what to do, and EndScroll carries it out once: three LineDown
// reports and the end move day 10 to 11, not 13. ThumbPosition moves at once, so the end that
// follows must add nothing.
TEST(ScrollBars, MoveTheSelectorOnceWhenReleased) {
  using C = ScrollCode;
  const ScrollBar h = ScrollBar::Horizontal, v = ScrollBar::Vertical;
  const std::vector<ScrollCase> cases = {
      {"a held right arrow moves one day",
       h,
       {{C::LineDown, 0}, {C::LineDown, 0}, {C::LineDown, 0}, {C::EndScroll, 0}},
       5,
       11,
       {kPlain}},
      {"the left arrow moves one day back", h, {{C::LineUp, 0}, {C::EndScroll, 0}}, 5, 9, {kPlain}},
      {"the shaft pages seven days", h, {{C::PageDown, 0}, {C::EndScroll, 0}}, 5, 17, {kPlain}},
      {"the thumb moves to its day and the end does nothing more",
       h,
       {{C::ThumbTrack, 3}, {C::ThumbPosition, 3}, {C::EndScroll, 0}},
       5,
       3,
       {kPlain}},
      {"nothing moves before the release", h, {{C::LineDown, 0}, {C::LineDown, 0}}, 5, 10, {}},
      {"the down arrow moves one name", v, {{C::LineDown, 0}, {C::EndScroll, 0}}, 6, 10, {kPlain}},
      {"the shaft pages half a screen", v, {{C::PageUp, 0}, {C::EndScroll, 0}}, 0, 10, {kPlain}},
      {"bottom goes to the last name", v, {{C::Bottom, 0}, {C::EndScroll, 0}}, 19, 10, {kVertical}},
      {"top goes to the first name", v, {{C::Top, 0}, {C::EndScroll, 0}}, 0, 10, {kPlain}},
      {"the vertical thumb keeps the day",
       v,
       {{C::ThumbPosition, 8}, {C::EndScroll, 0}},
       8,
       10,
       {kPlain}},
  };
  for (const ScrollCase& c : cases) {
    SCOPED_TRACE(c.what);
    EditingFixture f;
    // Twenty days and ten names are visible, so from name 5 and day 10 only the jump to the last
    // name has to scroll.
    f.shape(3, 35, 20, 10, 20);
    f.at(5, 10);
    for (auto [code, position] : c.reports) {
      if (c.bar == h) {
        HandleHorizontalScroll(f.app, code, position);
      } else {
        HandleVerticalScroll(f.app, code, position);
      }
    }
    EXPECT_EQ(f.app.view.SelectorName, c.wantName);
    EXPECT_EQ(f.app.view.SelectorDay, c.wantDay);
    EXPECT_THAT(f.masks, ElementsAreArray(c.wantMasks));
  }
}

// Goes through the window's event object instead of calling the handlers directly, to check the
// conditions under which it passes input on.
TEST(MainWindowRouting, InputReachesTheGridOnlyWhileItIsVisible) {
  EditingFixture f;
  f.shape(3, 35, 5, 5, 5);
  f.at(1, 1);
  MainWindowEvents events(f.app);
  events.onKey(Key::Down, true, false);
  EXPECT_EQ(f.app.view.SelectorName, 2);
  events.onScroll(ScrollBar::Horizontal, ScrollCode::ThumbPosition, 4);
  EXPECT_EQ(f.app.view.SelectorDay, 4);

  // During tagging a character must not reach the cell. Ctrl+X would otherwise write the buffer
  // and set Altered.
  f.app.view.Tagging = 1;
  events.onCharacter(24);
  EXPECT_EQ(f.app.ws.Altered, 0);
  f.app.view.Tagging = 0;

  f.fakes.window.size.height = 77 + 18 + 14;  // no row fits
  // The new window height takes effect only through a new layout. The masks are cleared
  // afterwards, so that earlier moves do not count below.
  ComputeLayout(f.app);
  f.masks.clear();
  // Each of the three inputs would leave its own trace if it got through: Up would select name 1,
  // Ctrl+X would set Altered, and the thumb would select name 0.
  events.onKey(Key::Up, true, false);
  events.onCharacter(24);
  events.onScroll(ScrollBar::Vertical, ScrollCode::ThumbPosition, 0);
  EXPECT_EQ(f.app.view.SelectorName, 2);
  EXPECT_EQ(f.app.ws.Altered, 0);
  EXPECT_THAT(f.masks, IsEmpty());
}

}  // namespace
}  // namespace dl::test
