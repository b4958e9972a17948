/*
 * Brings the saved state, scroll ranges, caption, edit buffer and selector direction into line
 * with the given worksheet.
 */
#include "display/reset_view.h"

#include <cstring>

#include "display/window_title.h"

namespace dl {

void ResetView(Worksheet& ws, View& v, EditHistory& history, Window& w,
               std::optional<std::string_view> bareName) {
  history.markSaved(ws);
  w.setScrollRange(ScrollBar::Horizontal, 0, ws.DayCount, false);
  w.setScrollRange(ScrollBar::Vertical, 0, ws.NameCount, false);
  UpdateWindowTitle(w, bareName, true);
  // Blanks bytes 0 to 10; byte 11 takes the terminator.
  std::memset(ws.EditBuffer.data(), ' ', 11);
  ws.EditBuffer[11] = 0;
  v.PendingMove.MoveDirection = kMoveRight | kMoveDown;
}

}  // namespace dl
