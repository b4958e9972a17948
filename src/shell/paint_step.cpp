#include "shell/paint_step.h"

#include "display/layout.h"
#include "editing/block_buffer.h"
#include "shell/app.h"

namespace dl {

MainWindowScreen ScreenOf(App& app) {
  return {app.platform.window, *app.Buttons, app.ws, app.view, app.settings.MacroRowsOnScreen,
          app.repainted};
}

EditingServices ServicesOf(App& app) {
  return {app.platform.window,
          app.platform.boxes,
          app.platform.clock,
          app.memory,
          app.platform.clipboard,
          *app.Buttons,
          app.input,
          app.settings.SelectorAutoMove,
          app.settings.MacroRowsOnScreen};
}

void PaintMainWindow(App& app) {
  MainWindowScreen screen = ScreenOf(app);
  ComputeLayout(screen);
  KeepSelectorOnScreen(app.view);
  PaintWorksheetWindow(screen);
}

void PaintPendingDamage(App& app) {
  // Paste follows what there is to paste, which any event may have changed.
  if (app.ws.AllocStage == 12) {
    ShowPasteState(app.ws, app.view, app.damage, app.platform.window, app.platform.clipboard);
  }
  if (app.damage.empty()) return;
  PaintDamage(ScreenOf(app), app.damage);
}

}  // namespace dl
