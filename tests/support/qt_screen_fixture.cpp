/*
 * Compares the client image with expected pixels and stops at the first difference, whose place
 * and two colours go into the failure message. Expected text is rendered afresh with the screen
 * font, so no stored images are needed.
 */
#include "support/qt_screen_fixture.h"

#include <cstdio>

namespace dl::test {

std::string ColourName(Colour c) {
  char text[16];
  // Zero-padded to six digits, so 0xff reads #0000ff.
  std::snprintf(text, sizeof text, "#%06x", c);
  return text;
}

::testing::AssertionResult ScreenTest::Filled(const Rect& r, Colour c) const {
  // Right and bottom are exclusive, so an empty rectangle passes without a pixel being read.
  for (int y = r.top; y < r.bottom; ++y) {
    for (int x = r.left; x < r.right; ++x) {
      if (at(x, y) != c) {
        return ::testing::AssertionFailure() << "pixel " << x << "," << y << " is "
                                             << ColourName(at(x, y)) << ", not " << ColourName(c);
      }
    }
  }
  return ::testing::AssertionSuccess();
}

::testing::AssertionResult ScreenTest::ShowsTextIn(const Rect& r, const Rect& part,
                                                   std::string_view text, unsigned flags,
                                                   Colour background, Colour ink) const {
  // Text is laid out in the whole of r and cut afterwards, so its alignment stays that of r. With
  // r.left 100 and part.left 130 the cut starts at column 30.
  QImage expected = RenderedText(r, text, flags, background, ink)
                        .copy(part.left - r.left, part.top - r.top, part.width(), part.height());
  QImage actual = Region(screen.image(), part);
  for (int y = 0; y < expected.height(); ++y) {
    for (int x = 0; x < expected.width(); ++x) {
      // The mask drops the top byte, which is 0xff in this image format and no part of a Colour.
      Colour e = expected.pixel(x, y) & 0xffffff;
      Colour a = actual.pixel(x, y) & 0xffffff;
      if (e != a) {
        return ::testing::AssertionFailure()
               << "\"" << text << "\": pixel " << part.left + x << "," << part.top + y << " is "
               << ColourName(a) << ", not " << ColourName(e);
      }
    }
  }
  return ::testing::AssertionSuccess();
}

::testing::AssertionResult ScreenTest::ShowsBitmap(int x, int y, const Bitmap& bitmap) const {
  for (int by = 0; by < bitmap.height; ++by) {
    for (int bx = 0; bx < bitmap.width; ++bx) {
      // Past the image's edge at() adds a failure of its own.
      if (at(x + bx, y + by) != bitmap.at(bx, by)) {
        return ::testing::AssertionFailure()
               << "pixel " << x + bx << "," << y + by << " is " << ColourName(at(x + bx, y + by))
               << ", not " << ColourName(bitmap.at(bx, by));
      }
    }
  }
  return ::testing::AssertionSuccess();
}

}  // namespace dl::test
