#include "shell/main_window.h"

#include <cstring>

#include "display/layout.h"
#include "display/repaint.h"
#include "display/window_title.h"
#include "editing/block_buffer.h"
#include "editing/in_place_input.h"
#include "editing/keyboard.h"
#include "editing/mouse.h"
#include "editing/selector.h"
#include "files/file_commands.h"
#include "model/dates.h"
#include "model/text.h"
#include "platform/message_boxes.h"
#include "resources/dutyloom/dialogs.h"
#include "resources/dutyloom/ids.h"
#include "resources/dutyloom/strings.h"
#include "resources/version.h"
#include "shell/app.h"
#include "shell/commands.h"
#include "shell/undo.h"
#include "shell/worksheet_stages.h"

namespace dl {

namespace {

int BuildWorksheet(App& app) {
  int16_t weekday;
  if (TodayWeek(app.platform.clock, &weekday) < 0) {
    ShowAlert(app.platform.boxes, res::String(res::kComputerDateNotCorrect).data());
    return 1;
  }
  app.history.markSaved(app.ws);
  app.ws.HasFileName = false;
  if (AllocateWorksheet(app) != 0) return 1;
  ReadSettings(app.settings, SettingsFileOf(app));
  ResetWorksheet(app.ws, app.view, app.platform.clock);
  app.platform.window.setScrollRange(ScrollBar::Horizontal, 0, app.ws.DayCount, false);
  app.platform.window.setScrollRange(ScrollBar::Vertical, 0, app.ws.NameCount, false);
  std::memset(app.ws.EditBuffer.data(), ' ', 11);
  app.ws.EditBuffer[11] = 0;
  return 0;
}

}  // namespace

void FinishEvent(App& app) {
  PaintPendingDamage(app);
  ShowUndoState(app);
  if (app.shiftWindows) app.shiftWindows->follow(app.history.stateNumber());
}

int16_t MainWindowInput::runInput(int16_t kind, char firstCharacter, int16_t limit,
                                  const InPlaceCallbacks& callbacks) {
  // The editor's modal loop must open over a screen that shows every change made before it.
  PaintPendingDamage(app_);
  ++app_.busy;
  struct Done {
    int& busy;
    ~Done() { --busy; }
  } done{app_.busy};
  return RunInPlaceInput(app_.platform.dialogs, kind, firstCharacter, limit, callbacks);
}

int StartMainWindow(App& app) {
  Window& w = app.platform.window;
  ShowWindowTitle(app);
  w.setMenuItemEnabled(res::kCmdCut, false);
  w.setMenuItemEnabled(res::kCmdCopy, false);
  w.setMenuItemEnabled(res::kCmdPaste, false);
  ShowUndoState(app);
  // The About timer starts only once the worksheet stands: a refused start-up would otherwise
  // open the About box over its own message, whose modal loop delivers timers too.
  if (BuildWorksheet(app) != 0) {
    w.destroy();
    return 1;
  }
  ExposeMainWindow(app);
  // Another program's text on the clipboard offers Paste at once, without waiting for an event
  // of the main window.
  app.platform.clipboard.setChangeListener([&app] { PaintPendingDamage(app); });
  w.startTimer(kStartupTimer, 1000);
  return 0;
}

void OpenStartupFile(App& app, const std::string& path) {
  app.platform.window.stopTimer(kStartupTimer);
  OpenNamedWorksheet(FileCommandsOf(app), path);
  PaintPendingDamage(app);
  app.platform.window.startTimer(kStartupTimer, 1000);
}

bool MainWindowEvents::gridVisible() const {
  return app_.view.VisibleRows != 0 && app_.view.VisibleDays != 0;
}

void MainWindowEvents::onPaint() {
  if (app_.ws.AllocStage == 12) PaintMainWindow(app_);
}

// Every change of the worksheet comes from a command, a key, a character or a click, so after
// each of them the window paints what the event spoiled and the menu shows again whether there
// is anything to undo or redo.
void MainWindowEvents::onCommand(int id) {
  DispatchCommand(app_, id);
  FinishEvent(app_);
}

void MainWindowEvents::onKey(Key key, bool down, bool altHeld) {
  if (!gridVisible()) return;
  HandleKey(app_.ws, app_.view, app_.history, app_.damage, ServicesOf(app_), key, down, altHeld);
  FinishEvent(app_);
}

void MainWindowEvents::onCharacter(int code) {
  if (!gridVisible() || app_.view.Tagging) return;
  HandleCharacter(app_.ws, app_.view, app_.history, app_.damage, ServicesOf(app_), code);
  FinishEvent(app_);
}

void MainWindowEvents::onScroll(ScrollBar bar, ScrollCode code, int position) {
  if (!gridVisible()) return;
  if (bar == ScrollBar::Horizontal) {
    HandleHorizontalScroll(app_.ws, app_.view, app_.damage, code, position);
  } else {
    HandleVerticalScroll(app_.ws, app_.view, app_.damage, code, position);
  }
  PaintPendingDamage(app_);
}

void MainWindowEvents::onMouseMove(Point p, Modifiers m) {
  if (!app_.view.Tagging) return;
  HandleDrag(app_.ws, app_.view, app_.damage, app_.platform.clock, p.x, p.y, m);
  PaintPendingDamage(app_);
}

void MainWindowEvents::onButtonDown(Point p, Modifiers m) {
  if (!gridVisible()) return;
  HandleButtonDown(app_.ws, app_.view, app_.history, app_.damage, ServicesOf(app_), p.x, p.y, m);
  FinishEvent(app_);
}

void MainWindowEvents::onButtonUp(Point p, Modifiers m) {
  if (!gridVisible()) return;
  HandleButtonUp(app_.ws, app_.view, app_.history, app_.damage, ServicesOf(app_), p.x, p.y);
  FinishEvent(app_);
}

void MainWindowEvents::onDoubleClick(Point p, Modifiers m) {
  if (!gridVisible()) return;
  HandleDoubleClick(app_.ws, app_.view, app_.history, app_.damage, app_.settings.SelectorAutoMove);
  FinishEvent(app_);
}

void MainWindowEvents::onRightButtonUp(Point p, Modifiers m) {
  if (!gridVisible()) return;
  HandleRightClick(app_.ws, app_.view, app_.damage, app_.settings.MacroRowsOnScreen, p.x, p.y);
  PaintPendingDamage(app_);
}

void MainWindowEvents::onTimer(int id) {
  if (id != kStartupTimer) return;
  app_.platform.window.stopTimer(kStartupTimer);
  ShowAboutBox(app_);
}

void MainWindowEvents::onClose() {
  CloseMainWindow(app_);
}

void MainWindowEvents::onDestroy() {
  app_.platform.clipboard.setChangeListener({});
  if (Accessibility* channel = app_.platform.window.accessibility()) channel->setContent(nullptr);
  app_.accessibleContent.reset();
  app_.shiftWindows.reset();
  FreeBlockBuffer(app_.view);
  FreeWorksheet(app_);
}

}  // namespace dl
