/*
 * Keeps contents in a map from path to bytes and hands out numbered handles, each holding a path,
 * a mode and a position, so handles on one path share its bytes. An operation that has an Op first
 * asks fails, which counts the call and decides whether it must fail. The replace methods are
 * built on the same map and handles: a caller begins, writes through the returned handle, then
 * commits or abandons.
 */
#include "support/fake_file_system.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <functional>

namespace dl::test {

namespace {
// Gives "/a" for "/a/b", "/" for "/a" and "." for a bare name such as "a".
std::string Parent(const std::string& path) {
  size_t slash = path.find_last_of('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : path.substr(0, slash);
}
}  // namespace

// Both counters move before either test, so a failing call counts too. Thresholds are absolute:
// after two writes, failOn(Write, 1) stores 3, the next write fails and the fourth goes through.
bool FakeFileSystem::fails(Op op) {
  ++totalCalls;
  int n = ++calls[op];
  auto it = failures.find(op);
  if (it != failures.end() && it->second == n) return true;
  return failAny != 0 && totalCalls == failAny;
}

int FakeFileSystem::callCount(Op op) const {
  auto it = calls.find(op);
  return it == calls.end() ? 0 : it->second;
}

FileHandle FakeFileSystem::open(const std::string& path, OpenMode mode) {
  if (fails(Open)) return kNoFile;
  bool present = files.count(path) != 0;
  switch (mode) {
    case OpenMode::Read:
    case OpenMode::ReadWrite:
      if (!present) return kNoFile;
      break;
    case OpenMode::CreateNew:
      if (present) return kNoFile;
      [[fallthrough]];
    case OpenMode::Create:
      // The parent is checked before files[path] adds the entry, because that entry alone would
      // make the parent count as a directory.
      if (!isDirectory(Parent(path))) return kNoFile;
      files[path].clear();
      break;
  }
  // Numbers are not reused, so a closed handle stays unknown instead of naming a later file.
  FileHandle h = next++;
  handles[h] = Handle{path, mode, 0};
  return h;
}

int64_t FakeFileSystem::read(FileHandle file, void* buffer, int64_t count) {
  if (fails(Read)) return -1;
  auto it = handles.find(file);
  if (it == handles.end() || count < 0) return -1;
  const std::string& data = files[it->second.path];
  // Seek may leave the position past the end. With 5 bytes and position 8 the difference is -3,
  // which becomes 0 and reads as end of file.
  int64_t available = std::max<int64_t>(0, static_cast<int64_t>(data.size()) - it->second.position);
  int64_t n = std::min(count, available);
  if (n > 0) std::memcpy(buffer, data.data() + it->second.position, static_cast<size_t>(n));
  it->second.position += n;
  return n;
}

int64_t FakeFileSystem::write(FileHandle file, const void* buffer, int64_t count) {
  bool failed = fails(Write);
  auto it = handles.find(file);
  if (failed || it == handles.end() || it->second.mode == OpenMode::Read || count < 0) return -1;
  // The count already includes this call, so it is at least 1 and a shortWrite of 0 matches
  // nothing. A short write of 5 bytes stores 2, and the position moves by 2 so that the caller can
  // go on from there.
  int64_t n = calls[Write] == shortWrite ? count / 2 : count;
  std::string& data = files[it->second.path];
  size_t end = static_cast<size_t>(it->second.position + n);
  // Writing past the end fills the gap with zeros; writing inside the file never shortens it.
  if (data.size() < end) data.resize(end, '\0');
  std::memcpy(data.data() + it->second.position, buffer, static_cast<size_t>(n));
  it->second.position += n;
  return n;
}

int64_t FakeFileSystem::seek(FileHandle file, int64_t offset, SeekOrigin origin) {
  if (fails(Seek)) return -1;
  auto it = handles.find(file);
  if (it == handles.end()) return -1;
  int64_t base = origin == SeekOrigin::Start ? 0
                 : origin == SeekOrigin::Current
                     ? it->second.position
                     : static_cast<int64_t>(files[it->second.path].size());
  // Only a position before the start is refused, and the old position then stays.
  if (base + offset < 0) return -1;
  it->second.position = base + offset;
  return it->second.position;
}

int FakeFileSystem::flush(FileHandle file) {
  if (fails(Flush)) return -1;
  return handles.count(file) ? 0 : -1;
}

int FakeFileSystem::close(FileHandle file) {
  bool failed = fails(Close);
  // A failed close still releases the handle, as POSIX does.
  bool known = handles.erase(file) != 0;
  return failed || !known ? -1 : 0;
}

int FakeFileSystem::remove(const std::string& path) {
  if (fails(Remove)) return -1;
  return files.erase(path) ? 0 : -1;
}

int FakeFileSystem::rename(const std::string& from, const std::string& to) {
  if (fails(Rename)) return -1;
  auto it = files.find(from);
  if (it == files.end()) return -1;
  // The contents leave the old entry before it is erased, so renaming a file to its own name keeps
  // them. An existing target is overwritten.
  std::string data = std::move(it->second);
  files.erase(it);
  files[to] = std::move(data);
  return 0;
}

Replacement FakeFileSystem::beginReplace(const std::string& target, const ReplaceOptions& options) {
  Replacement replacement;
  replacement.target = target;
  if (readOnly.count(target)) {
    replacement.failure = ReplaceFailure::ReadOnly;
    return replacement;
  }
  // Set in advance, so that each early return below reports Open until the temporary file is
  // ready.
  replacement.failure = ReplaceFailure::Open;
  if (fails(CreateTemporary)) return replacement;
  if (!isDirectory(Parent(target))) return replacement;
  // The whole search is one CreateTemporary call, however many names are taken. If every try meets
  // a taken name, the result stays Open.
  for (int attempt = 0; attempt < kTemporaryNameTries; ++attempt) {
    std::string part;
    if (temporaryNameParts) {
      part = temporaryNameParts();
    } else {
      char counted[16];
      // The counter runs on across replaces, so a second replace starts from "00000002" if the
      // first used one name.
      std::snprintf(counted, sizeof counted, "%08d", ++temporaryCount);
      part = counted;
    }
    std::string path = TemporaryPathBeside(target, part);
    if (files.count(path) || directories.count(path)) continue;
    files[path].clear();
    FileHandle h = next++;
    handles[h] = Handle{path, OpenMode::CreateNew, 0};
    // The handle is dropped without a Close call, but the file goes through remove, which counts
    // and can itself be made to fail.
    if (fails(CopyPermissions)) {
      handles.erase(h);
      remove(path);
      return replacement;
    }
    permissionCopies.emplace_back(options.modeFrom.empty() ? target : options.modeFrom, path);
    replacement.handle = h;
    replacement.path = path;
    replacement.flushDirectory = options.flushDirectory;
    replacement.failure = ReplaceFailure::None;
    return replacement;
  }
  return replacement;
}

ReplaceFailure FakeFileSystem::commitReplace(Replacement& replacement) {
  bool ok = replacement.handle != kNoFile && flush(replacement.handle) == 0;
  // close stands before ok in the condition, so a failed flush still releases the handle.
  ok = replacement.handle != kNoFile && close(replacement.handle) == 0 && ok;
  // Cleared on success and failure alike, so a later abandonReplace does not close it again.
  replacement.handle = kNoFile;
  if (!ok) {
    remove(replacement.path);
    return replacement.failure = ReplaceFailure::Write;
  }
  if (swapOnRename.count(replacement.target)) {
    // The stranger's file went where the temporary file was, and the swap was undone.
    files.erase(replacement.path);
    return replacement.failure = ReplaceFailure::Swapped;
  }
  if (rename(replacement.path, replacement.target) != 0) {
    remove(replacement.path);
    return replacement.failure = ReplaceFailure::Write;
  }
  // The new contents are already in place here, so Write from this step does not mean that the
  // target kept its old ones.
  if (replacement.flushDirectory && flushDirectory(Parent(replacement.target)) != 0) {
    return replacement.failure = ReplaceFailure::Write;
  }
  return replacement.failure = ReplaceFailure::None;
}

// May follow a failed begin or commit: a cleared handle skips the close and an empty path skips
// the remove.
void FakeFileSystem::abandonReplace(Replacement& replacement) {
  if (replacement.handle != kNoFile) close(replacement.handle);
  replacement.handle = kNoFile;
  if (!replacement.path.empty()) remove(replacement.path);
}

int FakeFileSystem::flushDirectory(const std::string& directory) {
  if (fails(FlushDirectory)) return -1;
  if (!isDirectory(directory)) return -1;
  flushedDirectories.push_back(directory);
  return 0;
}

bool FakeFileSystem::exists(const std::string& path) {
  return files.count(path) != 0 || isDirectory(path);
}

bool FakeFileSystem::isDirectory(const std::string& path) {
  if (directories.count(path)) return true;
  // Any directory holding a file counts as present.
  std::string prefix = path == "/" ? "/" : path + "/";
  // The slash that ends the prefix keeps "/ab/x" from making "/a" a directory.
  for (const auto& [name, data] : files) {
    if (name.compare(0, prefix.size(), prefix) == 0) return true;
  }
  return false;
}

int FakeFileSystem::makeDirectory(const std::string& path) {
  if (fails(MakeDirectory)) return -1;
  if (files.count(path)) return -1;
  directories[path] = true;
  return 0;
}

int FakeFileSystem::removeDirectory(const std::string& path) {
  if (fails(RemoveDirectory)) return -1;
  // Only a directory in the directories map can be removed; one that exists merely because a file
  // lies below it is refused.
  if (!directories.count(path) || !listDirectory(path).empty()) return -1;
  directories.erase(path);
  return 0;
}

std::vector<std::string> FakeFileSystem::listDirectory(const std::string& directory) {
  std::vector<std::string> names;
  std::string prefix = directory == "/" ? "/" : directory + "/";
  // Cuts each path to its first part below the directory: under "/a", both "/a/b/c" and "/a/b/d"
  // give "b", listed once. The size test keeps "/" out of its own listing.
  auto collect = [&](const std::string& path) {
    if (path.compare(0, prefix.size(), prefix) != 0 || path.size() == prefix.size()) return;
    std::string rest = path.substr(prefix.size());
    std::string name = rest.substr(0, rest.find('/'));
    if (std::find(names.begin(), names.end(), name) == names.end()) names.push_back(name);
  };
  for (const auto& [path, data] : files) collect(path);
  for (const auto& [path, flag] : directories) collect(path);
  return names;
}

std::string FakeFileSystem::environment(const std::string& name) {
  auto it = env.find(name);
  return it == env.end() ? std::string() : it->second;
}

std::optional<FileIdentity> FakeFileSystem::fileIdentity(const std::string& path) {
  auto alias = sameFileAs.find(path);
  // The alias is followed one step only, so sameFileAs must name the final path.
  const std::string& name = alias == sameFileAs.end() ? path : alias->second;
  if (!exists(name)) return std::nullopt;
  return FileIdentity{1, std::hash<std::string>()(name)};
}

NewFileResult FakeFileSystem::createFileOnce(const std::string& path, std::string_view bytes) {
  if (fails(CreateOnce)) return NewFileResult::Refused;
  if (files.count(path) || directories.count(path)) return NewFileResult::Exists;
  std::string parent = Parent(path);
  if (!isDirectory(parent) || refusedDirectories.count(parent)) return NewFileResult::Refused;
  files[path] = std::string(bytes);
  return NewFileResult::Made;
}

std::optional<FileStamp> FakeFileSystem::fileStamp(const std::string& path) {
  auto it = files.find(path);
  if (it == files.end()) return std::nullopt;
  std::hash<std::string> hash;
  // The shift clears the top bit, so a 64-bit hash fits the signed field without turning negative.
  return FileStamp{1, static_cast<uint64_t>(hash(path)), static_cast<int64_t>(it->second.size()),
                   static_cast<int64_t>(hash(it->second) >> 1), 0};
}

}  // namespace dl::test
