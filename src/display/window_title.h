#pragma once
// The main window's caption: the program's name and the worksheet's bare file name.
#include <optional>
#include <string>
#include <string_view>

#include "platform/window.h"

namespace dl {

// The caption text: "DUTYLOOM > " and the bare file name, or "untitled.qd_" for a worksheet
// without a file name (no bareName), in lower case.
std::string BuildWindowTitle(std::optional<std::string_view> bareName);
// Rebuilds the caption; with show it also becomes the window's caption.
void UpdateWindowTitle(Window& window, std::optional<std::string_view> bareName, bool show);

}  // namespace dl
