#pragma once
// A file system in memory that can be told to fail a chosen call, for every failure path of
// reading and saving.
#include <functional>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "platform/file_system.h"

namespace dl::test {

class FakeFileSystem : public FileSystem {
 public:
  enum Op {
    Open,
    Read,
    Write,
    Seek,
    Flush,
    Close,
    Remove,
    Rename,
    FlushDirectory,
    MakeDirectory,
    CreateTemporary,
    CopyPermissions,
    RemoveDirectory,
    CreateOnce,
  };

  FileHandle open(const std::string& path, OpenMode mode) override;
  int64_t read(FileHandle file, void* buffer, int64_t count) override;
  int64_t write(FileHandle file, const void* buffer, int64_t count) override;
  int64_t seek(FileHandle file, int64_t offset, SeekOrigin origin) override;
  int flush(FileHandle file) override;
  int close(FileHandle file) override;
  int remove(const std::string& path) override;
  int rename(const std::string& from, const std::string& to) override;
  // A target in readOnly is refused; otherwise the temporary file is made (a CreateTemporary
  // call: a name held by any file is skipped, the random parts count up from "00000001" unless
  // forced) and given the target's permissions (a CopyPermissions call).
  Replacement beginReplace(const std::string& target, const ReplaceOptions& options = {}) override;
  // Flush, Close, Rename and FlushDirectory calls in that order; a target in swapOnRename is
  // found holding another file after the rename, and keeps its old contents.
  ReplaceFailure commitReplace(Replacement& replacement) override;
  void abandonReplace(Replacement& replacement) override;
  // Paths are taken as they stand: the fake has no links.
  std::string resolveLinks(const std::string& path) override { return path; }
  // Records the directory; one that does not exist fails.
  int flushDirectory(const std::string& directory) override;
  bool exists(const std::string& path) override;
  bool isDirectory(const std::string& path) override;
  int makeDirectory(const std::string& path) override;
  // Refuses a directory that holds a file or a directory.
  int removeDirectory(const std::string& path) override;
  std::vector<std::string> listDirectory(const std::string& directory) override;
  std::string moduleFileName() override { return modulePath; }
  std::string configDirectory() override { return configDir; }
  std::string environment(const std::string& name) override;
  // A file's identity follows from its path, unless sameFileAs makes the path another's alias.
  std::optional<FileIdentity> fileIdentity(const std::string& path) override;
  // A CreateOnce call: refused in a directory that is missing or in refusedDirectories.
  NewFileResult createFileOnce(const std::string& path, std::string_view bytes) override;
  // The stamp follows from the path and the contents, so that any change of the bytes shows.
  std::optional<FileStamp> fileStamp(const std::string& path) override;
  ProcessIdentity currentProcess() override { return process; }
  bool processRunning(int pid) override { return runningProcesses.count(pid) != 0; }

  // Makes the nth call (counted from 1, from now on) of op fail.
  void failOn(Op op, int nth) { failures[op] = calls[op] + nth; }
  // Makes the nth write from now on write only half its bytes.
  void shortWriteOn(int nth) { shortWrite = calls[Write] + nth; }
  // Makes the nth call of any operation from now on fail; the count covers every Op.
  void failAnyCall(int nth) { failAny = totalCalls + nth; }
  int callCount(Op op) const;
  // Makes the random parts of later temporary names come from `parts`.
  void forceTemporaryNameParts(std::function<std::string()> parts) {
    temporaryNameParts = std::move(parts);
  }

  void addFile(const std::string& path, const std::string& contents) { files[path] = contents; }
  bool hasFile(const std::string& path) const { return files.count(path) != 0; }
  const std::string& contents(const std::string& path) const { return files.at(path); }
  int openHandles() const { return static_cast<int>(handles.size()); }

  std::map<std::string, std::string> files;
  std::map<std::string, bool> directories{{"/", true}};
  std::map<std::string, std::string> env;
  std::string modulePath = "/opt/dutyloom/dutyloom";
  std::string configDir = "/home/user/.config/dutyloom";
  // Every directory flushed, in order.
  std::vector<std::string> flushedDirectories;
  // Every permission copy that succeeded: the file they came from and the path of the file that
  // took them.
  std::vector<std::pair<std::string, std::string>> permissionCopies;
  // Files the user may not write, which a replace refuses.
  std::set<std::string> readOnly;
  // Targets whose name a stranger takes during the rename of a replace.
  std::set<std::string> swapOnRename;
  // Directories where no file can be made once, as a folder the user may only read.
  std::set<std::string> refusedDirectories;
  // Who the program runs as, and the processes running on the host beside it.
  ProcessIdentity process{"Ann Day", "ann", "ward1", 4242, {1996, 3, 5, 14, 30}};
  std::set<int> runningProcesses{4242};
  // Paths that name the same file as another path, as a hard link or a linked directory would.
  std::map<std::string, std::string> sameFileAs;

 private:
  struct Handle {
    std::string path;
    OpenMode mode;
    int64_t position = 0;
  };
  bool fails(Op op);
  std::map<FileHandle, Handle> handles;
  std::map<Op, int> calls;
  std::map<Op, int> failures;
  int shortWrite = 0;
  int totalCalls = 0;
  int failAny = 0;
  FileHandle next = 3;
  std::function<std::string()> temporaryNameParts;
  int temporaryCount = 0;
};

}  // namespace dl::test
