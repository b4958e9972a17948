/*
 * Guards a worksheet against two writers through a small text file beside it, whose one line names
 * the user, host, time and process. A caller first gets a claim from claimForOpen or claimForSave,
 * then loads or saves, and then passes the claim to adopt on success or to drop on failure. A
 * claim on another path leaves held_ alone, so the old and the new lock can exist side by side
 * until adopt runs. Before a lock is kept or removed as this program's, its line is read back and
 * compared with the one written.
 */
#include "files/worksheet_lock.h"

#include <cstdio>

#include "resources/dutyloom/strings.h"

namespace dl {

namespace {

// A lock line is short; a bigger file at the lock's name is read only this far.
constexpr int kLockReadLimit = 4096;

std::string Text(int id) {
  return std::string(res::String(id));
}

std::string BareNameOf(std::string_view path) {
  size_t slash = path.find_last_of('/');
  return std::string(slash == std::string_view::npos ? path : path.substr(slash + 1));
}

// Keeps commas and backslashes inside a field apart from the separators LockLine adds: the field
// a,b is written as a\,b, and ParseLockLine turns it back into a,b.
void AppendEscaped(std::string& line, std::string_view field) {
  for (char c : field) {
    if (c == ',' || c == '\\') line += '\\';
    line += c;
  }
}

}  // namespace

std::string LockFilePath(std::string_view worksheetPath) {
  size_t slash = worksheetPath.find_last_of('/');
  std::string_view directory =
      slash == std::string_view::npos ? std::string_view() : worksheetPath.substr(0, slash + 1);
  return std::string(directory) + ".~lock." + BareNameOf(worksheetPath) + "#";
}

std::string LockLine(const LockHolder& holder) {
  std::string line;
  for (std::string_view field : {std::string_view(holder.name), std::string_view(holder.login),
                                 std::string_view(holder.host), std::string_view(holder.time)}) {
    AppendEscaped(line, field);
    line += ',';
  }
  line += std::to_string(holder.pid);
  line += ';';
  return line;
}

std::optional<LockHolder> ParseLockLine(std::string_view text) {
  // Another program may have ended the line with a line break.
  while (!text.empty() && (text.back() == '\n' || text.back() == '\r' || text.back() == ' ')) {
    text.remove_suffix(1);
  }
  // The semicolon is the last character LockLine writes, so a line caught half written has none
  // and yields no holder, rather than a cut-off process number: 41 out of 412 would name another
  // process.
  if (text.empty() || text.back() != ';') return std::nullopt;
  text.remove_suffix(1);
  std::vector<std::string> fields(1);
  for (size_t i = 0; i < text.size(); ++i) {
    char c = text[i];
    if (c == '\\') {
      if (++i == text.size()) return std::nullopt;
      fields.back() += text[i];
    } else if (c == ',') {
      fields.emplace_back();
    } else if (c == '\n' || c == '\r') {
      return std::nullopt;
    } else {
      fields.back() += c;
    }
  }
  if (fields.size() != 5) return std::nullopt;
  const std::string& pid = fields[4];
  // Nine digits at most keep std::stoi within a 32-bit int, and the empty text on which it would
  // throw is turned away first.
  if (pid.empty() || pid.size() > 9 || pid.find_first_not_of("0123456789") != std::string::npos) {
    return std::nullopt;
  }
  return LockHolder{fields[0], fields[1], fields[2], fields[3], std::stoi(pid)};
}

LockHolder HolderOf(const ProcessIdentity& process) {
  char time[32];
  const LocalDateTime& t = process.now;
  std::snprintf(time, sizeof time, "%02d.%02d.%04d %02d:%02d", t.day, t.month, t.year, t.hour,
                t.minute);
  return LockHolder{process.fullName.empty() ? process.login : process.fullName, process.login,
                    process.host, time, process.pid};
}

// Goes through the text once and does not look again at what it has inserted, so a file name
// containing %2 comes out unchanged. One digit is read, which makes %10 the first value followed
// by 0; a number beyond the values given stays in the text.
std::string FillText(std::string_view text, const std::vector<std::string>& values) {
  std::string out;
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '%' && i + 1 < text.size() && text[i + 1] >= '1' && text[i + 1] <= '9') {
      size_t n = static_cast<size_t>(text[i + 1] - '1');
      if (n < values.size()) {
        out += values[n];
        ++i;
        continue;
      }
    }
    out += text[i];
  }
  return out;
}

LockClaimResult WorksheetLock::claimForOpen(const std::string& path, MessageBoxes& boxes) {
  return claim(path, boxes, true);
}

LockClaimResult WorksheetLock::claimForSave(const std::string& path, MessageBoxes& boxes) {
  return claim(path, boxes, false);
}

