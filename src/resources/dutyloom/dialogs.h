#pragma once
// The scheduler's dialog templates.
#include "platform/dialog_template.h"

namespace dl::res {

const DialogTemplate& AboutDialog();
const DialogTemplate& ConfigDialog();
// The loading dialog: its face is painted by the dialog itself, so it holds only the buttons,
// the two scroll bars and the bar's end marks; the caption is set when it opens.
const DialogTemplate& LoadingDialog();
// The worksheet's field size, weeks, starting date, title and footers.
const DialogTemplate& FormatDialog();
// The month calendar from which the format dialog's starting date can be picked.
const DialogTemplate& CalendarDialog();
// The ten macros ^A to ^J, one edit field each.
const DialogTemplate& MacroDialog();
// The personnel list: opened over the whole screen, its face painted by the dialog itself, its
// one control an invisible holder of the keyboard focus.
const DialogTemplate& PersonnelDialog();
// The borderless in-place editor; it always places itself over the box being edited.
const DialogTemplate& GeneralInputDialog();
// The settings stored in a worksheet file; its caption is the file's name, given when it runs.
const DialogTemplate& FileInfoDialog();
// Which weeks to print: an Omit and a Print button for each of eleven rows, each pair a group.
const DialogTemplate& WeeksToPrintDialog();
// Shown while a job prints; it names the printer and has only a Cancel button.
const DialogTemplate& CancelPrintDialog();
// The shift codes: their list, the fields of one code, the buttons that add, change and delete
// it, and a line naming the settings file's code lines that do not read.
const DialogTemplate& ShiftCodesDialog();
// The seven numbers of the roster check, one labelled edit field each in rule order.
const DialogTemplate& CheckRulesDialog();
// The Hours window: a table the window paints itself, scrolled by keys or its bar.
const DialogTemplate& HoursWindow();
// The Check Roster window: the findings, their count, Go To, Seen, Close and Help.
const DialogTemplate& CheckRosterWindow();
// The label of a rule's field in CheckRulesDialog, its mnemonic marked by "&".
std::string_view CheckRuleLabel(int rule);
// The collection's URL, a progress bar over the calendars and the outcome of a publish.
const DialogTemplate& PublishDialog();

}  // namespace dl::res
