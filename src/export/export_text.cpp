/*
 * Reads names, cells and dates out of a worksheet in the form the exports write. TrimmedName and
 * CellShownText return views into the worksheet's own Windows-1252 bytes, so a view must be used
 * before the worksheet changes and be converted to UTF-8 just once. WorksheetDayDate turns the
 * start date into a day number, adds the day and turns the sum back, which takes care of month
 * ends and leap days.
 */
#include "export/export_text.h"

#include <cstring>

#include "model/dates.h"
#include "model/worksheet.h"
#include "platform/cp1252.h"

namespace dl {

namespace {

// Tab, CR and LF count too, being below 0x20, so no text from ExportUtf8 can hold a line break.
bool Unrepresentable(unsigned char byte) {
  return byte < 0x20 || byte == 0x7F || byte == 0x81 || byte == 0x8D || byte == 0x8F ||
         byte == 0x90 || byte == 0x9D;
}

// Days from 1-Jan-1970 to a date of the proleptic Gregorian calendar, and back.
long DaysFromCivil(int y, int m, int d) {
  // The year is counted from March, so that a leap day comes last and shifts no other month:
  // 1-Mar-2000 gives era 5, doe 0 and 5 * 146097 - 719468 = 11017.
  y -= m <= 2;
  long era = (y >= 0 ? y : y - 399) / 400;
  long yoe = y - era * 400;
  long doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  long doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return era * 146097 + doe - 719468;
}

CivilDate CivilFromDays(long z) {
  z += 719468;
  long era = (z >= 0 ? z : z - 146096) / 146097;
  long doe = z - era * 146097;
  long yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  long doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  long mp = (5 * doy + 2) / 153;
  int d = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
  int m = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
  int y = static_cast<int>(yoe + era * 400 + (m <= 2));
  return {y, m, d};
}

}  // namespace

std::string ExportUtf8(std::string_view bytes) {
  std::string out;
  out.reserve(bytes.size());
  for (char c : bytes) {
    auto byte = static_cast<unsigned char>(c);
    AppendUtf8(out, Unrepresentable(byte) ? 0xFFFD : Cp1252ToUnicode(byte));
  }
  return out;
}

std::string_view TrimmedName(const Worksheet& ws, int name) {
  std::string_view text(ws.nameEntry(name) + 1, kCellLength);
  size_t first = text.find_first_not_of(' ');
  if (first == std::string_view::npos) return {};
  size_t last = text.find_last_not_of(' ');
  return text.substr(first, last - first + 1);
}

std::string_view CellShownText(const Worksheet& ws, int name, int day) {
  if (ws.isLabel(name)) return {};
  const char* cell = ws.cell(name, day);
  // A space in the first position alone makes a cell empty, whatever follows it.
  if (cell[0] == ' ') return {};
  std::string_view text(cell, static_cast<size_t>(CellTextLength[ws.FieldSize]));
  return text.substr(0, text.find_last_not_of(' ') + 1);
}

CivilDate WorksheetDayDate(const Worksheet& ws, int day) {
  char start[12];
  // The field is copied as exactly 11 characters and ended here, as ParseDateText is given no
  // length.
  std::memcpy(start, ws.headerField(header::kStartDate), 11);
  start[11] = 0;
  int16_t d = 0, m = 0, y = 0;
  // The loader always leaves a valid start date; the fallback only keeps this function total.
  if (ParseDateText(start, &d, &m, &y) != 0) {
    d = 1;
    m = 1;
    y = 2000;
  }
  return CivilFromDays(DaysFromCivil(y, m, d) + day);
}

std::string FormatDateText(const CivilDate& date) {
  char text[16];
  // MonthNames packs three letters a month without separators: March starts at offset 6, and %.3s
  // stops after it.
  std::snprintf(text, sizeof text, "%02d-%.3s-%04d", date.day, MonthNames + 3 * (date.month - 1),
                date.year);
  return text;
}

std::string FormatIsoDate(const CivilDate& date) {
  char text[16];
  std::snprintf(text, sizeof text, "%04d-%02d-%02d", date.year, date.month, date.day);
  return text;
}

}  // namespace dl
