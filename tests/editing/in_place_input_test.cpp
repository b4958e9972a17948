/*
 * Checks the small editor that opens over a box on the main window, first alone and then in its
 * real uses. RunInPlaceInput asks a callback for the place, shows the dialog with the typed key or
 * the fetched text, hands the confirmed text to accept and passes its result to after. A refused
 * place, Esc or a negative accept ends with -1 and no call to after. The first tests drive this
 * with recording callbacks; the later ones go through RunMainWindowInput and check positions,
 * start texts and what gets stored.
 */
#include "editing/in_place_input.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "editing/editing_fixture.h"
#include "resources/dutyloom/ids.h"

namespace dl::test {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Callbacks that record what the editor asked of them.
struct Recorder {
  // Zero lets the editor open; the test of a refused place sets 1.
  int placeResult = 0;
  Rect placement{300, 200, 340, 220};
  std::string fetched = "current";
  // Becomes the result of the whole input and the argument of after, unless it is negative, in
  // which case after is not called.
  int16_t acceptResult = 0;
  int fetches = 0;
  std::vector<std::string> accepted;
  std::vector<int16_t> afters;

  // The callbacks hold a pointer to this recorder, so it has to outlive the input they are given
  // to. Without withFetch the fetch member stays empty, which the editor must cope with.
  InPlaceCallbacks callbacks(bool withFetch = true) {
    InPlaceCallbacks c;
    c.place = [this](int16_t kind, Rect& r) {
      // Each test passes kind 7, a number without meaning here, to show that it reaches the
      // callback unchanged.
      EXPECT_EQ(kind, 7);
      r = placement;
      return placeResult;
    };
    if (withFetch) {
      c.fetch = [this](int16_t) {
        ++fetches;
        return fetched;
      };
    }
    c.accept = [this](int16_t, std::string_view text) {
      accepted.emplace_back(text);
      return acceptResult;
    };
    c.after = [this](int16_t, int16_t result) { afters.push_back(result); };
    return c;
  }
};

// The dialog takes the screen rectangle it was given, and the edit control fills it from its own
// origin: 300 to 340 by 200 to 220 becomes 40 by 20. The key is put in on init and the caret moved
// on activation, so the order of the two events matters. A typed key also means that fetch is not
// asked.
TEST(InPlaceInput, OpensOverItsPlaceWithTheTypedKeyAndTheCaretAfterIt) {
  FakeDialogHost host;
  Recorder rec;
  host.expect([](FakeDialog& d, DialogEvents& e) {
    e.onInit(d);
    EXPECT_EQ(d.tmpl.style, kDialogNoBorder);
    EXPECT_EQ(d.geometry, (Rect{300, 200, 340, 220}));
    EXPECT_EQ(d.control(res::kInputEdit).geometry, (Rect{0, 0, 40, 20}));
    EXPECT_EQ(d.control(res::kInputEdit).limit, 6);
    EXPECT_EQ(d.text(res::kInputEdit), "k");
    EXPECT_EQ(d.focus, res::kInputEdit);
    e.onActivate(d);
    EXPECT_EQ(d.control(res::kInputEdit).selectionStart, -1);
    EXPECT_EQ(d.control(res::kInputEdit).selectionEnd, 1);
    d.type(res::kInputEdit, "kate");
    e.onCommand(d, res::kIdOk);
  });
  rec.acceptResult = 3;
  EXPECT_EQ(RunInPlaceInput(host, 7, 'k', 6, rec.callbacks()), 3);
  EXPECT_EQ(rec.fetches, 0);
  EXPECT_THAT(rec.accepted, ElementsAre("kate"));
  EXPECT_THAT(rec.afters, ElementsAre(3));
  EXPECT_THAT(host.shown, ElementsAre("general_input"));
}

TEST(InPlaceInput, WithoutAFirstKeyShowsTheFetchedTextSelected) {
  FakeDialogHost host;
  Recorder rec;
  host.expect([](FakeDialog& d, DialogEvents& e) {
    e.onInit(d);
    EXPECT_EQ(d.text(res::kInputEdit), "current");
    e.onActivate(d);
    // The caret is not moved: the whole text stays selected from the focus.
    EXPECT_EQ(d.control(res::kInputEdit).selectionStart, 0);
    e.onCommand(d, res::kIdOk);
  });
  EXPECT_EQ(RunInPlaceInput(host, 7, 0, 11, rec.callbacks()), 0);
  EXPECT_EQ(rec.fetches, 1);
  EXPECT_THAT(rec.accepted, ElementsAre("current"));
}

TEST(InPlaceInput, WithoutFirstKeyOrFetchStartsEmpty) {
  FakeDialogHost host;
  Recorder rec;
  host.expect([](FakeDialog& d, DialogEvents& e) {
    e.onInit(d);
    EXPECT_EQ(d.text(res::kInputEdit), "");
    e.onCommand(d, res::kIdOk);
  });
  RunInPlaceInput(host, 7, 0, 11, rec.callbacks(false));
  EXPECT_THAT(rec.accepted, ElementsAre(""));
}

// The place is settled before any dialog exists, so a refusal leaves nothing shown and nothing to
// accept.
TEST(InPlaceInput, RefusedPlaceShowsNothing) {
  FakeDialogHost host;
  Recorder rec;
  rec.placeResult = 1;
  EXPECT_EQ(RunInPlaceInput(host, 7, 'k', 6, rec.callbacks()), -1);
  EXPECT_THAT(host.shown, IsEmpty());
  EXPECT_THAT(rec.accepted, IsEmpty());
  EXPECT_THAT(rec.afters, IsEmpty());
}

// The typed text is dropped: accept is not called, and -1 tells the caller that nothing was
// entered.
TEST(InPlaceInput, EscStoresNothingAndSkipsTheRepaint) {
  FakeDialogHost host;
  Recorder rec;
  host.expect([](FakeDialog& d, DialogEvents& e) {
    e.onInit(d);
    d.type(res::kInputEdit, "typed");
    e.onCommand(d, res::kIdCancel);
  });
  EXPECT_EQ(RunInPlaceInput(host, 7, 0, 11, rec.callbacks()), -1);
  EXPECT_THAT(rec.accepted, IsEmpty());
  EXPECT_THAT(rec.afters, IsEmpty());
}

// Accept does see the text here, and its own refusal is what keeps after from running.
TEST(InPlaceInput, NegativeAcceptSkipsTheRepaint) {
  FakeDialogHost host;
  Recorder rec;
  rec.acceptResult = -1;
  host.expect([](FakeDialog& d, DialogEvents& e) {
    e.onInit(d);
    e.onCommand(d, res::kIdOk);
  });
  EXPECT_EQ(RunInPlaceInput(host, 7, 0, 3, rec.callbacks()), -1);
  EXPECT_THAT(rec.accepted, ElementsAre("cur"));  // the start text keeps to the limit too
  EXPECT_THAT(rec.afters, IsEmpty());
}

TEST(InPlaceInput, ReadsAtMost32Characters) {
  FakeDialogHost host;
  Recorder rec;
  host.expect([](FakeDialog& d, DialogEvents& e) {
    e.onInit(d);
    // Sets the text directly. The limit of 40 would admit all of it, so the cut to 32 comes from
    // reading the control.
    d.control(res::kInputEdit).text = std::string(40, 'x');
    e.onCommand(d, res::kIdOk);
  });
  RunInPlaceInput(host, 7, 0, 40, rec.callbacks());
  EXPECT_THAT(rec.accepted, ElementsAre(std::string(32, 'x')));
}

// The main window's inputs, placed over their boxes on the real window geometry.
class MainWindowInput : public ::testing::Test {
 protected:
  // The origin differs from zero in both directions, so an editor placed in client instead of
  // screen coordinates would fail the checks.
  void SetUp() override {
    f.shape(3, 35, 20, 10, 5);
    f.at(2, 3);
    f.fakes.window.screenOrigin = {50, 80};
  }
  // Opens an input and returns the editor's screen rectangle and start text.
  void open(InputKind kind, int16_t limit) {
    // Closes with Esc, so opening an input this way stores nothing. If no editor opens, placed,
    // startText and limitSeen keep their former values.
    f.fakes.dialogs.expect([this](FakeDialog& d, DialogEvents& e) {
      e.onInit(d);
      placed = d.geometry;
      startText = d.text(res::kInputEdit);
      limitSeen = d.control(res::kInputEdit).limit;
      e.onCommand(d, res::kIdCancel);
    });
    RunMainWindowInput(f.app, kind, 0, limit);
  }
  EditingFixture f;
  Rect placed;
  std::string startText;
  int limitSeen = 0;
};

TEST_F(MainWindowInput, TheCellEditorSurroundsTheCell) {
  // Cell (2, 3) in field size 3 is (114 + 300, 103, 506, 116) in the client area.
  f.fakes.dialogs.expect([this](FakeDialog& d, DialogEvents& e) {
    e.onInit(d);
    placed = d.geometry;
    e.onCommand(d, res::kIdCancel);
  });
  HandleCharacter(f.app, 'x');
  // The editor reaches 2 pixels past the cell at the left and right and 3 above and below: 414 to
  // 506 becomes 412 to 508, and 103 to 116 becomes 100 to 119.
  EXPECT_EQ(placed, (Rect{50 + 412, 80 + 100, 50 + 412 + 96, 80 + 100 + 19}));
}

// The boxes count from one and pad to three characters on the left, so row index 2 opens as "  3"
// and day index 3 as "  4".
TEST_F(MainWindowInput, StatusBoxesOpenWithTheirValues) {
  std::memcpy(f.app.ws.EditBuffer.data(), "LATE       ", 11);
  open(InputKind::NameNumber, 3);
  EXPECT_EQ(placed, (Rect{50 + 70, 80 + 2, 50 + 70 + 40, 80 + 2 + 18}));
  EXPECT_EQ(startText, "  3");
  open(InputKind::DayNumber, 3);
  EXPECT_EQ(placed, (Rect{50 + 170, 80 + 2, 50 + 170 + 48, 80 + 2 + 18}));
  EXPECT_EQ(startText, "  4");
  open(InputKind::EditBuffer, 11);
  EXPECT_EQ(placed, (Rect{50 + 266, 80 + 2, 50 + 266 + 130, 80 + 2 + 18}));
  EXPECT_EQ(startText, "LATE       ");
  EXPECT_EQ(f.buffer(), "LATE       ");  // Esc left it unchanged
}

TEST_F(MainWindowInput, TheMacroEditorShowsTheMacroCutToTheFieldSize) {
  f.app.ws.FieldSize = 2;
  // The layout depends on the field size, so it has to be computed again before positions are
  // checked.
  ComputeLayout(f.app);
  f.setMacro(1, "AFTERNOONS");
  f.app.view.EditedMacro = 1;
  open(InputKind::MacroText, 6);
  int top = MacroAreaTop(f.app.view);
  EXPECT_EQ(placed, (Rect{50 + 34 + 123, 80 + top - 2, 50 + 34 + 123 + 93, 80 + top - 2 + 21}));
  EXPECT_EQ(startText, "AFTERN");
  EXPECT_EQ(limitSeen, 6);
}

TEST_F(MainWindowInput, BoxesOutsideTheWindowOpenNothing) {
  // The editor for this box would run from 266 to 396, which a width of 393 no longer holds.
  f.fakes.window.size.width = 393;
  open(InputKind::EditBuffer, 11);
  f.app.view.EditedMacro = 9;  // second macro row, not on a one-row window
  open(InputKind::MacroText, 11);
  EXPECT_THAT(f.fakes.dialogs.shown, IsEmpty());
}

// The number is turned back into an index, so 12 selects and returns 11. In " 7x" the leading
// space and the trailing letter are passed over and 6 results. Zero names no day: the result is -1
// and the selector stays.
TEST_F(MainWindowInput, NumberBoxesMoveToTheNumberGiven) {
  f.willType("12");
  EXPECT_EQ(RunMainWindowInput(f.app, InputKind::NameNumber, 0, 3), 11);
  EXPECT_EQ(f.app.view.SelectorName, 11);
  EXPECT_EQ(f.app.view.SelectorDay, 3);
  f.willType(" 7x");
  EXPECT_EQ(RunMainWindowInput(f.app, InputKind::DayNumber, 0, 3), 6);
  EXPECT_EQ(f.app.view.SelectorDay, 6);
  f.willType("0");
  EXPECT_EQ(RunMainWindowInput(f.app, InputKind::DayNumber, 0, 3), -1);
  EXPECT_EQ(f.app.view.SelectorDay, 6);
}

// The text is padded to eleven characters with a zero byte behind it. Filling the buffer is no
// change to the worksheet, so neither the altered mark nor a repaint follows.
TEST_F(MainWindowInput, TheBufferTakesTheTextWithoutTouchingCells) {
  std::memcpy(f.app.ws.cell(2, 3), "EARLY      ", 11);
  f.willType("SICK");
  RunMainWindowInput(f.app, InputKind::EditBuffer, 0, 11);
  EXPECT_EQ(f.buffer(), "SICK       ");
  EXPECT_EQ(f.app.ws.EditBuffer[11], 0);
  EXPECT_EQ(f.cell(2, 3), "EARLY      ");
  EXPECT_EQ(f.app.ws.Altered, 0);
  EXPECT_THAT(f.masks, IsEmpty());
}

TEST_F(MainWindowInput, TheBufferInFieldSizeZeroKeepsItsCharacter) {
  f.app.ws.FieldSize = 0;
  ComputeLayout(f.app);
  f.willType("k");
  RunMainWindowInput(f.app, InputKind::EditBuffer, 0, 1);
  EXPECT_EQ(f.buffer(), "k          ");
}

// The field size sets how much is kept: one character in size 1, six in size 2 and all eleven in
// size 3. The rest of the slot is filled with spaces, which also wipes what is left of the old
// text.
TEST_F(MainWindowInput, AMacroTextFillsItsSlotOnly) {
  struct Case {
    int fieldSize;
    std::string entered, slot;
  };
  // The editor keeps to its limit; a longer text (from any editor) must still never reach the
  // next slot.
  for (const Case& c :
       {Case{3, "NIGHT", "NIGHT      "}, Case{2, "AFTERNOON", "AFTERN     "},
        Case{3, "ABCDEFGHIJKLMNOPQRSTUVWXYZ", "ABCDEFGHIJK"}, Case{1, "XY", "X          "}}) {
    SCOPED_TRACE(c.entered);
    f.masks.clear();
    f.app.ws.FieldSize = static_cast<int16_t>(c.fieldSize);
    ComputeLayout(f.app);
    f.setMacro(2, "OLD");
    f.setMacro(3, "NEXT");
    f.app.view.EditedMacro = 2;
    // Cleared for each case, so the 1 checked below comes from this input.
    f.app.ws.Altered = 0;
    f.fakes.dialogs.expect([&c](FakeDialog& d, DialogEvents& e) {
      e.onInit(d);
      // Writes past the control's limit on purpose, so that the storing code has to do the
      // cutting.
      d.control(res::kInputEdit).text = c.entered;
      e.onCommand(d, res::kIdOk);
    });
    EXPECT_EQ(RunMainWindowInput(f.app, InputKind::MacroText, 0, 11), 0);
    EXPECT_EQ(std::string(f.app.ws.macro(2), 11), c.slot);
    // The byte after the eleven characters must stay zero, even when 26 letters were entered.
    EXPECT_EQ(f.app.ws.macro(2)[11], 0);
    EXPECT_EQ(std::string(f.app.ws.macro(3), 4), "NEXT");
    EXPECT_EQ(f.app.ws.Altered, 1);
    EXPECT_THAT(f.masks, ElementsAre(RepaintMacroTexts));
  }
}

}  // namespace
}  // namespace dl::test
