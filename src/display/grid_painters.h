#pragma once
// The painters of the worksheet grid: background, lines and frame, names and cells, the
// selector cell and the date header, and the bevel, check box and tag mark other painters share.
#include "model/view.h"
#include "model/worksheet.h"
#include "platform/canvas.h"
#include "platform/geometry.h"

namespace dl {

// Fills a client area of the given size in light grey with a black line along its bottom
// and right edges.
void PaintWindowBackground(Canvas& canvas, Size client);
// Draws the grooves under the rows, the grid's dark blue frame, the header's top line and the
// column-group separators.
void PaintGridLines(Canvas& canvas, const Worksheet& ws, const View& v);
// Paints every visible cell, and with withNames also the names column; the tagged block is
// the one TagRect holds.
void PaintNamesAndCells(Canvas& canvas, const Worksheet& ws, const View& v, bool withNames);
// Paints one cell plain or with the selector's highlight; it does not test whether the cell
// is on screen.
void PaintSelectorCell(Canvas& canvas, const Worksheet& ws, const View& v, int name, int day,
                       bool highlight);
// Paints the weekday and date lines over every visible column group, and in the seven-day
// modes the first visible date.
void PaintDateHeader(Canvas& canvas, const Worksheet& ws, const View& v);
// Draws a two-pixel 3-D edge on r's own border pixels, its right and bottom edges included.
void DrawBevel(Canvas& canvas, const Rect& r, bool raised);
// Draws a white check box framed in black, with a black square inside when filled; the pen
// and brush are left changed.
void DrawCheckBox(Canvas& canvas, const Rect& r, bool filled);
// Draws the yellow tag mark with its two black quarters; the pen and brush are left changed.
void DrawTagMark(Canvas& canvas, const Rect& r);

}  // namespace dl
