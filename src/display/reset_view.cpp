#include "display/reset_view.h"

#include <cstring>

#include "display/window_title.h"
#include "shell/app.h"

namespace dl {

void ResetView(App& app) {
  Window& w = app.platform.window;
  app.ws.Altered = 0;
  w.setScrollRange(ScrollBar::Horizontal, 0, app.ws.DayCount, false);
  w.setScrollRange(ScrollBar::Vertical, 0, app.ws.NameCount, false);
  UpdateWindowTitle(app, true);
  std::memset(app.ws.EditBuffer.data(), ' ', 11);
  app.ws.EditBuffer[11] = 0;
  app.view.PendingMove.MoveDirection = kMoveRight | kMoveDown;
}

}  // namespace dl
