#include "shifts/roster_check.h"

#include <algorithm>
#include <cstdio>
#include <initializer_list>

#include "model/dates.h"
#include "resources/dutyloom/strings.h"

namespace dl {

namespace {

constexpr int kDay = 24 * 60;

// The keys of the rules in the settings file, in rule order.
constexpr int kRuleKeys[kCheckRuleCount] = {
    res::kCheckMinRestKey,        res::kCheckMaxHoursPer7DaysKey,   res::kCheckMinWeeklyRestKey,
    res::kCheckMaxNightsInRowKey, res::kCheckMinRestAfterNightsKey, res::kCheckMaxDaysInRowKey,
    res::kCheckMaxShiftHoursKey,
};
// The texts of the findings, in rule order.
constexpr int kRuleTexts[kCheckRuleCount] = {
    res::kFindingMinRest,        res::kFindingMaxHoursPer7Days,   res::kFindingMinWeeklyRest,
    res::kFindingMaxNightsInRow, res::kFindingMinRestAfterNights, res::kFindingMaxDaysInRow,
    res::kFindingMaxShiftHours,
};

// Whether a rule counts in hours (and its figures are minutes) rather than in nights or days.
bool InHours(CheckRule rule) {
  return rule != CheckRule::MaxNightsInRow && rule != CheckRule::MaxDaysInRow;
}

// Whether a rule is broken by a figure above its number rather than below it.
bool IsMaximum(CheckRule rule) {
  return rule == CheckRule::MaxHoursPer7Days || rule == CheckRule::MaxNightsInRow ||
         rule == CheckRule::MaxDaysInRow || rule == CheckRule::MaxShiftHours;
}

// A text of the string table with "%1", "%2"... replaced by the arguments in turn.
std::string Fill(int id, std::initializer_list<std::string_view> args) {
  std::string_view pattern = res::String(id);
  std::string out;
  for (size_t i = 0; i < pattern.size(); ++i) {
    if (pattern[i] == '%' && i + 1 < pattern.size() && pattern[i + 1] >= '1' &&
        pattern[i + 1] <= '9') {
      size_t k = static_cast<size_t>(pattern[i + 1] - '1');
      if (k < args.size()) out += *(args.begin() + k);
      ++i;
    } else {
      out += pattern[i];
    }
  }
  return out;
}

std::string_view ShownText(const Worksheet& ws, int name, int day) {
  std::string_view text(ws.cell(name, day), static_cast<size_t>(CellTextLength[ws.FieldSize]));
  while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
  return text;
}

std::string_view PersonName(const Worksheet& ws, int name) {
  std::string_view text(ws.nameEntry(name) + 1, kNameEntrySize - 1);
  while (!text.empty() && (text.back() == ' ' || text.back() == 0)) text.remove_suffix(1);
  while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
  return text;
}

std::string_view DayDate(const Worksheet& ws, int day) {
  return std::string_view(ws.dayDate(day), kDateTextLength);
}

// What the check knows of one person's days: each work shift in minutes from the roster's
// first midnight, paid minutes (leave included), nights, and the cells that did not read,
// counted from the first day so that any span of days can be asked for one.
struct PersonDays {
  int days = 0;
  std::array<bool, kMaxDays> work{};
  std::array<bool, kMaxDays> night{};
  std::array<int, kMaxDays> start{};
  std::array<int, kMaxDays> end{};
  std::array<int, kMaxDays> paid{};
  std::array<int, kMaxDays + 1> unreadBefore{};

  // Whether a cell of days first to last (clipped to the roster) did not read.
  bool unreadIn(int first, int last) const {
    first = std::max(first, 0);
    last = std::min(last, days - 1);
    return first <= last && unreadBefore[last + 1] != unreadBefore[first];
  }
};

// One window of seven days that breaks a rule, and by how much.
struct WindowBreach {
  bool breached = false;
  int figure = 0;
  int excess = 0;
  int first = 0;
  int last = 0;
  int rosterDays = 0;
};

class PersonCheck {
 public:
  PersonCheck(const PersonDays& p, const CheckRules& rules, int name,
              std::vector<RosterFinding>& out)
      : p_(p), rules_(rules), name_(name), out_(out) {}

  void run() {
    restBetweenShifts();
    shiftLengths();
    runs(CheckRule::MaxDaysInRow, p_.work);
    runs(CheckRule::MaxNightsInRow, p_.night);
    restAfterNights();
    windows(CheckRule::MaxHoursPer7Days);
    windows(CheckRule::MinWeeklyRest);
  }

 private:
  void add(int first, int last, CheckRule rule, int figure, int limit, int rosterDays = 7) {
    out_.push_back({name_, first, last, rule, figure, limit, rosterDays});
  }

