// The main window's painters drawn through the windows' own canvas over an image at a device
// pixel ratio, against the same painters drawn through a canvas straight on a one-pixel image,
// as the windows drew before they knew of ratios.
#include <gtest/gtest.h>

#include <QImage>
#include <QWidget>
#include <memory>

#include "display/palette.h"
#include "platform/qt/qt_top_level.h"
#include "shell/paint_step.h"
#include "support/fake_platform.h"
#include "support/main_window_driver.h"
#include "support/qt_client_image.h"
#include "support/sample_worksheet.h"

namespace dl::test {
namespace {

// Hands the fake window canvases as the real windows make them: over an image of the client's
// size at the given device pixel ratio.
class DeviceScreen {
 public:
  DeviceScreen(FakeWindow& window, double ratio) : window_(window) {
    QSize size(window.size.width, window.size.height);
    image_ = QImage(size * ratio, QImage::Format_RGB32);
    image_.setDevicePixelRatio(ratio);
    image_.fill(QColor::fromRgb(0xff000000u | kUnpainted));
    window_.canvasFactory = [this]() -> std::unique_ptr<Canvas> {
      return std::make_unique<qt::WidgetImageCanvas>(image_, &widget_);
    };
  }
  ~DeviceScreen() { window_.canvasFactory = nullptr; }
  const QImage& image() const { return image_; }

 private:
  FakeWindow& window_;
  QWidget widget_;  // never shown: its repaints do nothing
  QImage image_;
};

// A worksheet whose main window shows names, a label row, cells and the date header.
void FillWorksheet(App& app) {
  AddName(app, "Ann");
  AddName(app, "Bob");
  AddName(app, "Nights", true);
  AddName(app, "Cy");
  SetCell(app, 0, 0, "D");
  SetCell(app, 0, 1, "E");
  SetCell(app, 1, 2, "N");
  SetCell(app, 3, 8, "D");
}

// The main window as the one-pixel path paints it.
QImage PaintedAtOnePixel(StartedApp& started) {
  QtClientImage screen(started.fakes.window);
  ResetView(started.app);
  PaintMainWindow(started.app);
  return screen.image().copy();
}

QImage PaintedAtRatio(StartedApp& started, double ratio) {
  DeviceScreen screen(started.fakes.window, ratio);
  ResetView(started.app);
  PaintMainWindow(started.app);
  return screen.image().copy();
}

Colour At(const QImage& image, int x, int y) {
  return image.pixel(x, y) & 0xffffff;
}

TEST(ScreenScale, AtOneDevicePixelPerPixelTheWindowsCanvasPaintsWhatTheDirectOneDid) {
  StartedApp started;
  FillWorksheet(started.app);
  QImage direct = PaintedAtOnePixel(started);
  QImage window = PaintedAtRatio(started, 1.0);
  ASSERT_EQ(window.size(), direct.size());
  int differing = 0;
  for (int y = 0; y < direct.height(); ++y)
    for (int x = 0; x < direct.width(); ++x)
      if (At(window, x, y) != At(direct, x, y) && ++differing <= 5)
        ADD_FAILURE() << "pixel " << x << "," << y;
  EXPECT_EQ(differing, 0);
}

class ScreenScaleRatio : public ::testing::TestWithParam<double> {
 protected:
  int device(int v) const { return qRound(v * GetParam()); }
};

// At a ratio every drawing keeps its place and size in the program's pixels: a pixel amid its
// own colour at one pixel per pixel covers its device pixels in that colour, unless the text
// set anew in the finer pixels puts its ink there; the frame's lines have their edges where Qt
// rounds them.
TEST_P(ScreenScaleRatio, DrawingsKeepTheirPlacesInTheProgramsPixels) {
  StartedApp started;
  FillWorksheet(started.app);
  QImage one = PaintedAtOnePixel(started);
  QImage scaled = PaintedAtRatio(started, GetParam());
  ASSERT_EQ(scaled.size(), one.size() * GetParam());

  int moved = 0;
  for (int y = 3; y < one.height() - 3; ++y) {
    for (int x = 3; x < one.width() - 3; ++x) {
      Colour c = At(one, x, y);
      bool amid = true;
      for (int dy = -3; dy <= 3 && amid; ++dy)
        for (int dx = -3; dx <= 3 && amid; ++dx) amid = At(one, x + dx, y + dy) == c;
      if (!amid) continue;
      for (int dy = device(y); dy < device(y + 1); ++dy) {
        for (int dx = device(x); dx < device(x + 1); ++dx) {
          Colour s = At(scaled, dx, dy);
          if (s != c && s != kBlack && ++moved <= 5)
            ADD_FAILURE() << "pixel " << x << "," << y << " at device " << dx << "," << dy;
        }
      }
    }
  }
  EXPECT_EQ(moved, 0);

  // The frame's left side, x 9 and 10, and its top, y 69 and 70.
  int row = device(300), column = device(50);
  EXPECT_NE(At(scaled, device(9) - 1, row), palette::kDarkBlue);
  for (int x = device(9); x < device(11); ++x) EXPECT_EQ(At(scaled, x, row), palette::kDarkBlue);
  EXPECT_NE(At(scaled, device(11), row), palette::kDarkBlue);
  EXPECT_NE(At(scaled, column, device(69) - 1), palette::kDarkBlue);
  for (int y = device(69); y < device(71); ++y)
    EXPECT_EQ(At(scaled, column, y), palette::kDarkBlue);
}

// The logical rectangle a window repaints for what a canvas touched holds every touched device
// pixel, whichever way the window system rounds it back, and is not much larger.
TEST_P(ScreenScaleRatio, TheRepaintedLogicalRectangleHoldsTheTouchedDevicePixels) {
  const QRect touched[] = {
      {0, 0, 1, 1}, {3, 7, 1, 1}, {5, 5, 10, 3}, {12, 1, 7, 30}, {1, 2, 99, 98}};
  for (const QRect& d : touched) {
    QRect logical = qt::LogicalRect(d, GetParam());
    SCOPED_TRACE(d.x());
    QRect covered(QPoint(device(logical.left()), device(logical.top())),
                  QPoint(device(logical.right() + 1) - 1, device(logical.bottom() + 1) - 1));
    EXPECT_TRUE(covered.contains(d))
        << "covers only to " << covered.right() << "," << covered.bottom();
    // Rounding outward, the rectangle reaches at most one program pixel further on each side.
    EXPECT_GT(device(logical.left() + 2), d.left());
    EXPECT_GT(device(logical.top() + 2), d.top());
    EXPECT_LE(device(logical.right() - 1), d.right());
    EXPECT_LE(device(logical.bottom() - 1), d.bottom());
  }
}

INSTANTIATE_TEST_SUITE_P(Ratios, ScreenScaleRatio, ::testing::Values(1.25, 1.5, 2.0),
                         [](const ::testing::TestParamInfo<double>& info) {
                           return "x" + std::to_string(static_cast<int>(info.param * 100));
                         });

}  // namespace
}  // namespace dl::test
