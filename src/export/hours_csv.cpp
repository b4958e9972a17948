/*
 * Writes two tables into one text: the hours of each person, then, after an empty line, the cells
 * left uncounted. The hours refer to people and days by index, so they must come from the same
 * worksheet, where the names and dates are looked up.
 */
#include "export/hours_csv.h"

#include "export/csv_export.h"
#include "export/export_text.h"
#include "model/worksheet.h"
#include "resources/dutyloom/strings.h"
#include "shifts/hours.h"

namespace dl {

std::string HoursCsv(const Worksheet& ws, const WorksheetHours& hours) {
  std::string out = CsvField(res::String(res::kHoursName));
  for (int w = 0; w < ws.WeekCount; ++w) {
    out += ',';
    // Week w starts at day 7 * w, so the third heading carries the date of day 14.
    out += CsvField(std::string(res::String(res::kHoursWeek)) +
                    FormatDateText(WorksheetDayDate(ws, 7 * w)));
  }
  // These headings stand in the order in which the loop below appends total, nights and weekends;
  // change both together.
  for (int id : {res::kHoursTotal, res::kHoursNights, res::kHoursWeekends}) {
    out += ',';
    out += CsvField(res::String(id));
  }
  out += "\r\n";
  for (const PersonHours& person : hours.people) {
    out += CsvField(TrimmedName(ws, person.name));
    for (int w = 0; w < ws.WeekCount; ++w) out += "," + HoursText(person.weekMinutes[w]);
    out += "," + HoursText(person.totalMinutes);
    out += "," + std::to_string(person.nights);
    out += "," + std::to_string(person.weekends);
    out += "\r\n";
  }
  out += "\r\n";
  out += CsvField(res::String(res::kHoursName)) + "," + CsvField(res::String(res::kHoursDate)) +
         "," + CsvField(res::String(res::kHoursNotCounted)) + "\r\n";
  for (const UncountedCell& cell : hours.notCounted) {
    out += CsvField(TrimmedName(ws, cell.name)) + "," +
           FormatDateText(WorksheetDayDate(ws, cell.day)) + "," + CsvField(cell.text) + "\r\n";
  }
  return out;
}

}  // namespace dl
