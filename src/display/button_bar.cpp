#include "display/button_bar.h"

#include <algorithm>
#include <cstring>

#include "display/drawing.h"
#include "display/edit_buttons.h"
#include "display/grid_painters.h"
#include "display/layout.h"
#include "resources/dutyloom/strings.h"
#include "shell/app.h"
#include "shell/text.h"

namespace dl {

namespace {

using namespace palette;

constexpr int kMacroButtons = 10;

// The macro rows on screen; a settings value outside 1 and 2 never reaches here, and the
// bound keeps the ten buttons from being overrun if one did.
int MacroRows(const App& app) {
  return std::clamp<int>(app.settings.MacroRowsOnScreen, 0, kMacroButtons / 5);
}

void DrawNumber(Canvas& c, const Rect& box, int value) {
  FillBox(c, box, kLightGrey);
  c.drawText(box, NumberText(static_cast<int16_t>(value), 1, 3), kScreenText);
}

}  // namespace

void PaintStatusLabels(App& app) {
  auto canvas = app.platform.window.canvas();
  Canvas& c = *canvas;
  BeginScreenText(c, kLightGrey);
  DrawBevel(c, {8, 2, 108, 19}, false);
  DrawBevel(c, {116, 2, 216, 19}, false);
  DrawBevel(c, {224, 2, 394, 19}, false);
  const unsigned right = kScreenText | kTextRight;
  c.drawText({10, 4, 70, 18}, res::String(res::kNameNumberLabel), right);
  c.drawText({110, 4, 170, 18}, res::String(res::kDayNumberLabel), right);
  c.drawText({206, 4, 266, 18}, res::String(res::kBufferLabel), right);
}

void PaintBufferText(App& app) {
  const auto& buffer = app.ws.EditBuffer;
  size_t length = strnlen(buffer.data(), buffer.size());
  auto canvas = app.platform.window.canvas();
  Canvas& c = *canvas;
  FillBox(c, {266, 4, 391, 18}, kLightGrey);
  BeginScreenText(c, kLightGrey);
  c.drawText({266, 4, 391, 18}, {buffer.data(), length}, kScreenText);
}

void PaintFirstDateLabel(App& app) {
  if (app.ws.FieldSize > 1) return;
  auto canvas = app.platform.window.canvas();
  BeginScreenText(*canvas, kLightGrey);
  canvas->drawText({10, 26, 106, 39}, res::String(res::kFirstDateLabel), kScreenText | kTextRight);
}

void PaintSelectorNumbers(App& app) {
  const View& v = app.view;
  {
    auto canvas = app.platform.window.canvas();
    BeginScreenText(*canvas, kLightGrey);
    DrawNumber(*canvas, {70, 4, 103, 18}, v.SelectorName + 1);
    DrawNumber(*canvas, {170, 4, 203, 18}, v.SelectorDay + 1);
  }
  app.platform.window.setScrollPosition(ScrollBar::Horizontal, v.SelectorDay, true);
  app.platform.window.setScrollPosition(ScrollBar::Vertical, v.SelectorName, true);
}

void PaintMacroButtons(App& app) {
  ButtonArray& buttons = *app.ws.Buttons;
  if (app.ws.FieldSize == 0) {
    for (int k = 0; k < kMacroButtons; ++k) buttons[k].shown = 0;
    return;
  }
  int rows = MacroRows(app);
  int areaTop = MacroAreaTop(app);
  {
    auto canvas = app.platform.window.canvas();
    for (int r = 0; r < rows; ++r) {
      int y = areaTop + 18 * r;
      for (int j = 0; j < 5; ++j)
        DrawBevel(*canvas, {34 + 123 * j, y, 125 + 123 * j, y + 17}, false);
    }
  }
  // Each button draws on a canvas of its own, so the one above is released first.
  for (int r = 0; r < rows; ++r) {
    int y = areaTop + 18 * r;
    for (int j = 0; j < 5; ++j) {
      BUTN3D& b = buttons[5 * r + j];
      b.shown = 1;
      b.setRect({10 + 123 * j, y, 30 + 123 * j, y + 16});
      b.draw(app.platform.window);
    }
  }
  for (int k = 5 * rows; k < kMacroButtons; ++k) buttons[k].shown = 0;
}

void PaintMacroTexts(App& app) {
  const Worksheet& ws = app.ws;
  if (ws.FieldSize == 0) return;
  int rows = MacroRows(app);
  int areaTop = MacroAreaTop(app);
  size_t length = static_cast<size_t>(CellTextLength[ws.FieldSize]);
  auto canvas = app.platform.window.canvas();
  Canvas& c = *canvas;
  BeginScreenText(c, kLightGrey);
  for (int r = 0; r < rows; ++r) {
    int y = areaTop + 18 * r;
    for (int j = 0; j < 5; ++j) {
      Rect box{39 + 123 * j, y + 2, 120 + 123 * j, y + 15};
      FillBox(c, box, kLightGrey);
      c.drawText(box, {ws.macro(5 * r + j), length}, kScreenText);
    }
  }
}

void PaintEditButtons(App& app) {
  ButtonArray& buttons = *app.ws.Buttons;
  int state = app.ws.EditButtonState;
  // Cut and paste share a place: every hidden button is erased before any shown one is
  // drawn, so that erasing one never wipes the other.
  const int bits[3] = {1, 2, 4};
  for (int i = 0; i < 3; ++i) {
    BUTN3D& b = buttons[kCutButton + i];
    if (state & bits[i]) continue;
    b.shown = 0;
    b.erase(app.platform.window, kLightGrey);
  }
  for (int i = 0; i < 3; ++i) {
    BUTN3D& b = buttons[kCutButton + i];
    if (!(state & bits[i])) continue;
    b.shown = 1;
    b.draw(app.platform.window);
  }
}

}  // namespace dl
