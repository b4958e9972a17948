/*
 * Checks the hours report at two levels. The geometry and the split into pages are tested as plain
 * arithmetic, without a worksheet; the other tests fill a small worksheet, run the report and read
 * back the recorded drawing operations. Printed texts are looked up by their exact top coordinate,
 * so the expectations hold for 300 dpi and a line step of 50 dots. Names, cells and rules have to
 * be in place before run, because the assertions read the pages it returns.
 */
#include "print/hours_report.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "print/printed_pages.h"
#include "shifts/shift_codes.h"

namespace dl::test {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// The text top of page line i at 300 dpi.
int LineTop(int i) {
  return 240 + 180 + (i + 1) * 50 + 4;
}

// The texts of a page line, left to right.
std::vector<std::string> Line(const PrintedPage& p, int i) {
  // Texts keep the order in which they were drawn; nothing sorts them by x, so ElementsAre pins
  // the drawing order too.
  std::vector<std::string> t;
  for (const DrawOp& op : p.ops) {
    if (op.kind == DrawOp::Text && op.rect.top == LineTop(i)) t.push_back(op.text);
  }
  return t;
}

struct HoursBench : StyleBench {
  HoursBench() {
    SetWeekCount(app, 2);
    SetStartDate(app, "05-Mar-1996");  // a Tuesday: days 4, 5, 11 and 12 are the weekend
    app.ws.FieldSize = 3;
    // The results are dereferenced at once, so a text changed here has to be one ReadShiftCode can
    // read. N counts 7.5 hours: eight from 23:00 to 07:00, less the 30 minutes.
    codes.codes = {*ReadShiftCode("N", "23:00-07:00,30"), *ReadShiftCode("AL", "7A-3P,leave"),
                   *ReadShiftCode("OFF", "off")};
  }
  // Cells go to row NameCount - 1, the name just added. Once another name follows, a cell has to
  // be set by its row number, as the long table test does with row 44.
  void Person(const std::string& name, std::vector<std::pair<int, const char*>> cells = {}) {
    AddName(app, name);
    for (const auto& [day, text] : cells) SetCell(app, app.ws.NameCount - 1, day, text);
  }
};

TEST(HoursReportGeometry, FixedPositionsAt300Dpi) {
  HoursReportGeometry g = ComputeHoursReportGeometry(ComputePrintMeasures(300, 300, 203, 271));
  EXPECT_EQ(g.LeftEdge, 150);
  EXPECT_EQ(g.RightEdge, 2325);
  EXPECT_EQ(g.TopEdge, 240);
  EXPECT_EQ(g.LinesPerPage, 46);
  EXPECT_EQ(g.ColumnGap, 15);
  EXPECT_EQ(g.ThinPenWidth, 3);
  EXPECT_EQ(g.LowestLine, 2962);
}

TEST(HoursReport, PagesHoldTheTableThenTheCellsNotCountedThenTheFindings) {
  struct Case {
    const char* what;
    int people, notCounted;
    std::vector<HoursPage> pages;
    int findings = 0;
  } cases[] = {
      {"nobody", 0, 0, {}},
      {"a short table", 3, 0, {{0, 3, 0, 0, -1}}},
      {"a full page", 44, 0, {{0, 44, 0, 0, -1}}},
      {"one person over", 45, 0, {{0, 44, 0, 0, -1}, {44, 1, 0, 0, -1}}},
      {"the cells after an empty line", 3, 1, {{0, 3, 0, 1, 6}}},
      {"heading and one row fit, the rest goes on", 41, 2, {{0, 41, 0, 1, 44}, {41, 0, 1, 1, 0}}},
      {"no room for heading and row", 42, 2, {{0, 42, 0, 0, -1}, {42, 0, 0, 2, 0}}},
      {"many cells", 1, 100, {{0, 1, 0, 41, 4}, {1, 0, 41, 45, 0}, {1, 0, 86, 14, 0}}},
      {"findings after the table", 3, 0, {{0, 3, 0, 0, -1, 0, 2, 6}}, 2},
      {"findings after the cells", 3, 1, {{0, 3, 0, 1, 6, 0, 2, 9}}, 2},
      {"findings after cells that filled their own page",
       1,
       100,
       {{0, 1, 0, 41, 4}, {1, 0, 41, 45, 0}, {1, 0, 86, 14, 0, 0, 29, 16}},
       29},
      {"one finding more than that page holds",
       1,
       100,
       {{0, 1, 0, 41, 4},
        {1, 0, 41, 45, 0},
        {1, 0, 86, 14, 0, 0, 29, 16},
        {1, 0, 0, 0, -1, 29, 1, 0}},
       30},
      {"no room left for the findings' heading and a row",
       42,
       0,
       {{0, 42, 0, 0, -1}, {42, 0, 0, 0, -1, 0, 3, 0}},
       3},
      {"findings over two pages of their own",
       44,
       0,
       {{0, 44, 0, 0, -1}, {44, 0, 0, 0, -1, 0, 45, 0}, {44, 0, 0, 0, -1, 45, 5, 0}},
       50},
  };
  auto same = [](const HoursPage& a, const HoursPage& b) {
    return a.FirstPerson == b.FirstPerson && a.People == b.People &&
           a.FirstNotCounted == b.FirstNotCounted && a.NotCounted == b.NotCounted &&
           a.NotCountedLine == b.NotCountedLine && a.FirstFinding == b.FirstFinding &&
           a.Findings == b.Findings && a.FindingsLine == b.FindingsLine;
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<HoursPage> pages = HoursPages(c.people, c.notCounted, 46, c.findings);
    ASSERT_EQ(pages.size(), c.pages.size());
    for (size_t i = 0; i < pages.size(); ++i) EXPECT_TRUE(same(pages[i], c.pages[i])) << i;
  }
}

TEST(HoursReport, PrintsEachPersonsWeeksTotalNightsAndWeekendsThenWhatIsNotCounted) {
  HoursBench b;
  // 7A-3P 8 + N 7.5 (a night) + Saturday 8.5; AL 8 in week 2, OFF nothing, TRAINING uncounted.
  b.Person("Ann",
           {{0, "7A-3P"}, {1, "n"}, {4, "9A-5:30P"}, {7, "AL"}, {8, "OFF"}, {9, "TRAINING"}});
  AddName(b.app, "WARD", true);
  // Hidden has a shift, so its absence from the page comes from the leading space and not from an
  // empty row.
  b.Person(" Hidden", {{0, "7A-3P"}});
  // A Sunday night and a Sunday late.
  b.Person("Bartholomew", {{5, "11P-7A"}, {12, "3P-11P"}});
  // The 14 bytes are the 13 characters and the terminating zero.
  std::memcpy(b.app.ws.Footers->data(), "Ward 7 roster", 14);
  auto pages = b.run(HoursReport);
  ASSERT_EQ(pages.size(), 1u);
  const PrintedPage& p = pages[0];
  EXPECT_TRUE(p.has("Hours"));
  EXPECT_TRUE(p.has("Page: 1 of 1"));
  EXPECT_TRUE(p.has("Ward 7 roster"));
  EXPECT_THAT(Line(p, 0), ElementsAre("Name", "Wk 1", "Wk 2", "Total", "Nights", "Weekends"));
  EXPECT_THAT(Line(p, 1), ElementsAre("05-Mar", "12-Mar"));
  EXPECT_THAT(Line(p, 2), ElementsAre("Ann", "24", "8", "32", "1", "1"));
  // Weeks run from the Tuesday start, so day 5 falls in week 1 and day 12 in week 2: 8 hours in
  // each, on two different weekends.
  EXPECT_THAT(Line(p, 3), ElementsAre("Bartholomew", "8", "8", "16", "1", "2"));
  EXPECT_THAT(Line(p, 4), IsEmpty());
  EXPECT_THAT(Line(p, 5), ElementsAre("Name", "Date", "Not counted"));
  EXPECT_THAT(Line(p, 6), ElementsAre("Ann", "14-Mar-1996", "TRAINING"));
  EXPECT_FALSE(p.has("WARD"));
  EXPECT_FALSE(p.has("Hidden"));

  // The name column holds the longest name and the gap; the figures stand right against
  // their column's edge less the gap, the weeks sharing what the fixed columns leave.
  const int width = RecordingCanvas::kAverageWidth;
  const int nameRight = 150 + 11 * width + 15;
  DrawOp name = p.find("Bartholomew")[0];
  EXPECT_EQ(name.rect, (Rect{150, LineTop(3), nameRight, LineTop(3) + 42}));
  EXPECT_GE(name.rect.width(), 11 * width);
  // 5, 6 and 8 are the lengths of Total, Nights and Weekends, whose columns are as wide as their
  // headings plus the gap. Halving the rest can drop a dot, so the right edge of Weekends is
  // worked out from week below and not taken from RightEdge.
  const int fixed = (5 * width + 15) + (6 * width + 15) + (8 * width + 15);
  const int week = (2325 - nameRight - fixed) / 2;
  DrawOp first = p.find("24")[0];
  EXPECT_EQ(first.rect, (Rect{nameRight, LineTop(2), nameRight + week - 15, LineTop(2) + 42}));
  EXPECT_TRUE(first.flags & kTextRight);
  EXPECT_EQ(p.find("Weekends")[0].rect.right, nameRight + 2 * week + fixed - 15);
  EXPECT_EQ(p.find("Name")[0].font.weight, 700);
  EXPECT_EQ(name.font.weight, 400);
}

TEST(HoursReport, LongTablesRepeatTheirHeadingAndNumberThePagesOfTheWhole) {
  HoursBench b;
  for (int i = 0; i < 45; ++i) b.Person("P" + std::to_string(i), {{0, "7A-3P"}});
  SetCell(b.app, 44, 1, "COURSE");
  auto pages = b.run(HoursReport);
  ASSERT_EQ(pages.size(), 2u);
  EXPECT_TRUE(pages[0].has("Page: 1 of 2"));
  EXPECT_TRUE(pages[1].has("Page: 2 of 2"));
  EXPECT_THAT(Line(pages[0], 45), ElementsAre("P43", "8", "0", "8", "0", "0"));
  EXPECT_THAT(Line(pages[1], 0),
              ElementsAre("Name", "Wk 1", "Wk 2", "Total", "Nights", "Weekends"));
  EXPECT_THAT(Line(pages[1], 2), ElementsAre("P44", "8", "0", "8", "0", "0"));
  EXPECT_THAT(Line(pages[1], 4), ElementsAre("Name", "Date", "Not counted"));
  EXPECT_THAT(Line(pages[1], 5), ElementsAre("P44", "06-Mar-1996", "COURSE"));
  EXPECT_FALSE(pages[0].has("Not counted"));
}

TEST(HoursReport, EndsWithTheFindingsOfTheRulesItIsGiven) {
  HoursBench b;
  // A night, then an early shift: 0 hours of rest; a 14-hour shift on the 14th.
  b.Person("Ann", {{0, "11P-7A"}, {1, "7A-3P"}, {9, "7A-9P"}});
  b.Person("Bob", {{2, "COURSE"}});
  auto pages = b.run(HoursReport);
  ASSERT_EQ(pages.size(), 1u);
  EXPECT_THAT(Line(pages[0], 6), ElementsAre("Bob", "07-Mar-1996", "COURSE"));
  EXPECT_THAT(Line(pages[0], 7), IsEmpty());
  EXPECT_THAT(Line(pages[0], 8), ElementsAre("Roster check"));
  EXPECT_THAT(Line(pages[0], 9),
              ElementsAre("Ann 05-Mar-1996 to 06-Mar-1996: rest 0:00 h, 11:00 h short of 11:00 h"));
  EXPECT_THAT(Line(pages[0], 10),
              ElementsAre("Ann 14-Mar-1996: shift 14:00 h, 1:00 h over 13:00 h"));
  EXPECT_THAT(Line(pages[0], 11), IsEmpty());

  // The rules are the run's: with both of these off there is nothing to report.
  b.rules.values[static_cast<int>(CheckRule::MinRest)] = 0;
  b.rules.values[static_cast<int>(CheckRule::MaxShiftHours)] = 0;
  pages = b.run(HoursReport);
  ASSERT_EQ(pages.size(), 1u);
  EXPECT_FALSE(pages[0].has("Roster check"));
  EXPECT_THAT(Line(pages[0], 7), IsEmpty());
}

TEST(HoursReport, NobodyToCountPrintsNoPage) {
  HoursBench b;
  AddName(b.app, "WARD", true);
  b.Person(" Hidden", {{0, "7A-3P"}});
  EXPECT_TRUE(b.run(HoursReport).empty());
  HoursBench none;
  EXPECT_TRUE(none.run(HoursReport).empty());
}

}  // namespace
}  // namespace dl::test
