#pragma once
// The dialog that sets the worksheet's field size, number of weeks, starting date, title and
// footer lines, applying them to the worksheet in memory when OK is pressed.

#include "model/edit_history.h"
#include "model/view.h"
#include "model/worksheet.h"
#include "platform/dialog_host.h"
#include "platform/memory.h"
#include "platform/message_boxes.h"

namespace dl {

struct App;

// Runs the format dialog over the main window; true when it ended with OK, false with Cancel.
bool RunFormatDialog(App& app);
// The Setup > Format command: the view goes back to the first name and day, the dialog runs,
// and the worksheet is made to fit what it changed (marks for the smallest field size, an
// empty edit buffer, the day scroll range) before the window is redrawn.
void FormatCommand(App& app);

// Applies the week count of the dialog's week edit, every row cut or lengthened to it; true when
// it was applied or unchanged, false when it was refused (the message has been shown and the
// worksheet is as it was).
bool ApplyWeeks(Worksheet& ws, EditHistory& history, const View& view, Dialog& dialog,
                MessageBoxes& boxes, const Memory& memory);
// Applies the starting date of the dialog's date edit; true when applied, false when the date
// was refused with "Date is invalid".
bool ApplyStartDate(Worksheet& ws, Dialog& dialog, MessageBoxes& boxes);
// Stores the dialog's title, centred in 60 characters, and both footer lines, padded to 80,
// marking the worksheet altered for each that changed.
void ApplyTitleAndFooters(Worksheet& ws, EditHistory& history, const View& view, Dialog& dialog);

}  // namespace dl
