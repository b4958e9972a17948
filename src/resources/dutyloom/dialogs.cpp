/*
 * Builds the fixed descriptions of the scheduler's dialogs and windows: caption, place, size,
 * style flags, controls and, where there is one, a menu and a help number. Each template function
 * makes its object on the first call, in a local static, and returns the same const object from
 * then on, so all callers share it and run-time texts have to go into the opened dialog instead.
 * Templates with repeated rows are filled by a lambda that runs once. Control numbers come from
 * ids.h and are reused between dialogs, so a number has a meaning only together with its dialog.
 * The order of the controls is also their tab order.
 */
#include "resources/dutyloom/dialogs.h"

#include "resources/dutyloom/ids.h"
#include "resources/dutyloom/menus.h"

namespace dl::res {

using K = ControlKind;

namespace {

// A scroll bar that Tab reaches, for the dialogs whose only way to a value is the bar.
ControlTemplate TabStop(ControlTemplate c) {
  // The parameter is a copy, so a braced entry can be changed and handed back inside a controls
  // list without touching anything else.
  c.tabStop = true;
  return c;
}

}  // namespace

// Only the version line has a number, because its text is empty here and must be found to be
// filled in; the other texts and the icon keep -1. kAboutVersionText is 2032, the same number as
// the first footer of two other dialogs, which is harmless as long as it is looked up in this
// dialog. The OK button is centred by hand: 55 plus half of 50 is 80, half of the width 160, so a
// new width needs a new x.
const DialogTemplate& AboutDialog() {
  static const DialogTemplate t{"about_dialog",
                                "About DUTYLOOM",
                                40,
                                30,
                                160,
                                96,
                                kDialogCaption | kDialogSystemMenu | kDialogCentred,
                                {
                                    {K::Icon, -1, "qd_icon", 10, 10, 20, 20},
                                    {K::TextCentre, -1, "DUTYLOOM", 36, 10, 88, 10},
                                    {K::TextCentre, -1, "Duty roster scheduler", 20, 24, 120, 10},
                                    {K::TextCentre, kAboutVersionText, "", 20, 40, 120, 10},
                                    {K::DefaultPushButton, kIdOk, "OK", 55, 70, 50, 14},
                                }};
  return t;
}

// The radio buttons form two independent choices, and the flag on "None" and on "1 row" marks
// where each begins; without the second flag the six buttons would be one choice. The numbers run
// on within a choice, 2058 to 2061 and 2062 to 2063, so a button's distance from the first is its
// position: kCfgMoveVertical is 2. The second group box has a number of its own and can be
// addressed, the first cannot. kCfgHelp appears twice, on the Help button and as the template's
// help command, and the two must agree.
const DialogTemplate& ConfigDialog() {
  static const DialogTemplate t{
      "qd_cfg_dialog",
      "DUTYLOOM CONFIGURATION",
      40,
      30,
      182,
      108,
      kDialogCaption | kDialogSystemMenu | kDialogCentred,
      {
          {K::GroupBox, -1, "Selector auto move", 6, 4, 82, 72},
          {K::RadioButton, kCfgMoveNone, "None", 14, 18, 66, 12, true},
          {K::RadioButton, kCfgMoveHorizontal, "Horizontal", 14, 32, 66, 12},
          {K::RadioButton, kCfgMoveVertical, "Vertical", 14, 46, 66, 12},
          {K::RadioButton, kCfgMoveBoth, "Both", 14, 60, 66, 12},
          {K::GroupBox, kCfgMacroRowsGroup, "Macro rows on screen", 94, 4, 82, 46},
          {K::RadioButton, kCfgOneRow, "1 row", 102, 18, 66, 12, true},
          {K::RadioButton, kCfgTwoRows, "2 rows", 102, 32, 66, 12},
          {K::DefaultPushButton, kIdOk, "OK", 6, 86, 52, 14},
          {K::PushButton, kIdCancel, "Cancel", 65, 86, 52, 14},
          {K::PushButton, kCfgHelp, "Help", 124, 86, 52, 14},
      },
      nullptr,
      kCfgHelp};
  return t;
}

// The painted face covers client pixels (10, 10) to (186, 247), that is 124 by 152 dialog
// units; the list's scroll bar stands beside its twelve rows, the day or person bar below the
// face, and the buttons to the right.
const DialogTemplate& LoadingDialog() {
  // In dialog units the face ends at x 124 and y 152, so the list bar starts at x 127 and the
  // index bar at y 156, and the buttons at x 140 clear the list bar's right edge at 136. Moving or
  // widening one of these means checking it against the painted face. Both bars go through
  // TabStop, as no edit field here offers another way to their values. The "-" and "+" texts flank
  // the index bar, which runs from x 16 to 116.
  static const DialogTemplate t{
      "loading_dialog",
      "",
      40,
      20,
      184,
      170,
      kDialogCaption | kDialogSystemMenu | kDialogCentred,
      {
          {K::PushButton, kIdCancel, "Close", 140, 10, 38, 14},
          {K::PushButton, kLoadingHelp, "Help", 140, 30, 38, 14},
          TabStop({K::HorizontalScrollBar, kLoadingIndexBar, "", 16, 156, 100, 9}),
          TabStop({K::VerticalScrollBar, kLoadingListBar, "", 127, 39, 9, 110}),
          {K::TextLeft, -1, "+", 118, 156, 8, 9},
          {K::TextRight, -1, "-", 6, 156, 8, 9},
      },
      nullptr,
      kLoadingHelp};
  return t;
}

// The labels with a mnemonic stand directly before the control they lead to, so Alt+W reaches the
// weeks field and Alt+1 the first footer; a control put between the two would take the focus
// instead. The weeks bar touches its field, 92 + 22 = 114, and is left out of the tab order
// because the number can be typed. The flag on the weeks field ends the group of the four
// field-size buttons. The numbers 2025 to 2034 that this dialog uses for its settings are the same
// ones FileInfoDialog uses for the matching settings.
const DialogTemplate& FormatDialog() {
  static const DialogTemplate t{
      "format_dialog",
      "FORMATING INFORMATION",
      30,
      20,
      258,
      164,
      kDialogCaption | kDialogSystemMenu | kDialogCentred,
      {
          {K::TextLeft, -1, "&Field Size", 8, 6, 70, 8},
          {K::RadioButton, kFmtFieldSize0, "0 (# displayed)", 10, 16, 72, 10, true},
          {K::RadioButton, kFmtFieldSize1, "1 char", 10, 28, 72, 10},
          {K::RadioButton, kFmtFieldSize2, "6 chars", 10, 40, 72, 10},
          {K::RadioButton, kFmtFieldSize3, "11 chars", 10, 52, 72, 10},
          {K::TextLeft, -1, "&Weeks", 92, 6, 40, 8},
          {K::Edit, kFmtWeeks, "", 92, 16, 22, 12, true},
          {K::VerticalScrollBar, kFmtWeeksScroll, "", 114, 16, 9, 12},
          {K::TextLeft, -1, "Starting &Date", 138, 6, 60, 8},
          {K::Edit, kFmtStartDate, "", 138, 16, 58, 12},
          {K::PushButton, kFmtCalendar, "Calendar", 202, 15, 48, 14},
          {K::TextCentre, -1, "DD-Mmm-YYYY", 138, 30, 58, 8},
          {K::TextLeft, -1, "&Title", 8, 74, 40, 8},
          {K::Edit, kFmtTitle, "", 50, 72, 200, 12, false, true},
          {K::TextLeft, -1, "&1st Footer", 8, 90, 40, 8},
          {K::Edit, kFmtFooter1, "", 50, 88, 200, 12},
          {K::TextLeft, -1, "&2nd Footer", 8, 106, 40, 8},
          {K::Edit, kFmtFooter2, "", 50, 104, 200, 12},
          {K::TextLeft, -1,
           "If entry appears uneditable, swipe across holding left mouse button or backspace "
           "from end of spaces.",
           8, 122, 242, 16},
          {K::DefaultPushButton, kIdOk, "OK", 40, 144, 50, 14, true},
          {K::PushButton, kIdCancel, "Cancel", 104, 144, 50, 14},
          {K::PushButton, kFmtHelp, "Help", 168, 144, 50, 14},
      },
      nullptr,
      kFmtHelp};
  return t;
}

// The default button sends kCalSelectDate and not kIdOk, so the code that runs the calendar has to
// accept the date on that number; Close sends the usual kIdCancel. Without kDialogCentred the
// position (59, 40) counts. The month bar ends at x 169, just before Select Date at 174.
const DialogTemplate& CalendarDialog() {
  // The calendar's face is painted by the program in pixels; the controls stay clear of it.
  static const DialogTemplate t{
      "calendar_dialog",
      "Start Date Calendar",
      59,
      40,
      232,
      136,
      kDialogCaption | kDialogSystemMenu,
      {
          {K::DefaultPushButton, kCalSelectDate, "Select Date", 174, 115, 52, 14},
          {K::PushButton, kIdCancel, "Close", 200, 10, 28, 14},
          {K::PushButton, kCalHelp, "Help", 200, 30, 28, 14},
          TabStop({K::HorizontalScrollBar, kCalMonthScroll, "", 6, 116, 163, 12}),
      },
      nullptr,
      kCalHelp};
  return t;
}

const DialogTemplate& MacroDialog() {
  // Two columns of five: ^A to ^E on the left, ^F to ^J on the right, in that tab order.
  static const DialogTemplate t = [] {
    // The position in this array is the macro's index, and it must match the edit numbers:
    // kLabels[0] goes with kMacFirstEdit and kLabels[9] with kMacLastEdit, 2039 + 9 = 2048.
    static const char* const kLabels[10] = {"^A Macro", "^B Macro", "^C Macro", "^D Macro",
                                            "^E Macro", "^F Macro", "^G Macro", "^H Macro",
                                            "^I Macro", "^J Macro"};
    // The controls start empty and are appended below, since the ten label and field pairs are
    // computed; the help command is then set by name.
    DialogTemplate d{"macro_dialog",
                     "MACRO BUTTONS",
                     40,
                     30,
                     232,
                     136,
                     kDialogCaption | kDialogSystemMenu | kDialogCentred,
                     {}};
    for (int k = 0; k < 10; ++k) {
      // The first five macros take the left column and the rest the right one, while k % 5
      // restarts the rows. For k = 7, x is 120 and y is 8 + 16 * 2 = 40, which puts "^H Macro" in
      // the third row on the right with edit number 2046.
      int x = k < 5 ? 6 : 120;
      int y = 8 + 16 * (k % 5);
      // The label is 8 units high and the field 12, so y + 2 centres the one on the other. It ends
      // at x + 40, four units before the field.
      d.controls.push_back({K::TextRight, -1, kLabels[k], x, y + 2, 40, 8});
      d.controls.push_back({K::Edit, kMacFirstEdit + k, "", x + 44, y, 60, 12});
    }
    // The last row of fields ends at 8 + 64 + 12 = 84, so the hint at 90 and the buttons at 114
    // lie below it; a sixth row would run into the hint.
    d.controls.push_back({K::TextLeft, -1,
                          "If macro appears uneditable, swipe across holding left mouse button "
                          "or backspace from end of spaces.",
                          6, 90, 220, 16});
    d.controls.push_back({K::DefaultPushButton, kIdOk, "OK", 22, 114, 50, 14, true});
    d.controls.push_back({K::PushButton, kIdCancel, "Cancel", 91, 114, 50, 14});
    d.controls.push_back({K::PushButton, kMacHelp, "Help", 160, 114, 50, 14});
    d.helpCommand = kMacHelp;
    return d;
  }();
  return t;
}

// The menu is a local static of PersonnelMenu, so taking its address is sound: the call builds the
// menu first if need be, and it is destroyed only after this template. The focus holder has no
// size because it is there for the keyboard alone. kPersonnelHelp is both the menu's Help entry
// and the help command, so both ways to help arrive as one number.
const DialogTemplate& PersonnelDialog() {
  static const DialogTemplate t{"personnel_dialog",
                                "PERSONNEL",
                                0,
                                0,
                                300,
                                200,
                                kDialogCaption | kDialogSystemMenu | kDialogSizing |
                                    kDialogMaximized | kDialogHorizontalScroll,
                                {
                                    {K::FocusHolder, kPersonnelFocus, "", 0, 0, 0, 0},
                                },
                                &PersonnelMenu(),
                                kPersonnelHelp};
  return t;
}

// Place and size are all zero because they depend on the box being edited; shown as it stands, the
// editor would have no area. There is no push button either, so nothing in the template itself
// accepts or drops the text.
const DialogTemplate& GeneralInputDialog() {
  static const DialogTemplate t{"general_input",
                                "",
                                0,
                                0,
                                0,
                                0,
                                kDialogNoBorder,
                                {
                                    {K::Edit, kInputEdit, "", 0, 0, 0, 0},
                                }};
  return t;
}

// The numbers for field size, weeks, date, title and footers equal those of FormatDialog, for
// example 2029 for the weeks in both, so renumbering one dialog breaks any code that relies on the
// match. OK is the only button; there is neither Cancel nor Help, and the menu and help members
// are left at their defaults.
const DialogTemplate& FileInfoDialog() {
  static const DialogTemplate t{
      "file_info",
      "",
      40,
      30,
      250,
      128,
      kDialogCaption | kDialogSystemMenu | kDialogCentred,
      {
          {K::TextLeft, -1, "Field Size", 6, 6, 60, 8},
          {K::RadioButton, kInfoFieldSize0, "0 (# displayed)", 6, 16, 66, 10, true},
          {K::RadioButton, kInfoFieldSize1, "1 char", 76, 16, 44, 10},
          {K::RadioButton, kInfoFieldSize2, "6 chars", 124, 16, 48, 10},
          {K::RadioButton, kInfoFieldSize3, "11 chars", 176, 16, 52, 10},
          {K::TextLeft, -1, "Weeks", 6, 33, 32, 8},
          {K::Edit, kInfoWeeks, "", 44, 31, 20, 12, true, false, true},
          {K::TextLeft, -1, "Starting Date", 76, 33, 50, 8},
          {K::Edit, kInfoStartDate, "", 128, 31, 60, 12, false, false, true},
          {K::TextLeft, -1, "Title", 6, 51, 36, 8},
          {K::Edit, kInfoTitle, "", 44, 49, 200, 12, false, true, true},
          {K::TextLeft, -1, "1st Footer", 6, 69, 36, 8},
          {K::Edit, kInfoFirstFooter, "", 44, 67, 200, 12, false, false, true},
          {K::TextLeft, -1, "2nd Footer", 6, 87, 36, 8},
          {K::Edit, kInfoSecondFooter, "", 44, 85, 200, 12, false, false, true},
          {K::DefaultPushButton, kIdOk, "OK", 100, 106, 50, 14, true},
      }};
  return t;
}

const DialogTemplate& WeeksToPrintDialog() {
  static const DialogTemplate t = [] {
    // There is no kDialogCentred here, so the dialog opens at the position given, (32, 22).
    DialogTemplate d{"weeks_to_print",
                     "Select Weeks to Print",
                     32,
                     22,
                     169,
                     191,
                     kDialogCaption | kDialogSystemMenu,
                     {}};
    d.controls.push_back({K::TextCentre, -1, "Omit - Print", 10, 13, 62, 11});
    // Each row's two buttons are told apart by number alone: row 3 has Omit 2070 and Print 2081,
    // both at y 27 + 36 = 63. The Omit numbers end at 2077, directly before kWeeksFirstPrint, so a
    // twelfth row would give its Omit button the number of row 0's Print button; kWeeksRows cannot
    // grow without renumbering in ids.h.
    for (int row = 0; row < kWeeksRows; ++row) {
      int y = 27 + 12 * row;
      // The flag on Omit opens a new group in every row. Without it all the rows would be one
      // group, and choosing a week would clear the choice in the others.
      d.controls.push_back({K::RadioButton, kWeeksFirstOmit + row, "", 28, y, 9, 12, true});
      d.controls.push_back({K::RadioButton, kWeeksFirstPrint + row, "", 44, y, 60, 12});
    }
    d.controls.push_back({K::DefaultPushButton, kIdOk, "OK", 117, 53, 35, 14, true});
    d.controls.push_back({K::PushButton, kIdCancel, "Cancel", 117, 82, 35, 14});
    d.controls.push_back({K::PushButton, kWeeksHelp, "Help", 117, 111, 35, 14});
    // Both buttons read "All", and only their place under the Omit or the Print column tells the
    // user which is which, so they must move with the columns. The last row ends at 27 + 120 + 12
    // = 159, four units above them.
    d.controls.push_back({K::PushButton, kWeeksOmitAll, "All", 12, 163, 25, 14});
    d.controls.push_back({K::PushButton, kWeeksPrintAll, "All", 44, 163, 25, 14});
    d.helpCommand = kWeeksHelp;
    return d;
  }();
  return t;
}

// Both texts are empty and numbered, so that the status and the device can be written while the
// job runs. Each has its own strip, y 8 to 18 and 18 to 33, above the button at 36; a longer text
// has to fit its strip.
const DialogTemplate& CancelPrintDialog() {
  static const DialogTemplate t{"cancel_print_dialog",
                                "PRINTING",
                                67,
                                39,
                                159,
                                55,
                                kDialogCaption | kDialogSystemMenu,
                                {
                                    {K::PushButton, kIdCancel, "Cancel", 60, 36, 38, 14},
                                    {K::TextCentre, kPrintStatusText, "", 28, 8, 102, 10},
                                    {K::TextCentre, kPrintDeviceText, "", 22, 18, 115, 15},
                                }};
  return t;
}

// The mnemonics must stay distinct within the dialog: the list's label uses the s of "Codes" and
// Change the h, because C belongs to the code field. The list's label stands directly before the
// list and each field's label before its field. Work, Leave and Off are one group, opened by the
// flag on Work. The numbers 2110 to 2117 occur in CheckRulesDialog as well, with other meanings.
const DialogTemplate& ShiftCodesDialog() {
  static const DialogTemplate t{"shift_codes_dialog",
                                "SHIFT CODES",
                                40,
                                20,
                                250,
                                172,
                                kDialogCaption | kDialogSystemMenu | kDialogCentred,
                                {
                                    {K::TextLeft, -1, "Code&s", 6, 6, 100, 8},
                                    {K::ListBox, kCodesList, "", 6, 16, 172, 78},
                                    {K::PushButton, kCodesAdd, "&Add", 186, 16, 58, 14},
                                    {K::PushButton, kCodesChange, "C&hange", 186, 34, 58, 14},
                                    {K::PushButton, kCodesDelete, "&Delete", 186, 52, 58, 14},
                                    {K::TextLeft, -1, "&Code", 6, 102, 30, 8},
                                    {K::Edit, kCodesCode, "", 38, 100, 56, 12},
                                    {K::TextLeft, -1, "&Times", 102, 102, 28, 8},
                                    {K::Edit, kCodesTimes, "", 132, 100, 70, 12},
                                    {K::TextLeft, -1, "&Break", 6, 118, 30, 8},
                                    {K::Edit, kCodesBreak, "", 38, 116, 24, 12},
                                    {K::TextLeft, -1, "min", 64, 118, 20, 8},
                                    {K::RadioButton, kCodesWork, "&Work", 102, 117, 40, 10, true},
                                    {K::RadioButton, kCodesLeave, "&Leave", 144, 117, 44, 10},
                                    {K::RadioButton, kCodesOff, "&Off", 190, 117, 40, 10},
                                    {K::TextLeft, kCodesNotRead, "", 6, 132, 238, 18},
                                    {K::DefaultPushButton, kIdOk, "OK", 40, 154, 50, 14, true},
                                    {K::PushButton, kIdCancel, "Cancel", 100, 154, 50, 14},
                                    {K::PushButton, kCodesHelp, "Help", 160, 154, 50, 14},
                                },
                                nullptr,
                                kCodesHelp};
  return t;
}

namespace {

// The order is the rule order: the index gives both the row and the edit number in
// CheckRulesDialog, so entries can be reordered only together with the code that reads the fields.
// Each label has a different mnemonic letter.
constexpr std::string_view kCheckRuleLabels[7] = {
    "&Rest between shifts, hours",  "&Hours in 7 days, at most", "&Weekly rest, hours",
    "&Nights in a row, at most",    "Rest &after nights, hours", "&Days in a row, at most",
    "&Shift length, hours at most",
};

}  // namespace

// The rule must be from 0 to 6. Rule 2 gives "&Weekly rest, hours", the label beside edit field
// 2113. The view points at a literal and stays valid for the whole run; the "&" is still in it, so
// a caller that shows the label as plain text has to remove it.
std::string_view CheckRuleLabel(int rule) {
  return kCheckRuleLabels[rule];
}

const DialogTemplate& CheckRulesDialog() {
  // Each label stands before its field, so that its mnemonic moves the focus there.
  static const DialogTemplate t = [] {
    DialogTemplate d{"check_rules_dialog",
                     "CHECK RULES",
                     40,
                     30,
                     176,
                     146,
                     kDialogCaption | kDialogSystemMenu | kDialogCentred,
                     {}};
    // Rule r has its field at kChkFirstEdit + r, so the seventh is 2117 at y 8 + 96 = 104 and ends
    // at 116, eight units above the buttons. An eighth rule would need a taller dialog and lower
    // buttons as well as a label.
    for (int r = 0; r < 7; ++r) {
      int y = 8 + 16 * r;
      d.controls.push_back({K::TextLeft, -1, kCheckRuleLabels[r], 6, y + 2, 120, 8});
      d.controls.push_back({K::Edit, kChkFirstEdit + r, "", 130, y, 40, 12});
    }
    d.controls.push_back({K::DefaultPushButton, kIdOk, "OK", 6, 124, 50, 14, true});
    d.controls.push_back({K::PushButton, kIdCancel, "Cancel", 63, 124, 50, 14});
    d.controls.push_back({K::PushButton, kChkHelp, "Help", 120, 124, 50, 14});
    d.helpCommand = kChkHelp;
    return d;
  }();
  return t;
}

// The default button sends kPublishStart, so starting a publish is a separate command from
// closing, which sends kIdCancel. The progress text must stay empty and keep its place, since its
// rectangle is where the bar is painted. The status text below it is 18 units high and empty until
// there is something to report.
const DialogTemplate& PublishDialog() {
  static const DialogTemplate t{
      "publish_dialog",
      "Publish Calendars",
      40,
      30,
      260,
      92,
      kDialogCaption | kDialogSystemMenu | kDialogCentred,
      {
          {K::TextLeft, -1, "CalDAV collection &URL:", 8, 8, 244, 10},
          {K::Edit, kPublishUrl, "", 8, 20, 244, 12},
          // The progress bar is painted over this empty text's place.
          {K::TextLeft, kPublishProgress, "", 8, 38, 244, 8},
          {K::TextLeft, kPublishStatus, "", 8, 50, 244, 18},
          {K::DefaultPushButton, kPublishStart, "&Publish", 148, 72, 50, 14},
          {K::PushButton, kIdCancel, "Close", 202, 72, 50, 14},
      }};
  return t;
}

// The table has the space to the left of the bar, which starts at x 462 of 474. The bar is not
// given a tab stop, as the keys already scroll through the focus holder. With no Help button the
// help command is 0, and the help context kHelpShifts is given in its place.
const DialogTemplate& HoursWindow() {
  // The focus holder takes every key, so that the arrows and page keys scroll the table.
  static const DialogTemplate t{"hours_window",
                                "HOURS",
                                20,
                                20,
                                474,
                                200,
                                kDialogCaption | kDialogSystemMenu,
                                {{K::FocusHolder, kHoursKeys, "", 0, 0, 0, 0},
                                 {K::VerticalScrollBar, kHoursBar, "", 462, 4, 8, 192}},
                                nullptr,
                                0,
                                kHelpShifts};
  return t;
}

// The count is drawn above the list but comes after it in the order, so sorting the controls by
// position would take the first focus from the list. Go To carries kIdOk, so the code behind this
// window has to treat OK as a jump to the selected finding.
const DialogTemplate& CheckRosterWindow() {
  // The list comes first, so that it has the focus and Enter goes to the finding it selects.
  static const DialogTemplate t{"check_roster_window",
                                "CHECK ROSTER",
                                30,
                                30,
                                330,
                                200,
                                kDialogCaption | kDialogSystemMenu,
                                {{K::ListBox, kRosterList, "", 6, 20, 318, 152},
                                 {K::TextLeft, kRosterCount, "", 6, 6, 318, 10},
                                 {K::DefaultPushButton, kIdOk, "&Go To", 6, 180, 50, 14},
                                 {K::PushButton, kRosterSeen, "&Seen", 62, 180, 50, 14},
                                 {K::PushButton, kIdCancel, "Close", 118, 180, 50, 14},
                                 {K::PushButton, kRosterHelp, "&Help", 274, 180, 50, 14}},
                                nullptr,
                                kRosterHelp};
  return t;
}

}  // namespace dl::res
