#pragma once
// The hours each person works in a roster: paid hours a week and in all, night shifts, weekend
// shifts, and the cells that could not be counted.
#include <array>
#include <string>
#include <vector>

#include "model/worksheet.h"
#include "shifts/shift_codes.h"

namespace dl {

// One person's figures; minutes are paid minutes, a shift's length less its code's break.
struct PersonHours {
  int name = 0;
  std::array<int, kMaxWeeks> weekMinutes{};
  int totalMinutes = 0;
  // Work shifts with 3 hours or more between 23:00 and 06:00.
  int nights = 0;
  // Work shifts that start on a Saturday or a Sunday.
  int weekends = 0;
};

// A cell that is neither empty, a code nor a shift, so that its hours are missing from a total.
struct UncountedCell {
  int name = 0;
  int day = 0;
  std::string text;
};

struct WorksheetHours {
  std::vector<PersonHours> people;
  std::vector<UncountedCell> notCounted;
};

// Whether a shift has 3 hours or more between 23:00 and 06:00, on whichever night it touches.
bool IsNightShift(const ShiftTime& shift);

// Counts the hours of every person in name order, skipping label rows and names starting with
// a space. A shift counts in the week and on the day it starts; leave counts its hours but is
// neither a night nor a weekend shift. hours is filled anew, its storage kept, so that counting
// again after an edit allocates nothing.
void ComputeHours(const Worksheet& ws, const ShiftCodeTable& codes, WorksheetHours& hours);

// Paid minutes as hours for a table: "37.5", "8.25", "7.33", "0".
std::string HoursText(int minutes);

}  // namespace dl
