#pragma once
// The mouse on the main window: selecting a cell, tagging a block by dragging, the edit and
// macro buttons, the double-click and right-click shortcuts, and the boxes that open the
// in-place input.
#include <cstdint>

#include "model/view.h"
#include "model/worksheet.h"
#include "platform/geometry.h"
#include "platform/input.h"

namespace dl {

struct App;

// Directions of an automatic scroll while dragging out a block.
enum ScrollDirection : unsigned {
  kScrollLeft = 1,
  kScrollUp = 2,
  kScrollRight = 4,
  kScrollDown = 8,
};

// The ways the view can scroll towards a point outside the grid (ScrollDirection bits).
unsigned AutoScrollDirection(const Worksheet& ws, const View& v, int x, int y);

// The left button went down, came up, was double-clicked, or the mouse moved while a block is
// being dragged out; the right button came up.
void HandleButtonDown(App& app, int x, int y, Modifiers keys);
void HandleButtonUp(App& app, int x, int y);
void HandleDoubleClick(App& app);
void HandleDrag(App& app, int x, int y, Modifiers keys);
void HandleRightClick(App& app, int x, int y);

}  // namespace dl
