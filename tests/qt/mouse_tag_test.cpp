// A block dragged out with Shift and the mouse on the main window is painted maroon, and a
// copy pasted elsewhere shows its cells there.
#include <gtest/gtest.h>

#include "display/repaint.h"
#include "display/reset_view.h"
#include "shell/main_window.h"
#include "support/main_window_driver.h"
#include "support/qt_screen_fixture.h"
#include "support/sample_worksheet.h"

namespace dl::test {
namespace {

using namespace palette;

constexpr unsigned kCentred = kShownText | kTextCentre;

// The box of a cell in the seven-day modes on an unscrolled grid.
Rect WeekCell(int row, int day) {
  int left = 113 + 100 * (day / 7) + 13 * (day % 7);
  return {left, 73 + 15 * row, left + 13, 86 + 15 * row};
}

class MouseTagTest : public ScreenTest {
 protected:
  void press(const Rect& cell, bool shift) {
    Modifiers m;
    m.shift = shift;
    m.leftButton = true;
    events.onButtonDown({cell.left + 4, cell.top + 4}, m);
  }
  void move(const Rect& cell) {
    Modifiers m;
    m.leftButton = true;
    events.onMouseMove({cell.left + 4, cell.top + 4}, m);
  }
  void release(Point p) { events.onButtonUp(p, Modifiers{}); }
  void click(Point p) {
    Modifiers m;
    m.leftButton = true;
    events.onButtonDown(p, m);
    release(p);
  }
  MainWindowEvents events{app()};
};

TEST_F(MouseTagTest, DraggedBlockIsMaroonAndItsCopyShowsWherePasted) {
  for (const char* n : {"Ann", "Ben", "Cy", "Di", "Ed", "Flo", "Gus", "Hal", "Ida"}) {
    AddName(app(), n);
  }
  for (int name = 3; name <= 5; ++name) {
    for (int day = 4; day <= 10; ++day) SetCell(app(), name, day, "X");
  }
  ResetView(app());
  PaintMainWindow(app());

  press(WeekCell(3, 4), true);
  move(WeekCell(4, 8));
  move(WeekCell(5, 10));
  release({WeekCell(5, 10).left + 4, WeekCell(5, 10).top + 4});
  for (Point cell : {Point{3, 4}, Point{5, 10}, Point{4, 7}}) {
    EXPECT_TRUE(ShowsText(WeekCell(cell.x, cell.y), "X", kCentred, kMaroon, kWhite))
        << cell.x << "," << cell.y;
  }
  EXPECT_TRUE(Filled(WeekCell(6, 4), kLightGrey));
  EXPECT_TRUE(Filled(WeekCell(3, 11), kLightGrey));

  click({435, 10});  // the copy button
  EXPECT_TRUE(ShowsText(WeekCell(4, 7), "X", kCentred, kLightGrey));
  click({WeekCell(6, 0).left + 4, WeekCell(6, 0).top + 4});
  click({410, 10});  // the paste button
  EXPECT_TRUE(ShowsText(WeekCell(8, 6), "X", kCentred, kLightGrey));
  EXPECT_TRUE(ShowsText(WeekCell(7, 3), "X", kCentred, kLightGrey));
  EXPECT_TRUE(Filled(WeekCell(8, 7), kLightGrey));
}

}  // namespace
}  // namespace dl::test
