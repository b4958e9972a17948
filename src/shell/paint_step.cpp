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

namespace {

// The channel to assistive technology when one listens to the main window's content.
Accessibility* ListeningChannel(App& app) {
  Accessibility* channel = app.platform.window.accessibility();
  if (!channel || !app.accessibleContent) return nullptr;
  if (!channel->listening()) {
    app.accessibleTeller.forget();
    return nullptr;
  }
  return channel;
}

}  // namespace

void PaintMainWindow(App& app) {
  MainWindowScreen screen = ScreenOf(app);
  ComputeLayout(screen);
  KeepSelectorOnScreen(app.view);
  PaintWorksheetWindow(screen);
  // A window that shrank may have pulled the selector back, and shows other macro buttons.
  if (Accessibility* channel = ListeningChannel(app)) {
    AccessibleHints hints;
    hints.allElements = true;
    app.accessibleTeller.tell(*channel, *app.accessibleContent, hints);
  }
}

void PaintPendingDamage(App& app) {
  // Paste follows what there is to paste, which any event may have changed.
  if (app.ws.AllocStage == 12) {
    ShowPasteState(app.ws, app.view, app.damage, app.platform.window, app.platform.clipboard);
  }
  Accessibility* channel = ListeningChannel(app);
  // The marks say what may have changed; the buttons show what changed once they are painted.
  AccessibleHints hints = channel ? HintsOf(app.damage) : AccessibleHints{};
  if (!app.damage.empty()) PaintDamage(ScreenOf(app), app.damage);
  if (channel) app.accessibleTeller.tell(*channel, *app.accessibleContent, hints);
}

void ExposeMainWindow(App& app) {
  app.accessibleContent = std::make_unique<MainWindowContent>(app.ws, app.view, *app.Buttons,
                                                              app.settings.MacroRowsOnScreen);
  app.accessibleTeller.forget();
  if (Accessibility* channel = app.platform.window.accessibility()) {
    channel->setContent(app.accessibleContent.get());
  }
}

}  // namespace dl
