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
  std::string target;  // the file replaced, links followed
  Replacement replacement;
};

// The file a path names once links are followed; for a path that names nothing yet, its
// directory with links followed and the last component as given. Two paths that lead to one
// file give the same text.
std::string ResolvedOutputPath(FileSystem& files, const std::string& path);
// Writes contents into a new temporary file beside path (its links followed) made by
// FileSystem::beginReplace, which also removes the leftovers of earlier writes (of every file
// whose name ends in leftoversEndingIn, when that is given); true when staged, else false with
// nothing left behind, also for a target the user may not write.
bool StageFile(FileSystem& files, const std::string& path, std::string_view contents,
               StagedFile* staged, const std::string& leftoversEndingIn = {},
               bool flushDirectory = true);
// Puts a staged file in its target's place with FileSystem::commitReplace, forcing the directory
// to the disk unless the file was staged for a caller that does it once after the last of
// several; true on success, else false with the temporary file removed and the target as it was.
bool CommitStaged(FileSystem& files, StagedFile& staged);
// Removes a staged file that is not wanted after all.
void DiscardStaged(FileSystem& files, StagedFile& staged);
// Stages and commits in one: the target is replaced only when the whole text is written; true
// when it was.
bool ReplaceFile(FileSystem& files, const std::string& path, std::string_view contents);

}  // namespace dl
