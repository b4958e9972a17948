#pragma once
// The main menu's commands.

#include "model/view.h"
#include "model/worksheet.h"

namespace dl {

struct App;

// Runs the command of a main-menu item.
void DispatchCommand(App& app, int command);
// Whether a command must do nothing now: the commands that restructure the worksheet while a
// block is tagged, and the loading commands on a worksheet without names.
bool CommandRefused(const Worksheet& ws, const View& view, int command);
// Asks whether to clear the worksheet and, on Yes, blanks every person's cells; false when the
// user declined.
bool ClearWorksheet(App& app);
// Closing the main window: offers to save unsaved changes, then destroys the window unless
// the user wanted them saved and that did not happen.
void CloseMainWindow(App& app);

}  // namespace dl
