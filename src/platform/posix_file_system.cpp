#include "platform/posix_file_system.h"

#include <dirent.h>
#include <fcntl.h>
#include <pwd.h>
#include <sys/file.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <new>
#include <random>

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

TemporaryFile PosixFileSystem::createTemporaryBeside(const std::string& target) {
  for (int attempt = 0; attempt < kTemporaryNameTries; ++attempt) {
    std::string part = temporaryNameParts_ ? temporaryNameParts_() : RandomNamePart();
    std::string path = TemporaryPathBeside(target, part);
    // O_EXCL refuses any entry at the name, a link included, dangling or not; O_NOFOLLOW says
    // the same for systems that would otherwise look at a link's end.
    int fd;
    do {
      fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    } while (fd < 0 && errno == EINTR);
    if (fd < 0) {
      if (errno == EEXIST || errno == ELOOP) continue;
      return {};
    }
    // The file is new and nobody else's; the lock makes it behave as a created file does.
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
      int saved = errno;
      ::close(fd);
      ::unlink(path.c_str());
      errno = saved;
      return {};
    }
    track(fd);
    return {fd, path};
  }
  errno = EEXIST;
  return {};
}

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

int PosixFileSystem::copyPermissions(const std::string& from, FileHandle to) {
  struct stat st;
  mode_t mode;
  if (::stat(from.c_str(), &st) == 0) {
    mode = st.st_mode & 07777;
  } else if (errno == ENOENT) {
    mode = 0666 & ~CurrentUmask();
  } else {
    return -1;
  }
  return ::fchmod(to, mode) == 0 ? 0 : -1;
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

}  // namespace dl
