#include "display/repaint.h"

#include "display/button_bar.h"
#include "display/grid_painters.h"
#include "display/layout.h"
#include "shell/app.h"

namespace dl {

void RepaintRegions(App& app, unsigned mask) {
  app.repainted(mask);
  View& v = app.view;
  if (mask & RepaintFrame) {
    PaintWindowBackground(app.platform.window);
    PaintStatusLabels(app);
    PaintBufferText(app);
    ComputeLayout(app);
    PaintFirstDateLabel(app);
    PaintGridLines(app);
  }
  if (mask & RepaintDateHeader) PaintDateHeader(app);
  if (mask & RepaintCells) PaintNamesAndCells(app, false);
  if (mask & RepaintNamesAndCells) PaintNamesAndCells(app, true);
  if (mask & RepaintSelectorOff) PaintSelectorCell(app, v.SelectorName, v.SelectorDay, false);
  if (mask & RepaintSelectorMove) {
    v.SelectorName = v.PendingMove.TargetName;
    v.SelectorDay = v.PendingMove.TargetDay;
  }
  if (mask & RepaintSelectorOn) {
    PaintSelectorCell(app, v.SelectorName, v.SelectorDay, true);
    PaintSelectorNumbers(app);
  }
  if (mask & RepaintMacroButtons) PaintMacroButtons(app);
  if (mask & RepaintMacroTexts) PaintMacroTexts(app);
  if (mask & RepaintEditButtons) PaintEditButtons(app);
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
