#include "resources/dutyloom/menus.h"

#include "resources/dutyloom/ids.h"

namespace dl::res {

const MenuTemplate& MainMenu() {
  static const MenuTemplate menu{
      "DUTYLOOM",
      {
          {"&File",
           0,
           {{"&New", kCmdNew},
            {"&Open...", kCmdOpen},
            {"&Save", kCmdSave},
            {"Save &As...", kCmdSaveAs},
            {},
            {"&View Info...", kCmdViewInfo},
            {},
            {"&Delete", kCmdDelete},
            {},
            {"E&xit", kCmdExit}}},
          {"&Print",
           0,
           {{"&Master...",
             0,
             {{"Calendar style", kCmdPrintMasterCalendar},
              {"Matrix style", kCmdPrintMasterMatrix}}},
            {"&Individual...",
             0,
             {{"Calendar style", kCmdPrintIndividualCalendar},
              {"List style", kCmdPrintIndividualList}}},
            {"&Loading...",
             0,
             {{"By &Day", kCmdPrintLoadingByDay}, {"By &Person", kCmdPrintLoadingByPerson}}}}},
          {"&Edit",
           0,
           {{"Cu&t", kCmdCut},
            {"&Copy", kCmdCopy},
            {"&Paste", kCmdPaste},
            {},
            {"C&lear Worksheet", kCmdClearWorksheet}}},
          {"&Loading", 0, {{"By &Day", kCmdLoadingByDay}, {"By &Person", kCmdLoadingByPerson}}},
          {"&Setup",
           0,
           {{"&Format...", kCmdFormat},
            {"&Personnel...", kCmdPersonnel},
            {"&Macro Buttons...", kCmdMacroButtons},
            {"&DUTYLOOM...", kCmdConfiguration}}},
          {"&Help", 0, {{"Table of Contents", kCmdHelpContents}, {}, {"&About...", kCmdAbout}}},
      }};
  return menu;
}

const MenuTemplate& PersonnelMenu() {
  static const MenuTemplate menu{"personnel_menu",
                                 {
                                     {"&Quit", kPersonnelQuit},
                                     {"&Label", kPersonnelLabel},
                                     {"&Delete", kPersonnelDelete},
                                     {"&Insert", kPersonnelInsert},
                                     {"&Tag", kPersonnelTag},
                                     {"E&xchange", kPersonnelExchange},
                                     {"&Help", kPersonnelHelp},
                                 }};
  return menu;
}

}  // namespace dl::res
