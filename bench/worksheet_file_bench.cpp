// Loading and saving the largest worksheet (128 names, 10 weeks) on the real disk, beside a
// plain read and a plain write of the same bytes in the same run. The save's flushes to the
// disk are timed apart: once as the program runs them, once with them turned off.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstring>
#include <string>

#include "files/file_commands.h"
#include "files/worksheet_io.h"
#include "platform/posix_file_system.h"
#include "shell/commands.h"
#include "shell/worksheet_stages.h"
#include "support/fake_platform.h"
#include "support/temp_directory.h"

namespace {

using dl::test::TempDirectory;

// The host's file system with the flushes to the disk left out.
class UnflushedFileSystem : public dl::PosixFileSystem {
 public:
  int flush(dl::FileHandle) override { return 0; }
  int flushDirectory(const std::string&) override { return 0; }
};

// A scheduler over the fakes but with the given file system, holding the largest worksheet.
struct Largest {
  explicit Largest(dl::FileSystem& files)
      : app(dl::Platform{fakes.window, fakes.dialogs, fakes.boxes, files, fakes.profile,
                         fakes.clock, fakes.help, fakes.chooser, fakes.printing, fakes.clipboard}) {
    dl::AllocateWorksheet(app);
    dl::ResetWorksheet(app.ws, app.view, app.platform.clock);
    dl::Worksheet& ws = app.ws;
    ws.WeekCount = dl::kMaxWeeks;
    ws.DayCount = dl::kMaxDays;
    for (int n = 0; n < dl::kMaxNames; ++n) {
      char* entry = ws.nameEntry(n);
      std::memset(entry, ' ', dl::kNameEntrySize);
      entry[0] = dl::kPersonKind;
      std::memcpy(entry + 1, "PERSON", 6);
      (*ws.Rows)[n] = dl::NewRow(app, ws.DayCount, false);
      for (int d = 0; d < ws.DayCount; ++d) std::memcpy(ws.cell(n, d), "7:00A-3:00P", 11);
    }
    ws.NameCount = dl::kMaxNames;
  }
  ~Largest() { dl::FreeWorksheet(app); }
  dl::test::FakePlatform fakes;
  dl::App app;
};

const int64_t kFileBytes = 410 + 13 * 128 + 77 * 10 * 128;

bool SaveLargest(Largest& w) {
  dl::App& app = w.app;
  return dl::SaveWorksheet(app.ws, *app.WorksheetFile, app.platform.files, app.platform.clock);
}

void Save(benchmark::State& state, dl::FileSystem& files) {
  TempDirectory dir;
  Largest w(files);
  w.app.WorksheetFile->setFileName(dir / "BIG.QD_");
  for (auto _ : state) {
    if (!SaveLargest(w)) state.SkipWithError("save failed");
  }
  state.SetBytesProcessed(state.iterations() * kFileBytes);
}

void BM_SaveWorksheet(benchmark::State& state) {
  dl::PosixFileSystem files;
  Save(state, files);
}
BENCHMARK(BM_SaveWorksheet)->Unit(benchmark::kMicrosecond);

void BM_SaveWorksheetWithoutFlushes(benchmark::State& state) {
  UnflushedFileSystem files;
  Save(state, files);
}
BENCHMARK(BM_SaveWorksheetWithoutFlushes)->Unit(benchmark::kMicrosecond);

// The same bytes written in one call to a file created over the old one, with or without the
// two flushes a save makes.
void PlainWrite(benchmark::State& state, bool flushed) {
  TempDirectory dir;
  dl::PosixFileSystem files;
  std::string bytes(static_cast<size_t>(kFileBytes), 'x');
  std::string path = dir / "PLAIN.QD_";
  for (auto _ : state) {
    dl::FileHandle f = files.open(path, dl::OpenMode::Create);
    files.write(f, bytes.data(), kFileBytes);
    if (flushed) files.flush(f);
    files.close(f);
    if (flushed) files.flushDirectory(dir.path());
  }
  state.SetBytesProcessed(state.iterations() * kFileBytes);
}

void BM_PlainWrite(benchmark::State& state) {
  PlainWrite(state, false);
}
BENCHMARK(BM_PlainWrite)->Unit(benchmark::kMicrosecond);

void BM_PlainWriteWithFlushes(benchmark::State& state) {
  PlainWrite(state, true);
}
BENCHMARK(BM_PlainWriteWithFlushes)->Unit(benchmark::kMicrosecond);

void BM_LoadWorksheet(benchmark::State& state) {
  TempDirectory dir;
  dl::PosixFileSystem files;
  Largest w(files);
  std::string path = dir / "BIG.QD_";
  w.app.WorksheetFile->setFileName(path);
  if (!SaveLargest(w)) state.SkipWithError("save failed");
  for (auto _ : state) {
    w.fakes.chooser.answers.push_back(path);
    if (!dl::LoadWorksheet(dl::FileCommandsOf(w.app))) state.SkipWithError("load failed");
    w.fakes.chooser.asked.clear();
  }
  state.SetBytesProcessed(state.iterations() * kFileBytes);
}
BENCHMARK(BM_LoadWorksheet)->Unit(benchmark::kMicrosecond);

// The same file read in one call.
void BM_PlainRead(benchmark::State& state) {
  TempDirectory dir;
  std::string path = dir / "PLAIN.QD_";
  dir.write("PLAIN.QD_", std::string(static_cast<size_t>(kFileBytes), 'x'));
  dl::PosixFileSystem files;
  std::string buffer(static_cast<size_t>(kFileBytes), '\0');
  for (auto _ : state) {
    dl::FileHandle f = files.open(path, dl::OpenMode::Read);
    benchmark::DoNotOptimize(files.read(f, buffer.data(), kFileBytes));
    files.close(f);
  }
  state.SetBytesProcessed(state.iterations() * kFileBytes);
}
BENCHMARK(BM_PlainRead)->Unit(benchmark::kMicrosecond);

}  // namespace
