#pragma once
// The dialog that sets the worksheet's field size, number of weeks, starting date, title and
// footer lines, applying them to the worksheet in memory when OK is pressed.

namespace dl {

struct App;
class Dialog;

// Runs the format dialog over the main window; 1 when it ended with OK, 0 with Cancel.
int RunFormatDialog(App& app);
// The Setup > Format command: the view goes back to the first name and day, the dialog runs,
// and the worksheet is made to fit what it changed (marks for the smallest field size, an
// empty edit buffer, the day scroll range) before the window is redrawn.
void FormatCommand(App& app);

// Applies the week count of the dialog's week edit; 0 when it was applied or unchanged, 1 when
// it was refused (the message has been shown and the worksheet is as it was).
int ApplyWeeks(App& app, Dialog& dialog);
// Applies the starting date of the dialog's date edit; 0 when applied, 1 when the date was
// refused with "Date is invalid".
int ApplyStartDate(App& app, Dialog& dialog);
// Stores the dialog's title, centred in 60 characters, and both footer lines, padded to 80,
// marking the worksheet altered for each that changed.
void ApplyTitleAndFooters(App& app, Dialog& dialog);

}  // namespace dl
