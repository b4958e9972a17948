#pragma once
// The main window's caption: the program's name and the worksheet's bare file name.
#include <string>

namespace dl {

struct App;

// The caption text: "DUTYLOOM > " and the bare file name, or "untitled.qd_", in lower case.
std::string BuildWindowTitle(const App& app);
// Rebuilds the caption; with show it also becomes the window's caption.
void UpdateWindowTitle(App& app, bool show);

}  // namespace dl
