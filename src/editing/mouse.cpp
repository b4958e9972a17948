/*
 * Turns mouse events into cell selection, block tags, edits and in-place inputs. A press handles
 * buttons and starts a tag, while selecting a cell or opening an input waits for the release.
 * HandleButtonDown, HandleButtonUp and HandleDrag share state in the View: Tagging marks a drag in
 * progress, and IgnoreButtonUp makes the next release do nothing. PendingMove.CellClicked, set by
 * a release that selected a cell, is what lets the following double-click write into it.
 */
#include "editing/mouse.h"

#include <algorithm>
#include <cstring>

#include "display/damage.h"
#include "display/edit_buttons.h"
#include "display/layout.h"
#include "editing/block_buffer.h"
#include "editing/keyboard.h"
#include "editing/selector.h"
#include "model/edit_history.h"

namespace dl {

namespace {

// The least time between two automatic scroll steps of a drag.
constexpr uint32_t kScrollStepMilliseconds = 4;

// Expects the clicked cell in PendingMove's target fields, where HandleButtonUp has CellAtPoint
// put it.
void SelectClickedCell(View& v, Damage& damage) {
  PendingMoveRecord& pm = v.PendingMove;
  // Set before the early return, so a double-click also works on the cell that is already
  // selected.
  pm.CellClicked = true;
  if (pm.TargetName == v.SelectorName && pm.TargetDay == v.SelectorDay) return;
  // A diagonal click records two bits: from name 2, day 5 to name 4, day 3 gives kMoveLeft with
  // kMoveDown. AutoMoveSelector later picks one of them.
  int16_t direction = 0;
  if (pm.TargetDay > v.SelectorDay) direction |= kMoveRight;
  if (pm.TargetDay < v.SelectorDay) direction |= kMoveLeft;
  if (pm.TargetName > v.SelectorName) direction |= kMoveDown;
  if (pm.TargetName < v.SelectorName) direction |= kMoveUp;
  pm.MoveDirection = direction;
  // Taken before the selector is overwritten, because markMove needs the cell being left.
  const CellPosition from{v.SelectorName, v.SelectorDay};
  v.SelectorName = pm.TargetName;
  v.SelectorDay = pm.TargetDay;
  damage.markMove(v, from, RepaintSelectorOff | RepaintSelectorMove | RepaintSelectorOn);
}

// A click that selected no cell: the status-line boxes and the macro texts open the editor.
void OpenInputAt(Worksheet& ws, View& v, EditHistory& history, Damage& damage,
                 const EditingServices& services, int x, int y) {
  auto open = [&](InputKind kind, int16_t limit) {
    RunMainWindowInput(ws, v, history, damage, services, kind, 0, limit);
  };
  const int16_t limit = static_cast<int16_t>(CellTextLength[ws.FieldSize]);
  int macro = 0;
  int box = StatusBoxAtPoint(x, y);
  if (box == 0) {
    open(InputKind::NameNumber, 3);
  } else if (box == 1) {
    open(InputKind::DayNumber, 3);
  } else if (box == 2) {
    open(InputKind::EditBuffer, limit);
  } else if (ws.FieldSize != 0 &&
             MacroTextAtPoint(v, MacroRowsShown(services.macroRowsOnScreen), x, y, &macro)) {
    // Must be set before the input opens, since the call passes only the kind and not which macro
    // was hit.
    v.EditedMacro = static_cast<int16_t>(macro);
    open(InputKind::MacroText, limit);
  }
}

}  // namespace

// A point beyond a corner gives two directions at once. Each bit also needs something left to
// show: with the first visible name at 10, 20 rows and 30 names, 10 + 20 is not below 30, so there
// is no scroll down.
unsigned AutoScrollDirection(const Worksheet& ws, const View& v, int x, int y) {
  const Rect area = GridHitRect(ws, v);
  unsigned directions = 0;
  if (y < area.top && v.FirstVisibleName > 0) directions |= kScrollUp;
  if (y >= area.bottom && v.FirstVisibleName + v.VisibleRows < ws.NameCount) {
    directions |= kScrollDown;
  }
  if (x < area.left && v.FirstVisibleDay > 0) directions |= kScrollLeft;
  if (x >= area.right &&
      v.FirstVisibleDay + DaysPerGroup[ws.FieldSize] * v.VisibleGroups < ws.DayCount) {
    directions |= kScrollRight;
  }
  return directions;
}

// The tests run in a fixed order: an existing tag takes the press first, then Shift over a cell,
// then the paste button, and last the macro buttons.
void HandleButtonDown(Worksheet& ws, View& v, EditHistory& history, Damage& damage,
                      const EditingServices& services, int x, int y, Modifiers keys) {
  if (ws.NameCount == 0) return;
  ButtonArray& buttons = services.buttons;
  auto block = [&](int operation) {
    BlockCommand(ws, v, history, damage, services.window, services.boxes, services.memory,
                 services.clipboard, operation);
  };
  if (v.BlockTagged) {
    // The click only ends the tag: its button-up must not select a cell or open an editor.
    v.IgnoreButtonUp = true;
    if (buttons[kCutButton].hitTest(x, y)) {
      block(kBlockCut);
    } else if (buttons[kCopyButton].hitTest(x, y)) {
      block(kBlockCopy);
    } else {
      DropTag(ws, v, damage, services.window);
    }
    return;
  }
  int16_t name = 0, day = 0;
  // The block starts as a single cell, with anchor and corner equal; HandleDrag then moves only
  // the corner. The view origin is saved because the drag may scroll it.
  if (keys.shift && CellAtPoint(ws, v, x, y, &name, &day)) {
    v.BlockAnchor = {name, day};
    v.BlockCorner = {name, day};
    v.LastScrollTick = services.clock.tickCount();
    v.SavedFirstName = v.FirstVisibleName;
    v.SavedFirstDay = v.FirstVisibleDay;
    v.Tagging = true;
    v.BlockTagged = true;
    damage.mark(v, RepaintCells);
    return;
  }
  if (buttons[kPasteButton].hitTest(x, y)) {
    block(kBlockPaste);
    return;
  }
  // ApplyMacroToSelector requires a selector on a person's row, so the macro buttons are not even
  // tested otherwise.
  if (ws.FieldSize == 0 || !SelectorOnPerson(ws, v)) return;
  for (int k = 0; k < kMacroButtons; ++k) {
    if (!buttons[k].hitTest(x, y)) continue;
    ApplyMacroToSelector(ws, v, history, damage, services, k);
    AutoMoveSelector(ws, v, damage, services.selectorAutoMove);
    return;
  }
}

// A release ends a running tag, selects the cell under the pointer or opens an input, in that
// order of preference.
void HandleButtonUp(Worksheet& ws, View& v, EditHistory& history, Damage& damage,
                    const EditingServices& services, int x, int y) {
  PendingMoveRecord& pm = v.PendingMove;
  // Cleared first and set again only by SelectClickedCell, so a release that ended a tag or opened
  // an input cannot be followed by a double-click edit.
  pm.CellClicked = false;
  if (!v.IgnoreButtonUp) {
    if (v.Tagging) {
      EndTagging(ws, v, damage, services.window);
    } else if (!v.BlockTagged) {
      if (CellAtPoint(ws, v, x, y, &pm.TargetName, &pm.TargetDay)) {
        SelectClickedCell(v, damage);
      } else {
        OpenInputAt(ws, v, history, damage, services, x, y);
      }
    }
  }
  // The flag covers one release only; left set, it would swallow the next click too.
  v.IgnoreButtonUp = false;
}

// Writes the edit buffer into the selector's cell, relying on the first click of the pair to have
// put the selector there.
void HandleDoubleClick(Worksheet& ws, View& v, EditHistory& history, Damage& damage,
                       int selectorAutoMove) {
  if (!v.PendingMove.CellClicked || !SelectorOnPerson(ws, v)) return;
  {
    // The inner braces limit the edit step to the cell write, so it ends before the selector moves
    // on.
    EditStep step(history, ws, v);
    std::memcpy(ws.cell(v.SelectorName, v.SelectorDay), ws.EditBuffer.data(), kCellLength);
  }
  damage.mark(v, RepaintSelectorOn);
  AutoMoveSelector(ws, v, damage, selectorAutoMove);
  // The second release still lies over the old cell and would pull the selector back from where
  // the automatic move took it.
  v.IgnoreButtonUp = true;
}

// Inside the grid the block's corner follows the pointer. Outside it, the view scrolls one step at
// a time and takes the corner along.
void HandleDrag(const Worksheet& ws, View& v, Damage& damage, Clock& clock, int x, int y,
                Modifiers keys) {
  if (!v.Tagging || !keys.leftButton) return;
  int16_t name = 0, day = 0;
  if (CellAtPoint(ws, v, x, y, &name, &day)) {
    if (name == v.BlockCorner.name && day == v.BlockCorner.day) return;
    v.BlockCorner = {name, day};
    damage.mark(v, RepaintCells);
    return;
  }
  uint32_t now = clock.tickCount();
  // The unsigned difference stays right when the tick count wraps: from 0xFFFFFFFE to 3 it is 5,
  // so the step is due.
  if (now - v.LastScrollTick < kScrollStepMilliseconds) return;
  v.LastScrollTick = now;
  const int g = DaysPerGroup[ws.FieldSize];
  unsigned directions = AutoScrollDirection(ws, v, x, y);
  unsigned mask = 0;
  if (directions & kScrollLeft) {
    v.FirstVisibleDay = static_cast<int16_t>(v.FirstVisibleDay - g);
    v.BlockCorner.day = static_cast<int16_t>(v.BlockCorner.day - 1);
    mask |= RepaintCells | RepaintDateHeader;
  }
  if (directions & kScrollUp) {
    v.FirstVisibleName = static_cast<int16_t>(v.FirstVisibleName - 1);
    v.BlockCorner.name = v.FirstVisibleName;
    mask |= RepaintNamesAndCells;
  }
  if (directions & kScrollRight) {
    // Computed from the old origin, so the corner lands on the first day of the group about to
    // appear: origin 14, three groups of 7 days give corner 35, and the view then starts at 21.
    v.BlockCorner.day = static_cast<int16_t>(v.FirstVisibleDay + g * v.VisibleGroups);
    v.FirstVisibleDay = static_cast<int16_t>(v.FirstVisibleDay + g);
    mask |= RepaintCells | RepaintDateHeader;
  }
  if (directions & kScrollDown) {
    // Also uses the old origin: with 20 rows from name 0 the corner becomes 20, which is the
    // bottom row once the view starts at 1.
    v.BlockCorner.name = static_cast<int16_t>(v.FirstVisibleName + v.VisibleRows);
    v.FirstVisibleName = static_cast<int16_t>(v.FirstVisibleName + 1);
    mask |= RepaintNamesAndCells;
  }
  // A diagonal scroll asks for both regions; the one with the names is kept and the plain cells
  // are dropped, while the date header stays marked.
  if ((mask & RepaintCells) && (mask & RepaintNamesAndCells)) mask &= ~RepaintCells;
  if (mask != 0) damage.mark(v, mask);
}

// Picks up a cell or a macro into the edit buffer without changing the roster or moving the
// selector. Cells on label rows are not picked up, and a click on neither source leaves the buffer
// and the screen alone.
void HandleRightClick(Worksheet& ws, View& v, Damage& damage, int macroRowsOnScreen, int x, int y) {
  int16_t name = 0, day = 0;
  int macro = 0;
  if (CellAtPoint(ws, v, x, y, &name, &day) && !ws.isLabel(name)) {
    std::memcpy(ws.EditBuffer.data(), ws.cell(name, day), kCellLength);
    ws.EditBuffer[kCellLength] = 0;
  } else if (ws.FieldSize != 0 &&
             MacroTextAtPoint(v, MacroRowsShown(macroRowsOnScreen), x, y, &macro)) {
    FillCellText(ws.EditBuffer.data(), {ws.macro(macro), kCellLength});
  } else {
    return;
  }
  damage.markBufferText(v);
}

}  // namespace dl
