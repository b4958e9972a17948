#pragma once
// The master schedule as a table of names by days on landscape pages: seven day columns a page
// for the wider field sizes, five weeks of one-letter columns a page for the narrow ones.
#include "print/print_page.h"
#include "print/print_style.h"

namespace dl {

// Where the matrix pages put things, in device units.
struct MatrixGeometry {
  int Columns = 7;  // day columns a page: 7 or 35
  int LeftEdge = 0;
  int CellPad = 0;
  int NameColumnEdge = 0;
  int FirstColumnLeft = 0;
  int ColumnWidth = 0;
  int RightEdge = 0;
  int TopEdge = 0;
  int BottomEdge = 0;
  int HeaderTop = 0;
  int NamesPerPage = 0;
  int BoxTop = 0;
  int BoxBottom = 0;
  int ThinPenWidth = 0;
  int MediumPenWidth = 0;
  int ShortTick = 0;
  int LongTick = 0;
};

// The geometry of a page with columns day columns (7 or 35).
MatrixGeometry ComputeMatrixGeometry(const PrintMeasures& m, int columns);
// Whether the page holds at least one name row.
bool MasterMatrixFits(const PrintMeasures& m, const Worksheet& ws);

// One worksheet week a page, for the weeks of WeekMask; cells of 6 or 11 characters.
void WeeklyMatrix(PrintStyleRun& run);
// Five worksheet weeks a page, every week; the first character of each cell.
void FiveWeekMatrix(PrintStyleRun& run);
// The weekly matrix for field sizes 2 and 3, the five-week one for 0 and 1.
void MasterMatrixStyle(PrintStyleRun& run);

}  // namespace dl
