#pragma once
// The loading analysis on paper: for every day or every person a heading and the distinct
// assignment texts with how often each occurs, four to a line, at fixed places on a portrait
// page of 7.5 by 10 inches.
#include "print/print_page.h"
#include "print/print_style.h"

namespace dl {

// Where the loading pages put things, in device units.
struct LoadingReportGeometry {
  int LeftEdge = 0;
  int QuarterWidth = 0;
  int RightEdge = 0;
  int EntryGap = 0;
  int CountMark = 0;
  int DateColumnLeft = 0;
  int DayNumberLeft = 0;
  int HeadingRight = 0;
  int TopEdge = 0;
  int BottomEdge = 0;
  int LinesPerPage = 0;
  int ThinPenWidth = 0;
  // The width the layout was drawn for (7.5 inches) and the bottom of its last line.
  int LayoutWidth = 0;
  int LowestLine = 0;
};

// The geometry by day (byPerson false) or by person (true); only the heading's width differs.
LoadingReportGeometry ComputeLoadingReportGeometry(const PrintMeasures& m, bool byPerson);
// Whether the printable area holds the whole fixed layout.
bool LoadingReportFits(const PrintMeasures& m, const Worksheet& ws);

// Prints the report by day (byPerson false, tables of NameCount entries) or by person (true,
// tables of DayCount entries); LoadingByPerson keeps the mode afterwards. Without the memory
// for the tables it shows "Unable to allocate memory" and prints nothing.
void LoadingReport(PrintStyleRun& run, bool byPerson);
void LoadingByDayReport(PrintStyleRun& run);
void LoadingByPersonReport(PrintStyleRun& run);

}  // namespace dl
