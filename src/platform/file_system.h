#pragma once
// Files by handle and the few directory operations the programs need, with POSIX meanings.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace dl {

using FileHandle = int;
constexpr FileHandle kNoFile = -1;

enum class OpenMode {
  Read,       // existing file, shared with other readers
  ReadWrite,  // existing file, exclusive
  Create,     // new or truncated file, exclusive
  CreateNew,  // a file that must not exist yet, exclusive
};

enum class SeekOrigin { Start, Current, End };

// What makes a file itself, whatever path or link leads to it.
struct FileIdentity {
  uint64_t device = 0;
  uint64_t inode = 0;
  bool operator==(const FileIdentity&) const = default;
};

class FileSystem {
 public:
  virtual ~FileSystem() = default;
  virtual FileHandle open(const std::string& path, OpenMode mode) = 0;
  // Bytes read (0 at the end), or -1.
  virtual int64_t read(FileHandle file, void* buffer, int64_t count) = 0;
  // Bytes written (fewer than count on a full disk), or -1.
  virtual int64_t write(FileHandle file, const void* buffer, int64_t count) = 0;
  // The new position, or -1.
  virtual int64_t seek(FileHandle file, int64_t offset, SeekOrigin origin) = 0;
  // Forces the file's contents to the disk; 0 on success.
  virtual int flush(FileHandle file) = 0;
  // 0 on success.
  virtual int close(FileHandle file) = 0;
  virtual int remove(const std::string& path) = 0;
  // Replaces `to` atomically when it exists; 0 on success.
  virtual int rename(const std::string& from, const std::string& to) = 0;
  // The file a path finally names once symbolic links are followed, as a full path; the path
  // itself when it names no existing file. A save replaces that file, not the link.
  virtual std::string resolveLinks(const std::string& path) = 0;
  // Gives the open file the access permissions of the file at `from`, so that a replacement
  // keeps them; 0 on success, also when there is no file at `from`.
  virtual int copyPermissions(const std::string& from, FileHandle to) = 0;
  // Forces a directory's entries (a rename into it) to the disk; 0 on success.
  virtual int flushDirectory(const std::string& directory) = 0;
  virtual bool exists(const std::string& path) = 0;
  virtual bool isDirectory(const std::string& path) = 0;
  // 0 on success, also when the directory exists already.
  virtual int makeDirectory(const std::string& path) = 0;
  // The names (not paths) of the entries of a directory, without "." and "..".
  virtual std::vector<std::string> listDirectory(const std::string& directory) = 0;
  // The full path of the running program file.
  virtual std::string moduleFileName() = 0;
  // The per-user configuration directory of the programs, without a trailing slash.
  virtual std::string configDirectory() = 0;
  // Environment lookups the programs need for per-user locations ("" when unset).
  virtual std::string environment(const std::string& name) = 0;
  // The identity of the file or directory a path names once links are followed; none when
  // nothing is there.
  virtual std::optional<FileIdentity> fileIdentity(const std::string& path) = 0;
};

}  // namespace dl
