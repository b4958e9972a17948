/*
 * Drives edits through keys, characters, the mouse, menu commands and dialogs, and checks that the
 * history takes them back and makes them again. Worksheet states are compared by the bytes the
 * file writer produces, so whatever is saved counts as state, while the selector, the view and the
 * edit buffer are checked apart. UndoFixture supplies a filled worksheet with an empty history.
 * Actions() lists the edits, which one test runs singly and another chains into a single history.
 * The remaining tests cover the Altered flag, emptying the history, refusals, short memory and the
 * menu items.
 */
#include "shell/undo.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "editing/block_buffer.h"
#include "editing/editing_fixture.h"
#include "editing/mouse.h"
#include "files/file_commands.h"
#include "files/files_fixture.h"
#include "resources/dutyloom/ids.h"
#include "shell/commands.h"
#include "shell/main_window.h"

namespace dl::test {
namespace {

// A worksheet of six names over five weeks in the field size of 11 characters, name 2 a label
// row; person n's cell d holds "<n>/<d>"; the window shows eight rows and ten days. It counts
// as just loaded: nothing to undo, and its state is the saved one.
struct UndoFixture : EditingFixture {
  UndoFixture() {
    shape(3, 35, 6, 8, 10, {2});
    for (int n = 0; n < app.ws.NameCount; ++n) {
      if (app.ws.isLabel(n)) continue;
      for (int d = 0; d < app.ws.DayCount; ++d) {
        std::string text = std::to_string(n) + "/" + std::to_string(d);
        // A cell is a field of exactly 11 characters, so the text is padded before the copy: "1/9"
        // is followed by eight blanks.
        text.resize(11, ' ');
        std::memcpy(app.ws.cell(n, d), text.data(), 11);
      }
    }
    StoreNameCountText(app.ws);
    StoreWeeksText(app.ws);
    for (int k = 0; k < kMacroCount; ++k) setMacro(k, "M" + std::to_string(k));
    PaintMainWindow(app);
    // Comes after the cells and macros are filled in, so that filling them leaves no step and the
    // filled worksheet is the state in which Altered is 0.
    app.history.reset();
    app.ws.Altered = 0;
    at(0, 0);
  }

  // What the file writer writes for the worksheet as it stands.
  std::string fileBytes() {
    // Saving this way must leave Altered and the saved state alone: tests call this between an
    // edit and the check that Altered is still 1. It does change the worksheet's file name, so a
    // test that cares about its own file reads the contents directly.
    app.WorksheetFile->setFileName("/undo.qd_");
    EXPECT_TRUE(SaveNamedWorksheet(app));
    return fakes.files.contents("/undo.qd_");
  }

  void setBuffer(const std::string& text) {
    std::string padded = text;
    padded.resize(11, ' ');
    std::memcpy(app.ws.EditBuffer.data(), padded.data(), 11);
  }

  // Tags the block from the selector to `rows` names down and `days` days on with Shift and
  // the arrow keys, and lets go of Shift.
  void tagByKeys(int rows, int days) {
    // The keys move the selector while Shift is held, and the moves span the block: from name 0,
    // day 1, a call with (1, 2) tags names 0 to 1 and days 1 to 3, six cells.
    hold(Key::Shift, true);
    for (int i = 0; i < days; ++i) HandleKey(app, Key::Right, true, false);
    for (int i = 0; i < rows; ++i) HandleKey(app, Key::Down, true, false);
    hold(Key::Shift, false);
    HandleKey(app, Key::Shift, false, false);
  }

  // The client point in the middle of a cell on screen.
  Point cellCentre(int name, int day) {
    bool hidden = false;
    Rect r = CellRect(app.ws, app.view, name, day, &hidden);
    // A hidden cell has no point to click, so callers must name one inside the eight rows and ten
    // days on screen.
    EXPECT_FALSE(hidden);
    return {(r.left + r.right) / 2, (r.top + r.bottom) / 2};
  }

  // One session of the personnel dialog: laid out and painted as it opens, then `body`, then
  // Quit.
  void personnel(std::function<void(FakeDialog&, DialogEvents&)> body) {
    // The script has to be queued first, because RunCommand plays the whole session before it
    // returns.
    fakes.dialogs.expect([body](FakeDialog& d, DialogEvents& e) {
      e.onInit(d);
      e.onPaint(d);
      body(d, e);
      e.onCommand(d, res::kPersonnelQuit);
    });
    RunCommand(app, res::kCmdPersonnel);
  }
  // Sets the slot directly instead of clicking in the list. Slots count from 0, and the one equal
  // to the number of names is the end slot, where a typed name is added.
  void selectSlot(int slot) { app.personnel.PersonnelCurrent = static_cast<int16_t>(slot); }

