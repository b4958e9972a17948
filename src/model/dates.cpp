/*
 * Converts between dates written as 11 characters, such as 05-Mar-1984, and week numbers with a
 * weekday. Both directions count days from Sunday 1 January 1984, which is day 0 of week 0. Text
 * is checked and split first and then turned into a week; the way back finds the week's Sunday and
 * steps through seven days.
 */
#include "model/dates.h"

#include <cctype>
#include <cstring>

#include "model/text.h"
#include "platform/clock.h"

namespace dl {

const char WeekdayNames[22] = "SunMonTueWedThuFriSat";
const char MonthNames[37] = "JanFebMarAprMayJunJulAugSepOctNovDec";

namespace {

// Totals for a common year; leap days are handled by the callers. The thirteenth value, 365, ends
// the month search in WeekDateTexts.
constexpr int16_t DaysBeforeMonth[13] = {0,   31,  59,  90,  120, 151, 181,
                                         212, 243, 273, 304, 334, 365};

int MonthLength(int month, int year) {
  switch (month) {
    case 2:
      // The plain fourth-year rule agrees with the calendar from 1901 to 2099, as 2000 was a leap
      // year.
      return year % 4 == 0 ? 29 : 28;
    case 4:
    case 6:
    case 9:
    case 11:
      return 30;
    default:
      return 31;
  }
}

bool IsDigit(char c) {
  return c >= '0' && c <= '9';
}
bool IsLetter(char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

void WriteDateText(char* out, int day, int month, int year) {
  out[0] = static_cast<char>('0' + day / 10);
  out[1] = static_cast<char>('0' + day % 10);
  out[2] = '-';
  std::memcpy(out + 3, MonthNames + 3 * (month - 1), 3);
  out[6] = '-';
  std::memcpy(out + 7, NumberText(static_cast<int16_t>(year), true, 4).data(), 4);
}

}  // namespace

// Holds for years from 1984 on and checks no range itself. The 1 added to n is the leap day of
// 1984, taken off again in January and February of a leap year. For 1 March 1984, n = 1 + 59 = 60,
// which is week 8, weekday 4, a Thursday.
int16_t DayToWeek(int day, int month, int year, int16_t* weekday) {
  int y = year - 1984;
  int n = 365 * y + y / 4 + 1;
  if (y % 4 == 0 && month <= 2) n -= 1;
  n += DaysBeforeMonth[month - 1] + day - 1;
  if (weekday) *weekday = static_cast<int16_t>(n % 7);
  return static_cast<int16_t>(n / 7);
}

// Needs 11 writable characters, since the month is put into the case of MonthNames before the
// lookup. On -1 the text and some of the outputs may already have changed.
int16_t ParseDateText(char* text, int16_t* day, int16_t* month, int16_t* year) {
  if (!IsDigit(text[0]) || !IsDigit(text[1])) return -1;
  *day = static_cast<int16_t>((text[0] - '0') * 10 + (text[1] - '0'));
  if (*day == 0) return -1;
  if (!IsLetter(text[3]) || !IsLetter(text[4]) || !IsLetter(text[5])) return -1;
  text[3] = static_cast<char>(std::toupper(static_cast<unsigned char>(text[3])));
  text[4] = static_cast<char>(std::tolower(static_cast<unsigned char>(text[4])));
  text[5] = static_cast<char>(std::tolower(static_cast<unsigned char>(text[5])));
  int position = FindText(text + 3, 3, MonthNames, 36, 3);
  if (position < 0) return -1;
  *month = static_cast<int16_t>(position / 3 + 1);
  int value = 0;
  for (int i = 7; i <= 10; ++i) {
    if (!IsDigit(text[i])) return -1;
    value = value * 10 + (text[i] - '0');
  }
  *year = static_cast<int16_t>(value);
  if (value < kFirstYear || value > kLastYear) return -1;
  // The day's upper limit has to wait for the year, because February depends on it.
  if (*day > MonthLength(*month, value)) return -1;
  return 0;
}

int16_t TodayWeek(Clock& clock, int16_t* weekday) {
  LocalDate today = clock.today();
  if (today.year < kFirstYear || today.year > kLastYear) return -1;
  return DayToWeek(today.day, today.month, today.year, weekday);
}

void WeekDateTexts(int week, char* out77) {
  if (week < 0 || week > kLastWeek) {
    std::memset(out77, '0', 77);
    return;
  }
  int d = 7 * week;
  int i = d % 1461;
  // A four-year cycle has 1461 days and its day 59 is 29 February. Dropping that day from the
  // count makes all four years 365 long, so one table serves them; day 59 itself would read as 28
  // February and is put right below.
  int c = i > 58 ? i - 1 : i;
  int year = 1984 + 4 * (d / 1461) + c / 365;
  int dayOfYear = c % 365 + 1;
  int month = 1;
  while (DaysBeforeMonth[month] < dayOfYear) ++month;
  int day = dayOfYear - DaysBeforeMonth[month - 1];
  if (i == 59) {
    month = 2;
    day = 29;
  }
  // Week 8 starts on day 56, 26-Feb-1984, and its fifth text is 01-Mar-1984, in agreement with
  // DayToWeek.
  for (int k = 0; k < 7; ++k) {
    WriteDateText(out77 + 11 * k, day, month, year);
    ++day;
    if (day > MonthLength(month, year)) {
      day = 1;
      if (++month > 12) {
        month = 1;
        ++year;
      }
    }
  }
}

int16_t DateTextToWeek(char* text, int16_t* weekday) {
  int16_t day, month, year;
  if (ParseDateText(text, &day, &month, &year) != 0) return -1;
  return DayToWeek(day, month, year, weekday);
}

}  // namespace dl
