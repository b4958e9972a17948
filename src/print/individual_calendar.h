#pragma once
// A personal month-view calendar for every person: six calendar weeks of seven days a page,
// each day with its date and the person's assignment, or a mark standing for it.
#include "print/calendar_grid.h"
#include "print/print_page.h"
#include "print/print_style.h"

namespace dl {

// Where the calendar pages put things, in device units: the week grid and its six week rows.
struct IndividualCalendarGeometry : CalendarWeekGrid {
  int LinesPerWeekRow = 0;
  int WeekRowHeight = 0;
  int WeekRowsTop = 0;
  int BoxBottom = 0;
};

IndividualCalendarGeometry ComputeIndividualCalendarGeometry(const PrintMeasures& m);
// Whether a week row is tall enough for its date line and its cell line two rows lower.
bool IndividualCalendarFits(const PrintMeasures& m, const Worksheet& ws);

// Prints every person's pages; label rows and names starting with a space get none.
void IndividualCalendarStyle(PrintStyleRun& run);

}  // namespace dl
