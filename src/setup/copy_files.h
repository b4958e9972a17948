#pragma once
// The second installation step: every file the script lists, copied from the setup directory
// into the destination directory.
#include <memory>
#include <string>
#include <vector>

#include "files/file_object.h"
#include "setup/setup.h"

namespace dl {

// What a check of a file name of the script found.
enum class NameCheck {
  Allowed,
  NotAllowed,  // the name itself may not be used
  Link,        // a link on the way leads out of a directory
};

// Checks the whole script before anything is made: that it is there and has its PROGRAM
// section, that each count is a number of at most three digits and no_files the number of the
// FILES entries, that every file name may be used below the setup directory, and that every
// program item names one of the files; false after reporting what is wrong.
bool CheckScript(Setup& setup);
// Copies the script's FILES in order, each through a temporary file that takes the destination
// file's place only once it is complete; true when all were copied, false after a reported
// failure. The names are checked against the destination first, and a link there that leads
// out of it refuses the whole copy before anything is written.
bool CopyFiles(Setup& setup);

// The copy of CopyFiles a few blocks at a time, so that the window is painted and answers
// between them.
class CopyJob {
 public:
  enum class Step { More, Done, Failed };

  explicit CopyJob(Setup& setup);
  // A job destroyed unfinished stops first.
  ~CopyJob();
  CopyJob(const CopyJob&) = delete;
  CopyJob& operator=(const CopyJob&) = delete;

  // Takes the copy buffer and checks the names against the destination; false after a
  // reported failure.
  bool start();
  // Copies up to the given number of blocks, going on to the next file when one is done and
  // naming each file in the progress band; Failed after a reported failure.
  Step step(int blocks);
  // Gives up the file being copied, leaving its old file and no temporary file; the files
  // copied before it stay.
  void stop();
  // How many files are complete in the destination.
  size_t filesCopied() const { return next_; }
  size_t fileCount() const { return names_.size(); }

 private:
  bool beginFile(const std::string& name);
  Step fail();

  Setup& setup_;
  std::unique_ptr<char[]> buffer_;
  std::vector<std::string> names_;
  size_t next_ = 0;
  bool inFile_ = false;
  bool failed_ = false;
  FileObject source_;
  FileObject destination_;
  Replacement replacement_;
};
// Whether a file name of the script may be used below the given directories: relative, of
// non-empty components that are neither "." nor "..", without a backslash, drive prefix or
// control character, each component within the system's limit, and with no link on the way
// that leads out of a directory.
bool IsAllowedFileName(FileSystem& files, const std::string& name,
                       std::initializer_list<const std::string*> directories);
// The same check, saying whether a name was refused for itself or for a link on its way.
NameCheck CheckFileName(FileSystem& files, const std::string& name,
                        std::initializer_list<const std::string*> directories);

// The longest component of a path the host takes.
constexpr size_t kLongestNameComponent = 255;
// The block in which files are copied.
constexpr int kCopyBufferSize = 2048;

}  // namespace dl
