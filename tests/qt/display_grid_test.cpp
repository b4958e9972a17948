// The main window's grid, names, selector, tagged block and date header, checked on the
// client image the painters draw.
#include <gtest/gtest.h>

#include "display/repaint.h"
#include "display/reset_view.h"
#include "support/main_window_driver.h"
#include "support/qt_screen_fixture.h"
#include "support/sample_worksheet.h"

namespace dl::test {
namespace {

using namespace palette;

// Moves the selector as an operation does and paints the move's mark as the main window does.
void MoveAndPaint(App& app, int16_t name, int16_t day) {
  const CellPosition from{app.view.SelectorName, app.view.SelectorDay};
  app.view.SelectorName = name;
  app.view.SelectorDay = day;
  app.damage.markMove(app.view, from, RepaintSelectorOff | RepaintSelectorMove | RepaintSelectorOn);
  PaintPendingDamage(app);
}

constexpr unsigned kCentred = kShownText | kTextCentre;
constexpr unsigned kRight = kShownText | kTextRight;

// The box of a cell in the seven-day modes on an unscrolled grid.
Rect WeekCell(int row, int day) {
  int left = 113 + 100 * (day / 7) + 13 * (day % 7);
  return {left, 73 + 15 * row, left + 13, 86 + 15 * row};
}

Rect Inside(const Rect& r) {
  return {r.left + 1, r.top + 1, r.right - 1, r.bottom - 1};
}

class GridTest : public ScreenTest {
 protected:
  void paint() {
    ResetView(app());
    PaintMainWindow(app());
  }
  // A highlighted selector: a black outline on the box, the colour inside.
  ::testing::AssertionResult Highlighted(const Rect& box, Colour colour) {
    for (Point p :
         {Point{box.left, box.top}, Point{box.right - 1, box.top}, Point{box.left, box.bottom - 1},
          Point{box.right - 1, box.bottom - 1}, Point{(box.left + box.right) / 2, box.top}}) {
      if (at(p.x, p.y) != kBlack) {
        return ::testing::AssertionFailure()
               << "outline pixel " << p.x << "," << p.y << " is " << ColourName(at(p.x, p.y));
      }
    }
    return ::testing::AssertionSuccess();
  }
};

TEST_F(GridTest, EmptyWorksheetShowsFrameBoxesAndSelector) {
  paint();
  ASSERT_EQ(app().view.VisibleRows, 40);
  ASSERT_EQ(app().view.VisibleGroups, 9);

  // Background, with the black line along the bottom and right edges; the line leaves out its
  // end at the top right corner.
  EXPECT_EQ(at(0, 0), kLightGrey);
  EXPECT_EQ(at(1023, 0), kLightGrey);
  EXPECT_EQ(at(1023, 1), kBlack);
  EXPECT_EQ(at(1023, 699), kBlack);
  EXPECT_EQ(at(0, 699), kBlack);
  EXPECT_EQ(at(1022, 698), kLightGrey);

  // The frame: two dark blue pixels at x 9 and 10, y 69 and 70, and at the grid bottom
  // 40 × 15 + 74 = 674.
  EXPECT_TRUE(Filled({9, 69, 11, 674}, kDarkBlue));
  EXPECT_TRUE(Filled({9, 69, 1011, 71}, kDarkBlue));
  EXPECT_TRUE(Filled({9, 673, 1011, 675}, kDarkBlue));
  EXPECT_EQ(at(8, 300), kLightGrey);
  EXPECT_EQ(at(50, 675), kLightGrey);
  // Group separators and the header's top line.
  EXPECT_TRUE(Filled({109, 22, 111, 674}, kDarkBlue));
  EXPECT_TRUE(Filled({209, 22, 211, 674}, kDarkBlue));
  EXPECT_TRUE(Filled({1009, 22, 1011, 674}, kDarkBlue));
  EXPECT_TRUE(Filled({109, 22, 1011, 24}, kDarkBlue));
  EXPECT_EQ(at(150, 21), kLightGrey);
  EXPECT_EQ(at(1011, 300), kLightGrey);
  // The groove under each row: mid grey over white, from x 11.
  for (int i : {0, 1, 39, 40}) {
    EXPECT_TRUE(Filled({11, 71 + 15 * i, 109, 72 + 15 * i}, kMidGrey)) << i;
    EXPECT_TRUE(Filled({11, 72 + 15 * i, 109, 73 + 15 * i}, kWhite)) << i;
  }
  // Light grey name boxes and cells, no texts.
  for (int r : {0, 1, 20, 39}) {
    EXPECT_TRUE(Filled({14, 73 + 15 * r, 106, 86 + 15 * r}, kLightGrey)) << r;
    EXPECT_TRUE(Filled(WeekCell(r, 1), kLightGrey)) << r;
    EXPECT_TRUE(Filled(WeekCell(r, 34), kLightGrey)) << r;
  }
  // The selector on name 0, day 0: cyan with a black outline.
  EXPECT_TRUE(Highlighted(WeekCell(0, 0), kCyan));
  EXPECT_TRUE(Filled(Inside(WeekCell(0, 0)), kCyan));

  // The status line: sunken frames, labels, the selector's numbers and the empty buffer.
  EXPECT_EQ(at(8, 2), kMidGrey);
  EXPECT_EQ(at(108, 19), kWhite);
  EXPECT_EQ(at(224, 2), kMidGrey);
  EXPECT_EQ(at(394, 19), kWhite);
  EXPECT_TRUE(ShowsText({10, 4, 70, 18}, "Name No. ", kRight, kLightGrey));
  // These two labels' boxes reach into the sunken frames left of them.
  EXPECT_TRUE(ShowsTextIn({110, 4, 170, 18}, {118, 4, 170, 18}, "Day No. ", kRight, kLightGrey));
  EXPECT_TRUE(ShowsTextIn({206, 4, 266, 18}, {226, 4, 266, 18}, "Buffer: ", kRight, kLightGrey));
  EXPECT_TRUE(ShowsText({70, 4, 103, 18}, "  1", kShownText, kLightGrey));
  EXPECT_TRUE(ShowsText({170, 4, 203, 18}, "  1", kShownText, kLightGrey));
  EXPECT_TRUE(Filled({266, 4, 391, 18}, kLightGrey));
  EXPECT_TRUE(ShowsText({10, 26, 106, 39}, "1st date ->", kRight, kLightGrey));
  // No edit button is shown.
  EXPECT_TRUE(Filled({400, 0, 450, 22}, kLightGrey));
}

TEST_F(GridTest, NamesLabelRowsAndTheirSelector) {
  AddName(app(), "Alice");
  AddName(app(), "Nurses", true);
  AddName(app(), "Bob");
  SetCell(app(), 0, 0, "D");
  SetCell(app(), 2, 1, "Night");
  paint();

  EXPECT_TRUE(ShowsText({14, 73, 106, 86}, "Alice      ", kShownText, kLightGrey));
  EXPECT_TRUE(ShowsText({14, 88, 106, 101}, "Nurses     ", kShownText, kOlive));
  EXPECT_TRUE(ShowsText({14, 103, 106, 116}, "Bob        ", kShownText, kLightGrey));
  EXPECT_TRUE(Filled({14, 118, 106, 131}, kLightGrey));
  // A label row shows "~" across its cells; cells show their first character centred.
  EXPECT_TRUE(ShowsText(WeekCell(1, 0), "~", kCentred, kLightGrey));
  EXPECT_TRUE(ShowsText(WeekCell(1, 34), "~", kCentred, kLightGrey));
  EXPECT_TRUE(ShowsText(WeekCell(2, 1), "N", kCentred, kLightGrey));
  EXPECT_TRUE(Filled(WeekCell(2, 2), kLightGrey));
  // The selector's cell keeps its text on cyan.
  EXPECT_TRUE(Highlighted(WeekCell(0, 0), kCyan));
  EXPECT_TRUE(ShowsTextIn(WeekCell(0, 0), Inside(WeekCell(0, 0)), "D", kCentred, kCyan));

  // A selector move onto the label row: the old cell is plain again, the new one olive.
  MoveAndPaint(app(), 1, 2);
  EXPECT_EQ(app().view.SelectorName, 1);
  EXPECT_EQ(app().view.SelectorDay, 2);
  EXPECT_TRUE(ShowsText(WeekCell(0, 0), "D", kCentred, kLightGrey));
  EXPECT_TRUE(Highlighted(WeekCell(1, 2), kOlive));
  EXPECT_TRUE(ShowsTextIn(WeekCell(1, 2), Inside(WeekCell(1, 2)), "~", kCentred, kOlive));
  EXPECT_TRUE(ShowsText({70, 4, 103, 18}, "  2", kShownText, kLightGrey));
  EXPECT_TRUE(ShowsText({170, 4, 203, 18}, "  3", kShownText, kLightGrey));
  EXPECT_EQ(window().horizontal.position, 2);
  EXPECT_EQ(window().vertical.position, 1);

  // And on to a person's row: cyan again, the label row's cell plain.
  MoveAndPaint(app(), 2, 1);
  EXPECT_TRUE(ShowsText(WeekCell(1, 2), "~", kCentred, kLightGrey));
  EXPECT_TRUE(Highlighted(WeekCell(2, 1), kCyan));
  EXPECT_TRUE(ShowsTextIn(WeekCell(2, 1), Inside(WeekCell(2, 1)), "N", kCentred, kCyan));
}

TEST_F(GridTest, TaggedBlockIsMaroonWithWhiteText) {
  for (const char* n : {"Ann", "Ben", "Cy", "Di"}) AddName(app(), n);
  for (int name = 0; name < 4; ++name) {
    for (int day = 0; day < 6; ++day) SetCell(app(), name, day, "X");
  }
  View& v = app().view;
  v.BlockTagged = 1;
  v.BlockAnchor = {2, 3};
  v.BlockCorner = {1, 1};
  paint();

  for (Point cell : {Point{1, 1}, Point{2, 3}, Point{1, 3}, Point{2, 2}}) {
    EXPECT_TRUE(ShowsText(WeekCell(cell.x, cell.y), "X", kCentred, kMaroon, kWhite))
        << cell.x << "," << cell.y;
  }
  for (Point cell : {Point{0, 1}, Point{3, 1}, Point{1, 0}, Point{1, 4}}) {
    EXPECT_TRUE(ShowsText(WeekCell(cell.x, cell.y), "X", kCentred, kLightGrey))
        << cell.x << "," << cell.y;
  }

  // The selector's cell inside the block is maroon after the cells are painted, and cyan
  // again once the selector is.
  v.SelectorName = 2;
  v.SelectorDay = 2;
  RepaintRegions(app(), RepaintCells);
  EXPECT_TRUE(ShowsText(WeekCell(2, 2), "X", kCentred, kMaroon, kWhite));
  RepaintRegions(app(), RepaintSelectorOn);
  EXPECT_TRUE(Highlighted(WeekCell(2, 2), kCyan));
  EXPECT_TRUE(ShowsTextIn(WeekCell(2, 2), Inside(WeekCell(2, 2)), "X", kCentred, kCyan));
}

TEST_F(GridTest, TaggedBlockIsPaintedOnlyWhereVisible) {
  window().size = {1024, 77 + 18 + 3 * 15};  // three rows above one macro row
  for (const char* n : {"Ann", "Ben", "Cy", "Di", "Ed", "Flo"}) AddName(app(), n);
  View& v = app().view;
  v.BlockTagged = 1;
  v.BlockAnchor = {1, 40};
  v.BlockCorner = {5, 1};  // past the last row on screen and the worksheet's last day
  paint();
  ASSERT_EQ(v.VisibleRows, 3);
  EXPECT_TRUE(Filled(WeekCell(1, 1), kMaroon));
  EXPECT_TRUE(Filled(WeekCell(2, 34), kMaroon));
  EXPECT_TRUE(Filled(WeekCell(0, 1), kLightGrey));
  // Nothing maroon below the grid's frame, nor right of the worksheet's last day.
  int grid = 3 * 15 + 74;
  for (int y = grid; y < window().size.height; ++y) {
    for (int x = 0; x < window().size.width; ++x) ASSERT_NE(at(x, y), kMaroon) << x << "," << y;
  }
  for (int x = WeekCell(0, 35).left; x < 1011; ++x) ASSERT_NE(at(x, 100), kMaroon) << x;
}

struct HeightCase {
  int fieldSize;
  int height;
  int rows;
};

TEST_F(GridTest, WindowHeightDecidesTheRowsOnScreen) {
  const HeightCase cases[] = {
      {0, 77 + 15, 1},       // no macro area in field size 0
      {0, 77 + 14, 0},       // one pixel short of a row
      {0, 77 + 1, 0},        //
      {1, 77 + 18 + 15, 1},  // one macro row below the grid
      {1, 77 + 15, 0},
  };
  for (const HeightCase& c : cases) {
    SCOPED_TRACE(testing::Message() << "field size " << c.fieldSize << ", height " << c.height);
    app().ws.FieldSize = static_cast<int16_t>(c.fieldSize);
    window().size = {600, c.height};
    paint();
    ASSERT_EQ(app().view.VisibleRows, c.rows);
    int bottom = 15 * c.rows + 74;
    // The selector is painted at name 0, day 0 even with no row on screen; the frame shows
    // left and right of it.
    EXPECT_TRUE(Filled({9, bottom - 1, 113, bottom + 1}, kDarkBlue));
    EXPECT_TRUE(Filled({126, bottom - 1, 511, bottom + 1}, kDarkBlue));
    EXPECT_TRUE(Filled({9, 69, 11, bottom}, kDarkBlue));
    EXPECT_TRUE(Filled({11, 71, 109, 72}, kMidGrey));
    EXPECT_TRUE(Filled({11, 72, 109, 73}, kWhite));
    if (c.rows == 1) {
      EXPECT_TRUE(Filled({14, 73, 106, 86}, kLightGrey));
      EXPECT_TRUE(Filled({11, 86, 109, 87}, kMidGrey));
    } else {
      // The frame alone: its bottom lies where the first row's box would begin.
      EXPECT_EQ(at(50, 73), kDarkBlue);
    }
  }
}

TEST_F(GridTest, SelectorIsPulledBackWhenTheWindowShrinks) {
  for (int i = 0; i < 30; ++i) AddName(app(), "P" + std::to_string(i));
  View& v = app().view;
  v.SelectorName = 25;
  v.SelectorDay = 30;
  window().size = {1024, 77 + 18 + 10 * 15};  // ten rows
  paint();
  EXPECT_EQ(v.SelectorName, 9);
  EXPECT_EQ(v.SelectorDay, 30);
  EXPECT_TRUE(Highlighted(WeekCell(9, 30), kCyan));

  window().size = {1024 - 500, 700};  // four groups: days 0 to 27
  paint();
  EXPECT_EQ(v.SelectorName, 9);
  EXPECT_EQ(v.SelectorDay, 27);

  window().size = {1024, 700};  // growing moves nothing
  paint();
  EXPECT_EQ(v.SelectorName, 9);
  EXPECT_EQ(v.SelectorDay, 27);

  // With no row on screen the selector is left alone.
  v.SelectorName = 20;
  window().size = {1024, 80};
  paint();
  EXPECT_EQ(v.SelectorName, 20);
}

class HeaderTest : public GridTest {
 protected:
  HeaderTest() { SetStartDate(app(), "03-Jan-1996"); }  // a Wednesday
  void paintMode(int mode) {
    app().ws.FieldSize = static_cast<int16_t>(mode);
    paint();
  }
  // The header box of day slot i in group g, on the line at top.
  Rect Box(int g, int i, int top) {
    int mode = app().ws.FieldSize;
    int left = 111 + g * GroupWidth[mode] + GroupMargin[mode] + i * CellStep[mode];
    return {left, top, left + CellWidth[mode], top + 13};
  }
};

TEST_F(HeaderTest, SevenDayModesShowLettersAndDigits) {
  for (int mode : {0, 1}) {
    SCOPED_TRACE(mode);
    paintMode(mode);
    const char* letters = "WTFSSMT";
    for (int g : {0, 1, 4}) {
      for (int i = 0; i < 7; ++i) {
        EXPECT_TRUE(ShowsText(Box(g, i, 26), {letters + i, 1}, kCentred, kLightGrey)) << g << i;
      }
    }
    // The 3rd to 9th have a blank tens digit; the 10th shows 1 and 0.
    EXPECT_TRUE(Filled(Box(0, 2, 41), kLightGrey));
    EXPECT_TRUE(ShowsText(Box(0, 2, 56), "5", kCentred, kLightGrey));
    EXPECT_TRUE(ShowsText(Box(1, 0, 41), "1", kCentred, kLightGrey));
    EXPECT_TRUE(ShowsText(Box(1, 0, 56), "0", kCentred, kLightGrey));
    // The 31st and the 1st of February.
    EXPECT_TRUE(ShowsText(Box(4, 0, 41), "3", kCentred, kLightGrey));
    EXPECT_TRUE(ShowsText(Box(4, 0, 56), "1", kCentred, kLightGrey));
    EXPECT_TRUE(Filled(Box(4, 1, 41), kLightGrey));
    EXPECT_TRUE(ShowsText(Box(4, 1, 56), "1", kCentred, kLightGrey));
    // The first visible date under the label.
    EXPECT_TRUE(ShowsText({10, 41, 106, 54}, "03-Jan-1996", kRight, kLightGrey));
    // The group's fill lies between the separators, above the frame.
    EXPECT_EQ(at(111, 26), kLightGrey);
    EXPECT_EQ(at(208, 68), kLightGrey);
    EXPECT_EQ(at(110, 40), kDarkBlue);
    EXPECT_EQ(at(209, 40), kDarkBlue);
  }
  EXPECT_EQ(app().view.VisibleRows, 40);  // field size 1 came last: one macro row
}

TEST_F(HeaderTest, OneDayModesShowNamesAndDates) {
  paintMode(2);
  EXPECT_TRUE(ShowsText(Box(0, 0, 26), "Wed", kCentred, kLightGrey));
  EXPECT_TRUE(ShowsText(Box(0, 0, 41), "03", kCentred, kLightGrey));
  EXPECT_TRUE(ShowsText(Box(0, 0, 56), "Jan", kCentred, kLightGrey));
  EXPECT_TRUE(ShowsText(Box(4, 0, 26), "Sun", kCentred, kLightGrey));
  EXPECT_TRUE(ShowsText(Box(4, 0, 41), "07", kCentred, kLightGrey));
  EXPECT_TRUE(ShowsText(Box(11, 0, 26), "Sun", kCentred, kLightGrey));
  EXPECT_TRUE(ShowsText(Box(11, 0, 41), "14", kCentred, kLightGrey));
  // No first-date label or box in the one-day modes.
  EXPECT_TRUE(Filled({10, 26, 106, 55}, kLightGrey));

  paintMode(3);
  EXPECT_TRUE(ShowsText(Box(0, 0, 26), "Wed", kCentred, kLightGrey));
  EXPECT_TRUE(Filled(Box(0, 0, 41), kLightGrey));
  EXPECT_TRUE(ShowsText(Box(0, 0, 56), "03-Jan-1996", kCentred, kLightGrey));
  EXPECT_TRUE(ShowsText(Box(8, 0, 56), "11-Jan-1996", kCentred, kLightGrey));
  EXPECT_TRUE(Filled({10, 26, 106, 55}, kLightGrey));
}

TEST_F(HeaderTest, DaysPastTheStoredSeventyContinueTheCalendar) {
  SetWeekCount(app(), 10);
  window().size = {1400, 700};  // twelve groups, days 0 to 83
  paintMode(1);
  ASSERT_EQ(app().view.VisibleDays, 84);
  EXPECT_TRUE(ShowsText(Box(9, 6, 41), "1", kCentred, kLightGrey));  // day 69: 12-Mar
  EXPECT_TRUE(ShowsText(Box(9, 6, 56), "2", kCentred, kLightGrey));
  EXPECT_TRUE(ShowsText(Box(10, 0, 26), "W", kCentred, kLightGrey));  // day 70: 13-Mar
  EXPECT_TRUE(ShowsText(Box(10, 0, 41), "1", kCentred, kLightGrey));
  EXPECT_TRUE(ShowsText(Box(10, 0, 56), "3", kCentred, kLightGrey));
  EXPECT_TRUE(ShowsText(Box(11, 6, 41), "2", kCentred, kLightGrey));  // day 83: 26-Mar
  EXPECT_TRUE(ShowsText(Box(11, 6, 56), "6", kCentred, kLightGrey));

  app().view.FirstVisibleDay = 69;
  app().view.SelectorDay = 69;
  window().size = {114 + 100 * 3, 700};
  paintMode(3);
  EXPECT_TRUE(ShowsText(Box(0, 0, 56), "12-Mar-1996", kCentred, kLightGrey));
  EXPECT_TRUE(ShowsText(Box(1, 0, 56), "13-Mar-1996", kCentred, kLightGrey));
  EXPECT_TRUE(ShowsText(Box(1, 0, 26), "Wed", kCentred, kLightGrey));
  EXPECT_TRUE(ShowsText(Box(2, 0, 56), "14-Mar-1996", kCentred, kLightGrey));
}

}  // namespace
}  // namespace dl::test
