#pragma once
// The start-date calendar: a month grid painted by the program over six weeks, a scroll bar
// through 72 months from a year before the current month, and a box that shows the date picked.
#include <array>
#include <cstdint>
#include <memory>

#include "platform/clock.h"
#include "platform/dialog_host.h"
#include "platform/help.h"
#include "platform/input.h"
#include "platform/memory.h"
#include "platform/message_boxes.h"

namespace dl {

// The services the calendar uses: its dialog, its warning and help page, today's date and the
// memory it asks for before it opens.
struct CalendarServices {
  DialogHost& dialogs;
  MessageBoxes& boxes;
  Help& help;
  Clock& clock;
  const Memory& memory;
};

constexpr int kCalendarCells = 42;
constexpr int kCalendarMonths = 72;

// The working state of the open calendar.
struct CalendarState {
  int16_t CalendarBaseMonth = 1;     // today's month
  int16_t CalendarBaseYear = 0;      // today's year minus 1
  int16_t CalendarMonthOffset = 12;  // 0 to 71; 12 shows the current month
  int16_t CalendarFirstWeek = 0;     // week number of the first grid row
  std::unique_ptr<std::array<char, kCalendarCells * 11>> CalendarDates;
  // Whether each cell's date lies in the month shown; only those show their day.
  std::unique_ptr<std::array<bool, kCalendarCells>> CalendarInMonth;
  int16_t CalendarSelected = 0;  // row * 7 + weekday
  int16_t CalendarClicked = -1;
  // Whether the last click landed on the grid or the date box, so that a double click picks.
  bool CalendarDayHit = false;
  ScrollCode LastScrollCode = ScrollCode::EndScroll;

  const char* dateOf(int cell) const { return CalendarDates->data() + 11 * cell; }
};

// The regions CalendarUpdate redraws, handled in the order of their bits.
enum CalendarMask : unsigned {
  CalendarFrame = 0x01,
  CalendarMonth = 0x02,
  CalendarSelectionOff = 0x04,
  CalendarSelectionMove = 0x08,
  CalendarSelectionOn = 0x10,
};

// Lets the user pick a date from the calendar, starting at the date text in buffer (at least 12
// bytes, the text ended by a zero byte); true with the chosen date text and a zero byte in
// buffer, false when the calendar was closed without a choice.
bool OpenStartDateCalendar(const CalendarServices& services, char* buffer);

// Fills the grid's dates and month flags for the month at CalendarMonthOffset; the result is the
// cell of the month's 1st.
int BuildCalendarMonth(CalendarState& state);

// Redraws the calendar regions named by mask on the dialog's face.
void CalendarUpdate(Dialog& dialog, CalendarState& state, unsigned mask);

}  // namespace dl
