/*
 * Finds the scheduler's texts by number and fills whole numbers into patterns such as those texts.
 * The table is constant data, ordered by number; a check made while compiling stops the build if
 * that order is lost, because String relies on it for its binary search. String hands out views of
 * the literals without copying them. FormatNumbers does not look at the table: it takes the
 * pattern itself, so a caller fetches a text first and passes it on, and gets a new string back.
 * Nothing here changes at run time, so the calls may come in any order.
 */
#include "resources/dutyloom/strings.h"

#include <algorithm>
#include <iterator>

namespace dl::res {

namespace {

// One row of the table. The rows are written as brace lists in the order of these fields, so the
// number has to stay first and the text second.
struct Entry {
  // The search key. Numbers must rise from row to row but need not follow each other closely: the
  // first two rows are 1000 and 1012, and the numbers between them simply have no text.
  int id;
  // A view of a string literal, which lives as long as the program, so copying a row or returning
  // the view never leaves it dangling. Where a row spells its text as several quoted pieces, the
  // compiler joins them into one literal; a line break appears only where a piece holds \n.
  std::string_view text;
};

// Sorted by number.
constexpr Entry kStrings[] = {
    {kProgramName, "DUTYLOOM"},
    {kFileInfoTitle, "FILE_INFO"},
    {kComputerDateNotCorrect, "Computer's date is not correct"},
    {kUnableToAllocateMemory, "Unable to allocate memory"},
    {kQuestion, "Question"},
    {kDiskFile, "Disk File"},
    {kDated, "Dated: "},
    {kPageNumber, "Page: %d"},
    {kPageOfPages, "Page: %d of %d"},
    {kMasterSchedule, "Master Schedule"},
    {kPrinterDoesNotSupport, "Printer does not support"},
    {kRotatedPrinting, "rotated printing"},
    {kStartDate, "Start date"},
    {kWeekdayNames, "SunMonTueWedThuFriSat"},
    {kMonthNames, "JanFebMarAprMayJunJulAugSepOctNovDec"},
    {kLoadingByDayTitle, "Loading by Day"},
    {kLoadingByPersonTitle, "Loading by Person"},
    {kDayNumberHeading, " (Day %d) "},
    {kClearWorksheetQuestion, "Are you sure you want to clear work sheet"},
    {kNoMacroRowsKey, "no_macro_rows"},
    {kSltAutoMoveKey, "slt_auto_move"},
    {kLastWorksheetDirKey, "last_worksheet_dir"},
    {kPrintableAreaTooSmall, "Printable area is too small"},
    {kForThisPrintStyle, "for this print style"},
    {kWeeksIsWrong, " weeks is wrong"},
    {kValidWeeksRange, "valid range is 1 to 10"},
    {kDateIsInvalid, "Date is invalid"},
    {kIsALabelHeading, "Is a label?"},
    {kNamesHeading, "Names"},
    {kUnableToInsertName, "Unable to insert a name,"},
    {kMaximumNamesUsed, "maximum names are used."},
    {kIsAlreadyOpened, "is already opened"},
    {kUnableToOpenFile, "unable to open file"},
    {kUnableToReadFile, "unable to read file"},
    {kFileIsNotOpened, "file is not opened"},
    {kUnableToWriteFile, "unable to write file"},
    {kCanNotReposition, "can not reposition ptr in file"},
    {kUnableToReadFileVersion, "Unable to read file version"},
    {kFileNotLoaded, "File not loaded"},
    {kInvalidStartDate, "Invalid start date in file"},
    {kStartDateIsNow, "Start date is now 01-Jan-2000"},
    {kLoadWorkSheet, "Load Work Sheet"},
    {kWorksheetFilter, "QD Files (*.QD_)|*.qd_|All (*.*)|*.*"},
    {kDeleteWorkSheet, "Delete Work Sheet or Template"},
    {kDeleteFilter, "QD Files (*.QD_)|*.qd_|Templates (*.QDT)|*.qdt|All (*.*)|*.*"},
    {kOkToDelete, "OK to delete "},
    {kWorksheetAltered, "Worksheet altered, do you want to save it"},
    {kSaveWorkSheetAs, "Save Work Sheet As"},
    {kUntitled, "UNTITLED"},
    {kFileHeaderNotValid, "File header is not valid"},
    {kFileShorter, "File is shorter than expected,"},
    {kFileShorterBlank, "what is missing is left blank."},
    {kFileShorterCheck, "Check it before saving."},
    {kLockInUse, "%1 is in use by %2 on %3 since %4."},
    {kLockInUseCaption, "Worksheet in Use"},
    {kLockOpenReadOnly, "Open &Read-Only"},
    {kLockOpenAnyway, "Open &Anyway"},
    {kLockCancel, "Cancel"},
    {kLockFolderRefused,
     "%1 is opened read-only: its folder does not take the lock file that tells others it is "
     "in use."},
    {kLockReadOnlySave,
     "%1 is open read-only and is not saved under its name. Save it under another name?"},
    {kLockChangedOnDisk,
     "%1 was changed by another program since you opened it. Replace it with your version?"},
    {kLockReadOnlyCaption, "(read-only)"},
    {kLockUnknown, "unknown"},
    {kLockSaveOverInUse, "%1 is in use by %2 on %3 since %4. Save over it all the same?"},
    {kNameNumberLabel, "Name No. "},
    {kDayNumberLabel, "Day No. "},
    {kBufferLabel, "Buffer: "},
    {kFirstDateLabel, "1st date ->"},
    {kAccessibleWorksheet, "Work sheet"},
    {kAccessibleCutButton, "Cut"},
    {kAccessibleCopyButton, "Copy"},
    {kAccessiblePasteButton, "Paste"},
    {kAccessiblePersonnelList, "Names"},
    {kAccessibleCalendar, "Start date"},
    {kAccessibleLoadingList, "Loading"},
    {kAccessibleLoadingText, "Assignment"},
    {kAccessibleLoadingCount, "No."},
    {kCmdUsage,
     "Usage: dutyloom [FILE]\n"
     "       dutyloom [--print STYLE --pdf OUT] [--csv OUT] [--ics DIR] [--ics-ward OUT]\n"
     "                [--hours OUT] [--check] [--publish URL] [--] FILE\n"
     "Opens FILE in the window; with an output option, writes the outputs of FILE and ends\n"
     "without a window, leaving FILE untouched.\n"
     "  --print STYLE --pdf OUT\n"
     "              prints every week in STYLE to the PDF file OUT; STYLE is one of\n"
     "              master-calendar, master-matrix, individual-calendar, individual-list,\n"
     "              loading-day, loading-person, hours\n"
     "  --csv OUT   the worksheet as comma-separated values (UTF-8) for spreadsheets\n"
     "  --ics DIR   one calendar file per person with assignments, into DIR (made when missing)\n"
     "  --ics-ward OUT\n"
     "              one calendar file with everybody's assignments\n"
     "  --publish URL\n"
     "              brings each person's calendar in the CalDAV collection URL up to date\n"
     "              (https://, or http:// on this computer only); the login comes from\n"
     "              ~/.netrc (\"machine HOST login USER password PASSWORD\"), which must be\n"
     "              readable by its owner alone, or the user name from URL (https://USER@HOST/)\n"
     "  --hours OUT each person's paid hours by week, nights and weekend shifts, as\n"
     "              comma-separated values, with the cells that could not be counted\n"
     "  --check     the roster check: each breach of the settings' [Roster check] rules, and\n"
     "              each cell that could not be checked, one line each on standard output\n"
     "  --help      show this text and end\n"
     "  --version   show the program's version and end\n"
     "  --          end of the options, so that FILE may start with \"-\"\n"
     "Exit status: 0 done, 1 an output not made, 2 wrong arguments, 3 FILE not loaded,\n"
     "4 the check printed a line (the other outputs are made all the same).\n"},
    {kCmdUnknownOption, "unknown option "},
    {kCmdMissingArgument, "missing argument for "},
    {kCmdGivenTwice, " is given more than once"},
    {kCmdExtraFile, "more than one worksheet file: "},
    {kCmdNoFileGiven, "no worksheet file given"},
    {kCmdFileMissing, "no such file: "},
    {kCmdFileIsDirectory, "a directory, not a worksheet file: "},
    {kCmdFileUnreadable, "unable to read file "},
    {kCmdOutputIsWorksheet, "an output would replace the worksheet file: "},
    {kCmdSameOutput, "two outputs name the same file: "},
    {kCmdUnableToWrite, "unable to write "},
    {kCmdUnableToMakeDirectory, "unable to make directory "},
    {kCmdNothingToExport, "nothing to export: nobody has an assignment"},
    {kCmdUnknownStyle, "unknown print style "},
    {kCmdPrintWithoutPdf, "--print needs --pdf OUT"},
    {kCmdPdfWithoutPrint, "--pdf needs --print STYLE"},
    {kCmdNoPageToPrint, "no page to print"},
    {kCmdShiftCodeNotRead, "shift code not read, left out: "},
    {kPublishSummary,
     "published %d calendars: %d events added, %d changed, %d removed, %d unchanged"},
    {kPublishMalformedUrl, "not a calendar collection's URL: "},
    {kPublishInsecureUrl, "plain http:// is only for this computer; use https:// for a server: "},
    {kPublishPasswordInUrl, "the URL holds a password; keep it in ~/.netrc instead: "},
    {kPublishNetrcOpen, "others may read the password file, so it is not used (chmod 600 it): "},
    {kPublishNetrcUnreadable, "unable to read the password file "},
    {kPublishNoLogin, "no login in ~/.netrc for the calendar server "},
    {kPublishWrongLogin, "the calendar server refused the user name or password: "},
    {kPublishNoCollection, "no such calendar collection, or no right to it: "},
    {kPublishUnreachable, "the calendar server cannot be reached: "},
    {kPublishTimedOut, "the calendar server did not answer in time: "},
    {kPublishInsecure, "the calendar server's certificate is not trusted: "},
    {kPublishEventRefused, "the calendar server refused the event of "},
    {kPublishServerFailed, "the calendar server failed with status "},
    {kPublishCancelled, "publishing cancelled after it "},
    {kPublishNotUpToDate, "; not up to date: "},
    {kPublishUrlKey, "publish_url"},
    {kPublishProgressCaption, "Publish Calendars - %d of %d"},
    {kPublishCancelling, "Cancelling..."},
    {kPublishCancelButton, "Cancel"},
    {kPublishCloseButton, "Close"},
    {kPublishDialogCaption, "Publish Calendars - "},
    {kShiftCodesSection, "Shift codes"},
    {kHoursName, "Name"},
    {kHoursWeek, "Week "},
    {kHoursTotal, "Total"},
    {kHoursNights, "Nights"},
    {kHoursWeekends, "Weekends"},
    {kHoursNotCounted, "Not counted"},
    {kHoursDate, "Date"},
    {kHoursTitle, "Hours"},
    {kHoursWeekNumber, "Wk %d"},
    {kCodeEmpty, "The shift code is empty"},
    {kCodeTooLong, "A shift code has at most"},
    {kCodeTooLongLimit, "11 characters"},
    {kCodeCharacters, "A shift code cannot hold ="},
    {kCodeCharactersAccents, "or accented letters, nor"},
    {kCodeCharactersStart, "start with ; or ["},
    {kCodeTaken, "is already a shift code"},
    {kCodeNeedsTimes, "A work or leave code needs"},
    {kCodeNeedsTimesExample, "its times, such as 7A-3P"},
    {kCodeTimesUnread, "does not read as a shift,"},
    {kCodeTimesExample, "type two times, such as 7A-3P"},
    {kCodeBreakUnread, "The break is a number of"},
    {kCodeBreakUnreadExample, "minutes, such as 30"},
    {kCodeBreakTooLong, "The break must be shorter"},
    {kCodeBreakTooLongShift, "than the shift"},
    {kCodeNoneSelected, "Select a code in the list first"},
    {kCodesNotWritten, "Unable to write the shift"},
    {kCodesNotWrittenFile, "codes to the settings file"},
    {kCodeLinesNotRead, "Not read from the settings file, left as they are: "},
    {kCodesAllRead, "Every code line of the settings file reads."},
    {kCodeRowBreak, ", %d min break"},
    {kCodeRowLeave, ", leave"},
    {kCodeRowOff, "off"},
    {kRosterCheckSection, "Roster check"},
    {kCheckMinRestKey, "MinRestHours"},
    {kCheckMaxHoursPer7DaysKey, "MaxHoursPer7Days"},
    {kCheckMinWeeklyRestKey, "MinWeeklyRestHours"},
    {kCheckMaxNightsInRowKey, "MaxNightsInRow"},
    {kCheckMinRestAfterNightsKey, "MinRestAfterNightsHours"},
    {kCheckMaxDaysInRowKey, "MaxDaysInRow"},
    {kCheckMaxShiftHoursKey, "MaxShiftHours"},
    {kFindingOneDay, "%1 %2: "},
    {kFindingDays, "%1 %2 to %3: "},
    {kFindingMinRest, "rest %1 h, %2 h short of %3 h"},
    {kFindingMaxHoursPer7Days, "%1 h in 7 days, %2 h over %3 h"},
    {kFindingMinWeeklyRest, "longest rest in 7 days %1 h, %2 h short of %3 h"},
    {kFindingMaxNightsInRow, "%1 nights in a row, %2 over %3"},
    {kFindingMinRestAfterNights, "rest after nights %1 h, %2 h short of %3 h"},
    {kFindingMaxDaysInRow, "%1 days in a row, %2 over %3"},
    {kFindingMaxShiftHours, "shift %1 h, %2 h over %3 h"},
    {kFindingPartWindow, " (%1 of its 7 days in the roster)"},
    {kFindingNotChecked, "%1 %2: not checked, \"%3\""},
    {kCmdCheckRuleNotRead, "check rule not read, default kept: "},
    {kCheckRuleRange1, "must be a whole number"},
    {kCheckRuleRange2, "from 0 to 168."},
    {kCheckRulesNotWritten, "Unable to write the rules"},
    {kHoursWindowTitle, "HOURS"},
    {kHoursWindowNotCounted, "Not counted"},
    {kRosterWindowTitle, "CHECK ROSTER"},
    {kRosterFindingsNone, "No findings"},
    {kRosterFindingsCount, "Findings: %d, seen: %d, cells not checked: %d"},
    {kRosterSeenSection, "Roster check seen"},
    {kHoursFindings, "Roster check"},
    {kPasteBlockDoesNotFit, "The pasted block does not fit:"},
    {kPasteRowsLeft, "%d rows from here, %d left"},
    {kPasteDaysLeft, "%d days from here, %d left"},
    {kPasteTextsCut, "%d pasted texts were cut"},
    {kPasteToFitCells, "to fit their cells."},
    {kPasteNamesDoNotFit, "The pasted names do not fit:"},
    {kPasteNamesRoom, "%d names, room for %d"},
};

// Compares neighbours only, which is enough: if each number is smaller than the one after it, the
// whole table rises. Being constexpr, it can be evaluated by the static_assert below, so a
// misplaced row is a build error and costs nothing when the program runs.
constexpr bool SortedByNumber() {
  // Starts at 1 because each round looks back at the row before; a table of a single row would
  // pass without a comparison.
  for (size_t i = 1; i < std::size(kStrings); ++i) {
    // Equal numbers fail as well as falling ones. 1012 followed by 1013 passes, but 1012 followed
    // by 1012 does not: the search stops at the first match, so the second text could never be
    // reached.
    if (kStrings[i - 1].id >= kStrings[i].id) return false;
  }
  return true;
}
// String looks its texts up by halving the table, which finds nothing in an unsorted one.
static_assert(SortedByNumber(), "the string table must stay sorted by number, without repeats");

}  // namespace

// Returns a view into the table's literals, valid until the program ends, so the caller has
// nothing to free. An unknown number is no error: it gives a view of length zero whose data() is
// null, which matters to a caller that wants a plain character pointer.
std::string_view String(int id) {
  // Binary search for the first row whose number is not less than the wanted one. That is the row
  // itself when the number exists, otherwise the next higher one: 1012 stops at "FILE_INFO", and
  // so does 1005, which has no row. The comparison takes a row on the left and a plain number on
  // the right, as lower_bound calls it.
  auto it = std::lower_bound(std::begin(kStrings), std::end(kStrings), id,
                             [](const Entry& e, int value) { return e.id < value; });
  // The end test must come first, since a number above the last row leaves the iterator past the
  // table, where it may not be read. The second test rejects a near miss: 1005 stopped at the row
  // of 1012, the numbers differ, and the result is empty.
  return it != std::end(kStrings) && it->id == id ? it->text : std::string_view();
}

// Goes through the pattern once from left to right, putting the next number in place of each %d
// and copying the rest. "Page: %d of %d" with 2 and 5 gives "Page: 2 of 5". Numbers left over at
// the end are ignored. Placeholders such as %1 are not handled here and come out unchanged.
std::string FormatNumbers(std::string_view pattern, std::initializer_list<int> numbers) {
  std::string out;
  // The next number to use. It points into the caller's list, which outlives this call, and
  // nothing keeps it afterwards.
  const int* next = numbers.begin();
  // Counts by index rather than by character because a placeholder takes two characters and the
  // body then moves the index on itself.
  for (size_t i = 0; i < pattern.size(); ++i) {
    // A view need not end in a zero, so the character after the percent sign may be read only when
    // there is one. A percent sign at the very end therefore falls through and is copied as it is.
    if (pattern[i] == '%' && i + 1 < pattern.size()) {
      // Only a d directly after the percent sign counts; there are no widths or flags, so %2d is
      // copied as text.
      if (pattern[i + 1] == 'd') {
        // When the numbers run out the placeholder vanishes instead of reading past the list:
        // "Page: %d of %d" with only 2 gives "Page: 2 of ". A negative number keeps its minus
        // sign.
        out += next != numbers.end() ? std::to_string(*next++) : std::string();
        // Passes over the d; the loop's own step then leaves the placeholder behind.
        ++i;
        // Without this the copy at the loop's foot would add the d after the number, as the index
        // now stands on it.
        continue;
      }
      // A doubled percent sign stands for one, which lets a pattern show a literal %d: "%%d" comes
      // out as "%d" and uses up no number.
      if (pattern[i + 1] == '%') {
        out += '%';
        // The second sign has to be passed over here, or it would be taken together with a
        // following d as a placeholder.
        ++i;
        continue;
      }
    }
    // Reached by ordinary characters and by a percent sign that starts neither form. Copying byte
    // by byte keeps UTF-8 text whole, because no byte of a multi-byte character equals the percent
    // sign.
    out += pattern[i];
  }
  return out;
}

}  // namespace dl::res
