#pragma once
// For every person, the days with an assignment: weekday, date and assignment, two entries a
// line in two columns, at fixed places on a portrait page of 7.5 by 10 inches.
#include <vector>

#include "print/print_page.h"
#include "print/print_style.h"

namespace dl {

// Where the list pages put things, in device units.
struct IndividualListGeometry {
  int LeftEdge = 0;
  int DateColumnLeft = 0;
  int CellColumnLeft = 0;
  int SecondColumnShift = 0;
  int RightEdge = 0;
  int TopEdge = 0;
  int BottomEdge = 0;
  int LinesPerPage = 0;
  // The bottom of the second footer line, the lowest thing a page prints.
  int LowestLine = 0;
};

IndividualListGeometry ComputeIndividualListGeometry(const PrintMeasures& m);

// One page of a person's list: its first entry and how many entries each column holds.
struct ListPage {
  int First = 0;
  int Left = 0;
  int Right = 0;
};
// How entries entries fall on pages of linesPerPage lines: the left column fills first, and
// counting from the page's first entry the one numbered linesPerPage ends it.
std::vector<ListPage> ListPages(int entries, int linesPerPage);
// The pages a person with entries entries gets, as the page numbers count them.
int ListPageCount(int entries, int linesPerPage);
// Whether the printable area holds the whole fixed layout.
bool IndividualListFits(const PrintMeasures& m, const Worksheet& ws);

// Prints every person's pages; label rows, names starting with a space and persons without an
// assignment get none.
void IndividualListStyle(PrintStyleRun& run);

}  // namespace dl
