#pragma once
// An in-memory picture: the edit buttons' images and the shading patterns of printed pages.
#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/geometry.h"

namespace dl {

// A colour bitmap stored row by row, top row first.
struct Bitmap {
  int width = 0;
  int height = 0;
  std::vector<Colour> pixels;  // width * height entries
  Colour at(int x, int y) const { return pixels[static_cast<size_t>(y * width + x)]; }
};

// An 8 x 8 monochrome pattern, one byte per row, the top row first and bit 7 the leftmost pixel.
using Pattern8 = std::array<uint8_t, 8>;

}  // namespace dl
