/*
 * Checks rosters against seven working-time rules, and the reading and writing of their limits in
 * a settings file. A Roster puts names and cells into a worksheet; lines() then runs CheckRoster
 * on it and turns the result into text, so the tests compare whole sentences with their dates and
 * hours. The default limits are 11 hours of rest, 48 hours of work and 35 hours of rest in 7 days,
 * 4 nights in a row, 46 hours after nights, 6 days in a row and 13 hours a shift. The last two
 * tests use no worksheet.
 */
#include "shifts/roster_check.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/private_profile.h"
#include "support/fake_file_system.h"
#include "support/fake_platform.h"
#include "support/sample_worksheet.h"

namespace dl::test {
namespace {

const std::string kPath = "/home/ann/.config/dutyloom/DUTYLOOM.ini";

ShiftCodeTable WardCodes() {
  ShiftCodeTable codes;
  // LD lasts 12 hours but pays 11, which lets a case tell the length of a shift from its paid
  // hours.
  codes.codes = {*ReadShiftCode("N", "23:00-07:00,30"), *ReadShiftCode("LD", "7A-7P,60"),
                 *ReadShiftCode("AL", "7A-3P,leave"), *ReadShiftCode("OFF", "off")};
  return codes;
}

// A roster of two weeks from Tuesday 05-Jan-2027 with one row a person, each given its cells
// from the first day on; a name starting with "~" is a label row.
struct Roster {
  StartedApp s;

  explicit Roster(const std::vector<std::pair<std::string, std::vector<std::string>>>& rows,
                  int weeks = 2) {
    SetWeekCount(s.app, weeks);
    SetStartDate(s.app, "05-Jan-2027");
    s.app.ws.FieldSize = 3;
    for (const auto& [name, cells] : rows) {
      bool label = name[0] == '~';
      AddName(s.app, label ? name.substr(1) : name, label);
      for (size_t d = 0; d < cells.size(); ++d) {
        // AddName has just raised NameCount, so the last row is this person's; the cells can be
        // set only after it.
        SetCell(s.app, s.app.ws.NameCount - 1, static_cast<int>(d), cells[d]);
      }
    }
  }

