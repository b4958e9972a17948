#include "platform/posix_file_system.h"

#include <acl/libacl.h>
#include <dirent.h>
#include <fcntl.h>
#include <pwd.h>
#include <signal.h>
#include <sys/acl.h>
#include <sys/file.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <fstream>
#include <new>
#include <random>
#include <utility>

namespace dl {

FileHandle PosixFileSystem::open(const std::string& path, OpenMode mode) {
  int flags = O_CLOEXEC | O_NONBLOCK;
  int lock = LOCK_EX;
  switch (mode) {
    case OpenMode::Read:
      flags |= O_RDONLY;
      lock = LOCK_SH;
      break;
    case OpenMode::ReadWrite:
      flags |= O_RDWR;
      break;
    case OpenMode::Create:
      flags |= O_RDWR | O_CREAT;
      break;
    case OpenMode::CreateNew:
      flags |= O_RDWR | O_CREAT | O_EXCL;
      break;
  }
  int fd;
  do {
    fd = ::open(path.c_str(), flags, 0666);
  } while (fd < 0 && errno == EINTR);
  if (fd < 0) return kNoFile;

  // O_NONBLOCK only keeps the open itself from waiting on a pipe; files are used blocking.
  struct stat st;
  bool usable = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) &&
                ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK) == 0 &&
                ::flock(fd, lock | LOCK_NB) == 0;
  // A created file is emptied only once the lock is ours, so that a writer who holds it is
  // never cut short by a second one.
  if (usable && mode == OpenMode::Create) usable = ::ftruncate(fd, 0) == 0;
  if (!usable) {
    int saved = errno;
    ::close(fd);
    errno = saved;
    return kNoFile;
  }
  track(fd);
  return fd;
}

void PosixFileSystem::track(FileHandle file) {
  auto slot = static_cast<size_t>(file);
  if (slot >= readAheads_.size()) readAheads_.resize(slot + 1);
  readAheads_[slot] = ReadAhead();
  readAheads_[slot].open = true;
}

namespace {

// Eight letters and digits from the system's random source; the source is the kernel's, so
// that a neighbour cannot work out the next name from the last one.
std::string RandomNamePart() {
  static const char kDigits[] = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";
  unsigned char bytes[8];
  ssize_t n;
  do {
    n = ::getrandom(bytes, sizeof bytes, 0);
  } while (n < 0 && errno == EINTR);
  if (n != static_cast<ssize_t>(sizeof bytes)) {
    std::random_device device;
    for (unsigned char& b : bytes) b = static_cast<unsigned char>(device());
  }
  std::string part;
  for (unsigned char b : bytes) part += kDigits[b % (sizeof kDigits - 1)];
  return part;
}

}  // namespace

namespace {

// One read(2) into bytes, retried when a signal cut it short before anything was read.
ssize_t ReadOnce(int fd, char* bytes, int64_t count) {
  ssize_t n;
  do {
    n = ::read(fd, bytes, static_cast<size_t>(count));
  } while (n < 0 && errno == EINTR);
  return n;
}

}  // namespace

PosixFileSystem::ReadAhead* PosixFileSystem::readAhead(FileHandle file) {
  if (file < 0 || static_cast<size_t>(file) >= readAheads_.size()) return nullptr;
  ReadAhead& ahead = readAheads_[static_cast<size_t>(file)];
  return ahead.open ? &ahead : nullptr;
}

bool PosixFileSystem::dropReadAhead(FileHandle file, ReadAhead& ahead) {
  if (ahead.unread() > 0 && ::lseek(file, static_cast<off_t>(ahead.position()), SEEK_SET) < 0) {
    return false;
  }
  ahead.next = ahead.end = 0;
  return true;
}

