// The macro dialog, run from Setup > Macro Buttons: what each field size lets it show and keep.
#include "editing/macros.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

#include "editing/editing_fixture.h"
#include "resources/dutyloom/dialogs.h"
#include "resources/dutyloom/ids.h"
#include "shell/commands.h"

namespace dl::test {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Drives the macro dialog through scripted events against fakes, then checks the stored macros,
// the altered flag and the repaint masks. A test queues its script with expect() before it runs
// the command, because the dialog opens and closes inside that call. Slot reads all twelve bytes
// of a macro, so the checks cover the space padding and the closing zero as well as the text.
std::string Slot(const App& app, int k) {
  return std::string(app.ws.macro(k), 12);
}

TEST(Macros, NightForCtrlBInElevenCharacters) {
  EditingFixture f;
  f.shape(3, 35, 5, 5, 5);
  f.fakes.dialogs.expect([](FakeDialog& d, DialogEvents& e) {
    e.onInit(d);
    for (int k = 0; k < 10; ++k) {
      EXPECT_EQ(d.control(res::kMacFirstEdit + k).limit, 11);
      EXPECT_EQ(d.text(res::kMacFirstEdit + k), std::string(11, ' '));
    }
    d.type(res::kMacFirstEdit + 1, "NIGHT");
    e.onCommand(d, res::kIdOk);
  });
  RunCommand(f.app, res::kCmdMacroButtons);
  EXPECT_EQ(f.fakes.dialogs.shown, std::vector<std::string>{"macro_dialog"});
  // The explicit length 12 keeps the zero in the expected string; built from the literal alone, it
  // would stop after eleven characters.
  EXPECT_EQ(Slot(f.app, 1), std::string("NIGHT      \0", 12));
  EXPECT_EQ(Slot(f.app, 0), std::string("           \0", 12));
  EXPECT_EQ(f.app.ws.Altered, 1);
  EXPECT_THAT(f.masks, ElementsAre(RepaintMacroTexts));

  f.at(2, 3);
  f.fakes.clock.tickStep = 1;
  // Character code 2 is Ctrl+B, and macros count from 0, so it applies macro 1, the one just
  // typed.
  HandleCharacter(f.app, 2);
  EXPECT_EQ(f.cell(2, 3), "NIGHT      ");
  EXPECT_EQ(f.buffer(), "NIGHT      ");
}

TEST(Macros, TheFieldSizeLimitsWhatIsShownAndWhatOkKeeps) {
  struct Case {
    int fieldSize;
    int limit;
    std::string shown;  // of "AFTERNOONS"
    std::string kept;
  };
  // Field size 2 allows six characters, so "AFTERNOONS" shows as "AFTERN", and OK stores those six
  // plus five spaces. The cut letters are lost although nobody typed anything. Sizes 1 and 0 both
  // allow a single character.
  for (const Case& c :
       {Case{3, 11, "AFTERNOONS ", "AFTERNOONS "}, Case{2, 6, "AFTERN", "AFTERN     "},
        Case{1, 1, "A", "A          "}, Case{0, 1, "A", "A          "}}) {
    SCOPED_TRACE(c.fieldSize);
    EditingFixture f;
    f.shape(c.fieldSize, 35, 5, 5, 5);
    for (int k = 0; k < 10; ++k) f.setMacro(k, "AFTERNOONS");
    f.fakes.dialogs.expect([&](FakeDialog& d, DialogEvents& e) {
      e.onInit(d);
      EXPECT_EQ(d.control(res::kMacFirstEdit + 9).limit, c.limit);
      EXPECT_EQ(d.text(res::kMacFirstEdit + 9), c.shown);
      e.onCommand(d, res::kIdOk);  // no field touched
    });
    EXPECT_EQ(EditMacros(f.app), 1);
    // Adding '\0' as a character makes the expected text twelve long, to match Slot. All ten slots
    // were filled, so one that OK failed to rewrite shows up here by its number.
    for (int k = 0; k < 10; ++k) EXPECT_EQ(Slot(f.app, k), c.kept + '\0') << k;
  }
}

TEST(Macros, CancelKeepsEveryMacro) {
  EditingFixture f;
  // Field size 2 matters here: OK would cut macro 4 to six letters, so its full text afterwards
  // shows that Cancel wrote nothing back.
  f.shape(2, 35, 5, 5, 5);
  f.setMacro(4, "AFTERNOONS");
  f.fakes.dialogs.expect([](FakeDialog& d, DialogEvents& e) {
    e.onInit(d);
    d.type(res::kMacFirstEdit, "X");
    e.onCommand(d, res::kIdCancel);
  });
  RunCommand(f.app, res::kCmdMacroButtons);
  EXPECT_EQ(Slot(f.app, 4), std::string("AFTERNOONS \0", 12));
  EXPECT_EQ(Slot(f.app, 0), std::string("           \0", 12));
  EXPECT_EQ(f.app.ws.Altered, 0);
  EXPECT_THAT(f.masks, IsEmpty());
}

TEST(Macros, HelpOpensTheMacroPageAndTheDialogStays) {
  EditingFixture f;
  f.shape(3, 35, 5, 5, 5);
  // Starts as true so that the check below fails if the script never gets as far as Help.
  bool endedByHelp = true;
  f.fakes.dialogs.expect([&](FakeDialog& d, DialogEvents& e) {
    e.onInit(d);
    e.onCommand(d, res::kMacHelp);
    // Read before OK is sent, so that it tells what Help alone did to the dialog.
    endedByHelp = d.ended;
    d.type(res::kMacFirstEdit + 2, "EVES");
    e.onCommand(d, res::kIdOk);
  });
  EXPECT_EQ(EditMacros(f.app), 1);
  EXPECT_FALSE(endedByHelp);
  EXPECT_THAT(f.fakes.help.opened, ElementsAre(108));
  EXPECT_EQ(Slot(f.app, 2), std::string("EVES       \0", 12));
}

TEST(Macros, RefusedWhileABlockIsTagged) {
  EditingFixture f;
  f.shape(3, 35, 5, 5, 5);
  f.app.view.BlockTagged = 1;
  RunCommand(f.app, res::kCmdMacroButtons);
  EXPECT_THAT(f.fakes.dialogs.shown, IsEmpty());
}

TEST(Macros, TheDialogHasItsTextsAndControls) {
  const DialogTemplate& t = res::MacroDialog();
  EXPECT_EQ(t.name, "macro_dialog");
  EXPECT_EQ(t.caption, "MACRO BUTTONS");
  std::vector<std::string> labels;
  std::vector<int> edits;
  bool note = false;
  for (const ControlTemplate& c : t.controls) {
    if (c.kind == ControlKind::TextRight) labels.emplace_back(c.text);
    if (c.kind == ControlKind::Edit) edits.push_back(c.id);
    if (c.text ==
        "If macro appears uneditable, swipe across holding left mouse button or backspace from "
        "end of spaces.")
      note = true;
    if (c.id == res::kIdOk) {
      EXPECT_EQ(c.kind, ControlKind::DefaultPushButton);
    }
    if (c.id == res::kIdCancel) {
      EXPECT_EQ(c.text, "Cancel");
    }
    if (c.id == res::kMacHelp) {
      EXPECT_EQ(c.text, "Help");
    }
  }
  EXPECT_THAT(labels, ElementsAre("^A Macro", "^B Macro", "^C Macro", "^D Macro", "^E Macro",
                                  "^F Macro", "^G Macro", "^H Macro", "^I Macro", "^J Macro"));
  // The ids must run without a gap, since the tests above reach the field of macro k as
  // kMacFirstEdit + k.
  EXPECT_THAT(edits, ElementsAre(2039, 2040, 2041, 2042, 2043, 2044, 2045, 2046, 2047, 2048));
  EXPECT_TRUE(note);
}

}  // namespace
}  // namespace dl::test
