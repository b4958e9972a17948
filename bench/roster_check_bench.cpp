// How long the roster check of the largest worksheet takes (128 names, 10 weeks), with every
// cell a shift in one of the shapes planners type or a code of the ward, so that every rule
// has shifts to judge and many findings to make.
#include <benchmark/benchmark.h>

#include "shifts/roster_check.h"
#include "support/fake_platform.h"
#include "support/sample_worksheet.h"

namespace {

using dl::App;
using dl::test::StartedApp;

void BM_CheckOfTheLargestWorksheet(benchmark::State& state) {
  StartedApp s;
  App& app = s.app;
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
  dl::ShiftCodeTable codes;
  for (const char* line :
       {"D=7A-3P", "E=3P-11P", "N=23:00-07:00,30", "LD=7A-7P,30", "AL=7A-3P,leave", "OFF=off"}) {
    std::string_view text(line);
    size_t equals = text.find('=');
    codes.codes.push_back(*dl::ReadShiftCode(text.substr(0, equals), text.substr(equals + 1)));
  }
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
