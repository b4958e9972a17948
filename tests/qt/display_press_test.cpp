// The press animation on the real main window: the sunken bevel must be on the screen, not
// only in the client image, while the program waits with the message loop stopped.
#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QPixmap>
#include <QScreen>
#include <vector>

#include "display/button_3d.h"
#include "platform/clock.h"
#include "platform/qt/qt_window.h"
#include "resources/dutyloom/menus.h"

namespace dl::qt {
namespace {

constexpr Colour kLightGrey = Rgb(192, 192, 192);
constexpr Colour kWhite = Rgb(255, 255, 255);
constexpr Colour kMidGrey = Rgb(128, 128, 128);

// What the screen shows of a client pixel, read back from the window system's copy of the
// window rather than from the program's image.
Colour OnScreen(QtWindow& w, Point client) {
  QPoint at = w.client()->mapTo(&w, QPoint(client.x, client.y));
  QImage shot = w.screen()->grabWindow(w.winId(), at.x(), at.y(), 1, 1).toImage();
  return shot.pixel(0, 0) & 0xffffff;
}

// A tick count that looks at the screen when the wait begins and lets 150 milliseconds pass
// at the second reading.
class WatchingClock : public Clock {
 public:
  WatchingClock(QtWindow& w, std::vector<Point> watched) : window_(w), watched_(watched) {}
  LocalDate today() override { return {2000, 1, 1}; }
  UtcTime utcNow() override { return {2000, 1, 1, 12, 0, 0}; }
  uint32_t tickCount() override {
    if (readings_++ == 0) {
      for (Point p : watched_) seen.push_back(OnScreen(window_, p));
      return 1000;
    }
    return 1000 + 150;
  }
  std::vector<Colour> seen;

 private:
  QtWindow& window_;
  std::vector<Point> watched_;
  int readings_ = 0;
};

TEST(ButtonPress, SunkenBevelReachesTheScreenBeforeThePause) {
  QtWindow w(res::MainMenu());
  w.resize(600, 300);
  w.show();
  QApplication::processEvents();

  Button3D button;
  button.setRect({404, 2, 421, 19});
  button.faceColour = kLightGrey;
  button.shown = true;
  button.draw(w);
  QApplication::processEvents();
  // Raised: white on the left and top edges, mid grey on the right and bottom.
  const std::vector<Point> edges = {{404, 10}, {410, 2}, {421, 10}, {410, 19}};
  EXPECT_EQ(OnScreen(w, {404, 10}), kWhite);
  EXPECT_EQ(OnScreen(w, {421, 10}), kMidGrey);

  WatchingClock clock(w, edges);
  button.press(w, clock);
  ASSERT_EQ(clock.seen.size(), edges.size());
  EXPECT_EQ(clock.seen[0], kMidGrey) << "left edge during the pause";
  EXPECT_EQ(clock.seen[1], kMidGrey) << "top edge during the pause";
  EXPECT_EQ(clock.seen[2], kWhite) << "right edge during the pause";
  EXPECT_EQ(clock.seen[3], kWhite) << "bottom edge during the pause";

  // Raised again afterwards, without the event loop having run.
  EXPECT_EQ(OnScreen(w, {404, 10}), kWhite);
  EXPECT_EQ(OnScreen(w, {421, 10}), kMidGrey);
  EXPECT_TRUE(button.raised);
}

}  // namespace
}  // namespace dl::qt
