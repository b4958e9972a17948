#include "resources/setup/strings.h"

#include <algorithm>
#include <iterator>

namespace dl::res::setup {

namespace {

struct Entry {
  int id;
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
    {kStartUsingRun, "Start the program using Run."},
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
    {kIsAlreadyOpened, "is already opened"},
    {kUnableToOpenFile, "unable to open file"},
    {kUnableToReadFile, "unable to read file"},
    {kFileIsNotOpened, "file is not opened"},
    {kUnableToWriteFile, "unable to write file"},
    {kCanNotReposition, "can not reposition ptr in file"},
};

}  // namespace

std::string_view String(int id) {
  auto it = std::lower_bound(std::begin(kStrings), std::end(kStrings), id,
                             [](const Entry& e, int wanted) { return e.id < wanted; });
  if (it == std::end(kStrings) || it->id != id) return {};
  return it->text;
}

}  // namespace dl::res::setup
