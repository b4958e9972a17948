#include "shell/undo.h"

#include <cstring>

#include "platform/message_boxes.h"
#include "resources/dutyloom/ids.h"
#include "resources/dutyloom/strings.h"
#include "shell/app.h"

namespace dl {

namespace {

void Finish(App& app, HistoryResult result, int16_t fieldSizeBefore) {
  if (result == HistoryResult::OutOfMemory)
    ShowAlert(app.platform.boxes, res::String(res::kUnableToAllocateMemory).data());
  if (result != HistoryResult::Done) return;
  Worksheet& ws = app.ws;
  // A buffer of another field size could write more into a cell than the worksheet shows, so it
  // is emptied as the Format command empties it.
  if (ws.FieldSize != fieldSizeBefore) {
    std::memset(ws.EditBuffer.data(), ' ', kCellLength);
    ws.EditBuffer[kCellLength] = 0;
  }
  Window& w = app.platform.window;
  w.setScrollRange(ScrollBar::Horizontal, 0, ws.DayCount, false);
  w.setScrollRange(ScrollBar::Vertical, 0, ws.NameCount, false);
  app.damage.markWholeWindow(app.view);
  ShowUndoState(app);
}

}  // namespace

void UndoCommand(App& app) {
  int16_t fieldSize = app.ws.FieldSize;
  Finish(app, app.history.undo(app.ws, app.view), fieldSize);
}

void RedoCommand(App& app) {
  int16_t fieldSize = app.ws.FieldSize;
  Finish(app, app.history.redo(app.ws, app.view), fieldSize);
}

void ShowUndoState(App& app) {
  app.platform.window.setMenuItemEnabled(res::kCmdUndo, app.history.canUndo());
  app.platform.window.setMenuItemEnabled(res::kCmdRedo, app.history.canRedo());
}

}  // namespace dl
