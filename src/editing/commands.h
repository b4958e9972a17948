#pragma once
// The main menu's commands.

namespace dl {

struct App;

// Runs the command of a main-menu item.
void DispatchCommand(App& app, int command);
// Closing the main window: asks about unsaved changes, then destroys the window.
void CloseMainWindow(App& app);

}  // namespace dl
