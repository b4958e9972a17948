/*
 * Drives the shift-code dialog as a user would and checks its list, fields, messages and settings
 * file. EditShiftCodes opens the dialog, and the test's script then chooses rows, fills fields and
 * clicks buttons through FakeDialog. Add, Change and Delete work on the list in the dialog; the
 * file is written on OK, so its text is compared after the run. CodesDialogBench holds the fakes
 * and the result of that run.
 */
#include "shifts/shift_codes_dialog.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

#include "platform/private_profile.h"
#include "resources/dutyloom/ids.h"
#include "support/fake_file_system.h"
#include "support/fake_platform.h"

namespace dl::test {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using ::testing::StartsWith;

constexpr const char* kPath = "/home/ann/.config/dutyloom/DUTYLOOM.ini";
// A settings file as a person keeps it: a comment, other sections, CRLF line ends, a code line
// that does not read and one without "=". Comments are no lines of a section.
constexpr const char* kSettings =
    "; ward 7\r\n"
    "[DUTYLOOM]\r\n"
    "no_macro_rows=2\r\n"
    "\r\n"
    "[Shift codes]\r\n"
    "D=7A-3P,30\r\n"
    "; nights from the 1st\r\n"
    "N=23:00-07:00,30\r\n"
    "X=25-3\r\n"
    "late 3P-11P\r\n"
    "AL=7A-3P,leave\r\n"
    "\r\n"
    "[Other]\r\n"
    "k=v\r\n";

// The order of the members matters: profile takes files, and context takes the fakes and profile,
// so they must be built before it.
struct CodesDialogBench {
  FakeFileSystem files;
  PrivateProfile profile{files};
  FakeDialogHost dialogs;
  FakeMessageBoxes boxes;
  FakeHelp help;
  ShiftCodesDialogContext context{dialogs, boxes, help, profile, kPath};
  bool result = false;

