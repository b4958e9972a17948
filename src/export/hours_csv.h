#pragma once
// The hours of each person as a table for spreadsheets, as the worksheet's own table is written.
#include <string>

namespace dl {

struct Worksheet;
struct WorksheetHours;

// Comma-separated values in UTF-8 with CRLF line ends: a header of "Name", each week as "Week "
// and its first date, "Total", "Nights" and "Weekends"; one row a person with hours as decimals;
// then, after an empty line, "Name", "Date", "Not counted" and one row for each cell not
// counted. Names and texts pass the spreadsheet formula guard.
std::string HoursCsv(const Worksheet& ws, const WorksheetHours& hours);

}  // namespace dl
