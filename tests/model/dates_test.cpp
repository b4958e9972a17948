/*
 * Checks the conversions between calendar dates, their eleven-character texts and week numbers
 * counted from Sunday 1 January 1984, which is week 0 and weekday 0. One test walks through the
 * days up to the end of 2072 and compares both directions with std::chrono. The others pin down
 * which texts and clock dates are refused, how a text is normalised in place, and what a week past
 * either end looks like.
 */
#include "model/dates.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstring>
#include <string>

#include "support/fake_clock.h"

namespace dl {
namespace {

// Seven dates of 11 characters fill the 77 bytes without separators, so the string is built with
// an explicit length. Day k starts at 11 * k: in week 834, offset 66 holds Saturday, 01-Jan-2000.
std::string Week(int w) {
  char out[77];
  WeekDateTexts(w, out);
  return std::string(out, 77);
}

// Every day of the supported range agrees with the standard library's calendar.
TEST(Dates, AgreeWithTheCivilCalendarOverTheWholeRange) {
  using namespace std::chrono;
  const sys_days epoch = year{1984} / January / 1;
  for (sys_days d = epoch; d <= sys_days{year{2072} / December / 31}; d += days{1}) {
    year_month_day ymd{d};
    int n = static_cast<int>((d - epoch).count());
    int16_t weekday = -1;
    int16_t week = DayToWeek(static_cast<unsigned>(ymd.day()), static_cast<unsigned>(ymd.month()),
                             static_cast<int>(ymd.year()), &weekday);
    // The epoch is a Sunday, so plain division gives both numbers: 01-Jan-2000 is day 5844 = 7 *
    // 834 + 6, hence week 834, weekday 6.
    ASSERT_EQ(week, n / 7) << n;
    ASSERT_EQ(weekday, n % 7) << n;
    ASSERT_EQ(weekday, static_cast<int>(std::chrono::weekday{d}.c_encoding()));

    char text[12];
    // Eleven characters and the terminator fill the buffer exactly. The month is cut out of
    // MonthNames by position, March at offset 6.
    std::snprintf(text, sizeof text, "%02u-%.3s-%04d", static_cast<unsigned>(ymd.day()),
                  MonthNames + 3 * (static_cast<unsigned>(ymd.month()) - 1),
                  static_cast<int>(ymd.year()));
    ASSERT_EQ(Week(week).substr(11 * static_cast<size_t>(weekday), 11), std::string(text, 11));
    int16_t parsedWeekday = -1;
    ASSERT_EQ(DateTextToWeek(text, &parsedWeekday), week) << text;
    ASSERT_EQ(parsedWeekday, weekday);
  }
}

struct ParseCase {
  const char* text;
  int week;  // -1: refused
  int weekday;
  const char* normalised;
};

class ParseDate : public testing::TestWithParam<ParseCase> {};

TEST_P(ParseDate, GivesWeekAndWeekday) {
  const ParseCase& c = GetParam();
  char text[16];
  // The parser needs a writable copy because it corrects the month's case in place: "01-JAN-1990"
  // becomes "01-Jan-1990". strncpy adds no terminator when the text fills the count, hence the
  // next line.
  std::strncpy(text, c.text, sizeof text - 1);
  text[sizeof text - 1] = 0;
  int16_t weekday = 99;
  EXPECT_EQ(DateTextToWeek(text, &weekday), c.week);
  if (c.week >= 0) {
    EXPECT_EQ(weekday, c.weekday);
    EXPECT_EQ(std::string(text, 11), c.normalised);
  } else {
    EXPECT_EQ(weekday, 99) << "a refused date leaves the weekday alone";
  }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ParseDate,
    testing::Values(ParseCase{"01-Jan-1984", 0, 0, "01-Jan-1984"},
                    ParseCase{"07-Jan-1984", 0, 6, "07-Jan-1984"},
                    ParseCase{"08-Jan-1984", 1, 0, "08-Jan-1984"},
                    ParseCase{"01-Jan-2000", 834, 6, "01-Jan-2000"},
                    ParseCase{"29-Feb-1988", 217, 1, "29-Feb-1988"},
                    ParseCase{"29-Feb-2000", 843, 2, "29-Feb-2000"},
                    ParseCase{"29-Feb-1989", -1, 0, ""}, ParseCase{"31-Apr-1990", -1, 0, ""},
                    ParseCase{"00-Jan-1990", -1, 0, ""},
                    ParseCase{"01-jan-1990", 313, 1, "01-Jan-1990"},
                    ParseCase{"01-JAN-1990", 313, 1, "01-Jan-1990"},
                    ParseCase{"01/Jan/1990", 313, 1, "01/Jan/1990"},
                    ParseCase{"01 Jan 1990", 313, 1, "01 Jan 1990"},
                    ParseCase{"31-Dec-1983", -1, 0, ""}, ParseCase{"01-Jan-2073", -1, 0, ""},
                    ParseCase{"31-Dec-2072", 4643, 6, "31-Dec-2072"},
                    ParseCase{"1-Jan-1990x", -1, 0, ""}, ParseCase{"01-Jn1-1990", -1, 0, ""},
                    ParseCase{"01-Xyz-1990", -1, 0, ""}, ParseCase{"01-Jan-19a0", -1, 0, ""},
                    ParseCase{"32-Jan-1990", -1, 0, ""}));

TEST(Dates, WeekTextsAtTheEdgesOfTheRange) {
  EXPECT_EQ(Week(834).substr(0, 11), "26-Dec-1999");
  EXPECT_EQ(Week(834).substr(66, 11), "01-Jan-2000");
  EXPECT_EQ(Week(4643),
            "25-Dec-207226-Dec-207227-Dec-207228-Dec-207229-Dec-2072"
            "30-Dec-207231-Dec-2072");
  // Week 4643 ends on the last supported day, so 4644 is the first week wholly outside.
  EXPECT_EQ(Week(4644), std::string(77, '0'));
  EXPECT_EQ(Week(-1), std::string(77, '0'));
  int16_t wd;
  char feb[] = "28-Feb-1988";
  EXPECT_EQ(Week(DateTextToWeek(feb, &wd)),
            "28-Feb-198829-Feb-198801-Mar-198802-Mar-198803-Mar-198804-Mar-198805-Mar-1988");
}

TEST(Dates, TodayWeekRefusesClocksOutsideTheSupportedYears) {
  test::FakeClock clock;
  int16_t weekday = -1;
  clock.date = {1983, 12, 31};
  EXPECT_EQ(TodayWeek(clock, &weekday), -1);
  clock.date = {2073, 1, 1};
  EXPECT_EQ(TodayWeek(clock, &weekday), -1);
  clock.date = {2072, 12, 31};
  EXPECT_EQ(TodayWeek(clock, &weekday), 4643);
  EXPECT_EQ(weekday, 6);
  clock.date = {1984, 1, 1};
  EXPECT_EQ(TodayWeek(clock, &weekday), 0);
  EXPECT_EQ(weekday, 0);
}

}  // namespace
}  // namespace dl
