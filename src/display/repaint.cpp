/*
 * Turns a mask of region bits into painter calls on the main window. RepaintRegions paints with
 * the view as it stands, while PaintDamage goes through the recorded marks and sets the view back
 * to each region mark's place first; both end in PaintRegions. The order there matters: the frame
 * clears the window and renews the layout, the cells go over it, and the selector's highlight
 * comes last of the grid parts.
 */
#include "display/repaint.h"

#include "display/button_bar.h"
#include "display/grid_painters.h"
#include "display/layout.h"
#include "model/block_tag.h"

namespace dl {

namespace {

// Runs one painter on a canvas of the main window that is released, and so reaches the
// screen, before the next painter runs.
template <typename Painter>
void OnWindow(Window& window, Painter&& painter) {
  auto canvas = window.canvas();
  painter(*canvas);
}

// Puts the selector and the view origin where a mark found them while it is painted, and the
// live ones back afterwards: a mark paints what the screen showed when it was made, even when
// the same event moved the view on before the paint.
class MarkedPlace {
 public:
  MarkedPlace(View& view, const DamageMark& mark)
      : view_(view),
        live_{view.SelectorName, view.SelectorDay},
        liveFirstName_(view.FirstVisibleName),
        liveFirstDay_(view.FirstVisibleDay) {
    view.SelectorName = mark.selector.name;
    view.SelectorDay = mark.selector.day;
    view.FirstVisibleName = mark.firstName;
    view.FirstVisibleDay = mark.firstDay;
  }
  // Restores only the selector and origin, so the layout and tagged block computed during the
  // paint stay in the view. It also runs if a painter throws.
  ~MarkedPlace() {
    view_.SelectorName = live_.name;
    view_.SelectorDay = live_.day;
    view_.FirstVisibleName = liveFirstName_;
    view_.FirstVisibleDay = liveFirstDay_;
  }
  MarkedPlace(const MarkedPlace&) = delete;
  MarkedPlace& operator=(const MarkedPlace&) = delete;

 private:
  View& view_;
  CellPosition live_;
  int16_t liveFirstName_;
  int16_t liveFirstDay_;
};

void PaintRegions(const MainWindowScreen& screen, unsigned mask, CellPosition previous) {
  // Calling an empty std::function would throw, hence the test.
  if (screen.repainted) screen.repainted(mask);
  const Worksheet& ws = screen.ws;
  View& v = screen.view;
  Window& window = screen.window;
  const int macroRows = MacroRowsShown(screen.macroRowsOnScreen);
  // The background covers the whole client area, so a mask with this bit needs the bits of the
  // other regions too, or a later call that paints them.
  if (mask & RepaintFrame) {
    Size client = window.clientSize();
    OnWindow(window, [&](Canvas& c) { PaintWindowBackground(c, client); });
    OnWindow(window, [&](Canvas& c) { PaintStatusLabels(c); });
    OnWindow(window, [&](Canvas& c) { PaintBufferText(c, ws); });
    // Must come before the grid lines and every later region, which are placed by the visible
    // counts it sets.
    ComputeLayout(screen);
    OnWindow(window, [&](Canvas& c) { PaintFirstDateLabel(c, ws); });
    OnWindow(window, [&](Canvas& c) { PaintGridLines(c, ws, v); });
  }
  if (mask & RepaintDateHeader) OnWindow(window, [&](Canvas& c) { PaintDateHeader(c, ws, v); });
  // Both cell painters read TagRect, so it is prepared once ahead of them.
  if (mask & (RepaintCells | RepaintNamesAndCells)) PrepareTagRect(v);
  if (mask & RepaintCells) {
    OnWindow(window, [&](Canvas& c) { PaintNamesAndCells(c, ws, v, false); });
  }
  if (mask & RepaintNamesAndCells) {
    OnWindow(window, [&](Canvas& c) { PaintNamesAndCells(c, ws, v, true); });
  }
  // Off comes before on, so that when both name the same cell it ends up highlighted. Through
  // RepaintRegions, previous is the current selector.
  if (mask & RepaintSelectorOff) {
    OnWindow(window,
             [&](Canvas& c) { PaintSelectorCell(c, ws, v, previous.name, previous.day, false); });
  }
  if (mask & RepaintSelectorOn) {
    OnWindow(window,
             [&](Canvas& c) { PaintSelectorCell(c, ws, v, v.SelectorName, v.SelectorDay, true); });
    OnWindow(window, [&](Canvas& c) { PaintSelectorNumbers(c, v); });
    // Both scroll thumbs follow the selector.
    window.setScrollPosition(ScrollBar::Horizontal, v.SelectorDay, true);
    window.setScrollPosition(ScrollBar::Vertical, v.SelectorName, true);
  }
  if (mask & RepaintMacroButtons) PaintMacroButtons(window, screen.buttons, ws, v, macroRows);
  if (mask & RepaintMacroTexts) {
    OnWindow(window, [&](Canvas& c) { PaintMacroTexts(c, ws, v, macroRows); });
  }
  if (mask & RepaintEditButtons) PaintEditButtons(window, screen.buttons, ws.EditButtonState);
}

}  // namespace

void ComputeLayout(const MainWindowScreen& screen) {
  ComputeLayout(screen.view, screen.ws, screen.window.clientSize(), screen.macroRowsOnScreen);
}

void RepaintRegions(const MainWindowScreen& screen, unsigned mask) {
  PaintRegions(screen, mask, {screen.view.SelectorName, screen.view.SelectorDay});
}

void PaintDamage(const MainWindowScreen& screen, Damage& damage) {
  for (const DamageMark& mark : damage.take()) {
    switch (mark.kind) {
      case DamageKind::Regions: {
        MarkedPlace place(screen.view, mark);
        PaintRegions(screen, mark.regions, mark.previous);
        break;
      }
      // The buffer text is drawn from the worksheet alone, so no view position has to be put back.
      case DamageKind::BufferText:
        OnWindow(screen.window, [&](Canvas& c) { PaintBufferText(c, screen.ws); });
        break;
      case DamageKind::WholeWindow:
        screen.window.repaintAll();
        break;
    }
  }
}

// The first call has to contain the frame, since the second relies on its layout and paints over
// its background. The repainted callback is told twice, once per mask.
void PaintWorksheetWindow(const MainWindowScreen& screen) {
  RepaintRegions(screen,
                 RepaintFrame | RepaintMacroButtons | RepaintMacroTexts | RepaintEditButtons);
  RepaintRegions(screen, RepaintDateHeader | RepaintNamesAndCells | RepaintSelectorOn);
}

}  // namespace dl
