#include "print/individual_calendar.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "print/printed_pages.h"

namespace dl::test {
namespace {

using ::testing::ElementsAre;

// Date lines and cell lines of week row r on the 203 x 271 mm page at 300 dpi.
constexpr int kWeekRowsTop = 550;
constexpr int kWeekRowHeight = 350;
int DateTop(int row) {
  return kWeekRowsTop + row * kWeekRowHeight + 25 + 4;
}
int CellTop(int row) {
  return DateTop(row) + 100;
}
// The column of a text drawn in a day's text rectangle.
int ColumnOf(const DrawOp& op) {
  return (op.rect.left - 60 - 15) / 325;
}

struct CalendarBench : StyleBench {
  void Fill(int weeks, const char* start, int fieldSize) {
    SetWeekCount(app, weeks);
    SetStartDate(app, start);
    app.ws.FieldSize = static_cast<int16_t>(fieldSize);
  }
  // The texts drawn on a line of a page, left to right.
  static std::vector<std::string> At(const PrintedPage& p, int top) {
    std::vector<std::string> t;
    for (const DrawOp& op : p.ops) {
      if (op.kind == DrawOp::Text && op.rect.top == top) t.push_back(op.text);
    }
    return t;
  }
};

TEST(IndividualCalendarGeometry, PortraitSheetAt300Dpi) {
  auto g = ComputeIndividualCalendarGeometry(ComputePrintMeasures(300, 300, 203, 271));
  EXPECT_EQ(g.LeftEdge, 60);
  EXPECT_EQ(g.ColumnWidth, 325);
  EXPECT_EQ(g.RightEdge, 2335);
  EXPECT_EQ(g.CellPad, 15);
  EXPECT_EQ(g.TopEdge, 180);
  EXPECT_EQ(g.LinesPerWeekRow, 7);
  EXPECT_EQ(g.WeekRowHeight, kWeekRowHeight);
  EXPECT_EQ(g.BoxTop, 410);
  EXPECT_EQ(g.WeekRowsTop, kWeekRowsTop);
  EXPECT_EQ(g.BoxBottom, 2650);
}

TEST(IndividualCalendarGeometry, RefusesWeekRowsTooLowForTheirCellLine) {
  CalendarBench b;
  b.Fill(1, "03-Mar-1996", 2);
  AddName(b.app, "Ann");
  struct Case {
    int heightMm;
    int lines;
    bool fits;
  } cases[] = {{176, 3, false}, {177, 4, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.heightMm);
    b.setPage(203, c.heightMm);
    EXPECT_EQ(ComputeIndividualCalendarGeometry(b.measures).LinesPerWeekRow, c.lines);
    EXPECT_EQ(IndividualCalendarFits(b.measures, b.app.ws), c.fits);
    EXPECT_EQ(b.run(IndividualCalendarStyle).size(), c.fits ? 1u : 0u);
  }
}

TEST(IndividualCalendar, FiveWeeksFromASundayMakeOnePage) {
  CalendarBench b;
  b.Fill(5, "03-Mar-1996", 2);
  AddName(b.app, "Ann");
  for (int d = 0; d < 35; ++d) SetCell(b.app, 0, d, "D" + std::to_string(d));
  auto pages = b.run(IndividualCalendarStyle);
  ASSERT_EQ(pages.size(), 1u);
  const PrintedPage& p = pages[0];
  EXPECT_TRUE(p.has("Page: 1 of 1"));
  EXPECT_THAT(CalendarBench::At(p, DateTop(0)),
              ElementsAre("03-Mar-1996", "04-Mar-1996", "05-Mar-1996", "06-Mar-1996", "07-Mar-1996",
                          "08-Mar-1996", "09-Mar-1996"));
  EXPECT_THAT(CalendarBench::At(p, CellTop(0)),
              ElementsAre("D0    ", "D1    ", "D2    ", "D3    ", "D4    ", "D5    ", "D6    "));
  EXPECT_THAT(CalendarBench::At(p, CellTop(4)).front(), "D28   ");
  // The sixth row shows the dates of the week after the worksheet, and no assignments.
  EXPECT_EQ(CalendarBench::At(p, DateTop(5)).front(), "07-Apr-1996");
  EXPECT_TRUE(CalendarBench::At(p, CellTop(5)).empty());

  DrawOp date = p.find("03-Mar-1996")[0];
  EXPECT_EQ(date.rect, (Rect{75, DateTop(0), 370, DateTop(0) + 42}));
  EXPECT_TRUE(date.flags & kTextCentre);
  DrawOp cell = p.find("D0    ")[0];
  EXPECT_EQ(cell.rect, (Rect{75, CellTop(0), 370, CellTop(0) + 42}));
  EXPECT_FALSE(cell.flags & (kTextCentre | kTextRight));

  // The head: weekdays in capitals, the person's name, dated and page.
  EXPECT_THAT(CalendarBench::At(p, 180 + 180 + 75 + 11),
              ElementsAre("SUN", "MON", "TUE", "WED", "THU", "FRI", "SAT"));
  DrawOp name = p.find("Ann        ")[0];
  EXPECT_EQ(name.rect, (Rect{60, 281, 2335, 349}));
  EXPECT_TRUE(name.flags & kTextCentre);
  EXPECT_EQ(name.font.weight, 400);
  EXPECT_EQ(name.font.height, 68);
  EXPECT_EQ(p.find("Page: 1 of 1")[0].rect, name.rect);
  // Footers below the box.
  EXPECT_EQ(p.ops.back().kind, DrawOp::Text);
  EXPECT_EQ(p.ops.back().rect.top, 2650 + 50 + 4 + 50);

  // The box: a thick outline and first rule, hairlines between rows and columns.
  int thick = 0, hair = 0;
  for (const DrawOp& l : p.lines()) {
    (l.pen.width == 6 ? thick : hair) += 1;
    if (l.pen.width == 1 && l.rect.top == l.rect.bottom) {
      EXPECT_EQ((l.rect.top - kWeekRowsTop) % kWeekRowHeight, 0);
    }
  }
  EXPECT_EQ(thick, 5);
  EXPECT_EQ(hair, 11);
}

TEST(IndividualCalendar, TenWeeksFromATuesdayMakeTwoPages) {
  CalendarBench b;
  b.Fill(10, "05-Mar-1996", 3);
  AddName(b.app, "Ann");
  for (int d = 0; d < 70; ++d) SetCell(b.app, 0, d, "S" + std::to_string(d));
  auto pages = b.run(IndividualCalendarStyle);
  ASSERT_EQ(pages.size(), 2u);
  EXPECT_TRUE(pages[0].has("Page: 1 of 2"));
  EXPECT_TRUE(pages[1].has("Page: 2 of 2"));
  // Sunday and Monday of the first row come before the worksheet.
  std::vector<DrawOp> first;
  for (const DrawOp& op : pages[0].ops) {
    if (op.kind == DrawOp::Text && op.rect.top == CellTop(0)) first.push_back(op);
  }
  ASSERT_EQ(first.size(), 5u);
  EXPECT_EQ(ColumnOf(first[0]), 2);
  EXPECT_EQ(first[0].text, "S0         ");
  EXPECT_EQ(CalendarBench::At(pages[0], DateTop(0)).front(), "03-Mar-1996");
  // The eleventh calendar week is the fifth row of the second page and ends on day 69, a
  // Monday; its sixth row has dates only.
  auto last = CalendarBench::At(pages[1], CellTop(4));
  EXPECT_THAT(last, ElementsAre("S68        ", "S69        "));
  EXPECT_TRUE(CalendarBench::At(pages[1], CellTop(5)).empty());
  EXPECT_EQ(CalendarBench::At(pages[1], DateTop(5)).front(), "19-May-1996");
}

TEST(IndividualCalendar, PrintsPersonsOnlyWithTheirMarks) {
  CalendarBench b;
  b.Fill(1, "03-Mar-1996", 0);
  AddName(b.app, "Nights", true);
  AddName(b.app, " Hidden");
  AddName(b.app, "Ann");
  AddName(b.app, "Bob");
  SetCell(b.app, 1, 0, "D");
  SetCell(b.app, 2, 0, "D");
  SetCell(b.app, 2, 1, " later");
  SetCell(b.app, 3, 3, "N");
  struct Case {
    int fieldSize;
    std::vector<std::string> ann, bob;
  } cases[] = {
      {0, {"<<+++++>>"}, {"<<+++++>>"}},
      {1, {"<< D >>"}, {"<< N >>"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.fieldSize);
    b.app.ws.FieldSize = static_cast<int16_t>(c.fieldSize);
    auto pages = b.run(IndividualCalendarStyle);
    // The label row and the name starting with a space get no pages.
    ASSERT_EQ(pages.size(), 2u);
    EXPECT_TRUE(pages[0].has("Ann        "));
    EXPECT_TRUE(pages[1].has("Bob        "));
    EXPECT_EQ(CalendarBench::At(pages[0], CellTop(0)), c.ann);
    EXPECT_EQ(CalendarBench::At(pages[1], CellTop(0)), c.bob);
    EXPECT_EQ(ColumnOf(pages[1].find(c.bob[0])[0]), 3);
  }
}

}  // namespace
}  // namespace dl::test