  int limitOf(CheckRule rule) const { return rules_[rule] * (InHours(rule) ? 60 : 1); }

  void restBetweenShifts() {
    int limit = limitOf(CheckRule::MinRest);
    if (limit == 0) return;
    int previous = -1;
    for (int d = 0; d < p_.days; ++d) {
      if (!p_.work[d]) continue;
      if (previous >= 0) {
        // Shifts that overlap leave no rest at all.
        int rest = std::max(p_.start[d] - p_.end[previous], 0);
        if (rest < limit && !p_.unreadIn(previous, d)) {
          add(previous, d, CheckRule::MinRest, rest, limit);
        }
      }
      previous = d;
    }
  }

  void shiftLengths() {
    int limit = limitOf(CheckRule::MaxShiftHours);
    if (limit == 0) return;
    for (int d = 0; d < p_.days; ++d) {
      int length = p_.end[d] - p_.start[d];
      if (p_.work[d] && length > limit) add(d, d, CheckRule::MaxShiftHours, length, limit);
    }
  }

  // Each run of days on which marked holds that is longer than the rule allows, as one finding.
  void runs(CheckRule rule, const std::array<bool, kMaxDays>& marked) {
    int limit = limitOf(rule);
    if (limit == 0) return;
    int d = 0;
    while (d < p_.days) {
      if (!marked[d]) {
        ++d;
        continue;
      }
      int first = d;
      while (d < p_.days && marked[d]) ++d;
      if (d - first > limit) add(first, d - 1, rule, d - first, limit);
    }
  }

  void restAfterNights() {
    int limit = limitOf(CheckRule::MinRestAfterNights);
    if (limit == 0) return;
    for (int last = 1; last < p_.days; ++last) {
      // The last night of a run of two or more.
      if (!p_.night[last] || !p_.night[last - 1]) continue;
      if (last + 1 < p_.days && p_.night[last + 1]) continue;
      int next = last + 1;
      while (next < p_.days && !p_.work[next]) ++next;
      // A rest that reaches the roster's end may go on past it.
      if (next == p_.days) continue;
      int rest = std::max(p_.start[next] - p_.end[last], 0);
      if (rest < limit && !p_.unreadIn(last, next)) {
        add(last, next, CheckRule::MinRestAfterNights, rest, limit);
      }
    }
  }

  // The window of seven days starting on day first (which may lie before the roster), judged
  // by the rule; days outside the roster are rest without hours.
  WindowBreach window(CheckRule rule, int first, int limit) const {
    WindowBreach w;
    w.first = std::max(first, 0);
    w.last = std::min(first + 6, p_.days - 1);
    w.rosterDays = w.last - w.first + 1;
    if (p_.unreadIn(w.first, w.last)) return w;
    if (rule == CheckRule::MaxHoursPer7Days) {
      for (int d = w.first; d <= w.last; ++d) w.figure += p_.paid[d];
      w.breached = w.figure > limit;
      w.excess = w.figure - limit;
      return w;
    }
    // The longest stretch within the window that no work shift covers; a shift of the day
    // before the window may reach into it.
    int from = first * kDay;
    int to = (first + 7) * kDay;
    int covered = from;
    int longest = 0;
    for (int d = std::max(first - 1, 0); d <= w.last; ++d) {
      if (!p_.work[d]) continue;
      int s = std::max(p_.start[d], from);
      int e = std::min(p_.end[d], to);
      if (e <= s) continue;
      longest = std::max(longest, s - covered);
      covered = std::max(covered, e);
    }
    longest = std::max(longest, to - covered);
    w.figure = longest;
    w.breached = longest < limit;
    w.excess = limit - longest;
    return w;
  }

  // Every window of seven days that holds a roster day is judged. Of the breaching windows
  // that start within a week of the first one, the worst (then the one with most roster days,
  // then the earliest) is the finding, and the windows it overlaps are not reported again, so
  // that a long breach gives one finding a week rather than one a day.
  void windows(CheckRule rule) {
    int limit = limitOf(rule);
    if (limit == 0) return;
    int first = -6;
    while (first < p_.days) {
      WindowBreach best = window(rule, first, limit);
      if (!best.breached) {
        ++first;
        continue;
      }
      int bestFirst = first;
      for (int other = first + 1; other <= first + 6 && other < p_.days; ++other) {
        WindowBreach w = window(rule, other, limit);
        if (!w.breached) continue;
        if (w.excess > best.excess || (w.excess == best.excess && w.rosterDays > best.rosterDays)) {
          best = w;
          bestFirst = other;
        }
      }
      add(best.first, best.last, rule, best.figure, limit, best.rosterDays);
      first = bestFirst + 7;
    }
  }

