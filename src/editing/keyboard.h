#pragma once
// The keyboard on the main window: the move keys, Shift tagging, Delete, typing into a cell,
// the macro keys and Ctrl+X, and the in-place inputs of the main window.
#include <cstdint>

#include "display/damage.h"
#include "editing/editing_services.h"
#include "model/edit_history.h"
#include "model/view.h"
#include "model/worksheet.h"
#include "platform/input.h"

namespace dl {

// What the main window's in-place input edits.
enum class InputKind : int16_t {
  Cell = 1,
  NameNumber = 2,
  DayNumber = 3,
  EditBuffer = 4,
  MacroText = 5,
};

// A key went down or up; keys with Alt held are ignored.
void HandleKey(Worksheet& ws, View& v, EditHistory& history, Damage& damage,
               const EditingServices& services, Key key, bool down, bool altHeld);
// A typed character as a Windows-1252 code; Ctrl+A to Ctrl+J arrive as 1 to 10.
void HandleCharacter(Worksheet& ws, View& v, EditHistory& history, Damage& damage,
                     const EditingServices& services, int code);
// Opens the in-place input of the given kind over its box on the main window; the result is the
// input's (-1 when it did not open or was cancelled).
int16_t RunMainWindowInput(Worksheet& ws, View& v, EditHistory& history, Damage& damage,
                           const EditingServices& services, InputKind kind, char firstCharacter,
                           int16_t limit);
// Presses macro button k and writes macro k into the selector's cell and the edit buffer; the
// selector must stand on a person's row.
void ApplyMacroToSelector(Worksheet& ws, View& v, EditHistory& history, Damage& damage,
                          const EditingServices& services, int k);

}  // namespace dl
