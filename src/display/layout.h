#pragma once
// The main window's pixel geometry: how many rows and days fit, and where every box of the
// window lies (status line, date header, grid, cells, macro area, edit buttons), with the hit
// tests that turn a point back into the box beside the function that places it. Painters, hit
// tests and the in-place editor take their rectangles from here and hold no numbers of their
// own.
#include <array>
#include <cstdint>

#include "model/view.h"
#include "model/worksheet.h"
#include "platform/geometry.h"

namespace dl {

// Geometry tables by FieldSize.
constexpr std::array<int, 4> GroupWidth = {100, 100, 68, 100};
constexpr std::array<int, 4> GroupMargin = {3, 3, 5, 4};
constexpr std::array<int, 4> CellStep = {13, 13, 1000, 1000};
constexpr std::array<int, 4> CellWidth = {13, 13, 57, 92};

constexpr int kRowHeight = 15;
constexpr int kGridFrameTop = 70;
constexpr int kFirstRowTop = 73;
constexpr int kFirstGroupLeft = 110;
// The top of the line under the status line that the column-group separators start from.
constexpr int kHeaderLineTop = 23;
// The grid's hit area starts 2 pixels above the first row's box.
constexpr int kGridHitTop = 71;
constexpr int kMacroButtons = 10;
constexpr int kMacrosPerRow = 5;
constexpr int kMacroRowHeight = 18;
constexpr int kStatusBoxes = 3;

// Sets VisibleRows, VisibleGroups and VisibleDays from the client size; the macro rows on
// screen take their room below the grid except in the smallest field size.
void ComputeLayout(View& view, const Worksheet& ws, Size client, int macroRowsOnScreen);
// A window that shrank pulls the selector back onto the last row and day on screen; with no row
// or day on screen it stays where it is. The layout must be computed for the window first.
void KeepSelectorOnScreen(View& view);
// The macro rows on screen for the settings value; a value outside 1 and 2 never reaches here,
// and the bound keeps the ten buttons from being overrun if one did.
int MacroRowsShown(int macroRowsOnScreen);
// Whether r lies wholly inside a client area of the given size.
bool FitsClient(Size client, const Rect& r);

// The status line. Box 0 holds the name number, 1 the day number, 2 the edit buffer.
// The sunken frame of a box; its right and bottom edges are part of it.
Rect StatusFrameRect(int box);
// The label left of a box's value.
Rect StatusLabelRect(int box);
// The value area of a box, which the in-place editor covers.
Rect StatusBoxRect(int box);
// The number shown in box 0 or 1.
Rect StatusNumberRect(int box);
// The text of the edit buffer in box 2.
Rect BufferTextRect();
// The in-place editor over a cell's box, in client pixels: 4 pixels wider and 6 higher than the
// cell, centred over it, so that its border lies around the cell.
Rect CellEditorRect(const Rect& cell);
// The in-place editor over a status box or a macro text, in client pixels: 2 pixels wider and
// 4 higher, so that its border surrounds the box.
Rect BoxEditorRect(const Rect& box);
// The status box whose frame holds (x, y), edges included, or -1.
int StatusBoxAtPoint(int x, int y);
// The face of edit button i: 0 cut, 1 copy, 2 paste (cut and paste share a place).
Rect EditButtonRect(int i);

// The date header. The "1st date ->" label and the first visible date below it.
Rect FirstDateLabelRect();
Rect FirstDateRect();
// The header area of column group g, cleared before its dates are drawn.
Rect HeaderGroupRect(int fieldSize, int group);
// Line 0 (weekday), 1 or 2 of day i of column group g in the header.
Rect HeaderDayRect(int fieldSize, int group, int inGroup, int line);

// The grid. The right-most column of the rows and the row of the grid's bottom line.
int GridRight(const Worksheet& ws, const View& v);
int GridBottom(const View& v);
// The dark blue frame's corners: left and top line, right and bottom line.
Rect GridFrameRect(const Worksheet& ws, const View& v);
// The grey groove line under screen row r - 1 (row 0's is the one above the first row); the
// white one lies one pixel below it.
int RowGrooveY(int row);
// The x of the separator left of column group g (g = VisibleGroups closes the last group).
int GroupLineX(int fieldSize, int group);
// The name box of screen row r; it covers [left, right) by [top, bottom).
Rect NameRect(int row);
// The box of a cell, which it covers [left, right) by [top, bottom); *hidden is set when the
// cell is not on screen.
Rect CellRect(const Worksheet& ws, const View& v, int name, int day, bool* hidden);
// The area in which a point is on the grid: whole column groups, from 2 pixels above the first
// row's box.
Rect GridHitRect(const Worksheet& ws, const View& v);
// Whether (x, y) lies on a cell of the grid. The name index is written out once the point is
// on a grid row and the day index once it is on a day column, even when the result is a miss.
bool CellAtPoint(const Worksheet& ws, const View& v, int x, int y, int16_t* name, int16_t* day);

// The macro area. Its top below the grid.
int MacroAreaTop(const View& v);
// The sunken text frame of macro k; its right and bottom edges are part of it.
Rect MacroTextRect(const View& v, int k);
// The inside of macro k's frame, where its text is shown.
Rect MacroTextInside(const View& v, int k);
// The face of macro k's button.
Rect MacroButtonRect(const View& v, int k);
// Whether (x, y) lies on the sunken frame of a macro text on screen, and which macro it is.
bool MacroTextAtPoint(const View& v, int macroRows, int x, int y, int* macro);

// The one-pixel-larger box that FillBox needs to cover r's [left, right) by [top, bottom).
inline Rect FillRect(const Rect& r) {
  return {r.left, r.top, r.right + 1, r.bottom + 1};
}

}  // namespace dl
