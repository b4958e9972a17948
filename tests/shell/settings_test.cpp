/*
 * Checks how settings pass between the profile file, the App's settings and the configuration
 * dialog. ReadSettings turns stored text into values and falls back to defaults; EditSettings runs
 * the dialog and on OK changes the values in memory and writes them to the file. The dialog's
 * script is queued before EditSettings is called, since the whole dialog runs inside that call.
 */
#include "shell/settings.h"

#include <gtest/gtest.h>

#include "resources/dutyloom/ids.h"
#include "support/fake_platform.h"

namespace dl {
namespace {

using test::FakeDialog;
using test::StartedApp;

// Must equal the path SettingsFileOf gives, or the seeded entries would not be found and each case
// would read as defaults.
const std::string kPath = "/home/user/.config/dutyloom/DUTYLOOM.ini";

struct StoredCase {
  const char* rows;  // null: key missing
  const char* move;  // null: key missing
  int expectedRows;
  int expectedMove;
};

class StoredSettings : public testing::TestWithParam<StoredCase> {};

TEST_P(StoredSettings, AreReadByTheRules) {
  const StoredCase& c = GetParam();
  StartedApp s;
  // A null leaves the key out altogether, while an empty string stores an empty value; both end at
  // the defaults.
  if (c.rows)
    s.fakes.profile.values[test::FakeProfile::keyOf(kPath, "DUTYLOOM", "no_macro_rows")] = c.rows;
  if (c.move)
    s.fakes.profile.values[test::FakeProfile::keyOf(kPath, "DUTYLOOM", "slt_auto_move")] = c.move;
  ReadSettings(s.app.settings, SettingsFileOf(s.app));
  EXPECT_EQ(s.app.settings.MacroRowsOnScreen, c.expectedRows);
  EXPECT_EQ(s.app.settings.SelectorAutoMove, c.expectedMove);
  EXPECT_TRUE(s.fakes.boxes.warnings.empty());
}

// Row counts other than 1 and 2 become 1, and a move that is no number becomes 0. Long text is cut
// to five characters before conversion: "99999999" is read as 99999, which wraps in 16 bits to
// -31073.
INSTANTIATE_TEST_SUITE_P(Cases, StoredSettings,
                         testing::Values(StoredCase{nullptr, nullptr, 1, 0},
                                         StoredCase{"2", "12", 2, 12}, StoredCase{"3", "15", 1, 15},
                                         StoredCase{"abc", "xyz", 1, 0}, StoredCase{"0", "3", 1, 3},
                                         StoredCase{"  2", "  1", 2, 1}, StoredCase{"", "", 1, 0},
                                         StoredCase{"2000000000000", "99999999", 1,
                                                    static_cast<int16_t>(99999)}));

// The dialog shows the stored value by its bits and OK stores the canonical value.
struct DialogCase {
  int stored;
  int shown;
  int stored2Rows;
};

class ConfigurationDialog : public testing::TestWithParam<DialogCase> {};

TEST_P(ConfigurationDialog, ShowsTheBitsAndStoresTheChoice) {
  const DialogCase& c = GetParam();
  StartedApp s;
  s.app.settings.SelectorAutoMove = static_cast<int16_t>(c.stored);
  // Not the default of 1, so the row checks below show that the dialog loads this value and writes
  // it back.
  s.app.settings.MacroRowsOnScreen = 2;
  int canonical = 0;
  s.fakes.dialogs.expect([&](FakeDialog& d, DialogEvents& e) {
    e.onInit(d);
    for (int id :
         {res::kCfgMoveNone, res::kCfgMoveHorizontal, res::kCfgMoveVertical, res::kCfgMoveBoth}) {
      EXPECT_EQ(d.isChecked(id), id == c.shown) << id;
    }
    EXPECT_TRUE(d.isChecked(res::kCfgTwoRows));
    EXPECT_FALSE(d.isChecked(res::kCfgOneRow));
    e.onCommand(d, res::kIdOk);
  });
  EXPECT_EQ(EditSettings(s.app.settings, SettingsFileOf(s.app), s.app.platform.dialogs,
                         s.app.platform.help),
            1);
  canonical = c.shown == res::kCfgMoveNone         ? 0
              : c.shown == res::kCfgMoveHorizontal ? 3
              : c.shown == res::kCfgMoveVertical   ? 12
                                                   : 15;
  EXPECT_EQ(s.app.settings.SelectorAutoMove, canonical);
  // Section and key are spelt here in the other case than in the seeded entries; the profile finds
  // them regardless of case.
  EXPECT_EQ(s.fakes.profile.readString(kPath, "dutyloom", "SLT_AUTO_MOVE", "", 5),
            std::to_string(canonical));
  EXPECT_EQ(s.fakes.profile.readString(kPath, "DUTYLOOM", "no_macro_rows", "", 5), "2");
}

// Bits 1 and 2 count as horizontal, 4 and 8 as vertical, and one bit of a pair is enough. So 6 (2
// + 4) shows Both and is stored as 15, while 16 has none of the four bits, shows None and is
// stored as 0.
INSTANTIATE_TEST_SUITE_P(
    Cases, ConfigurationDialog,
    testing::Values(DialogCase{0, res::kCfgMoveNone, 0}, DialogCase{1, res::kCfgMoveHorizontal, 0},
                    DialogCase{3, res::kCfgMoveHorizontal, 0},
                    DialogCase{8, res::kCfgMoveVertical, 0},
                    DialogCase{12, res::kCfgMoveVertical, 0}, DialogCase{6, res::kCfgMoveBoth, 0},
                    DialogCase{15, res::kCfgMoveBoth, 0}, DialogCase{16, res::kCfgMoveNone, 0}));

TEST(ConfigurationDialog, OkWritesTheChosenButtons) {
  StartedApp s;
  s.fakes.dialogs.expect([](FakeDialog& d, DialogEvents& e) {
    e.onInit(d);
    d.click(res::kCfgMoveVertical);
    d.click(res::kCfgTwoRows);
    e.onCommand(d, res::kIdOk);
  });
  EXPECT_EQ(EditSettings(s.app.settings, SettingsFileOf(s.app), s.app.platform.dialogs,
                         s.app.platform.help),
            1);
  EXPECT_EQ(s.fakes.profile.readString(kPath, "DUTYLOOM", "slt_auto_move", "", 5), "12");
  EXPECT_EQ(s.fakes.profile.readString(kPath, "DUTYLOOM", "no_macro_rows", "", 5), "2");
  EXPECT_EQ(s.app.settings.MacroRowsOnScreen, 2);
}

TEST(ConfigurationDialog, CancelAndHelpChangeNothing) {
  StartedApp s;
  s.fakes.dialogs.expect([](FakeDialog& d, DialogEvents& e) {
    e.onInit(d);
    d.click(res::kCfgMoveBoth);
    // Help leaves the dialog open, so it is the Cancel after it that drops the clicked choice.
    e.onCommand(d, res::kCfgHelp);
    EXPECT_FALSE(d.ended);
    e.onCommand(d, res::kIdCancel);
  });
  EXPECT_EQ(EditSettings(s.app.settings, SettingsFileOf(s.app), s.app.platform.dialogs,
                         s.app.platform.help),
            0);
  EXPECT_EQ(s.app.settings.SelectorAutoMove, 0);
  EXPECT_TRUE(s.fakes.profile.values.empty());
  EXPECT_EQ(s.fakes.help.opened, std::vector<int>{122});
}

TEST(ConfigurationDialog, FailedWriteKeepsTheValuesInEffectSilently) {
  StartedApp s;
  s.fakes.profile.failWrites = true;
  s.fakes.dialogs.expect([](FakeDialog& d, DialogEvents& e) {
    e.onInit(d);
    d.click(res::kCfgMoveHorizontal);
    e.onCommand(d, res::kIdOk);
  });
  // The result 1 tells that the dialog ended with OK, not that the file was written.
  EXPECT_EQ(EditSettings(s.app.settings, SettingsFileOf(s.app), s.app.platform.dialogs,
                         s.app.platform.help),
            1);
  EXPECT_EQ(s.app.settings.SelectorAutoMove, 3);
  EXPECT_TRUE(s.fakes.boxes.warnings.empty());
}

}  // namespace
}  // namespace dl