int64_t PosixFileSystem::read(FileHandle file, void* buffer, int64_t count) {
  if (count < 0) return -1;
  auto* bytes = static_cast<char*>(buffer);
  ReadAhead* ahead = readAhead(file);
  int64_t done = 0;
  while (done < count) {
    int64_t wanted = count - done;
    if (ahead && ahead->unread() > 0) {
      int64_t part = std::min(wanted, ahead->unread());
      std::memcpy(bytes + done, ahead->bytes.get() + ahead->next, static_cast<size_t>(part));
      ahead->next += part;
      done += part;
      continue;
    }
    if (ahead && !ahead->bytes && wanted < kReadAheadSize) {
      ahead->bytes.reset(new (std::nothrow) char[kReadAheadSize]);
    }
    if (!ahead || !ahead->bytes || wanted >= kReadAheadSize) {
      // Nothing is left unread ahead, so the descriptor stands at the handle's position and a
      // large read (or any, without memory for the buffer) goes straight to the caller.
      if (ahead) ahead->next = ahead->end = 0;
      ssize_t n = ReadOnce(file, bytes + done, wanted);
      if (n < 0) return -1;
      if (n == 0) break;
      done += n;
      continue;
    }
    // The next bytes of the file follow those just handed out; without any, ask where it stands.
    int64_t start = ahead->end > 0 ? ahead->start + ahead->end : ::lseek(file, 0, SEEK_CUR);
    if (start < 0) return -1;
    ahead->next = ahead->end = 0;
    ssize_t n = ReadOnce(file, ahead->bytes.get(), kReadAheadSize);
    if (n < 0) return -1;
    if (n == 0) break;
    ahead->start = start;
    ahead->end = n;
  }
  return done;
}

int64_t PosixFileSystem::write(FileHandle file, const void* buffer, int64_t count) {
  if (count < 0) return -1;
  // The write goes where the handle stands, not where reading ahead left the descriptor.
  if (ReadAhead* ahead = readAhead(file); ahead && !dropReadAhead(file, *ahead)) return -1;
  const auto* bytes = static_cast<const char*>(buffer);
  int64_t done = 0;
  while (done < count) {
    ssize_t n = ::write(file, bytes + done, static_cast<size_t>(count - done));
    if (n < 0) {
      if (errno == EINTR) continue;
      // What reached the file before the error is reported as a short write.
      return done > 0 ? done : -1;
    }
    if (n == 0) break;
    done += n;
  }
  return done;
}

int64_t PosixFileSystem::seek(FileHandle file, int64_t offset, SeekOrigin origin) {
  ReadAhead* ahead = readAhead(file);
  if (!ahead || ahead->end == 0) {
    int whence = origin == SeekOrigin::Start     ? SEEK_SET
                 : origin == SeekOrigin::Current ? SEEK_CUR
                                                 : SEEK_END;
    off_t position = ::lseek(file, static_cast<off_t>(offset), whence);
    return position < 0 ? -1 : static_cast<int64_t>(position);
  }
  // The descriptor stands at the end of the bytes read ahead, not at the handle's position, so
  // the target is worked out here; a failed move leaves the handle where it was.
  off_t position;
  if (origin == SeekOrigin::End) {
    position = ::lseek(file, static_cast<off_t>(offset), SEEK_END);
  } else {
    int64_t target = offset;
    if (origin == SeekOrigin::Current) {
      int64_t here = ahead->position();
      if (offset > 0 ? here > INT64_MAX - offset : here < INT64_MIN - offset) {
        errno = EOVERFLOW;
        return -1;
      }
      target = here + offset;
    }
    if (target < 0) {
      errno = EINVAL;
      return -1;
    }
    // A move within the bytes read ahead needs no system call.
    if (target >= ahead->start && target <= ahead->start + ahead->end) {
      ahead->next = target - ahead->start;
      return target;
    }
    position = ::lseek(file, static_cast<off_t>(target), SEEK_SET);
  }
  if (position < 0) return -1;
  ahead->next = ahead->end = 0;
  return static_cast<int64_t>(position);
}

int PosixFileSystem::flush(FileHandle file) {
  int result;
  do {
    result = ::fsync(file);
  } while (result != 0 && errno == EINTR);
  return result == 0 ? 0 : -1;
}

int PosixFileSystem::close(FileHandle file) {
  // The descriptor is gone after close() whatever it returns, so it is never retried; an error
  // here can be the only report of a write that did not reach the disk.
  if (ReadAhead* ahead = readAhead(file)) *ahead = ReadAhead();
  return ::close(file) == 0 ? 0 : -1;
}

int PosixFileSystem::remove(const std::string& path) {
  return ::unlink(path.c_str()) == 0 ? 0 : -1;
}

int PosixFileSystem::rename(const std::string& from, const std::string& to) {
  return ::rename(from.c_str(), to.c_str()) == 0 ? 0 : -1;
}

