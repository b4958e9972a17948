/*
 * Prints the master schedule week by week, with names in seven day columns. For each selected
 * calendar week, buildBlock turns the worksheet into slots, with a list of rows for each day and a
 * list of labels, and printBlock lays the slots out and breaks the pages. A page can hold parts of
 * several weeks, so linesUsed_, newPageDue_ and pageHasRule_ carry over from one block to the
 * next. newPageDue_ starts true, which opens the first page, and the end of the last week sets it
 * again so that the final page is closed.
 */
#include "print/master_calendar.h"

#include <algorithm>
#include <array>
#include <memory>
#include <new>
#include <string>
#include <vector>

#include "platform/message_boxes.h"
#include "resources/dutyloom/strings.h"

namespace dl {

MasterCalendarGeometry ComputeMasterCalendarGeometry(const PrintMeasures& m) {
  MasterCalendarGeometry g;
  static_cast<CalendarWeekGrid&>(g) = ComputeCalendarWeekGrid(m);
  // The five rows kept free are one and a half above the first line, half a row below the last, an
  // empty row under the box and two footer lines.
  g.LinesPerPage =
      (m.PageHeight - 2 * g.TopEdge - 3 * m.BandHeight - 5 * m.RowHeight) / m.RowHeight;
  g.BoxBottom = g.TopEdge + 3 * m.BandHeight + (g.LinesPerPage + 2) * m.RowHeight;
  g.FirstLineTextTop = g.TopEdge + 3 * m.BandHeight + ((3 * m.RowHeight) >> 1) + m.RowTextOffset;
  g.FirstRuleY = (2 * g.FirstLineTextTop + m.TextHeight) >> 1;
  g.FooterTextTop =
      g.TopEdge + 3 * m.BandHeight + (g.LinesPerPage + 3) * m.RowHeight + m.RowTextOffset;
  return g;
}

int LinesPerEntry(int fieldSize) {
  return fieldSize == 0 ? 1 : 2;
}

int MinimumBlockEntries(int fieldSize) {
  return fieldSize == 0 ? 6 : 4;
}

int KeepTogetherEntries(int fieldSize) {
  return fieldSize == 0 ? 3 : 2;
}

namespace {

constexpr int16_t kNone = -1;

// The working lists of one run: seven day columns and the label slots, then the section ends.
struct CalendarLists {
  std::array<std::unique_ptr<int16_t[]>, 8> lists;  // 0 to 6 the day columns, 7 the labels
  std::unique_ptr<int16_t[]> SectionEnds;
  int slots = 0;
  int sections = 0;
  int16_t* DayColumnList(int c) { return lists[static_cast<size_t>(c)].get(); }
  int16_t* LabelSlotList() { return lists[7].get(); }
};

// Obtains the lists, asking for each piece in turn; false, with whatever was had released, when
// one cannot be had.
bool AllocateLists(const Memory& memory, CalendarLists& out, int slots, int sections) {
  auto obtain = [&memory](int count) -> std::unique_ptr<int16_t[]> {
    if (!memory.available(kMemoryPrintLists)) return nullptr;
    return std::unique_ptr<int16_t[]>(new (std::nothrow) int16_t[static_cast<size_t>(count)]);
  };
  // The table of the eight lists comes first.
  if (!memory.available(kMemoryPrintLists)) return false;
  for (auto& list : out.lists) {
    list = obtain(slots);
    if (!list) return false;
  }
  out.SectionEnds = obtain(sections);
  if (!out.SectionEnds) return false;
  out.slots = slots;
  out.sections = sections;
  return true;
}

class MasterCalendar {
 public:
  explicit MasterCalendar(PrintStyleRun& run)
      : run_(run),
        ws_(run.ws),
        m_(run.measures),
        g_(ComputeMasterCalendarGeometry(run.measures)),
        sel_(run.canvas, run.measures),
        canvas_(run.canvas),
        fieldSize_(run.ws.FieldSize),
        linesPerEntry_(LinesPerEntry(fieldSize_)),
        minimumEntries_(MinimumBlockEntries(fieldSize_)),
        keepTogether_(KeepTogetherEntries(fieldSize_)) {}

  void print();

 private:
  Rect lineText(int c, int line) const {
    return g_.columnText(c, g_.FirstLineTextTop + line * m_.RowHeight, m_.TextHeight);
  }
  int day(int c) const { return CalendarWeekDay(weeks_, week_, c); }
  bool inRange(int c) const { return DayInRange(ws_, day(c)); }
  void thickPen() { sel_.selectPen(SolidPen(m_.ThickPenWidth)); }

  void buildBlock();
  void printBlock();
  void pageHead();
  void dateBand(int line);
  void pageEnd();
  void drawSlot(int s);

