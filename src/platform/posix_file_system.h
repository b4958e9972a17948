#pragma once
// The file system of the host through POSIX calls, with advisory locks standing in for the share
// modes: readers share a file, a writer has it to itself, and nobody waits for a lock.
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
};

}  // namespace dl
