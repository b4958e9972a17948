#pragma once
// Builds small worksheets for the loading tests: names with their rows and cell texts.
#include <algorithm>
#include <cstring>
#include <string>

#include "model/worksheet.h"
#include "shell/app.h"
#include "shell/worksheet_stages.h"

namespace dl::test {

// Appends a person (or a label row) with a row of empty cells (or "~") and returns its index.
inline int AddName(App& app, const std::string& name, bool label = false) {
  Worksheet& ws = app.ws;
  int i = ws.NameCount;
  char* entry = ws.nameEntry(i);
  entry[0] = label ? kLabelKind : kPersonKind;
  std::memset(entry + 1, ' ', kCellLength);
  std::memcpy(entry + 1, name.data(), std::min<size_t>(name.size(), kCellLength));
  entry[12] = ' ';
  (*ws.Rows)[i] = NewRow(app, ws.DayCount, label);
  ws.NameCount = static_cast<int16_t>(i + 1);
  StoreNameCountText(ws);
  return i;
}

// Writes text into a cell, padded with spaces to 11 characters.
inline void SetCell(App& app, int name, int day, const std::string& text) {
  char* cell = app.ws.cell(name, day);
  std::memset(cell, ' ', kCellLength);
  std::memcpy(cell, text.data(), std::min<size_t>(text.size(), kCellLength));
}

// Sets the number of weeks of a worksheet that has no names yet.
inline void SetWeeks(App& app, int weeks) {
  app.ws.WeekCount = static_cast<int16_t>(weeks);
  app.ws.DayCount = static_cast<int16_t>(7 * weeks);
  StoreWeeksText(app.ws);
}

// A text right-aligned in 11 characters, as a loading entry holds it.
inline std::string RightAligned(const std::string& text) {
  return std::string(kCellLength - text.size(), ' ') + text;
}

}  // namespace dl::test
