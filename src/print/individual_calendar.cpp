/*
 * Prints a calendar for each person, six week rows to a page, with every cell under the weekday it
 * falls on. IndividualCalendarStyle works out the geometry and the page count once; PrintPerson
 * then runs through the weeks, opening each page with DrawPageHead and closing it after the
 * footers. All people get the same number of pages, and the page numbers start again with each
 * person.
 */
#include "print/individual_calendar.h"

#include <string>

namespace dl {

namespace {

// A week row must reach below its cell line, which starts two rows under the date line.
constexpr int kMinimumLinesPerWeekRow = 4;

struct CalendarRun {
  PrintStyleRun& run;
  const IndividualCalendarGeometry& g;
  PrintSelection& selection;
  const CalendarWeeks& weeks;
  int pagesPerPerson;
};

void DrawPageHead(CalendarRun& r, int name, int page) {
  Canvas& c = r.run.canvas;
  const PrintMeasures& m = r.run.measures;
  const IndividualCalendarGeometry& g = r.g;
  r.run.pages.StartPage();
  DrawCalendarPageHead(r.selection, g, m, r.run.ws, NameText(r.run.ws, name),
                       PageOfText(page, r.pagesPerPerson));
  // The frame and the rule above the first week need the thick pen that the page head left
  // selected, so the thin pen is chosen only after them.
  DrawCalendarFrame(c, g, g.BoxBottom);
  PrintRule(c, g.LeftEdge, g.RightEdge, g.WeekRowsTop);
  r.selection.selectPen(SolidPen(1));
  for (int i = 1; i < 6; ++i)
    PrintRule(c, g.LeftEdge, g.RightEdge, g.WeekRowsTop + i * g.WeekRowHeight);
  DrawCalendarColumnRules(c, g, g.BoxBottom);
}

void PrintPerson(CalendarRun& r, int name) {
  Canvas& c = r.run.canvas;
  const PrintMeasures& m = r.run.measures;
  const IndividualCalendarGeometry& g = r.g;
  const Worksheet& ws = r.run.ws;
  int page = 1;
  int slot = 0;  // day positions from the Sunday of the first calendar week
  int day = 0;   // the next worksheet day
  for (int l = 0; l < 6 * r.pagesPerPerson; ++l) {
    int row = l % 6;
    if (row == 0) DrawPageHead(r, name, page++);
    std::string dates = CalendarWeekDates(r.weeks, l);
    int dateTop = g.WeekRowsTop + row * g.WeekRowHeight + (m.RowHeight >> 1) + m.RowTextOffset;
    for (int col = 0; col < 7; ++col) {
      // Each column takes eleven characters of the week's text, column 2 those from 22 to 32. The
      // text must reach at least position 66, because substr throws when its start lies past the
      // end.
      PrintText(c, g.columnText(col, dateTop, m.TextHeight),
                std::string_view(dates).substr(static_cast<size_t>(11 * col), 11), kTextCentre);
    }
    int cellTop = dateTop + 2 * m.RowHeight;
    for (int col = 0; col < 7; ++col, ++slot) {
      // The slot advances on every pass, the day only after its own column, whether its cell is
      // empty or not. With a StartWeekday of 3, slots 0 to 2 stay blank and day 0 falls on
      // Wednesday.
      if (slot < r.weeks.StartWeekday || day >= ws.DayCount) continue;
      if (!CellEmpty(ws, name, day)) {
        Rect box = g.columnText(col, cellTop, m.TextHeight);
        if (ws.FieldSize < 2) {
          PrintText(c, box, CellPlaceholder(ws, name, day));
        } else {
          PrintText(c, box, CellText(ws, name, day));
        }
      }
      ++day;
    }
    if (row == 5) {
      int footerTop = g.BoxBottom + m.RowHeight + m.RowTextOffset;
      PrintText(c, {g.LeftEdge, footerTop, g.RightEdge, footerTop + m.TextHeight},
                FooterText(ws, 0));
      footerTop += m.RowHeight;
      PrintText(c, {g.LeftEdge, footerTop, g.RightEdge, footerTop + m.TextHeight},
                FooterText(ws, 1));
      r.run.pages.EndPage();
    }
  }
}

}  // namespace

IndividualCalendarGeometry ComputeIndividualCalendarGeometry(const PrintMeasures& m) {
  IndividualCalendarGeometry g;
  static_cast<CalendarWeekGrid&>(g) = ComputeCalendarWeekGrid(m);
  // The five rows are two above the weeks and three for the footers. A height of 6000, a top edge
  // of 300, bands of 200 and rows of 100 give 4300 / 600, so 7 lines for each week.
  g.LinesPerWeekRow =
      (m.PageHeight - 2 * g.TopEdge - 3 * m.BandHeight - 5 * m.RowHeight) / (6 * m.RowHeight);
  g.WeekRowHeight = g.LinesPerWeekRow * m.RowHeight;
  g.WeekRowsTop = g.BoxTop + m.BandHeight + m.RowHeight;
  g.BoxBottom = g.WeekRowsTop + 6 * g.WeekRowHeight;
  return g;
}

bool IndividualCalendarFits(const PrintMeasures& m, const Worksheet& ws) {
  return ComputeIndividualCalendarGeometry(m).LinesPerWeekRow >= kMinimumLinesPerWeekRow;
}

void IndividualCalendarStyle(PrintStyleRun& run) {
  IndividualCalendarGeometry g = ComputeIndividualCalendarGeometry(run.measures);
  if (g.LinesPerWeekRow < kMinimumLinesPerWeekRow) return;  // refused before the document
  const Worksheet& ws = run.ws;
  CalendarWeeks weeks = CalendarWeek(ws);
  PrintSelection selection(run.canvas, run.measures);
  selection.selectPen(SolidPen(run.measures.ThickPenWidth));
  selection.selectFont(PrintFontRole::Title);
  // The page count is rounded up: ten weeks need two pages, and the second still gets all six
  // rows.
  CalendarRun r{run, g, selection, weeks, (weeks.Count + 5) / 6};
  for (int name = 0; name < ws.NameCount; ++name) {
    if (ws.isLabel(name) || NameText(ws, name)[0] == ' ') continue;
    PrintPerson(r, name);
  }
  selection.restore();
}

}  // namespace dl
