// Publishing 32 people over 4 weeks to a CalDAV server on this computer by the whole program,
// beside the floor in the same run: a plain Python client on one kept-alive connection PUTting
// the same bodies. Then a republish with nothing changed, and the calendar export of the largest
// worksheet, wall time against its own CPU time. The goals: at most 1.2 times the floor, a
// republish at most a tenth of the first publish, and the export's wall time at most 1.3 times
// its CPU time.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

#include "worksheet_bytes.h"

namespace {

bool WriteText(const std::string& path, const std::string& text) {
  FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) return false;
  bool ok = std::fwrite(text.data(), 1, text.size(), f) == text.size();
  return std::fclose(f) == 0 && ok;
}

pid_t Start(const std::vector<std::string>& args, const std::string& log) {
  std::vector<char*> argv;
  for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  pid_t pid = ::fork();
  if (pid == 0) {
    ::unsetenv("DISPLAY");
    ::unsetenv("WAYLAND_DISPLAY");
    if (!log.empty() && !std::freopen(log.c_str(), "a", stdout)) std::_Exit(126);
    if (!log.empty()) ::dup2(::fileno(stdout), 2);
    ::execvp(argv[0], argv.data());
    std::_Exit(127);
  }
  return pid;
}

struct Run {
  double wall = 0;
  double cpu = 0;
  bool ok = false;
};

// Runs a program to its end, timing its wall and CPU time.
Run RunProcess(const std::vector<std::string>& args, const std::string& log = "") {
  auto start = std::chrono::steady_clock::now();
  pid_t pid = Start(args, log);
  Run run;
  int status = 0;
  rusage usage{};
  if (pid < 0 || ::wait4(pid, &status, 0, &usage) != pid) return run;
  run.wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  run.cpu = usage.ru_utime.tv_sec + usage.ru_utime.tv_usec / 1e6 + usage.ru_stime.tv_sec +
            usage.ru_stime.tv_usec / 1e6;
  run.ok = WIFEXITED(status) && WEXITSTATUS(status) == 0;
  return run;
}

// A port on the loopback address that nothing listens on just now.
int FreePort() {
  int s = ::socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in a{};
  a.sin_family = AF_INET;
  a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t size = sizeof a;
  if (s < 0 || ::bind(s, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0 ||
      ::getsockname(s, reinterpret_cast<sockaddr*>(&a), &size) != 0)
    return -1;
  ::close(s);
  return ntohs(a.sin_port);
}

// Waits, within a time limit, until the port accepts a connection.
bool WaitForPort(int port, double seconds) {
  auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
  while (std::chrono::steady_clock::now() < deadline) {
    int s = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    a.sin_port = htons(static_cast<uint16_t>(port));
    bool up = ::connect(s, reinterpret_cast<sockaddr*>(&a), sizeof a) == 0;
    ::close(s);
    if (up) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  return false;
}

}  // namespace

int main() {
  char dirTemplate[] = "/tmp/dutyloom-publish-bench-XXXXXX";
  if (!::mkdtemp(dirTemplate)) return 1;
  std::string dir = dirTemplate;
  std::string roster = dir + "/roster.QD_", largest = dir + "/largest.QD_";
  if (!dl::bench::WriteShiftWorksheet(roster, 32, 4) ||
      !dl::bench::WriteShiftWorksheet(largest, 128, 10))
    return 1;
  // A user of its own for each round, so that every first publish finds an empty collection.
  constexpr int kRounds = 3;
  std::string users, netrc;
  for (int r = 0; r < kRounds; ++r) {
    users += "nurse" + std::to_string(r) + ":secret\n";
    netrc += "machine 127.0.0.1 login nurse" + std::to_string(r) + " password secret\n";
  }
  if (!WriteText(dir + "/users", users) || !WriteText(dir + "/.netrc", netrc) ||
      ::chmod((dir + "/.netrc").c_str(), 0600) != 0)
    return 1;
  ::setenv("HOME", dir.c_str(), 1);

  int port = FreePort();
  pid_t server =
      Start({"radicale", "--server-hosts", "127.0.0.1:" + std::to_string(port), "--auth-type",
             "htpasswd", "--auth-htpasswd-filename", dir + "/users", "--auth-htpasswd-encryption",
             "plain", "--rights-type", "owner_only", "--storage-filesystem-folder", dir + "/store",
             "--logging-level", "warning"},
            dir + "/server.log");
  bool ok = server > 0 && WaitForPort(port, 30);
  // The rounds alternate the program and the floor, so that a busy moment of the machine
  // weighs on both alike; the medians are compared.
  std::vector<double> firsts, floors, agains;
  if (ok) ok = RunProcess({DUTYLOOM_PROGRAM, "--ics", dir + "/bodies", roster}).ok;
  for (int r = 0; ok && r < kRounds; ++r) {
    std::string user = "nurse" + std::to_string(r);
    std::string url = "http://" + user + "@127.0.0.1:" + std::to_string(port) + "/" + user + "/";
    std::string plain = "http://127.0.0.1:" + std::to_string(port) + "/" + user + "/";
    Run first = RunProcess({DUTYLOOM_PROGRAM, "--publish", url, roster}, dir + "/publish.log");
    Run floor = RunProcess({"/usr/bin/python3", PUBLISH_FLOOR_SCRIPT, plain, user, "secret",
                            dir + "/bodies", "floor-"},
                           dir + "/floor.log");
    Run again = RunProcess({DUTYLOOM_PROGRAM, "--publish", url, roster}, dir + "/publish.log");
    ok = first.ok && floor.ok && again.ok;
    firsts.push_back(first.wall);
    floors.push_back(floor.wall);
    agains.push_back(again.wall);
  }
  if (server > 0) {
    ::kill(server, SIGTERM);
    ::waitpid(server, nullptr, 0);
  }

  std::vector<Run> exports;
  for (int i = 0; i < 5; ++i)
    exports.push_back(RunProcess({DUTYLOOM_PROGRAM, "--ics", dir + "/largest", largest}));
  std::sort(exports.begin(), exports.end(),
            [](const Run& a, const Run& b) { return a.wall < b.wall; });
  const Run& middle = exports[exports.size() / 2];

  auto median = [](std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.empty() ? 0.0 : v[v.size() / 2];
  };
  double first = median(firsts), floor = median(floors), again = median(agains);
  std::printf("publish 32 people x 4 weeks (896 events) to a local CalDAV server, median of %d%s\n",
              kRounds, ok ? "" : " (FAILED)");
  std::printf("  dutyloom first publish: %.3f s\n", first);
  std::printf("  floor (Python, one kept-alive connection): %.3f s\n", floor);
  std::printf("  ratio %.2f (goal at most 1.2)\n", floor > 0 ? first / floor : 0);
  std::printf("  republish, nothing changed: %.3f s, %.3f of the first (goal at most 0.1)\n", again,
              first > 0 ? again / first : 0);
  std::printf("--ics of the largest worksheet (128 files), median of 5\n");
  std::printf("  wall %.3f s, CPU %.3f s, ratio %.2f (goal at most 1.3)%s\n", middle.wall,
              middle.cpu, middle.cpu > 0 ? middle.wall / middle.cpu : 0,
              middle.ok ? "" : " (FAILED)");
  Run cleanup = RunProcess({"rm", "-rf", dir});
  return ok && middle.ok && cleanup.ok ? 0 : 1;
}
