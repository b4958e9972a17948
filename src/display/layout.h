#pragma once
// The main window's fixed pixel geometry: how many rows and days fit, and where a cell, a
// status-line box or a macro text lies.
#include <array>

#include "platform/geometry.h"

namespace dl {

struct App;

// Geometry tables by FieldSize.
constexpr std::array<int, 4> GroupWidth = {100, 100, 68, 100};
constexpr std::array<int, 4> GroupMargin = {3, 3, 5, 4};
constexpr std::array<int, 4> CellStep = {13, 13, 1000, 1000};
constexpr std::array<int, 4> CellWidth = {13, 13, 57, 92};

constexpr int kRowHeight = 15;
constexpr int kGridFrameTop = 70;
constexpr int kFirstRowTop = 73;
constexpr int kFirstGroupLeft = 110;

// The screen's colours.
namespace palette {
constexpr Colour kLightGrey = Rgb(192, 192, 192);
constexpr Colour kDarkBlue = Rgb(0, 0, 128);
constexpr Colour kCyan = Rgb(0, 255, 255);
constexpr Colour kYellow = Rgb(255, 255, 0);
constexpr Colour kOlive = Rgb(128, 128, 0);
constexpr Colour kMaroon = Rgb(128, 0, 0);
constexpr Colour kMidGrey = Rgb(128, 128, 128);
}  // namespace palette

// Sets VisibleRows, VisibleGroups and VisibleDays from the client size.
void ComputeLayout(App& app);
// The top of the macro area below the grid.
int MacroAreaTop(const App& app);
// The box of a cell; *hidden is set when the cell is not on screen.
Rect CellRect(const App& app, int name, int day, bool* hidden);
// The value area of status box 0 (name number), 1 (day number) or 2 (buffer) for the in-place
// editor; *doesNotFit is set when the client area does not hold it.
Rect StatusBoxRect(const App& app, int box, bool* doesNotFit);
// The sunken text frame of macro k; *doesNotFit as for StatusBoxRect.
Rect MacroTextRect(const App& app, int k, bool* doesNotFit);

}  // namespace dl
