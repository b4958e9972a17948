#include "editing/keyboard.h"

#include <cstring>
#include <string>

#include "display/layout.h"
#include "display/repaint.h"
#include "editing/block_buffer.h"
#include "editing/in_place_input.h"
#include "editing/selector.h"
#include "model/text.h"
#include "shell/app.h"

namespace dl {

namespace {

void ClearSelectorCell(App& app) {
  const View& v = app.view;
  if (v.SelectorName >= app.ws.NameCount || v.SelectorDay >= app.ws.DayCount) return;
  if (app.ws.isLabel(v.SelectorName)) return;
  std::memset(app.ws.cell(v.SelectorName, v.SelectorDay), ' ', kCellLength);
  RepaintRegions(app, RepaintSelectorOn);
  app.ws.Altered = 1;
}

// The editor over a box of the status line or the macro area: 2 pixels wider and 4 higher, so
// that its border surrounds the box.
Rect AroundBox(App& app, const Rect& box) {
  Point p = app.platform.window.clientToScreen({box.left, box.top - 2});
  return {p.x, p.y, p.x + box.width() + 2, p.y + box.height() + 4};
}

int PlaceInput(App& app, int16_t kind, Rect& placement) {
  bool refused = false;
  Rect box;
  switch (kind) {
    case kInputCell: {
      box = CellRect(app.ws, app.view, app.view.SelectorName, app.view.SelectorDay, &refused);
      if (refused || app.ws.isLabel(app.view.SelectorName)) return 1;
      // A cell's editor is 4 pixels wider and 6 higher than the cell, centred over it.
      Point p = app.platform.window.clientToScreen({box.left - 2, box.top - 3});
      placement = {p.x, p.y, p.x + box.width() + 4, p.y + box.height() + 6};
      return 0;
    }
    case kInputNameNumber:
    case kInputDayNumber:
    case kInputEditBuffer:
      box = StatusBoxRect(kind - kInputNameNumber);
      break;
    case kInputMacroText:
      box = MacroTextRect(app.view, app.view.EditedMacro);
      break;
    default:
      return 1;
  }
  if (!FitsClient(app.platform.window.clientSize(), box)) return 1;
  placement = AroundBox(app, box);
  return 0;
}

std::string FetchInput(App& app, int16_t kind) {
  switch (kind) {
    case kInputNameNumber:
      return NumberText(static_cast<int16_t>(app.view.SelectorName + 1), 0, 3);
    case kInputDayNumber:
      return NumberText(static_cast<int16_t>(app.view.SelectorDay + 1), 0, 3);
    case kInputEditBuffer:
      return std::string(app.ws.EditBuffer.data(), strnlen(app.ws.EditBuffer.data(), 11));
    case kInputMacroText: {
      const char* macro = app.ws.macro(app.view.EditedMacro);
      return std::string(macro, static_cast<size_t>(CellTextLength[app.ws.FieldSize]));
    }
    default:
      return {};
  }
}

int16_t AcceptInput(App& app, int16_t kind, std::string_view text) {
  Worksheet& ws = app.ws;
  switch (kind) {
    case kInputCell: {
      char* cell = ws.cell(app.view.SelectorName, app.view.SelectorDay);
      FillCellText(cell, text);
      if (ws.FieldSize == 0 && cell[0] != ' ') cell[0] = '#';
      std::memcpy(ws.EditBuffer.data(), cell, kCellLength);
      ws.EditBuffer[kCellLength] = 0;
      ws.Altered = 1;
      return 0;
    }
    case kInputNameNumber:
    case kInputDayNumber:
      return static_cast<int16_t>(LeadingNumber(text) - 1);
    case kInputEditBuffer:
      FillCellText(ws.EditBuffer.data(), text);
      ws.EditBuffer[kCellLength] = 0;
      return 0;
    case kInputMacroText:
      StoreMacroText(ws, app.view.EditedMacro, text);
      return 0;
    default:
      return -1;
  }
}

void AfterInput(App& app, int16_t kind, int16_t result) {
  switch (kind) {
    case kInputCell:
      RepaintRegions(app, RepaintSelectorOn);
      PaintBufferText(app);
      AutoMoveSelector(app);
      break;
    case kInputNameNumber:
      MoveSelector(app, kMoveToName, result);
      break;
    case kInputDayNumber:
      MoveSelector(app, kMoveToDay, result);
      break;
    case kInputEditBuffer:
      PaintBufferText(app);
      break;
    case kInputMacroText:
      app.ws.Altered = 1;
      RepaintRegions(app, RepaintMacroTexts);
      break;
    default:
      break;
  }
}

int MoveForKey(Key key, bool ctrl) {
  switch (key) {
    case Key::PageUp:
      return ctrl ? kMoveFirstName : kMoveHalfScreenUp;
    case Key::PageDown:
      return ctrl ? kMoveLastName : kMoveHalfScreenDown;
    case Key::Home:
      return ctrl ? kMoveFirstDay : 0;
    case Key::End:
      return ctrl ? kMoveLastDay : 0;
    case Key::Left:
      return ctrl ? kMoveWeekLeft : kMoveDayLeft;
    case Key::Right:
      return ctrl ? kMoveWeekRight : kMoveDayRight;
    case Key::Up:
      return ctrl ? 0 : kMoveNameUp;
    case Key::Down:
      return ctrl ? 0 : kMoveNameDown;
    default:
      return 0;
  }
}

int TagMoveForKey(Key key) {
  switch (key) {
    case Key::PageUp:
      return kMoveHalfScreenUp;
    case Key::PageDown:
      return kMoveHalfScreenDown;
    case Key::End:
      return kMoveLastDay;
    case Key::Home:
      return kMoveFirstDay;
    case Key::Left:
      return kMoveDayLeft;
    case Key::Up:
      return kMoveNameUp;
    case Key::Right:
      return kMoveDayRight;
    case Key::Down:
      return kMoveNameDown;
    default:
      return 0;
  }
}

}  // namespace

void HandleKey(App& app, Key key, bool down, bool altHeld) {
  if (altHeld) return;
  View& v = app.view;
  Window& w = app.platform.window;
  if (!down) {
    if (v.Tagging == 1 && v.TaggingByKeys == 1 && key == Key::Shift) EndTagging(app);
    return;
  }
  if (w.isKeyDown(Key::Shift)) {
    int command = TagMoveForKey(key);
    if (command != 0) ExtendTagByKey(app, command);
    return;
  }
  if (v.Tagging == 1) return;
  if (v.BlockTagged == 1) {
    // Delete cuts a tagged block into the block buffer; it never clears the selector's cell then.
    if (key == Key::Delete) {
      BlockCommand(app, kBlockCut);
      return;
    }
    DropTag(app);
  }
  if (key == Key::Delete) {
    ClearSelectorCell(app);
    return;
  }
  int command = MoveForKey(key, w.isKeyDown(Key::Control));
  if (command != 0) MoveSelector(app, command);
}

void HandleCharacter(App& app, int code) {
  if (!SelectorOnPerson(app.ws, app.view)) return;
  Worksheet& ws = app.ws;
  if (code >= 32 && code <= 127) {
    char first = static_cast<char>(code);
    if (ws.FieldSize == 0 && code != ' ') first = '#';
    RunMainWindowInput(app, kInputCell, first, static_cast<int16_t>(CellTextLength[ws.FieldSize]));
  } else if (code >= 1 && code <= 10) {
    ApplyMacroToSelector(app, code - 1);
  } else if (code == 24) {
    std::memcpy(ws.cell(app.view.SelectorName, app.view.SelectorDay), ws.EditBuffer.data(),
                kCellLength);
    ws.Altered = 1;
    RepaintRegions(app, RepaintSelectorOn);
  }
}

int16_t RunMainWindowInput(App& app, int16_t kind, char firstCharacter, int16_t limit) {
  InPlaceCallbacks callbacks;
  callbacks.place = [&app](int16_t k, Rect& placement) { return PlaceInput(app, k, placement); };
  callbacks.fetch = [&app](int16_t k) { return FetchInput(app, k); };
  callbacks.accept = [&app](int16_t k, std::string_view text) { return AcceptInput(app, k, text); };
  callbacks.after = [&app](int16_t k, int16_t result) { AfterInput(app, k, result); };
  return RunInPlaceInput(app.platform.dialogs, kind, firstCharacter, limit, callbacks);
}

void ApplyMacroToSelector(App& app, int k) {
  Worksheet& ws = app.ws;
  (*app.Buttons)[k].press(app.platform.window, app.platform.clock);
  char* cell = ws.cell(app.view.SelectorName, app.view.SelectorDay);
  FillCellText(cell, std::string_view(ws.macro(k), kCellLength));
  std::memcpy(ws.EditBuffer.data(), cell, kCellLength);
  ws.Altered = 1;
  RepaintRegions(app, RepaintSelectorOn);
  PaintBufferText(app);
}

}  // namespace dl
