/*
 * Prints, by day or by person, blocks made of a bold heading, lines of up to four assignment texts
 * with their counts, and a closing rule. LoadingReport allocates two tables once, has
 * ComputeLoading refill them for each item and passes them to PrintBlock, which decides on page
 * breaks. The steps are tied together by linesUsed: the line drawers advance it, EndReportPage
 * sets it back to 0, and a 0 makes PrintBlock open a page before the next heading.
 */
#include "print/loading_report.h"

#include <algorithm>
#include <new>
#include <string>

#include "loading/loading.h"
#include "platform/message_boxes.h"
#include "resources/dutyloom/strings.h"

namespace dl {

namespace {

constexpr int kEntriesPerLine = 4;

// Here page is the number the next page will carry, and linesUsed is both the count of filled
// lines and the index of the next free one.
struct ReportRun {
  PrintStyleRun& run;
  const LoadingReportGeometry& g;
  PrintSelection& selection;
  bool byPerson;
  int page = 1;
  bool pageOpen = false;
  int linesUsed = 0;
};

int LineTop(const ReportRun& r, int line) {
  const PrintMeasures& m = r.run.measures;
  return r.g.TopEdge + 2 * m.BandHeight + (line + 1) * m.RowHeight + m.RowTextOffset;
}

// The box of a line of text of height from its left, top and right.
Rect LineBox(int left, int top, int right, int height) {
  return {left, top, right, top + height};
}

void StartReportPage(ReportRun& r) {
  Canvas& c = r.run.canvas;
  const PrintMeasures& m = r.run.measures;
  const LoadingReportGeometry& g = r.g;
  r.run.pages.StartPage();
  r.pageOpen = true;
  r.selection.selectFont(PrintFontRole::Title);
  PrintText(c, LineBox(g.LeftEdge, g.TopEdge + m.BandTextOffset, g.RightEdge, m.TitleHeight),
            TitleSkippingSpaces(r.run.ws));
  Rect band =
      LineBox(g.LeftEdge, g.TopEdge + m.BandHeight + m.BandTextOffset, g.RightEdge, m.TitleHeight);
  PrintHeadingBand(r.selection, band,
                   res::String(r.byPerson ? res::kLoadingByPersonTitle : res::kLoadingByDayTitle),
                   DatedText(r.run.ws), PageText(r.page));
  ++r.page;
  r.selection.selectPen(SolidPen(m.ThickPenWidth));
  int ruleTop = g.TopEdge + 2 * m.BandHeight + m.RowTextOffset;
  PrintRule(c, g.LeftEdge, g.RightEdge, (2 * ruleTop + m.TextHeight) >> 1);
  // The page's own rule needs the thick pen; the rules that close the blocks use this thin one.
  r.selection.selectPen(SolidPen(g.ThinPenWidth));
}

// May be called with no page open, as after a block that filled its page; then it just resets
// linesUsed.
void EndReportPage(ReportRun& r) {
  if (r.pageOpen) r.run.pages.EndPage();
  r.pageOpen = false;
  r.linesUsed = 0;
}

void DrawHeading(ReportRun& r, int item) {
  Canvas& c = r.run.canvas;
  const PrintMeasures& m = r.run.measures;
  const LoadingReportGeometry& g = r.g;
  const Worksheet& ws = r.run.ws;
  int top = LineTop(r, r.linesUsed);
  r.selection.selectFont(PrintFontRole::BoldText);
  if (r.byPerson) {
    PrintText(c, LineBox(g.LeftEdge, top, g.HeadingRight, m.TextHeight), NameText(ws, item));
  } else {
    PrintText(c, LineBox(g.LeftEdge, top, g.DateColumnLeft, m.TextHeight),
              WeekdayText((StartWeekdayOf(ws) + item) % 7, false));
    PrintText(c, LineBox(g.DateColumnLeft, top, g.DayNumberLeft, m.TextHeight),
              std::string_view(ws.dayDate(item), 11));
    PrintText(c, LineBox(g.DayNumberLeft, top, g.HeadingRight, m.TextHeight),
              res::FormatNumbers(res::String(res::kDayNumberHeading), {item}));
  }
  ++r.linesUsed;
  r.selection.selectFont(PrintFontRole::Text);
}

// Draws entries first to first + n - 1 (at most four) on the next line.
void DrawEntryLine(ReportRun& r, const char* texts, const int16_t* counts, int first, int n) {
  Canvas& c = r.run.canvas;
  const PrintMeasures& m = r.run.measures;
  const LoadingReportGeometry& g = r.g;
  int top = LineTop(r, r.linesUsed);
  // With n 0 nothing is drawn but the line still counts, which gives a block without entries its
  // empty line.
  for (int q = 0; q < n; ++q) {
    int shift = q * g.QuarterWidth;
    int entry = first + q;
    // The text is set right against the mark and the count follows it, so the pairs line up on the
    // marks. Texts lie kCellLength characters apart, hence the explicit length.
    PrintText(c,
              LineBox(g.LeftEdge + g.EntryGap + shift, top, g.CountMark - g.EntryGap + shift,
                      m.TextHeight),
              std::string_view(texts + entry * kCellLength, kCellLength), kTextRight);
    PrintText(c,
              LineBox(g.CountMark - g.EntryGap + shift, top, g.CountMark + g.EntryGap + shift,
                      m.TextHeight),
              ">", kTextCentre);
    PrintText(c,
              LineBox(g.CountMark + g.EntryGap + shift, top,
                      g.LeftEdge + g.QuarterWidth - g.EntryGap + shift, m.TextHeight),
              std::to_string(counts[entry]));
  }
  ++r.linesUsed;
}

void PrintBlock(ReportRun& r, int item, const char* texts, const int16_t* counts, int entries) {
  int lpp = r.g.LinesPerPage;
  // The heading plus the entry lines, rounded up: 9 entries give 12 / 4 + 1 = 4 lines.
  int lines = entries > 0 ? (entries + 3) / 4 + 1 : 2;
  // A block of up to two lines never splits; a longer one starts only where its heading and
  // two entry lines fit.
  if ((lines > 2 && lpp < r.linesUsed + 3) || (lines <= 2 && lpp < r.linesUsed + lines)) {
    // With 50 lines a page and 47 used, a long block still starts here, as 50 < 50 is false; with
    // 48 used it moves to a new page.
    EndReportPage(r);
  }
  int printed = 0;
  // Each pass fills the rest of one page, so a block that runs over gets its heading again on the
  // next.
  do {
    if (r.linesUsed == 0) StartReportPage(r);
    DrawHeading(r, item);
    // A block without entries still has one, empty, entry line.
    bool lineDrawn = false;
    while (r.linesUsed < lpp && (printed < entries || !lineDrawn)) {
      int n = std::min(kEntriesPerLine, entries - printed);
      DrawEntryLine(r, texts, counts, printed, n);
      printed += n;
      lineDrawn = true;
      if (printed == entries) {
        const PrintMeasures& m = r.run.measures;
        int bottom = LineTop(r, r.linesUsed - 1) + m.TextHeight + m.RowTextOffset;
        PrintRule(r.run.canvas, r.g.LeftEdge, r.g.RightEdge, bottom);
      }
    }
    // Closing a full page at once sets linesUsed to 0, so the next pass or block begins a fresh
    // one.
    if (r.linesUsed >= lpp) EndReportPage(r);
  } while (printed < entries);
}

}  // namespace

LoadingReportGeometry ComputeLoadingReportGeometry(const PrintMeasures& m, bool byPerson) {
  LoadingReportGeometry g;
  double sx = m.DeviceScaleX, sy = m.DeviceScaleY;
  g.LeftEdge = Truncated(72, sx);
  g.LayoutWidth = Truncated(540, sx);
  g.QuarterWidth = (g.LayoutWidth - g.LeftEdge) / 4;
  // Built from the truncated quarter, so it meets the end of the fourth column exactly but can lie
  // up to three units short of LayoutWidth.
  g.RightEdge = g.LeftEdge + 4 * g.QuarterWidth;
  g.EntryGap = Truncated(7.2, sx);
  // With LeftEdge 72, QuarterWidth 117 and EntryGap 7 this is 72 + (309 >> 2) = 149: the text gets
  // 79 to 142, the mark 142 to 156 and the count 156 to 182.
  g.CountMark = g.LeftEdge + ((3 * g.QuarterWidth - 6 * g.EntryGap) >> 2);
  g.DateColumnLeft = Truncated(97.2, sx);
  g.DayNumberLeft = Truncated(158.4, sx);
  g.HeadingRight = static_cast<int>((byPerson ? 1.9 : 2.75) * Truncated(72, sx));
  g.TopEdge = Truncated(57.6, sy);
  g.BottomEdge = Truncated(720, sy);
  g.LinesPerPage = (g.BottomEdge - g.TopEdge - 2 * m.BandHeight - m.RowHeight) / m.RowHeight;
  g.ThinPenWidth = std::max(1, Rounded(0.72, sy));
  g.LowestLine =
      g.TopEdge + 2 * m.BandHeight + g.LinesPerPage * m.RowHeight + m.RowTextOffset + m.TextHeight;
  return g;
}

bool LoadingReportFits(const PrintMeasures& m, const Worksheet& ws) {
  // Either mode will do, because LayoutWidth and LowestLine are the same in both.
  LoadingReportGeometry g = ComputeLoadingReportGeometry(m, false);
  return m.PageWidth >= g.LayoutWidth && m.PageHeight >= g.LowestLine;
}

void LoadingReport(PrintStyleRun& run, bool byPerson) {
  const Worksheet& ws = run.ws;
  Loading& loading = run.loading;
  // Set before the checks, so the mode is kept even when the report is refused.
  loading.LoadingByPerson = byPerson;
  LoadingReportGeometry g = ComputeLoadingReportGeometry(run.measures, byPerson);
  if (!LoadingReportFits(run.measures, ws)) return;  // refused before the document

  // Both tables are obtained before the first page, so that a shortage prints nothing.
  size_t m = static_cast<size_t>(byPerson ? ws.DayCount : ws.NameCount);
  if (run.memory.available(kMemoryLoadingTables)) {
    loading.LoadingTexts.reset(new (std::nothrow) char[2 * m * kCellLength]);
  }
  if (loading.LoadingTexts && run.memory.available(kMemoryLoadingTables)) {
    loading.LoadingCounts.reset(new (std::nothrow) int16_t[m]);
  }
  // If either table is missing the other is released too, so a failed run leaves neither behind.
  if (!loading.LoadingTexts || !loading.LoadingCounts) {
    loading.LoadingTexts.reset();
    loading.LoadingCounts.reset();
    ShowAlert(run.boxes, res::String(res::kUnableToAllocateMemory).data());
    return;
  }

  PrintSelection selection(run.canvas, run.measures);
  selection.selectPen(SolidPen(run.measures.ThickPenWidth));
  selection.selectFont(PrintFontRole::Title);
  ReportRun r{run, g, selection, byPerson};
  int items = byPerson ? ws.NameCount : ws.DayCount;
  for (int item = 0; item < items; ++item) {
    if (byPerson && NameText(ws, item)[0] == ' ') continue;
    int entries = ComputeLoading(ws, run.memory, byPerson, item, loading.LoadingTexts.get(),
                                 loading.LoadingCounts.get());
    PrintBlock(r, item, loading.LoadingTexts.get(), loading.LoadingCounts.get(), entries);
  }
  // Closes the page the last block left open; if that block filled its page, or nothing was
  // printed, no page is ended.
  EndReportPage(r);
  selection.restore();
  loading.LoadingTexts.reset();
  loading.LoadingCounts.reset();
}

void LoadingByDayReport(PrintStyleRun& run) {
  LoadingReport(run, false);
}

void LoadingByPersonReport(PrintStyleRun& run) {
  LoadingReport(run, true);
}

}  // namespace dl
