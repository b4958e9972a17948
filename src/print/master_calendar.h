#pragma once
// The master schedule as a wall calendar: one block of seven day columns per calendar week,
// with the names of everybody working that day grouped under the label rows.
#include "print/calendar_grid.h"
#include "print/print_style.h"

namespace dl {

// The page geometry of the calendar, in device units: the week grid and the lines of names in
// it.
struct MasterCalendarGeometry : CalendarWeekGrid {
  int LinesPerPage = 0;
  int BoxBottom = 0;
  int FirstLineTextTop = 0;
  int FirstRuleY = 0;
  int FooterTextTop = 0;
};

MasterCalendarGeometry ComputeMasterCalendarGeometry(const PrintMeasures& m);

// Lines one entry takes (a name, and with a field size above 0 its cell), the fewest slots a
// block has, and how many entries at a block's end stay together on one page.
int LinesPerEntry(int fieldSize);
int MinimumBlockEntries(int fieldSize);
int KeepTogetherEntries(int fieldSize);

// Style 0: prints the calendar weeks whose bits are set in the run's week mask.
void MasterCalendarStyle(PrintStyleRun& run);

}  // namespace dl
