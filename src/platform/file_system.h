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

// Why a replace of a file did not happen, or None when it did.
enum class ReplaceFailure {
  None,
  ReadOnly,  // the user may not write the target, so it was left as it was
  Open,      // no temporary file could be made or given the target's permissions
  Write,     // writing, flushing or renaming failed
  Swapped,   // the name did not hold the written file after the rename
};

// What a replace does besides replacing its target.
struct ReplaceOptions {
  // The file whose mode the new file takes instead of the target's (an installed copy runs as
  // its original did); its group and access list are then those of a newly created file.
  std::string modeFrom;
  // When not empty, the leftover temporary files of every file in the target's directory whose
  // name ends so are removed too, not just those of the target (a folder of calendars whose
  // people come and go).
  std::string leftoversEndingIn;
  // Off for a caller that replaces several files in one directory and forces the directory to
  // the disk once, after the last of them.
  bool flushDirectory = true;
};

// One replace of a file in progress, from beginReplace to its end.
struct Replacement {
  FileHandle handle = kNoFile;  // the temporary file, open for writing at its start
  std::string path;             // the temporary file's path; empty when none was made
  std::string target;           // the file being replaced, links followed
  ReplaceFailure failure = ReplaceFailure::None;
  bool flushDirectory = true;  // as the options asked
  int slot = -1;               // the file system's own record of the replace
};

// How many names a replace tries for its temporary file before it gives up.
constexpr int kTemporaryNameTries = 100;

// The name a replace gives its temporary file for a random part: "." + the target's bare name
// + "." + the part + ".tmp" in the target's directory, the bare name cut short when the whole
// would pass the longest name a directory holds.
std::string TemporaryPathBeside(std::string_view target, std::string_view randomPart);

// How a file made once came out.
enum class NewFileResult {
  Made,     // the file holds the bytes given
  Exists,   // something stood at the name already (a link too) and was left alone
  Refused,  // the directory would not take the file, or it could not be written
};

// What a file looked like at one moment: which file it was and when its contents last changed,
// so that a later look can tell whether anyone wrote it meanwhile.
struct FileStamp {
  uint64_t device = 0;
  uint64_t inode = 0;
  int64_t size = 0;
  int64_t modifiedSeconds = 0;
  int64_t modifiedNanoseconds = 0;
  bool operator==(const FileStamp&) const = default;
};

// A local date and time to the minute.
struct LocalDateTime {
  int year = 0, month = 0, day = 0, hour = 0, minute = 0;
};

// Who runs this program where, as a lock file names its holder.
struct ProcessIdentity {
  std::string fullName;  // the account's full name; empty when it has none
  std::string login;
  std::string host;
  int pid = 0;
  LocalDateTime now;  // the moment of asking
};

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
  // Begins replacing the file a path names (the file a link leads to, so that the link stays a
  // link): opens its directory once, refuses a target the user may not write (no write
  // permission, no write bit at all even for the superuser, or an immutable file) without making
  // anything, removes the target's leftover temporary files that no live replace holds, and
  // makes a new temporary file beside it (named by TemporaryPathBeside, created exclusively and
  // never through a link, and locked while it lives) that takes the old file's mode, group where
  // the user may give it and access control list, or those of a newly created file. The handle
  // is then written with write(); commitReplace or abandonReplace ends it.
  virtual Replacement beginReplace(const std::string& target,
                                   const ReplaceOptions& options = {}) = 0;
  // Puts a replacement in its target's place: flushes and closes the handle, renames the
  // temporary file over the target within the directory opened at the start, checks that the
  // target's name then holds the file that was written (not whatever may have been put at the
  // temporary name meanwhile) and forces the directory to the disk. When the name holds another
  // file the target is put back as it was where that can be done, and the replace fails.
  // ReplaceFailure::None on success; the replacement is over either way.
  virtual ReplaceFailure commitReplace(Replacement& replacement) = 0;
  // Gives up a replacement: closes the handle and removes the temporary file when its name still
  // holds it; the target is untouched.
  virtual void abandonReplace(Replacement& replacement) = 0;
  // The file a path finally names once symbolic links are followed, as a full path; the path
  // itself when it names no existing file. A save replaces that file, not the link.
  virtual std::string resolveLinks(const std::string& path) = 0;
  // Forces a directory's entries (a rename into it) to the disk; 0 on success.
  virtual int flushDirectory(const std::string& directory) = 0;
  virtual bool exists(const std::string& path) = 0;
  virtual bool isDirectory(const std::string& path) = 0;
  // 0 on success, also when the directory exists already.
  virtual int makeDirectory(const std::string& path) = 0;
  // Removes a directory that holds nothing; 0 on success.
  virtual int removeDirectory(const std::string& path) = 0;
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
  // Makes a file that must not exist yet, created exclusively and never through a link, and
  // writes the bytes to the disk; a file that could not be written whole is removed again.
  virtual NewFileResult createFileOnce(const std::string& path, std::string_view bytes) = 0;
  // The stamp of the file a path names once links are followed; none when nothing is there.
  virtual std::optional<FileStamp> fileStamp(const std::string& path) = 0;
  // The user, host and process this program runs as, and the local time.
  virtual ProcessIdentity currentProcess() = 0;
  // Whether a process of that id runs on this host.
  virtual bool processRunning(int pid) = 0;
};

// Replaces a whole file with the text through the file system's replace: the name holds either
// the old file or all of the text, never a part; true when it holds the text.
bool ReplaceWholeFile(FileSystem& files, const std::string& path, std::string_view text);

}  // namespace dl
