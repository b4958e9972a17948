/*
 * Turns worksheet cells into iCalendar text in three layers: EventBody writes one cell's times and
 * texts, CalendarEventText adds the UID and stamp, and CalendarText wraps finished events in a
 * calendar. WorksheetPeopleEvents decides who has events and under which stem, and both the
 * personal calendars and the ward's start from its list. Cell texts and names stay in Windows-1252
 * until ExportUtf8. Values are escaped before their line is folded, and a folded line must not be
 * folded again.
 */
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

// The closing Z marks UTC, unlike the event times, which carry no zone.
std::string StampValue(const UtcTime& t) {
  char text[24];
  std::snprintf(text, sizeof text, "%04d%02d%02dT%02d%02d%02dZ", t.year, t.month, t.day, t.hour,
                t.minute, t.second);
  return text;
}

// Minutes after midnight as the hours x 100 + minutes of DateTimeValue.
int ClockValue(int minutes) {
  // 1290 minutes give 21 * 100 + 30 = 2130, which DateTimeValue writes as T213000.
  return minutes / 60 * 100 + minutes % 60;
}

// The content lines of one cell's event after its UID and stamp; summaryPrefix comes before
// the shift in the summary.
std::string EventBody(const Worksheet& ws, int name, int day, const CellShift& cell,
                      std::string_view summaryPrefix, std::string_view description) {
  CivilDate date = WorksheetDayDate(ws, day);
  CivilDate next = WorksheetDayDate(ws, day + 1);
  std::string_view text = CellShownText(ws, name, day);
  std::string summary(text);
  std::string out;
  const char* bytes = ws.cell(name, day);
  int16_t start = 0, end = 0;
  bool ranged = false;
  // Single times read only where a clock time fits: the two widest field sizes.
  bool single = ((ws.FieldSize == 3 && ParseTimeRange(bytes, 11, &start, &end, &ranged)) ||
                 (ws.FieldSize == 2 && ParseTimeRange(bytes, 6, &start, &end, &ranged))) &&
                !ranged;
  if (cell.kind == CellShift::Kind::Shift) {
    const ShiftTime& shift = cell.shift;
    // end() counts from midnight of the shift's first day and may pass 1440: a shift from 22:00 to
    // 06:00 ends at 1800, so 1800 / 1440 moves the date on by 1 and 1800 % 1440 = 360 becomes
    // 0600.
    CivilDate last = WorksheetDayDate(ws, day + shift.end() / (24 * 60));
    out += FoldCalendarLine("DTSTART:" + DateTimeValue(date, ClockValue(shift.start)));
    out += FoldCalendarLine("DTEND:" + DateTimeValue(last, ClockValue(shift.end() % (24 * 60))));
    // With a code the summary names the code and its times; without one it stays the cell's own
    // text.
    if (cell.code) summary = cell.code->code + " " + ShiftText(shift);
  } else if (single) {
    // A single time is when the assignment starts; its end is not known.
    out += FoldCalendarLine("DTSTART:" + DateTimeValue(date, start));
  } else {
    // DTEND of an all-day event is exclusive, so the following day makes it last one day.
    out += FoldCalendarLine("DTSTART;VALUE=DATE:" + DateValue(date));
    out += FoldCalendarLine("DTEND;VALUE=DATE:" + DateValue(next));
  }
  // The prefix is UTF-8 already and joins after the conversion; converting it again would garble
  // accented letters.
  out += FoldCalendarLine("SUMMARY:" +
                          CalendarEscape(std::string(summaryPrefix) + ExportUtf8(summary)));
  out += FoldCalendarLine("DESCRIPTION:" + CalendarEscape(description));
  return out;
}

