// The cost of the two commonest edits on the largest worksheet (128 names by 70 days): a typed
// entry accepted into a cell with its repaints, and a selector move.
#include <benchmark/benchmark.h>

#include "editing/editing_fixture.h"

namespace dl::test {
namespace {

void Largest(EditingFixture& f) {
  f.shape(3, 70, kMaxNames, 40, 10);
  f.at(20, 3, 0, 0);
}

void BM_TypeAndAcceptCell(benchmark::State& state) {
  EditingFixture f;
  Largest(f);
  f.app.settings.SelectorAutoMove = 3;
  for (auto _ : state) {
    // Each entry steps right; back at the row's start once the visible days are used up.
    if (f.app.view.SelectorDay >= 9) f.at(20, 0);
    f.willType("7:00A-3:00P");
    HandleCharacter(f.app, '7');
    benchmark::DoNotOptimize(f.app.ws.cell(20, 0));
    f.masks.clear();
    f.fakes.window.drawLog.clear();
  }
}
BENCHMARK(BM_TypeAndAcceptCell);

void BM_MoveSelector(benchmark::State& state) {
  EditingFixture f;
  Largest(f);
  bool right = true;
  for (auto _ : state) {
    f.press(right ? Key::Right : Key::Left);
    right = !right;
    benchmark::DoNotOptimize(f.app.view.SelectorDay);
    f.masks.clear();
    f.fakes.window.drawLog.clear();
  }
}
BENCHMARK(BM_MoveSelector);

void BM_MoveSelectorWithScroll(benchmark::State& state) {
  EditingFixture f;
  Largest(f);
  bool end = true;
  for (auto _ : state) {
    f.press(end ? Key::End : Key::Home, true);
    end = !end;
    benchmark::DoNotOptimize(f.app.view.FirstVisibleDay);
    f.masks.clear();
    f.fakes.window.drawLog.clear();
  }
}
BENCHMARK(BM_MoveSelectorWithScroll);

}  // namespace
}  // namespace dl::test
