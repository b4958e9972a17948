/*
 * Computes the seven-column week grid from a page's measures and draws what stands on it: the page
 * head, the frame and the column rules. The grid has to be computed first, since the drawing
 * functions take their positions from it. The frame and the rules choose no pen; the page head
 * leaves the thick one selected for a frame drawn next.
 */
#include "print/calendar_grid.h"

namespace dl {

Rect CalendarWeekGrid::columnText(int c, int top, int height) const {
  return {LeftEdge + c * ColumnWidth + CellPad, top, LeftEdge + (c + 1) * ColumnWidth - CellPad,
          top + height};
}

CalendarWeekGrid ComputeCalendarWeekGrid(const PrintMeasures& m) {
  CalendarWeekGrid g;
  g.LeftEdge = Truncated(14.4, m.DeviceScaleX);
  // The division drops up to six units, and the right edge is built from the columns so that the
  // last column ends on the frame. A page 2400 wide with a left edge of 60 gets columns of 325 and
  // a right edge of 2335, not 2340.
  g.ColumnWidth = (m.PageWidth - 2 * g.LeftEdge) / 7;
  g.RightEdge = g.LeftEdge + 7 * g.ColumnWidth;
  g.CellPad = Rounded(3.6, m.DeviceScaleX);
  g.TopEdge = m.PageTopMargin;
  g.BoxTop = g.TopEdge + 2 * m.BandHeight + m.RowHeight;
  g.WeekdayRowTextTop = g.TopEdge + 2 * m.BandHeight + ((3 * m.RowHeight) >> 1) + m.BandTextOffset;
  return g;
}

void DrawCalendarPageHead(PrintSelection& selection, const CalendarWeekGrid& g,
                          const PrintMeasures& m, const Worksheet& ws, std::string_view heading,
                          const std::string& pageText) {
  Canvas& c = selection.canvas();
  selection.selectFont(PrintFontRole::Title);
  int titleTop = g.TopEdge + m.BandTextOffset;
  PrintText(c, {g.LeftEdge, titleTop, g.RightEdge, titleTop + m.TitleHeight},
            TitleSkippingSpaces(ws));
  for (int col = 0; col < 7; ++col) {
    PrintText(c, g.columnText(col, g.WeekdayRowTextTop, m.TitleHeight), WeekdayText(col, true),
              kTextCentre);
  }
  int bandTop = g.TopEdge + m.BandHeight + m.BandTextOffset;
  Rect band{g.LeftEdge, bandTop, g.RightEdge, bandTop + m.TitleHeight};
  PrintHeadingBand(selection, band, heading, DatedText(ws), pageText);
  selection.selectPen(SolidPen(m.ThickPenWidth));
}

void DrawCalendarFrame(Canvas& canvas, const CalendarWeekGrid& g, int bottom) {
  canvas.moveTo(g.LeftEdge, g.BoxTop);
  canvas.lineTo(g.RightEdge, g.BoxTop);
  canvas.lineTo(g.RightEdge, bottom);
  canvas.lineTo(g.LeftEdge, bottom);
  canvas.lineTo(g.LeftEdge, g.BoxTop);
}

void DrawCalendarColumnRules(Canvas& canvas, const CalendarWeekGrid& g, int bottom) {
  for (int col = 1; col < 7; ++col) {
    int x = g.LeftEdge + col * g.ColumnWidth;
    Line(canvas, x, g.BoxTop, x, bottom);
  }
}

}  // namespace dl
