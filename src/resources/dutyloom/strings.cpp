#include "resources/dutyloom/strings.h"

#include <algorithm>
#include <iterator>

namespace dl::res {

namespace {

struct Entry {
  int id;
  std::string_view text;
};

// Sorted by number.
constexpr Entry kStrings[] = {
    {kProgramName, "DUTYLOOM"},
    {kComputerDateNotCorrect, "Computer's date is not correct"},
    {kUnableToAllocateMemory, "Unable to allocate memory"},
    {kQuestion, "Question"},
    {kWeekdayNames, "SunMonTueWedThuFriSat"},
    {kMonthNames, "JanFebMarAprMayJunJulAugSepOctNovDec"},
    {kLoadingByDayTitle, "Loading by Day"},
    {kLoadingByPersonTitle, "Loading by Person"},
    {kClearWorksheetQuestion, "Are you sure you want to clear work sheet"},
    {kNoMacroRowsKey, "no_macro_rows"},
    {kSltAutoMoveKey, "slt_auto_move"},
    {kWeeksIsWrong, " weeks is wrong"},
    {kValidWeeksRange, "valid range is 1 to 10"},
    {kDateIsInvalid, "Date is invalid"},
    {kIsALabelHeading, "Is a label?"},
    {kNamesHeading, "Names"},
    {kUnableToInsertName, "Unable to insert a name,"},
    {kMaximumNamesUsed, "maximum names are used."},
    {kUntitled, "UNTITLED"},
    {kNameNumberLabel, "Name No. "},
    {kDayNumberLabel, "Day No. "},
    {kBufferLabel, "Buffer: "},
    {kFirstDateLabel, "1st date ->"},
};

}  // namespace

std::string_view String(int id) {
  auto it = std::lower_bound(std::begin(kStrings), std::end(kStrings), id,
                             [](const Entry& e, int value) { return e.id < value; });
  return it != std::end(kStrings) && it->id == id ? it->text : std::string_view();
}

}  // namespace dl::res
