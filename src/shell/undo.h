#pragma once
// Undo and redo in the main window: the Edit menu's two commands over the edit history, and
// the menu items that show whether there is anything to undo or redo.

namespace dl {

struct App;

// Takes back the last change of the worksheet, puts the selector and the view where the change
// was made and marks the whole window; the worksheet counts as unaltered when it is back in the
// state last saved or loaded.
void UndoCommand(App& app);
// Makes the last change undone again, likewise.
void RedoCommand(App& app);
// Grays Undo and Redo in the menu when there is nothing to undo or redo.
void ShowUndoState(App& app);

}  // namespace dl
