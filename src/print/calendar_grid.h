#pragma once
// The week grid both calendar styles print on: seven day columns between the page's edges,
// the page head with the weekday names over the columns, and the frame and the rules between
// the columns.
#include <string>
#include <string_view>

#include "model/worksheet.h"
#include "platform/canvas.h"
#include "print/print_page.h"

namespace dl {

// Where a calendar page's seven day columns and its head lie, in device units.
struct CalendarWeekGrid {
  int LeftEdge = 0;
  int ColumnWidth = 0;
  int RightEdge = 0;
  int CellPad = 0;
  int TopEdge = 0;
  // The top of the frame, under the heading band.
  int BoxTop = 0;
  int WeekdayRowTextTop = 0;

  // The text box of column c (0 Sunday) from top, height high, inside the column's padding.
  Rect columnText(int c, int top, int height) const;
};

// The grid of a page of these measures: seven equal columns a fifth of an inch in from either
// side, under the page's top margin.
CalendarWeekGrid ComputeCalendarWeekGrid(const PrintMeasures& m);

// Prints what both calendar pages have at their top: the title, the weekday names over the
// columns, and the heading band with heading centred, the date of the last save on the left
// and pageText on the right. It ends with the thick pen selected.
void DrawCalendarPageHead(PrintSelection& selection, const CalendarWeekGrid& g,
                          const PrintMeasures& m, const Worksheet& ws, std::string_view heading,
                          const std::string& pageText);
// Draws the frame from BoxTop to bottom with the selected pen, as lines so that nothing inside
// it is painted over.
void DrawCalendarFrame(Canvas& canvas, const CalendarWeekGrid& g, int bottom);
// Draws the six rules between the day columns from BoxTop to bottom with the selected pen.
void DrawCalendarColumnRules(Canvas& canvas, const CalendarWeekGrid& g, int bottom);

}  // namespace dl
