#pragma once
// Each person's paid hours on paper: a table of name, the hours of every week, the total, the
// nights and the weekend shifts, then the cells that could not be counted, on portrait pages
// with the page head and the footers of the other reports.
#include <vector>

#include "print/print_page.h"
#include "print/print_style.h"

namespace dl {

// Where the hours pages put things, in device units.
struct HoursReportGeometry {
  int LeftEdge = 0;
  int RightEdge = 0;
  int TopEdge = 0;
  int LinesPerPage = 0;
  // The space kept at the right of every column so that neighbours never touch.
  int ColumnGap = 0;
  int ThinPenWidth = 0;
  // The bottom of the second footer line, the lowest thing a page prints.
  int LowestLine = 0;
};

HoursReportGeometry ComputeHoursReportGeometry(const PrintMeasures& m);
// Whether the printable area holds the whole fixed layout.
bool HoursReportFits(const PrintMeasures& m, const Worksheet& ws);

// One page of the report: the people of the table it holds, under the table's two heading
// lines, and the cells not counted it holds, under their heading line at line NotCountedLine
// (-1 when the page has none).
struct HoursPage {
  int FirstPerson = 0;
  int People = 0;
  int FirstNotCounted = 0;
  int NotCounted = 0;
  int NotCountedLine = -1;
};
// How people rows and notCounted rows fall on pages of linesPerPage lines: the table first,
// its heading repeated on each of its pages; the cells not counted after one empty line on the
// table's last page when their heading and a first row fit there, else from the next page,
// their heading repeated on each page. No pages without people.
std::vector<HoursPage> HoursPages(int people, int notCounted, int linesPerPage);

// Prints the hours of the worksheet counted with the run's shift codes; a worksheet without a
// person to count prints no page.
void HoursReport(PrintStyleRun& run);

}  // namespace dl
