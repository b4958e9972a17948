#pragma once
// The file system of the host through POSIX calls, with advisory locks standing in for the share
// modes: readers share a file, a writer has it to itself, and nobody waits for a lock.
// Each open handle reads ahead into a buffer of its own, so that a file read record by record
// costs a few system calls instead of one per record; positions, seeks and writes behave as if
// every read went to the file directly.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/file_system.h"

namespace dl {

class PosixFileSystem : public FileSystem {
 public:
  // Opens regular files only; a directory, device or pipe is refused at once (a pipe would
  // otherwise block the program), as is a file another open holds a conflicting lock on.
  FileHandle open(const std::string& path, OpenMode mode) override;
  int64_t read(FileHandle file, void* buffer, int64_t count) override;
  int64_t write(FileHandle file, const void* buffer, int64_t count) override;
  int64_t seek(FileHandle file, int64_t offset, SeekOrigin origin) override;
  int flush(FileHandle file) override;
  int close(FileHandle file) override;
  int remove(const std::string& path) override;
  int rename(const std::string& from, const std::string& to) override;
  // The random part is 8 letters and digits from the system's random source. A target that
  // existed is swapped with the temporary file in one step (renameat2 with RENAME_EXCHANGE,
  // where the file system has it), so that a rename that put a stranger's file in its place can
  // be undone by swapping back.
  Replacement beginReplace(const std::string& target, const ReplaceOptions& options = {}) override;
  ReplaceFailure commitReplace(Replacement& replacement) override;
  void abandonReplace(Replacement& replacement) override;
  std::string resolveLinks(const std::string& path) override;
  int flushDirectory(const std::string& directory) override;
  bool exists(const std::string& path) override;
  bool isDirectory(const std::string& path) override;
  // Makes one directory whose parent exists.
  int makeDirectory(const std::string& path) override;
  int removeDirectory(const std::string& path) override;
  // The names in byte order.
  std::vector<std::string> listDirectory(const std::string& directory) override;
  std::string moduleFileName() override;
  // $XDG_CONFIG_HOME/dutyloom when that variable holds an absolute path, otherwise
  // ~/.config/dutyloom; the directory is not created here.
  std::string configDirectory() override;
  std::string environment(const std::string& name) override;
  std::optional<FileIdentity> fileIdentity(const std::string& path) override;
  // The file is made with the mode 0666 less the umask, so that the others who share the
  // directory can read it.
  NewFileResult createFileOnce(const std::string& path, std::string_view bytes) override;
  std::optional<FileStamp> fileStamp(const std::string& path) override;
  // The full name is the first field of the account's comment field.
  ProcessIdentity currentProcess() override;
  // A process that runs as another user counts as running.
  bool processRunning(int pid) override;

  // Whether the user may write the file a path names, by the rule a replace refuses a target
  // with: write permission as the user has it, and at least one write bit even for the
  // superuser; false for an immutable file and for a path that names nothing.
  static bool userMayWrite(const std::string& path);

  // Makes every later temporary name take its random part from `parts` instead, so that a test
  // can plant a file or link at each name a replace will try; an empty function restores the
  // random parts.
  void forceTemporaryNameParts(std::function<std::string()> parts) {
    temporaryNameParts_ = std::move(parts);
  }

  // Calls `hook` with the temporary file's path after every check a commit makes before its
  // rename, so that a test can change the directory at the one moment no check can see; an
  // empty function removes it.
  void beforeRename(std::function<void(const std::string&)> hook) {
    beforeRename_ = std::move(hook);
  }

  // The size of a handle's read-ahead buffer; a read that still wants at least this many bytes
  // once the buffered ones are handed out reads them straight from the file.
  static constexpr int64_t kReadAheadSize = 64 * 1024;

 private:
  // The bytes a handle has read from the file, of which those from `next` on are still to be
  // handed out. While any are held (end > 0) the descriptor's offset is start + end.
  struct ReadAhead {
    std::unique_ptr<char[]> bytes;  // allocated at the first small read
    int64_t start = 0;              // the file offset of bytes[0]
    int64_t next = 0;               // the first byte not yet handed out
    int64_t end = 0;                // the end of the bytes read
    int64_t unread() const { return end - next; }
    int64_t position() const { return start + next; }
    bool open = false;
  };
  ReadAhead* readAhead(FileHandle file);
  // Puts the descriptor's offset back at the handle's position and empties the buffer;
  // false when the offset could not be moved.
  bool dropReadAhead(FileHandle file, ReadAhead& ahead);
  // Starts a handle's read-ahead state afresh for a descriptor just opened.
  void track(FileHandle file);

  // What a replace in progress holds: the directory, opened once; the temporary file's lock,
  // kept on a descriptor of its own so that it lasts past the handle's close until the rename
  // is checked; and whether a file stood at the target when it began.
  struct OpenReplace {
    int directory = -1;
    int lock = -1;
    std::string name;       // the target's name in the directory
    std::string temporary;  // the temporary file's name in the directory
    bool targetExisted = false;
    FileIdentity written;  // the temporary file
  };
  // Makes the temporary file in r's directory; its descriptor, or -1.
  int createTemporary(OpenReplace& r, const std::string& target);
  // Removes the unlocked leftover temporary files of `name`, and of every name ending in
  // `ending` when that is not empty, from the directory.
  void removeLeftovers(int directory, const std::string& name, const std::string& ending);
  // Closes what a replace holds and forgets it.
  void endReplace(Replacement& replacement);

  // By descriptor number, which the system keeps small.
  std::vector<ReadAhead> readAheads_;
  std::function<std::string()> temporaryNameParts_;
  std::function<void(const std::string&)> beforeRename_;
  std::vector<OpenReplace> replaces_;
};

}  // namespace dl
