#pragma once
// Each person's assignments as a calendar file for calendar programs.
#include <string>
#include <string_view>
#include <vector>

#include "export/export_text.h"
#include "platform/clock.h"
#include "shifts/shift_codes.h"

namespace dl {

struct Worksheet;

// One calendar: the file name it is saved under (ending ".ics") and its text.
struct CalendarFile {
  std::string fileName;
  std::string text;
};

// A text as an iCalendar value: backslash, semicolon and comma escaped.
std::string CalendarEscape(std::string_view utf8);
// A content line cut into lines of at most 75 octets, each continued one starting with a
// space, never inside a UTF-8 character, every line ended with CRLF.
std::string FoldCalendarLine(std::string_view line);
// The file name of a person: the trimmed name with each Windows-1252 letter turned into its
// plain letters (an accented letter into the letter, a ligature or sharp s into two), then every
// character other than an ASCII letter, digit, "-" or "_" made "_".
std::string CalendarFileStem(std::string_view name);

// The title of a roster in calendars: the worksheet's trimmed title in UTF-8, or the worksheet
// file's name when the title is empty.
std::string RosterTitle(const Worksheet& ws, std::string_view fileName);

// One event of a calendar: its UID, its day, and its content lines after UID and DTSTAMP
// (times, summary, description), folded, each ended with CRLF.
struct CalendarEvent {
  std::string uid;
  CivilDate date;
  std::string body;
};

// The events of one person with the name and file name stem of their calendar.
struct PersonEvents {
  int row = 0;         // the name's row in the worksheet
  std::string person;  // the trimmed name, UTF-8
  std::string stem;
  std::string calendarName;  // "<roster title>: <person>"
  std::vector<CalendarEvent> events;
};

// The people that have an event, in name order, with their events; a repeated stem takes the
// first free of "-2", "-3", ... The events are those of WorksheetCalendars.
std::vector<PersonEvents> WorksheetPeopleEvents(const Worksheet& ws, const ShiftCodeTable& codes,
                                                std::string_view rosterTitle);
// The lines of a whole event, BEGIN to END, with its UID and the stamp.
std::string CalendarEventText(const CalendarEvent& event, const UtcTime& stamp);
// A calendar file's text around events already made into text by CalendarEventText.
std::string CalendarText(std::string_view calendarName, std::string_view eventsText,
                         std::string_view programVersion);

// One calendar per person that has an event, in name order; label rows and names starting with
// a space are skipped, as the individual schedules skip them. A shift or a work or leave code
// is an event of floating local times (ending the next day for a night), an off code none, a
// single time an event without an end, and any other text an all-day event. A repeated file
// name takes the first free of "-2", "-3", ... Every event carries stamp, the moment of the
// export; the calendars name the program's version as their producer. Each calendar is called
// "<roster title>: <person>" and each event describes itself by the same words.
std::vector<CalendarFile> WorksheetCalendars(const Worksheet& ws, const ShiftCodeTable& codes,
                                             const UtcTime& stamp, std::string_view programVersion,
                                             std::string_view rosterTitle);
// One calendar of everybody's events, called after the roster, each event's summary
// "<person>: <shift>" and its UID not one of the people's own calendars.
std::string WardCalendarText(const Worksheet& ws, const ShiftCodeTable& codes, const UtcTime& stamp,
                             std::string_view programVersion, std::string_view rosterTitle);

}  // namespace dl
