// How long the loading analysis takes for every day and every person of the largest worksheet
// (128 names, 10 weeks) in the widest field size, where the list grows longest.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstring>
#include <vector>

#include "loading/loading.h"
#include "shell/worksheet_stages.h"
#include "support/fake_platform.h"

namespace {

using dl::App;
using dl::test::StartedApp;

// Fills the worksheet to its limits. Every cell of a day differs from the others and half of
// them read as clock ranges, so each list is as long as it can be and both orderings run.
void FillLargest(App& app) {
  dl::Worksheet& ws = app.ws;
  ws.WeekCount = dl::kMaxWeeks;
  ws.DayCount = dl::kMaxDays;
  ws.FieldSize = 3;
  for (int n = 0; n < dl::kMaxNames; ++n) {
    char* entry = ws.nameEntry(n);
    std::memset(entry, ' ', dl::kNameEntrySize);
    entry[0] = dl::kPersonKind;
    std::snprintf(entry + 1, 12, "PERSON%03d", n);
    entry[10] = ' ';
    (*ws.Rows)[n] = dl::NewRow(app, ws.DayCount, false);
    for (int d = 0; d < ws.DayCount; ++d) {
      char text[16];
      int k = (n * 37 + d * 11) % 256;
      if (n % 2 == 0) {
        std::snprintf(text, sizeof text, "%d:%02dA-%d:%02dP", 1 + k % 9, k % 60, 1 + d % 9, n % 60);
      } else {
        std::snprintf(text, sizeof text, "POST %03d %02d", n, d);
      }
      std::memset(ws.cell(n, d), ' ', dl::kCellLength);
      std::memcpy(ws.cell(n, d), text, std::min<size_t>(std::strlen(text), dl::kCellLength));
    }
  }
  ws.NameCount = dl::kMaxNames;
}

void RunAll(benchmark::State& state, int byPerson) {
  StartedApp s;
  App& app = s.app;
  FillLargest(app);
  int m = byPerson ? app.ws.DayCount : app.ws.NameCount;
  int items = byPerson ? app.ws.NameCount : app.ws.DayCount;
  std::vector<char> texts(static_cast<size_t>(2 * m * dl::kCellLength));
  std::vector<int16_t> counts(static_cast<size_t>(m));
  long entries = 0;
  for (auto _ : state) {
    for (int i = 0; i < items; ++i) {
      entries +=
          dl::ComputeLoading(app.ws, app.memory, byPerson != 0, i, texts.data(), counts.data());
    }
    benchmark::DoNotOptimize(texts.data());
  }
  state.counters["items"] = items;
  state.counters["entries_per_item"] =
      static_cast<double>(entries) / static_cast<double>(state.iterations() * items);
}

// All 70 days, each over 128 names.
void BM_LoadingEveryDay(benchmark::State& state) {
  RunAll(state, 0);
}
// All 128 persons, each over 70 days.
void BM_LoadingEveryPerson(benchmark::State& state) {
  RunAll(state, 1);
}

BENCHMARK(BM_LoadingEveryDay)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadingEveryPerson)->Unit(benchmark::kMillisecond);

}  // namespace
