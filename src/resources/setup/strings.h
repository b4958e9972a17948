#pragma once
// The installer's string table: every text the user sees, under its number. The file object's
// messages stand under the same numbers, with the same words, as in the scheduler's table.
#include <string_view>

namespace dl::res::setup {

enum StringId : int {
  kProgramName = 1000,
  kCaptionPrefix = 1001,
  kUnableToAllocateMemory = 1002,
  kQuestion = 1003,
  kUnableToProvideGroup = 1004,
  kGroupWithProgramItems = 1005,
  kStartUsingRun = 1006,
  kFullPathBegins = 1007,
  kOrHomeDirectory = 1008,
  kDoNotUseRoot = 1009,
  kMakeDirectoryQuestion = 1010,
  kUnableToMakeDirectory = 1011,
  kFailedToConnect = 1012,
  kFailedToCreateGroup = 1013,
  kFailedToShowGroup = 1014,
  kFailedToAddItem = 1015,
  kCopying = 1018,
  kFileNameNotAllowed = 1019,
  kSourceAndDestination = 1020,
  kAreTheSameFile = 1021,
  kNotAnInstallationScript = 1022,
  kCountDoesNotMatch = 1023,
  kItemNotAmongFiles = 1024,
  kIsALink = 1025,
  kNoDisplay = 1026,
  kUsage = 1027,
  kStopQuestion = 1028,
  kInstallationStopped = 1029,
  kFilesCopied = 1030,
  kInstalledIn = 1031,
  kInMenuGroup = 1032,
  kCommandTaken = 1033,
  kRemoveQuestion = 1034,
  kRemoveQuestionEnd = 1035,
  kNoRecord = 1036,
  kNotARecord = 1037,
  kRemovedFrom = 1038,
  kFilesRemoved = 1039,
  kKeptChanged = 1040,
  kStillUsed = 1041,
  kNotRemoved = 1042,
  kDirectoryStays = 1043,
  kAndMore = 1044,
  kMenuFilesRemoved = 1045,
  kLinkRemoved = 1046,
  kNotOurs = 1047,
  kIsAlreadyOpened = 1200,
  kUnableToOpenFile = 1201,
  kUnableToReadFile = 1202,
  kFileIsNotOpened = 1203,
  kUnableToWriteFile = 1204,
  kCanNotReposition = 1205,
};

// The text of a string-table entry; empty for an unknown number.
std::string_view String(int id);
// The same text as a zero-terminated string, for the message boxes.
inline const char* Text(int id) {
  return String(id).data();
}

}  // namespace dl::res::setup
