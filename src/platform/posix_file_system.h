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
  // The random part is 8 letters and digits from the system's random source.
  TemporaryFile createTemporaryBeside(const std::string& target) override;
  std::string resolveLinks(const std::string& path) override;
  int copyPermissions(const std::string& from, FileHandle to) override;
  int flushDirectory(const std::string& directory) override;
  bool exists(const std::string& path) override;
  bool isDirectory(const std::string& path) override;
  // Makes one directory whose parent exists.
  int makeDirectory(const std::string& path) override;
  // The names in byte order.
  std::vector<std::string> listDirectory(const std::string& directory) override;
  std::string moduleFileName() override;
  // $XDG_CONFIG_HOME/dutyloom when that variable holds an absolute path, otherwise
  // ~/.config/dutyloom; the directory is not created here.
  std::string configDirectory() override;
  std::string environment(const std::string& name) override;
  std::optional<FileIdentity> fileIdentity(const std::string& path) override;

  // Makes every later temporary name take its random part from `parts` instead, so that a test
  // can plant a file or link at each name a replace will try; an empty function restores the
  // random parts.
  void forceTemporaryNameParts(std::function<std::string()> parts) {
    temporaryNameParts_ = std::move(parts);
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

  // By descriptor number, which the system keeps small.
  std::vector<ReadAhead> readAheads_;
  std::function<std::string()> temporaryNameParts_;
};

}  // namespace dl
