/*
 * Prints the schedule as a grid of names against days, on pages of seven wide columns or
 * thirty-five narrow ones. RunMatrix works out the page count, then goes through the name pages
 * and, within each, the day pages, and DrawPage draws one of them. Rows are counted from HeaderTop
 * in the geometry and the drawing functions alike, so their offsets must change together. The
 * weekly flag in MatrixRun decides how much of each date is shown and how the grid is ruled.
 */
#include "print/master_matrix.h"

#include <algorithm>
#include <string>

#include "resources/dutyloom/strings.h"

namespace dl {

namespace {

constexpr int kWeeklyColumns = 7;
constexpr int kFiveWeekColumns = 35;

// The dates of a page's day columns, walking on from the start date's calendar week; a day
// may lie past the worksheet's end and still has its date.
class MatrixDates {
 public:
  explicit MatrixDates(const CalendarWeeks& weeks) : weeks_(weeks) {}
  // The 11-character date text of a worksheet day.
  std::string_view dateOf(int day) {
    // Shifts the day so that weeks begin at weekday 0. With StartWeekday 3, day 5 is position 8:
    // week 1, column 1, characters 11 to 21.
    int position = weeks_.StartWeekday + day;
    int week = position / 7;
    if (week != loadedWeek_) {
      // Replaces the text that earlier results point into, so a returned date must be used before
      // the next call.
      texts_ = CalendarWeekDates(weeks_, week);
      loadedWeek_ = week;
    }
    return std::string_view(texts_).substr(static_cast<size_t>(11 * (position % 7)), 11);
  }

