#pragma once
// The dialog that asks which weeks a master schedule prints.
#include <cstdint>

namespace dl {

struct App;

// Lists the worksheet's weeks, each set to Print, and returns the mask of those left on Print
// (bit i for row i); 0 for Cancel or when every row is set to Omit. With calendarWeeks 1 the
// rows are calendar weeks labelled by their Sundays (one more than WeekCount when the worksheet
// does not start on a Sunday); with 0 they are worksheet weeks labelled by their first days.
uint16_t WeeksToPrintDialog(App& app, int calendarWeeks);

}  // namespace dl
