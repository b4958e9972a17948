#pragma once
// The Setup > Macro Buttons dialog, which edits the ten macros at once.

namespace dl {

struct App;

// Runs the macro dialog over the main window: 1 when it ended with OK (every macro rewritten
// from its field), 0 with Cancel (no macro changed).
int EditMacros(App& app);

}  // namespace dl
