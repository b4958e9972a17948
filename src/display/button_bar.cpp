/*
 * Paints the status line, the macro area and the edit buttons from the worksheet and the view as
 * they stand. The plain painters draw on a canvas the caller supplies, while the two button
 * painters take the window, because each button opens its own canvas. Those two also set each
 * button's shown flag, which decides whether hitTest can succeed, so painting and mouse handling
 * share that state.
 */
#include "display/button_bar.h"

#include <cstring>

#include "display/drawing.h"
#include "display/edit_buttons.h"
#include "display/grid_painters.h"
#include "display/layout.h"
#include "display/palette.h"
#include "model/text.h"
#include "platform/window.h"
#include "resources/dutyloom/strings.h"

namespace dl {

namespace {

using namespace palette;

void DrawNumber(Canvas& c, const Rect& box, int value) {
  FillBox(c, box, kLightGrey);
  c.drawText(box, NumberText(static_cast<int16_t>(value), true, 3), kScreenText);
}

}  // namespace

void PaintStatusLabels(Canvas& c) {
  BeginScreenText(c, kLightGrey);
  for (int box = 0; box < kStatusBoxes; ++box) DrawBevel(c, StatusFrameRect(box), false);
  const unsigned right = kScreenText | kTextRight;
  c.drawText(StatusLabelRect(0), res::String(res::kNameNumberLabel), right);
  c.drawText(StatusLabelRect(1), res::String(res::kDayNumberLabel), right);
  c.drawText(StatusLabelRect(2), res::String(res::kBufferLabel), right);
}

void PaintBufferText(Canvas& c, const Worksheet& ws) {
  const auto& buffer = ws.EditBuffer;
  // The length is bounded by the buffer's size, so a buffer filled to its end needs no closing
  // zero.
  size_t length = strnlen(buffer.data(), buffer.size());
  FillBox(c, BufferTextRect(), kLightGrey);
  BeginScreenText(c, kLightGrey);
  c.drawText(BufferTextRect(), {buffer.data(), length}, kScreenText);
}

void PaintFirstDateLabel(Canvas& c, const Worksheet& ws) {
  if (ws.FieldSize > 1) return;
  BeginScreenText(c, kLightGrey);
  c.drawText(FirstDateLabelRect(), res::String(res::kFirstDateLabel), kScreenText | kTextRight);
}

void PaintSelectorNumbers(Canvas& c, const View& v) {
  BeginScreenText(c, kLightGrey);
  // Positions count from 0 and the boxes from 1: a selector on name 0, day 4 shows 1 and 5.
  DrawNumber(c, StatusNumberRect(0), v.SelectorName + 1);
  DrawNumber(c, StatusNumberRect(1), v.SelectorDay + 1);
}

void PaintMacroButtons(Window& window, ButtonArray& buttons, const Worksheet& ws, const View& v,
                       int macroRows) {
  if (ws.FieldSize == 0) {
    // The smallest field size shows no macro area, so its buttons must stop answering clicks as
    // well.
    for (int k = 0; k < kMacroButtons; ++k) buttons[k].shown = false;
    return;
  }
  // macroRows must keep this within kMacroButtons, since it indexes the buttons directly.
  const int shown = kMacrosPerRow * macroRows;
  {
    auto canvas = window.canvas();
    for (int k = 0; k < shown; ++k) DrawBevel(*canvas, MacroTextRect(v, k), false);
  }
  // Each button draws on a canvas of its own, so the one above is released first.
  for (int k = 0; k < shown; ++k) {
    Button3D& b = buttons[k];
    b.shown = true;
    b.setRect(MacroButtonRect(v, k));
    b.draw(window);
  }
  // Buttons of rows off screen keep their old rectangles; the cleared flag alone stops them from
  // being hit.
  for (int k = shown; k < kMacroButtons; ++k) buttons[k].shown = false;
}

void PaintMacroTexts(Canvas& c, const Worksheet& ws, const View& v, int macroRows) {
  if (ws.FieldSize == 0) return;
  // A macro shows as many characters as a cell of the current field size, whatever its own length.
  size_t length = static_cast<size_t>(CellTextLength[ws.FieldSize]);
  BeginScreenText(c, kLightGrey);
  for (int k = 0; k < kMacrosPerRow * macroRows; ++k) {
    Rect box = MacroTextInside(v, k);
    FillBox(c, box, kLightGrey);
    c.drawText(box, {ws.macro(k), length}, kScreenText);
  }
}

void PaintEditButtons(Window& window, ButtonArray& buttons, int state) {
  // Cut and paste share a place: every hidden button is erased before any shown one is
  // drawn, so that erasing one never wipes the other.
  const int bits[3] = {1, 2, 4};
  for (int i = 0; i < 3; ++i) {
    Button3D& b = buttons[kCutButton + i];
    if (state & bits[i]) continue;
    b.shown = false;
    b.erase(window, kLightGrey);
  }
  for (int i = 0; i < 3; ++i) {
    Button3D& b = buttons[kCutButton + i];
    if (!(state & bits[i])) continue;
    b.shown = true;
    b.draw(window);
  }
}

}  // namespace dl
