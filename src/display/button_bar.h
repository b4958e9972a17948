#pragma once
// The painters around the grid: the status line, the "1st date ->" label, the macro area and
// the cut, copy and paste buttons.
#include "display/button_3d.h"
#include "model/view.h"
#include "model/worksheet.h"
#include "platform/canvas.h"

namespace dl {

class Window;

// Draws the three sunken status frames and their labels.
void PaintStatusLabels(Canvas& canvas);
// Shows EditBuffer in the buffer box.
void PaintBufferText(Canvas& canvas, const Worksheet& ws);
// Shows the "1st date ->" label in the seven-day modes.
void PaintFirstDateLabel(Canvas& canvas, const Worksheet& ws);
// Shows the selector's name and day numbers.
void PaintSelectorNumbers(Canvas& canvas, const View& v);
// Draws the macro texts' sunken frames and the macro buttons of the rows on screen, and hides
// the buttons of the rows that are not. Each button draws on a canvas of its own.
void PaintMacroButtons(Window& window, ButtonArray& buttons, const Worksheet& ws, const View& v,
                       int macroRows);
// Shows the macro texts beside their buttons.
void PaintMacroTexts(Canvas& canvas, const Worksheet& ws, const View& v, int macroRows);
// Shows the cut, copy and paste buttons that editButtonState names and hides the others.
void PaintEditButtons(Window& window, ButtonArray& buttons, int editButtonState);

}  // namespace dl
