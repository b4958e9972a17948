/*
 * Replaces files in two steps: StageFile writes and flushes a temporary file, then CommitStaged
 * puts it in place or DiscardStaged gives it up. Each successful staging needs one of the two;
 * after a failed one neither is needed. A caller with several files can stage them all before
 * committing the first.
 */
#include "export/output_file.h"

namespace dl {

namespace {

std::string DirectoryOf(const std::string& path) {
  size_t slash = path.find_last_of('/');
  if (slash == std::string::npos) return ".";
  // A file directly under the root has its slash at 0, where substr would give an empty directory.
  return slash == 0 ? "/" : path.substr(0, slash);
}

std::string NameOf(const std::string& path) {
  size_t slash = path.find_last_of('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

}  // namespace

std::string ResolvedOutputPath(FileSystem& files, const std::string& path) {
  if (files.exists(path)) return files.resolveLinks(path);
  std::string directory = files.resolveLinks(DirectoryOf(path));
  // The root already ends in a slash; a second one would give one file two spellings.
  if (directory.empty() || directory.back() != '/') directory += '/';
  return directory + NameOf(path);
}

bool StageFile(FileSystem& files, const std::string& path, std::string_view contents,
               StagedFile* staged, const std::string& leftoversEndingIn, bool flushDirectory) {
  ReplaceOptions options;
  options.leftoversEndingIn = leftoversEndingIn;
  options.flushDirectory = flushDirectory;
  staged->replacement = files.beginReplace(path, options);
  // Both paths are copied before the handle is tested, so they are set whatever the outcome.
  staged->target = staged->replacement.target;
  staged->temporary = staged->replacement.path;
  if (staged->replacement.handle == kNoFile) return false;
  // Flushed here too, so that a set of files staged together fails before the first of them
  // takes its place.
  if (files.write(staged->replacement.handle, contents.data(),
                  static_cast<int64_t>(contents.size())) != static_cast<int64_t>(contents.size()) ||
      files.flush(staged->replacement.handle) != 0) {
    files.abandonReplace(staged->replacement);
    return false;
  }
  return true;
}

bool CommitStaged(FileSystem& files, StagedFile& staged) {
  return files.commitReplace(staged.replacement) == ReplaceFailure::None;
}

void DiscardStaged(FileSystem& files, StagedFile& staged) {
  files.abandonReplace(staged.replacement);
}

bool ReplaceFile(FileSystem& files, const std::string& path, std::string_view contents) {
  StagedFile staged;
  // The && keeps CommitStaged from running on a replacement that StageFile has already given up.
  return StageFile(files, path, contents, &staged) && CommitStaged(files, staged);
}

}  // namespace dl
