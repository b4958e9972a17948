#include "export/output_file.h"

namespace dl {

namespace {

std::string DirectoryOf(const std::string& path) {
  size_t slash = path.find_last_of('/');
  if (slash == std::string::npos) return ".";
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
  if (directory.empty() || directory.back() != '/') directory += '/';
  return directory + NameOf(path);
}

FileHandle CreateTemporaryBeside(FileSystem& files, const std::string& target,
                                 std::string* temporary) {
  TemporaryFile made = files.createTemporaryBeside(target);
  *temporary = made.path;
  return made.handle;
}

bool StageFile(FileSystem& files, const std::string& path, std::string_view contents,
               StagedFile* staged) {
  // A link keeps leading to the file, as a save of a worksheet through a link leaves it.
  staged->target = files.exists(path) ? files.resolveLinks(path) : path;
  FileHandle handle = CreateTemporaryBeside(files, staged->target, &staged->temporary);
  if (handle == kNoFile) return false;
  // The new file is its owner's alone until it has the permissions of the file it replaces,
  // or those of a new file; one that cannot have them is not put in place.
  bool ok = files.copyPermissions(staged->target, handle) == 0 &&
            files.write(handle, contents.data(), static_cast<int64_t>(contents.size())) ==
                static_cast<int64_t>(contents.size()) &&
            files.flush(handle) == 0;
  ok = files.close(handle) == 0 && ok;
  if (!ok) files.remove(staged->temporary);
  return ok;
}

bool CommitStaged(FileSystem& files, const StagedFile& staged, bool flushDirectory) {
  if (files.rename(staged.temporary, staged.target) != 0) {
    files.remove(staged.temporary);
    return false;
  }
  if (flushDirectory) files.flushDirectory(DirectoryOf(staged.target));
  return true;
}

void DiscardStaged(FileSystem& files, const StagedFile& staged) {
  files.remove(staged.temporary);
}

bool ReplaceFile(FileSystem& files, const std::string& path, std::string_view contents) {
  StagedFile staged;
  return StageFile(files, path, contents, &staged) && CommitStaged(files, staged);
}

}  // namespace dl
