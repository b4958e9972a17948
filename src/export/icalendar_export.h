#pragma once
// Each person's assignments as a calendar file for calendar programs.
#include <string>
#include <string_view>
#include <vector>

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
// The file name of a person: the trimmed name with every character other than an ASCII letter,
// digit, "-" or "_" made "_".
std::string CalendarFileStem(std::string_view name);

// One calendar per person that has an event, in name order; label rows and names starting with
// a space are skipped, as the individual schedules skip them. A shift or a work or leave code
// is an event of floating local times (ending the next day for a night), an off code none, a
// single time an event without an end, and any other text an all-day event. A repeated file
// name takes the first free of "-2", "-3", ... Every event carries stamp, the moment of the
// export; the calendars name the program's version as their producer.
std::vector<CalendarFile> WorksheetCalendars(const Worksheet& ws, const ShiftCodeTable& codes,
                                             const UtcTime& stamp, std::string_view programVersion);

}  // namespace dl
