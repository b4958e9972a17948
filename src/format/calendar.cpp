/*
 * Runs a modal month calendar whose grid is painted here, and hands back the chosen date as an
 * 11-character text. The parts share one CalendarState: the input handlers change it,
 * BuildCalendarMonth fills its dates and month flags, and CalendarUpdate paints from it, so a
 * month must be built before it is drawn. A grid position is a cell number from 0 to 41, row times
 * 7 plus weekday, used alike for painting, clicks and accessibility. The caller's buffer is read
 * when the dialog opens and written only after it ends with a choice.
 */
#include "format/calendar.h"

#include <cstring>
#include <new>

#include "display/accessible_dialog.h"
#include "display/accessible_text.h"
#include "display/drawing.h"
#include "display/palette.h"
#include "display/screen_font.h"
#include "model/dates.h"
#include "model/text.h"
#include "platform/canvas.h"
#include "platform/dialog_host.h"
#include "platform/message_boxes.h"
#include "resources/dutyloom/dialogs.h"
#include "resources/dutyloom/ids.h"
#include "resources/dutyloom/strings.h"

namespace dl {

namespace {

constexpr unsigned kCentred = kTextCentre | kTextVCentre | kTextSingleLine | kTextNoPrefix;

constexpr Rect kFrame{10, 10, 296, 177};
constexpr Rect kDateBox{93, 155, 213, 172};
constexpr Rect kDateFill{97, 157, 210, 172};
constexpr Rect kDateText{97, 157, 209, 171};
constexpr Rect kTitleArea{22, 17, 285, 35};
constexpr Rect kTitleText{22, 17, 284, 34};
constexpr int kGridRows[] = {15, 49, 66, 83, 100, 117, 134, 151};
// The six weeks of days below the weekday names, 38 pixels a day and 17 a week; a click on it
// picks the day under the pointer.
constexpr Rect kDayGrid{20, 49, 286, 151};
constexpr int kDayWidth = 38;
constexpr int kWeekHeight = 17;

// Counts the right and bottom edges as inside, unlike the day grid test in onButtonUp, where a
// point on those edges would give an eighth day or a seventh week.
bool ContainsWithEdges(const Rect& r, Point p) {
  return p.x >= r.left && p.x <= r.right && p.y >= r.top && p.y <= r.bottom;
}

// Leaves the grid lines around a cell free: cell 9 is row 1, column 2, so its slot starts at 96,
// 66 and its rectangle runs from 100, 68 to 130, 81.
Rect CellRect(int k) {
  int r = k / 7;
  int c = k % 7;
  return {24 + 38 * c, 51 + 17 * r, 54 + 38 * c, 64 + 17 * r};
}

// The day of the month of a cell's date: both digits, or only the second after a leading 0.
std::string_view DayNumber(const char* date) {
  return date[0] == '0' ? std::string_view(date + 1, 1) : std::string_view(date, 2);
}

// The month on the calendar as assistive technology reads it: six weeks by the seven weekdays,
// the days of the month read as their numbers and the days around it empty, the selected day
// current, and beside the table the box with the selected date.
class CalendarContent : public PaintedContent {
 public:
  explicit CalendarContent(const CalendarState& s) : s_(s) {}
  AccessibleKind kind() const override { return AccessibleKind::Table; }
  std::string tableName() const override {
    return std::string(res::String(res::kAccessibleCalendar));
  }
  int rowCount() const override { return kCalendarCells / 7; }
  int columnCount() const override { return 7; }
  std::string columnHeader(int column) const override {
    if (column < 0 || column >= 7) return {};
    return std::string(WeekdayNames + 3 * column, 3);
  }
  std::string cellText(int row, int column) const override {
    int k = row * 7 + column;
    if (k < 0 || k >= kCalendarCells || !(*s_.CalendarInMonth)[k]) return {};
    return std::string(DayNumber(s_.dateOf(k)));
  }
  AccessibleCell current() const override {
    return {s_.CalendarSelected / 7, s_.CalendarSelected % 7};
  }
  Rect cellRect(int row, int column) const override { return CellRect(row * 7 + column); }
  int elementCount() const override { return 1; }
  AccessibleElement element(int) const override {
    AccessibleElement e;
    e.name = e.value = AccessibleText({s_.dateOf(s_.CalendarSelected), 11});
    e.rect = kDateText;
    return e;
  }

