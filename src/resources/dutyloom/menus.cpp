/*
 * Builds the two menu templates, the main window's menu bar and the bar of the personnel dialog.
 * An entry holds a label and a command number from ids.h, or 0 and a list of its own when it opens
 * a submenu; an empty entry divides groups. The key named after the tab in a label is only text:
 * the shortcut itself comes from the template's second list, so both have to be changed together.
 * Like the dialog templates, each menu is built on the first call and shared from then on.
 */
#include "resources/dutyloom/menus.h"

#include "resources/dutyloom/ids.h"

namespace dl::res {

namespace {

// The characters Ctrl and a letter type.
constexpr int Ctrl(char letter) {
  // The letter must be a capital, since the count starts at 'A': 'N' gives 78 - 65 + 1 = 14 and
  // 'Z' gives 26, while a small letter would land outside 1 to 26.
  return letter - 'A' + 1;
}
constexpr int kCtrlN = Ctrl('N');
constexpr int kCtrlO = Ctrl('O');
constexpr int kCtrlP = Ctrl('P');
constexpr int kCtrlS = Ctrl('S');
constexpr int kCtrlY = Ctrl('Y');
constexpr int kCtrlZ = Ctrl('Z');

}  // namespace

// A shortcut gives a typed character or, with -1 in its place, a named key; then come the Shift
// flag, the command and an optional Ctrl flag. Ctrl+Z is character 26 and means Undo without Shift
// and Redo with it, and Insert means Paste with Shift and Copy with Ctrl. The "By Day" and "By
// Person" entries occur in two menus with different commands: 2011 and 2012 print, 2017 and 2018
// belong to the Loading menu.
const MenuTemplate& MainMenu() {
  static const MenuTemplate menu{
      "DUTYLOOM",
      {
          {"&File",
           0,
           {{"&New\tCtrl+N", kCmdNew},
            {"&Open...\tCtrl+O", kCmdOpen},
            {"&Save\tCtrl+S", kCmdSave},
            {"Save &As...", kCmdSaveAs},
            {},
            {"&View Info...", kCmdViewInfo},
            {"P&ublish Calendars...", kCmdPublish},
            {},
            {"&Delete", kCmdDelete},
            {},
            {"E&xit", kCmdExit}}},
          {"&Print",
           0,
           {{"&Master...",
             0,
             {{"Calendar style\tCtrl+P", kCmdPrintMasterCalendar},
              {"Matrix style", kCmdPrintMasterMatrix}}},
            {"&Individual...",
             0,
             {{"Calendar style", kCmdPrintIndividualCalendar},
              {"List style", kCmdPrintIndividualList}}},
            {"&Loading...",
             0,
             {{"By &Day", kCmdPrintLoadingByDay}, {"By &Person", kCmdPrintLoadingByPerson}}},
            {"&Hours", kCmdPrintHours}}},
          {"&Edit",
           0,
           {{"&Undo\tCtrl+Z", kCmdUndo},
            {"&Redo\tCtrl+Y", kCmdRedo},
            {},
            {"Cu&t\tShift+Del", kCmdCut},
            {"&Copy\tCtrl+Ins", kCmdCopy},
            {"&Paste\tShift+Ins", kCmdPaste},
            {},
            {"C&lear Worksheet", kCmdClearWorksheet}}},
          {"&Loading",
           0,
           {{"By &Day", kCmdLoadingByDay},
            {"By &Person", kCmdLoadingByPerson},
            {},
            {"&Hours...", kCmdHoursWindow},
            {"&Check Roster...", kCmdCheckRoster}}},
          {"&Setup",
           0,
           {{"&Format...", kCmdFormat},
            {"&Personnel...", kCmdPersonnel},
            {"&Macro Buttons...", kCmdMacroButtons},
            {"&DUTYLOOM...", kCmdConfiguration},
            {"&Shift Codes...", kCmdShiftCodes},
            {"Check &Rules...", kCmdCheckRules}}},
          {"&Help", 0, {{"Table of Contents\tF1", kCmdHelpContents}, {}, {"&About...", kCmdAbout}}},
      },
      // Ctrl+A to Ctrl+J and Ctrl+X keep their meaning in the grid (the macros and the buffer),
      // so no shortcut takes them; cut, copy and paste have the keys of the desktop's common
      // user access instead.
      {
          {kCtrlN, Key::Other, false, kCmdNew},
          {kCtrlO, Key::Other, false, kCmdOpen},
          {kCtrlS, Key::Other, false, kCmdSave},
          {kCtrlP, Key::Other, false, kCmdPrintMasterCalendar},
          {kCtrlZ, Key::Other, false, kCmdUndo},
          {kCtrlY, Key::Other, false, kCmdRedo},
          {kCtrlZ, Key::Other, true, kCmdRedo},
          {-1, Key::F1, false, kCmdHelpContents},
          {-1, Key::Delete, true, kCmdCut},
          {-1, Key::Insert, false, kCmdCopy, true},
          {-1, Key::Insert, true, kCmdPaste},
      }};
  return menu;
}

// The entries stand directly on the bar, with no submenus, and the shortcut list is empty. Their
// numbers overlap those of other dialogs, as kPersonnelPaste and kMacHelp are both 2038, so they
// must be handled by the personnel dialog and not by a handler common to all windows.
const MenuTemplate& PersonnelMenu() {
  static const MenuTemplate menu{"personnel_menu",
                                 {
                                     {"&Quit", kPersonnelQuit},
                                     {"&Label", kPersonnelLabel},
                                     {"&Delete", kPersonnelDelete},
                                     {"&Insert", kPersonnelInsert},
                                     {"&Tag", kPersonnelTag},
                                     {"E&xchange", kPersonnelExchange},
                                     {"&Paste", kPersonnelPaste},
                                     {"&Help", kPersonnelHelp},
                                 },
                                 {}};
  return menu;
}

}  // namespace dl::res
