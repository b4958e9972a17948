#include "display/grid_painters.h"

#include <cstring>

#include "display/drawing.h"
#include "display/layout.h"
#include "editing/block_tag.h"
#include "shell/app.h"
#include "shell/dates.h"

namespace dl {

namespace {

using namespace palette;

int GridRight(const App& app) {
  return app.view.VisibleGroups * GroupWidth[app.ws.FieldSize] + 109;
}

int GridBottom(const App& app) {
  return app.view.VisibleRows * kRowHeight + 74;
}

// The date text of any day index. The worksheet stores 70 dates; the header of a wide window
// asks for later days too, and gets them from the calendar that goes on from StartDate.
class HeaderDates {
 public:
  explicit HeaderDates(const Worksheet& ws) : ws_(ws) {}

  const char* text(int day) {
    if (day >= 0 && day < kMaxDays) return ws_.dayDate(day);
    if (startWeek_ == kUnknown) {
      char start[12];
      std::memcpy(start, ws_.headerField(header::kStartDate), 11);
      start[11] = 0;
      int16_t weekday = 0;
      startWeek_ = DateTextToWeek(start, &weekday);
      startWeekday_ = weekday;
    }
    int offset = startWeekday_ + (day < 0 ? 0 : day);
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

void PaintWindowBackground(Window& window) {
  Size client = window.clientSize();
  auto canvas = window.canvas();
  PaintWindowBackground(*canvas, client);
}

void PaintGridLines(App& app) {
  auto canvas = app.platform.window.canvas();
  Canvas& c = *canvas;
  int right = GridRight(app);
  int bottom = GridBottom(app);
  int rows = app.view.VisibleRows;

  c.setPen({PenStyle::Solid, 1, kMidGrey});
  for (int i = 0; i <= rows; ++i) Line(c, 11, 71 + 15 * i, right, 71 + 15 * i);
  c.setPen({PenStyle::Solid, 1, kWhite});
  for (int i = 0; i <= rows; ++i) Line(c, 11, 72 + 15 * i, right, 72 + 15 * i);

  c.setPen({PenStyle::Solid, 2, kDarkBlue});
  c.moveTo(10, kGridFrameTop);
  c.lineTo(10, bottom);
  c.lineTo(right + 1, bottom);
  Line(c, right + 1, kGridFrameTop, 10, kGridFrameTop);
  Line(c, kFirstGroupLeft, 23, right + 1, 23);
  for (int x = kFirstGroupLeft; x <= right + 1; x += GroupWidth[app.ws.FieldSize]) {
    Line(c, x, 23, x, bottom);
  }
}

void PaintNamesAndCells(App& app, bool withNames) {
  const Worksheet& ws = app.ws;
  View& v = app.view;
  int mode = ws.FieldSize;
  auto canvas = app.platform.window.canvas();
  Canvas& c = *canvas;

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
      int top = kFirstRowTop + kRowHeight * r;
      bool person = n < ws.NameCount;
      use(person && ws.isLabel(n) ? kOlive : kLightGrey, kBlack);
      c.rectangle({14, top, 107, top + 14});
      if (person) c.drawText({14, top, 106, top + 13}, {ws.nameEntry(n) + 1, 11}, kScreenText);
    }
  }

  PrepareTagRect(v);
  unsigned align = CellAlignment(mode);
  for (int g = 0; g < v.VisibleGroups; ++g) {
    for (int r = 0; r < v.VisibleRows; ++r) {
      int n = v.FirstVisibleName + r;
      int top = kFirstRowTop + kRowHeight * r;
      for (int i = 0; i < DaysPerGroup[mode]; ++i) {
        int d = v.FirstVisibleDay + g * DaysPerGroup[mode] + i;
        if (d >= ws.DayCount) break;
        int left = g * GroupWidth[mode] + GroupMargin[mode] + kFirstGroupLeft + i * CellStep[mode];
        int right = left + CellWidth[mode];
        if (IsCellTagged(v, n, d)) {
          use(kMaroon, kWhite);
        } else {
          use(kLightGrey, kBlack);
        }
        c.rectangle({left, top, right + 1, top + 14});
        if (n < ws.NameCount) c.drawText({left, top, right, top + 13}, CellText(ws, n, d), align);
      }
    }
  }
}

void PaintSelectorCell(App& app, int name, int day, bool highlight) {
  const Worksheet& ws = app.ws;
  bool person = name >= 0 && name < ws.NameCount;
  Colour colour = kLightGrey;
  if (highlight) colour = person && ws.isLabel(name) ? kOlive : kCyan;
  Rect box = CellRect(app, name, day, nullptr);

  auto canvas = app.platform.window.canvas();
  Canvas& c = *canvas;
  FillBox(c, {box.left, box.top, box.right + 1, box.bottom + 1}, colour);
  // A selector left past the worksheet's last day has no cell to show.
  if (person && day >= 0 && day < ws.DayCount) {
    BeginScreenText(c, colour);
    c.drawText(box, CellText(ws, name, day), CellAlignment(ws.FieldSize));
  }
  if (highlight) {
    c.setPen({PenStyle::Solid, 1, kBlack});
    c.setBrush(Brush::none());
    c.rectangle(box);
  }
}

void PaintDateHeader(App& app) {
  const Worksheet& ws = app.ws;
  const View& v = app.view;
  int mode = ws.FieldSize;
  HeaderDates dates(ws);
  auto canvas = app.platform.window.canvas();
  Canvas& c = *canvas;
  BeginScreenText(c, kLightGrey);

  int startWeekday = ws.headerField(header::kStartWeekday)[0] - '0';
  int weekday = (((startWeekday + v.FirstVisibleDay) % 7) + 7) % 7 * 3;
  const unsigned centred = kScreenText | kTextCentre;

  if (mode <= 1) {
    FillBox(c, {10, 41, 106, 54}, kLightGrey);
    c.drawText({10, 41, 106, 54}, {dates.text(v.FirstVisibleDay), 11}, kScreenText | kTextRight);
  }
  for (int g = 0; g < v.VisibleGroups; ++g) {
    int x = 111 + g * GroupWidth[mode];
    FillBox(c, {x, 26, x + GroupWidth[mode] - 1, 70}, kLightGrey);
    for (int i = 0; i < DaysPerGroup[mode]; ++i) {
      int d = v.FirstVisibleDay + g * DaysPerGroup[mode] + i;
      int left = x + GroupMargin[mode] + i * CellStep[mode];
      int right = left + CellWidth[mode];
      const char* date = dates.text(d);
      const char* name = WeekdayNames + weekday;
      if (mode <= 1) {
        const char tens = date[0] == '0' ? ' ' : date[0];
        c.drawText({left, 26, right, 39}, {name, 1}, centred);
        c.drawText({left, 41, right, 54}, {&tens, 1}, centred);
        c.drawText({left, 56, right, 69}, {date + 1, 1}, centred);
      } else if (mode == 2) {
        c.drawText({left, 26, right, 39}, {name, 3}, centred);
        c.drawText({left, 41, right, 54}, {date, 2}, centred);
        c.drawText({left, 56, right, 69}, {date + 3, 3}, centred);
      } else {
        c.drawText({left, 26, right, 39}, {name, 3}, centred);
        c.drawText({left, 56, right, 69}, {date, 11}, centred);
      }
      weekday = weekday >= 18 ? 0 : weekday + 3;
    }
  }
}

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
    c.rectangle({r.left + 2, r.top + 2, r.right - 2, r.bottom - 2});
  }
}

void DrawTagMark(Canvas& c, const Rect& r) {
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