 private:
  const CalendarState& s_;
};

void DrawCentred(Canvas& c, const Rect& r, std::string_view text, Colour background) {
  c.setTextColour(kBlack);
  c.setBackgroundColour(background);
  c.setBackgroundOpaque(true);
  c.drawText(r, text, kCentred);
}

void PaintCalendarFrame(Canvas& c) {
  c.setPen(Pen{PenStyle::Solid, 1, kBlack});
  c.setBrush(Brush::solid(palette::kLightGrey));
  c.rectangle(kFrame);
  c.setBrush(Brush::solid(palette::kCyan));
  c.rectangle(kDateBox);

  c.setPen(Pen{PenStyle::Solid, 2, palette::kDarkBlue});
  for (int x : {20, 286}) {
    c.moveTo(x, 15);
    c.lineTo(x, 151);
  }
  for (int y : kGridRows) {
    c.moveTo(20, y);
    c.lineTo(286, y);
  }
  for (int x = 58; x <= 248; x += 38) {
    c.moveTo(x, 49);
    c.lineTo(x, 151);
  }

  // The weekday names keep the dialog's own font.
  for (int i = 0; i < 7; ++i) {
    DrawCentred(c, {24 + 38 * i, 34, 54 + 38 * i, 47}, std::string_view(WeekdayNames + 3 * i, 3),
                palette::kLightGrey);
  }
}

void PaintCalendarMonth(Canvas& c, const CalendarState& s) {
  // Cell 7 begins the second row, which always lies in the month shown.
  FillBox(c, kTitleArea, palette::kLightGrey);
  // A date text has its day in the first two characters, and month and year in the eight from
  // offset 3. With the 1st in column 0 to 6, cell 7 holds a day from the 8th down to the 2nd.
  DrawCentred(c, kTitleText, std::string_view(s.dateOf(7) + 3, 8), palette::kLightGrey);

  c.setFont(ScreenFont);
  for (int k = 0; k < kCalendarCells; ++k) {
    Rect r = CellRect(k);
    FillBox(c, r, palette::kLightGrey);
    if ((*s.CalendarInMonth)[k]) DrawCentred(c, r, DayNumber(s.dateOf(k)), palette::kLightGrey);
  }
}

void PaintCalendarCell(Canvas& c, const CalendarState& s, int k, bool selected) {
  Colour colour = selected ? palette::kCyan : palette::kLightGrey;
  Rect r = CellRect(k);
  c.setFont(ScreenFont);
  // Fill, number and outline follow in this order because the fill would cover the other two; the
  // empty brush keeps the outline from painting over the number.
  FillBox(c, {r.left, r.top, r.right + 1, r.bottom + 1}, colour);
  if ((*s.CalendarInMonth)[k]) DrawCentred(c, r, DayNumber(s.dateOf(k)), colour);
  if (selected) {
    c.setPen(Pen{PenStyle::Solid, 1, kBlack});
    c.setBrush(Brush::none());
    c.rectangle(r);
  }
}

// Moves the calendar to another month and shows it, keeping the selection's grid position.
void ShowMonth(Dialog& d, CalendarState& s, int offset) {
  // The arrays have to be refilled before CalendarUpdate reads them. The cell of the 1st that
  // BuildCalendarMonth returns is not used here, so the selected cell can fall outside the new
  // month: it then shows no number, but the date box still gives its full date.
  s.CalendarMonthOffset = static_cast<int16_t>(offset);
  BuildCalendarMonth(s);
  CalendarUpdate(d, s, CalendarMonth | CalendarSelectionOn);
}

class CalendarEvents : public DialogEvents {
 public:
  CalendarEvents(const CalendarServices& services, CalendarState& state, char* buffer)
      : services_(services), s_(state), buffer_(buffer) {}

