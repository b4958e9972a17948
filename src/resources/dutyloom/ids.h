#pragma once
// Command and control numbers of the scheduler's menus and dialogs.

namespace dl::res {

enum CommandId : int {
  kIdOk = 1,
  kIdCancel = 2,

  kCmdNew = 2000,
  kCmdOpen = 2001,
  kCmdSave = 2002,
  kCmdSaveAs = 2003,
  kCmdViewInfo = 2004,
  kCmdDelete = 2005,
  kCmdExit = 2006,
  kCmdPrintMasterCalendar = 2007,
  kCmdPrintMasterMatrix = 2008,
  kCmdPrintIndividualCalendar = 2009,
  kCmdPrintIndividualList = 2010,
  kCmdPrintLoadingByDay = 2011,
  kCmdPrintLoadingByPerson = 2012,
  kCmdCut = 2013,
  kCmdCopy = 2014,
  kCmdPaste = 2015,
  kCmdClearWorksheet = 2016,
  kCmdLoadingByDay = 2017,
  kCmdLoadingByPerson = 2018,
  kCmdFormat = 2019,
  kCmdPersonnel = 2020,
  kCmdMacroButtons = 2021,
  kCmdConfiguration = 2022,
  kCmdHelpContents = 2023,
  kCmdAbout = 2024,
  // Undo and redo of the Edit menu.
  kCmdUndo = 2100,
  kCmdRedo = 2101,
  // The hours print style of the Print menu and the shift codes of the Setup menu.
  kCmdPrintHours = 2102,
  kCmdShiftCodes = 2103,
  // The roster check's rules, on the Setup menu.
  kCmdCheckRules = 2104,
  // Publishing the calendars, in the File menu, and its dialog's controls.
  kCmdPublish = 2130,
  kPublishUrl = 2131,
  kPublishStart = 2132,
  kPublishStatus = 2133,
  kPublishProgress = 2134,
  // The Hours and Check Roster windows of the Loading menu.
  kCmdHoursWindow = 2105,
  kCmdCheckRoster = 2106,

  // The personnel dialog's menu and its focus holder.
  kPersonnelQuit = 2025,
  kPersonnelLabel = 2026,
  kPersonnelDelete = 2027,
  kPersonnelInsert = 2028,
  kPersonnelTag = 2029,
  kPersonnelExchange = 2030,
  kPersonnelHelp = 2031,
  kPersonnelFocus = 2037,
  // A pasted column of names, inserted at the selected slot.
  kPersonnelPaste = 2038,

  kInfoFieldSize0 = 2025,  // the four field-size buttons are 2025 to 2028
  kInfoFieldSize1 = 2026,
  kInfoFieldSize2 = 2027,
  kInfoFieldSize3 = 2028,
  kInfoWeeks = 2029,
  kInfoTitle = 2031,
  kAboutVersionText = 2032,
  kInfoFirstFooter = 2032,
  kInfoSecondFooter = 2033,
  kInfoStartDate = 2034,
  kInputEdit = 2036,

  kLoadingHelp = 2054,
  kLoadingIndexBar = 2055,
  kLoadingListBar = 2056,
  kFmtHelp = 2024,
  kFmtFieldSize0 = 2025,  // the field-size radio buttons run 2025 to 2028
  kFmtFieldSize1 = 2026,
  kFmtFieldSize2 = 2027,
  kFmtFieldSize3 = 2028,
  kFmtWeeks = 2029,
  kFmtWeeksScroll = 2030,
  kFmtTitle = 2031,
  kFmtFooter1 = 2032,
  kFmtFooter2 = 2033,
  kFmtStartDate = 2034,
  kFmtCalendar = 2035,

  kCalSelectDate = 2051,
  kCalHelp = 2052,
  kCalMonthScroll = 2053,

  kCfgHelp = 2057,
  kCfgMoveNone = 2058,
  kCfgMoveHorizontal = 2059,
  kCfgMoveVertical = 2060,
  kCfgMoveBoth = 2061,
  kCfgOneRow = 2062,
  kCfgTwoRows = 2063,
  kCfgMacroRowsGroup = 107,

  kPrintStatusText = 2049,
  kPrintDeviceText = 2050,
  kWeeksHelp = 2064,
  kWeeksOmitAll = 2065,
  kWeeksPrintAll = 2066,
  kWeeksFirstOmit = 2067,   // the Omit buttons of rows 0 to 10 run 2067 to 2077
  kWeeksFirstPrint = 2078,  // the Print buttons run 2078 to 2088
  kWeeksRows = 11,

  // The shift codes dialog.
  kCodesList = 2110,
  kCodesAdd = 2111,
  kCodesChange = 2112,
  kCodesDelete = 2113,
  kCodesCode = 2114,
  kCodesTimes = 2115,
  kCodesBreak = 2116,
  kCodesWork = 2117,
  kCodesLeave = 2118,
  kCodesOff = 2119,
  kCodesNotRead = 2120,
  kCodesHelp = 2121,

  kMacHelp = 2038,
  kMacFirstEdit = 2039,  // the edit fields of ^A to ^J run 2039 to 2048
  kMacLastEdit = 2048,

  kChkHelp = 2110,
  kChkFirstEdit = 2111,  // the edit fields of the seven rules run 2111 to 2117, in rule order

  // The Hours window: the focus holder that takes its keys and the table's scroll bar.
  kHoursKeys = 2130,
  kHoursBar = 2131,
  // The Check Roster window: the findings, their count and the buttons beside them.
  kRosterList = 2140,
  kRosterCount = 2141,
  kRosterSeen = 2142,
  kRosterHelp = 2143,
};

// Help context numbers.
enum HelpContext : int {
  kHelpFormat = 102,
  kHelpMacros = 108,
  kHelpLoading = 114,
  kHelpPersonnel = 118,
  kHelpContents = 119,
  kHelpCalendar = 120,
  kHelpConfiguration = 122,
  kHelpWeeksToPrint = 123,
  kHelpShifts = 124,
  kHelpCheckRules = 125,
};

}  // namespace dl::res
