/*
 * Turns key presses and typed characters into cell edits, selector moves, tag changes and in-place
 * inputs. HandleKey takes keys such as arrows and Delete, while HandleCharacter takes characters
 * that open the cell editor, apply a macro or write the edit buffer into the cell. Text entry goes
 * through RunMainWindowInput, whose callbacks run in the order place, fetch, accept, after, all on
 * the same worksheet and view. Edits to cells and macros open an EditStep before they write, and
 * changed areas are marked in the Damage afterwards.
 */
#include "editing/keyboard.h"

#include <cstring>
#include <optional>
#include <string>

#include "display/layout.h"
#include "editing/block_buffer.h"
#include "editing/selector.h"
#include "model/text.h"
#include "platform/cp1252.h"

namespace dl {

namespace {

void ClearSelectorCell(Worksheet& ws, View& v, EditHistory& history, Damage& damage) {
  // Guards the cell lookup below: on a roster without names, SelectorName 0 is already not below
  // NameCount 0, so Delete does nothing.
  if (v.SelectorName >= ws.NameCount || v.SelectorDay >= ws.DayCount) return;
  if (ws.isLabel(v.SelectorName)) return;
  {
    // Opened before the cell is overwritten; the braces end the step before the repaint is marked.
    EditStep step(history, ws, v);
    std::memset(ws.cell(v.SelectorName, v.SelectorDay), ' ', kCellLength);
  }
  damage.mark(v, RepaintSelectorOn);
}

// The editor's rectangle in client pixels, moved to the same place on the screen.
Rect OnScreen(Window& window, const Rect& r) {
  // Only the corner is converted and the size is carried over: a box 100 wide and 20 high whose
  // corner lands at (210, 320) becomes {210, 320, 310, 340}.
  Point p = window.clientToScreen({r.left, r.top});
  return {p.x, p.y, p.x + r.width(), p.y + r.height()};
}

// Where the editor of a kind opens; 1 when it cannot open there.
int PlaceInput(const Worksheet& ws, const View& v, Window& window, InputKind kind,
               Rect& placement) {
  // Set by CellRect when the selector's cell has no place to open an editor over; the other boxes
  // are tested against the client area below instead.
  bool refused = false;
  Rect box;
  switch (kind) {
    case InputKind::Cell: {
      box = CellRect(ws, v, v.SelectorName, v.SelectorDay, &refused);
      if (refused || ws.isLabel(v.SelectorName)) return 1;
      placement = OnScreen(window, CellEditorRect(box));
      return 0;
    }
    case InputKind::NameNumber:
    case InputKind::DayNumber:
    case InputKind::EditBuffer:
      // NameNumber gives box 0, and the other two follow by their distance from it, so the order
      // of these enum values must match the order of the status boxes.
      box = StatusBoxRect(static_cast<int>(kind) - static_cast<int>(InputKind::NameNumber));
      break;
    case InputKind::MacroText:
      box = MacroTextRect(v, v.EditedMacro);
      break;
    default:
      return 1;
  }
  if (!FitsClient(window.clientSize(), box)) return 1;
  placement = OnScreen(window, BoxEditorRect(box));
  return 0;
}

// The start text when no first character was typed. A Cell input has none here, so it would start
// empty; HandleCharacter passes the typed character instead.
std::string FetchInput(const Worksheet& ws, const View& v, InputKind kind) {
  switch (kind) {
    case InputKind::NameNumber:
      // Names and days are counted from 0 inside and from 1 on screen: index 4 is shown as 5, and
      // AcceptInput takes the 1 off again.
      return NumberText(static_cast<int16_t>(v.SelectorName + 1), false, 3);
    case InputKind::DayNumber:
      return NumberText(static_cast<int16_t>(v.SelectorDay + 1), false, 3);
    case InputKind::EditBuffer:
      // The bound keeps the read within 11 characters even if no terminator comes before them.
      return std::string(ws.EditBuffer.data(), strnlen(ws.EditBuffer.data(), 11));
    case InputKind::MacroText: {
      const char* macro = ws.macro(v.EditedMacro);
      return std::string(macro, static_cast<size_t>(CellTextLength[ws.FieldSize]));
    }
    default:
      return {};
  }
}

// Stores what was entered and returns the result that AfterInput receives: 0 for a stored text,
// the index to go to for a name or day number. A negative result stops the input there, and
// AfterInput is not called.
int16_t AcceptInput(Worksheet& ws, const View& v, EditHistory& history, InputKind kind,
                    std::string_view text) {
  switch (kind) {
    case InputKind::Cell: {
      EditStep step(history, ws, v);
      char* cell = ws.cell(v.SelectorName, v.SelectorDay);
      FillCellText(cell, text);
      // With field size 0 a cell holds a mark, not text, so any entry that does not start with a
      // space starts with '#'.
      if (ws.FieldSize == 0 && cell[0] != ' ') cell[0] = '#';
      // The edit buffer takes the finished cell, '#' included, so that character code 24 can write
      // the same entry into another cell.
      std::memcpy(ws.EditBuffer.data(), cell, kCellLength);
      ws.EditBuffer[kCellLength] = 0;
      return 0;
    }
    case InputKind::NameNumber:
    case InputKind::DayNumber:
      // An entered 12 gives index 11. An entered 0 gives -1, which counts as a negative result, so
      // the selector stays where it is.
      return static_cast<int16_t>(LeadingNumber(text) - 1);
    case InputKind::EditBuffer:
      FillCellText(ws.EditBuffer.data(), text);
      ws.EditBuffer[kCellLength] = 0;
      return 0;
    case InputKind::MacroText: {
      EditStep step(history, ws, v);
      StoreMacroText(ws, v.EditedMacro, text);
      return 0;
    }
    default:
      return -1;
  }
}

void AfterInput(Worksheet& ws, View& v, Damage& damage, int selectorAutoMove, InputKind kind,
                int16_t result) {
  switch (kind) {
    case InputKind::Cell:
      // Marked before AutoMoveSelector runs, while the view's selector is still on the cell that
      // was entered.
      damage.mark(v, RepaintSelectorOn);
      damage.markBufferText(v);
      AutoMoveSelector(ws, v, damage, selectorAutoMove);
      break;
    case InputKind::NameNumber:
      MoveSelector(ws, v, damage, MoveCommand::ToName, result);
      break;
    case InputKind::DayNumber:
      MoveSelector(ws, v, damage, MoveCommand::ToDay, result);
      break;
    case InputKind::EditBuffer:
      damage.markBufferText(v);
      break;
    case InputKind::MacroText:
      damage.mark(v, RepaintMacroTexts);
      break;
    default:
      break;
  }
}

// The move a key makes, if any.
std::optional<MoveCommand> MoveForKey(Key key, bool ctrl) {
  // The empty optional is spelled out because both arms of ?: need a common type. Home and End
  // move only with Ctrl, Up and Down only without it.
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

// The move of the tag's moving corner a key makes with Shift held, if any. Home and End stop at
// the screen's edge; with Ctrl as well they go on to the roster's ends.
std::optional<MoveCommand> TagMoveForKey(Key key, bool ctrl) {
  switch (key) {
    case Key::PageUp:
      return MoveCommand::HalfScreenUp;
    case Key::PageDown:
      return MoveCommand::HalfScreenDown;
    case Key::End:
      return ctrl ? MoveCommand::TagToLastDay : MoveCommand::LastDay;
    case Key::Home:
      return ctrl ? MoveCommand::TagToFirstDay : MoveCommand::FirstDay;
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

// The order of the tests decides what a key means: Alt first, then releases, then Shift, then
// tagging in progress, then a tagged block, and only then plain deleting and moving.
void HandleKey(Worksheet& ws, View& v, EditHistory& history, Damage& damage,
               const EditingServices& services, Key key, bool down, bool altHeld) {
  if (altHeld) return;
  Window& w = services.window;
  if (!down) {
    // Releasing Shift ends only a tagging that was done by keys; other releases change nothing.
    if (v.Tagging && v.TaggingByKeys && key == Key::Shift) {
      EndTagging(ws, v, damage, w);
    }
    return;
  }
  // With Shift held a press either extends the tag or is dropped. It never reaches the branches
  // below, so Shift+Delete neither cuts nor clears a cell here.
  if (w.isKeyDown(Key::Shift)) {
    if (auto command = TagMoveForKey(key, w.isKeyDown(Key::Control))) {
      ExtendTagByKey(ws, v, damage, *command);
    }
    return;
  }
  if (v.Tagging) return;
  // Ctrl alone is the start of Ctrl+Insert, which copies the tagged block: it keeps the tag.
  if (key == Key::Control) return;
  if (v.BlockTagged) {
    // Delete cuts a tagged block into the block buffer; it never clears the selector's cell then.
    if (key == Key::Delete) {
      BlockCommand(ws, v, history, damage, w, services.boxes, services.memory, services.clipboard,
                   kBlockCut);
      return;
    }
    // The key is not used up by dropping the tag: a Right arrow on a tagged block drops the tag
    // and then moves the selector as well.
    DropTag(ws, v, damage, w);
  }
  if (key == Key::Delete) {
    ClearSelectorCell(ws, v, history, damage);
    return;
  }
  if (auto command = MoveForKey(key, w.isKeyDown(Key::Control))) {
    MoveSelector(ws, v, damage, *command);
  }
}

void HandleCharacter(Worksheet& ws, View& v, EditHistory& history, Damage& damage,
                     const EditingServices& services, int code) {
  // Covers all the branches below, which write to the selector's cell or open an editor on it
  // without testing it again.
  if (!SelectorOnPerson(ws, v)) return;
  // Every typable character opens the editor, the letters above 127 as the plain ones do.
  if (code == 127 ||
      (code >= 32 && code <= 255 && IsTypableCp1252(static_cast<unsigned char>(code)))) {
    char first = static_cast<char>(code);
    // The editor then opens already showing the mark that AcceptInput would store; a space stays a
    // space, so the cell can be blanked.
    if (ws.FieldSize == 0 && code != ' ') first = '#';
    RunMainWindowInput(ws, v, history, damage, services, InputKind::Cell, first,
                       static_cast<int16_t>(CellTextLength[ws.FieldSize]));
  } else if (code >= 1 && code <= 10) {
    // Codes 1 to 10 select macros 0 to 9, so code 3 applies macro 2.
    ApplyMacroToSelector(ws, v, history, damage, services, code - 1);
  } else if (code == 24) {
    // Only the cell changes here; the edit buffer is read, so its text needs no repaint mark.
    EditStep step(history, ws, v);
    std::memcpy(ws.cell(v.SelectorName, v.SelectorDay), ws.EditBuffer.data(), kCellLength);
    damage.mark(v, RepaintSelectorOn);
  }
}

// Binds the callbacks to this worksheet and view and runs one input. They capture by reference,
// which holds because the editor is modal: runInput returns before the locals here go out of
// scope. The result is -1 when the place was refused or the input cancelled.
int16_t RunMainWindowInput(Worksheet& ws, View& v, EditHistory& history, Damage& damage,
                           const EditingServices& services, InputKind kind, char firstCharacter,
                           int16_t limit) {
  InPlaceCallbacks callbacks;
  // The in-place input hands the kind back as it was given.
  auto kindOf = [](int16_t k) { return static_cast<InputKind>(k); };
  Window& window = services.window;
  callbacks.place = [&, kindOf](int16_t k, Rect& placement) {
    return PlaceInput(ws, v, window, kindOf(k), placement);
  };
  callbacks.fetch = [&, kindOf](int16_t k) { return FetchInput(ws, v, kindOf(k)); };
  callbacks.accept = [&, kindOf](int16_t k, std::string_view text) {
    return AcceptInput(ws, v, history, kindOf(k), text);
  };
  const int autoMove = services.selectorAutoMove;
  callbacks.after = [&, kindOf, autoMove](int16_t k, int16_t result) {
    AfterInput(ws, v, damage, autoMove, kindOf(k), result);
  };
  return services.input.runInput(static_cast<int16_t>(kind), firstCharacter, limit, callbacks);
}

// The index k, counted from 0, picks both the button and the macro. The selector is not tested
// here, so a caller must first make sure it is on a person, as HandleCharacter does. Unlike a
// typed entry, a macro does not step the selector on.
void ApplyMacroToSelector(Worksheet& ws, View& v, EditHistory& history, Damage& damage,
                          const EditingServices& services, int k) {
  services.buttons[k].press(services.window, services.clock);
  EditStep step(history, ws, v);
  char* cell = ws.cell(v.SelectorName, v.SelectorDay);
  // The length is given explicitly, so the macro's text needs no terminator.
  FillCellText(cell, std::string_view(ws.macro(k), kCellLength));
  std::memcpy(ws.EditBuffer.data(), cell, kCellLength);
  damage.mark(v, RepaintSelectorOn);
  damage.markBufferText(v);
}

}  // namespace dl