  // The format dialog with `body` acting on it before OK.
  void format(std::function<void(FakeDialog&)> body) {
    fakes.dialogs.expect([body](FakeDialog& d, DialogEvents& e) {
      e.onInit(d);
      body(d);
      d.click(res::kIdOk);
    });
    RunCommand(app, res::kCmdFormat);
  }
};

// One edit, split so that the history can be measured around act alone. Whatever prepare does must
// add no step, or the step counts the tests expect would be off.
struct Action {
  const char* what;
  // What comes before the change and is no change of the worksheet itself: the selector, the
  // edit buffer, a tag or the block buffer.
  std::function<void(UndoFixture&)> prepare;
  std::function<void(UndoFixture&)> act;
  // The steps the action makes: one, but for a dialog session that makes several changes.
  size_t steps = 1;
};

// The actions take the fixture as a parameter, so the same list serves a fresh worksheet for each
// action as well as one shared by many. The text in `what` is also the key by which the mixed test
// finds an action, so renaming one means changing it there too.
std::vector<Action> Actions() {
  auto nothing = [](UndoFixture&) {};
  return {
      {"a typed cell", [](UndoFixture& f) { f.at(1, 3); },
       [](UndoFixture& f) {
         // The text is queued before the character is sent, because the character opens the input
         // box that takes it.
         f.willType("NIGHT");
         HandleCharacter(f.app, 'N');
       }},
      {"a macro by Ctrl+C", [](UndoFixture& f) { f.at(3, 4); },
       [](UndoFixture& f) { HandleCharacter(f.app, 3); }},
      {"a macro button", [](UndoFixture& f) { f.at(4, 1); },
       [](UndoFixture& f) {
         const Button3D& b = (*f.app.Buttons)[1];
         HandleButtonDown(f.app, (b.left + b.right) / 2, (b.top + b.bottom) / 2, {});
       }},
      {"Ctrl+X",
       [](UndoFixture& f) {
         f.at(5, 0);
         // A Ctrl letter arrives as its place in the alphabet: 24 for Ctrl+X here, 3 for Ctrl+C
         // above.
         f.setBuffer("BUFFER");
       },
       [](UndoFixture& f) { HandleCharacter(f.app, 24); }},
      {"Delete on a cell", [](UndoFixture& f) { f.at(0, 2); },
       [](UndoFixture& f) { f.press(Key::Delete); }},
      {"a block cut from the menu",
       [](UndoFixture& f) {
         f.at(0, 1);
         f.tagByKeys(1, 2);
       },
       [](UndoFixture& f) { RunCommand(f.app, res::kCmdCut); }},
      {"a tagged block cut by Delete",
       [](UndoFixture& f) {
         f.at(0, 5);
         // Tags names 0 to 3 and days 5 to 6, so the block runs across the label row 2.
         f.tagByKeys(3, 1);
       },
       [](UndoFixture& f) { f.press(Key::Delete); }},
      {"a block pasted",
       [](UndoFixture& f) {
         f.at(0, 1);
         f.tagByKeys(1, 2);
         RunCommand(f.app, res::kCmdCopy);
         // The copied block covers names 0 to 1 and days 1 to 3. Moving the selector away from it
         // makes the paste write over cells with other texts, so that the file really changes.
         f.at(3, 10);
       },
       [](UndoFixture& f) { RunCommand(f.app, res::kCmdPaste); }},
      {"a mouse fill", [](UndoFixture& f) { f.setBuffer("FILL"); },
       [](UndoFixture& f) {
         Point p = f.cellCentre(4, 6);
         // The double click carries no point of its own, so the button-up before it has to bring
         // the selector to the cell.
         HandleButtonUp(f.app, p.x, p.y);
         HandleDoubleClick(f.app);
       }},
      {"a macro text edited in place", nothing,
       [](UndoFixture& f) {
         // The input call is given no macro number, so the macro being edited has to be set in the
         // view beforehand.
         f.app.view.EditedMacro = 2;
         f.willType("EVE");
         RunMainWindowInput(f.app, InputKind::MacroText, 0, 11);
       }},
      {"the macro dialog", nothing,
       [](UndoFixture& f) {
         f.fakes.dialogs.expect([](FakeDialog& d, DialogEvents& e) {
           e.onInit(d);
           // Two texts change under one OK, one replaced and one emptied, and together they make a
           // single step.
           d.type(res::kMacFirstEdit, "EARLY");
           d.type(res::kMacFirstEdit + 9, "");
           d.click(res::kIdOk);
         });
         RunCommand(f.app, res::kCmdMacroButtons);
       }},
      {"Clear Worksheet", nothing,
       [](UndoFixture& f) {
         // The command asks before it clears, so a Yes has to be waiting.
         f.fakes.boxes.answers.push_back(true);
         RunCommand(f.app, res::kCmdClearWorksheet);
       }},
      {"a name typed at the end slot", nothing,
       [](UndoFixture& f) {
         f.personnel([&f](FakeDialog& d, DialogEvents& e) {
           // Names fill slots 0 to 5, so 6 is the end slot and the typed name is added rather than
           // replacing one.
           f.selectSlot(6);
           f.willType("ZOE");
           e.onCharacter(d, 'Z');
         });
       }},
      {"a name typed over another", nothing,
       [](UndoFixture& f) {
         f.personnel([&f](FakeDialog& d, DialogEvents& e) {
           f.selectSlot(3);
           f.willType("RENAMED");
           e.onCharacter(d, 'R');
         });
       }},
      {"a person made a label row", nothing,
       [](UndoFixture& f) {
         f.personnel([&f](FakeDialog& d, DialogEvents& e) {
           f.selectSlot(1);
           e.onCommand(d, res::kPersonnelLabel);
         });
       }},
      {"a label row made a person", nothing,
       [](UndoFixture& f) {
         f.personnel([&f](FakeDialog& d, DialogEvents& e) {
           // The same command works both ways, depending on the row: slot 2 starts as a label and
           // becomes a person, whereas slot 1 above went from person to label.
           f.selectSlot(2);
           e.onCommand(d, res::kPersonnelLabel);
         });
       }},
      {"a name deleted", nothing,
       [](UndoFixture& f) {
         f.personnel([&f](FakeDialog& d, DialogEvents& e) {
           f.selectSlot(1);
           e.onCommand(d, res::kPersonnelDelete);
         });
       }},
      {"a name inserted", nothing,
       [](UndoFixture& f) {
         f.personnel([&f](FakeDialog& d, DialogEvents& e) {
           f.selectSlot(3);
           e.onCommand(d, res::kPersonnelInsert);
         });
       }},
      {"two names tagged and exchanged", nothing,
       [](UndoFixture& f) {
         f.personnel([&f](FakeDialog& d, DialogEvents& e) {
           // Tagging a name is itself a change that can be undone, so the session makes three
           // steps: two tags and the exchange.
           f.selectSlot(1);
           e.onCommand(d, res::kPersonnelTag);
           f.selectSlot(4);
           e.onCommand(d, res::kPersonnelTag);
           // The current slot is moved off both tagged names, so it is the tags that pick what is
           // exchanged.
           f.selectSlot(0);
           e.onCommand(d, res::kPersonnelExchange);
         });
       },
       3},
      {"fewer weeks", nothing,
       [](UndoFixture& f) { f.format([](FakeDialog& d) { d.type(res::kFmtWeeks, "3"); }); }},
      {"more weeks", nothing,
       [](UndoFixture& f) { f.format([](FakeDialog& d) { d.type(res::kFmtWeeks, "7"); }); }},
      // The dialog applies the weeks before it refuses the date, and Cancel keeps them: the
      // whole session is the step that takes them back.
      {"weeks applied before a refused date, then Cancel", nothing,
       [](UndoFixture& f) {
         f.fakes.dialogs.expect([](FakeDialog& d, DialogEvents& e) {
           e.onInit(d);
           d.type(res::kFmtWeeks, "2");
           d.type(res::kFmtStartDate, "31-Feb-2001");
           // OK refuses the date and leaves the dialog open, so the Cancel that follows still
           // reaches it.
           d.click(res::kIdOk);
           d.click(res::kIdCancel);
         });
         RunCommand(f.app, res::kCmdFormat);
         EXPECT_EQ(f.app.ws.WeekCount, 2);
       }},
      {"the field size made 0", nothing,
       [](UndoFixture& f) { f.format([](FakeDialog& d) { d.click(res::kFmtFieldSize0); }); }},
      {"the start date, title and footers", nothing,
       [](UndoFixture& f) {
         f.format([](FakeDialog& d) {
           d.type(res::kFmtStartDate, "01-Jan-2001");
           d.type(res::kFmtTitle, "ROTA");
           d.type(res::kFmtFooter2, "signed");
         });
       }},
  };
}

TEST(Undo, EachActionIsOneStepThatUndoRedoAndUndoTakeBackAndMakeAgainExactly) {
  for (const Action& a : Actions()) {
    SCOPED_TRACE(a.what);
    // A fresh fixture for each action keeps its step count and its saved state independent of the
    // actions before it.
    UndoFixture f;
    a.prepare(f);
    const std::string before = f.fileBytes();
    a.act(f);
    const std::string after = f.fileBytes();
    // Without a difference here, the comparisons after undo and redo would hold even if those
    // commands did nothing.
    ASSERT_NE(after, before) << "the action changed nothing";
    EXPECT_EQ(f.app.history.undoSteps(), a.steps);
    EXPECT_EQ(f.app.ws.Altered, 1);

    const int repaints = f.fakes.window.fullRepaints;
    for (size_t i = 0; i < a.steps; ++i) RunCommand(f.app, res::kCmdUndo);
    EXPECT_EQ(f.fileBytes(), before);
    EXPECT_EQ(f.app.ws.Altered, 0);
    for (size_t i = 0; i < a.steps; ++i) RunCommand(f.app, res::kCmdRedo);
    EXPECT_EQ(f.fileBytes(), after);
    EXPECT_EQ(f.app.ws.Altered, 1);
    for (size_t i = 0; i < a.steps; ++i) RunCommand(f.app, res::kCmdUndo);
    EXPECT_EQ(f.fileBytes(), before);
    // Three rounds were run, undo, redo and undo, with one full repaint for each step: 3 for a
    // plain action, 9 for the exchange with its three steps.
    EXPECT_EQ(f.fakes.window.fullRepaints - repaints, static_cast<int>(3 * a.steps));
    EXPECT_FALSE(f.app.history.canUndo());
  }
}

TEST(Undo, TwentyMixedActionsAreUndoneToTheStartAndRedoneToTheEnd) {
  const std::vector<Action> all = Actions();
  // In an order in which each still finds what it changes: the typing before the names move,
  // the field size of marks last.
  const std::vector<std::string> order = {"a typed cell",
                                          "a macro by Ctrl+C",
                                          "a macro button",
                                          "Ctrl+X",
                                          "Delete on a cell",
                                          "a block cut from the menu",
                                          "a block pasted",
                                          "a mouse fill",
                                          "a macro text edited in place",
                                          "a name typed at the end slot",
                                          "a person made a label row",
                                          "a name inserted",
                                          "a name deleted",
                                          "the macro dialog",
                                          "fewer weeks",
                                          "the start date, title and footers",
                                          "a tagged block cut by Delete",
                                          "a name typed over another",
                                          "Clear Worksheet",
                                          "the field size made 0"};
  ASSERT_EQ(order.size(), 20u);
  UndoFixture f;
  // states[i] is the file image after i actions, with the start at index 0, so the list ends up
  // with 21 entries.
  std::vector<std::string> states = {f.fileBytes()};
  for (const std::string& what : order) {
    SCOPED_TRACE(what);
    auto it = std::find_if(all.begin(), all.end(), [&](const Action& a) { return what == a.what; });
    ASSERT_NE(it, all.end());
    // The loops below run one command for each action, so an action of several steps would put
    // them out of line with the states.
    ASSERT_EQ(it->steps, 1u);
    it->prepare(f);
    // Counted after prepare, so that only what act adds is measured.
    size_t steps = f.app.history.undoSteps();
    it->act(f);
    EXPECT_EQ(f.app.history.undoSteps(), steps + 1) << "no step";
    states.push_back(f.fileBytes());
  }
  // The index is unsigned, so it is tested before it is lowered: i runs from 19 down to 0, and the
  // first undo must give the state after 19 actions.
  for (size_t i = 20; i-- > 0;) {
    RunCommand(f.app, res::kCmdUndo);
    EXPECT_EQ(f.fileBytes(), states[i]) << "undone to the state after action " << i;
  }
  EXPECT_FALSE(f.app.history.canUndo());
  EXPECT_EQ(f.app.ws.Altered, 0);
  for (size_t i = 1; i <= 20; ++i) {
    RunCommand(f.app, res::kCmdRedo);
    EXPECT_EQ(f.fileBytes(), states[i]) << "redone to the state after action " << i;
  }
  EXPECT_FALSE(f.app.history.canRedo());
}

TEST(Undo, TheSelectorAndTheViewGoBackToWhereTheChangeWas) {
  UndoFixture f;
  f.app.settings.SelectorAutoMove = 15;
  // Day 9 is the last of the ten visible days, so the automatic move to day 10 after the entry has
  // to scroll the view by one.
  f.at(1, 9, 0, 0);
  f.willType("LATE");
  HandleCharacter(f.app, 'L');
  // The entry stepped on to the right, scrolling the view by one day.
  ASSERT_EQ(f.app.view.SelectorDay, 10);
  ASSERT_EQ(f.app.view.FirstVisibleDay, 1);
  // Moves the view well away from the change, so that undo has to bring back both the selector and
  // the scroll position.
  f.press(Key::End, true);
  f.press(Key::PageDown, true);
  ASSERT_NE(f.app.view.FirstVisibleDay, 0);

  RunCommand(f.app, res::kCmdUndo);
  EXPECT_EQ(f.app.view.SelectorName, 1);
  EXPECT_EQ(f.app.view.SelectorDay, 9);
  EXPECT_EQ(f.app.view.FirstVisibleName, 0);
  EXPECT_EQ(f.app.view.FirstVisibleDay, 0);
  EXPECT_EQ(f.cell(1, 9), "1/9        ");

  // Moved away again before redo, which returns to day 9, where the text was entered, and not to
  // day 10, where the selector stood after the entry.
  f.press(Key::End, true);
  RunCommand(f.app, res::kCmdRedo);
  EXPECT_EQ(f.app.view.SelectorName, 1);
  EXPECT_EQ(f.app.view.SelectorDay, 9);
  EXPECT_EQ(f.app.view.FirstVisibleDay, 0);
  EXPECT_EQ(f.cell(1, 9), "LATE       ");
  // The edit buffer belongs to no step: it keeps what was typed last.
  EXPECT_EQ(f.buffer(), "LATE       ");
}

TEST(Undo, TheScrollRangesAndTheBufferFollowTheWorksheetThatComesBack) {
  UndoFixture f;
  // The format session and the deletion after it are two steps, so the first undo brings back the
  // name and the second the weeks and the field size.
  f.format([](FakeDialog& d) {
    d.type(res::kFmtWeeks, "2");
    d.click(res::kFmtFieldSize2);
  });
  f.personnel([&f](FakeDialog& d, DialogEvents& e) {
    f.selectSlot(0);
    e.onCommand(d, res::kPersonnelDelete);
  });
  // Two weeks give a range of 14 days, and six names less the deleted one leave 5.
  ASSERT_EQ(f.fakes.window.horizontal.maximum, 14);
  ASSERT_EQ(f.fakes.window.vertical.maximum, 5);
  RunCommand(f.app, res::kCmdUndo);
  EXPECT_EQ(f.fakes.window.vertical.maximum, 6);
  f.setBuffer("AFTERNOON");
  RunCommand(f.app, res::kCmdUndo);
  EXPECT_EQ(f.fakes.window.horizontal.maximum, 35);
  // Back in the field size of 11 characters a 6-character buffer could not stand, nor the
  // other way round: the buffer is emptied as the Format command empties it.
  EXPECT_EQ(f.buffer(), std::string(11, ' '));
  // Filled again so that the redo has something to empty; otherwise the blanks left by the undo
  // would satisfy the check.
  f.setBuffer("AFTERNOON");
  RunCommand(f.app, res::kCmdRedo);
  EXPECT_EQ(f.buffer(), std::string(11, ' '));
  EXPECT_EQ(f.fakes.window.horizontal.maximum, 14);
}

TEST(Undo, AlteredFollowsTheSavedStateAndNoQuestionIsAskedWhenItIsBack) {
  UndoFixture f;
  f.app.WorksheetFile->setFileName("/plans.qd_");
  // Marks the worksheet as named, so that Save writes to the file set above.
  f.app.ws.HasFileName = 1;
  f.at(0, 0);
  f.willType("A");
  HandleCharacter(f.app, 'A');
  // Save moves the saved state to one step into the history. From there B makes two steps and sets
  // Altered, undo returns to one and clears it, a second undo goes to none and sets it again, and
  // redo clears it.
  RunCommand(f.app, res::kCmdSave);
  EXPECT_EQ(f.app.ws.Altered, 0);
  const std::string saved = f.fakes.files.contents("/plans.qd_");

  f.at(3, 3);
  f.willType("B");
  HandleCharacter(f.app, 'B');
  EXPECT_EQ(f.app.ws.Altered, 1);
  RunCommand(f.app, res::kCmdUndo);
  EXPECT_EQ(f.app.ws.Altered, 0);
  RunCommand(f.app, res::kCmdRedo);
  EXPECT_EQ(f.app.ws.Altered, 1);
  RunCommand(f.app, res::kCmdUndo);
  EXPECT_EQ(f.app.ws.Altered, 0);
  // One step further back the worksheet differs from its file again.
  RunCommand(f.app, res::kCmdUndo);
  EXPECT_EQ(f.app.ws.Altered, 1);
  RunCommand(f.app, res::kCmdRedo);
  EXPECT_EQ(f.app.ws.Altered, 0);

  // Closing asks nothing: what is on screen is what the file holds.
  CloseMainWindow(f.app);
  EXPECT_TRUE(f.fakes.boxes.questions.empty());
  EXPECT_TRUE(f.fakes.window.destroyed);
  EXPECT_EQ(f.fakes.files.contents("/plans.qd_"), saved);
}

TEST(Undo, TheSaveQuestionComesWhenTheWorksheetDiffersFromItsFile) {
  UndoFixture f;
  f.at(0, 0);
  f.willType("A");
  HandleCharacter(f.app, 'A');
  // Takes the worksheet back to its saved state, where closing would ask nothing. Typing C then
  // leaves that state again, so the question is due once.
  RunCommand(f.app, res::kCmdUndo);
  f.at(0, 1);
  f.willType("C");
  HandleCharacter(f.app, 'C');
  CloseMainWindow(f.app);
  EXPECT_EQ(f.fakes.boxes.questions.size(), 1u);
}

TEST(Undo, NewAndOpenEmptyTheHistory) {
  UndoFixture f;
  f.app.WorksheetFile->setFileName("/plans/june.qd_");
  f.fakes.files.directories["/plans"] = true;
  // Writes the file that the Open case below loads.
  ASSERT_TRUE(SaveNamedWorksheet(f.app));
  auto edit = [&f] {
    f.at(0, 0);
    f.willType("X");
    HandleCharacter(f.app, 'X');
    // X is undone before Y is typed, so the history has been through both an undo and a new edit
    // and still holds a step when the command runs.
    RunCommand(f.app, res::kCmdUndo);
    f.willType("Y");
    HandleCharacter(f.app, 'Y');
    ASSERT_TRUE(f.app.history.canUndo());
  };
  struct Case {
    const char* what;
    std::function<void()> command;
  };
  const Case cases[] = {
      {"New", [&f] { RunCommand(f.app, res::kCmdNew); }},
      {"a successful Open",
       [&f] {
         f.fakes.chooser.answers.push_back("/plans/june.qd_");
         RunCommand(f.app, res::kCmdOpen);
         // Tells a real load from a cancelled one, which would also leave the history empty.
         ASSERT_EQ(f.app.ws.HasFileName, 1);
       }},
      {"a cancelled Open", [&f] { RunCommand(f.app, res::kCmdOpen); }},
  };
  // The last case queues no file for the chooser, which counts as Cancel; the history is emptied
  // and Altered cleared all the same.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The command of the case before left another worksheet behind, so each case starts from a new
    // shape and an empty history.
    f.shape(3, 35, 6, 8, 10);
    f.app.history.reset();
    edit();
    // The save question is answered No.
    c.command();
    EXPECT_FALSE(f.app.history.canUndo());
    EXPECT_FALSE(f.app.history.canRedo());
    EXPECT_EQ(f.app.ws.Altered, 0);
    // With the history empty, the undo command must leave the file image as it is.
    std::string now = f.fileBytes();
    RunCommand(f.app, res::kCmdUndo);
    EXPECT_EQ(f.fileBytes(), now);
  }
}

TEST(Undo, IsRefusedWhileABlockIsTaggedAndTellsWhenMemoryIsShort) {
  UndoFixture f;
  f.at(0, 0);
  f.press(Key::Delete);
  f.at(1, 0);
  f.tagByKeys(1, 1);
  EXPECT_TRUE(CommandRefused(f.app.ws, f.app.view, res::kCmdUndo));
  EXPECT_TRUE(CommandRefused(f.app.ws, f.app.view, res::kCmdRedo));
  // The command itself is refused as well, not just its menu item: cell (0, 0) stays blank from
  // the Delete, and the tag survives.
  RunCommand(f.app, res::kCmdUndo);
  EXPECT_EQ(f.cell(0, 0), std::string(11, ' '));
  EXPECT_EQ(f.app.view.BlockTagged, 1);
  // The tag has to go first, or the next undo would be refused for it and never ask for memory.
  DropTag(f.app);

  // Undo keeps the state it leaves for redo; without the memory for it nothing changes.
  f.app.memory.gate = [](int request) { return request != kMemoryHistory; };
  RunCommand(f.app, res::kCmdUndo);
  EXPECT_EQ(f.fakes.boxes.warnings, std::vector<std::string>{"Unable to allocate memory\r\n\r\n"});
  EXPECT_EQ(f.cell(0, 0), std::string(11, ' '));
  // The failed undo keeps its step, so the same command succeeds once memory is granted again.
  EXPECT_TRUE(f.app.history.canUndo());
  f.app.memory.gate = [](int) { return true; };
  RunCommand(f.app, res::kCmdUndo);
  EXPECT_EQ(f.cell(0, 0), "0/0        ");
}

TEST(Undo, TheMenuItemsAreGrayedWhenThereIsNothingToUndoOrRedo) {
  FakePlatform fakes;
  App app(fakes.platform());
  MainWindowEvents events(app);
  fakes.window.setEventSink(&events);
  ASSERT_EQ(StartMainWindow(app), 0);
  EXPECT_FALSE(fakes.window.isEnabled(res::kCmdUndo));
  EXPECT_FALSE(fakes.window.isEnabled(res::kCmdRedo));

  // A name through the personnel dialog, then a typed cell.
  fakes.dialogs.expect([&](FakeDialog& d, DialogEvents& e) {
    e.onInit(d);
    e.onPaint(d);
    e.onCharacter(d, 'A');
    e.onCommand(d, res::kPersonnelQuit);
  });
  // The second script belongs to the input box that the 'A' opens inside the personnel dialog, so
  // the two must be queued in this order.
  fakes.dialogs.expect([](FakeDialog& d, DialogEvents& e) {
    e.onInit(d);
    d.type(res::kInputEdit, "ANN");
    e.onCommand(d, res::kIdOk);
  });
  events.onCommand(res::kCmdPersonnel);
  EXPECT_TRUE(fakes.window.isEnabled(res::kCmdUndo));
  EXPECT_FALSE(fakes.window.isEnabled(res::kCmdRedo));
  fakes.window.repaintAll();
  // No text is typed in this box, so it returns what it opened with: the 'D' that started the
  // entry, padded with ten blanks in the cell.
  fakes.dialogs.expect([](FakeDialog& d, DialogEvents& e) {
    e.onInit(d);
    e.onCommand(d, res::kIdOk);
  });
  events.onCharacter('D');
  ASSERT_EQ(app.history.undoSteps(), 2u);

  events.onCommand(res::kCmdUndo);
  // One of the two steps is undone, so there is a step on either side and both items are enabled.
  EXPECT_TRUE(fakes.window.isEnabled(res::kCmdUndo));
  EXPECT_TRUE(fakes.window.isEnabled(res::kCmdRedo));
  events.onCommand(res::kCmdUndo);
  EXPECT_FALSE(fakes.window.isEnabled(res::kCmdUndo));
  EXPECT_TRUE(fakes.window.isEnabled(res::kCmdRedo));
  // The second undo takes back the added name as well, which leaves the worksheet as empty as it
  // started.
  EXPECT_EQ(app.ws.NameCount, 0);
  events.onCommand(res::kCmdRedo);
  events.onCommand(res::kCmdRedo);
  EXPECT_TRUE(fakes.window.isEnabled(res::kCmdUndo));
  EXPECT_FALSE(fakes.window.isEnabled(res::kCmdRedo));
  EXPECT_EQ(std::string(app.ws.cell(0, 0), 11), "D          ");
  fakes.window.destroy();
}

}  // namespace
}  // namespace dl::test
