#pragma once
// Plain geometry and colour values shared by the platform interfaces and the system.
#include <cstdint>

namespace dl {

// A rectangle in pixels; right and bottom are excluded, as every drawing call takes it.
struct Rect {
  int left = 0, top = 0, right = 0, bottom = 0;
  int width() const { return right - left; }
  int height() const { return bottom - top; }
  bool operator==(const Rect&) const = default;
};

struct Point {
  int x = 0, y = 0;
  bool operator==(const Point&) const = default;
};

struct Size {
  int width = 0, height = 0;
  bool operator==(const Size&) const = default;
};

// A colour as 0x00RRGGBB.
using Colour = uint32_t;
constexpr Colour Rgb(int r, int g, int b) {
  return (static_cast<uint32_t>(r) << 16) | (static_cast<uint32_t>(g) << 8) |
         static_cast<uint32_t>(b);
}
constexpr int RedOf(Colour c) {
  return (c >> 16) & 0xff;
}
constexpr int GreenOf(Colour c) {
  return (c >> 8) & 0xff;
}
constexpr int BlueOf(Colour c) {
  return c & 0xff;
}

constexpr Colour kBlack = Rgb(0, 0, 0);
constexpr Colour kWhite = Rgb(255, 255, 255);

}  // namespace dl
