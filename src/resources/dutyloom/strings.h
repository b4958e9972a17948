/*
 * Gives callers the names to pass to String in place of bare numbers.
 */
#pragma once
// The scheduler's string table: every text the user sees, under its number.
#include <string_view>

namespace dl::res {

// The enumerators convert to int by themselves, which is what String takes. A number has meaning
// only with the String of its own namespace: 1012 is kFileInfoTitle here but kFailedToConnect in
// the installer's table. A new entry also needs a row in the table, at the place its number
// demands; without one String returns an empty text.
enum StringId : int {
  kProgramName = 1000,
  kFileInfoTitle = 1012,
  kComputerDateNotCorrect = 1013,
  kUnableToAllocateMemory = 1014,
  kQuestion = 1015,
  kWeekdayNames = 1032,
  kMonthNames = 1033,
  kLoadingByDayTitle = 1036,
  kLoadingByPersonTitle = 1037,
  kClearWorksheetQuestion = 1039,
  kNoMacroRowsKey = 1040,
  kSltAutoMoveKey = 1041,
  kLastWorksheetDirKey = 1042,
  kWeeksIsWrong = 1050,
  kValidWeeksRange = 1051,
  kDateIsInvalid = 1052,
  kIsALabelHeading = 1061,
  kNamesHeading = 1062,
  kUnableToInsertName = 1063,
  kMaximumNamesUsed = 1064,
  kIsAlreadyOpened = 1200,
  kUnableToOpenFile = 1201,
  kUnableToReadFile = 1202,
  kFileIsNotOpened = 1203,
  kUnableToWriteFile = 1204,
  kCanNotReposition = 1205,
  kUnableToReadFileVersion = 1206,
  kFileNotLoaded = 1207,
  kInvalidStartDate = 1208,
  kStartDateIsNow = 1209,
  kLoadWorkSheet = 1210,
  kWorksheetFilter = 1211,
  kDeleteWorkSheet = 1212,
  kDeleteFilter = 1213,
  kOkToDelete = 1214,
  kWorksheetAltered = 1215,
  kSaveWorkSheetAs = 1216,
  kUntitled = 1219,
  kFileHeaderNotValid = 1220,
  kFileShorter = 1221,
  kFileShorterBlank = 1222,
  kFileShorterCheck = 1223,
  kNameNumberLabel = 1300,
  kDayNumberLabel = 1301,
  kBufferLabel = 1302,
  kFirstDateLabel = 1303,
};

// The text of a string-table entry; empty for an unknown number.
std::string_view String(int id);

}  // namespace dl::res
