/*
 * Finds the installer's texts by number in a constant table. The rows must rise by number, which
 * is checked while compiling, since String searches by halving. The views it returns point at
 * literals, and Text in the header relies on that to pass them on as plain C strings.
 */
#include "resources/setup/strings.h"

#include <algorithm>
#include <iterator>

namespace dl::res::setup {

namespace {

// One row; its brace list gives the number first, then the text.
struct Entry {
  int id;
  // Has to view a whole literal. Text hands out only the start of it, so the closing zero must
  // come right where the view ends; a view of part of a literal would show the rest as well.
  std::string_view text;
};

// Sorted by number.
constexpr Entry kStrings[] = {
    {kProgramName, "SETUP"},
    {kCaptionPrefix, "SETUP "},
    {kUnableToAllocateMemory, "Unable to allocate memory"},
    {kQuestion, "Question"},
    {kUnableToProvideGroup, "Setup was unable to provide a"},
    {kGroupWithProgramItems, "group with program items."},
    {kStartUsingRun, "Start the program from a shell."},
    {kFullPathBegins, "Full path begins with a slash"},
    {kOrHomeDirectory, "(or ~/ for the home directory)."},
    {kDoNotUseRoot, "Do not use the root directory."},
    {kMakeDirectoryQuestion, "Directory or folder does not exist, shall I make it?"},
    {kUnableToMakeDirectory, "Unable to make directory"},
    {kFailedToConnect, "Failed to connect"},
    {kFailedToCreateGroup, "Failed to create group"},
    {kFailedToShowGroup, "Failed to show group"},
    {kFailedToAddItem, "Failed to add item"},
    {kCopying, "Copying: "},
    {kFileNameNotAllowed, "File name not allowed"},
    {kSourceAndDestination, "Source and destination"},
    {kAreTheSameFile, "are the same file"},
    {kNotAnInstallationScript, "Not an installation script"},
    {kCountDoesNotMatch, "Count does not match entries"},
    {kItemNotAmongFiles, "Program item not installed"},
    {kIsALink, "is a link"},
    {kNoDisplay, "setup: no display to show its window on (is DISPLAY set?)"},
    {kUsage,
     "Usage: setup [--help | --remove DIR]\n"
     "Installs dutyloom from the directory setup is in: asks for the directory to install\n"
     "into, copies the files its script SETUP.inf lists and adds the program to the desktop's\n"
     "application menu. It needs a display.\n"
     "  --remove DIR  removes, after asking, what setup installed in DIR and in the menu, by\n"
     "                the record SETUP.manifest there; files changed since stay\n"
     "  --help        shows this text\n"},
    {kStopQuestion, "Stop the installation?"},
    {kInstallationStopped, "Installation stopped:"},
    {kFilesCopied, "%zu of %zu files copied"},
    {kInstalledIn, "dutyloom is installed in"},
    {kInMenuGroup, "Its menu group: "},
    {kCommandTaken, "Not linked as a command, the name is taken: "},
    {kRemoveQuestion, "Remove what setup installed in"},
    {kRemoveQuestionEnd, "with its menu entries?"},
    {kNoRecord, "No record of an installation in"},
    {kNotARecord, "Not a record of an installation"},
    {kRemovedFrom, "Removed what setup installed in"},
    {kFilesRemoved, "Files removed from it: %zu"},
    {kKeptChanged, "Kept, changed since setup wrote them:"},
    {kStillUsed, "Kept, still used by menu entries left:"},
    {kNotRemoved, "Could not be removed:"},
    {kDirectoryStays, "The directory stays: it holds other files."},
    {kAndMore, "and %zu more"},
    {kMenuFilesRemoved, "Menu entries, icons and menu files removed: %zu"},
    {kLinkRemoved, "Command removed: "},
    {kNotOurs, "Left, not in a place setup writes to:"},
    {kIsAlreadyOpened, "is already opened"},
    {kUnableToOpenFile, "unable to open file"},
    {kUnableToReadFile, "unable to read file"},
    {kFileIsNotOpened, "file is not opened"},
    {kUnableToWriteFile, "unable to write file"},
    {kCanNotReposition, "can not reposition ptr in file"},
};

// Checking each pair of neighbours proves the order of the whole table.
constexpr bool SortedByNumber() {
  for (size_t i = 1; i < std::size(kStrings); ++i) {
    // Also refuses a repeated number, whose second row the search would never return.
    if (kStrings[i - 1].id >= kStrings[i].id) return false;
  }
  return true;
}
// String looks its texts up by halving the table, which finds nothing in an unsorted one.
static_assert(SortedByNumber(), "the string table must stay sorted by number, without repeats");

}  // namespace

// The result stays valid for the whole run, as it points at constant data.
std::string_view String(int id) {
  // Stops at the first row not below the wanted number. 1018 finds "Copying: "; 1016 has no row
  // and stops there too.
  auto it = std::lower_bound(std::begin(kStrings), std::end(kStrings), id,
                             [](const Entry& e, int wanted) { return e.id < wanted; });
  // Past the last row, as for 1206, there is nothing to read, so the end is tested before the
  // number. 1016 fails the second test, since the row found has 1018. The empty view returned has
  // a null data(), which Text passes on as a null pointer.
  if (it == std::end(kStrings) || it->id != id) return {};
  return it->text;
}

}  // namespace dl::res::setup
