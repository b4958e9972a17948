#pragma once
// The roster's check against working-time rules: too little rest between shifts, too many
// hours or too little rest in seven days, long runs of nights or of days, long shifts. Each
// breach is a finding that names the person, the days, the figure and how far it is off; the
// check warns and never refuses a roster.
#include <array>
#include <string>
#include <vector>

#include "model/worksheet.h"
#include "platform/profile.h"
#include "shifts/hours.h"
#include "shifts/shift_codes.h"

namespace dl {

// The rules, in the order the settings file and the dialog list them.
enum class CheckRule {
  MinRest,
  MaxHoursPer7Days,
  MinWeeklyRest,
  MaxNightsInRow,
  MinRestAfterNights,
  MaxDaysInRow,
  MaxShiftHours,
};
constexpr int kCheckRuleCount = 7;
// The largest number a rule may be set to: the hours of a week.
constexpr int kMaxRuleValue = 168;

// Each rule's number (hours, or nights or days for the runs); 0 turns a rule off.
struct CheckRules {
  std::array<int, kCheckRuleCount> values{11, 48, 35, 4, 46, 6, 13};

  int operator[](CheckRule rule) const { return values[static_cast<int>(rule)]; }
};

// The settings file's section of the rules and each rule's key, in the settings file's words.
std::string_view RosterCheckSection();
std::string_view CheckRuleKey(CheckRule rule);

// The rules of the settings file at path, and the lines of keys that held no whole number from
// 0 to 168 ("MinRestHours=eleven"), for which the default is kept.
struct ReadRules {
  CheckRules rules;
  std::vector<std::string> unread;
};
ReadRules ReadCheckRules(Profile& profile, const std::string& path);
// Writes each rule whose number differs from before, leaving every other line of the file as
// it was; false when a change could not be written.
bool WriteCheckRules(Profile& profile, const std::string& path, const CheckRules& before,
                     const CheckRules& after);
// A rule's number from its text: a whole number from 0 to 168, spaces around it allowed; -1
// when the text is none.
int ReadRuleValue(std::string_view text);

// One breach of a rule by one person. The days are worksheet days, the first and the last
// that the breach concerns (for a rest, the days of the shifts before and after it). figure is
// minutes for the hour rules and a count for the runs; limit is the rule's number in the same
// unit. rosterDays is the number of the window's seven days within the roster, below 7 when
// the window runs past one of its ends.
struct RosterFinding {
  int name = 0;
  int firstDay = 0;
  int lastDay = 0;
  CheckRule rule = CheckRule::MinRest;
  int figure = 0;
  int limit = 0;
  int rosterDays = 7;
};

struct RosterCheck {
  // In person, first day, last day and rule order.
  std::vector<RosterFinding> findings;
  // Cells that are neither empty, a code nor a shift: no period that holds one is checked.
  std::vector<UncountedCell> notChecked;
};

// Checks every person of the worksheet, skipping label rows and names starting with a space.
// A leave code is rest to the rest rules and paid hours to the hours rule; off codes and empty
// cells are rest. Days before and after the roster count as rest without hours, so that a
// window running past an end finds only what the roster's own days prove. check is filled
// anew, its storage kept.
void CheckRoster(const Worksheet& ws, const ShiftCodeTable& codes, const CheckRules& rules,
                 RosterCheck& check);

// A finding in the program's words: "ADAMS 05-Jan-2027 to 06-Jan-2027: rest 8:00 h, 3:00 h
// short of 11:00 h".
std::string FindingText(const Worksheet& ws, const RosterFinding& finding);
// A cell not checked in the program's words: "ADAMS 07-Jan-2027: not checked, "NIGHT"".
std::string NotCheckedText(const Worksheet& ws, const UncountedCell& cell);
// Minutes as hours and minutes: "8:00", "48:30".
std::string HoursMinutesText(int minutes);

}  // namespace dl