  void onInit(Dialog& d) override {
    LocalDate today = services_.clock.today();
    s_.CalendarBaseMonth = static_cast<int16_t>(today.month);
    s_.CalendarBaseYear = static_cast<int16_t>(today.year - 1);

    int16_t day = 0, month = 0, year = 0;
    bool found = false;
    s_.CalendarMonthOffset = 12;
    if (ParseDateText(buffer_, &day, &month, &year) == 0) {
      // Counts months from the base month: with base month 5, a date in month 3 two years after
      // the base year gives 3 - 5 + 24 = 22. A text that cannot be parsed, or a result outside 0
      // to 71, leaves the calendar on the current month with its 1st selected.
      int m = (month - s_.CalendarBaseMonth) + 12 * (year - s_.CalendarBaseYear);
      if (m >= 0 && m < kCalendarMonths) {
        s_.CalendarMonthOffset = static_cast<int16_t>(m);
        found = true;
      }
    }
    s_.CalendarSelected = static_cast<int16_t>(BuildCalendarMonth(s_));
    if (found) {
      int16_t weekday = 0;
      int16_t week = DayToWeek(day, month, year, &weekday);
      // Needs the CalendarFirstWeek that BuildCalendarMonth has just set: weekday 3 in the third
      // week shown is cell 3 + 7 * 2 = 17.
      s_.CalendarSelected = static_cast<int16_t>(weekday + 7 * (week - s_.CalendarFirstWeek));
    }
    d.setScrollRange(res::kCalMonthScroll, 0, kCalendarMonths);
  }

  void onPaint(Dialog& d) override {
    CalendarUpdate(d, s_, CalendarFrame | CalendarMonth | CalendarSelectionOn);
  }

  void onCommand(Dialog& d, int id) override {
    switch (id) {
      case res::kIdCancel:
        d.end(0);
        break;
      case res::kCalSelectDate:
        d.end(1);
        break;
      case res::kCalHelp:
        services_.help.open(res::kHelpCalendar);
        break;
      default:
        break;
    }
  }

  // Arrows and page areas act when the mouse button is released, on the code they sent while
  // it was held, and the keys of the focused bar when they are released; a dropped thumb acts
  // at once.
  void onScroll(Dialog& d, int id, ScrollCode code, int position) override {
    if (id != res::kCalMonthScroll) return;
    int offset = s_.CalendarMonthOffset;
    if (code == ScrollCode::ThumbPosition) {
      // The scroll range set in onInit runs to 72, one past the last month, so a thumb dropped at
      // the end is brought back to 71.
      ShowMonth(d, s_, position < 0 ? 0 : position > 71 ? 71 : position);
    } else if (code == ScrollCode::EndScroll) {
      switch (s_.LastScrollCode) {
        case ScrollCode::LineUp:
          if (offset > 0) ShowMonth(d, s_, offset - 1);
          break;
        case ScrollCode::LineDown:
          if (offset <= 70) ShowMonth(d, s_, offset + 1);
          break;
        case ScrollCode::PageUp:
          if (offset >= 7)
            ShowMonth(d, s_, offset - 6);
          else if (offset >= 1)
            ShowMonth(d, s_, 0);
          break;
        case ScrollCode::PageDown:
          // Six months at a time while they fit, then whatever is left: 64 goes to 70, 66 goes to
          // 71, and 71 stays.
          if (offset <= 64)
            ShowMonth(d, s_, offset + 6);
          else if (offset <= 70)
            ShowMonth(d, s_, 71);
          break;
        // Home and End on the focused bar go to the first and the last month.
        case ScrollCode::Top:
          if (offset > 0) ShowMonth(d, s_, 0);
          break;
        case ScrollCode::Bottom:
          if (offset < kCalendarMonths - 1) ShowMonth(d, s_, kCalendarMonths - 1);
          break;
        default:
          break;
      }
    }
    // Stored after EndScroll too, so that a second EndScroll finds no arrow or page code left to
    // repeat.
    s_.LastScrollCode = code;
  }

  void onButtonUp(Dialog& d, Point p, Modifiers) override {
    // Cleared first, so that a click elsewhere disarms onDoubleClick, which looks at this flag and
    // not at its own point.
    s_.CalendarDayHit = false;
    s_.CalendarClicked = -1;
    if (p.x >= kDayGrid.left && p.x < kDayGrid.right && p.y >= kDayGrid.top &&
        p.y < kDayGrid.bottom) {
      int week = (p.y - kDayGrid.top) / kWeekHeight;
      int day = (p.x - kDayGrid.left) / kDayWidth;
      s_.CalendarClicked = static_cast<int16_t>(week * 7 + day);
      s_.CalendarDayHit = true;
      CalendarUpdate(d, s_, CalendarSelectionOff | CalendarSelectionMove | CalendarSelectionOn);
    } else if (ContainsWithEdges(kDateBox, p)) {
      s_.CalendarDayHit = true;
    }
  }

