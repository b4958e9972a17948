#include "resources/dutyloom/bitmaps.h"

#include <string_view>

namespace dl::res {

namespace {

// Builds a bitmap from rows of characters: '.' is the light grey face, 'k' black, 'w' white,
// 'g' mid grey, 'b' dark blue, 'y' yellow, 'r' red.
Bitmap FromArt(std::initializer_list<std::string_view> rows) {
  Bitmap b;
  b.height = static_cast<int>(rows.size());
  b.width = static_cast<int>(rows.begin()->size());
  for (std::string_view row : rows) {
    for (char c : row) {
      switch (c) {
        case 'k':
          b.pixels.push_back(Rgb(0, 0, 0));
          break;
        case 'w':
          b.pixels.push_back(Rgb(255, 255, 255));
          break;
        case 'g':
          b.pixels.push_back(Rgb(128, 128, 128));
          break;
        case 'b':
          b.pixels.push_back(Rgb(0, 0, 128));
          break;
        case 'y':
          b.pixels.push_back(Rgb(255, 255, 0));
          break;
        case 'r':
          b.pixels.push_back(Rgb(192, 0, 0));
          break;
        default:
          b.pixels.push_back(Rgb(192, 192, 192));
          break;
      }
    }
  }
  return b;
}

}  // namespace

const Bitmap& CutBitmap() {
  // Open scissors.
  static const Bitmap b = FromArt({
      "...k......k...",
      "...k......k...",
      "....k....k....",
      "....k....k....",
      ".....k..k.....",
      ".....k..k.....",
      "......kk......",
      "......kk......",
      ".....r..r.....",
      "..rrr....rrr..",
      ".r...r..r...r.",
      ".r...r..r...r.",
      ".r...r..r...r.",
      "..rrr....rrr..",
  });
  return b;
}

const Bitmap& CopyBitmap() {
  // Two overlapping pages.
  static const Bitmap b = FromArt({
      "kkkkkkk.......",
      "kwwwwwkk......",
      "kwkkkwkwk.....",
      "kwwwwwkkkk....",
      "kwkkkkkkkkkkk.",
      "kwwwwkwwwwwkkk",
      "kwkkkkwkkkwkwk",
      "kwwwwkwwwwwkkk",
      "kkkkkkwkkkkkwk",
      ".....kwwwwwwwk",
      ".....kwkkkkkwk",
      ".....kwwwwwwwk",
      ".....kkkkkkkkk",
      "..............",
  });
  return b;
}

const Bitmap& PasteBitmap() {
  // A clipboard with a page on it.
  static const Bitmap b = FromArt({
      ".....kkkk.....",
      "..kkkkyykkkk..",
      ".kggkkkkkkggk.",
      ".kgggggggggk..",
      ".kgggkkkkkkkk.",
      ".kgggkwwwwwkwk",
      ".kgggkwkkkwkkk",
      ".kgggkwwwwwwwk",
      ".kgggkwkkkkkwk",
      ".kgggkwwwwwwwk",
      ".kgggkwkkkkkwk",
      ".kgggkwwwwwwwk",
      "..kkkkkkkkkkkk",
      "..............",
  });
  return b;
}

const Bitmap& ProgramIcon() {
  static const Bitmap b = [] {
    Bitmap icon;
    icon.width = icon.height = 32;
    for (int y = 0; y < 32; ++y) {
      for (int x = 0; x < 32; ++x) {
        Colour c = Rgb(192, 192, 192);
        bool frame = x < 2 || x > 29 || y < 2 || y > 29;
        bool header = y >= 2 && y < 9;
        bool gridLine = (x - 2) % 7 == 0 || (y - 9) % 7 == 0;
        if (frame) {
          c = Rgb(0, 0, 128);
        } else if (header) {
          c = Rgb(0, 0, 128);
        } else if (gridLine) {
          c = Rgb(128, 128, 128);
        } else if ((x - 2) / 7 == 1 && (y - 9) / 7 == 1) {
          c = Rgb(0, 255, 255);  // the selector
        } else if ((y - 9) / 7 == 2) {
          c = Rgb(128, 128, 0);  // a label row
        } else {
          c = Rgb(255, 255, 255);
        }
        icon.pixels.push_back(c);
      }
    }
    return icon;
  }();
  return b;
}

const Pattern8& LightShade() {
  // One black dot in four, moving one place on each row: set bits are white (the background
  // colour), clear bits black (the text colour).
  static const Pattern8 p = {0xDD, 0x77, 0xEE, 0xBB, 0xDD, 0x77, 0xEE, 0xBB};
  return p;
}

const Pattern8& DarkShade() {
  static const Pattern8 p = {0x55, 0xAA, 0x55, 0xAA, 0x55, 0xAA, 0x55, 0xAA};
  return p;
}

}  // namespace dl::res