// The plain letters of the Windows-1252 letters from 0xC0 on, "" for the two signs among them.
constexpr const char* kPlainLetters[64] = {
    "A", "A", "A", "A", "A", "A", "AE", "C", "E", "E", "E", "E", "I", "I", "I",  "I",
    "D", "N", "O", "O", "O", "O", "O",  "",  "O", "U", "U", "U", "U", "Y", "TH", "ss",
    "a", "a", "a", "a", "a", "a", "ae", "c", "e", "e", "e", "e", "i", "i", "i",  "i",
    "d", "n", "o", "o", "o", "o", "o",  "",  "o", "u", "u", "u", "u", "y", "th", "y"};

// The plain letters of a Windows-1252 letter, or null for any other byte.
const char* PlainLetters(unsigned char c) {
  switch (c) {
    case 0x8A:
      return "S";
    case 0x8C:
      return "OE";
    case 0x8E:
      return "Z";
    case 0x9A:
      return "s";
    case 0x9C:
      return "oe";
    case 0x9E:
      return "z";
    case 0x9F:
      return "Y";
    default:
      break;
  }
  // The test against 0xC0 keeps the index within 0 to 63; the signs 0xD7 and 0xF7 have empty
  // entries and fall through to null.
  if (c >= 0xC0 && *kPlainLetters[c - 0xC0] != '\0') return kPlainLetters[c - 0xC0];
  return nullptr;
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
    // A raw line feed would end the content line, so it becomes a backslash and an n.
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
  // More than room octets are left here, so line[cut] is in range. The limit leaves out the CRLF,
  // and later pieces get 74 octets because their leading space counts. If a two-byte letter sits
  // at offsets 74 and 75, the cut moves back from 75 to 74 and the letter goes whole to the next
  // line.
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
  std::string stem;
  for (char c : name) {
    // The name must still be Windows-1252 here: in UTF-8 one accented letter would be two bytes,
    // each looked up by itself.
    const char* plain = PlainLetters(static_cast<unsigned char>(c));
    if (plain) {
      stem += plain;
    } else {
      stem += c;
    }
  }
  // Different names can end up with one stem, as "A B" and "A_B" do, so a caller that needs unique
  // stems must settle the clash.
  for (char& c : stem) {
    bool kept = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
                c == '-' || c == '_';
    if (!kept) c = '_';
  }
  return stem;
}

std::string RosterTitle(const Worksheet& ws, std::string_view fileName) {
  std::string_view title(ws.headerField(header::kTitle), kTitleLength);
  // A title that fills the field has no NUL; find then gives npos and the whole field is kept.
  title = title.substr(0, title.find('\0'));
  size_t first = title.find_first_not_of(' ');
  if (first == std::string_view::npos) {
    size_t slash = fileName.find_last_of('/');
    return std::string(slash == std::string_view::npos ? fileName : fileName.substr(slash + 1));
  }
  size_t last = title.find_last_not_of(' ');
  return ExportUtf8(title.substr(first, last - first + 1));
}

std::vector<PersonEvents> WorksheetPeopleEvents(const Worksheet& ws, const ShiftCodeTable& codes,
                                                std::string_view rosterTitle) {
  std::vector<PersonEvents> people;
  std::set<std::string> used;
  for (int i = 0; i < ws.NameCount; ++i) {
    // Byte 1 is the first character of the name, where TrimmedName starts too.
    if (ws.isLabel(i) || ws.nameEntry(i)[1] == ' ') continue;
    std::vector<CellShift> cells(static_cast<size_t>(ws.DayCount));
    bool any = false;
    for (int d = 0; d < ws.DayCount; ++d) {
      cells[d] = ReadCellShift(CellShownText(ws, i, d), codes);
      any = any || MakesEvent(cells[d]);
    }
    // Leaving before a stem is taken means that a person without events uses up no number.
    if (!any) continue;

    std::string_view name = TrimmedName(ws, i);
    std::string base = CalendarFileStem(name);
    std::string stem = base;
    // Three people with the stem Kim get Kim, Kim-2 and Kim-3 in row order. Since the stem is part
    // of the UIDs, reordering or removing namesakes can change the UIDs of the others' events.
    for (int n = 2; used.count(stem) != 0; ++n) stem = base + "-" + std::to_string(n);
    used.insert(stem);

    PersonEvents person;
    person.row = i;
    person.person = ExportUtf8(name);
    person.stem = stem;
    person.calendarName = std::string(rosterTitle) + ": " + person.person;
    for (int d = 0; d < ws.DayCount; ++d) {
      if (!MakesEvent(cells[d])) continue;
      CivilDate date = WorksheetDayDate(ws, d);
      // A person has one cell a day, so date and stem make the UID unique within the list. It
      // holds nothing of the cell's text, so an edited cell keeps its UID.
      person.events.push_back({DateValue(date) + "-" + stem + "@dutyloom", date,
                               EventBody(ws, i, d, cells[d], "", person.calendarName)});
    }
    people.push_back(std::move(person));
  }
  return people;
}

