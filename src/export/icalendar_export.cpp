#include "export/icalendar_export.h"

#include <cstdio>
#include <set>

#include "export/export_text.h"
#include "loading/loading.h"
#include "model/worksheet.h"
#include "shifts/shift_reader.h"

namespace dl {

namespace {

std::string DateValue(const CivilDate& d) {
  char text[16];
  std::snprintf(text, sizeof text, "%04d%02d%02d", d.year, d.month, d.day);
  return text;
}

// A floating local time: the clock time of wherever the calendar is read.
std::string DateTimeValue(const CivilDate& d, int hhmm) {
  char text[24];
  std::snprintf(text, sizeof text, "T%02d%02d00", hhmm / 100, hhmm % 100);
  return DateValue(d) + text;
}

std::string StampValue(const UtcTime& t) {
  char text[24];
  std::snprintf(text, sizeof text, "%04d%02d%02dT%02d%02d%02dZ", t.year, t.month, t.day, t.hour,
                t.minute, t.second);
  return text;
}

// Minutes after midnight as the hours x 100 + minutes of DateTimeValue.
int ClockValue(int minutes) {
  return minutes / 60 * 100 + minutes % 60;
}

// The lines of one cell's event between BEGIN and END.
void AppendEvent(std::string& out, const Worksheet& ws, int name, int day, const CellShift& cell,
                 const std::string& stem, const std::string& stamp) {
  CivilDate date = WorksheetDayDate(ws, day);
  CivilDate next = WorksheetDayDate(ws, day + 1);
  std::string_view text = CellShownText(ws, name, day);
  std::string summary(text);

  out += FoldCalendarLine("BEGIN:VEVENT");
  out += FoldCalendarLine("UID:" + DateValue(date) + "-" + stem + "@dutyloom");
  out += FoldCalendarLine("DTSTAMP:" + stamp);
  const char* bytes = ws.cell(name, day);
  int16_t start = 0, end = 0;
  bool ranged = false;
  // Single times read only where a clock time fits: the two widest field sizes.
  bool single = ((ws.FieldSize == 3 && ParseTimeRange(bytes, 11, &start, &end, &ranged)) ||
                 (ws.FieldSize == 2 && ParseTimeRange(bytes, 6, &start, &end, &ranged))) &&
                !ranged;
  if (cell.kind == CellShift::Kind::Shift) {
    const ShiftTime& shift = cell.shift;
    CivilDate last = WorksheetDayDate(ws, day + shift.end() / (24 * 60));
    out += FoldCalendarLine("DTSTART:" + DateTimeValue(date, ClockValue(shift.start)));
    out += FoldCalendarLine("DTEND:" + DateTimeValue(last, ClockValue(shift.end() % (24 * 60))));
    if (cell.code) summary = cell.code->code + " " + ShiftText(shift);
  } else if (single) {
    // A single time is when the assignment starts; its end is not known.
    out += FoldCalendarLine("DTSTART:" + DateTimeValue(date, start));
  } else {
    out += FoldCalendarLine("DTSTART;VALUE=DATE:" + DateValue(date));
    out += FoldCalendarLine("DTEND;VALUE=DATE:" + DateValue(next));
  }
  out += FoldCalendarLine("SUMMARY:" + CalendarEscape(ExportUtf8(summary)));
  out += FoldCalendarLine("END:VEVENT");
}

// Whether a cell makes an event: it holds a text that is no off code.
bool MakesEvent(const CellShift& cell) {
  return cell.kind == CellShift::Kind::Shift || cell.kind == CellShift::Kind::Other;
}

}  // namespace

std::string CalendarEscape(std::string_view utf8) {
  std::string out;
  for (char c : utf8) {
    if (c == '\\' || c == ';' || c == ',') out += '\\';
    if (c == '\n') {
      out += "\\n";
      continue;
    }
    out += c;
  }
  return out;
}

std::string FoldCalendarLine(std::string_view line) {
  constexpr size_t kLimit = 75;
  std::string out;
  size_t i = 0;
  size_t room = kLimit;
  while (line.size() - i > room) {
    size_t cut = i + room;
    // Step back to the first byte of a character: continuation bytes are 10xxxxxx.
    while (cut > i && (static_cast<unsigned char>(line[cut]) & 0xC0) == 0x80) --cut;
    out.append(line.substr(i, cut - i));
    out += "\r\n ";
    i = cut;
    room = kLimit - 1;
  }
  out.append(line.substr(i));
  out += "\r\n";
  return out;
}

std::string CalendarFileStem(std::string_view name) {
  std::string stem(name);
  for (char& c : stem) {
    bool kept = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
                c == '-' || c == '_';
    if (!kept) c = '_';
  }
  return stem;
}

std::vector<CalendarFile> WorksheetCalendars(const Worksheet& ws, const ShiftCodeTable& codes,
                                             const UtcTime& stamp,
                                             std::string_view programVersion) {
  std::vector<CalendarFile> calendars;
  std::set<std::string> used;
  std::string stampText = StampValue(stamp);
  for (int i = 0; i < ws.NameCount; ++i) {
    if (ws.isLabel(i) || ws.nameEntry(i)[1] == ' ') continue;
    std::vector<CellShift> cells(static_cast<size_t>(ws.DayCount));
    bool any = false;
    for (int d = 0; d < ws.DayCount; ++d) {
      cells[d] = ReadCellShift(CellShownText(ws, i, d), codes);
      any = any || MakesEvent(cells[d]);
    }
    if (!any) continue;

    std::string_view name = TrimmedName(ws, i);
    std::string base = CalendarFileStem(name);
    std::string stem = base;
    for (int n = 2; used.count(stem) != 0; ++n) stem = base + "-" + std::to_string(n);
    used.insert(stem);

    std::string text = FoldCalendarLine("BEGIN:VCALENDAR");
    text += FoldCalendarLine("VERSION:2.0");
    text +=
        FoldCalendarLine("PRODID:-//dutyloom//dutyloom " + std::string(programVersion) + "//EN");
    text += FoldCalendarLine("CALSCALE:GREGORIAN");
    text += FoldCalendarLine("X-WR-CALNAME:" + CalendarEscape(ExportUtf8(name)));
    for (int d = 0; d < ws.DayCount; ++d) {
      if (MakesEvent(cells[d])) AppendEvent(text, ws, i, d, cells[d], stem, stampText);
    }
    text += FoldCalendarLine("END:VCALENDAR");
    calendars.push_back({stem + ".ics", std::move(text)});
  }
  return calendars;
}

}  // namespace dl
