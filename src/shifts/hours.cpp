#include "shifts/hours.h"

#include <algorithm>
#include <cstdio>

namespace dl {

namespace {

constexpr int kDay = 24 * 60;

// The text a cell shows: its field size's characters without the spaces after them.
std::string_view ShownText(const Worksheet& ws, int name, int day) {
  std::string_view text(ws.cell(name, day), static_cast<size_t>(CellTextLength[ws.FieldSize]));
  while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
  return text;
}

}  // namespace

bool IsNightShift(const ShiftTime& shift) {
  // The nights before, after and (for a whole day's shift) after the next day, in minutes from
  // the midnight the shift starts after.
  for (int night = -1; night <= 1; ++night) {
    int from = std::max(shift.start, night * kDay + 23 * 60);
    int to = std::min(shift.end(), night * kDay + 30 * 60);
    if (to - from >= 3 * 60) return true;
  }
  return false;
}

void ComputeHours(const Worksheet& ws, const ShiftCodeTable& codes, WorksheetHours& hours) {
  hours.people.clear();
  hours.notCounted.clear();
  char weekdayDigit = ws.headerField(header::kStartWeekday)[0];
  int startWeekday = weekdayDigit >= '0' && weekdayDigit <= '6' ? weekdayDigit - '0' : 0;
  for (int i = 0; i < ws.NameCount; ++i) {
    if (ws.isLabel(i) || ws.nameEntry(i)[1] == ' ') continue;
    PersonHours person;
    person.name = i;
    for (int d = 0; d < ws.DayCount; ++d) {
      std::string_view text = ShownText(ws, i, d);
      if (text.empty()) continue;
      CellShift cell = ReadCellShift(text, codes);
      if (cell.kind == CellShift::Kind::Other) {
        hours.notCounted.push_back({i, d, std::string(text)});
        continue;
      }
      if (cell.kind != CellShift::Kind::Shift) continue;
      int paid = cell.shift.length - cell.breakMinutes;
      person.weekMinutes[d / 7] += paid;
      person.totalMinutes += paid;
      if (cell.leave) continue;
      if (IsNightShift(cell.shift)) ++person.nights;
      int weekday = (startWeekday + d) % 7;
      if (weekday == 0 || weekday == 6) ++person.weekends;
    }
    hours.people.push_back(person);
  }
}

std::string HoursText(int minutes) {
  // Hundredths of an hour, rounded half up, without the zeros after the point.
  int hundredths = (minutes * 100 * 2 + 60) / 120;
  char text[24];
  std::snprintf(text, sizeof text, "%d.%02d", hundredths / 100, hundredths % 100);
  std::string out = text;
  while (out.back() == '0') out.pop_back();
  if (out.back() == '.') out.pop_back();
  return out;
}

}  // namespace dl