std::string CalendarEventText(const CalendarEvent& event, const UtcTime& stamp) {
  std::string out = FoldCalendarLine("BEGIN:VEVENT");
  out += FoldCalendarLine("UID:" + event.uid);
  out += FoldCalendarLine("DTSTAMP:" + StampValue(stamp));
  // The body is folded already and goes in as it is. The stamp stays out of it, so exporting an
  // unchanged worksheet again gives the same body.
  out += event.body;
  out += FoldCalendarLine("END:VEVENT");
  return out;
}

std::string CalendarText(std::string_view calendarName, std::string_view eventsText,
                         std::string_view programVersion) {
  std::string text = FoldCalendarLine("BEGIN:VCALENDAR");
  text += FoldCalendarLine("VERSION:2.0");
  text += FoldCalendarLine("PRODID:-//dutyloom//dutyloom " + std::string(programVersion) + "//EN");
  text += FoldCalendarLine("CALSCALE:GREGORIAN");
  text += FoldCalendarLine("X-WR-CALNAME:" + CalendarEscape(calendarName));
  text += eventsText;
  text += FoldCalendarLine("END:VCALENDAR");
  return text;
}

std::vector<CalendarFile> WorksheetCalendars(const Worksheet& ws, const ShiftCodeTable& codes,
                                             const UtcTime& stamp, std::string_view programVersion,
                                             std::string_view rosterTitle) {
  std::vector<CalendarFile> calendars;
  for (const PersonEvents& person : WorksheetPeopleEvents(ws, codes, rosterTitle)) {
    std::string events;
    for (const CalendarEvent& event : person.events) events += CalendarEventText(event, stamp);
    // Stems differ within the list, so no two calendars get the same file name.
    calendars.push_back(
        {person.stem + ".ics", CalendarText(person.calendarName, events, programVersion)});
  }
  return calendars;
}

std::string WardCalendarText(const Worksheet& ws, const ShiftCodeTable& codes, const UtcTime& stamp,
                             std::string_view programVersion, std::string_view rosterTitle) {
  // The people's stems keep the ward's UIDs apart from one another as from theirs.
  std::vector<PersonEvents> people = WorksheetPeopleEvents(ws, codes, rosterTitle);
  std::string events;
  for (const PersonEvents& person : people) {
    int i = person.row;
    std::string prefix = person.person + ": ";
    for (int d = 0; d < ws.DayCount; ++d) {
      // The cells are read again, since PersonEvents keeps no CellShift and the summaries in its
      // bodies lack the person's name.
      CellShift cell = ReadCellShift(CellShownText(ws, i, d), codes);
      if (!MakesEvent(cell)) continue;
      CivilDate date = WorksheetDayDate(ws, d);
      // The ending differs from that of the personal UIDs, so a calendar program holding both
      // calendars keeps their events apart, though date and stem are the same.
      CalendarEvent event{DateValue(date) + "-" + person.stem + "@ward.dutyloom", date,
                          EventBody(ws, i, d, cell, prefix, person.calendarName)};
      events += CalendarEventText(event, stamp);
    }
  }
  return CalendarText(rosterTitle, events, programVersion);
}

}  // namespace dl
