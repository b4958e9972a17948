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
        case 'k': b.pixels.push_back(Rgb(0, 0, 0)); break;
        case 'w': b.pixels.push_back(Rgb(255, 255, 255)); break;
        case 'g': b.pixels.push_back(Rgb(128, 128, 128)); break;
        case 'b': b.pixels.push_back(Rgb(0, 0, 128)); break;
        case 'y': b.pixels.push_back(Rgb(255, 255, 0)); break;
        case 'r': b.pixels.push_back(Rgb(192, 0, 0)); break;
        default: b.pixels.push_back(Rgb(192, 192, 192)); break;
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

const Pattern8& LightShade() {
  // One dot in four, offset on alternate rows: bits set are the background.
  static const Pattern8 p = {0x77, 0xFF, 0xDD, 0xFF, 0x77, 0xFF, 0xDD, 0xFF};
  return p;
}

const Pattern8& DarkShade() {
  static const Pattern8 p = {0x55, 0xAA, 0x55, 0xAA, 0x55, 0xAA, 0x55, 0xAA};
  return p;
}

}  // namespace dl::res
