#include "print/master_matrix.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "print/printed_pages.h"

namespace dl::test {
namespace {

using ::testing::ElementsAre;

// A landscape sheet's printable area at 300 dpi.
constexpr int kWidthMm = 271;
constexpr int kHeightMm = 203;

struct MatrixBench : StyleBench {
  MatrixBench() : StyleBench(kWidthMm, kHeightMm) {}
  // Fills the worksheet with count persons "P1", "P2"... of weeks weeks in field size fs.
  void Fill(int count, int weeks, int fieldSize, const char* start = "03-Mar-1996") {
    SetWeekCount(app, weeks);
    SetStartDate(app, start);
    app.ws.FieldSize = static_cast<int16_t>(fieldSize);
    for (int i = 0; i < count; ++i) AddName(app, "P" + std::to_string(i + 1));
  }
};

TEST(MasterMatrixGeometry, LandscapeSheetAt300Dpi) {
  PrintMeasures m = ComputePrintMeasures(300, 300, kWidthMm, kHeightMm);
  struct Case {
    int columns, columnWidth;
  } cases[] = {{7, 382}, {35, 76}};
  for (const Case& c : cases) {
    MatrixGeometry g = ComputeMatrixGeometry(m, c.columns);
    SCOPED_TRACE(c.columns);
    EXPECT_EQ(g.LeftEdge, 90);
    EXPECT_EQ(g.CellPad, 15);
    EXPECT_EQ(g.NameColumnEdge, 420);
    EXPECT_EQ(g.FirstColumnLeft, 435);
    EXPECT_EQ(g.ColumnWidth, c.columnWidth);
    EXPECT_EQ(g.RightEdge, 435 + c.columns * c.columnWidth);
    EXPECT_EQ(g.TopEdge, 180);
    EXPECT_EQ(g.BottomEdge, 2277);
    EXPECT_EQ(g.HeaderTop, 270);
    EXPECT_EQ(g.NamesPerPage, 34);
    EXPECT_EQ(g.BoxTop, 395);
    EXPECT_EQ(g.BoxBottom, 2145);
    EXPECT_EQ(g.ThinPenWidth, 2);
    EXPECT_EQ(g.MediumPenWidth, 3);
    EXPECT_EQ(g.ShortTick, 6);
    EXPECT_EQ(g.LongTick, 12);
  }
}

TEST(MasterMatrixGeometry, RefusesAPageWithoutRoomForOneName) {
  MatrixBench b;
  b.Fill(3, 1, 2);
  struct Case {
    int heightMm;
    bool fits;
  } cases[] = {{62, false}, {63, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.heightMm);
    b.setPage(kWidthMm, c.heightMm);
    EXPECT_EQ(MasterMatrixFits(b.measures, b.app.ws), c.fits);
    for (int fs : {0, 2}) {
      b.app.ws.FieldSize = static_cast<int16_t>(fs);
      EXPECT_EQ(MasterMatrixFits(b.measures, b.app.ws), c.fits);
    }
    // Run anyway, a refused page prints nothing and never divides by zero.
    auto pages = b.run(MasterMatrixStyle);
    EXPECT_EQ(pages.size(), c.fits ? 3u : 0u);
    if (c.fits) {
      EXPECT_EQ(ComputeMatrixGeometry(b.measures, 7).NamesPerPage, 1);
      EXPECT_TRUE(pages[2].has("P3"));
    }
  }
}

TEST(WeeklyMatrix, NamePagesTimesSelectedWeeksInOrder) {
  MatrixBench b;
  b.Fill(40, 5, 2);
  // Weeks 0, 2 and 3.
  auto pages = b.run(WeeklyMatrix, 0b01101);
  ASSERT_EQ(pages.size(), 6u);
  const char* firstDates[] = {"03-Mar-1996", "17-Mar-1996", "24-Mar-1996"};
  for (int i = 0; i < 6; ++i) {
    SCOPED_TRACE(i);
    const PrintedPage& p = pages[static_cast<size_t>(i)];
    EXPECT_TRUE(p.has("Page: " + std::to_string(i + 1) + " of 6"));
    // The first column's date: the dates start again for the second name page.
    auto first = p.find(firstDates[i % 3]);
    ASSERT_EQ(first.size(), 1u);
    EXPECT_EQ(first[0].rect.left, 435);
    bool firstNamePage = i < 3;
    EXPECT_EQ(p.has("P1"), firstNamePage);
    EXPECT_EQ(p.has("P34"), firstNamePage);
    EXPECT_EQ(p.has("P35"), !firstNamePage);
    EXPECT_EQ(p.has("P40"), !firstNamePage);
  }
  // The second name page's rows start at the top again.
  EXPECT_EQ(pages[3].find("P35")[0].rect.top, 270 + 3 * 50 + 4);
  EXPECT_EQ(pages[0].find("P34")[0].rect.top, 270 + 36 * 50 + 4);
}

TEST(WeeklyMatrix, PageLayout) {
  MatrixBench b;
  b.Fill(2, 1, 3, "06-Mar-1996");
  SetCell(b.app, 0, 0, "7:00A-3:00P");
  SetCell(b.app, 1, 6, "NIGHT");
  std::memcpy(b.app.ws.headerField(header::kTitle), "Ward 7", 6);
  auto pages = b.run(WeeklyMatrix, 0xFFFF);
  ASSERT_EQ(pages.size(), 1u);
  const PrintedPage& p = pages[0];

  // Weekdays from the start weekday, as stored, in bold, centred over full columns.
  std::vector<std::string> days;
  for (const DrawOp& op : p.ops) {
    if (op.kind == DrawOp::Text && op.rect.top == 274) days.push_back(op.text);
  }
  EXPECT_THAT(days, ElementsAre("Wed", "Thu", "Fri", "Sat", "Sun", "Mon", "Tue"));
  DrawOp wed = p.find("Wed")[0];
  EXPECT_EQ(wed.rect, (Rect{435, 274, 817, 316}));
  EXPECT_EQ(wed.font.weight, 700);
  EXPECT_TRUE(wed.flags & kTextCentre);
  // The dates run on past the Saturday into the next calendar week.
  DrawOp tue = p.find("12-Mar-1996")[0];
  EXPECT_EQ(tue.rect, (Rect{435 + 6 * 382, 324, 435 + 7 * 382, 366}));
  EXPECT_EQ(tue.font.weight, 400);

  // The title, all 60 characters, centred.
  auto title = p.find(std::string("Ward 7") + std::string(54, ' '));
  ASSERT_EQ(title.size(), 1u);
  EXPECT_EQ(title[0].rect, (Rect{90, 191, 435 + 7 * 382, 259}));
  EXPECT_EQ(title[0].font.weight, 900);

  // Cells left-aligned in the padded column, 11 characters.
  DrawOp cell = p.find("7:00A-3:00P")[0];
  EXPECT_EQ(cell.rect, (Rect{450, 424, 435 + 382 - 15, 466}));
  EXPECT_FALSE(cell.flags & (kTextCentre | kTextRight));
  EXPECT_EQ(p.find("NIGHT      ")[0].rect.left, 435 + 6 * 382 + 15);
  // Names trimmed, right-aligned against the name column edge.
  DrawOp name = p.find("P2")[0];
  EXPECT_EQ(name.rect, (Rect{90, 474, 405, 516}));
  EXPECT_TRUE(name.flags & kTextRight);

  // Footers and the page number on the two footer lines.
  int footer = 270 + 38 * 50 + 4;
  EXPECT_EQ(p.find("Page: 1 of 1")[0].rect, (Rect{90, footer, 435 + 7 * 382, footer + 42}));
  EXPECT_EQ(p.find("Dated: ")[0].rect.top, footer + 50);

  // Thick rules round the box, thin column rules, dotted row rules.
  int thick = 0, thin = 0, dotted = 0;
  for (const DrawOp& l : p.lines()) {
    if (l.pen.width == 6) ++thick;
    if (l.pen.style == PenStyle::Solid && l.pen.width == 2) {
      ++thin;
      EXPECT_EQ(l.rect.top, 395);
      EXPECT_EQ(l.rect.bottom, 2145);
    }
    if (l.pen.style == PenStyle::Dot) {
      ++dotted;
      EXPECT_EQ(l.rect.left, 420);
      EXPECT_EQ(l.rect.right, 435 + 7 * 382);
    }
  }
  EXPECT_EQ(thick, 3);
  EXPECT_EQ(thin, 7);
  EXPECT_EQ(dotted, 33);
}

TEST(WeeklyMatrix, LabelRowIsBoldAndShadedWithoutCells) {
  MatrixBench b;
  b.Fill(0, 1, 2);
  AddName(b.app, "Nights     ", true);
  AddName(b.app, "Ann");
  SetCell(b.app, 1, 0, "D");
  auto pages = b.run(WeeklyMatrix);
  ASSERT_EQ(pages.size(), 1u);
  DrawOp label = pages[0].find("Nights")[0];
  EXPECT_EQ(label.font.weight, 700);
  EXPECT_EQ(label.rect, (Rect{90, 424, 405, 466}));
  // No "~" cells for the label row; the person's row has its seven cells.
  EXPECT_FALSE(pages[0].has("~~~~~~"));
  EXPECT_EQ(pages[0].find("      ").size(), 6u);
  bool shaded = false;
  for (const DrawOp& op : pages[0].ops) {
    if (op.kind == DrawOp::Rectangle && op.brush.kind == BrushKind::Pattern) {
      shaded = true;
      EXPECT_EQ(op.rect, (Rect{420, 424, 435 + 7 * 382, 466}));
      EXPECT_EQ(op.pen.style, PenStyle::Null);
    }
  }
  EXPECT_TRUE(shaded);
  // The name of the next row goes back to the normal weight.
  EXPECT_EQ(pages[0].find("Ann")[0].font.weight, 400);
}

TEST(MasterMatrix, NoNamesNoPage) {
  for (int fs : {0, 2}) {
    MatrixBench b;
    b.Fill(0, 3, fs);
    EXPECT_TRUE(b.run(MasterMatrixStyle).empty()) << fs;
  }
}

TEST(FiveWeekMatrix, SevenWeeksMakeTwoPagesPerNamePage) {
  MatrixBench b;
  b.Fill(36, 7, 1);
  for (int d = 0; d < 49; ++d) SetCell(b.app, 0, d, "X");
  auto pages = b.run(MasterMatrixStyle);
  ASSERT_EQ(pages.size(), 4u);
  for (int i = 0; i < 4; ++i) {
    SCOPED_TRACE(i);
    const PrintedPage& p = pages[static_cast<size_t>(i)];
    EXPECT_TRUE(p.has("Page: " + std::to_string(i + 1) + " of 4"));
    EXPECT_TRUE(p.has("Start date"));
    // Every column is headed with a weekday letter and the day of the month.
    int letters = 0, numbers = 0, cells = 0;
    for (const DrawOp& op : p.ops) {
      if (op.kind != DrawOp::Text || op.rect.left < 435) continue;
      if (op.rect.top == 274) ++letters;
      if (op.rect.top == 324) ++numbers;
      if (op.rect.top == 424) {
        ++cells;
        EXPECT_TRUE(op.flags & kTextCentre);
        EXPECT_EQ(op.rect.width(), 76);
      }
    }
    EXPECT_EQ(letters, 35);
    EXPECT_EQ(numbers, 35);
    bool second = i % 2 == 1;
    // The first row is P1 on the first name page and P35 on the second.
    EXPECT_EQ(cells, second ? 14 : 35);
  }
  // The first page starts with Sunday 3 March, the second five weeks later.
  EXPECT_EQ(pages[0].find("03-Mar-1996")[0].rect, (Rect{90, 324, 420, 366}));
  EXPECT_EQ(pages[1].find("07-Apr-1996")[0].rect.left, 90);
  EXPECT_EQ(pages[2].find("03-Mar-1996")[0].rect.left, 90);
  EXPECT_EQ(pages[0].find("X").size(), 35u);
  EXPECT_EQ(pages[1].find("X").size(), 14u);
  EXPECT_FALSE(pages[2].has("X"));
  // Days past the worksheet still show their day of the month.
  EXPECT_EQ(pages[1].find("27")[0].rect.left, 435 + 20 * 76);
}

TEST(FiveWeekMatrix, WednesdayStartPutsLongTicksAfterEachSaturday) {
  MatrixBench b;
  b.Fill(3, 5, 0, "06-Mar-1996");
  auto pages = b.run(FiveWeekMatrix);
  ASSERT_EQ(pages.size(), 1u);
  std::vector<std::string> letters;
  for (const DrawOp& op : pages[0].ops) {
    if (op.kind == DrawOp::Text && op.rect.top == 274 && op.rect.left >= 435 &&
        letters.size() < 8) {
      letters.push_back(op.text);
    }
  }
  EXPECT_THAT(letters, ElementsAre("W", "T", "F", "S", "S", "M", "T", "W"));

  std::vector<int> longColumns;
  int shortTicks = 0;
  for (const DrawOp& l : pages[0].lines()) {
    if (l.rect.left != l.rect.right || l.rect.left <= 435) continue;
    int height = l.rect.bottom - l.rect.top;
    int column = (l.rect.left - 435) / 76;  // the column whose right edge it stands on, + 1
    if (height == 12) {
      EXPECT_EQ(l.pen.width, 3);
      if (l.rect.bottom == 270 + 4 * 50) longColumns.push_back(column);
    } else if (height == 6) {
      EXPECT_EQ(l.pen.width, 2);
      ++shortTicks;
    }
  }
  // Every boundary of the 34 rows gets its ticks, whatever the number of names.
  EXPECT_THAT(longColumns, ElementsAre(4, 11, 18, 25, 32));
  EXPECT_EQ(shortTicks, 30 * 33);
}

TEST(MasterMatrix, TrailingSpacesAreTrimmedFromNames) {
  MatrixBench b;
  b.Fill(0, 1, 2);
  AddName(b.app, "Annabel    ");
  AddName(b.app, "Jean-Pierre");
  auto pages = b.run(MasterMatrixStyle);
  ASSERT_EQ(pages.size(), 1u);
  EXPECT_TRUE(pages[0].has("Annabel"));
  EXPECT_TRUE(pages[0].has("Jean-Pierre"));
  EXPECT_TRUE(pages[0].find("Annabel")[0].flags & kTextRight);
}

}  // namespace
}  // namespace dl::test
