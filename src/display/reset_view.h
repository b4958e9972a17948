#pragma once
// Puts the main window's view in order after a new or loaded worksheet.
#include <optional>
#include <string_view>

#include "model/edit_history.h"
#include "model/view.h"
#include "model/worksheet.h"
#include "platform/window.h"

namespace dl {

// Takes the worksheet as saved (no longer altered), sets both scroll ranges for the worksheet,
// shows the title (bareName as UpdateWindowTitle takes it), empties the edit buffer and lets the
// selector move right and down.
void ResetView(Worksheet& ws, View& v, EditHistory& history, Window& window,
               std::optional<std::string_view> bareName);

}  // namespace dl
