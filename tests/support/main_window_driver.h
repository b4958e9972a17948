/*
 * Wraps the window's operations in functions of the same names that take the App in place of its
 * separate members. Where a paint step follows, it runs before the wrapper returns, so a test can
 * check the screen straight after the call. Macro editing, layout, region repainting, view reset
 * and the title functions have no such step.
 */
#pragma once
// The main window's operations driven over a started App as the main window's events drive
// them: each call hands the operation the App's worksheet, view, history, damage and services,
// then paints what it spoiled through the window's own paint step.
#include "display/repaint.h"
#include "display/reset_view.h"
#include "display/window_title.h"
#include "editing/block_buffer.h"
#include "editing/keyboard.h"
#include "editing/macros.h"
#include "editing/mouse.h"
#include "editing/selector.h"
#include "shell/app.h"
#include "shell/commands.h"
#include "shell/main_window.h"

namespace dl::test {

inline void HandleKey(App& app, Key key, bool down, bool altHeld) {
  // The dl:: prefix names the operation itself; ordinary lookup of the bare name would stop at
  // this wrapper.
  dl::HandleKey(app.ws, app.view, app.history, app.damage, ServicesOf(app), key, down, altHeld);
  PaintPendingDamage(app);
}
inline void HandleCharacter(App& app, int code) {
  dl::HandleCharacter(app.ws, app.view, app.history, app.damage, ServicesOf(app), code);
  PaintPendingDamage(app);
}
inline int16_t RunMainWindowInput(App& app, InputKind kind, char first, int16_t limit) {
  // The result is held while the damage is painted, so the caller gets the operation's own value
  // with the screen already up to date.
  int16_t result = dl::RunMainWindowInput(app.ws, app.view, app.history, app.damage,
                                          ServicesOf(app), kind, first, limit);
  PaintPendingDamage(app);
  return result;
}
inline void ApplyMacroToSelector(App& app, int k) {
  dl::ApplyMacroToSelector(app.ws, app.view, app.history, app.damage, ServicesOf(app), k);
  PaintPendingDamage(app);
}
inline void HandleButtonDown(App& app, int x, int y, Modifiers keys) {
  dl::HandleButtonDown(app.ws, app.view, app.history, app.damage, ServicesOf(app), x, y, keys);
  PaintPendingDamage(app);
}
inline void HandleButtonUp(App& app, int x, int y) {
  dl::HandleButtonUp(app.ws, app.view, app.history, app.damage, ServicesOf(app), x, y);
  PaintPendingDamage(app);
}
inline void HandleDoubleClick(App& app) {
  // No position is passed, so the place of the click can only come from state the App already
  // holds.
  dl::HandleDoubleClick(app.ws, app.view, app.history, app.damage, app.settings.SelectorAutoMove);
  PaintPendingDamage(app);
}
inline void HandleDrag(App& app, int x, int y, Modifiers keys) {
  // Dragging gets no history, unlike pressing and releasing, and is handed the platform's clock
  // directly.
  dl::HandleDrag(app.ws, app.view, app.damage, app.platform.clock, x, y, keys);
  PaintPendingDamage(app);
}
inline void HandleRightClick(App& app, int x, int y) {
  // The row count is read at the call, so a changed setting takes effect with the next click.
  dl::HandleRightClick(app.ws, app.view, app.damage, app.settings.MacroRowsOnScreen, x, y);
  PaintPendingDamage(app);
}
inline void MoveSelector(App& app, MoveCommand command, int value = 0) {
  dl::MoveSelector(app.ws, app.view, app.damage, command, value);
  PaintPendingDamage(app);
}
inline void AutoMoveSelector(App& app) {
  // The setting is read afresh here too, so a test may change it between moves.
  dl::AutoMoveSelector(app.ws, app.view, app.damage, app.settings.SelectorAutoMove);
  PaintPendingDamage(app);
}
inline void HandleHorizontalScroll(App& app, ScrollCode code, int position) {
  dl::HandleHorizontalScroll(app.ws, app.view, app.damage, code, position);
  PaintPendingDamage(app);
}
inline void HandleVerticalScroll(App& app, ScrollCode code, int position) {
  dl::HandleVerticalScroll(app.ws, app.view, app.damage, code, position);
  PaintPendingDamage(app);
}
inline void ExtendTagByKey(App& app, MoveCommand command) {
  dl::ExtendTagByKey(app.ws, app.view, app.damage, command);
  PaintPendingDamage(app);
}
inline void BlockCommand(App& app, int operation) {
  // The window, boxes and clipboard come from app.platform, so whatever a test put there serves
  // the block operations.
  dl::BlockCommand(app.ws, app.view, app.history, app.damage, app.platform.window,
                   app.platform.boxes, app.memory, app.platform.clipboard, operation);
  PaintPendingDamage(app);
}
inline void DropTag(App& app) {
  dl::DropTag(app.ws, app.view, app.damage, app.platform.window);
  PaintPendingDamage(app);
}
inline bool EditMacros(App& app) {
  // The editor gets neither view nor damage, so nothing is painted here; a test that wants to see
  // changed macros on screen has to repaint.
  return dl::EditMacros(app.ws, app.platform.dialogs, app.platform.help);
}

// Runs a main-menu command as the main window does, painting what it spoiled.
inline void RunCommand(App& app, int command) {
  // This takes the whole App and has no wrapper of its own name here, so it needs no dl:: prefix.
  DispatchCommand(app, command);
  PaintPendingDamage(app);
}

// The painters over the App's screen, as the main window runs them.
inline void ComputeLayout(App& app) {
  dl::ComputeLayout(ScreenOf(app));
}
inline void RepaintRegions(App& app, unsigned mask) {
  // Paints by mask at once, with no damage step after it.
  dl::RepaintRegions(ScreenOf(app), mask);
}
inline void ResetView(App& app) {
  // Gets the window and the title's file name in place of damage; a test that reads the screen
  // next has to run a painter itself.
  dl::ResetView(app.ws, app.view, app.history, app.platform.window, TitleFileName(app));
}
inline void UpdateWindowTitle(App& app, bool show) {
  dl::UpdateWindowTitle(app.platform.window, TitleFileName(app), show);
}
inline std::string BuildWindowTitle(const App& app) {
  // Needs no window, so a test can get the title text without setting it.
  return dl::BuildWindowTitle(TitleFileName(app));
}

}  // namespace dl::test
