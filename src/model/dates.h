#pragma once
// Dates as a week number and a weekday counted from Sunday 1-Jan-1984, shown as "DD-Mmm-YYYY".
#include <cstdint>

namespace dl {

class Clock;

constexpr int kLastWeek = 4643;
constexpr int kDateTextLength = 11;
constexpr int kFirstYear = 1984;
constexpr int kLastYear = 2072;

extern const char WeekdayNames[22];
extern const char MonthNames[37];

// The week number of a checked calendar date, and its weekday (0 = Sunday).
int16_t DayToWeek(int day, int month, int year, int16_t* weekday);
// Checks an 11-character date text, normalising the month's letter case in place; 0 when valid,
// -1 when not.
int16_t ParseDateText(char* text, int16_t* day, int16_t* month, int16_t* year);
// Today's week from the clock, or -1 when its year lies outside 1984 to 2072.
int16_t TodayWeek(Clock& clock, int16_t* weekday);
// Writes the seven date texts of a week, Sunday first, 77 characters without terminator; "0"s
// outside weeks 0 to 4643.
void WeekDateTexts(int week, char* out77);
// The week of a date text, or -1 when it is not a valid date (the weekday is then untouched).
int16_t DateTextToWeek(char* text, int16_t* weekday);

}  // namespace dl
