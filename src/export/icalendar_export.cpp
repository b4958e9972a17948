#include "export/icalendar_export.h"

#include <cstdio>
#include <set>

#include "export/export_text.h"
#include "loading/loading.h"
#include "model/worksheet.h"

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

// The lines of one cell's event between BEGIN and END.
void AppendEvent(std::string& out, const Worksheet& ws, int name, int day, const std::string& stem,
                 const std::string& stamp) {
  CivilDate date = WorksheetDayDate(ws, day);
  CivilDate next = WorksheetDayDate(ws, day + 1);
  const char* cell = ws.cell(name, day);
  int16_t start = 0, end = 0;
  bool ranged = false;
  // Ranges read only in the widest field size; the 6-character one holds single times.
  bool timed = (ws.FieldSize == 3 && ParseTimeRange(cell, 11, &start, &end, &ranged)) ||
               (ws.FieldSize == 2 && ParseTimeRange(cell, 6, &start, &end, &ranged));

  out += FoldCalendarLine("BEGIN:VEVENT");
  out += FoldCalendarLine("UID:" + DateValue(date) + "-" + stem + "@dutyloom");
  out += FoldCalendarLine("DTSTAMP:" + stamp);
  if (timed) {
    out += FoldCalendarLine("DTSTART:" + DateTimeValue(date, start));
    if (ranged) {
      // A shift that does not end after it starts runs into the next day.
      out += FoldCalendarLine("DTEND:" + DateTimeValue(end > start ? date : next, end));
    }
  } else {
    out += FoldCalendarLine("DTSTART;VALUE=DATE:" + DateValue(date));
    out += FoldCalendarLine("DTEND;VALUE=DATE:" + DateValue(next));
  }
  out += FoldCalendarLine("SUMMARY:" + CalendarEscape(ExportUtf8(CellShownText(ws, name, day))));
  out += FoldCalendarLine("END:VEVENT");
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

std::vector<CalendarFile> WorksheetCalendars(const Worksheet& ws, const UtcTime& stamp,
                                             std::string_view programVersion) {
  std::vector<CalendarFile> calendars;
  std::set<std::string> used;
  std::string stampText = StampValue(stamp);
  for (int i = 0; i < ws.NameCount; ++i) {
    if (ws.isLabel(i) || ws.nameEntry(i)[1] == ' ') continue;
    bool any = false;
    for (int d = 0; d < ws.DayCount && !any; ++d) any = !CellShownText(ws, i, d).empty();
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
      if (!CellShownText(ws, i, d).empty()) AppendEvent(text, ws, i, d, stem, stampText);
    }
    text += FoldCalendarLine("END:VCALENDAR");
    calendars.push_back({stem + ".ics", std::move(text)});
  }
  return calendars;
}

}  // namespace dl
