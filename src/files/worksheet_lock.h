#pragma once
// The lock file that tells other planners a worksheet is open here, and what the program keeps
// of the worksheet's file to tell whether another program wrote it since it was opened or saved.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/file_system.h"
#include "platform/message_boxes.h"

namespace dl {

// Who holds a lock file, as its one line names them.
struct LockHolder {
  std::string name;  // the user's full name, or the login when the account has none
  std::string login;
  std::string host;
  std::string time;  // "DD.MM.YYYY HH:MM", local time
  int pid = 0;
  bool operator==(const LockHolder&) const = default;
};

// The lock file of a worksheet: ".~lock." + its bare name + "#" in its directory.
std::string LockFilePath(std::string_view worksheetPath);
// The lock file's line: the holder's fields comma-separated, commas and backslashes in them
// escaped with a backslash, ended by ";".
std::string LockLine(const LockHolder& holder);
// The holder a lock file's line names; none when the text is not such a line.
std::optional<LockHolder> ParseLockLine(std::string_view text);
// This process as the holder of a lock made now.
LockHolder HolderOf(const ProcessIdentity& process);
// A text with "%1", "%2"... replaced by the values in order.
std::string FillText(std::string_view text, const std::vector<std::string>& values);

// How a claim on a worksheet's lock came out.
enum class LockClaim {
  Held,       // this program holds the lock now
  ReadOnly,   // the user chose to open the worksheet read-only, or no lock can be made there
  Unlocked,   // a save may go ahead, though no lock could be made in that folder
  Cancelled,  // the user did not want the worksheet opened or saved after all
};

// A claim made, before the worksheet it is for has been loaded or saved.
struct LockClaimResult {
  LockClaim claim = LockClaim::Cancelled;
  std::string lockPath;  // the lock made or kept; empty when none
  std::string line;      // what this program wrote in it
};

// The lock of the open worksheet and the stamp of its file. It holds at most one lock, that of
// the worksheet's file, and removes it when the worksheet is closed or the object goes.
class WorksheetLock {
 public:
  explicit WorksheetLock(FileSystem& files) : files_(files) {}
  // Removes the lock this program holds, unless another has taken it over.
  ~WorksheetLock() { close(); }
  WorksheetLock(const WorksheetLock&) = delete;
  WorksheetLock& operator=(const WorksheetLock&) = delete;

  // Claims the lock for opening the worksheet at path: keeps the one held for it, makes a new
  // one, takes over a stale one (this host's, of a process that is gone) without a question,
  // and otherwise asks whether to open read-only, take the lock over or cancel. A folder that
  // takes no lock file opens the worksheet read-only after saying so.
  LockClaimResult claimForOpen(const std::string& path, MessageBoxes& boxes);
  // Claims the lock for saving the worksheet under path, asking before it takes over another
  // live holder's lock; a folder that takes no lock file lets the save go ahead unlocked.
  LockClaimResult claimForSave(const std::string& path, MessageBoxes& boxes);
  // Makes a claim the lock of the worksheet now opened or saved at path: the lock held before
  // goes unless it is the same, and the file's stamp is the one given.
  void adopt(const LockClaimResult& claim, const std::string& path, std::optional<FileStamp> stamp);
  // Gives up a claim whose worksheet was not loaded or saved after all; the lock held stays.
  void drop(const LockClaimResult& claim);
  // Removes the lock held and forgets the worksheet's file: the worksheet is closed.
  void close();

  // Whether the lock and the stamp are about the worksheet at path.
  bool covers(const std::string& path) const { return !path_.empty() && path_ == path; }
  // Whether the worksheet was opened read-only.
  bool readOnly() const { return readOnly_; }
  // Takes the stamp of the worksheet's file just saved.
  void remember(const std::string& path);
  // Whether the file at path is another than the one last loaded or saved there, or was
  // written since; false for a file that is gone, which a save simply writes again.
  bool changedOnDisk(const std::string& path);
  // The lock file held; empty when none.
  const std::string& heldLock() const { return held_.lockPath; }

 private:
  LockClaimResult claim(const std::string& path, MessageBoxes& boxes, bool forOpen);
  // Removes a lock file when it still holds the line written.
  void removeIfOurs(const std::string& lockPath, const std::string& line);
  // The text of a lock file, at most a few kilobytes of it; none when it cannot be read.
  std::optional<std::string> readLock(const std::string& lockPath);

  FileSystem& files_;
  LockClaimResult held_;
  std::string path_;
  bool readOnly_ = false;
  std::optional<FileStamp> stamp_;
};

}  // namespace dl
