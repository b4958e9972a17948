#pragma once
// What the exports share: worksheet texts as UTF-8, names and cells as the exports show them,
// and the calendar date of each worksheet day.
#include <string>
#include <string_view>

namespace dl {

struct Worksheet;

// A calendar date without the worksheet's year limits.
struct CivilDate {
  int year = 0, month = 0, day = 0;
};

// Windows-1252 bytes as UTF-8. Control bytes and the five bytes the set leaves undefined become
// U+FFFD, since neither a spreadsheet nor a calendar can carry them.
std::string ExportUtf8(std::string_view bytes);
// A name without the spaces around it, as bytes of the worksheet.
std::string_view TrimmedName(const Worksheet& ws, int name);
// The text a cell shows: its first CellTextLength characters without trailing spaces; empty for
// an empty cell and for every cell of a label row.
std::string_view CellShownText(const Worksheet& ws, int name, int day);
// The date of a worksheet day: StartDate plus the day. Unlike the day date table it goes on past
// the last year the program accepts as a start.
CivilDate WorksheetDayDate(const Worksheet& ws, int day);
// The date as "DD-Mmm-YYYY".
std::string FormatDateText(const CivilDate& date);
// The date as "YYYY-MM-DD".
std::string FormatIsoDate(const CivilDate& date);

}  // namespace dl
