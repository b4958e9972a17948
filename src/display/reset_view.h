#pragma once
// Puts the main window's view in order after a new or loaded worksheet.

namespace dl {

struct App;

// Clears Altered, sets both scroll ranges for the worksheet, shows the title, empties the
// edit buffer and lets the selector move right and down.
void ResetView(App& app);

}  // namespace dl
