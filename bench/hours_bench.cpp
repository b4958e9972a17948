// How long counting the hours of the largest worksheet takes (128 names, 10 weeks), with every
// cell a shift in one of the shapes planners type or a code of the ward, and how long the open
// Hours window takes to follow a typed cell of it.
#include <benchmark/benchmark.h>

#include "largest_shift_worksheet.h"
#include "shifts/hours.h"
#include "shifts/shift_windows.h"
#include "support/fake_platform.h"

namespace {

using dl::App;
using dl::test::StartedApp;

void BM_HoursOfTheLargestWorksheet(benchmark::State& state) {
  StartedApp s;
  App& app = s.app;
  dl::bench::FillLargestShiftWorksheet(app);
  dl::ShiftCodeTable codes = dl::bench::WardCodes();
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
  dl::bench::FillLargestShiftWorksheet(app);
  std::string path = dl::SettingsFilePath(app.platform.files);
  for (const char* line : dl::bench::kWardCodeLines) {
    std::string_view text(line);
    size_t equals = text.find('=');
    s.fakes.profile.writeString(path, dl::ShiftCodesSection(), text.substr(0, equals),
                                text.substr(equals + 1));
  }
  dl::ShiftWindows windows({app.ws, app.view, app.damage, app.platform.dialogs, app.platform.help,
                            app.platform.profile, path, [] { return std::string("ward"); }, [] {},
                            [] { return false; }});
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
