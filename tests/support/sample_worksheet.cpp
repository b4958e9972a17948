/*
 * Fills an App's worksheet in place, storing text as space-padded fields of fixed width.
 * SetWeekCount has to run before the first AddName, because a row is created with the DayCount of
 * that moment.
 */
#include "support/sample_worksheet.h"

#include <algorithm>
#include <cstring>
#include <stdexcept>

#include "shell/worksheet_stages.h"

namespace dl::test {

namespace {

void CopyPadded(char* out, std::string_view text) {
  // The spaces go down first, so short text ends up padded; longer text is cut at kCellLength, and
  // no terminator is written.
  std::memset(out, ' ', kCellLength);
  std::memcpy(out, text.data(), std::min<size_t>(text.size(), kCellLength));
}

}  // namespace

void AddName(App& app, std::string_view name, bool label) {
  Worksheet& ws = app.ws;
  int n = ws.NameCount++;
  char* entry = ws.nameEntry(n);
  entry[0] = label ? kLabelKind : kPersonKind;
  CopyPadded(entry + 1, name);
  entry[12] = ' ';
  (*ws.Rows)[n] = NewRow(app, ws.DayCount, label);
  StoreNameCountText(ws);
}

void SetCell(App& app, int name, int day, std::string_view text) {
  CopyPadded(app.ws.cell(name, day), text);
}

void SetMacro(App& app, int k, std::string_view text) {
  CopyPadded(app.ws.macro(k), text);
  // The zero goes just after the 11 padded characters, at index 11.
  app.ws.macro(k)[11] = 0;
}

void SetStartDate(App& app, std::string_view date) {
  // Always copies 11 bytes whatever the length of date, so callers must pass the full form.
  std::memcpy(app.ws.headerField(header::kStartDate), date.data(), 11);
  RebuildDayDates(app.ws);
}

void SetWeekCount(App& app, int weeks) {
  if (app.ws.NameCount != 0) throw std::logic_error("SetWeekCount needs an empty worksheet");
  app.ws.WeekCount = static_cast<int16_t>(weeks);
  app.ws.DayCount = static_cast<int16_t>(7 * weeks);
  StoreWeeksText(app.ws);
}

}  // namespace dl::test