 private:
  const CalendarWeeks& weeks_;
  std::string texts_;
  int loadedWeek_ = -1;
};

struct MatrixRun {
  PrintStyleRun& run;
  const MatrixGeometry& g;
  PrintSelection& selection;
  CalendarWeeks weeks;
  bool weekly;
};

Rect TextLine(const PrintMeasures& m, int left, int right, int rowTop) {
  int top = rowTop + m.RowTextOffset;
  return {left, top, right, top + m.TextHeight};
}

Rect Column(const MatrixGeometry& g, int c, int top, int bottom) {
  return {g.FirstColumnLeft + c * g.ColumnWidth, top, g.FirstColumnLeft + (c + 1) * g.ColumnWidth,
          bottom};
}

void DrawHeader(MatrixRun& r, int firstDay, MatrixDates& dates) {
  Canvas& c = r.run.canvas;
  const PrintMeasures& m = r.run.measures;
  const MatrixGeometry& g = r.g;
  int weekdayOfFirst = r.weeks.StartWeekday + firstDay;

  r.selection.selectFont(PrintFontRole::BoldText);
  Rect row1 = TextLine(m, g.LeftEdge, g.NameColumnEdge, g.HeaderTop);
  if (!r.weekly) PrintText(c, row1, res::String(res::kStartDate));
  for (int col = 0; col < g.Columns; ++col) {
    std::string day = WeekdayText((weekdayOfFirst + col) % 7, false);
    // The narrow columns show just the first letter of the weekday and, below, two characters of
    // the date; the page's first date stands in full in the name column.
    if (!r.weekly) day.resize(1);
    PrintText(c, Column(g, col, row1.top, row1.bottom), day, kTextCentre);
  }

  r.selection.selectFont(PrintFontRole::Text);
  Rect row2 = TextLine(m, g.LeftEdge, g.NameColumnEdge, g.HeaderTop + m.RowHeight);
  if (!r.weekly) PrintText(c, row2, dates.dateOf(firstDay));
  for (int col = 0; col < g.Columns; ++col) {
    std::string_view date = dates.dateOf(firstDay + col);
    if (!r.weekly) date = date.substr(0, 2);
    PrintText(c, Column(g, col, row2.top, row2.bottom), date, kTextCentre);
  }
}

void DrawNameRows(MatrixRun& r, int firstName, int firstDay) {
  Canvas& c = r.run.canvas;
  const PrintMeasures& m = r.run.measures;
  const MatrixGeometry& g = r.g;
  const Worksheet& ws = r.run.ws;
  // Rows 0 and 1 are the header and the box's top line crosses row 2, so names begin at row 3. The
  // last pages may run out of names or days and leave the rest of the grid empty.
  for (int k = 0; k < g.NamesPerPage && firstName + k < ws.NameCount; ++k) {
    int name = firstName + k;
    Rect line =
        TextLine(m, g.LeftEdge, g.NameColumnEdge - g.CellPad, g.HeaderTop + (3 + k) * m.RowHeight);
    if (ws.isLabel(name)) {
      r.selection.selectFont(PrintFontRole::BoldText);
      PrintText(c, line, TrimmedNameText(ws, name), kTextRight);
      ShadedRectangle(r.selection, {g.NameColumnEdge, line.top, g.RightEdge, line.bottom},
                      m.ThickPenWidth);
      r.selection.selectFont(PrintFontRole::Text);
      // A label's shaded bar stands in place of its day cells.
      continue;
    }
    PrintText(c, line, TrimmedNameText(ws, name), kTextRight);
    for (int col = 0; col < g.Columns && firstDay + col < ws.DayCount; ++col) {
      Rect box = Column(g, col, line.top, line.bottom);
      if (r.weekly) {
        // The padding keeps left-aligned text off the column rules.
        box.left += g.CellPad;
        box.right -= g.CellPad;
        PrintText(c, box, CellText(ws, name, firstDay + col));
      } else {
        PrintText(c, box, CellText(ws, name, firstDay + col), kTextCentre);
      }
    }
  }
}

void DrawFooters(MatrixRun& r, int page, int total) {
  Canvas& c = r.run.canvas;
  const PrintMeasures& m = r.run.measures;
  const MatrixGeometry& g = r.g;
  Rect line1 =
      TextLine(m, g.LeftEdge, g.RightEdge, g.HeaderTop + (g.NamesPerPage + 4) * m.RowHeight);
  PrintSides(c, line1, FooterText(r.run.ws, 0), PageOfText(page, total));
  Rect line2 = {line1.left, line1.top + m.RowHeight, line1.right, line1.bottom + m.RowHeight};
  PrintSides(c, line2, FooterText(r.run.ws, 1), DatedText(r.run.ws));
}

void DrawGrid(MatrixRun& r, int firstDay) {
  Canvas& c = r.run.canvas;
  const PrintMeasures& m = r.run.measures;
  const MatrixGeometry& g = r.g;
  r.selection.selectPen(SolidPen(m.ThickPenWidth));
  PrintRule(c, g.LeftEdge, g.RightEdge, g.BoxTop);
  PrintRule(c, g.LeftEdge, g.RightEdge, g.BoxBottom);
  Line(c, g.NameColumnEdge, g.BoxTop, g.NameColumnEdge, g.BoxBottom);

  // The bottom of name row k, which starts at row 3 + k. The loops end at NamesPerPage - 2, so
  // lines fall between names and not under the last one.
  auto boundary = [&](int k) { return g.HeaderTop + (4 + k) * m.RowHeight; };
  if (r.weekly) {
    r.selection.selectPen(SolidPen(g.ThinPenWidth));
    for (int col = 0; col < g.Columns; ++col) {
      int x = g.FirstColumnLeft + (col + 1) * g.ColumnWidth;
      Line(c, x, g.BoxTop, x, g.BoxBottom);
    }
    r.selection.selectPen(DottedPen());
    for (int k = 0; k <= g.NamesPerPage - 2; ++k)
      PrintRule(c, g.NameColumnEdge, g.RightEdge, boundary(k));
    return;
  }

  // Ticks rising from each row boundary at each column's right edge; the long ones mark the
  // ends of calendar weeks.
  int weekdayOfFirst = r.weeks.StartWeekday + firstDay;
  // One pass for each pen. If the page starts on weekday 3, columns 3, 10, 17, 24 and 31 get the
  // long ticks.
  for (int pass = 0; pass < 2; ++pass) {
    bool saturdays = pass == 1;
    r.selection.selectPen(SolidPen(saturdays ? g.MediumPenWidth : g.ThinPenWidth));
    int length = saturdays ? g.LongTick : g.ShortTick;
    for (int col = 0; col < g.Columns; ++col) {
      if (((weekdayOfFirst + col) % 7 == 6) != saturdays) continue;
      int x = g.FirstColumnLeft + (col + 1) * g.ColumnWidth;
      for (int k = 0; k <= g.NamesPerPage - 2; ++k) {
        Line(c, x, boundary(k) - length, x, boundary(k));
      }
    }
  }
}

void DrawPage(MatrixRun& r, int firstName, int firstDay, int page, int total, MatrixDates& dates) {
  Canvas& c = r.run.canvas;
  const PrintMeasures& m = r.run.measures;
  const MatrixGeometry& g = r.g;
  r.run.pages.StartPage();
  r.selection.selectFont(PrintFontRole::Title);
  PrintText(c,
            {g.LeftEdge, g.TopEdge + m.BandTextOffset, g.RightEdge,
             g.TopEdge + m.BandTextOffset + m.TitleHeight},
            TitleText(r.run.ws), kTextCentre);
  DrawHeader(r, firstDay, dates);
  DrawNameRows(r, firstName, firstDay);
  DrawFooters(r, page, total);
  // Comes last, so its lines lie over the shaded label bars.
  DrawGrid(r, firstDay);
  r.run.pages.EndPage();
}

void RunMatrix(PrintStyleRun& run, bool weekly) {
  const Worksheet& ws = run.ws;
  MatrixGeometry g =
      ComputeMatrixGeometry(run.measures, weekly ? kWeeklyColumns : kFiveWeekColumns);
  if (g.NamesPerPage < 1) return;  // refused before the document; never divide by it
  // Rounded up: 45 names at 20 a page need 3 pages.
  int namePages = (ws.NameCount + g.NamesPerPage - 1) / g.NamesPerPage;
  if (namePages <= 0) return;

  uint16_t mask = weekly ? run.WeekMask : uint16_t{0xFFFF};
  // A group is the span of days on one page, counted from the worksheet's first day and not from a
  // calendar week: weekly group 2 starts at day 14. For the wide span, 13 weeks make (13 + 4) / 5
  // = 3 groups.
  int groups = weekly ? ws.WeekCount : (ws.WeekCount + 4) / 5;
  int pagesPerNamePage = groups;
  if (weekly) {
    pagesPerNamePage = 0;
    // Weeks the mask skips must not count, or the total in the footers wouldn't match the last
    // page number.
    for (int w = 0; w < ws.WeekCount; ++w) pagesPerNamePage += (mask >> w) & 1;
  }
  int total = pagesPerNamePage * namePages;

  PrintSelection selection(run.canvas, run.measures);
  selection.selectPen(SolidPen(run.measures.ThickPenWidth));
  selection.selectBrush(ShadeBrush());
  selection.selectFont(PrintFontRole::Title);
  MatrixRun r{run, g, selection, CalendarWeek(ws), weekly};

  int page = 1;
  for (int np = 0; np < namePages; ++np) {
    // The dates start again at the start date for every name page.
    MatrixDates dates(r.weeks);
    for (int group = 0; group < groups; ++group) {
      if (weekly && !((mask >> group) & 1)) continue;
      DrawPage(r, np * g.NamesPerPage, group * g.Columns, page, total, dates);
      ++page;
    }
  }
  selection.restore();
}

}  // namespace

MatrixGeometry ComputeMatrixGeometry(const PrintMeasures& m, int columns) {
  MatrixGeometry g;
  double sx = m.DeviceScaleX, sy = m.DeviceScaleY;
  g.Columns = columns;
  g.LeftEdge = Truncated(21.6, sx);
  g.CellPad = Truncated(3.6, sx);
  g.NameColumnEdge = g.LeftEdge + Truncated(79.2, sx);
  g.FirstColumnLeft = g.NameColumnEdge + g.CellPad;
  // A margin of LeftEdge is kept on the right too, and what the division leaves over widens it:
  // 670 units for 35 columns give 19 each and 5 spare.
  g.ColumnWidth = (m.PageWidth - g.LeftEdge - g.FirstColumnLeft) / columns;
  g.RightEdge = g.FirstColumnLeft + columns * g.ColumnWidth;
  g.TopEdge = m.PageTopMargin;
  g.BottomEdge = m.PageHeight - Truncated(28.8, sy);
  g.HeaderTop = g.TopEdge + m.BandHeight;
  // The six rows are two of header, one above and one below the names for the box lines, and two
  // of footers.
  g.NamesPerPage = (g.BottomEdge - g.TopEdge - m.BandHeight - 6 * m.RowHeight) / m.RowHeight;
  g.BoxTop = g.HeaderTop + ((5 * m.RowHeight) >> 1);
  g.BoxBottom = g.BoxTop + (g.NamesPerPage + 1) * m.RowHeight;
  g.ThinPenWidth = std::max(1, Rounded(0.36, sx));
  // The minimum of 2, against 1 for the thin pen, keeps the week ticks heavier at low resolutions.
  g.MediumPenWidth = std::max(2, Rounded(0.72, sx));
  g.ShortTick = Rounded(1.44, sy);
  g.LongTick = Rounded(2.88, sy);
  return g;
}

bool MasterMatrixFits(const PrintMeasures& m, const Worksheet& ws) {
  // NamesPerPage doesn't depend on the column count, so the answer holds for both layouts.
  return ComputeMatrixGeometry(m, ws.FieldSize > 1 ? kWeeklyColumns : kFiveWeekColumns)
             .NamesPerPage >= 1;
}

void WeeklyMatrix(PrintStyleRun& run) {
  RunMatrix(run, true);
}

void FiveWeekMatrix(PrintStyleRun& run) {
  RunMatrix(run, false);
}

void MasterMatrixStyle(PrintStyleRun& run) {
  // Cells longer than one character get the wide weekly columns; shorter ones go thirty-five to a
  // page.
  RunMatrix(run, run.ws.FieldSize > 1);
}

}  // namespace dl
