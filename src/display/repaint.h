#pragma once
// The one entry point through which the main window is redrawn: a mask names the regions.
namespace dl {

struct App;

enum RepaintMask : unsigned {
  RepaintFrame = 0x001,
  RepaintDateHeader = 0x002,
  RepaintCells = 0x004,
  RepaintNamesAndCells = 0x008,
  RepaintSelectorOff = 0x010,
  RepaintSelectorMove = 0x020,
  RepaintSelectorOn = 0x040,
  RepaintMacroButtons = 0x080,
  RepaintMacroTexts = 0x100,
  RepaintEditButtons = 0x200,
};

// Runs the painters of the set bits in the order of the bits, each on a canvas of its own.
void RepaintRegions(App& app, unsigned mask);
// The whole answer to a paint request: layout, frame, every region, selector pulled back.
void PaintWorksheetWindow(App& app);
// Lays the main window out for its client size and the macro rows of the settings.
void ComputeLayout(App& app);
// Draws EditBuffer into the buffer box of the status line.
void PaintBufferText(App& app);

}  // namespace dl