  CodesDialogBench() { files.addFile(kPath, kSettings); }
  // Runs the dialog, letting script act in it after it opened.
  void run(std::function<void(FakeDialog&)> script) {
    // The script is queued before EditShiftCodes is called, since that call plays it. onInit comes
    // first because it fills the list and selects the first code, on which the scripts rely.
    dialogs.expect([script](FakeDialog& d, DialogEvents& e) {
      e.onInit(d);
      script(d);
    });
    result = EditShiftCodes(context);
  }
  std::string file() const { return files.contents(kPath); }
};

// Fills the fields of one code as a user types them.
void Fields(FakeDialog& d, const char* code, const char* times, const char* breakMinutes,
            int kind = res::kCodesWork) {
  d.type(res::kCodesCode, code);
  d.type(res::kCodesTimes, times);
  d.type(res::kCodesBreak, breakMinutes);
  d.click(kind);
}

TEST(ShiftCodesDialog, OpensOnTheCodesOfTheFileAndNamesTheLinesNotRead) {
  CodesDialogBench b;
  b.run([](FakeDialog& d) {
    // The list keeps the order of the file and leaves out X=25-3 and the line without an equals
    // sign, which the text at kCodesNotRead names instead.
    EXPECT_THAT(
        d.control(res::kCodesList).items,
        ElementsAre("D: 7A-3P, 30 min break", "N: 23:00-07:00, 30 min break", "AL: 7A-3P, leave"));
    // The first code is selected and shown in the fields.
    EXPECT_EQ(d.control(res::kCodesList).selected, 0);
    EXPECT_EQ(d.text(res::kCodesCode), "D");
    EXPECT_EQ(d.text(res::kCodesTimes), "7A-3P");
    EXPECT_EQ(d.text(res::kCodesBreak), "30");
    EXPECT_TRUE(d.isChecked(res::kCodesWork));
    EXPECT_EQ(d.text(res::kCodesNotRead),
              "Not read from the settings file, left as they are: X=25-3   late 3P-11P");
    d.choose(res::kCodesList, 2);
    EXPECT_EQ(d.text(res::kCodesCode), "AL");
    // A code without a break shows an empty field, not 0.
    EXPECT_EQ(d.text(res::kCodesBreak), "");
    EXPECT_TRUE(d.isChecked(res::kCodesLeave));
    EXPECT_FALSE(d.isChecked(res::kCodesWork));
    d.click(res::kIdCancel);
  });
  EXPECT_FALSE(b.result);
}

TEST(ShiftCodesDialog, AddsChangesAndDeletesKeepingEveryOtherLineOfTheFile) {
  CodesDialogBench b;
  b.run([](FakeDialog& d) {
    Fields(d, "OFF", "", "", res::kCodesOff);
    d.click(res::kCodesAdd);
    EXPECT_EQ(d.control(res::kCodesList).items.back(), "OFF: off");
    EXPECT_EQ(d.control(res::kCodesList).selected, 3);
    // Choosing a row loads its code into the fields, so they have to be typed over after the
    // choice.
    d.choose(res::kCodesList, 1);
    Fields(d, "N", "11P-7A", "45");
    d.click(res::kCodesChange);
    d.choose(res::kCodesList, 0);
    d.click(res::kCodesDelete);
    EXPECT_THAT(d.control(res::kCodesList).items,
                ElementsAre("N: 11P-7A, 45 min break", "AL: 7A-3P, leave", "OFF: off"));
    // The row after the one deleted is selected and shown.
    EXPECT_EQ(d.text(res::kCodesCode), "N");
    d.click(res::kIdOk);
  });
  EXPECT_TRUE(b.result);
  EXPECT_THAT(b.boxes.warnings, IsEmpty());
  // The changed N stays on its line, under its comment; the deleted D takes just its own line
  // along, and the new OFF follows the last code line.
  EXPECT_EQ(b.file(),
            "; ward 7\r\n"
            "[DUTYLOOM]\r\n"
            "no_macro_rows=2\r\n"
            "\r\n"
            "[Shift codes]\r\n"
            "; nights from the 1st\r\n"
            "N=11P-7A,45\r\n"
            "X=25-3\r\n"
            "late 3P-11P\r\n"
            "AL=7A-3P,leave\r\n"
            "OFF=off\r\n"
            "\r\n"
            "[Other]\r\n"
            "k=v\r\n");
}

TEST(ShiftCodesDialog, RefusesFieldsThatMakeNoCodeWithTheProgramsWords) {
  const std::string characters =
      "A shift code cannot hold =\r\nor accented letters, nor\r\nstart with ; or [";
  // Starts with a line break because the refused text is put in front of it.
  const std::string badTimes = "\r\ndoes not read as a shift,\r\ntype two times, such as 7A-3P";
  const std::string needsTimes = "A work or leave code needs\r\nits times, such as 7A-3P\r\n";
  const std::string breakTooLong = "The break must be shorter\r\nthan the shift\r\n";
  // Codes are compared without regard to case, so al clashes with AL, and blanks alone count as
  // nothing typed. The break must be less than the shift: 480 minutes equal the eight hours of
  // 3P-11P, and an off code without times has no length, so 30 is too long there as well.
  struct Case {
    const char* what;
    const char* code;
    const char* times;
    const char* breakMinutes;
    int kind;
    std::string message;  // every line whole, none cut at the box's width
    int field;            // which gets the focus
  } cases[] = {
      {"no code", "  ", "7A-3P", "", res::kCodesWork, "The shift code is empty\r\n\r\n",
       res::kCodesCode},
      {"twelve characters", "ABCDEFGHIJKL", "7A-3P", "", res::kCodesWork,
       "A shift code has at most\r\n11 characters\r\n", res::kCodesCode},
      {"an equals sign", "A=B", "7A-3P", "", res::kCodesWork, characters, res::kCodesCode},
      {"a comment's start", ";E", "7A-3P", "", res::kCodesWork, characters, res::kCodesCode},
      {"an accented letter", "\xC9T\xC9", "7A-3P", "", res::kCodesWork, characters,
       res::kCodesCode},
      {"a code there in other letters", "al", "7A-3P", "", res::kCodesWork,
       "al\r\nis already a shift code\r\n", res::kCodesCode},
      {"work without times", "E", "", "", res::kCodesWork, needsTimes, res::kCodesTimes},
      {"leave without times", "SL", " ", "", res::kCodesLeave, needsTimes, res::kCodesTimes},
      {"a time the reader refuses", "E", "7A-3Q", "", res::kCodesWork, "7A-3Q" + badTimes,
       res::kCodesTimes},
      {"a break typed into the times", "E", "3P-11P,30", "", res::kCodesWork,
       "3P-11P,30" + badTimes, res::kCodesTimes},
      {"a break in words", "E", "3P-11P", "half", res::kCodesWork,
       "The break is a number of\r\nminutes, such as 30\r\n", res::kCodesBreak},
      {"a break as long as the shift", "E", "3P-11P", "480", res::kCodesWork, breakTooLong,
       res::kCodesBreak},
      {"a break for an off code without times", "E", "", "30", res::kCodesOff, breakTooLong,
       res::kCodesBreak},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    CodesDialogBench b;
    b.run([&](FakeDialog& d) {
      // Add and Change must refuse the same input. Row 0 is chosen again for each button, so both
      // start from the same selection, and the warnings are cleared to count this click alone.
      for (int button : {res::kCodesAdd, res::kCodesChange}) {
        d.choose(res::kCodesList, 0);
        Fields(d, c.code, c.times, c.breakMinutes, c.kind);
        b.boxes.warnings.clear();
        d.click(button);
        EXPECT_THAT(b.boxes.warnings, ElementsAre(c.message));
        EXPECT_EQ(d.focus, c.field);
        EXPECT_EQ(d.control(res::kCodesList).items.size(), 3u);
        EXPECT_EQ(d.control(res::kCodesList).items[0], "D: 7A-3P, 30 min break");
      }
      d.click(res::kIdOk);
    });
    // The file is the same byte for byte after OK, so no refused field reached the codes.
    EXPECT_EQ(b.file(), kSettings);
  }
}

TEST(ShiftCodesDialog, ACodeMayKeepItsOwnNameWhenChangedAndChangeItsLetters) {
  CodesDialogBench b;
  b.run([&](FakeDialog& d) {
    // Row 2 is AL itself, so al is no duplicate here as it is when added or given to another row.
    d.choose(res::kCodesList, 2);
    Fields(d, "al", "7A-3P", "", res::kCodesLeave);
    d.click(res::kCodesChange);
    EXPECT_THAT(b.boxes.warnings, IsEmpty());
    EXPECT_EQ(d.control(res::kCodesList).items[2], "al: 7A-3P, leave");
    d.click(res::kIdOk);
  });
  // The new spelling does not take the place of the old line: AL= stood behind late 3P-11P, while
  // al= goes after X=25-3, the last remaining line with an equals sign.
  EXPECT_THAT(b.file(),
              ::testing::HasSubstr("X=25-3\r\nal=7A-3P,leave\r\nlate 3P-11P\r\n\r\n[Other]"));
  EXPECT_THAT(b.file(), ::testing::Not(::testing::HasSubstr("AL=")));
}

TEST(ShiftCodesDialog, ChangeAndDeleteWantACodeSelected) {
  CodesDialogBench b;
  // Replaces the bench's file by a section without codes, so no row is selected when the dialog
  // opens.
  b.files.addFile(kPath, "[Shift codes]\r\n");
  b.run([&](FakeDialog& d) {
    EXPECT_THAT(d.control(res::kCodesList).items, IsEmpty());
    EXPECT_EQ(d.text(res::kCodesNotRead), "Every code line of the settings file reads.");
    Fields(d, "D", "7A-3P", "");
    // Both buttons warn, one message each, although the fields hold a valid code: they need a row
    // to work on.
    for (int button : {res::kCodesChange, res::kCodesDelete}) d.click(button);
    EXPECT_THAT(b.boxes.warnings, ElementsAre(StartsWith("Select a code in the list first"),
                                              StartsWith("Select a code in the list first")));
    EXPECT_EQ(d.focus, res::kCodesList);
    EXPECT_THAT(d.control(res::kCodesList).items, IsEmpty());
    d.click(res::kIdOk);
  });
  EXPECT_EQ(b.file(), "[Shift codes]\r\n");
}

TEST(ShiftCodesDialog, CancelWritesNothingAndHelpOpensTheShiftsPage) {
  CodesDialogBench b;
  b.run([](FakeDialog& d) {
    // Deletes D, which opening has selected, so that Cancel has a change to drop.
    d.click(res::kCodesDelete);
    d.click(res::kCodesHelp);
    d.click(res::kIdCancel);
    EXPECT_TRUE(d.ended);
  });
  EXPECT_FALSE(b.result);
  EXPECT_THAT(b.help.opened, ElementsAre(res::kHelpShifts));
  EXPECT_EQ(b.file(), kSettings);
}

TEST(ShiftCodesDialog, AFileThatCannotBeWrittenIsToldAndTheDialogStaysOpen) {
  CodesDialogBench b;
  b.run([&](FakeDialog& d) {
    d.click(res::kCodesDelete);
    // The failure is armed only now, after the dialog has read the file, so that it hits the
    // writing.
    b.files.failAnyCall(1);
    d.click(res::kIdOk);
    EXPECT_FALSE(d.ended);
    EXPECT_THAT(b.boxes.warnings, ElementsAre(StartsWith("Unable to write the shift")));
    // The failed OK has not ended the dialog, so Cancel has to, and the run then reports false.
    d.click(res::kIdCancel);
  });
  EXPECT_FALSE(b.result);
}

}  // namespace
}  // namespace dl::test
