#pragma once
// A started scheduler whose main window paints into a real client image, with checks of the
// pixels the painters leave.
#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "display/layout.h"
#include "display/palette.h"
#include "display/screen_font.h"
#include "platform/canvas.h"
#include "support/fake_platform.h"
#include "support/qt_client_image.h"

namespace dl::test {

// The flags of all screen text, for the expected renderings.
constexpr unsigned kShownText = kTextSingleLine | kTextVCentre | kTextNoPrefix;

class ScreenTest : public ::testing::Test {
 protected:
  ScreenTest() : screen(started.fakes.window) {}

  App& app() { return started.app; }
  FakeWindow& window() { return started.fakes.window; }
  Colour at(int x, int y) const { return screen.at(x, y); }

  // Every pixel of r has colour c.
  ::testing::AssertionResult Filled(const Rect& r, Colour c) const;
  // The pixels of r are exactly those of text drawn in r by flags on background.
  ::testing::AssertionResult ShowsText(const Rect& r, std::string_view text, unsigned flags,
                                       Colour background, Colour ink = kBlack) const {
    return ShowsTextIn(r, r, text, flags, background, ink);
  }
  // The same, comparing only the part of r that other drawings leave to the text.
  ::testing::AssertionResult ShowsTextIn(const Rect& r, const Rect& part, std::string_view text,
                                         unsigned flags, Colour background,
                                         Colour ink = kBlack) const;
  // The pixels at (x, y) are exactly those of bitmap.
  ::testing::AssertionResult ShowsBitmap(int x, int y, const Bitmap& bitmap) const;

  StartedApp started;
  QtClientImage screen;
};

// A colour as a readable name in failure messages.
std::string ColourName(Colour c);

}  // namespace dl::test
