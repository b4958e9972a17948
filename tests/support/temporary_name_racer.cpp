/*
 * Turns inotify creation events into file-for-link swaps on a background thread. The constructor
 * sets up the watch before starting the thread; stop() wakes it through the eventfd, joins it and
 * returns the atomic count. The destructor calls stop() first, so the descriptors are closed only
 * once the thread has ended.
 */
#include "support/temporary_name_racer.h"

#include <poll.h>
#include <sys/eventfd.h>
#include <sys/inotify.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdint>
#include <cstring>

namespace dl::test {

TemporaryNameRacer::TemporaryNameRacer(const std::string& directory, const std::string& targetName,
                                       const std::string& linkTo)
    : directory_(directory), prefix_("." + targetName + "."), linkTo_(linkTo) {
  inotify_ = ::inotify_init1(IN_CLOEXEC | IN_NONBLOCK);
  stop_ = ::eventfd(0, EFD_CLOEXEC);
  // A failed setup leaves inotify_ at -1 and starts no thread, so stop() then returns 0.
  if (inotify_ >= 0 &&
      (stop_ < 0 || ::inotify_add_watch(inotify_, directory.c_str(), IN_CREATE | IN_ONLYDIR) < 0)) {
    ::close(inotify_);
    inotify_ = -1;
  }
  if (inotify_ >= 0) thread_ = std::thread([this] { run(); });
}

int TemporaryNameRacer::stop() {
  if (thread_.joinable()) {
    uint64_t one = 1;
    (void)::write(stop_, &one, sizeof one);
    thread_.join();
  }
  return swaps_.load();
}

TemporaryNameRacer::~TemporaryNameRacer() {
  stop();
  if (inotify_ >= 0) ::close(inotify_);
  if (stop_ >= 0) ::close(stop_);
}

void TemporaryNameRacer::run() {
  alignas(inotify_event) char buffer[16 * 1024];
  for (;;) {
    pollfd fds[2] = {{inotify_, POLLIN, 0}, {stop_, POLLIN, 0}};
    if (::poll(fds, 2, -1) < 0) continue;
    if (fds[1].revents) return;
    ssize_t n = ::read(inotify_, buffer, sizeof buffer);
    // Events vary in length: a 16-byte header with len 32 moves at on by 48. A failed read gives
    // -1 and skips the loop.
    for (ssize_t at = 0; at < n;) {
      const auto* event = reinterpret_cast<const inotify_event*>(buffer + at);
      at += static_cast<ssize_t>(sizeof(inotify_event) + event->len);
      if (event->len == 0) continue;
      std::string name = event->name;
      // For the target "plan", ".plan.a1.tmp" passes and "plan.tmp" does not.
      if (name.compare(0, prefix_.size(), prefix_) != 0 || name.size() < 4 ||
          name.compare(name.size() - 4, 4, ".tmp") != 0) {
        continue;
      }
      std::string path = directory_ + "/" + name;
      // lstat sees the link itself; stat would follow it, and a link to a regular file would be
      // swapped again.
      struct stat st;
      // The links it puts down itself show up here too.
      if (::lstat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) continue;
      if (::unlink(path.c_str()) == 0 && ::symlink(linkTo_.c_str(), path.c_str()) == 0) {
        ++swaps_;
      }
    }
  }
}

}  // namespace dl::test
