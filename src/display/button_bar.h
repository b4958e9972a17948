#pragma once
// The painters around the grid: the status line, the "1st date ->" label, the macro area and
// the cut, copy and paste buttons.

namespace dl {

struct App;

// Draws the three sunken status frames and their labels.
void PaintStatusLabels(App& app);
// Shows EditBuffer in the buffer box.
void PaintBufferText(App& app);
// Shows the "1st date ->" label in the seven-day modes.
void PaintFirstDateLabel(App& app);
// Shows the selector's name and day numbers and moves both scroll thumbs to it.
void PaintSelectorNumbers(App& app);
// Draws the macro texts' sunken frames and the macro buttons of the rows on screen, and hides
// the buttons of the rows that are not.
void PaintMacroButtons(App& app);
// Shows the macro texts beside their buttons.
void PaintMacroTexts(App& app);
// Shows the cut, copy and paste buttons that EditButtonState names and hides the others.
void PaintEditButtons(App& app);

}  // namespace dl
