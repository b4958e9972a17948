// How long counting the hours of the largest worksheet takes (128 names, 10 weeks), with every
// cell a shift in one of the shapes planners type or a code of the ward, and how long the open
// Hours window takes to follow a typed cell of it.
#include <benchmark/benchmark.h>

#include "shifts/hours.h"
#include "shifts/shift_windows.h"
#include "support/fake_platform.h"
#include "support/sample_worksheet.h"

namespace {

using dl::App;
using dl::test::StartedApp;

const char* const kCodeLines[] = {"D=7A-3P",     "E=3P-11P",       "N=23:00-07:00,30",
                                  "LD=7A-7P,30", "AL=7A-3P,leave", "OFF=off"};

// Fills the largest worksheet, every cell a shift or a code.
void FillLargestWorksheet(App& app) {
  dl::test::SetWeekCount(app, dl::kMaxWeeks);
  app.ws.FieldSize = 3;
  const char* const shapes[] = {"7A-3P",     "7:00A-3P", "3P-11P", "11P-7A", "9A-5:30P", "7A-7P",
                                "0700-1500", "11-7A",    "7-3",    "N",      "LD",       "AL"};
  char name[12];
  for (int n = 0; n < dl::kMaxNames; ++n) {
    std::snprintf(name, sizeof name, "PERSON%03d", n);
    dl::test::AddName(app, name);
    for (int d = 0; d < app.ws.DayCount; ++d) {
      dl::test::SetCell(app, n, d, shapes[(n * 7 + d) % 12]);
    }
  }
}

void BM_HoursOfTheLargestWorksheet(benchmark::State& state) {
  StartedApp s;
  App& app = s.app;
  FillLargestWorksheet(app);
  dl::ShiftCodeTable codes;
  for (const char* line : kCodeLines) {
    std::string_view text(line);
    size_t equals = text.find('=');
    codes.codes.push_back(*dl::ReadShiftCode(text.substr(0, equals), text.substr(equals + 1)));
  }
  dl::WorksheetHours hours;
  for (auto _ : state) {
    dl::ComputeHours(app.ws, codes, hours);
    benchmark::DoNotOptimize(hours.people.data());
  }
  state.counters["cells"] = app.ws.NameCount * app.ws.DayCount;
  state.counters["not_counted"] = static_cast<double>(hours.notCounted.size());
}

// A cell typed while the Hours window is open: the window counts again, finds the lines that
// changed and paints its face.
void BM_HoursWindowAfterATypedCell(benchmark::State& state) {
  StartedApp s;
  App& app = s.app;
  FillLargestWorksheet(app);
  std::string path = dl::SettingsFilePath(app.platform.files);
  for (const char* line : kCodeLines) {
    std::string_view text(line);
    size_t equals = text.find('=');
    s.fakes.profile.writeString(path, dl::ShiftCodesSection(), text.substr(0, equals),
                                text.substr(equals + 1));
  }
  dl::ShiftWindows windows({app.ws, app.view, app.damage, app.platform.dialogs, app.platform.help,
                            app.platform.profile, path, [] { return std::string("ward"); }, [] {}});
  uint64_t number = 1;
  windows.openHours(number);
  dl::test::FakeDialog& window = *s.fakes.dialogs.modeless.back();
  int repaints = window.paints;
  bool longer = false;
  for (auto _ : state) {
    longer = !longer;
    dl::test::SetCell(app, 3, 35, longer ? "7A-7P" : "7A-3P");
    windows.follow(++number);
    window.drawLog.clear();
  }
  if (window.paints - repaints != static_cast<int>(state.iterations())) {
    state.SkipWithError("the window did not repaint after every typed cell");
  }
}

BENCHMARK(BM_HoursOfTheLargestWorksheet)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_HoursWindowAfterATypedCell)->Unit(benchmark::kMillisecond);

}  // namespace
