#pragma once
// The Setup > Macro Buttons dialog, which edits the ten macros at once.

#include "model/worksheet.h"
#include "platform/dialog_host.h"
#include "platform/help.h"

namespace dl {

// Runs the macro dialog over the main window: true when it ended with OK (every macro rewritten
// from its field), false with Cancel (no macro changed).
bool EditMacros(Worksheet& ws, DialogHost& dialogs, Help& help);

}  // namespace dl
