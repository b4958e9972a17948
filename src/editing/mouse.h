#pragma once
// The mouse on the main window: selecting a cell, tagging a block by dragging, the edit and
// macro buttons, the double-click and right-click shortcuts, and the boxes that open the
// in-place input.
#include <cstdint>

#include "display/damage.h"
#include "editing/editing_services.h"
#include "model/edit_history.h"
#include "model/view.h"
#include "model/worksheet.h"
#include "platform/clock.h"
#include "platform/geometry.h"
#include "platform/input.h"

namespace dl {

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
void HandleButtonDown(Worksheet& ws, View& v, EditHistory& history, Damage& damage,
                      const EditingServices& services, int x, int y, Modifiers keys);
void HandleButtonUp(Worksheet& ws, View& v, EditHistory& history, Damage& damage,
                    const EditingServices& services, int x, int y);
void HandleDoubleClick(Worksheet& ws, View& v, EditHistory& history, Damage& damage,
                       int selectorAutoMove);
void HandleDrag(const Worksheet& ws, View& v, Damage& damage, Clock& clock, int x, int y,
                Modifiers keys);
void HandleRightClick(Worksheet& ws, View& v, Damage& damage, int macroRowsOnScreen, int x, int y);

}  // namespace dl
