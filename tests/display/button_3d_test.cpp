/*
 * Checks a drawn push button on its own, with a fake window that logs the drawing and fake clocks
 * that supply the tick count. Hit tests depend on the rectangle and the shown flag. A press draws
 * the sunken bevel, waits on the clock and then draws the raised one, so the tests look to the log
 * for the drawing and to the clock's readings for the wait.
 */
#include "display/button_3d.h"

#include <gtest/gtest.h>

#include "support/fake_platform.h"

namespace dl {
namespace {

struct HitCase {
  int x, y;
  bool hit;
};

TEST(Button3D, HitTestIncludesTheRightAndBottomEdges) {
  Button3D b;
  b.setRect({10, 20, 30, 36});
  b.shown = true;
  const HitCase cases[] = {
      {10, 20, true},  {30, 36, true},  {30, 20, true}, {10, 36, true},  {20, 28, true},
      {31, 36, false}, {30, 37, false}, {9, 20, false}, {10, 19, false},
  };
  for (const HitCase& c : cases) EXPECT_EQ(b.hitTest(c.x, c.y), c.hit) << c.x << "," << c.y;
  // The same point hit while the button was shown, so the miss comes from the flag alone.
  b.shown = false;
  EXPECT_FALSE(b.hitTest(20, 28));
}

TEST(Button3D, PressRedrawsOnlyTheBevelDownThenUp) {
  test::FakeWindow window;
  test::FakeClock clock;
  Button3D b;
  b.setRect({10, 20, 30, 36});
  b.setCaption("^A");
  b.press(window, clock);
  EXPECT_TRUE(b.raised);
  ASSERT_FALSE(window.drawLog.ops.empty());
  for (const test::DrawOp& op : window.drawLog.ops) {
    EXPECT_EQ(op.kind, test::DrawOp::Line);
  }
  // Sixteen lines: eight sunken (the mid grey edge first), then eight raised (white first).
  ASSERT_EQ(window.drawLog.ops.size(), 16u);
  EXPECT_EQ(window.drawLog.ops[0].pen.colour, Rgb(128, 128, 128));
  EXPECT_EQ(window.drawLog.ops[8].pen.colour, kWhite);
}

struct WaitCase {
  const char* name;
  uint32_t start;
};

TEST(Button3D, PressWaitsAbout150MillisecondsAcrossTheTickWrap) {
  const WaitCase cases[] = {
      {"ordinary", 1000},
      {"target just below the wrap", 0xFFFFFFFFu - 150},
      {"target exactly at the wrap", 0xFFFFFFFFu - 149},
      {"target past the wrap", 0xFFFFFFFFu - 100},
      {"start at the last tick", 0xFFFFFFFFu},
      {"start at zero", 0},
  };
  for (const WaitCase& c : cases) {
    SCOPED_TRACE(c.name);
    test::FakeWindow window;
    test::FakeClock clock;
    clock.tick = c.start;
    Button3D b;
    b.setRect({10, 20, 30, 36});
    b.press(window, clock);
    // The last reading is the one that ended the wait.
    uint32_t elapsed = clock.tick - 1 - c.start;
    // Unsigned subtraction carries the count across the wrap: from 0xFFFFFFFF the last reading is
    // 149, and 149 - 0xFFFFFFFF is 150 in 32 bits.
    EXPECT_EQ(elapsed, 150u);
  }
}

TEST(Button3D, PressEndsWhenTheCountWrapsDuringTheWait) {
  // A count that starts again from a low value ends the wait at once.
  struct JumpingClock : Clock {
    LocalDate today() override { return {}; }
    UtcTime utcNow() override { return {}; }
    // The first reading gives 5000 and later ones stay at 20, so a wait for the count to climb to
    // 5150 would never end.
    uint32_t tickCount() override { return ++reads == 1 ? 5000 : 20; }
    int reads = 0;
  } clock;
  test::FakeWindow window;
  Button3D b;
  b.press(window, clock);
  EXPECT_EQ(clock.reads, 2);
}

}  // namespace
}  // namespace dl