std::string PosixFileSystem::resolveLinks(const std::string& path) {
  char* resolved = ::realpath(path.c_str(), nullptr);
  if (!resolved) return path;
  std::string result(resolved);
  std::free(resolved);
  return result;
}

namespace {

// The process's umask, read without changing it (umask(2) can only set it, and another
// thread could create a file meanwhile); 022 when the system does not say.
mode_t CurrentUmask() {
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line)) {
    if (line.rfind("Umask:", 0) == 0)
      return static_cast<mode_t>(std::strtoul(line.c_str() + 6, nullptr, 8));
  }
  return 022;
}

}  // namespace

namespace {

std::optional<FileIdentity> IdentityAt(int directory, const std::string& name) {
  struct stat st;
  if (::fstatat(directory, name.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0) return std::nullopt;
  return FileIdentity{static_cast<uint64_t>(st.st_dev), static_cast<uint64_t>(st.st_ino)};
}

std::optional<FileIdentity> IdentityOf(int fd) {
  struct stat st;
  if (::fstat(fd, &st) != 0) return std::nullopt;
  return FileIdentity{static_cast<uint64_t>(st.st_dev), static_cast<uint64_t>(st.st_ino)};
}

// Removes a name from the directory only while it still names the given file, so that nothing
// put at the name meanwhile is taken away with it.
void RemoveIfStill(int directory, const std::string& name, const FileIdentity& file) {
  if (IdentityAt(directory, name) == file) ::unlinkat(directory, name.c_str(), 0);
}

// Splits a path into its directory ("." for a bare name) and its last component.
std::pair<std::string, std::string> SplitPath(const std::string& path) {
  size_t slash = path.find_last_of('/');
  if (slash == std::string::npos) return {".", path};
  return {slash == 0 ? "/" : path.substr(0, slash), path.substr(slash + 1)};
}

// The name of the file a temporary name was made for, when `entry` has the form
// TemporaryPathBeside gives ("." name "." eight letters or digits ".tmp"); none otherwise.
std::optional<std::string> TemporaryNameOwner(const std::string& entry) {
  constexpr size_t kPart = 8;
  const std::string_view suffix = ".tmp";
  if (entry.size() < 2 + kPart + suffix.size() || entry[0] != '.') return std::nullopt;
  if (entry.compare(entry.size() - suffix.size(), suffix.size(), suffix) != 0) return std::nullopt;
  size_t part = entry.size() - suffix.size() - kPart;
  if (entry[part - 1] != '.') return std::nullopt;
  for (size_t i = part; i < part + kPart; ++i) {
    if (!std::isalnum(static_cast<unsigned char>(entry[i]))) return std::nullopt;
  }
  return entry.substr(1, part - 2);
}

// Renames `from` to `to` within one directory: swapped with what stands at `to` when `swap` is
// set, else only when nothing stands there. False with errno EINVAL when the file system has
// neither way.
bool RenameInDirectory(int directory, const std::string& from, const std::string& to, bool swap) {
  unsigned flags = swap ? RENAME_EXCHANGE : RENAME_NOREPLACE;
  return ::renameat2(directory, from.c_str(), directory, to.c_str(), flags) == 0;
}

// Gives the temporary file the permissions of the file it replaces: the group first (where the
// user may; changing it clears the set-id bits, which the mode then brings back), the mode, and
// an access list beyond the mode. False when the mode or the list could not be given.
bool CopyPermissionsFrom(int old, const struct stat& st, int to) {
  struct stat now;
  if (::fstat(to, &now) == 0 && now.st_gid != st.st_gid) (void)::fchown(to, -1, st.st_gid);
  if (::fchmod(to, st.st_mode & 07777) != 0) return false;
  std::string byDescriptor = "/proc/self/fd/" + std::to_string(old);
  acl_t acl = ::acl_get_file(byDescriptor.c_str(), ACL_TYPE_ACCESS);
  if (!acl) return errno == ENOTSUP || errno == ENOSYS;
  bool ok = true;
  // A list that says no more than the mode is the mode, which is given already.
  if (::acl_equiv_mode(acl, nullptr) != 0) ok = ::acl_set_fd(to, acl) == 0;
  ::acl_free(acl);
  return ok;
}

// Write permission as the user has it (the superuser has it everywhere), but also at least one
// write bit: a file nobody may write is one its owner made read-only on purpose. An immutable
// file fails the access test for everyone.
bool MayWrite(int directory, const std::string& name, const struct stat& st) {
  if ((st.st_mode & 0222) == 0) {
    errno = EACCES;
    return false;
  }
  return ::faccessat(directory, name.c_str(), W_OK, AT_EACCESS | AT_SYMLINK_NOFOLLOW) == 0;
}

}  // namespace

bool PosixFileSystem::userMayWrite(const std::string& path) {
  struct stat st;
  return ::stat(path.c_str(), &st) == 0 && (st.st_mode & 0222) != 0 &&
         ::faccessat(AT_FDCWD, path.c_str(), W_OK, AT_EACCESS) == 0;
}

int PosixFileSystem::createTemporary(OpenReplace& r, const std::string& target) {
  for (int attempt = 0; attempt < kTemporaryNameTries; ++attempt) {
    std::string part = temporaryNameParts_ ? temporaryNameParts_() : RandomNamePart();
    std::string name = SplitPath(TemporaryPathBeside(target, part)).second;
    // O_EXCL refuses any entry at the name, a link included, dangling or not; O_NOFOLLOW says
    // the same for systems that would otherwise look at a link's end.
    int fd;
    do {
      fd = ::openat(r.directory, name.c_str(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC,
                    0600);
    } while (fd < 0 && errno == EINTR);
    if (fd < 0) {
      if (errno == EEXIST || errno == ELOOP) continue;
      return -1;
    }
    std::optional<FileIdentity> made = IdentityOf(fd);
    // The lock marks the file as live to every other writer's clean-up. One of them may have
    // taken it for a leftover in the moment before the lock, so the name is looked at again
    // once the lock is held.
    if (!made || ::flock(fd, LOCK_EX | LOCK_NB) != 0) {
      int saved = errno;
      if (made) RemoveIfStill(r.directory, name, *made);
      ::close(fd);
      errno = saved;
      return -1;
    }
    if (IdentityAt(r.directory, name) != made) {
      ::close(fd);
      continue;
    }
    r.temporary = name;
    r.written = *made;
    return fd;
  }
  errno = EEXIST;
  return -1;
}

void PosixFileSystem::removeLeftovers(int directory, const std::string& name,
                                      const std::string& ending) {
  int listed = ::openat(directory, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (listed < 0) return;
  DIR* dir = ::fdopendir(listed);
  if (!dir) {
    ::close(listed);
    return;
  }
  std::vector<std::string> leftovers;
  while (dirent* entry = ::readdir(dir)) {
    std::string entryName = entry->d_name;
    std::optional<std::string> owner = TemporaryNameOwner(entryName);
    if (!owner) continue;
    bool ofTarget =
        SplitPath(TemporaryPathBeside(name, entryName.substr(entryName.size() - 12, 8))).second ==
        entryName;
    bool ofFolder = !ending.empty() && owner->size() >= ending.size() &&
                    owner->compare(owner->size() - ending.size(), ending.size(), ending) == 0;
    if (ofTarget || ofFolder) leftovers.push_back(std::move(entryName));
  }
  ::closedir(dir);
  for (const std::string& leftover : leftovers) {
    // A live writer holds its temporary file's lock from the moment it is made until it is
    // renamed; one whose lock can be taken was left by a writer that is gone. Links and
    // anything but plain files are never touched.
    int fd = ::openat(directory, leftover.c_str(),
                      O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) continue;
    struct stat st;
    if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && ::flock(fd, LOCK_EX | LOCK_NB) == 0) {
      RemoveIfStill(directory, leftover,
                    {static_cast<uint64_t>(st.st_dev), static_cast<uint64_t>(st.st_ino)});
    }
    ::close(fd);
  }
}

Replacement PosixFileSystem::beginReplace(const std::string& path, const ReplaceOptions& options) {
  Replacement replacement;
  // A link keeps leading to the file: the file it names is the one replaced. A name that holds
  // nothing yet is made in its directory, links in that directory's path followed.
  std::string target;
  if (exists(path)) {
    target = resolveLinks(path);
  } else {
    auto [directory, name] = SplitPath(path);
    target = resolveLinks(directory);
    if (target.empty() || target.back() != '/') target += '/';
    target += name;
  }
  replacement.target = target;
  auto fail = [&](ReplaceFailure why, OpenReplace& r, int old) {
    int saved = errno;
    if (old >= 0) ::close(old);
    if (r.directory >= 0) ::close(r.directory);
    errno = saved;
    replacement.failure = why;
    return replacement;
  };

  OpenReplace r;
  auto [directory, name] = SplitPath(target);
  r.name = name;
  replacement.flushDirectory = options.flushDirectory;
  r.directory = ::open(directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (r.directory < 0) return fail(ReplaceFailure::Open, r, -1);

  // The old file is held by a descriptor of its own, so that its mode, group and access list
  // are all read from the one file, whatever happens to its name meanwhile.
  int old = ::openat(r.directory, name.c_str(), O_PATH | O_NOFOLLOW | O_CLOEXEC);
  struct stat oldStat;
  if (old >= 0) {
    if (::fstat(old, &oldStat) != 0 || !S_ISREG(oldStat.st_mode)) {
      errno = EISDIR;
      return fail(ReplaceFailure::Open, r, old);
    }
    if (!MayWrite(r.directory, name, oldStat)) return fail(ReplaceFailure::ReadOnly, r, old);
    r.targetExisted = true;
  } else if (errno != ENOENT) {
    return fail(ReplaceFailure::Open, r, -1);
  }

  removeLeftovers(r.directory, name, options.leftoversEndingIn);

  int fd = createTemporary(r, target);
  if (fd < 0) return fail(ReplaceFailure::Open, r, old);
  bool permitted;
  if (!options.modeFrom.empty()) {
    struct stat from;
    permitted =
        ::stat(options.modeFrom.c_str(), &from) == 0 && ::fchmod(fd, from.st_mode & 07777) == 0;
  } else if (old >= 0) {
    permitted = CopyPermissionsFrom(old, oldStat, fd);
  } else {
    permitted = ::fchmod(fd, 0666 & ~CurrentUmask()) == 0;
  }
  r.lock = permitted ? ::fcntl(fd, F_DUPFD_CLOEXEC, 0) : -1;
  if (r.lock < 0) {
    int saved = errno;
    RemoveIfStill(r.directory, r.temporary, r.written);
    ::close(fd);
    errno = saved;
    return fail(ReplaceFailure::Open, r, old);
  }
  if (old >= 0) ::close(old);

  track(fd);
  replacement.handle = fd;
  replacement.path = directory == "/" ? "/" + r.temporary : directory + "/" + r.temporary;
  size_t slot = 0;
  while (slot < replaces_.size() && replaces_[slot].directory >= 0) ++slot;
  if (slot == replaces_.size()) replaces_.emplace_back();
  replaces_[slot] = std::move(r);
  replacement.slot = static_cast<int>(slot);
  return replacement;
}

void PosixFileSystem::endReplace(Replacement& replacement) {
  if (replacement.handle != kNoFile) close(replacement.handle);
  replacement.handle = kNoFile;
  if (replacement.slot >= 0 && static_cast<size_t>(replacement.slot) < replaces_.size()) {
    OpenReplace& r = replaces_[static_cast<size_t>(replacement.slot)];
    if (r.lock >= 0) ::close(r.lock);
    if (r.directory >= 0) ::close(r.directory);
    r = OpenReplace();
  }
  replacement.slot = -1;
}

void PosixFileSystem::abandonReplace(Replacement& replacement) {
  if (replacement.slot >= 0 && static_cast<size_t>(replacement.slot) < replaces_.size()) {
    OpenReplace& r = replaces_[static_cast<size_t>(replacement.slot)];
    if (r.directory >= 0) RemoveIfStill(r.directory, r.temporary, r.written);
  }
  endReplace(replacement);
}

ReplaceFailure PosixFileSystem::commitReplace(Replacement& replacement) {
  if (replacement.slot < 0 || static_cast<size_t>(replacement.slot) >= replaces_.size() ||
      replaces_[static_cast<size_t>(replacement.slot)].directory < 0) {
    return replacement.failure = ReplaceFailure::Write;
  }
  OpenReplace& r = replaces_[static_cast<size_t>(replacement.slot)];
  auto fail = [&](ReplaceFailure why) {
    int saved = errno;
    endReplace(replacement);
    errno = saved;
    return replacement.failure = why;
  };
  bool written = flush(replacement.handle) == 0;
  written = close(replacement.handle) == 0 && written;
  replacement.handle = kNoFile;
  if (!written) {
    RemoveIfStill(r.directory, r.temporary, r.written);
    return fail(ReplaceFailure::Write);
  }
  // Whoever may write the directory may have put something else at the temporary name; then
  // it is not renamed at all, and what stands there is left alone.
  if (IdentityAt(r.directory, r.temporary) != r.written) return fail(ReplaceFailure::Swapped);
  if (beforeRename_) beforeRename_(replacement.path);

  bool swapped = r.targetExisted;
  bool renamed = RenameInDirectory(r.directory, r.temporary, r.name, swapped);
  if (!renamed && swapped && errno == ENOENT && !IdentityAt(r.directory, r.name)) {
    // The target went away since the start; the file takes a free name.
    swapped = false;
    renamed = RenameInDirectory(r.directory, r.temporary, r.name, false);
  }
  if (!renamed && errno == EINVAL) {
    // A file system without either kind of rename gets the plain one, whose result the check
    // below still sees, though it cannot be undone.
    swapped = false;
    renamed = ::renameat(r.directory, r.temporary.c_str(), r.directory, r.name.c_str()) == 0;
  }
  if (!renamed) {
    RemoveIfStill(r.directory, r.temporary, r.written);
    return fail(ReplaceFailure::Write);
  }

  if (IdentityAt(r.directory, r.name) != r.written) {
    // What went to the target's name was not the file written. Swapped, the old file is at the
    // temporary name and a second swap puts it back; otherwise what was put there through the
    // temporary name is taken away again when it is a link, which holds no data of its own.
    if (swapped) {
      RenameInDirectory(r.directory, r.temporary, r.name, true);
    } else {
      struct stat st;
      if (::fstatat(r.directory, r.name.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0 &&
          S_ISLNK(st.st_mode)) {
        ::unlinkat(r.directory, r.name.c_str(), 0);
      }
    }
    errno = EEXIST;
    return fail(ReplaceFailure::Swapped);
  }
  // What stood at the target now stands at the temporary name, and goes as a rename would
  // have taken it away: the old file, or whatever took its place since the replace began.
  if (swapped) {
    struct stat st;
    if (::fstatat(r.directory, r.temporary.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0 &&
        !S_ISDIR(st.st_mode)) {
      ::unlinkat(r.directory, r.temporary.c_str(), 0);
    }
  }

  // The new contents are complete under the file's name now, but until the directory is on the
  // disk a power cut may still bring back the old ones.
  int synced = 0;
  while (replacement.flushDirectory && (synced = ::fsync(r.directory)) != 0 && errno == EINTR) {
  }
  if (synced != 0 && errno != EINVAL) return fail(ReplaceFailure::Write);
  endReplace(replacement);
  replacement.failure = ReplaceFailure::None;
  return ReplaceFailure::None;
}

int PosixFileSystem::flushDirectory(const std::string& directory) {
  int fd = ::open(directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return -1;
  int result;
  do {
    result = ::fsync(fd);
  } while (result != 0 && errno == EINTR);
  // Some file systems cannot sync a directory at all and say so with EINVAL; their entries are
  // as safe as they can be made, so that is no failure.
  bool ok = result == 0 || errno == EINVAL;
  ::close(fd);
  return ok ? 0 : -1;
}

bool PosixFileSystem::exists(const std::string& path) {
  struct stat st;
  return ::stat(path.c_str(), &st) == 0;
}

bool PosixFileSystem::isDirectory(const std::string& path) {
  struct stat st;
  return ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

int PosixFileSystem::makeDirectory(const std::string& path) {
  if (::mkdir(path.c_str(), 0777) == 0) return 0;
  return errno == EEXIST && isDirectory(path) ? 0 : -1;
}

int PosixFileSystem::removeDirectory(const std::string& path) {
  return ::rmdir(path.c_str()) == 0 ? 0 : -1;
}

std::vector<std::string> PosixFileSystem::listDirectory(const std::string& directory) {
  std::vector<std::string> names;
  DIR* dir = ::opendir(directory.c_str());
  if (!dir) return names;
  while (dirent* entry = ::readdir(dir)) {
    std::string name = entry->d_name;
    if (name != "." && name != "..") names.push_back(std::move(name));
  }
  ::closedir(dir);
  std::sort(names.begin(), names.end());
  return names;
}

std::string PosixFileSystem::moduleFileName() {
  std::string path(256, '\0');
  for (;;) {
    ssize_t n = ::readlink("/proc/self/exe", path.data(), path.size());
    if (n < 0) return std::string();
    if (static_cast<size_t>(n) < path.size()) {
      path.resize(static_cast<size_t>(n));
      return path;
    }
    path.resize(path.size() * 2);
  }
}

std::string PosixFileSystem::configDirectory() {
  std::string base = environment("XDG_CONFIG_HOME");
  // A relative value is not a valid location and is ignored, as the desktop's rules ask.
  if (base.empty() || base[0] != '/') {
    std::string home = environment("HOME");
    if (home.empty()) {
      if (const passwd* pw = ::getpwuid(::getuid()); pw && pw->pw_dir) home = pw->pw_dir;
    }
    while (!home.empty() && home.back() == '/') home.pop_back();
    base = home + "/.config";
  }
  while (!base.empty() && base.back() == '/') base.pop_back();
  return base + "/dutyloom";
}

std::string PosixFileSystem::environment(const std::string& name) {
  const char* value = std::getenv(name.c_str());
  return value ? std::string(value) : std::string();
}

std::optional<FileIdentity> PosixFileSystem::fileIdentity(const std::string& path) {
  struct stat st;
  if (::stat(path.c_str(), &st) != 0) return std::nullopt;
  return FileIdentity{static_cast<uint64_t>(st.st_dev), static_cast<uint64_t>(st.st_ino)};
}

NewFileResult PosixFileSystem::createFileOnce(const std::string& path, std::string_view bytes) {
  // O_EXCL refuses any entry at the name, a dangling link included; O_NOFOLLOW says the same for
  // systems that would otherwise look at a link's end.
  int fd;
  do {
    fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
  } while (fd < 0 && errno == EINTR);
  if (fd < 0)
    return errno == EEXIST || errno == ELOOP ? NewFileResult::Exists : NewFileResult::Refused;
  std::optional<FileIdentity> made = IdentityOf(fd);
  size_t done = 0;
  bool written = true;
  while (done < bytes.size()) {
    ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      written = false;
      break;
    }
    done += static_cast<size_t>(n);
  }
  written = written && ::fsync(fd) == 0;
  written = ::close(fd) == 0 && written;
  if (!written) {
    // Only the file made here goes, not whatever may have taken its name meanwhile.
    auto [directory, name] = SplitPath(path);
    int dir = ::open(directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir >= 0) {
      if (made) RemoveIfStill(dir, name, *made);
      ::close(dir);
    }
    return NewFileResult::Refused;
  }
  return NewFileResult::Made;
}

std::optional<FileStamp> PosixFileSystem::fileStamp(const std::string& path) {
  struct stat st;
  if (::stat(path.c_str(), &st) != 0) return std::nullopt;
  return FileStamp{static_cast<uint64_t>(st.st_dev), static_cast<uint64_t>(st.st_ino),
                   static_cast<int64_t>(st.st_size), static_cast<int64_t>(st.st_mtim.tv_sec),
                   static_cast<int64_t>(st.st_mtim.tv_nsec)};
}

ProcessIdentity PosixFileSystem::currentProcess() {
  ProcessIdentity me;
  me.pid = static_cast<int>(::getpid());
  if (const passwd* pw = ::getpwuid(::geteuid())) {
    if (pw->pw_name) me.login = pw->pw_name;
    if (pw->pw_gecos) {
      std::string gecos = pw->pw_gecos;
      me.fullName = gecos.substr(0, gecos.find(','));
    }
  }
  if (me.login.empty()) me.login = environment("USER");
  char host[256] = {};
  if (::gethostname(host, sizeof host - 1) == 0) me.host = host;
  std::time_t now = std::time(nullptr);
  std::tm local{};
  if (::localtime_r(&now, &local)) {
    me.now = {local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min};
  }
  return me;
}

bool PosixFileSystem::processRunning(int pid) {
  if (pid <= 0) return false;
  return ::kill(static_cast<pid_t>(pid), 0) == 0 || errno == EPERM;
}

}  // namespace dl
