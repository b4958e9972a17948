#pragma once
// The main window's paint step: the painters of each region, run for a mask, for the marks an
// event left, or for the whole window.
#include <functional>

#include "display/button_3d.h"
#include "display/damage.h"
#include "model/view.h"
#include "model/worksheet.h"
#include "platform/window.h"

namespace dl {

// What the main window's painters draw from and on.
struct MainWindowScreen {
  Window& window;
  ButtonArray& buttons;
  const Worksheet& ws;
  // The layout and the tagged block are computed into the view as it is painted.
  View& view;
  int macroRowsOnScreen;
  // Told of every mask that is painted, before it is; may be empty.
  std::function<void(unsigned mask)> repainted;
};

// Runs the painters of the set bits in the order of the bits, each on a canvas of its own, as
// the view stands now.
void RepaintRegions(const MainWindowScreen& screen, unsigned mask);
// Paints every mark in the order it was made, each where the view stood when it was made, and
// empties the list.
void PaintDamage(const MainWindowScreen& screen, Damage& damage);
// Paints the whole window: layout, frame and every region, as the view stands.
void PaintWorksheetWindow(const MainWindowScreen& screen);
// Lays the main window out for its client size and the macro rows of the settings.
void ComputeLayout(const MainWindowScreen& screen);

}  // namespace dl
