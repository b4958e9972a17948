#include "editing/commands.h"

#include "loading/loading_dialog.h"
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
      if (app.ws.NameCount > 0) OpenLoadingByDay(app, app.view.SelectorDay);
      break;
    case res::kCmdLoadingByPerson:
      if (app.ws.NameCount > 0) OpenLoadingByPerson(app, app.view.SelectorName);
      break;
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
