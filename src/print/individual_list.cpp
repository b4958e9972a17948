/*
 * Prints each person's assigned days as a run of two-column pages. IndividualListStyle gathers the
 * days with a non-empty cell for one name at a time and hands them to PrintPerson, which splits
 * them with ListPages and draws head, entries and foot page by page. Rows are counted from TopEdge
 * in the geometry, the head, the entries and the foot alike, so a change to the rows must be made
 * in all of them. ListRun carries the run, geometry and current font and pen through the drawing
 * calls.
 */
#include "print/individual_list.h"

#include <algorithm>
#include <string>
#include <vector>

namespace dl {

namespace {

// Holds references, so the geometry and selection in IndividualListStyle must outlive it.
struct ListRun {
  PrintStyleRun& run;
  const IndividualListGeometry& g;
  PrintSelection& selection;
};

// The box of a line of text of height from its left, top and right.
Rect LineBox(int left, int top, int right, int height) {
  return {left, top, right, top + height};
}

// Takes two bands and two rows: title, name, dated line and rule. It leaves the text font and the
// thick pen selected, and DrawEntry and DrawPageFoot rely on that, as they select neither.
void DrawPageHead(ListRun& r, int name, int page, int pages) {
  Canvas& c = r.run.canvas;
  const PrintMeasures& m = r.run.measures;
  const IndividualListGeometry& g = r.g;
  r.run.pages.StartPage();
  r.selection.selectFont(PrintFontRole::Title);
  int top = g.TopEdge;
  PrintText(c, LineBox(g.LeftEdge, top, g.RightEdge, m.TitleHeight), TitleSkippingSpaces(r.run.ws));
  top += m.BandHeight;
  r.selection.selectFont(PrintFontRole::Heading);
  PrintText(c, LineBox(g.LeftEdge, top, g.RightEdge, m.TitleHeight), NameText(r.run.ws, name));
  top += m.BandHeight;
  r.selection.selectFont(PrintFontRole::Text);
  Rect dated = LineBox(g.LeftEdge, top, g.RightEdge, m.TextHeight);
  PrintSides(c, dated, DatedText(r.run.ws), PageOfText(page, pages));
  top += m.RowHeight;
  r.selection.selectPen(SolidPen(m.ThickPenWidth));
  PrintRule(c, g.LeftEdge, g.RightEdge, (2 * top + m.TextHeight) >> 1);
}

void DrawPageFoot(ListRun& r) {
  Canvas& c = r.run.canvas;
  const PrintMeasures& m = r.run.measures;
  const IndividualListGeometry& g = r.g;
  // Two head rows and LinesPerPage entry rows come first, so the foot stays at the same height on
  // a page that isn't full.
  int top = g.TopEdge + 2 * m.BandHeight + (g.LinesPerPage + 2) * m.RowHeight;
  PrintRule(c, g.LeftEdge, g.RightEdge, (2 * top + m.TextHeight) >> 1);
  top += m.RowHeight;
  PrintText(c, LineBox(g.LeftEdge, top, g.RightEdge, m.TextHeight), FooterText(r.run.ws, 0));
  top += m.RowHeight;
  PrintText(c, LineBox(g.LeftEdge, top, g.RightEdge, m.TextHeight), FooterText(r.run.ws, 1));
  r.run.pages.EndPage();
}

// One entry in the left column, or in the right one moved by SecondColumnShift.
void DrawEntry(ListRun& r, int name, int day, int top, bool rightColumn) {
  Canvas& c = r.run.canvas;
  const PrintMeasures& m = r.run.measures;
  const IndividualListGeometry& g = r.g;
  const Worksheet& ws = r.run.ws;
  int shift = rightColumn ? g.SecondColumnShift : 0;
  // The left column's cell text ends where the right column begins.
  int cellRight = rightColumn ? g.RightEdge : g.LeftEdge + g.SecondColumnShift;
  PrintText(c, LineBox(g.LeftEdge + shift, top, g.DateColumnLeft + shift, m.TextHeight),
            WeekdayText((StartWeekdayOf(ws) + day) % 7, false));
  PrintText(c, LineBox(g.DateColumnLeft + shift, top, g.CellColumnLeft + shift, m.TextHeight),
            std::string_view(ws.dayDate(day), 11));
  if (ws.FieldSize == 0) return;
  Rect cell = LineBox(g.CellColumnLeft + shift, top, cellRight, m.TextHeight);
  if (ws.FieldSize == 1) {
    PrintText(c, cell, CellPlaceholder(ws, name, day));
  } else {
    PrintText(c, cell, CellText(ws, name, day));
  }
}

// Numbers the pages from 1 for this person alone. The total comes from ListPageCount, which has to
// agree with the number of pages ListPages returns.
void PrintPerson(ListRun& r, int name, const std::vector<int>& days) {
  const PrintMeasures& m = r.run.measures;
  const IndividualListGeometry& g = r.g;
  int count = static_cast<int>(days.size());
  int pages = ListPageCount(count, g.LinesPerPage);
  int page = 1;
  for (const ListPage& p : ListPages(count, g.LinesPerPage)) {
    DrawPageHead(r, name, page++, pages);
    int top = g.TopEdge + 2 * m.BandHeight + 2 * m.RowHeight;
    for (int line = 0; line < p.Left; ++line, top += m.RowHeight) {
      DrawEntry(r, name, days[static_cast<size_t>(p.First + line)], top, false);
      if (line < p.Right) {
        DrawEntry(r, name, days[static_cast<size_t>(p.First + p.Left + line)], top, true);
      }
    }
    DrawPageFoot(r);
  }
}

}  // namespace

std::vector<ListPage> ListPages(int entries, int linesPerPage) {
  std::vector<ListPage> pages;
  // 50 entries at 20 lines give a page with First 0, Left 20, Right 20 and one with First 40, Left
  // 10, Right 0. Without the test on linesPerPage, a value of 0 would never move first on.
  for (int first = 0; first < entries && linesPerPage > 0;) {
    ListPage p;
    p.First = first;
    p.Left = std::min(entries - first, linesPerPage);
    p.Right = std::min(entries - first - p.Left, linesPerPage);
    pages.push_back(p);
    first += p.Left + p.Right;
  }
  return pages;
}

int ListPageCount(int entries, int linesPerPage) {
  // Rounds up twice, to lines of two entries and then to pages: 41 entries at 20 lines are 21
  // lines, so 2 pages.
  return ((entries + 1) / 2 + linesPerPage - 1) / linesPerPage;
}

IndividualListGeometry ComputeIndividualListGeometry(const PrintMeasures& m) {
  IndividualListGeometry g;
  double sx = m.DeviceScaleX, sy = m.DeviceScaleY;
  g.LeftEdge = Truncated(72, sx);
  g.DateColumnLeft = Truncated(97.2, sx);
  g.CellColumnLeft = Truncated(162, sx);
  // 234 is half of 540 less 72, which makes the two columns equally wide.
  g.SecondColumnShift = Truncated(234, sx);
  g.RightEdge = Truncated(540, sx);
  g.TopEdge = Truncated(57.6, sy);
  g.BottomEdge = Truncated(720, sy);
  // The five rows taken off are the dated line and rule at the top, and the rule and two footer
  // lines at the bottom.
  g.LinesPerPage = (g.BottomEdge - g.TopEdge - 2 * m.BandHeight - 5 * m.RowHeight) / m.RowHeight;
  g.LowestLine = g.TopEdge + 2 * m.BandHeight + (g.LinesPerPage + 4) * m.RowHeight + m.TextHeight;
  return g;
}

bool IndividualListFits(const PrintMeasures& m, const Worksheet& ws) {
  IndividualListGeometry g = ComputeIndividualListGeometry(m);
  return m.PageWidth >= g.RightEdge && m.PageHeight >= g.LowestLine;
}

void IndividualListStyle(PrintStyleRun& run) {
  IndividualListGeometry g = ComputeIndividualListGeometry(run.measures);
  if (!IndividualListFits(run.measures, run.ws)) return;  // refused before the document
  const Worksheet& ws = run.ws;
  PrintSelection selection(run.canvas, run.measures);
  selection.selectPen(SolidPen(run.measures.ThickPenWidth));
  selection.selectFont(PrintFontRole::Title);
  ListRun r{run, g, selection};
  std::vector<int> days;
  days.reserve(kMaxDays);
  for (int name = 0; name < ws.NameCount; ++name) {
    if (ws.isLabel(name) || NameText(ws, name)[0] == ' ') continue;
    // One list serves all names, so the last person's days have to go first.
    days.clear();
    for (int day = 0; day < ws.DayCount; ++day) {
      if (!CellEmpty(ws, name, day)) days.push_back(day);
    }
    if (!days.empty()) PrintPerson(r, name, days);
  }
  selection.restore();
}

}  // namespace dl