  void onDoubleClick(Dialog& d, Point, Modifiers) override {
    if (s_.CalendarDayHit) d.end(1);
  }

 private:
  const CalendarServices& services_;
  CalendarState& s_;
  char* buffer_;
};

}  // namespace

// Turns the offset into a month and year by counting from January of the base year: base month 11
// with offset 14 gives a = 24, hence month 1 two years after the base year.
int BuildCalendarMonth(CalendarState& s) {
  int a = s.CalendarBaseMonth + s.CalendarMonthOffset - 1;
  int month = a % 12 + 1;
  int year = a / 12 + s.CalendarBaseYear;

  s.CalendarInMonth->fill(true);
  int16_t first = 0;
  s.CalendarFirstWeek = DayToWeek(1, month, year, &first);
  for (int k = 0; k < first; ++k) (*s.CalendarInMonth)[k] = false;
  for (int r = 0; r < 6; ++r)
    WeekDateTexts(s.CalendarFirstWeek + r, s.CalendarDates->data() + 77 * r);

  int16_t nextWeekday = 0;
  int16_t nextWeek = month == 12 ? DayToWeek(1, 1, year + 1, &nextWeekday)
                                 : DayToWeek(1, month + 1, year, &nextWeekday);
  // The next month's 1st is the first cell to blank: after a month of 31 days that starts on
  // weekday 2 it is cell 5 + 7 * 4 = 33, so cells 33 to 41 are cleared.
  for (int k = nextWeekday + 7 * (nextWeek - s.CalendarFirstWeek); k < kCalendarCells; ++k) {
    (*s.CalendarInMonth)[k] = false;
  }
  return first;
}

// A click depends on the order here: the old cell is repainted while CalendarSelected still points
// at it, then the selection moves, then the new cell and the date box are drawn.
// CalendarSelectionMove copies CalendarClicked unchecked, so it may be asked for only after a
// click on the grid has set it, not while it is -1.
void CalendarUpdate(Dialog& d, CalendarState& s, unsigned mask) {
  if (mask & CalendarFrame) PaintCalendarFrame(*d.canvas());
  if (mask & CalendarMonth) {
    // The month's scroll thumb moves with the month shown.
    d.setScrollPosition(res::kCalMonthScroll, s.CalendarMonthOffset);
    PaintCalendarMonth(*d.canvas(), s);
  }
  if (mask & CalendarSelectionOff) PaintCalendarCell(*d.canvas(), s, s.CalendarSelected, false);
  if (mask & CalendarSelectionMove) s.CalendarSelected = s.CalendarClicked;
  if (mask & CalendarSelectionOn) {
    // One canvas serves the cell and the box, so the date is drawn in the ScreenFont that
    // PaintCalendarCell has set on it.
    std::unique_ptr<Canvas> c = d.canvas();
    PaintCalendarCell(*c, s, s.CalendarSelected, true);
    FillBox(*c, kDateFill, palette::kCyan);
    DrawCentred(*c, kDateText, std::string_view(s.dateOf(s.CalendarSelected), 11), palette::kCyan);
  }
}

bool OpenStartDateCalendar(const CalendarServices& services, char* buffer) {
  CalendarState state;
  // A lack of memory found here or in either allocation leaves a pointer null, and the one test
  // below reports it before a dialog opens.
  if (services.memory.available(kMemoryWorkArea)) {
    state.CalendarDates.reset(new (std::nothrow) std::array<char, kCalendarCells * 11>());
    state.CalendarInMonth.reset(new (std::nothrow) std::array<bool, kCalendarCells>());
  }
  if (!state.CalendarDates || !state.CalendarInMonth) {
    ShowAlert(services.boxes, res::String(res::kUnableToAllocateMemory).data());
    return false;
  }
  CalendarEvents events(services, state, buffer);
  CalendarContent content(state);
  AccessibleDialogEvents told(events, content);
  if (services.dialogs.runModal(res::CalendarDialog(), told) != 1) return false;
  std::memcpy(buffer, state.dateOf(state.CalendarSelected), 11);
  buffer[11] = 0;
  return true;
}

}  // namespace dl
