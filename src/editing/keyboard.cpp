#include "editing/keyboard.h"

#include <cstring>
#include <optional>
#include <string>

#include "display/layout.h"
#include "display/repaint.h"
#include "editing/block_buffer.h"
#include "editing/in_place_input.h"
#include "editing/selector.h"
#include "model/edit_history.h"
#include "model/text.h"
#include "shell/app.h"

namespace dl {

namespace {

void ClearSelectorCell(App& app) {
  const View& v = app.view;
  if (v.SelectorName >= app.ws.NameCount || v.SelectorDay >= app.ws.DayCount) return;
  if (app.ws.isLabel(v.SelectorName)) return;
  {
    EditStep step(app.history, app.ws, app.view);
    std::memset(app.ws.cell(v.SelectorName, v.SelectorDay), ' ', kCellLength);
  }
  RepaintRegions(app, RepaintSelectorOn);
  app.ws.Altered = 1;
}

// The editor over a box of the status line or the macro area: 2 pixels wider and 4 higher, so
// that its border surrounds the box.
Rect AroundBox(App& app, const Rect& box) {
  Point p = app.platform.window.clientToScreen({box.left, box.top - 2});
  return {p.x, p.y, p.x + box.width() + 2, p.y + box.height() + 4};
}

int PlaceInput(App& app, InputKind kind, Rect& placement) {
  bool refused = false;
  Rect box;
  switch (kind) {
    case InputKind::Cell: {
      box = CellRect(app.ws, app.view, app.view.SelectorName, app.view.SelectorDay, &refused);
      if (refused || app.ws.isLabel(app.view.SelectorName)) return 1;
      // A cell's editor is 4 pixels wider and 6 higher than the cell, centred over it.
      Point p = app.platform.window.clientToScreen({box.left - 2, box.top - 3});
      placement = {p.x, p.y, p.x + box.width() + 4, p.y + box.height() + 6};
      return 0;
    }
    case InputKind::NameNumber:
    case InputKind::DayNumber:
    case InputKind::EditBuffer:
      box = StatusBoxRect(static_cast<int>(kind) - static_cast<int>(InputKind::NameNumber));
      break;
    case InputKind::MacroText:
      box = MacroTextRect(app.view, app.view.EditedMacro);
      break;
    default:
      return 1;
  }
  if (!FitsClient(app.platform.window.clientSize(), box)) return 1;
  placement = AroundBox(app, box);
  return 0;
}

std::string FetchInput(App& app, InputKind kind) {
  switch (kind) {
    case InputKind::NameNumber:
      return NumberText(static_cast<int16_t>(app.view.SelectorName + 1), false, 3);
    case InputKind::DayNumber:
      return NumberText(static_cast<int16_t>(app.view.SelectorDay + 1), false, 3);
    case InputKind::EditBuffer:
      return std::string(app.ws.EditBuffer.data(), strnlen(app.ws.EditBuffer.data(), 11));
    case InputKind::MacroText: {
      const char* macro = app.ws.macro(app.view.EditedMacro);
      return std::string(macro, static_cast<size_t>(CellTextLength[app.ws.FieldSize]));
    }
    default:
      return {};
  }
}

int16_t AcceptInput(App& app, InputKind kind, std::string_view text) {
  Worksheet& ws = app.ws;
  switch (kind) {
    case InputKind::Cell: {
      EditStep step(app.history, ws, app.view);
      char* cell = ws.cell(app.view.SelectorName, app.view.SelectorDay);
      FillCellText(cell, text);
      if (ws.FieldSize == 0 && cell[0] != ' ') cell[0] = '#';
      std::memcpy(ws.EditBuffer.data(), cell, kCellLength);
      ws.EditBuffer[kCellLength] = 0;
      ws.Altered = 1;
      return 0;
    }
    case InputKind::NameNumber:
    case InputKind::DayNumber:
      return static_cast<int16_t>(LeadingNumber(text) - 1);
    case InputKind::EditBuffer:
      FillCellText(ws.EditBuffer.data(), text);
      ws.EditBuffer[kCellLength] = 0;
      return 0;
    case InputKind::MacroText: {
      EditStep step(app.history, ws, app.view);
      StoreMacroText(ws, app.view.EditedMacro, text);
      return 0;
    }
    default:
      return -1;
  }
}

void AfterInput(App& app, InputKind kind, int16_t result) {
  switch (kind) {
    case InputKind::Cell:
      RepaintRegions(app, RepaintSelectorOn);
      PaintBufferText(app);
      AutoMoveSelector(app);
      break;
    case InputKind::NameNumber:
      MoveSelector(app, MoveCommand::ToName, result);
      break;
    case InputKind::DayNumber:
      MoveSelector(app, MoveCommand::ToDay, result);
      break;
    case InputKind::EditBuffer:
      PaintBufferText(app);
      break;
    case InputKind::MacroText:
      app.ws.Altered = 1;
      RepaintRegions(app, RepaintMacroTexts);
      break;
    default:
      break;
  }
}

// The move a key makes, if any.
std::optional<MoveCommand> MoveForKey(Key key, bool ctrl) {
  switch (key) {
    case Key::PageUp:
      return ctrl ? MoveCommand::FirstName : MoveCommand::HalfScreenUp;
    case Key::PageDown:
      return ctrl ? MoveCommand::LastName : MoveCommand::HalfScreenDown;
    case Key::Home:
      return ctrl ? MoveCommand::FirstDay : std::optional<MoveCommand>();
    case Key::End:
      return ctrl ? MoveCommand::LastDay : std::optional<MoveCommand>();
    case Key::Left:
      return ctrl ? MoveCommand::WeekLeft : MoveCommand::DayLeft;
    case Key::Right:
      return ctrl ? MoveCommand::WeekRight : MoveCommand::DayRight;
    case Key::Up:
      return ctrl ? std::optional<MoveCommand>() : MoveCommand::NameUp;
    case Key::Down:
      return ctrl ? std::optional<MoveCommand>() : MoveCommand::NameDown;
    default:
      return std::nullopt;
  }
}

// The move of the tag's moving corner a key makes with Shift held, if any.
std::optional<MoveCommand> TagMoveForKey(Key key) {
  switch (key) {
    case Key::PageUp:
      return MoveCommand::HalfScreenUp;
    case Key::PageDown:
      return MoveCommand::HalfScreenDown;
    case Key::End:
      return MoveCommand::LastDay;
    case Key::Home:
      return MoveCommand::FirstDay;
    case Key::Left:
      return MoveCommand::DayLeft;
    case Key::Up:
      return MoveCommand::NameUp;
    case Key::Right:
      return MoveCommand::DayRight;
    case Key::Down:
      return MoveCommand::NameDown;
    default:
      return std::nullopt;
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
    if (auto command = TagMoveForKey(key)) ExtendTagByKey(app, *command);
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
  if (auto command = MoveForKey(key, w.isKeyDown(Key::Control))) MoveSelector(app, *command);
}

void HandleCharacter(App& app, int code) {
  if (!SelectorOnPerson(app.ws, app.view)) return;
  Worksheet& ws = app.ws;
  if (code >= 32 && code <= 127) {
    char first = static_cast<char>(code);
    if (ws.FieldSize == 0 && code != ' ') first = '#';
    RunMainWindowInput(app, InputKind::Cell, first,
                       static_cast<int16_t>(CellTextLength[ws.FieldSize]));
  } else if (code >= 1 && code <= 10) {
    ApplyMacroToSelector(app, code - 1);
  } else if (code == 24) {
    EditStep step(app.history, ws, app.view);
    std::memcpy(ws.cell(app.view.SelectorName, app.view.SelectorDay), ws.EditBuffer.data(),
                kCellLength);
    ws.Altered = 1;
    RepaintRegions(app, RepaintSelectorOn);
  }
}

int16_t RunMainWindowInput(App& app, InputKind kind, char firstCharacter, int16_t limit) {
  InPlaceCallbacks callbacks;
  // The in-place input hands the kind back as it was given.
  auto kindOf = [](int16_t k) { return static_cast<InputKind>(k); };
  callbacks.place = [&app, kindOf](int16_t k, Rect& placement) {
    return PlaceInput(app, kindOf(k), placement);
  };
  callbacks.fetch = [&app, kindOf](int16_t k) { return FetchInput(app, kindOf(k)); };
  callbacks.accept = [&app, kindOf](int16_t k, std::string_view text) {
    return AcceptInput(app, kindOf(k), text);
  };
  callbacks.after = [&app, kindOf](int16_t k, int16_t result) {
    AfterInput(app, kindOf(k), result);
  };
  return RunInPlaceInput(app.platform.dialogs, static_cast<int16_t>(kind), firstCharacter, limit,
                         callbacks);
}

void ApplyMacroToSelector(App& app, int k) {
  Worksheet& ws = app.ws;
  (*app.Buttons)[k].press(app.platform.window, app.platform.clock);
  EditStep step(app.history, ws, app.view);
  char* cell = ws.cell(app.view.SelectorName, app.view.SelectorDay);
  FillCellText(cell, std::string_view(ws.macro(k), kCellLength));
  std::memcpy(ws.EditBuffer.data(), cell, kCellLength);
  ws.Altered = 1;
  RepaintRegions(app, RepaintSelectorOn);
  PaintBufferText(app);
}

}  // namespace dl
