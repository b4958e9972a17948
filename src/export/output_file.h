#pragma once
// Writing an export so that it is never seen half made: the text goes to a new temporary file
// beside the target, which takes the target's place by a rename once it is complete.
#include <string>
#include <string_view>

#include "platform/file_system.h"

namespace dl {

// A complete temporary file waiting to take the place of its target.
struct StagedFile {
  std::string temporary;
  std::string target;
};

// The file a path names once links are followed; for a path that names nothing yet, its
// directory with links followed and the last component as given. Two paths that lead to one
// file give the same text.
std::string ResolvedOutputPath(FileSystem& files, const std::string& path);
// Creates a new file beside target that did not exist before, never through a link, and gives
// its path; kNoFile when none could be made. The file system's own primitive does the work.
FileHandle CreateTemporaryBeside(FileSystem& files, const std::string& target,
                                 std::string* temporary);
// Writes contents into a new temporary file beside path (its links followed) and forces it to
// the disk; true when staged, else false with nothing left behind.
bool StageFile(FileSystem& files, const std::string& path, std::string_view contents,
               StagedFile* staged);
// Renames a staged file over its target and, unless a caller committing several files into one
// directory does it once after the last, forces the directory to the disk; true when done, else
// false with the temporary file removed and the target untouched.
bool CommitStaged(FileSystem& files, const StagedFile& staged, bool flushDirectory = true);
// Removes a staged file that is not wanted after all.
void DiscardStaged(FileSystem& files, const StagedFile& staged);
// Stages and commits in one: the target is replaced only when the whole text is written; true
// when it was.
bool ReplaceFile(FileSystem& files, const std::string& path, std::string_view contents);

}  // namespace dl