  // The check's lines: the findings, then the cells not checked.
  std::vector<std::string> lines(const CheckRules& rules = {}) {
    // A fresh result for each call, so one roster can be checked again with other rules.
    RosterCheck check;
    CheckRoster(s.app.ws, WardCodes(), rules, check);
    std::vector<std::string> out;
    for (const RosterFinding& f : check.findings) out.push_back(FindingText(s.app.ws, f));
    for (const UncountedCell& c : check.notChecked) out.push_back(NotCheckedText(s.app.ws, c));
    return out;
  }
};

// Many cases come in pairs, one exactly at a limit and one just past it. Rest runs from the end of
// a shift to the start of the next: 11P-7A ends at 7A on the next day, so 6P leaves 11 hours and
// 5P leaves 10. The longer rest after nights applies from two nights on: the second 11P-7A ends at
// 7A on 7 January, from where 5A on the 9th is 46 hours away and 4A is 45.
TEST(RosterCheck, EachRuleAtItsBorder) {
  // Leave pays hours but is no work: seven days with two of AL make 56 hours, yet no run of seven
  // days, and the rest around a leave day goes on through it. A code's break is taken off, so four
  // LD and 7A-11A make 4 * 11 + 4 = 48 hours.
  struct Case {
    const char* what;
    std::vector<std::string> cells;
    std::vector<std::string> lines;
  };
  const std::vector<std::string> none;
  // The weekly rest is measured in windows of seven whole days. After six days of 11A-1P the last
  // shift leaves 11 hours of its own day and 24 of the seventh, 35 in all; ending at 1:01P leaves
  // 34:59. A window may reach past the roster, where the day counts as free: 11A-3P on the last
  // day leaves 9 + 24 = 33 hours.
  const Case cases[] = {
      {"a night, then a late shift after 11 hours", {"11P-7A", "6P-11P"}, none},
      {"a night, then a late shift after 10 hours",
       {"11P-7A", "5P-11P"},
       {"ADAMS 05-Jan-2027 to 06-Jan-2027: rest 10:00 h, 1:00 h short of 11:00 h"}},
      {"a night, then an early shift",
       {"11P-7A", "7A-3P"},
       {"ADAMS 05-Jan-2027 to 06-Jan-2027: rest 0:00 h, 11:00 h short of 11:00 h"}},
      {"rest of exactly 11:00", {"7A-3P", "2A-10A"}, none},
      {"rest of 10:59",
       {"7A-3P", "0159-0900"},
       {"ADAMS 05-Jan-2027 to 06-Jan-2027: rest 10:59 h, 0:01 h short of 11:00 h"}},
      {"48:00 in 7 days", {"8A-4P", "8A-4P", "8A-4P", "", "8A-4P", "8A-4P", "8A-4P"}, none},
      {"48:30 in 7 days",
       {"8A-4P", "8A-4P", "8A-4:30P", "", "8A-4P", "8A-4P", "8A-4P"},
       {"ADAMS 05-Jan-2027 to 11-Jan-2027: 48:30 h in 7 days, 0:30 h over 48:00 h"}},
      {"4 nights in a row", {"11P-7A", "11P-7A", "11P-7A", "11P-7A"}, none},
      {"5 nights in a row",
       {"11P-7A", "11P-7A", "11P-7A", "11P-7A", "11P-7A"},
       {"ADAMS 05-Jan-2027 to 09-Jan-2027: 5 nights in a row, 1 over 4"}},
      {"46 hours after two nights", {"11P-7A", "11P-7A", "", "", "5A-1P"}, none},
      {"45 hours after two nights",
       {"11P-7A", "11P-7A", "", "", "4A-12P"},
       {"ADAMS 06-Jan-2027 to 09-Jan-2027: rest after nights 45:00 h, 1:00 h short of 46:00 h"}},
      {"one night is no run of nights", {"", "11P-7A", "", "4A-12P"}, none},
      {"6 days in a row, 35 hours of rest in each week",
       {"11A-1P", "11A-1P", "11A-1P", "11A-1P", "11A-1P", "11A-1P"},
       none},
      {"the 7th day in a row",
       {"11A-1P", "11A-1P", "11A-1P", "11A-1P", "11A-1P", "11A-1P", "11A-1P"},
       {"ADAMS 05-Jan-2027 to 11-Jan-2027: longest rest in 7 days 22:00 h, 13:00 h short of "
        "35:00 h",
        "ADAMS 05-Jan-2027 to 11-Jan-2027: 7 days in a row, 1 over 6"}},
      {"weekly rest of 34:59",
       {"11A-1:01P", "11A-1:01P", "11A-1:01P", "11A-1:01P", "11A-1:01P", "11A-1:01P"},
       {"ADAMS 05-Jan-2027 to 11-Jan-2027: longest rest in 7 days 34:59 h, 0:01 h short of "
        "35:00 h"}},
      {"a 13-hour shift", {"7A-8P", "7A-8P"}, none},
      {"a 14-hour shift",
       {"7A-8P", "7A-9P"},
       {"ADAMS 06-Jan-2027: shift 14:00 h, 1:00 h over 13:00 h"}},
      {"leave is rest between shifts", {"11P-7A", "AL", "7A-3P"}, none},
      {"an off code is rest between shifts", {"11P-7A", "off", "7A-3P"}, none},
      {"leave counts its hours",
       {"7A-3P", "7A-3P", "7A-3P", "AL", "AL", "7A-3P", "7A-3P"},
       {"ADAMS 05-Jan-2027 to 11-Jan-2027: 56:00 h in 7 days, 8:00 h over 48:00 h"}},
      {"leave breaks a run of days",
       {"11A-1P", "11A-1P", "11A-1P", "AL", "11A-1P", "11A-1P", "11A-1P"},
       none},
      {"a code's break is no paid hour", {"LD", "LD", "", "LD", "LD", "7A-11A"}, none},
      {"a week running past the roster's end",
       {"", "", "", "", "", "", "", "", "11A-3P", "11A-3P", "11A-3P", "11A-3P", "11A-3P", "11A-3P"},
       {"ADAMS 13-Jan-2027 to 18-Jan-2027: longest rest in 7 days 33:00 h, 2:00 h short of "
        "35:00 h (6 of its 7 days in the roster)"}},
      {"a night on the roster's last day",
       {"", "", "", "", "", "", "", "", "", "", "", "", "11P-7A", "11P-7A"},
       none},
      {"a cell that does not read hides the rest across it",
       {"7P-7P", "NIGHT", "2A-10A"},
       {"ADAMS 05-Jan-2027: shift 24:00 h, 11:00 h over 13:00 h",
        "ADAMS 06-Jan-2027: not checked, \"NIGHT\""}},
      {"a cell that does not read breaks no other finding",
       {"11P-7A", "5P-11P", "", "NIGHT"},
       {"ADAMS 05-Jan-2027 to 06-Jan-2027: rest 10:00 h, 1:00 h short of 11:00 h",
        "ADAMS 08-Jan-2027: not checked, \"NIGHT\""}},
      {"a cell that does not read is no day of a run",
       {"11A-1P", "11A-1P", "11A-1P", "7A-3Q", "11A-1P", "11A-1P", "11A-1P", "", "", "", "11A-1P"},
       {"ADAMS 08-Jan-2027: not checked, \"7A-3Q\""}},
  };
  for (const Case& c : cases) {
    Roster roster({{"ADAMS", c.cells}});
    // An unreadable cell is taken neither as work nor as rest. 7P-7P ends at 7P on the 6th, and 2A
    // on the 7th would be 7 hours later, but NIGHT lies between, so that rest is not judged.
    EXPECT_EQ(roster.lines(), c.lines) << c.what;
  }
}

TEST(RosterCheck, ARuleAtZeroFindsNothingAndLeavesTheOthers) {
  // One person for each rule, each breaking that rule (and the 7th day also the weekly rest).
  Roster roster({
      {"REST", {"11P-7A", "7A-3P"}},
      {"HOURS", {"7A-3P", "7A-3P", "7A-3P", "AL", "AL", "7A-3P", "7A-3P"}},
      {"WEEKLY", {"11A-1:01P", "11A-1:01P", "11A-1:01P", "11A-1:01P", "11A-1:01P", "11A-1:01P"}},
      {"NIGHTS", {"11P-7A", "11P-7A", "11P-7A", "11P-7A", "11P-7A"}},
      {"AFTER", {"11P-7A", "11P-7A", "", "4A-12P"}},
      {"DAYS", {"11A-1P", "11A-1P", "11A-1P", "11A-1P", "11A-1P", "11A-1P", "11A-1P"}},
      {"LONG", {"7A-9P"}},
  });
  // Seven people give eight lines, because DAYS also has a longest rest of just 22 hours. The
  // others break one rule alone: AFTER, for instance, rests 21 hours after its second night,
  // enough for 11 but not for 46.
  std::vector<std::string> all = roster.lines();
  ASSERT_EQ(all.size(), 8u);
  // Words that pick out the lines of one rule. Where lines share "short of", the limit has to tell
  // them apart: 11:00, 35:00 or 46:00.
  const std::pair<CheckRule, const char*> rules[] = {
      {CheckRule::MinRest, " h short of 11:00 h"},
      {CheckRule::MaxHoursPer7Days, " h over 48:00 h"},
      {CheckRule::MinWeeklyRest, ": longest rest in 7 days "},
      {CheckRule::MaxNightsInRow, " nights in a row, "},
      {CheckRule::MinRestAfterNights, ": rest after nights "},
      {CheckRule::MaxDaysInRow, " days in a row, "},
      {CheckRule::MaxShiftHours, ": shift "},
  };
  for (const auto& [rule, words] : rules) {
    std::vector<std::string> kept;
    for (const std::string& line : all) {
      if (line.find(words) == std::string::npos) kept.push_back(line);
    }
    // The words must have taken out at least one line, or the comparison below would prove nothing
    // about this rule.
    ASSERT_LT(kept.size(), all.size()) << words;
    CheckRules off;
    off.values[static_cast<int>(rule)] = 0;
    EXPECT_EQ(roster.lines(off), kept) << words;
  }
  CheckRules allOff;
  allOff.values.fill(0);
  EXPECT_EQ(roster.lines(allOff), std::vector<std::string>());
}

TEST(RosterCheck, PeopleAreCheckedApartInNameOrder) {
  // A label row and a hidden name between two people: neither the label's cells nor the
  // hidden name's shifts reach the people around them.
  Roster roster({
      {"ADAMS", {"11P-7A", "", "", "", "", "", "", "", "7A-9P"}},
      {"~WARD 7", {}},
      {" HIDDEN", {"7A-3P", "7A-3P", "7A-3P", "7A-3P", "7A-3P", "7A-3P", "7A-3P", "7A-3P"}},
      {"BAKER", {"", "7A-3P", "", "", "11P-7A", "5P-11P"}},
  });
  // ADAMS's line of 13 January comes before BAKER's of the 9th because findings are grouped by
  // person. The eight days in a row of HIDDEN would break the limit of six if they counted.
  EXPECT_EQ(roster.lines(), (std::vector<std::string>{
                                "ADAMS 13-Jan-2027: shift 14:00 h, 1:00 h over 13:00 h",
                                "BAKER 09-Jan-2027 to 10-Jan-2027: rest 10:00 h, 1:00 h short of "
                                "11:00 h",
                            }));
}

TEST(RosterCheck, ALongBreachIsOneFindingAWeek) {
  // 12-hour days for three weeks: every window breaks the hours and the weekly rest, and each
  // is reported once a week at its worst.
  std::vector<std::string> cells(21, "7A-7P");
  Roster roster({{"ADAMS", cells}}, 3);
  CheckRules rules;
  // 21 working days would also be one long run, so that rule is off to leave the two weekly ones.
  rules.values[static_cast<int>(CheckRule::MaxDaysInRow)] = 0;
  // Fifteen full windows fit into 21 days, and they fold into three that do not overlap. 7 * 12 =
  // 84 hours is 36 over 48, and the 12 hours between shifts are 23 short of 35.
  EXPECT_EQ(roster.lines(rules),
            (std::vector<std::string>{
                "ADAMS 05-Jan-2027 to 11-Jan-2027: 84:00 h in 7 days, 36:00 h over 48:00 h",
                "ADAMS 05-Jan-2027 to 11-Jan-2027: longest rest in 7 days 12:00 h, 23:00 h "
                "short of 35:00 h",
                "ADAMS 12-Jan-2027 to 18-Jan-2027: 84:00 h in 7 days, 36:00 h over 48:00 h",
                "ADAMS 12-Jan-2027 to 18-Jan-2027: longest rest in 7 days 12:00 h, 23:00 h "
                "short of 35:00 h",
                "ADAMS 19-Jan-2027 to 25-Jan-2027: 84:00 h in 7 days, 36:00 h over 48:00 h",
                "ADAMS 19-Jan-2027 to 25-Jan-2027: longest rest in 7 days 12:00 h, 23:00 h "
                "short of 35:00 h",
            }));
}

TEST(RosterCheck, RulesComeFromTheSettingsFileAndGoBackLineByLine) {
  // Spaces around the equals sign and keys in other letter case have to be accepted, and the key
  // of the same name in [Other] ignored.
  const std::string before =
      "; ward 7\r\n"
      "[DUTYLOOM]\r\n"
      "no_macro_rows=2\r\n"
      "\r\n"
      "[Roster check]\r\n"
      "MinRestHours = 12 \r\n"
      "maxshifthours=0\r\n"
      "MaxNightsInRow=five\r\n"
      "MaxDaysInRow=169\r\n"
      "\r\n"
      "[Other]\r\n"
      "MinRestHours=1\r\n";
  FakeFileSystem fs;
  fs.addFile(kPath, before);
  PrivateProfile profile(fs);
  ReadRules read = ReadCheckRules(profile, kPath);
  // Missing and unreadable lines give the defaults: 48, 35 and 46 have no line, five is no number,
  // and 169 is over 168.
  EXPECT_EQ(read.rules.values, (std::array<int, kCheckRuleCount>{12, 48, 35, 4, 46, 6, 0}));
  EXPECT_EQ(read.unread, (std::vector<std::string>{"MaxNightsInRow=five", "MaxDaysInRow=169"}));

  CheckRules after = read.rules;
  after.values[static_cast<int>(CheckRule::MinRest)] = 10;
  after.values[static_cast<int>(CheckRule::MaxHoursPer7Days)] = 60;
  // The old rules are passed along to find what changed. The default standing in for five is the
  // same in both, so that line stays as it was.
  ASSERT_TRUE(WriteCheckRules(profile, kPath, read.rules, after));
  std::string written = fs.contents(kPath);
  // A value is replaced in its own line, keeping the space before it but not the one behind; the
  // new key goes after the last line of its section.
  EXPECT_EQ(written,
            "; ward 7\r\n"
            "[DUTYLOOM]\r\n"
            "no_macro_rows=2\r\n"
            "\r\n"
            "[Roster check]\r\n"
            "MinRestHours = 10\r\n"
            "maxshifthours=0\r\n"
            "MaxNightsInRow=five\r\n"
            "MaxDaysInRow=169\r\n"
            "MaxHoursPer7Days=60\r\n"
            "\r\n"
            "[Other]\r\n"
            "MinRestHours=1\r\n");
  EXPECT_EQ(ReadCheckRules(profile, kPath).rules.values,
            (std::array<int, kCheckRuleCount>{10, 60, 35, 4, 46, 6, 0}));
  // Unchanged rules write nothing.
  ASSERT_TRUE(WriteCheckRules(profile, kPath, after, after));
  EXPECT_EQ(fs.contents(kPath), written);
}

TEST(RosterCheck, ARuleIsAWholeNumberOfAWeeksHoursAtMost) {
  // 168 is 7 * 24. Zero is a valid value, which switches a rule off, so a refusal is told by -1.
  const std::pair<const char*, int> cases[] = {
      {"0", 0}, {"168", 168}, {" 11 ", 11}, {"007", 7}, {"169", -1},  {"-1", -1},
      {"", -1}, {"1.5", -1},  {"1e2", -1},  {"x", -1},  {"1000", -1},
  };
  for (const auto& [text, value] : cases) EXPECT_EQ(ReadRuleValue(text), value) << text;
}

}  // namespace
}  // namespace dl::test
