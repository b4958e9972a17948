#pragma once
// The worksheet as a table for spreadsheets: comma-separated values, UTF-8 with a byte order
// mark, CRLF line ends.
#include <string>
#include <string_view>

namespace dl {

struct Worksheet;

// One field, quoted where it holds a comma, a quote or a line break. A field a spreadsheet would
// run as a formula (one starting with "=", "+", "-", "@", a tab or a CR, unless the whole field
// is a plain number) gets a leading apostrophe, so that opening the file never runs a cell.
std::string CsvField(std::string_view bytes);
// The whole table after a UTF-8 byte order mark: a header of "Name" and each day's date as
// YYYY-MM-DD, then one row per name with the trimmed name and the shown text of each cell.
std::string WorksheetCsv(const Worksheet& ws);

}  // namespace dl