  const PersonDays& p_;
  const CheckRules& rules_;
  int name_;
  std::vector<RosterFinding>& out_;
};

}  // namespace

std::string_view RosterCheckSection() {
  return res::String(res::kRosterCheckSection);
}

std::string_view CheckRuleKey(CheckRule rule) {
  return res::String(kRuleKeys[static_cast<int>(rule)]);
}

int ReadRuleValue(std::string_view text) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
  if (text.empty() || text.size() > 3) return -1;
  int n = 0;
  for (char c : text) {
    if (c < '0' || c > '9') return -1;
    n = n * 10 + (c - '0');
  }
  return n <= kMaxRuleValue ? n : -1;
}

ReadRules ReadCheckRules(Profile& profile, const std::string& path) {
  ReadRules read;
  for (int r = 0; r < kCheckRuleCount; ++r) {
    std::string_view key = CheckRuleKey(static_cast<CheckRule>(r));
    std::string text = profile.readString(path, RosterCheckSection(), key, "", 80);
    if (text.empty()) continue;
    int value = ReadRuleValue(text);
    if (value < 0) {
      read.unread.push_back(std::string(key) + "=" + text);
    } else {
      read.rules.values[r] = value;
    }
  }
  return read;
}

bool WriteCheckRules(Profile& profile, const std::string& path, const CheckRules& before,
                     const CheckRules& after) {
  bool ok = true;
  for (int r = 0; r < kCheckRuleCount; ++r) {
    if (before.values[r] == after.values[r]) continue;
    ok = profile.writeString(path, RosterCheckSection(), CheckRuleKey(static_cast<CheckRule>(r)),
                             std::to_string(after.values[r])) &&
         ok;
  }
  return ok;
}

void CheckRoster(const Worksheet& ws, const ShiftCodeTable& codes, const CheckRules& rules,
                 RosterCheck& check) {
  check.findings.clear();
  check.notChecked.clear();
  PersonDays p;
  p.days = ws.DayCount;
  for (int i = 0; i < ws.NameCount; ++i) {
    if (ws.isLabel(i) || ws.nameEntry(i)[1] == ' ') continue;
    for (int d = 0; d < ws.DayCount; ++d) {
      p.work[d] = p.night[d] = false;
      p.start[d] = p.end[d] = d * kDay;
      p.paid[d] = 0;
      p.unreadBefore[d + 1] = p.unreadBefore[d];
      std::string_view text = ShownText(ws, i, d);
      if (text.empty()) continue;
      CellShift cell = ReadCellShift(text, codes);
      if (cell.kind == CellShift::Kind::Other) {
        ++p.unreadBefore[d + 1];
        check.notChecked.push_back({i, d, std::string(text)});
        continue;
      }
      if (cell.kind != CellShift::Kind::Shift) continue;
      p.paid[d] = cell.shift.length - cell.breakMinutes;
      if (cell.leave) continue;
      p.work[d] = true;
      p.night[d] = IsNightShift(cell.shift);
      p.start[d] = d * kDay + cell.shift.start;
      p.end[d] = d * kDay + cell.shift.end();
    }
    size_t from = check.findings.size();
    PersonCheck(p, rules, i, check.findings).run();
    std::sort(check.findings.begin() + static_cast<std::ptrdiff_t>(from), check.findings.end(),
              [](const RosterFinding& a, const RosterFinding& b) {
                if (a.firstDay != b.firstDay) return a.firstDay < b.firstDay;
                if (a.lastDay != b.lastDay) return a.lastDay < b.lastDay;
                return a.rule < b.rule;
              });
  }
}

std::string HoursMinutesText(int minutes) {
  char text[24];
  std::snprintf(text, sizeof text, "%d:%02d", minutes / 60, minutes % 60);
  return text;
}

std::string FindingText(const Worksheet& ws, const RosterFinding& f) {
  std::string out =
      f.firstDay == f.lastDay
          ? Fill(res::kFindingOneDay, {PersonName(ws, f.name), DayDate(ws, f.firstDay)})
          : Fill(res::kFindingDays,
                 {PersonName(ws, f.name), DayDate(ws, f.firstDay), DayDate(ws, f.lastDay)});
  int off = IsMaximum(f.rule) ? f.figure - f.limit : f.limit - f.figure;
  auto number = [&](int value) {
    return InHours(f.rule) ? HoursMinutesText(value) : std::to_string(value);
  };
  out +=
      Fill(kRuleTexts[static_cast<int>(f.rule)], {number(f.figure), number(off), number(f.limit)});
  if (f.rosterDays < 7) out += Fill(res::kFindingPartWindow, {std::to_string(f.rosterDays)});
  return out;
}

std::string NotCheckedText(const Worksheet& ws, const UncountedCell& cell) {
  return Fill(res::kFindingNotChecked,
              {PersonName(ws, cell.name), DayDate(ws, cell.day), cell.text});
}

}  // namespace dl
