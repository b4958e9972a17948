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
// lines, the cells not counted it holds, under their heading line at line NotCountedLine (-1
// when the page has none), and the roster check's findings it holds, under their heading line
// at line FindingsLine (-1 when none).
struct HoursPage {
  int FirstPerson = 0;
  int People = 0;
  int FirstNotCounted = 0;
  int NotCounted = 0;
  int NotCountedLine = -1;
  int FirstFinding = 0;
  int Findings = 0;
  int FindingsLine = -1;
};
// How people rows, notCounted rows and findings rows fall on pages of linesPerPage lines: the
// table first, its heading repeated on each of its pages; then each of the two lists after one
// empty line on the page before it ends when its heading and a first row fit there, else from
// the next page, its heading repeated on each page. No pages without people.
std::vector<HoursPage> HoursPages(int people, int notCounted, int linesPerPage, int findings = 0);

// Prints the hours of the worksheet counted with the run's shift codes, ending with the
// findings of the roster check by the run's rules, one line each; a worksheet without a person
// to count prints no page.
void HoursReport(PrintStyleRun& run);

}  // namespace dl
