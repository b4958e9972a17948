// The 3-D buttons, the macro area and the edit buttons, checked on the client image.
#include <gtest/gtest.h>

#include "display/button_3d.h"
#include "display/edit_buttons.h"
#include "display/grid_painters.h"
#include "display/repaint.h"
#include "display/reset_view.h"
#include "resources/dutyloom/bitmaps.h"
#include "support/main_window_driver.h"
#include "support/qt_screen_fixture.h"
#include "support/sample_worksheet.h"

namespace dl::test {
namespace {

using namespace palette;

constexpr unsigned kCentred = kShownText | kTextCentre;

class ButtonTest : public ScreenTest {
 protected:
  void paint() {
    ResetView(app());
    PaintMainWindow(app());
  }
  Button3D& button(int k) { return (*app().Buttons)[k]; }
};

struct BevelPixel {
  int x, y;
  Colour raised;  // sunken swaps white and mid grey; kUnpainted stays
};

TEST_F(ButtonTest, BevelHasLightAndDarkEdges) {
  // On (10, 10, 30, 20): light on the left and top, dark on the bottom and right, both two
  // pixels deep, the top right corner pixels left open.
  const BevelPixel pixels[] = {
      {10, 10, kWhite},     {10, 20, kWhite},     {29, 10, kWhite},     {11, 11, kWhite},
      {11, 19, kWhite},     {28, 11, kWhite},     {11, 20, kMidGrey},   {30, 20, kMidGrey},
      {30, 11, kMidGrey},   {12, 19, kMidGrey},   {29, 19, kMidGrey},   {29, 12, kMidGrey},
      {30, 10, kUnpainted}, {29, 11, kUnpainted}, {12, 12, kUnpainted}, {28, 18, kUnpainted},
      {31, 15, kUnpainted}, {20, 21, kUnpainted}, {9, 15, kUnpainted},  {20, 9, kUnpainted},
  };
  for (bool raised : {true, false}) {
    SCOPED_TRACE(raised ? "raised" : "sunken");
    screen.clear();
    {
      auto canvas = window().canvas();
      DrawBevel(*canvas, {10, 10, 30, 20}, raised);
    }
    for (const BevelPixel& p : pixels) {
      Colour expected = p.raised;
      if (!raised && expected == kWhite) {
        expected = kMidGrey;
      } else if (!raised && expected == kMidGrey) {
        expected = kWhite;
      }
      EXPECT_EQ(ColourName(at(p.x, p.y)), ColourName(expected)) << p.x << "," << p.y;
    }
  }
}

TEST_F(ButtonTest, ButtonFaceCaptionBevelAndOutline) {
  screen.clear();
  Button3D b;
  b.setCaption("^A");
  b.setRect({10, 100, 30, 116});
  b.faceColour = kLightGrey;
  b.draw(window());
  EXPECT_TRUE(ShowsText({12, 102, 28, 114}, "^A", kCentred, kLightGrey));
  EXPECT_EQ(at(10, 100), kWhite);
  EXPECT_EQ(at(30, 116), kMidGrey);
  // The black outline one pixel outside, its corners open.
  EXPECT_TRUE(Filled({10, 99, 31, 100}, kBlack));
  EXPECT_TRUE(Filled({10, 117, 31, 118}, kBlack));
  EXPECT_TRUE(Filled({9, 100, 10, 117}, kBlack));
  EXPECT_TRUE(Filled({31, 100, 32, 117}, kBlack));
  for (Point p : {Point{9, 99}, Point{31, 99}, Point{9, 117}, Point{31, 117}}) {
    EXPECT_EQ(at(p.x, p.y), kUnpainted) << p.x << "," << p.y;
  }

  b.erase(window(), kYellow);
  EXPECT_TRUE(Filled({9, 99, 32, 118}, kYellow));
  EXPECT_EQ(at(8, 99), kUnpainted);
  EXPECT_EQ(at(32, 118), kUnpainted);
}

TEST_F(ButtonTest, PressShowsTheSunkenBevelBeforeThePause) {
  Button3D b;
  b.setCaption("^C");
  b.setRect({10, 100, 30, 116});
  b.faceColour = kLightGrey;
  b.draw(window());

  // A clock that looks at the screen whenever the press reads the time.
  struct WatchingClock : Clock {
    explicit WatchingClock(QtClientImage& s) : screen(s) {}
    LocalDate today() override { return {}; }
    UtcTime utcNow() override { return {}; }
    uint32_t tickCount() override {
      ++reads;
      if (screen.canvasesOpen() == 0) {
        sunkenOnScreen =
            sunkenOnScreen && screen.at(10, 100) == kMidGrey && screen.at(30, 116) == kWhite;
      } else {
        sunkenOnScreen = false;
      }
      return now += 1;
    }
    QtClientImage& screen;
    uint32_t now = 5000;
    int reads = 0;
    bool sunkenOnScreen = true;
  } clock(screen);

  b.press(window(), clock);
  EXPECT_GE(clock.reads, 150);
  EXPECT_TRUE(clock.sunkenOnScreen);
  EXPECT_TRUE(b.raised);
  EXPECT_EQ(at(10, 100), kWhite);
  EXPECT_EQ(at(30, 116), kMidGrey);
  EXPECT_TRUE(ShowsText({12, 102, 28, 114}, "^C", kCentred, kLightGrey));
}

TEST_F(ButtonTest, OneAndTwoMacroRows) {
  for (int k = 0; k < 10; ++k) SetMacro(app(), k, std::string("Macro") + char('0' + k));
  for (int rows : {1, 2}) {
    SCOPED_TRACE(rows);
    app().settings.MacroRowsOnScreen = static_cast<int16_t>(rows);
    screen.clear();
    paint();
    int top = app().view.VisibleRows * 15 + 76;
    ASSERT_EQ(top, (700 - 77 - 18 * rows) / 15 * 15 + 76);
    for (int k = 0; k < 10; ++k) {
      int j = k % 5, y = top + 18 * (k / 5);
      bool shown = k < 5 * rows;
      EXPECT_EQ(button(k).shown, shown ? 1 : 0) << k;
      EXPECT_EQ(button(k).hitTest(10 + 123 * j, y), shown) << k;
      if (!shown) continue;
      const char caption[3] = {'^', char('A' + k), 0};
      EXPECT_TRUE(
          ShowsText({12 + 123 * j, y + 2, 28 + 123 * j, y + 14}, caption, kCentred, kLightGrey))
          << k;
      EXPECT_EQ(at(34 + 123 * j, y), kMidGrey) << k;  // the sunken text frame
      EXPECT_EQ(at(125 + 123 * j, y + 17), kWhite) << k;
      EXPECT_TRUE(
          ShowsText({39 + 123 * j, y + 2, 120 + 123 * j, y + 15}, "M", kShownText, kLightGrey))
          << k;
    }
    // Nothing of a second row when only one is on screen.
    if (rows == 1) {
      EXPECT_EQ(at(10, top + 18), kLightGrey);
    }
  }

  // The one-day modes show more of each macro text.
  app().ws.FieldSize = 2;
  paint();
  int top = app().view.VisibleRows * 15 + 76;
  EXPECT_TRUE(ShowsText({39, top + 2, 120, top + 15}, "Macro0", kShownText, kLightGrey));
}

TEST_F(ButtonTest, FieldSizeZeroHasNoMacroArea) {
  app().settings.MacroRowsOnScreen = 2;
  app().ws.FieldSize = 1;
  paint();
  ASSERT_EQ(app().view.VisibleRows, (700 - 77 - 36) / 15);
  int oldTop = app().view.VisibleRows * 15 + 76;
  app().ws.FieldSize = 0;
  screen.clear();
  paint();
  EXPECT_EQ(app().view.VisibleRows, (700 - 77) / 15);
  for (int k = 0; k < 10; ++k) {
    EXPECT_EQ(button(k).shown, 0) << k;
    EXPECT_FALSE(button(k).hitTest(10 + 123 * (k % 5), oldTop + 18 * (k / 5))) << k;
  }
  // Where the first button and text frame stood, the grid's frame and rows run on down.
  EXPECT_TRUE(Filled({9, oldTop, 11, oldTop + 16}, kDarkBlue));
  int row = (oldTop - 73) / 15;
  EXPECT_TRUE(Filled({14, 73 + 15 * row, 106, 86 + 15 * row}, kLightGrey));
}

TEST_F(ButtonTest, EditButtonsFollowTheirState) {
  paint();
  app().ws.EditButtonState = 3;
  RepaintRegions(app(), RepaintEditButtons);
  EXPECT_TRUE(ShowsBitmap(406, 4, res::CutBitmap()));
  EXPECT_TRUE(ShowsBitmap(429, 4, res::CopyBitmap()));
  EXPECT_EQ(at(404, 2), kWhite);
  EXPECT_EQ(at(403, 5), kBlack);
  EXPECT_TRUE(button(kCutButton).hitTest(404, 2));
  EXPECT_TRUE(button(kCopyButton).hitTest(444, 19));
  EXPECT_FALSE(button(kPasteButton).hitTest(410, 10));

  // After a copy only paste is shown, in cut's place; copy's place is light grey again.
  app().ws.EditButtonState = 4;
  RepaintRegions(app(), RepaintEditButtons);
  EXPECT_TRUE(ShowsBitmap(406, 4, res::PasteBitmap()));
  EXPECT_TRUE(Filled({426, 1, 446, 21}, kLightGrey));
  EXPECT_TRUE(button(kPasteButton).hitTest(410, 10));
  EXPECT_FALSE(button(kCutButton).hitTest(410, 10));
  EXPECT_FALSE(button(kCopyButton).hitTest(430, 10));

  app().ws.EditButtonState = 0;
  RepaintRegions(app(), RepaintEditButtons);
  EXPECT_TRUE(Filled({403, 1, 446, 21}, kLightGrey));
  for (int k : {kCutButton, kCopyButton, kPasteButton}) EXPECT_EQ(button(k).shown, 0) << k;
}

TEST_F(ButtonTest, CheckBoxAndTagMark) {
  screen.clear();
  {
    auto canvas = window().canvas();
    DrawCheckBox(*canvas, {10, 10, 20, 18}, false);
    DrawCheckBox(*canvas, {30, 10, 40, 18}, true);
    DrawTagMark(*canvas, {50, 10, 60, 18});
  }
  // Framed in black on the rectangle's outermost pixels, white inside.
  EXPECT_EQ(at(10, 10), kBlack);
  EXPECT_EQ(at(19, 17), kBlack);
  EXPECT_TRUE(Filled({11, 11, 19, 17}, kWhite));
  EXPECT_EQ(at(20, 18), kUnpainted);
  // Filled: a black square inset by two pixels.
  EXPECT_TRUE(Filled({32, 12, 38, 16}, kBlack));
  EXPECT_EQ(at(31, 11), kWhite);
  EXPECT_EQ(at(38, 16), kWhite);
  // The tag mark: yellow, with black top-left (50..55, 10..14) and bottom-right quarters.
  EXPECT_TRUE(Filled({50, 10, 55, 14}, kBlack));
  EXPECT_TRUE(Filled({55, 14, 60, 18}, kBlack));
  EXPECT_TRUE(Filled({56, 11, 59, 13}, kYellow));
  EXPECT_TRUE(Filled({51, 15, 54, 17}, kYellow));
}

}  // namespace
}  // namespace dl::test
