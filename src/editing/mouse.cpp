#include "editing/mouse.h"

#include <algorithm>
#include <cstring>

#include "display/edit_buttons.h"
#include "display/layout.h"
#include "display/repaint.h"
#include "editing/block_buffer.h"
#include "editing/keyboard.h"
#include "editing/selector.h"
#include "model/edit_history.h"
#include "shell/app.h"

namespace dl {

namespace {

// The least time between two automatic scroll steps of a drag.
constexpr uint32_t kScrollStepMilliseconds = 4;

int MacroRows(const App& app) {
  return MacroRowsShown(app.settings.MacroRowsOnScreen);
}

void SelectClickedCell(App& app) {
  View& v = app.view;
  PendingMoveRecord& pm = v.PendingMove;
  pm.CellClicked = 1;
  if (pm.TargetName == v.SelectorName && pm.TargetDay == v.SelectorDay) return;
  int16_t direction = 0;
  if (pm.TargetDay > v.SelectorDay) direction |= kMoveRight;
  if (pm.TargetDay < v.SelectorDay) direction |= kMoveLeft;
  if (pm.TargetName > v.SelectorName) direction |= kMoveDown;
  if (pm.TargetName < v.SelectorName) direction |= kMoveUp;
  pm.MoveDirection = direction;
  RepaintRegions(app, RepaintSelectorOff | RepaintSelectorMove | RepaintSelectorOn);
}

// A click that selected no cell: the status-line boxes and the macro texts open the editor.
void OpenInputAt(App& app, int x, int y) {
  const int16_t limit = static_cast<int16_t>(CellTextLength[app.ws.FieldSize]);
  int macro = 0;
  int box = StatusBoxAtPoint(x, y);
  if (box == 0) {
    RunMainWindowInput(app, InputKind::NameNumber, 0, 3);
  } else if (box == 1) {
    RunMainWindowInput(app, InputKind::DayNumber, 0, 3);
  } else if (box == 2) {
    RunMainWindowInput(app, InputKind::EditBuffer, 0, limit);
  } else if (app.ws.FieldSize != 0 && MacroTextAtPoint(app.view, MacroRows(app), x, y, &macro)) {
    app.view.EditedMacro = static_cast<int16_t>(macro);
    RunMainWindowInput(app, InputKind::MacroText, 0, limit);
  }
}

}  // namespace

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

void HandleButtonDown(App& app, int x, int y, Modifiers keys) {
  Worksheet& ws = app.ws;
  View& v = app.view;
  if (ws.NameCount == 0) return;
  ButtonArray& buttons = *app.Buttons;
  if (v.BlockTagged == 1) {
    // The click only ends the tag: its button-up must not select a cell or open an editor.
    v.IgnoreButtonUp = 1;
    if (buttons[kCutButton].hitTest(x, y)) {
      BlockCommand(app, kBlockCut);
    } else if (buttons[kCopyButton].hitTest(x, y)) {
      BlockCommand(app, kBlockCopy);
    } else {
      DropTag(app);
    }
    return;
  }
  int16_t name = 0, day = 0;
  if (keys.shift && CellAtPoint(app.ws, app.view, x, y, &name, &day)) {
    v.BlockAnchor = {name, day};
    v.BlockCorner = {name, day};
    v.LastScrollTick = app.platform.clock.tickCount();
    v.SavedFirstName = v.FirstVisibleName;
    v.SavedFirstDay = v.FirstVisibleDay;
    v.Tagging = 1;
    v.BlockTagged = 1;
    RepaintRegions(app, RepaintCells);
    return;
  }
  if (buttons[kPasteButton].hitTest(x, y)) {
    BlockCommand(app, kBlockPaste);
    return;
  }
  if (ws.FieldSize == 0 || !SelectorOnPerson(app.ws, app.view)) return;
  for (int k = 0; k < kMacroButtons; ++k) {
    if (!buttons[k].hitTest(x, y)) continue;
    ApplyMacroToSelector(app, k);
    AutoMoveSelector(app);
    return;
  }
}

void HandleButtonUp(App& app, int x, int y) {
  View& v = app.view;
  PendingMoveRecord& pm = v.PendingMove;
  pm.CellClicked = 0;
  if (v.IgnoreButtonUp != 1) {
    if (v.Tagging == 1) {
      EndTagging(app);
    } else if (v.BlockTagged == 0) {
      if (CellAtPoint(app.ws, app.view, x, y, &pm.TargetName, &pm.TargetDay)) {
        SelectClickedCell(app);
      } else {
        OpenInputAt(app, x, y);
      }
    }
  }
  v.IgnoreButtonUp = 0;
}

void HandleDoubleClick(App& app) {
  Worksheet& ws = app.ws;
  View& v = app.view;
  if (v.PendingMove.CellClicked != 1 || !SelectorOnPerson(app.ws, app.view)) return;
  {
    EditStep step(app.history, ws, v);
    std::memcpy(ws.cell(v.SelectorName, v.SelectorDay), ws.EditBuffer.data(), kCellLength);
  }
  ws.Altered = 1;
  RepaintRegions(app, RepaintSelectorOn);
  AutoMoveSelector(app);
  v.IgnoreButtonUp = 1;
}

void HandleDrag(App& app, int x, int y, Modifiers keys) {
  View& v = app.view;
  if (v.Tagging != 1 || !keys.leftButton) return;
  int16_t name = 0, day = 0;
  if (CellAtPoint(app.ws, app.view, x, y, &name, &day)) {
    if (name == v.BlockCorner.name && day == v.BlockCorner.day) return;
    v.BlockCorner = {name, day};
    RepaintRegions(app, RepaintCells);
    return;
  }
  uint32_t now = app.platform.clock.tickCount();
  if (now - v.LastScrollTick < kScrollStepMilliseconds) return;
  v.LastScrollTick = now;
  const int g = DaysPerGroup[app.ws.FieldSize];
  unsigned directions = AutoScrollDirection(app.ws, app.view, x, y);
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
    v.BlockCorner.day = static_cast<int16_t>(v.FirstVisibleDay + g * v.VisibleGroups);
    v.FirstVisibleDay = static_cast<int16_t>(v.FirstVisibleDay + g);
    mask |= RepaintCells | RepaintDateHeader;
  }
  if (directions & kScrollDown) {
    v.BlockCorner.name = static_cast<int16_t>(v.FirstVisibleName + v.VisibleRows);
    v.FirstVisibleName = static_cast<int16_t>(v.FirstVisibleName + 1);
    mask |= RepaintNamesAndCells;
  }
  if ((mask & RepaintCells) && (mask & RepaintNamesAndCells)) mask &= ~RepaintCells;
  if (mask != 0) RepaintRegions(app, mask);
}

void HandleRightClick(App& app, int x, int y) {
  Worksheet& ws = app.ws;
  int16_t name = 0, day = 0;
  int macro = 0;
  if (CellAtPoint(app.ws, app.view, x, y, &name, &day) && !ws.isLabel(name)) {
    std::memcpy(ws.EditBuffer.data(), ws.cell(name, day), kCellLength);
    ws.EditBuffer[kCellLength] = 0;
  } else if (ws.FieldSize != 0 && MacroTextAtPoint(app.view, MacroRows(app), x, y, &macro)) {
    FillCellText(ws.EditBuffer.data(), {ws.macro(macro), kCellLength});
  } else {
    return;
  }
  PaintBufferText(app);
}

}  // namespace dl
