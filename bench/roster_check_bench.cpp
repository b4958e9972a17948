// How long the roster check of the largest worksheet takes (128 names, 10 weeks), with every
// cell a shift in one of the shapes planners type or a code of the ward, so that every rule
// has shifts to judge and many findings to make.
#include <benchmark/benchmark.h>

#include "largest_shift_worksheet.h"
#include "shifts/roster_check.h"
#include "support/fake_platform.h"

namespace {

using dl::App;
using dl::test::StartedApp;

void BM_CheckOfTheLargestWorksheet(benchmark::State& state) {
  StartedApp s;
  App& app = s.app;
  dl::bench::FillLargestShiftWorksheet(app);
  dl::ShiftCodeTable codes = dl::bench::WardCodes();
  dl::CheckRules rules;
  dl::RosterCheck check;
  for (auto _ : state) {
    dl::CheckRoster(app.ws, codes, rules, check);
    benchmark::DoNotOptimize(check.findings.data());
  }
  state.counters["cells"] = app.ws.NameCount * app.ws.DayCount;
  state.counters["findings"] = static_cast<double>(check.findings.size());
}

BENCHMARK(BM_CheckOfTheLargestWorksheet)->Unit(benchmark::kMillisecond);

}  // namespace
