#pragma once
// Reading a cell's text as the clock times of one shift, in the shapes planners type into a
// short cell: "7A-3P", "7:00A-3P", "11P-7A", "0700-1500", "7-3".
#include <optional>
#include <string>
#include <string_view>

namespace dl {

// A shift's clock times: it starts start minutes after the midnight of its day and lasts length
// minutes, from 1 to a whole day, so that a night ends on the next day.
struct ShiftTime {
  int start = 0;
  int length = 0;

  // Minutes after the midnight of the start's day; past 1440 for a shift that ends next day.
  int end() const { return start + length; }
  bool operator==(const ShiftTime&) const = default;
};

// The shift a text names: two times with "-" or the en dash (0x96) between them, spaces around
// the text and the separator allowed. A time is H, HH, H:MM, HH:MM, HMM or HHMM, in upper or
// lower case with "A", "P", "AM" or "PM" after it or none; "24:00" is midnight as an end only.
// A side without A or P whose hour is 1 to 12 without a leading zero is read in the morning or
// the afternoon, whichever gives the shorter shift (the morning when both are as short). An end
// not after the start is on the next day. Nothing when the text is no such shift.
std::optional<ShiftTime> ReadShift(std::string_view text);

// A clock time of minutes after midnight (a day's end included) as "HH:MM", 24-hour.
std::string ClockText(int minutes);
// A shift's times as "HH:MM-HH:MM", 24-hour.
std::string ShiftText(const ShiftTime& shift);

}  // namespace dl
