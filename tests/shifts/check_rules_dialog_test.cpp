/*
 * Runs the rules dialog against a settings file held in a fake file system and checks the text
 * left in it. A test first queues a script with dialogs.expect; run() then opens the dialog, which
 * plays the script: onInit fills the fields, typing changes them, and onCommand acts as a button.
 * The fixture starts from the same file text each time, so comparing the contents shows what was
 * written.
 */
#include "shifts/check_rules_dialog.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/private_profile.h"
#include "resources/dutyloom/ids.h"
#include "shifts/roster_check.h"
#include "support/fake_file_system.h"
#include "support/fake_platform.h"

namespace dl::test {
namespace {

const std::string kPath = "/home/ann/.config/dutyloom/DUTYLOOM.ini";
const std::string kBefore =
    "; ward 7\r\n"
    "[DUTYLOOM]\r\n"
    "no_macro_rows=2\r\n"
    "\r\n"
    "[Roster check]\r\n"
    "MinRestHours=12\r\n"
    "MaxNightsInRow=five\r\n"
    "\r\n"
    "[Shift codes]\r\n"
    "N=11P-7A\r\n";

struct RulesFixture {
  // fs comes before profile because members are built in declaration order and profile takes fs.
  FakeFileSystem fs;
  PrivateProfile profile{fs};
  FakeDialogHost dialogs;
  FakeMessageBoxes boxes;
  FakeHelp help;

  RulesFixture() { fs.addFile(kPath, kBefore); }
  bool run() { return EditCheckRules({dialogs, boxes, help, profile, kPath}); }
};

TEST(CheckRulesDialog, ShowsTheRulesAndWritesBackOnlyWhatChanged) {
  RulesFixture f;
  std::vector<std::string> shown;
  f.dialogs.expect([&](FakeDialog& d, DialogEvents& e) {
    e.onInit(d);
    // The edit fields have consecutive ids in the order of the rules, so kChkFirstEdit + r is rule
    // r.
    for (int r = 0; r < kCheckRuleCount; ++r) shown.push_back(d.text(res::kChkFirstEdit + r));
    EXPECT_EQ(d.focus, res::kChkFirstEdit);
    d.type(res::kChkFirstEdit + 1, "60");    // hours in 7 days
    d.type(res::kChkFirstEdit + 6, "0");     // shift length off
    d.type(res::kChkFirstEdit + 5, "1234");  // cut at three characters: 123
    e.onCommand(d, res::kIdOk);
  });
  ASSERT_TRUE(f.run());
  // The unread line shows the default it is checked with.
  EXPECT_EQ(shown, (std::vector<std::string>{"12", "48", "35", "4", "46", "6", "13"}));
  EXPECT_TRUE(f.boxes.warnings.empty());
  // MaxNightsInRow turns from five into 4 though nothing was typed there: OK writes the default
  // that was shown in place of the unreadable text. Rules without a line that still stand at their
  // defaults, such as 35 and 46, get none. New lines go to the end of the section in rule order.
  EXPECT_EQ(f.fs.contents(kPath),
            "; ward 7\r\n"
            "[DUTYLOOM]\r\n"
            "no_macro_rows=2\r\n"
            "\r\n"
            "[Roster check]\r\n"
            "MinRestHours=12\r\n"
            "MaxNightsInRow=4\r\n"
            "MaxHoursPer7Days=60\r\n"
            "MaxDaysInRow=123\r\n"
            "MaxShiftHours=0\r\n"
            "\r\n"
            "[Shift codes]\r\n"
            "N=11P-7A\r\n");
}

TEST(CheckRulesDialog, RefusesANumberOutsideAWeeksHoursAndStaysOpen) {
  // 169 is one over the limit. 1.5 just fits the three characters a field takes, so it is refused
  // as a number and not altered by the cut.
  const char* const refused[] = {"169", "", "-1", "x", "1.5"};
  for (const char* text : refused) {
    RulesFixture f;
    f.dialogs.expect([&](FakeDialog& d, DialogEvents& e) {
      e.onInit(d);
      d.type(res::kChkFirstEdit + 4, text);
      e.onCommand(d, res::kIdOk);
      EXPECT_FALSE(d.ended) << text;
      EXPECT_EQ(d.focus, res::kChkFirstEdit + 4) << text;
      ASSERT_EQ(f.boxes.warnings.size(), 1u) << text;
      EXPECT_NE(f.boxes.warnings[0].find("Rest after nights, hours"), std::string::npos)
          << f.boxes.warnings[0];
      EXPECT_NE(f.boxes.warnings[0].find("from 0 to 168"), std::string::npos)
          << f.boxes.warnings[0];
      // Fixed, the same OK ends the dialog.
      d.type(res::kChkFirstEdit + 4, "168");
      e.onCommand(d, res::kIdOk);
      EXPECT_TRUE(d.ended) << text;
    });
    ASSERT_TRUE(f.run()) << text;
    EXPECT_NE(f.fs.contents(kPath).find("MinRestAfterNightsHours=168\r\n"), std::string::npos);
  }
}

TEST(CheckRulesDialog, CancelWritesNothingAndHelpOpensItsPage) {
  RulesFixture f;
  f.dialogs.expect([&](FakeDialog& d, DialogEvents& e) {
    e.onInit(d);
    // A valid change, so the unchanged file proves that Cancel dropped it.
    d.type(res::kChkFirstEdit, "1");
    e.onCommand(d, res::kChkHelp);
    EXPECT_FALSE(d.ended);
    e.onCommand(d, res::kIdCancel);
  });
  EXPECT_FALSE(f.run());
  EXPECT_EQ(f.help.opened, (std::vector<int>{res::kHelpCheckRules}));
  EXPECT_EQ(f.fs.contents(kPath), kBefore);
}

}  // namespace
}  // namespace dl::test