LockClaimResult WorksheetLock::claim(const std::string& path, MessageBoxes& boxes, bool forOpen) {
  std::string lockPath = LockFilePath(path);
  if (!held_.lockPath.empty() && held_.lockPath == lockPath) {
    // The lock held is kept while it still names this program; one that another has taken
    // over since is that program's, and claimed as any other.
    if (readLock(lockPath) == held_.line) {
      LockClaimResult kept = held_;
      kept.claim = LockClaim::Held;
      return kept;
    }
    // The file itself is left alone, since it no longer reads as this program's line. Forgetting
    // it here also lets adopt see a new claim on the same path as a different lock and store it.
    held_ = LockClaimResult();
  }
  ProcessIdentity me = files_.currentProcess();
  LockHolder self = HolderOf(me);
  std::string line = LockLine(self);
  std::string bare = BareNameOf(path);
  auto refused = [&] {
    if (!forOpen) return LockClaimResult{LockClaim::Unlocked, {}, {}};
    boxes.warning(FillText(res::String(res::kLockFolderRefused), {bare}));
    return LockClaimResult{LockClaim::ReadOnly, {}, {}};
  };

  // A few rounds, since the holder may end, or another program take the lock, between the
  // steps of one.
  for (int round = 0; round < 5; ++round) {
    // Creating the file is itself the test for another holder. Looking first and creating
    // afterwards would leave a gap in which two programs could both find the name free.
    switch (files_.createFileOnce(lockPath, line)) {
      case NewFileResult::Made:
        return LockClaimResult{LockClaim::Held, lockPath, line};
      case NewFileResult::Refused:
        return refused();
      case NewFileResult::Exists:
        break;
    }
    std::optional<std::string> text = readLock(lockPath);
    // The lock went away between the attempt to create it and the read, so the next round tries
    // again. A file that exists but cannot be read goes on as a lock of an unknown holder.
    if (!text && !files_.exists(lockPath)) continue;
    std::optional<LockHolder> holder = text ? ParseLockLine(*text) : std::nullopt;
    // A process of this host that is gone cannot hold anything; one of this same number is
    // this program, which holds no lock of this name, so the number was given again since.
    bool stale = holder && holder->host == self.host &&
                 (holder->pid == me.pid || !files_.processRunning(holder->pid));
    if (!stale) {
      std::string unknown = Text(res::kLockUnknown);
      auto orUnknown = [&](const std::string& field) { return field.empty() ? unknown : field; };
      std::vector<std::string> values = {bare, holder ? orUnknown(holder->name) : unknown,
                                         holder ? orUnknown(holder->host) : unknown,
                                         holder ? orUnknown(holder->time) : unknown};
      std::string caption = Text(res::kLockInUseCaption);
      if (forOpen) {
        MessageBoxes::Answer answer = boxes.questionWithButtons(
            FillText(res::String(res::kLockInUse), values), caption,
            res::String(res::kLockOpenReadOnly), res::String(res::kLockOpenAnyway),
            res::String(res::kLockCancel));
        if (answer == MessageBoxes::Answer::Yes)
          return LockClaimResult{LockClaim::ReadOnly, {}, {}};
        if (answer == MessageBoxes::Answer::Cancel) return LockClaimResult{};
      } else if (!boxes.question(FillText(res::String(res::kLockSaveOverInUse), values), caption,
                                 false)) {
        return LockClaimResult{};
      }
    }
    // The lock is taken over: the old one goes and a new one names this program.
    if (files_.remove(lockPath) != 0 && files_.exists(lockPath)) return refused();
  }
  // Five rounds without getting the name count as a folder that takes no lock: read-only for an
  // open, unlocked for a save.
  return refused();
}

void WorksheetLock::adopt(const LockClaimResult& claim, const std::string& path,
                          std::optional<FileStamp> stamp) {
  // An equal path means that claim kept the lock held, which must then stay. Otherwise the old
  // lock goes only now, when the new worksheet is loaded or saved; readOnly_ below follows the
  // claim in either case.
  if (held_.lockPath != claim.lockPath) {
    removeIfOurs(held_.lockPath, held_.line);
    held_ = claim;
  }
  path_ = path;
  readOnly_ = claim.claim == LockClaim::ReadOnly;
  stamp_ = stamp;
}

void WorksheetLock::drop(const LockClaimResult& claim) {
  // A claim that merely kept the lock already held must not delete it, since the worksheet still
  // open relies on it.
  if (claim.lockPath != held_.lockPath) removeIfOurs(claim.lockPath, claim.line);
}

void WorksheetLock::close() {
  removeIfOurs(held_.lockPath, held_.line);
  held_ = LockClaimResult();
  path_.clear();
  readOnly_ = false;
  stamp_.reset();
}

void WorksheetLock::remember(const std::string& path) {
  if (covers(path)) stamp_ = files_.fileStamp(path);
}

bool WorksheetLock::changedOnDisk(const std::string& path) {
  // Without a stamp there is nothing to compare, and a path other than the adopted one counts as
  // unchanged.
  if (!covers(path) || !stamp_) return false;
  std::optional<FileStamp> now = files_.fileStamp(path);
  return now && *now != *stamp_;
}

void WorksheetLock::removeIfOurs(const std::string& lockPath, const std::string& line) {
  if (lockPath.empty()) return;
  // Another program that took the lock over wrote a line of its own, which stays.
  std::optional<std::string> text = readLock(lockPath);
  if (text && *text == line) files_.remove(lockPath);
}

std::optional<std::string> WorksheetLock::readLock(const std::string& lockPath) {
  FileHandle handle = files_.open(lockPath, OpenMode::Read);
  if (handle == kNoFile) return std::nullopt;
  std::string text(kLockReadLimit, '\0');
  int64_t got = files_.read(handle, text.data(), kLockReadLimit);
  files_.close(handle);
  if (got < 0) return std::nullopt;
  // Cut to the bytes read; the zero bytes left in the full-size buffer would make every comparison
  // with a written line fail.
  text.resize(static_cast<size_t>(got));
  return text;
}

}  // namespace dl
