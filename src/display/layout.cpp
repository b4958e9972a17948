/*
 * Works out where everything in the main window lies, in client pixels, and paints nothing itself.
 * ComputeLayout stores in the View how many rows, column groups and days fit, and the grid and
 * macro functions derive their rectangles from those counts, so it has to run after a size or
 * field size change and before them. The status line and date label boxes are constants. Hit tests
 * reverse the placing functions: the status and macro ones search the same rectangles, while
 * CellAtPoint divides the coordinates.
 */
#include "display/layout.h"

#include <algorithm>

namespace dl {

namespace {

constexpr Rect kStatusFrames[kStatusBoxes] = {
    {8, 2, 108, 19}, {116, 2, 216, 19}, {224, 2, 394, 19}};
constexpr Rect kStatusLabels[kStatusBoxes] = {
    {10, 4, 70, 18}, {110, 4, 170, 18}, {206, 4, 266, 18}};
constexpr Rect kStatusValues[kStatusBoxes] = {
    {70, 4, 108, 18}, {170, 4, 216, 18}, {266, 4, 394, 18}};
constexpr Rect kStatusNumbers[2] = {{70, 4, 103, 18}, {170, 4, 203, 18}};
constexpr Rect kEditButtons[3] = {{404, 2, 421, 19}, {427, 2, 444, 19}, {404, 2, 421, 19}};
// The three lines of the date header.
constexpr int kHeaderLineTops[3] = {26, 41, 56};
constexpr int kHeaderTop = 26;
constexpr int kHeaderBottom = 70;
constexpr int kMacroColumnStep = 123;

}  // namespace

// Only whole rows and groups count. With FieldSize 1, two macro rows and a client of 640 by 480,
// 36 pixels are reserved, (480 - 77 - 36) / 15 gives 24 rows and (640 - 114) / 100 gives 5 groups.
// A client too small for the fixed parts gives 0, not a negative count.
void ComputeLayout(View& view, const Worksheet& ws, Size client, int macroRowsOnScreen) {
  int mode = ws.FieldSize;
  int reserve = mode != 0 ? macroRowsOnScreen * kMacroRowHeight : 0;
  int rows = (client.height - 77 - reserve) / kRowHeight;
  int groups = (client.width - 114) / GroupWidth[mode];
  view.VisibleRows = static_cast<int16_t>(rows < 0 ? 0 : rows);
  view.VisibleGroups = static_cast<int16_t>(groups < 0 ? 0 : groups);
  view.VisibleDays = static_cast<int16_t>(DaysPerGroup[mode] * view.VisibleGroups);
}

void KeepSelectorOnScreen(View& v) {
  int lastName = v.FirstVisibleName + v.VisibleRows - 1;
  // The second test fails when no row fits, because lastName is then FirstVisibleName - 1. With
  // first name 10 and 5 rows, a selector at 20 moves to 14; one above the view is left alone.
  if (lastName < v.SelectorName && lastName >= v.FirstVisibleName) {
    v.SelectorName = static_cast<int16_t>(lastName);
  }
  int lastDay = v.FirstVisibleDay + v.VisibleDays - 1;
  if (lastDay < v.SelectorDay && lastDay >= v.FirstVisibleDay) {
    v.SelectorDay = static_cast<int16_t>(lastDay);
  }
}

int MacroRowsShown(int macroRowsOnScreen) {
  return std::clamp<int>(macroRowsOnScreen, 0, kMacroButtons / kMacrosPerRow);
}

Rect CellEditorRect(const Rect& cell) {
  return {cell.left - 2, cell.top - 3, cell.left - 2 + cell.width() + 4,
          cell.top - 3 + cell.height() + 6};
}

Rect BoxEditorRect(const Rect& box) {
  return {box.left, box.top - 2, box.left + box.width() + 2, box.top - 2 + box.height() + 4};
}

// An edge equal to the client's width or height still fits.
bool FitsClient(Size client, const Rect& r) {
  return r.right <= client.width && r.bottom <= client.height;
}

Rect StatusFrameRect(int box) {
  return kStatusFrames[box];
}

Rect StatusLabelRect(int box) {
  return kStatusLabels[box];
}

// An index outside the table gets a rectangle of zero height; the neighbouring lookups do no such
// check and need a valid index.
Rect StatusBoxRect(int box) {
  return box >= 0 && box < kStatusBoxes ? kStatusValues[box] : Rect{0, 0, 30000, 0};
}

Rect StatusNumberRect(int box) {
  return kStatusNumbers[box];
}

Rect BufferTextRect() {
  return {266, 4, 391, 18};
}

int StatusBoxAtPoint(int x, int y) {
  for (int box = 0; box < kStatusBoxes; ++box) {
    const Rect& r = kStatusFrames[box];
    if (r.left <= x && x <= r.right && r.top <= y && y <= r.bottom) return box;
  }
  return -1;
}

Rect EditButtonRect(int i) {
  return kEditButtons[i];
}

Rect FirstDateLabelRect() {
  return {10, 26, 106, 39};
}

Rect FirstDateRect() {
  return {10, 41, 106, 54};
}

Rect HeaderGroupRect(int fieldSize, int group) {
  int x = kFirstGroupLeft + 1 + group * GroupWidth[fieldSize];
  return {x, kHeaderTop, x + GroupWidth[fieldSize] - 1, kHeaderBottom};
}

// Day boxes start one pixel right of the cells below them. For FieldSize 0, group 1, inGroup 2 the
// left edge is 111 + 100 + 3 + 26 = 240, where CellRect gives 239.
Rect HeaderDayRect(int fieldSize, int group, int inGroup, int line) {
  int left = HeaderGroupRect(fieldSize, group).left + GroupMargin[fieldSize] +
             inGroup * CellStep[fieldSize];
  int top = kHeaderLineTops[line];
  return {left, top, left + CellWidth[fieldSize], top + 13};
}

int GridRight(const Worksheet& ws, const View& v) {
  return v.VisibleGroups * GroupWidth[ws.FieldSize] + kFirstGroupLeft - 1;
}

int GridBottom(const View& v) {
  return v.VisibleRows * kRowHeight + kFirstRowTop + 1;
}

// The right edge equals GroupLineX for g = VisibleGroups, so the frame's right line and the
// closing separator share a column.
Rect GridFrameRect(const Worksheet& ws, const View& v) {
  return {10, kGridFrameTop, GridRight(ws, v) + 1, GridBottom(v)};
}

// Row 0 gives 71 and row 1 gives 86, directly below the first row's box, which covers 73 to 85.
int RowGrooveY(int row) {
  return kGridFrameTop + 1 + kRowHeight * row;
}

int GroupLineX(int fieldSize, int group) {
  return kFirstGroupLeft + group * GroupWidth[fieldSize];
}

Rect NameRect(int row) {
  int top = kFirstRowTop + kRowHeight * row;
  return {14, top, 106, top + 13};
}

Rect CellRect(const Worksheet& ws, const View& v, int name, int day, bool* hidden) {
  int mode = ws.FieldSize;
  int offset = day - v.FirstVisibleDay;
  int perGroup = DaysPerGroup[mode];
  // Floor division keeps days left of the view on the left of the grid.
  int group = offset >= 0 ? offset / perGroup : -((-offset + perGroup - 1) / perGroup);
  // Stays within 0 to perGroup - 1 for negative offsets too: with seven days per group, offset -1
  // gives group -1 and inGroup 6.
  int inGroup = offset - group * perGroup;
  Rect r;
  r.left =
      kFirstGroupLeft + GroupMargin[mode] + group * GroupWidth[mode] + inGroup * CellStep[mode];
  r.right = r.left + CellWidth[mode];
  r.top = kFirstRowTop + kRowHeight * (name - v.FirstVisibleName);
  r.bottom = r.top + 13;
  // The rectangle is filled in for a hidden cell as well; callers that don't need the flag may
  // pass null.
  if (hidden) {
    *hidden = name < v.FirstVisibleName || name >= ws.NameCount ||
              name >= v.FirstVisibleName + v.VisibleRows || day < v.FirstVisibleDay ||
              day >= ws.DayCount || day >= v.FirstVisibleDay + v.VisibleDays;
  }
  return r;
}

Rect GridHitRect(const Worksheet& ws, const View& v) {
  return {kFirstGroupLeft, kGridHitTop,
          kFirstGroupLeft + GroupWidth[ws.FieldSize] * v.VisibleGroups,
          kGridHitTop + v.VisibleRows * kRowHeight};
}

// For FieldSize 0, x = 250 gives xx = 140, so group 1 and (40 - 3) / 13 = 2 within it; y = 100
// gives screen row (100 - 71) / 15 = 1. In field sizes 2 and 3 the step of 1000 exceeds the group
// width, so inGroup is 0 everywhere in a group.
bool CellAtPoint(const Worksheet& ws, const View& v, int x, int y, int16_t* name, int16_t* day) {
  const int mode = ws.FieldSize;
  const Rect area = GridHitRect(ws, v);
  if (y < area.top || y >= area.bottom) return false;
  int n = (y - area.top) / kRowHeight + v.FirstVisibleName;
  *name = static_cast<int16_t>(n);
  if (n >= ws.NameCount) return false;
  if (x < area.left || x >= area.right) return false;
  int xx = x - area.left;
  int group = xx / GroupWidth[mode];
  // Cells start GroupMargin pixels into their group, so the hit columns do too: a click on a
  // cell's last pixels selects that cell. The margins before the first and after the last cell
  // of a group belong to those cells.
  int inGroup = std::clamp((xx % GroupWidth[mode] - GroupMargin[mode]) / CellStep[mode], 0,
                           DaysPerGroup[mode] - 1);
  int d = group * DaysPerGroup[mode] + inGroup + v.FirstVisibleDay;
  *day = static_cast<int16_t>(d);
  return d < ws.DayCount;
}

int MacroAreaTop(const View& v) {
  return v.VisibleRows * kRowHeight + 76;
}

// Macros run left to right, five to a row: k = 7 is column 2 of the second row, with its left edge
// at 34 + 246 = 280.
Rect MacroTextRect(const View& v, int k) {
  int j = k % kMacrosPerRow;
  int y = MacroAreaTop(v) + kMacroRowHeight * (k / kMacrosPerRow);
  return {34 + kMacroColumnStep * j, y, 125 + kMacroColumnStep * j, y + 17};
}

Rect MacroTextInside(const View& v, int k) {
  Rect frame = MacroTextRect(v, k);
  return {frame.left + 5, frame.top + 2, frame.right - 5, frame.bottom - 2};
}

Rect MacroButtonRect(const View& v, int k) {
  Rect frame = MacroTextRect(v, k);
  return {frame.left - 24, frame.top, frame.left - 4, frame.top + 16};
}

// Frames are 18 pixels high with both edges counted, equal to the row step, so rows touch without
// overlapping. On a miss *macro is not written.
bool MacroTextAtPoint(const View& v, int macroRows, int x, int y, int* macro) {
  for (int i = 0; i < macroRows; ++i) {
    for (int j = 0; j < kMacrosPerRow; ++j) {
      int k = kMacrosPerRow * i + j;
      Rect r = MacroTextRect(v, k);
      if (r.top <= y && y <= r.bottom && r.left <= x && x <= r.right) {
        *macro = k;
        return true;
      }
    }
  }
  return false;
}

}  // namespace dl
