#pragma once
// The painters of the worksheet grid: background, lines and frame, names and cells, the
// selector cell and the date header, and the bevel, check box and tag mark other painters share.
#include "platform/canvas.h"
#include "platform/geometry.h"

namespace dl {

struct App;
class Window;

// Fills a client area of the given size in light grey with a black line along its bottom
// and right edges.
void PaintWindowBackground(Canvas& canvas, Size client);
// The same on the main window.
void PaintWindowBackground(Window& window);
// Draws the grooves under the rows, the grid's dark blue frame, the header's top line and the
// column-group separators.
void PaintGridLines(App& app);
// Paints every visible cell, and with withNames also the names column.
void PaintNamesAndCells(App& app, bool withNames);
// Paints one cell plain or with the selector's highlight; it does not test whether the cell
// is on screen.
void PaintSelectorCell(App& app, int name, int day, bool highlight);
// Paints the weekday and date lines over every visible column group, and in the seven-day
// modes the first visible date.
void PaintDateHeader(App& app);
// Draws a two-pixel 3-D edge on r's own border pixels, its right and bottom edges included.
void DrawBevel(Canvas& canvas, const Rect& r, bool raised);
// Draws a white check box framed in black, with a black square inside when filled; the pen
// and brush are left changed.
void DrawCheckBox(Canvas& canvas, const Rect& r, bool filled);
// Draws the yellow tag mark with its two black quarters; the pen and brush are left changed.
void DrawTagMark(Canvas& canvas, const Rect& r);

}  // namespace dl
