// Feeds arbitrary bytes to the roster check as a roster: the first bytes choose the rules and
// the weeks, each line after them is one person's cells, separated by "|", and a line starting
// with "~" is a label row. Nothing may crash, and every finding must keep to what it claims:
// days within the roster and in order, a figure on the breaking side of its rule, no rule at 0
// reporting, no cell that did not read inside its days, and the findings in person and day order.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "model/view.h"
#include "model/worksheet.h"
#include "platform/memory.h"
#include "shifts/roster_check.h"
#include "support/fake_clock.h"

namespace {

void Check(bool condition) {
  if (!condition) std::abort();
}

bool IsMaximum(dl::CheckRule rule) {
  return rule == dl::CheckRule::MaxHoursPer7Days || rule == dl::CheckRule::MaxNightsInRow ||
         rule == dl::CheckRule::MaxDaysInRow || rule == dl::CheckRule::MaxShiftHours;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 8) return 0;
  dl::CheckRules rules;
  // Small numbers make the rules bite; a byte's top bit keeps the default.
  for (int r = 0; r < dl::kCheckRuleCount; ++r) {
    if (!(data[r] & 0x80)) rules.values[r] = data[r] % 64;
  }
  int weeks = 1 + data[7] % dl::kMaxWeeks;
  std::string_view text(reinterpret_cast<const char*>(data) + 8, size - 8);

  dl::Worksheet ws;
  dl::View view;
  dl::test::FakeClock clock;
  dl::Memory memory;
  if (!dl::ObtainWorksheetTables(ws)) return 0;
  dl::ResetWorksheet(ws, view, clock);
  ws.FieldSize = 3;
  ws.WeekCount = static_cast<int16_t>(weeks);
  ws.DayCount = static_cast<int16_t>(7 * weeks);
  size_t from = 0;
  while (from < text.size() && ws.NameCount < dl::kMaxNames) {
    size_t end = text.find('\n', from);
    if (end == std::string_view::npos) end = text.size();
    std::string_view line = text.substr(from, end - from);
    from = end + 1;
    bool label = !line.empty() && line[0] == '~';
    int i = ws.NameCount++;
    (*ws.Rows)[i] = dl::NewRow(memory, ws.DayCount, label);
    char* entry = ws.nameEntry(i);
    entry[0] = label ? dl::kLabelKind : dl::kPersonKind;
    std::memset(entry + 1, ' ', dl::kNameEntrySize - 1);
    entry[1] = static_cast<char>('A' + i % 26);
    if (label) continue;
    int day = 0;
    size_t cellFrom = 0;
    while (cellFrom <= line.size() && day < ws.DayCount) {
      size_t bar = line.find('|', cellFrom);
      if (bar == std::string_view::npos) bar = line.size();
      dl::FillCellText(ws.cell(i, day++), line.substr(cellFrom, bar - cellFrom));
      cellFrom = bar + 1;
    }
  }

  dl::ShiftCodeTable codes;
  codes.codes = {*dl::ReadShiftCode("N", "23:00-07:00,30"), *dl::ReadShiftCode("AL", "7A-3P,leave"),
                 *dl::ReadShiftCode("OFF", "off")};
  dl::RosterCheck check;
  dl::CheckRoster(ws, codes, rules, check);
  for (size_t k = 0; k < check.findings.size(); ++k) {
    const dl::RosterFinding& f = check.findings[k];
    Check(f.name >= 0 && f.name < ws.NameCount && !ws.isLabel(f.name));
    Check(0 <= f.firstDay && f.firstDay <= f.lastDay && f.lastDay < ws.DayCount);
    Check(f.rosterDays >= 1 && f.rosterDays <= 7);
    Check(rules[f.rule] != 0);
    Check(IsMaximum(f.rule) ? f.figure > f.limit : f.figure < f.limit && f.figure >= 0);
    for (const dl::UncountedCell& cell : check.notChecked) {
      Check(cell.name != f.name || cell.day < f.firstDay || cell.day > f.lastDay);
    }
    if (k > 0) {
      const dl::RosterFinding& e = check.findings[k - 1];
      Check(e.name < f.name || (e.name == f.name && e.firstDay <= f.firstDay));
    }
    Check(!dl::FindingText(ws, f).empty());
  }
  return 0;
}
