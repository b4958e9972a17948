#pragma once
// The screen's colours, shared by the main window and the dialogs the program paints itself.
#include "platform/geometry.h"

namespace dl::palette {

constexpr Colour kLightGrey = Rgb(192, 192, 192);
constexpr Colour kDarkBlue = Rgb(0, 0, 128);
constexpr Colour kCyan = Rgb(0, 255, 255);
constexpr Colour kYellow = Rgb(255, 255, 0);
constexpr Colour kOlive = Rgb(128, 128, 0);
constexpr Colour kMaroon = Rgb(128, 0, 0);
constexpr Colour kMidGrey = Rgb(128, 128, 128);

}  // namespace dl::palette
