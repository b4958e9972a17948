#pragma once
// The main menu's commands.

#include "files/file_commands.h"
#include "loading/loading_dialog.h"
#include "model/view.h"
#include "model/worksheet.h"
#include "print/print_job.h"

namespace dl {

struct App;

// What the File commands touch of the App: its worksheet, file, view, history and services,
// with the caption, the view and the settings the main window keeps in step.
FileCommandContext FileCommandsOf(App& app);
// The worksheet, loading state, message boxes and memory gate of app that a document prints
// from, with the shift codes the settings file holds now.
PrintSource PrintSourceOf(App& app);
// What a Print menu job of app works with: its source, the windows of its dialogs and the
// services it asks.
PrintJobContext PrintJobContextOf(App& app);
// What the loading dialog of app works with.
LoadingDialogContext LoadingDialogContextOf(App& app);

// Shows the About box with the program's version.
void ShowAboutBox(App& app);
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
