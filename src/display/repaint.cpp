#include "display/repaint.h"

#include "display/button_bar.h"
#include "display/grid_painters.h"
#include "display/layout.h"
#include "model/block_tag.h"
#include "shell/app.h"

namespace dl {

namespace {

// Runs one painter on a canvas of the main window that is released, and so reaches the
// screen, before the next painter runs.
template <typename Painter>
void OnWindow(App& app, Painter&& painter) {
  auto canvas = app.platform.window.canvas();
  painter(*canvas);
}

}  // namespace

void ComputeLayout(App& app) {
  ComputeLayout(app.view, app.ws, app.platform.window.clientSize(), app.settings.MacroRowsOnScreen);
}

void PaintBufferText(App& app) {
  OnWindow(app, [&](Canvas& c) { PaintBufferText(c, app.ws); });
}

void RepaintRegions(App& app, unsigned mask) {
  app.repainted(mask);
  const Worksheet& ws = app.ws;
  View& v = app.view;
  Window& window = app.platform.window;
  const int macroRows = MacroRowsShown(app.settings.MacroRowsOnScreen);
  if (mask & RepaintFrame) {
    Size client = window.clientSize();
    OnWindow(app, [&](Canvas& c) { PaintWindowBackground(c, client); });
    OnWindow(app, [&](Canvas& c) { PaintStatusLabels(c); });
    PaintBufferText(app);
    ComputeLayout(app);
    OnWindow(app, [&](Canvas& c) { PaintFirstDateLabel(c, ws); });
    OnWindow(app, [&](Canvas& c) { PaintGridLines(c, ws, v); });
  }
  if (mask & RepaintDateHeader) OnWindow(app, [&](Canvas& c) { PaintDateHeader(c, ws, v); });
  if (mask & (RepaintCells | RepaintNamesAndCells)) PrepareTagRect(v);
  if (mask & RepaintCells) OnWindow(app, [&](Canvas& c) { PaintNamesAndCells(c, ws, v, false); });
  if (mask & RepaintNamesAndCells) {
    OnWindow(app, [&](Canvas& c) { PaintNamesAndCells(c, ws, v, true); });
  }
  if (mask & RepaintSelectorOff) {
    OnWindow(app,
             [&](Canvas& c) { PaintSelectorCell(c, ws, v, v.SelectorName, v.SelectorDay, false); });
  }
  if (mask & RepaintSelectorMove) {
    v.SelectorName = v.PendingMove.TargetName;
    v.SelectorDay = v.PendingMove.TargetDay;
  }
  if (mask & RepaintSelectorOn) {
    OnWindow(app,
             [&](Canvas& c) { PaintSelectorCell(c, ws, v, v.SelectorName, v.SelectorDay, true); });
    OnWindow(app, [&](Canvas& c) { PaintSelectorNumbers(c, v); });
    // Both scroll thumbs follow the selector.
    window.setScrollPosition(ScrollBar::Horizontal, v.SelectorDay, true);
    window.setScrollPosition(ScrollBar::Vertical, v.SelectorName, true);
  }
  if (mask & RepaintMacroButtons) PaintMacroButtons(window, *app.Buttons, ws, v, macroRows);
  if (mask & RepaintMacroTexts) {
    OnWindow(app, [&](Canvas& c) { PaintMacroTexts(c, ws, v, macroRows); });
  }
  if (mask & RepaintEditButtons) PaintEditButtons(window, *app.Buttons, ws.EditButtonState);
}

void PaintWorksheetWindow(App& app) {
  View& v = app.view;
  RepaintRegions(app, RepaintFrame | RepaintMacroButtons | RepaintMacroTexts | RepaintEditButtons);
  // A window that shrank pulls the selector back onto the screen; with no row or day on
  // screen it stays where it is.
  int lastName = v.FirstVisibleName + v.VisibleRows - 1;
  if (lastName < v.SelectorName && lastName >= v.FirstVisibleName) {
    v.SelectorName = static_cast<int16_t>(lastName);
  }
  int lastDay = v.FirstVisibleDay + v.VisibleDays - 1;
  if (lastDay < v.SelectorDay && lastDay >= v.FirstVisibleDay) {
    v.SelectorDay = static_cast<int16_t>(lastDay);
  }
  RepaintRegions(app, RepaintDateHeader | RepaintNamesAndCells | RepaintSelectorOn);
}

}  // namespace dl
