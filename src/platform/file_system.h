#pragma once
// Files by handle and the few directory operations the programs need, with POSIX meanings.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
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

// The temporary file of a replace, open for writing at its start.
struct TemporaryFile {
  FileHandle handle = kNoFile;
  std::string path;  // where it was made; empty when none was
};

// How many names createTemporaryBeside tries before it gives up.
constexpr int kTemporaryNameTries = 100;

// The name createTemporaryBeside gives its file for a random part: "." + the target's bare name
// + "." + the part + ".tmp" in the target's directory, the bare name cut short when the whole
// would pass the longest name a directory holds.
std::string TemporaryPathBeside(std::string_view target, std::string_view randomPart);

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
  // Makes the temporary file of a replace: a new, empty file in the directory of `target` (so
  // that renaming it over the target is atomic), named by TemporaryPathBeside with a random part.
  // It is created exclusively and never through a link (O_CREAT | O_EXCL | O_NOFOLLOW), readable
  // and writable by the owner alone until copyPermissions gives it the target's permissions, so
  // a file or link planted at the name, or a stale temporary file, is never written through: a
  // name that is taken is tried again with another random part, up to kTemporaryNameTries times.
  // A handle of kNoFile (and an empty path) when no name was free or the directory refused.
  // Every replace of a file (a saved worksheet, the settings file, an installed copy) starts
  // here, writes the handle, flushes and closes it and renames the path over the target.
  virtual TemporaryFile createTemporaryBeside(const std::string& target) = 0;
  // The file a path finally names once symbolic links are followed, as a full path; the path
  // itself when it names no existing file. A save replaces that file, not the link.
  virtual std::string resolveLinks(const std::string& path) = 0;
  // Gives the open file the access permissions of the file at `from`, so that a replacement
  // keeps them; without a file at `from`, those of a file newly created by the program (0666
  // less the umask). 0 on success.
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
