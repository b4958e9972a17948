// The master calendar of the largest worksheet (128 names, 10 weeks, field size 3, every cell
// filled, starting on a Wednesday) printed to PDF by the whole program from the command line,
// beside the floor in the same run: a minimal offscreen Qt program that draws as much text with
// QPdfWriter. Prints the median wall time of each, their ratio, each one's peak memory and the
// pages each PDF holds. The goal is at most 1.5 times the floor's time and 60 MB.
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "worksheet_bytes.h"

namespace {

constexpr int kRuns = 5;

struct Run {
  double seconds = 0;
  long peakKb = 0;
  bool ok = false;
};

// Runs a program to its end with no display, timing it and taking its peak memory.
Run RunProcess(const std::vector<std::string>& args) {
  std::vector<char*> argv;
  for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  auto start = std::chrono::steady_clock::now();
  pid_t pid = ::fork();
  if (pid == 0) {
    ::unsetenv("DISPLAY");
    ::unsetenv("WAYLAND_DISPLAY");
    ::execv(argv[0], argv.data());
    std::_Exit(127);
  }
  Run run;
  int status = 0;
  rusage usage{};
  if (pid < 0 || ::wait4(pid, &status, 0, &usage) != pid) return run;
  run.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  run.peakKb = usage.ru_maxrss;
  run.ok = WIFEXITED(status) && WEXITSTATUS(status) == 0;
  return run;
}

int Pages(const std::string& pdf) {
  std::string command = "pdfinfo '" + pdf + "' 2>/dev/null";
  FILE* p = ::popen(command.c_str(), "r");
  if (!p) return -1;
  char line[256];
  int pages = -1;
  while (std::fgets(line, sizeof line, p)) {
    if (std::strncmp(line, "Pages:", 6) == 0) pages = std::atoi(line + 6);
  }
  ::pclose(p);
  return pages;
}

struct Summary {
  double median = 0;
  long peakKb = 0;
  bool ok = true;
};

Summary Measure(const std::vector<std::string>& args) {
  std::vector<double> times;
  Summary s;
  for (int i = 0; i < kRuns; ++i) {
    Run r = RunProcess(args);
    s.ok = s.ok && r.ok;
    times.push_back(r.seconds);
    s.peakKb = std::max(s.peakKb, r.peakKb);
  }
  std::sort(times.begin(), times.end());
  s.median = times[times.size() / 2];
  return s;
}

}  // namespace

int main() {
  char dirTemplate[] = "/tmp/dutyloom-print-bench-XXXXXX";
  if (!::mkdtemp(dirTemplate)) return 1;
  std::string dir = dirTemplate;
  std::string worksheet = dir + "/largest.QD_";
  std::string programPdf = dir + "/program.pdf", floorPdf = dir + "/floor.pdf";
  if (!dl::bench::WriteShiftWorksheet(worksheet, 128, 10)) return 1;

  Summary program =
      Measure({DUTYLOOM_PROGRAM, "--print", "master-calendar", "--pdf", programPdf, worksheet});
  Summary floor = Measure({PDF_FLOOR_PROGRAM, floorPdf});
  std::printf("master calendar to PDF, whole process, %d runs each\n", kRuns);
  std::printf("  dutyloom: median %.3f s, peak %.1f MB, %d pages%s\n", program.median,
              program.peakKb / 1024.0, Pages(programPdf), program.ok ? "" : " (FAILED)");
  std::printf("  floor:    median %.3f s, peak %.1f MB, %d pages%s\n", floor.median,
              floor.peakKb / 1024.0, Pages(floorPdf), floor.ok ? "" : " (FAILED)");
  std::printf("  ratio %.2f (goal at most 1.5), peak goal 60 MB\n", program.median / floor.median);
  for (const std::string& f : {worksheet, programPdf, floorPdf}) std::remove(f.c_str());
  ::rmdir(dir.c_str());
  return program.ok && floor.ok ? 0 : 1;
}
