#pragma once
// Builds worksheet contents for tests the way the personnel dialog, the editor and the format
// dialog leave them.
#include <string_view>

#include "shell/app.h"

namespace dl::test {

// Appends a person or a label row with an empty (or "~") row of cells.
void AddName(App& app, std::string_view name, bool label = false);
// Writes a cell, padded with spaces to 11 characters.
void SetCell(App& app, int name, int day, std::string_view text);
// Writes a macro text, padded with spaces to 11 characters.
void SetMacro(App& app, int k, std::string_view text);
// Sets the start date ("DD-Mmm-YYYY") and rebuilds the day dates from it.
void SetStartDate(App& app, std::string_view date);
// Sets the number of weeks of a worksheet that has no names yet.
void SetWeekCount(App& app, int weeks);

}  // namespace dl::test
