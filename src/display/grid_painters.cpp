/*
 * Draws the grid in layers: background, lines, names and cells, the selector's cell and the date
 * header, with small helpers for bevels and marks. Positions come from the layout functions and
 * contents from the worksheet, while the view says which names and days are visible.
 * PaintWindowBackground covers the whole client area, so it has to come before the others.
 * PaintSelectorCell repaints a single cell, which lets the selector move without redrawing the
 * grid.
 */
#include "display/grid_painters.h"

#include <cstring>

#include "display/drawing.h"
#include "display/layout.h"
#include "display/palette.h"
#include "model/block_tag.h"
#include "model/dates.h"

namespace dl {

namespace {

using namespace palette;

// The date text of any day index. The worksheet stores 70 dates; the header of a wide window
// asks for later days too, and gets them from the calendar that goes on from StartDate.
class HeaderDates {
 public:
  explicit HeaderDates(const Worksheet& ws) : ws_(ws) {}

  // Days beyond the stored ones come from a one-week buffer that is reloaded when the week
  // changes, so a returned pointer is good only until the next call.
  const char* text(int day) {
    if (day >= 0 && day < kMaxDays) return ws_.dayDate(day);
    if (startWeek_ == kUnknown) {
      char start[12];
      // The field is copied as 11 characters, and the zero needed to end the text is added here.
      // This happens once, on the first day outside the table.
      std::memcpy(start, ws_.headerField(header::kStartDate), 11);
      start[11] = 0;
      int16_t weekday = 0;
      startWeek_ = DateTextToWeek(start, &weekday);
      startWeekday_ = weekday;
    }
    // Counts days from the start of StartDate's week: with start weekday 2, day 75 gives offset
    // 77, which is 11 weeks on and the first text of that week. Negative days are taken as day 0.
    int offset = startWeekday_ + (day < 0 ? 0 : day);
    // A negative start week becomes -1, which differs from kUnknown, so the first lookup still
    // fills the buffer.
    int week = startWeek_ < 0 ? -1 : startWeek_ + offset / 7;
    if (week != loadedWeek_) {
      WeekDateTexts(week, week_);
      loadedWeek_ = week;
    }
    return week_ + 11 * (offset % 7);
  }

