#include "shifts/shift_reader.h"

#include <gtest/gtest.h>

#include <string>

namespace dl {
namespace {

int Minutes(const char* hhmm) {
  return ((hhmm[0] - '0') * 10 + (hhmm[1] - '0')) * 60 + (hhmm[3] - '0') * 10 + (hhmm[4] - '0');
}

struct ReadCase {
  const char* text;
  const char* start;  // "HH:MM"
  int length;         // minutes
};

TEST(ShiftReader, ReadsEveryShapeAsItsClockTimes) {
  const ReadCase cases[] = {
      // Each time shape, with and without the suffixes, in both cases.
      {"7A-3P", "07:00", 8 * 60},
      {"7:00A-3P", "07:00", 8 * 60},
      {"7:00AM-3:00PM", "07:00", 8 * 60},
      {"7a-3p", "07:00", 8 * 60},
      {"7am-3Pm", "07:00", 8 * 60},
      {"3P-11P", "15:00", 8 * 60},
      {"9A-5:30P", "09:00", 8 * 60 + 30},
      {"7A-7P", "07:00", 12 * 60},
      {"10:15A-6:45P", "10:15", 8 * 60 + 30},
      {"0700-1500", "07:00", 8 * 60},
      {"2300-0700", "23:00", 8 * 60},
      {"730-1530", "07:30", 8 * 60},
      {"07:00-15:00", "07:00", 8 * 60},
      {"13-21", "13:00", 8 * 60},
      {"730P-330A", "19:30", 8 * 60},
      // Noon and midnight with suffixes.
      {"12A-8A", "00:00", 8 * 60},
      {"12P-8P", "12:00", 8 * 60},
      {"4P-12A", "16:00", 8 * 60},
      // Midnight as an end: 24:00, 0:00, 2400; an end not after the start is the next day.
      {"16:00-24:00", "16:00", 8 * 60},
      {"1600-2400", "16:00", 8 * 60},
      {"16-24", "16:00", 8 * 60},
      {"16:00-0:00", "16:00", 8 * 60},
      {"0:00-24:00", "00:00", 24 * 60},
      {"0:00-8", "00:00", 8 * 60},
      {"11P-7A", "23:00", 8 * 60},
      {"7A-7A", "07:00", 24 * 60},
      {"1900-1900", "19:00", 24 * 60},
      // The shorter reading of a side without A or P.
      {"7-3P", "07:00", 8 * 60},
      {"11-7A", "23:00", 8 * 60},
      {"3:00P-11:00", "15:00", 8 * 60},
      {"7-3", "07:00", 8 * 60},
      {"8-8", "08:00", 12 * 60},
      {"12-8", "12:00", 8 * 60},
      {"12-12", "12:00", 12 * 60},
      {"1-9", "01:00", 8 * 60},
      {"7A-3", "07:00", 8 * 60},
      {"9P-7", "21:00", 10 * 60},
      // A leading zero or an hour over 12 stands as written, even when longer; the other side
      // still takes its shorter reading.
      {"07-03", "07:00", 20 * 60},
      {"7-03", "19:00", 8 * 60},
      {"13-3", "13:00", 2 * 60},
      {"22-6", "22:00", 8 * 60},
      {"0900-5", "09:00", 8 * 60},
      // Spaces around the text and the separator; the en dash of the character set.
      {"  7A - 3P  ", "07:00", 8 * 60},
      {"7A\x96"
       "3P",
       "07:00", 8 * 60},
      {"11P \x96 7A", "23:00", 8 * 60},
  };
  for (const ReadCase& c : cases) {
    SCOPED_TRACE(c.text);
    std::optional<ShiftTime> shift = ReadShift(c.text);
    ASSERT_TRUE(shift.has_value());
    EXPECT_EQ(shift->start, Minutes(c.start));
    EXPECT_EQ(shift->length, c.length);
  }
}

TEST(ShiftReader, RefusesWhatIsNoShift) {
  const char* const refused[] = {
      "25-3",    "7:61A",    "7A",     "A-B",     "7A-3Q",  "OFF",       "7--3",    "",
      "-",       "7-",       "-3P",    "24:00-8", "24-8",   "0A-8A",     "13P-3",   "7:5-3",
      "7:000-3", "12345-3",  "7.30-3", "7 A-3P",  "7A-3P-", "7A\x96-3P", "24:30-8", "7-25",
      "7APM-3",  "7:00-3:0", "D",      "7A3P",    "1:-3",   "7-3X",      "x7-3",    "7-24:01",
  };
  for (const char* text : refused) {
    SCOPED_TRACE(text);
    EXPECT_FALSE(ReadShift(text).has_value());
  }
}

TEST(ShiftReader, WritesTimesAsTwentyFourHourClock) {
  EXPECT_EQ(ShiftText(*ReadShift("11P-7A")), "23:00-07:00");
  EXPECT_EQ(ShiftText(*ReadShift("4P-12A")), "16:00-00:00");
  EXPECT_EQ(ShiftText(*ReadShift("9A-5:30P")), "09:00-17:30");
}

}  // namespace
}  // namespace dl