  PrintStyleRun& run_;
  const Worksheet& ws_;
  const PrintMeasures& m_;
  const MasterCalendarGeometry g_;
  PrintSelection sel_;
  Canvas& canvas_;
  // Declared before the three values worked out from it, because members are initialised in the
  // order of their declaration.
  const int fieldSize_;
  const int linesPerEntry_;
  const int minimumEntries_;
  const int keepTogether_;

  CalendarWeeks weeks_;
  CalendarLists lists_;
  int week_ = 0;
  bool lastWeek_ = false;
  int page_ = 1;
  bool newPageDue_ = true;
  bool pageHasRule_ = false;
  int linesUsed_ = 0;
  int total_ = 0;    // T: the block's slots, fillers included
  int fillers_ = 0;  // E
};

void MasterCalendar::print() {
  weeks_ = CalendarWeek(ws_);
  int selected = 0;
  // The count is what lets the loop below recognise the last selected week, since the mask may
  // leave out weeks at the end.
  for (int w = 0; w < weeks_.Count; ++w) {
    if (run_.WeekMask & (1u << w)) ++selected;
  }

  thickPen();
  sel_.selectBrush(ShadeBrush());
  sel_.selectFont(PrintFontRole::Title);

  int labels = 0;
  for (int n = 0; n < ws_.NameCount; ++n) {
    if (ws_.isLabel(n)) ++labels;
  }
  // No section is higher than its number of rows, so NameCount slots are enough unless fillers
  // raise the block to the minimum. The extra section is for the rows before the first label.
  if (!AllocateLists(run_.memory, lists_, std::max<int>(ws_.NameCount, minimumEntries_),
                     labels + 1)) {
    ShowAlert(run_.boxes, res::String(res::kUnableToAllocateMemory).data());
    sel_.restore();
    return;
  }

  int printed = 0;
  for (week_ = 0; week_ < weeks_.Count; ++week_) {
    if (!(run_.WeekMask & (1u << week_))) continue;
    lastWeek_ = ++printed == selected;
    buildBlock();
    printBlock();
  }
  sel_.restore();
}

void MasterCalendar::buildBlock() {
  // Columns differ in length and days outside the worksheet are skipped, so whatever isn't filled
  // below must already read as none.
  for (auto& list : lists_.lists) std::fill_n(list.get(), lists_.slots, kNone);

  // A section is the rows before the first label row, or one label row with the rows after it
  // up to the next label row.
  int first = 0;
  int sectionStart = 0;
  for (int k = 0; k < lists_.sections; ++k) {
    int label = kNone;
    int last = first;  // one past the section's last row
    if (k > 0 && first < ws_.NameCount) {
      label = first;
      last = first + 1;
    }
    while (last < ws_.NameCount && !ws_.isLabel(last)) ++last;

    int height = 0;
    for (int c = 0; c < 7; ++c) {
      if (!inRange(c)) continue;
      int slot = sectionStart;
      int16_t* column = lists_.DayColumnList(c);
      for (int n = first; n < last; ++n) {
        // The label row enters the column of each day in range, so names start one slot below it.
        // If label row 3 is followed by rows 4 to 6 and a day has cells in 4 and 6, its column
        // gets 3, 4, 6; a day with none gets just 3.
        if (n == label || !CellEmpty(ws_, n, day(c))) column[slot++] = static_cast<int16_t>(n);
      }
      // The fullest day sets the height, so that the next section starts level in all columns.
      height = std::max(height, slot - sectionStart);
    }
    if (label != kNone) lists_.LabelSlotList()[sectionStart] = static_cast<int16_t>(label);
    sectionStart += height;
    lists_.SectionEnds[k] = static_cast<int16_t>(sectionStart);
    first = last;
  }

  total_ = sectionStart;
  fillers_ = 0;
  if (total_ < minimumEntries_) {
    fillers_ = minimumEntries_ - total_;
    total_ = minimumEntries_;
  }
}

// s moves on when a slot is drawn or fillers are dropped, so a pass that merely closes a page
// comes back to the same slot.
void MasterCalendar::printBlock() {
  int s = 0;
  while (s < total_) {
    if (newPageDue_) {
      newPageDue_ = false;
      pageHead();
      // A page that continues a block leaves its first line empty.
      linesUsed_ = s == 0 ? 0 : 1;
      pageHasRule_ = false;
    }
    if (s == 0) {
      // A block starts where its two-line date band and the first entries kept together fit: with
      // a field size above 0 that takes 2 * 2 + 2 = 6 lines.
      if (keepTogether_ * linesPerEntry_ + 2 > g_.LinesPerPage - linesUsed_) {
        newPageDue_ = true;
      } else {
        dateBand(linesUsed_);
        linesUsed_ += 2;
      }
    }
    // Drawn after the band, so the shading can't cover it. dateBand adds a rule of its own when
    // the page already has this one.
    if (!pageHasRule_) {
      PrintRule(canvas_, g_.LeftEdge, g_.RightEdge, g_.FirstRuleY);
      pageHasRule_ = true;
    }
    if (newPageDue_) {
      pageEnd();
      continue;
    }

    drawSlot(s);

    ++s;
    int left = total_ - s;
    int room = g_.LinesPerPage - linesUsed_;
    if (linesPerEntry_ > room || (left == 0 && lastWeek_)) {
      newPageDue_ = true;
    } else if (left <= keepTogether_) {
      if (left == fillers_ && fillers_ * linesPerEntry_ >= room) {
        // Filler slots that do not fit are not printed.
        s = total_;
        newPageDue_ = true;
      } else if ((left - fillers_) * linesPerEntry_ > room) {
        // Keeps the end of a block together: with one-line entries, three left and room for two,
        // all three go to the next page.
        newPageDue_ = true;
      }
    }
    if (newPageDue_) pageEnd();
  }
}

// Must add exactly linesPerEntry_ to linesUsed_, for labels as well, since printBlock reckons the
// room left with it.
void MasterCalendar::drawSlot(int s) {
  int16_t label = lists_.LabelSlotList()[s];
  int line = linesUsed_;
  if (label != kNone) {
    sel_.selectFont(PrintFontRole::BoldText);
    PrintText(canvas_, lineText(0, line), NameText(ws_, label));
    static const std::string kTildes(24, '~');
    for (int c = 1; c < 7; ++c) PrintFiller(canvas_, lineText(c, line), kTildes);
    sel_.selectFont(PrintFontRole::Text);
  } else {
    for (int c = 0; c < 7; ++c) {
      int16_t n = lists_.DayColumnList(c)[s];
      if (inRange(c) && n != kNone) PrintText(canvas_, lineText(c, line), NameText(ws_, n));
    }
  }
  ++linesUsed_;

  if (fieldSize_ == 0) return;
  line = linesUsed_;
  if (label == kNone) {
    for (int c = 0; c < 7; ++c) {
      int16_t n = lists_.DayColumnList(c)[s];
      if (inRange(c) && n != kNone) {
        PrintText(canvas_, lineText(c, line), CellText(ws_, n, day(c)), kTextRight);
      }
    }
  }
  int y = g_.FirstLineTextTop + line * m_.RowHeight + m_.TextHeight + m_.RowTextOffset;
  sel_.selectPen(DottedPen());
  PrintRule(canvas_, g_.LeftEdge, g_.RightEdge, y);
  // printBlock and dateBand draw their rules without choosing a pen, so the thick one has to be
  // put back.
  thickPen();
  ++linesUsed_;
}

void MasterCalendar::pageHead() {
  run_.pages.StartPage();
  DrawCalendarPageHead(sel_, g_, m_, ws_, res::String(res::kMasterSchedule), PageText(page_));
  ++page_;
}

void MasterCalendar::dateBand(int line) {
  int y0 = g_.FirstLineTextTop + line * m_.RowHeight - m_.RowTextOffset;
  // The band covers the lower one and a half of its two lines and leaves a gap above: with
  // RowHeight 15 it runs from y0 + 8 to y0 + 30.
  int top = y0 + m_.RowHeight - (m_.RowHeight >> 1);
  int bottom = y0 + 2 * m_.RowHeight;
  std::string dates = CalendarWeekDates(weeks_, week_);
  sel_.selectFont(PrintFontRole::BoldText);
  ShadedRectangle(sel_, {g_.LeftEdge, top, g_.RightEdge, bottom}, m_.ThickPenWidth);
  for (int c = 0; c < 7; ++c) {
    // Each date takes 11 characters, so column 2 shows characters 22 to 32.
    PrintText(canvas_, g_.columnText(c, top, bottom - top),
              std::string_view(dates).substr(static_cast<size_t>(11 * c), 11), kTextCentre);
  }
  sel_.selectFont(PrintFontRole::Text);
  if (pageHasRule_) PrintRule(canvas_, g_.LeftEdge, g_.RightEdge, top);
}

// The frame and column rules run down to BoxBottom however few lines were used.
void MasterCalendar::pageEnd() {
  DrawCalendarFrame(canvas_, g_, g_.BoxBottom);
  DrawCalendarColumnRules(canvas_, g_, g_.BoxBottom);
  int top = g_.FooterTextTop;
  PrintText(canvas_, {g_.LeftEdge, top, g_.RightEdge, top + m_.TextHeight}, FooterText(ws_, 0));
  top += m_.RowHeight;
  PrintText(canvas_, {g_.LeftEdge, top, g_.RightEdge, top + m_.TextHeight}, FooterText(ws_, 1));
  run_.pages.EndPage();
}

}  // namespace

void MasterCalendarStyle(PrintStyleRun& run) {
  MasterCalendar(run).print();
}

}  // namespace dl
