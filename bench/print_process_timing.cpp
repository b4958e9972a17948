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

namespace {

constexpr int kRuns = 5;

std::string Padded(std::string text, size_t n) {
  text.resize(n, ' ');
  return text;
}

// A worksheet file of the current layout, written byte by byte.
bool WriteLargestWorksheet(const std::string& path) {
  constexpr int kNames = 128, kDays = 70;
  std::string h(128, ' ');
  h.replace(0, 5, std::string("5.07\0", 5));
  h.replace(6, 12, std::string("06-Mar-1996\0", 12));
  h[18] = '3';
  h.replace(19, 12, std::string("06-Mar-1996\0", 12));
  h[31] = '3';
  h.replace(32, 61, Padded("WARD 7 ROSTER", 60) + '\0');
  h.replace(93, 3, std::string("10\0", 3));
  h.replace(96, 4, std::string("128\0", 4));
  std::string file = h;
  for (int n = 0; n < kNames; ++n) file += '\x07' + Padded("NURSE " + std::to_string(n), 11) + ' ';
  file += Padded("", 80) + '\0' + Padded("", 80) + '\0';
  for (int k = 0; k < 10; ++k) file += Padded("", 11) + '\0';
  const char* shifts[] = {"7:00A-3:00P", "3:00P-11:00", "11:00P-7:00", "8:00A-4:30P"};
  for (int n = 0; n < kNames; ++n) {
    for (int d = 0; d < kDays; ++d) file += Padded(shifts[(n + d) % 4], 11);
  }
  FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) return false;
  bool ok = std::fwrite(file.data(), 1, file.size(), f) == file.size();
  return std::fclose(f) == 0 && ok;
}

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
  if (!WriteLargestWorksheet(worksheet)) return 1;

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