 private:
  static constexpr int kUnknown = -2;
  const Worksheet& ws_;
  int startWeek_ = kUnknown;
  int startWeekday_ = 0;
  int loadedWeek_ = kUnknown;
  char week_[77];
};

// The text of a cell as the grid shows it: its first CellTextLength characters.
std::string_view CellText(const Worksheet& ws, int name, int day) {
  // The length is given explicitly, so the text need not end in a zero.
  return {ws.cell(name, day), static_cast<size_t>(CellTextLength[ws.FieldSize])};
}

unsigned CellAlignment(int mode) {
  return kScreenText | (mode <= 1 ? kTextCentre : kTextLeft);
}

}  // namespace

void PaintWindowBackground(Canvas& canvas, Size client) {
  FillBox(canvas, {0, 0, client.width + 1, client.height + 1}, kLightGrey);
  canvas.setPen({PenStyle::Solid, 1, kBlack});
  canvas.moveTo(0, client.height - 1);
  canvas.lineTo(client.width - 1, client.height - 1);
  canvas.lineTo(client.width - 1, 0);
}

void PaintGridLines(Canvas& c, const Worksheet& ws, const View& v) {
  const Rect frame = GridFrameRect(ws, v);
  const int right = GridRight(ws, v);
  const int rows = v.VisibleRows;

  c.setPen({PenStyle::Solid, 1, kMidGrey});
  // One groove more than there are rows closes the last row. Each groove is a grey line with a
  // white one just below it, drawn in two passes so that the pen changes only once.
  for (int i = 0; i <= rows; ++i) Line(c, frame.left + 1, RowGrooveY(i), right, RowGrooveY(i));
  c.setPen({PenStyle::Solid, 1, kWhite});
  for (int i = 0; i <= rows; ++i) {
    Line(c, frame.left + 1, RowGrooveY(i) + 1, right, RowGrooveY(i) + 1);
  }

  c.setPen({PenStyle::Solid, 2, kDarkBlue});
  c.moveTo(frame.left, frame.top);
  c.lineTo(frame.left, frame.bottom);
  c.lineTo(frame.right, frame.bottom);
  Line(c, frame.right, frame.top, frame.left, frame.top);
  Line(c, GroupLineX(ws.FieldSize, 0), kHeaderLineTop, frame.right, kHeaderLineTop);
  // The loop stops at the frame's edge rather than at a count, so GroupLineX has to grow with g.
  for (int g = 0; GroupLineX(ws.FieldSize, g) <= frame.right; ++g) {
    int x = GroupLineX(ws.FieldSize, g);
    Line(c, x, kHeaderLineTop, x, frame.bottom);
  }
}

void PaintNamesAndCells(Canvas& c, const Worksheet& ws, const View& v, bool withNames) {
  int mode = ws.FieldSize;

  // One colour is current at a time; the brush and background change only when a box needs
  // another colour than the box before it.
  Colour current = kLightGrey;
  c.setPen({PenStyle::Null, 1, kBlack});
  c.setBrush(Brush::solid(current));
  BeginScreenText(c, current);
  auto use = [&](Colour colour, Colour text) {
    if (colour != current) {
      current = colour;
      c.setBrush(Brush::solid(colour));
      c.setBackgroundColour(colour);
    }
    c.setTextColour(text);
  };

  if (withNames) {
    for (int r = 0; r < v.VisibleRows; ++r) {
      int n = v.FirstVisibleName + r;
      Rect box = NameRect(r);
      // Rows past the last name are still filled, which clears whatever stood there before.
      bool person = n < ws.NameCount;
      use(person && ws.isLabel(n) ? kOlive : kLightGrey, kBlack);
      c.rectangle(FillRect(box));
      // The entry's first byte is not part of the displayed name; the 11 characters after it are.
      if (person) c.drawText(box, {ws.nameEntry(n) + 1, 11}, kScreenText);
    }
  }

  unsigned align = CellAlignment(mode);
  for (int g = 0; g < v.VisibleGroups; ++g) {
    for (int r = 0; r < v.VisibleRows; ++r) {
      int n = v.FirstVisibleName + r;
      for (int i = 0; i < DaysPerGroup[mode]; ++i) {
        // With seven days to a group and first visible day 14, group 1, place 2 is day 14 + 7 + 2
        // = 23.
        int d = v.FirstVisibleDay + g * DaysPerGroup[mode] + i;
        if (d >= ws.DayCount) break;
        Rect box = CellRect(ws, v, n, d, nullptr);
        if (IsCellTagged(v, n, d)) {
          use(kMaroon, kWhite);
        } else {
          use(kLightGrey, kBlack);
        }
        c.rectangle(FillRect(box));
        if (n < ws.NameCount) c.drawText(box, CellText(ws, n, d), align);
      }
    }
  }
}

void PaintSelectorCell(Canvas& c, const Worksheet& ws, const View& v, int name, int day,
                       bool highlight) {
  // A name outside the list still gets its box filled, but the worksheet is not read for it.
  bool person = name >= 0 && name < ws.NameCount;
  Colour colour = kLightGrey;
  if (highlight) colour = person && ws.isLabel(name) ? kOlive : kCyan;
  Rect box = CellRect(ws, v, name, day, nullptr);

  FillBox(c, FillRect(box), colour);
  // A selector left past the worksheet's last day has no cell to show.
  if (person && day >= 0 && day < ws.DayCount) {
    BeginScreenText(c, colour);
    c.drawText(box, CellText(ws, name, day), CellAlignment(ws.FieldSize));
  }
  if (highlight) {
    c.setPen({PenStyle::Solid, 1, kBlack});
    // The outline comes last and with no brush, as a filled rectangle would cover the text.
    c.setBrush(Brush::none());
    c.rectangle(box);
  }
}

void PaintDateHeader(Canvas& c, const Worksheet& ws, const View& v) {
  int mode = ws.FieldSize;
  HeaderDates dates(ws);
  BeginScreenText(c, kLightGrey);

  int startWeekday = ws.headerField(header::kStartWeekday)[0] - '0';
  // The second remainder keeps the weekday in 0 to 6 even for a negative first day. Times 3 it is
  // an offset into the three-letter names: start weekday 2 and first day 10 give 12 % 7 = 5,
  // offset 15.
  int weekday = (((startWeekday + v.FirstVisibleDay) % 7) + 7) % 7 * 3;
  const unsigned centred = kScreenText | kTextCentre;

  if (mode <= 1) {
    FillBox(c, FirstDateRect(), kLightGrey);
    c.drawText(FirstDateRect(), {dates.text(v.FirstVisibleDay), 11}, kScreenText | kTextRight);
  }
  for (int g = 0; g < v.VisibleGroups; ++g) {
    FillBox(c, HeaderGroupRect(mode, g), kLightGrey);
    for (int i = 0; i < DaysPerGroup[mode]; ++i) {
      int d = v.FirstVisibleDay + g * DaysPerGroup[mode] + i;
      auto line = [&](int k) { return HeaderDayRect(mode, g, i, k); };
      const char* date = dates.text(d);
      const char* name = WeekdayNames + weekday;
      if (mode <= 1) {
        // A leading zero is shown as a space, so day 05 leaves the tens line blank above the 5.
        const char tens = date[0] == '0' ? ' ' : date[0];
        c.drawText(line(0), {name, 1}, centred);
        c.drawText(line(1), {&tens, 1}, centred);
        c.drawText(line(2), {date + 1, 1}, centred);
      } else if (mode == 2) {
        // For "05-Jan-2027" the lines read the weekday, "05" and "Jan"; the month starts at
        // character 3.
        c.drawText(line(0), {name, 3}, centred);
        c.drawText(line(1), {date, 2}, centred);
        c.drawText(line(2), {date + 3, 3}, centred);
      } else {
        // The widest size has room for the whole date, so the middle line stays empty.
        c.drawText(line(0), {name, 3}, centred);
        c.drawText(line(2), {date, 11}, centred);
      }
      // Offset 18 is the seventh name, after which the week starts again. The value runs on across
      // groups, so it has to advance for each day drawn.
      weekday = weekday >= 18 ? 0 : weekday + 3;
    }
  }
}

// Two nested corners form each edge, two pixels thick. Raised and sunken use the same lines with
// the colours swapped, so Button3D::press can switch between them without redrawing the face.
void DrawBevel(Canvas& c, const Rect& r, bool raised) {
  c.setPen({PenStyle::Solid, 1, raised ? kWhite : kMidGrey});
  c.moveTo(r.left, r.bottom);
  c.lineTo(r.left, r.top);
  c.lineTo(r.right, r.top);
  c.moveTo(r.left + 1, r.bottom - 1);
  c.lineTo(r.left + 1, r.top + 1);
  c.lineTo(r.right - 1, r.top + 1);

  c.setPen({PenStyle::Solid, 1, raised ? kMidGrey : kWhite});
  c.moveTo(r.left + 1, r.bottom);
  c.lineTo(r.right, r.bottom);
  c.lineTo(r.right, r.top);
  c.moveTo(r.left + 2, r.bottom - 1);
  c.lineTo(r.right - 1, r.bottom - 1);
  c.lineTo(r.right - 1, r.top + 1);
}

void DrawCheckBox(Canvas& c, const Rect& r, bool filled) {
  c.setPen({PenStyle::Solid, 1, kBlack});
  c.setBrush(Brush::solid(kWhite));
  c.rectangle(r);
  if (filled) {
    c.setBrush(Brush::solid(kBlack));
    // The black square is inset by two pixels on each side, leaving a white margin inside the
    // outline.
    c.rectangle({r.left + 2, r.top + 2, r.right - 2, r.bottom - 2});
  }
}

void DrawTagMark(Canvas& c, const Rect& r) {
  // The box is quartered at its middle: for 10 to 20 both ways that is (15, 15). The upper left
  // and lower right quarters are painted black over the yellow.
  int mx = (r.left + r.right) / 2;
  int my = (r.top + r.bottom) / 2;
  c.setPen({PenStyle::Solid, 1, kBlack});
  c.setBrush(Brush::solid(kYellow));
  c.rectangle(r);
  c.setBrush(Brush::solid(kBlack));
  c.rectangle({r.left, r.top, mx, my});
  c.rectangle({mx, my, r.right, r.bottom});
}

}  // namespace dl
