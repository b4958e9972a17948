#pragma once
// The largest worksheet (128 names, 10 weeks) with every cell a shift in one of the shapes
// planners type or a code of the ward, for the benchmarks of what reads shifts.
#include <cstdio>
#include <string_view>

#include "shifts/shift_codes.h"
#include "support/sample_worksheet.h"

namespace dl::bench {

// The ward's codes, as lines of the settings file's section.
inline constexpr const char* kWardCodeLines[] = {
    "D=7A-3P", "E=3P-11P", "N=23:00-07:00,30", "LD=7A-7P,30", "AL=7A-3P,leave", "OFF=off"};

// Fills the worksheet of a started app.
inline void FillLargestShiftWorksheet(App& app) {
  test::SetWeekCount(app, kMaxWeeks);
  app.ws.FieldSize = 3;
  const char* const shapes[] = {"7A-3P",     "7:00A-3P", "3P-11P", "11P-7A", "9A-5:30P", "7A-7P",
                                "0700-1500", "11-7A",    "7-3",    "N",      "LD",       "AL"};
  char name[12];
  for (int n = 0; n < kMaxNames; ++n) {
    std::snprintf(name, sizeof name, "PERSON%03d", n);
    test::AddName(app, name);
    for (int d = 0; d < app.ws.DayCount; ++d) test::SetCell(app, n, d, shapes[(n * 7 + d) % 12]);
  }
}

// The ward's codes as a table.
inline ShiftCodeTable WardCodes() {
  ShiftCodeTable codes;
  for (std::string_view text : kWardCodeLines) {
    size_t equals = text.find('=');
    codes.codes.push_back(*ReadShiftCode(text.substr(0, equals), text.substr(equals + 1)));
  }
  return codes;
}

}  // namespace dl::bench
