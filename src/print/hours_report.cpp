/*
 * Prints each person's hours, then the cells left out of the count and the roster check's
 * findings, as pages of numbered text lines. HoursReport gathers all the data first, and
 * HoursPages shares the rows out among pages without drawing, because each page head shows the
 * total number of pages. Drawing then follows that plan: head, table, lists, foot. The helpers
 * share one HoursRun, whose columns are filled in only after the first page has started. The table
 * and list headings leave the plain text font selected for the rows under them.
 */
#include "print/hours_report.h"

#include <algorithm>
#include <string>

#include "model/dates.h"
#include "resources/dutyloom/strings.h"
#include "shifts/hours.h"
#include "shifts/roster_check.h"

namespace dl {

namespace {

// The lines the table's heading takes: the week numbers, then the weeks' first dates.
constexpr int kTableHeadingLines = 2;

// The columns of a page, left to right, measured once for the whole report so that every
// page lines up.
struct HoursColumns {
  int name = 0;            // the right edge of the name column
  std::vector<int> weeks;  // the right edge of each week's column
  int total = 0;
  int nights = 0;
  int weekends = 0;
  int date = 0;  // the not-counted rows' date column
};

// What the drawing helpers share. It holds references, so the geometry, selection and hours must
// outlive it. Its pages member is the total shown in the page heads, not a running number.
struct HoursRun {
  PrintStyleRun& run;
  const HoursReportGeometry& g;
  PrintSelection& selection;
  const WorksheetHours& hours;
  HoursColumns columns;
  int pages = 0;
};

// The box of a line of text of height from its left, top and right.
Rect LineBox(int left, int top, int right, int height) {
  return {left, top, right, top + height};
}

int LineTop(const HoursRun& r, int line) {
  const PrintMeasures& m = r.run.measures;
  return r.g.TopEdge + 2 * m.BandHeight + (line + 1) * m.RowHeight + m.RowTextOffset;
}

int Width(Canvas& c, std::string_view text) {
  return c.textExtent(text).width;
}

// The first date of worksheet week w as its day and month, "05-Mar".
std::string WeekStartText(const Worksheet& ws, int w) {
  return std::string(ws.dayDate(7 * w), 6);
}

std::string WeekNumberText(int w) {
  return res::FormatNumbers(res::String(res::kHoursWeekNumber), {w + 1});
}

// Measures the names, headings and figures the columns must hold. The name and the three
// figures after the weeks get what they need, the name first, so that it is never cut; the
// weeks share what is left.
HoursColumns MeasureColumns(HoursRun& r) {
  Canvas& c = r.run.canvas;
  const Worksheet& ws = r.run.ws;
  const HoursReportGeometry& g = r.g;
  int gap = g.ColumnGap;

  // A width holds only for the selected font, so the headings are measured in bold and the rows in
  // plain text, just as they are drawn later.
  r.selection.selectFont(PrintFontRole::BoldText);
  int name = Width(c, res::String(res::kHoursName));
  int total = Width(c, res::String(res::kHoursTotal));
  int nights = Width(c, res::String(res::kHoursNights));
  int weekends = Width(c, res::String(res::kHoursWeekends));
  int date = Width(c, res::String(res::kHoursDate));
  r.selection.selectFont(PrintFontRole::Text);
  for (const PersonHours& p : r.hours.people) {
    name = std::max(name, Width(c, TrimmedNameText(ws, p.name)));
    total = std::max(total, Width(c, HoursText(p.totalMinutes)));
    nights = std::max(nights, Width(c, std::to_string(p.nights)));
    weekends = std::max(weekends, Width(c, std::to_string(p.weekends)));
  }
  // A row of zeros as long as a date is measured in place of the dates themselves. Without
  // uncounted cells this column is not drawn, so the heading's width will do.
  if (!r.hours.notCounted.empty())
    date = std::max(date, Width(c, std::string(static_cast<size_t>(kDateTextLength), '0')));

  HoursColumns cols;
  cols.name = g.LeftEdge + name + gap;
  int fixed = (total + gap) + (nights + gap) + (weekends + gap);
  // With a right edge of 4650, a name column ending at 1300, 600 for the figures and nine weeks,
  // each week gets 2750 / 9 = 305 units and five stay unused. Where nothing is left the width is
  // zero, not negative, so that column edges never run backwards; the test of WeekCount avoids a
  // division by zero.
  int weekWidth =
      ws.WeekCount > 0 ? std::max(0, (g.RightEdge - cols.name - fixed) / ws.WeekCount) : 0;
  int x = cols.name;
  for (int w = 0; w < ws.WeekCount; ++w) {
    x += weekWidth;
    cols.weeks.push_back(x);
  }
  cols.total = x + total + gap;
  cols.nights = cols.total + nights + gap;
  // The limit takes effect only when the name and the three figures are too wide for the page by
  // themselves; the last column then ends at the right edge.
  cols.weekends = std::min(g.RightEdge, cols.nights + weekends + gap);
  cols.date = cols.name + date + gap;
  return cols;
}

// A figure right against its column's right edge, the gap kept clear.
void Figure(HoursRun& r, int left, int right, int top, std::string_view text) {
  PrintText(r.run.canvas, LineBox(left, top, right - r.g.ColumnGap, r.run.measures.TextHeight),
            text, kTextRight);
}

void DrawPageHead(HoursRun& r, int page) {
  Canvas& c = r.run.canvas;
  const PrintMeasures& m = r.run.measures;
  const HoursReportGeometry& g = r.g;
  r.run.pages.StartPage();
  r.selection.selectFont(PrintFontRole::Title);
  PrintText(c, LineBox(g.LeftEdge, g.TopEdge + m.BandTextOffset, g.RightEdge, m.TitleHeight),
            TitleSkippingSpaces(r.run.ws));
  Rect band =
      LineBox(g.LeftEdge, g.TopEdge + m.BandHeight + m.BandTextOffset, g.RightEdge, m.TitleHeight);
  PrintHeadingBand(r.selection, band, res::String(res::kHoursTitle), DatedText(r.run.ws),
                   PageOfText(page, r.pages));
  r.selection.selectPen(SolidPen(m.ThickPenWidth));
  int ruleTop = g.TopEdge + 2 * m.BandHeight + m.RowTextOffset;
  PrintRule(c, g.LeftEdge, g.RightEdge, (2 * ruleTop + m.TextHeight) >> 1);
  r.selection.selectPen(SolidPen(g.ThinPenWidth));
}

void DrawPageFoot(HoursRun& r) {
  Canvas& c = r.run.canvas;
  const PrintMeasures& m = r.run.measures;
  const HoursReportGeometry& g = r.g;
  // One row stays empty after the last text line. The rule runs through the middle of the next
  // row, and the two footers take the rows after it.
  int top = g.TopEdge + 2 * m.BandHeight + (g.LinesPerPage + 2) * m.RowHeight;
  r.selection.selectPen(SolidPen(m.ThickPenWidth));
  PrintRule(c, g.LeftEdge, g.RightEdge, (2 * top + m.TextHeight) >> 1);
  r.selection.selectFont(PrintFontRole::Text);
  top += m.RowHeight;
  PrintText(c, LineBox(g.LeftEdge, top, g.RightEdge, m.TextHeight), FooterText(r.run.ws, 0));
  top += m.RowHeight;
  PrintText(c, LineBox(g.LeftEdge, top, g.RightEdge, m.TextHeight), FooterText(r.run.ws, 1));
  r.run.pages.EndPage();
}

// The rule under a heading or a block, at the bottom of line.
void RuleBelow(HoursRun& r, int line) {
  const PrintMeasures& m = r.run.measures;
  r.selection.selectPen(SolidPen(r.g.ThinPenWidth));
  // LineTop already includes one text offset; the second leaves as much space under the text as
  // there is above it.
  PrintRule(r.run.canvas, r.g.LeftEdge, r.g.RightEdge,
            LineTop(r, line) + m.TextHeight + m.RowTextOffset);
}

void DrawTableHeading(HoursRun& r) {
  const Worksheet& ws = r.run.ws;
  const HoursColumns& cols = r.columns;
  int top = LineTop(r, 0);
  int dates = LineTop(r, 1);
  r.selection.selectFont(PrintFontRole::BoldText);
  PrintText(r.run.canvas, LineBox(r.g.LeftEdge, top, cols.name, r.run.measures.TextHeight),
            res::String(res::kHoursName));
  int left = cols.name;
  for (int w = 0; w < ws.WeekCount; ++w) {
    Figure(r, left, cols.weeks[static_cast<size_t>(w)], top, WeekNumberText(w));
    left = cols.weeks[static_cast<size_t>(w)];
  }
  Figure(r, left, cols.total, top, res::String(res::kHoursTotal));
  Figure(r, cols.total, cols.nights, top, res::String(res::kHoursNights));
  Figure(r, cols.nights, cols.weekends, top, res::String(res::kHoursWeekends));
  r.selection.selectFont(PrintFontRole::Text);
  left = cols.name;
  for (int w = 0; w < ws.WeekCount; ++w) {
    Figure(r, left, cols.weeks[static_cast<size_t>(w)], dates, WeekStartText(ws, w));
    left = cols.weeks[static_cast<size_t>(w)];
  }
  RuleBelow(r, kTableHeadingLines - 1);
}

// Selects no font, so it relies on the plain one that DrawTableHeading leaves behind. The
// weekMinutes of p must have an entry for each week of the worksheet.
void DrawPerson(HoursRun& r, const PersonHours& p, int line) {
  const Worksheet& ws = r.run.ws;
  const HoursColumns& cols = r.columns;
  int top = LineTop(r, line);
  PrintText(r.run.canvas, LineBox(r.g.LeftEdge, top, cols.name, r.run.measures.TextHeight),
            TrimmedNameText(ws, p.name));
  int left = cols.name;
  for (int w = 0; w < ws.WeekCount; ++w) {
    Figure(r, left, cols.weeks[static_cast<size_t>(w)], top,
           HoursText(p.weekMinutes[static_cast<size_t>(w)]));
    left = cols.weeks[static_cast<size_t>(w)];
  }
  Figure(r, left, cols.total, top, HoursText(p.totalMinutes));
  Figure(r, cols.total, cols.nights, top, std::to_string(p.nights));
  Figure(r, cols.nights, cols.weekends, top, std::to_string(p.weekends));
}

void DrawNotCountedHeading(HoursRun& r, int line) {
  const HoursColumns& cols = r.columns;
  int top = LineTop(r, line);
  int h = r.run.measures.TextHeight;
  Canvas& c = r.run.canvas;
  r.selection.selectFont(PrintFontRole::BoldText);
  PrintText(c, LineBox(r.g.LeftEdge, top, cols.name, h), res::String(res::kHoursName));
  PrintText(c, LineBox(cols.name, top, cols.date, h), res::String(res::kHoursDate));
  PrintText(c, LineBox(cols.date, top, r.g.RightEdge, h), res::String(res::kHoursNotCounted));
  r.selection.selectFont(PrintFontRole::Text);
  RuleBelow(r, line);
}

void DrawNotCounted(HoursRun& r, const UncountedCell& cell, int line) {
  const HoursColumns& cols = r.columns;
  const Worksheet& ws = r.run.ws;
  int top = LineTop(r, line);
  int h = r.run.measures.TextHeight;
  Canvas& c = r.run.canvas;
  PrintText(c, LineBox(r.g.LeftEdge, top, cols.name, h), TrimmedNameText(ws, cell.name));
  PrintText(c, LineBox(cols.name, top, cols.date, h),
            std::string_view(ws.dayDate(cell.day), static_cast<size_t>(kDateTextLength)));
  PrintText(c, LineBox(cols.date, top, r.g.RightEdge, h), cell.text);
}

void DrawFindingsHeading(HoursRun& r, int line) {
  r.selection.selectFont(PrintFontRole::BoldText);
  PrintText(r.run.canvas,
            LineBox(r.g.LeftEdge, LineTop(r, line), r.g.RightEdge, r.run.measures.TextHeight),
            res::String(res::kHoursFindings));
  r.selection.selectFont(PrintFontRole::Text);
  RuleBelow(r, line);
}

}  // namespace

HoursReportGeometry ComputeHoursReportGeometry(const PrintMeasures& m) {
  HoursReportGeometry g;
  double sx = m.DeviceScaleX, sy = m.DeviceScaleY;
  // Half an inch at the left and 7.75 inches across give the weeks of a ten-week roster room
  // on a portrait page.
  g.LeftEdge = Truncated(36, sx);
  g.RightEdge = Truncated(558, sx);
  g.TopEdge = Truncated(57.6, sy);
  int bottomEdge = Truncated(720, sy);
  // Five rows hold no text lines: the head's rule, the empty row after the last line, the foot's
  // rule and the two footers. With 5520 units between the edges, bands of 200 and rows of 100,
  // 4620 / 100 gives 46 lines; the part of a line left over is dropped.
  g.LinesPerPage = (bottomEdge - g.TopEdge - 2 * m.BandHeight - 5 * m.RowHeight) / m.RowHeight;
  g.ColumnGap = Truncated(3.6, sx);
  g.ThinPenWidth = std::max(1, Rounded(0.72, sy));
  g.LowestLine = g.TopEdge + 2 * m.BandHeight + (g.LinesPerPage + 4) * m.RowHeight + m.TextHeight;
  return g;
}

bool HoursReportFits(const PrintMeasures& m, const Worksheet&) {
  HoursReportGeometry g = ComputeHoursReportGeometry(m);
  // A page must hold the table's heading and one person at least.
  return m.PageWidth >= g.RightEdge && m.PageHeight >= g.LowestLine &&
         g.LinesPerPage > kTableHeadingLines;
}

std::vector<HoursPage> HoursPages(int people, int notCounted, int linesPerPage, int findings) {
  std::vector<HoursPage> pages;
  if (people <= 0 || linesPerPage <= kTableHeadingLines) return pages;
  int rowsPerPage = linesPerPage - kTableHeadingLines;
  for (int first = 0; first < people; first += rowsPerPage) {
    HoursPage p;
    p.FirstPerson = first;
    p.People = std::min(rowsPerPage, people - first);
    pages.push_back(p);
  }
  // The lines the last page uses so far.
  int used = kTableHeadingLines + pages.back().People;
  // Each list goes after an empty line where its heading and at least one row fit, then on
  // pages of its own.
  auto place = [&](int rows, int HoursPage::*firstRow, int HoursPage::*count,
                   int HoursPage::*line) {
    int next = 0;
    // The three lines are the empty one, the heading and a first row, so a heading is never left
    // alone at the foot of a page.
    if (rows > 0 && used + 3 <= linesPerPage) {
      HoursPage& last = pages.back();
      last.*line = used + 1;
      last.*firstRow = 0;
      last.*count = std::min(rows, linesPerPage - used - 2);
      next = last.*count;
      used = last.*line + 1 + last.*count;
    }
    while (next < rows) {
      HoursPage p;
      p.FirstPerson = people;
      p.*line = 0;
      p.*firstRow = next;
      p.*count = std::min(rows - next, linesPerPage - 1);
      next += p.*count;
      used = 1 + p.*count;
      pages.push_back(p);
    }
  };
  // The order of the two calls is the order on paper. The count of used lines carries over, which
  // lets the findings begin on the page where the uncounted cells end.
  place(notCounted, &HoursPage::FirstNotCounted, &HoursPage::NotCounted,
        &HoursPage::NotCountedLine);
  place(findings, &HoursPage::FirstFinding, &HoursPage::Findings, &HoursPage::FindingsLine);
  return pages;
}

void HoursReport(PrintStyleRun& run) {
  HoursReportGeometry g = ComputeHoursReportGeometry(run.measures);
  if (!HoursReportFits(run.measures, run.ws)) return;  // refused before the document
  WorksheetHours hours;
  ComputeHours(run.ws, run.codes, hours);
  RosterCheck check;
  CheckRoster(run.ws, run.codes, run.rules, check);
  std::vector<HoursPage> pages =
      HoursPages(static_cast<int>(hours.people.size()), static_cast<int>(hours.notCounted.size()),
                 g.LinesPerPage, static_cast<int>(check.findings.size()));
  // Leaves before a page is started, so without people nothing is printed even when the roster
  // check has findings.
  if (pages.empty()) return;

  PrintSelection selection(run.canvas, run.measures);
  HoursRun r{run, g, selection, hours, {}, 0};
  r.pages = static_cast<int>(pages.size());
  int number = 1;
  for (const HoursPage& p : pages) {
    // The number is raised in the call, so the test for 2 below is true just after the first
    // page's head. The head uses no columns and can therefore be drawn before they are measured.
    DrawPageHead(r, number++);
    // A printer measures text only once its first page has started.
    if (number == 2) r.columns = MeasureColumns(r);
    if (p.People > 0) {
      DrawTableHeading(r);
      for (int i = 0; i < p.People; ++i) {
        DrawPerson(r, hours.people[static_cast<size_t>(p.FirstPerson + i)], kTableHeadingLines + i);
      }
    }
    if (p.NotCountedLine >= 0) {
      DrawNotCountedHeading(r, p.NotCountedLine);
      for (int i = 0; i < p.NotCounted; ++i) {
        DrawNotCounted(r, hours.notCounted[static_cast<size_t>(p.FirstNotCounted + i)],
                       p.NotCountedLine + 1 + i);
      }
    }
    if (p.FindingsLine >= 0) {
      DrawFindingsHeading(r, p.FindingsLine);
      for (int i = 0; i < p.Findings; ++i) {
        const RosterFinding& f = check.findings[static_cast<size_t>(p.FirstFinding + i)];
        int top = LineTop(r, p.FindingsLine + 1 + i);
        PrintText(run.canvas, LineBox(g.LeftEdge, top, g.RightEdge, run.measures.TextHeight),
                  FindingText(run.ws, f));
      }
    }
    DrawPageFoot(r);
  }
  selection.restore();
}

}  // namespace dl
