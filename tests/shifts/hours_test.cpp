/*
 * Checks how roster cells turn into paid minutes, nights and weekends for each person, and how
 * minutes are written as decimal hours. ComputeHours looks the cells up in a table of shift codes
 * or reads them as times, adds their minutes to weeks of seven days, and puts the cells it cannot
 * read into notCounted.
 */
#include "shifts/hours.h"

#include <gtest/gtest.h>

#include "support/fake_platform.h"
#include "support/sample_worksheet.h"

namespace dl::test {
namespace {

ShiftCodeTable WardCodes() {
  // N pays 7.5 hours after its break and LD 11.5; AL is leave worth 8 hours, and OFF has no times.
  // The results are dereferenced at once, so a definition added here must be readable.
  ShiftCodeTable codes;
  codes.codes = {*ReadShiftCode("N", "23:00-07:00,30"), *ReadShiftCode("LD", "7A-7P,30"),
                 *ReadShiftCode("AL", "7A-3P,leave"), *ReadShiftCode("OFF", "off")};
  return codes;
}

TEST(Hours, ANightIsThreeHoursBetweenElevenAndSix) {
  // 8P-2A has exactly three hours after 11P and 3A-11A exactly three before 6A; one minute less,
  // as in 8P-1:59A or 3:01A-11A, is no night. Equal times mean 24 hours, so 6A-6A covers the whole
  // span.
  const std::pair<const char*, bool> cases[] = {
      {"11P-7A", true},     {"8P-2A", true},  {"8P-1:59A", false}, {"3A-11A", true},
      {"3:01A-11A", false}, {"7A-3P", false}, {"3P-11P", false},   {"12A-3A", true},
      {"7P-7P", true},      {"4A-4A", true},  {"6A-6A", true},     {"10P-1:30A", false},
  };
  for (const auto& [text, night] : cases) {
    EXPECT_EQ(IsNightShift(*ReadShift(text)), night) << text;
  }
}

TEST(Hours, CountsPaidHoursByWeekWithNightsWeekendsAndWhatIsNotCounted) {
  StartedApp s;
  App& app = s.app;
  SetWeekCount(app, 2);
  SetStartDate(app, "05-Mar-1996");  // a Tuesday: days 4, 5, 11 and 12 are the weekend
  app.ws.FieldSize = 3;
  AddName(app, "ANN");
  AddName(app, "WARD 7", true);
  // A leading blank hides a name. Its row is filled on all 14 days, so hours leaking into the
  // count would show; the people counted keep their row numbers 0, 3 and 4.
  AddName(app, " HIDDEN");
  AddName(app, "BOB");
  AddName(app, "IDLE");
  const char* ann[14] = {"7A-3P",  "",   "",    "",      "n",  "",     "",
                         "11P-7A", "AL", "OFF", "NIGHT", "al", " LD ", ""};
  const char* bob[14] = {"", "", "", "", "AL", "9:00-5:30P", "", "", "", "", "", "", "", "8-8"};
  for (int d = 0; d < 14; ++d) {
    SetCell(app, 0, d, ann[d]);
    SetCell(app, 2, d, "7A-3P");
    SetCell(app, 3, d, bob[d]);
  }
  WorksheetHours hours;
  // A leftover from an earlier run, which ComputeHours has to clear.
  hours.notCounted.push_back({9, 9, "stale"});
  ComputeHours(app.ws, WardCodes(), hours);

  ASSERT_EQ(hours.people.size(), 3u);
  const PersonHours& a = hours.people[0];
  EXPECT_EQ(a.name, 0);
  // 8 + 7.5 in the first week; 8, 8 (AL), 8 (al, on a Saturday) and 11.5 in the second: leave
  // counts its hours.
  EXPECT_EQ(a.weekMinutes[0], 8 * 60 + 7 * 60 + 30);
  EXPECT_EQ(a.weekMinutes[1], 8 * 60 + 8 * 60 + 8 * 60 + 11 * 60 + 30);
  EXPECT_EQ(a.weekMinutes[2], 0);
  EXPECT_EQ(a.totalMinutes, a.weekMinutes[0] + a.weekMinutes[1]);
  EXPECT_EQ(a.nights, 2);
  EXPECT_EQ(a.weekends, 2);  // n on Saturday and LD on Sunday; al is leave

  const PersonHours& b = hours.people[1];
  EXPECT_EQ(b.name, 3);
  EXPECT_EQ(b.weekMinutes[0], 8 * 60 + 8 * 60 + 30);
  // 8-8 on day 13 belongs to the second week because weeks run from the start date, not from a
  // fixed weekday.
  EXPECT_EQ(b.weekMinutes[1], 12 * 60);
  EXPECT_EQ(b.nights, 0);
  EXPECT_EQ(b.weekends, 1);  // the Sunday 9:00-5:30P; the Saturday AL is leave, 8-8 a Monday

  EXPECT_EQ(hours.people[2].name, 4);
  EXPECT_EQ(hours.people[2].totalMinutes, 0);

  ASSERT_EQ(hours.notCounted.size(), 1u);
  EXPECT_EQ(hours.notCounted[0].name, 0);
  EXPECT_EQ(hours.notCounted[0].day, 10);
  EXPECT_EQ(hours.notCounted[0].text, "NIGHT");
}

TEST(Hours, ReadsOnlyTheCharactersOfTheFieldSize) {
  StartedApp s;
  App& app = s.app;
  SetWeekCount(app, 1);
  AddName(app, "ANN");
  SetCell(app, 0, 0, "7A-3P");
  SetCell(app, 0, 1, "N");
  SetCell(app, 0, 2, "10:00P-6:00A");
  // Sizes 0 and 1 both read one character, so N alone counts, with 450 minutes. Size 2 also reads
  // 7A-3P, but not the whole of the longer time text.
  const std::pair<int, int> cases[] = {
      {0, 7 * 60 + 30}, {1, 7 * 60 + 30}, {2, 8 * 60 + 7 * 60 + 30}};
  for (const auto& [fieldSize, minutes] : cases) {
    app.ws.FieldSize = static_cast<int16_t>(fieldSize);
    WorksheetHours hours;
    ComputeHours(app.ws, WardCodes(), hours);
    ASSERT_EQ(hours.people.size(), 1u);
    EXPECT_EQ(hours.people[0].totalMinutes, minutes) << "field size " << fieldSize;
    // The first letter of 7A-3P and of 10:00P-6:00A are no shift where one character shows.
    EXPECT_EQ(hours.notCounted.size(), fieldSize == 2 ? 1u : 2u) << "field size " << fieldSize;
  }
}

TEST(Hours, WritesHoursAsDecimalsWithoutTrailingZeros) {
  // Two decimals, rounded: 440 / 60 is 7.333 and gives 7.33, while 1 / 60 is 0.0167 and gives
  // 0.02.
  const std::pair<int, const char*> cases[] = {
      {0, "0"},    {480, "8"},   {450, "7.5"},  {495, "8.25"},   {440, "7.33"},
      {1, "0.02"}, {2580, "43"}, {599, "9.98"}, {5999, "99.98"}, {59, "0.98"},
  };
  for (const auto& [minutes, text] : cases) EXPECT_EQ(HoursText(minutes), text) << minutes;
}

}  // namespace
}  // namespace dl::test
