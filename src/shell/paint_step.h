#pragma once
// The main window's paint step: what its painters draw from, and the painting of a paint request
// and of what an event spoiled.
#include "display/repaint.h"
#include "editing/editing_services.h"

namespace dl {

struct App;

// What the main window's painters draw from and on, taken from the App.
MainWindowScreen ScreenOf(App& app);
// The services and settings the input handlers use, taken from the App.
EditingServices ServicesOf(App& app);
// The answer to a paint request: lays the window out for its size, pulls the selector back onto
// a window that shrank, then paints everything.
void PaintMainWindow(App& app);
// The main window's paint step after an event: paints what the event spoiled, in the order it
// was marked, and forgets it.
void PaintPendingDamage(App& app);
// Lets assistive technology read the main window through the window's channel, once the
// worksheet's tables stand; every paint then tells it what changed.
void ExposeMainWindow(App& app);

}  // namespace dl
