/*
 * Routes a main-menu item to the dialog, window call or help page that serves it, working on the
 * shared App; an unknown id falls through to the default and does nothing.
 */
#include "editing/commands.h"

#include "loading/loading_dialog.h"
#include <cstring>

#include "format/format_dialog.h"
#include "resources/dutyloom/ids.h"
#include "shell/app.h"
#include "shell/main_window.h"

namespace dl {

void DispatchCommand(App& app, int command) {
  switch (command) {
    case res::kCmdExit:
      CloseMainWindow(app);
      break;
    case res::kCmdLoadingByDay:
      // With no names there is no one to show loading for, so the command does nothing.
      if (app.ws.NameCount > 0) OpenLoadingByDay(app, app.view.SelectorDay);
      break;
    case res::kCmdLoadingByPerson:
      if (app.ws.NameCount > 0) OpenLoadingByPerson(app, app.view.SelectorName);
      break;
    case res::kCmdFormat: {
      if (app.view.BlockTagged == 1) break;
      app.view.SelectorName = app.view.SelectorDay = 0;
      app.view.FirstVisibleName = app.view.FirstVisibleDay = 0;
      // Read before the dialog runs, because the test below needs the old size: cells are
      // converted to marks only when a non-zero size has become 0, so a size that was already 0
      // leaves them alone.
      int16_t fieldSizeBefore = app.ws.FieldSize;
      if (RunFormatDialog(app) == 1) app.ws.Altered = 1;
      if (app.ws.FieldSize == 0 && fieldSizeBefore != 0) ConvertCellsToMarks(app.ws);
      // Whatever the dialog returned, the edit buffer ends as 11 spaces and a terminator.
      std::memset(app.ws.EditBuffer.data(), ' ', 11);
      app.ws.EditBuffer[11] = 0;
      app.platform.window.setScrollRange(ScrollBar::Horizontal, 0, app.ws.DayCount, false);
      app.platform.window.repaintAll();
      break;
    }
    case res::kCmdConfiguration:
      if (EditSettings(app) == 1) app.platform.window.repaintAll();
      break;
    case res::kCmdHelpContents:
      app.platform.help.open(res::kHelpContents);
      break;
    case res::kCmdAbout:
      ShowAboutBox(app);
      break;
    default:
      break;
  }
}

void CloseMainWindow(App& app) { app.platform.window.destroy(); }

}  // namespace dl
