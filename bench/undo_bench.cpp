// The edit history on the largest worksheet (128 names by 70 days of 11 characters): the memory
// a full history takes, counted by the history itself and as the heap grew, and the time of one
// step, one undo and one redo.
#include <benchmark/benchmark.h>
#include <malloc.h>

#include <string>

#include "editing/editing_fixture.h"
#include "shell/commands.h"

namespace dl::test {
namespace {

// The largest worksheet with every cell filled, so that no two rows are alike.
void Largest(EditingFixture& f) {
  f.shape(3, 70, kMaxNames, 40, 10);
  for (int n = 0; n < kMaxNames; ++n) {
    for (int d = 0; d < kMaxDays; ++d) {
      std::string text = std::to_string(n) + "/" + std::to_string(d);
      text.resize(11, ' ');
      std::memcpy(f.app.ws.cell(n, d), text.data(), 11);
    }
  }
  f.app.history.reset();
  f.at(0, 0);
}

size_t HeapInUse() {
  return mallinfo2().uordblks;
}

void Report(benchmark::State& state, const EditingFixture& f, size_t heapBefore) {
  state.counters["steps"] = static_cast<double>(f.app.history.undoSteps());
  state.counters["history_MB"] = static_cast<double>(f.app.history.bytes()) / (1024.0 * 1024.0);
  state.counters["heap_MB"] = static_cast<double>(HeapInUse() - heapBefore) / (1024.0 * 1024.0);
}

// Five hundred typed entries, each a step of one cell: the history a day's work leaves.
void BM_FullHistoryOfTypedCells(benchmark::State& state) {
  for (auto _ : state) {
    EditingFixture f;
    Largest(f);
    size_t heapBefore = HeapInUse();
    for (int i = 0; i < 500; ++i) {
      // Each cell in view when it is typed, so that the editor opens over it.
      int name = i % kMaxNames;
      int day = (i / kMaxNames) * 7 % kMaxDays;
      f.at(name, day, name - name % 40, day - day % 10);
      f.willType("NIGHT");
      HandleCharacter(f.app, 'N');
    }
    Report(state, f, heapBefore);
  }
}
BENCHMARK(BM_FullHistoryOfTypedCells)->Iterations(1)->Unit(benchmark::kMillisecond);

// Five hundred changes of every row: a whole-grid paste and Clear Worksheet in turn, so that no
// state shares a row with the one before it. The memory bound holds the history down.
void BM_FullHistoryOfWholeGridChanges(benchmark::State& state) {
  for (auto _ : state) {
    EditingFixture f;
    Largest(f);
    f.app.view.BlockAnchor = {0, 0};
    f.app.view.BlockCorner = {kMaxNames - 1, kMaxDays - 1};
    f.app.view.BlockTagged = 1;
    RunCommand(f.app, res::kCmdCopy);
    size_t heapBefore = HeapInUse();
    for (int i = 0; i < 500; ++i) {
      if (i % 2 == 0) {
        f.fakes.boxes.answers.push_back(true);
        RunCommand(f.app, res::kCmdClearWorksheet);
      } else {
        RunCommand(f.app, res::kCmdPaste);
      }
    }
    Report(state, f, heapBefore);
  }
}
BENCHMARK(BM_FullHistoryOfWholeGridChanges)->Iterations(1)->Unit(benchmark::kMillisecond);

// One typed entry with its step, and its undo and redo, on a history already full.
void BM_TypedCellUndoAndRedo(benchmark::State& state) {
  EditingFixture f;
  Largest(f);
  for (int i = 0; i < 500; ++i) {
    f.at(i % kMaxNames, 0, i % kMaxNames - i % 40, 0);
    f.willType(std::to_string(i));
    HandleCharacter(f.app, '0');
  }
  int i = 0;
  for (auto _ : state) {
    ++i;
    f.at(i % kMaxNames, 1, i % kMaxNames - i % 40, 0);
    f.willType("LATE");
    HandleCharacter(f.app, 'L');
    RunCommand(f.app, res::kCmdUndo);
    RunCommand(f.app, res::kCmdRedo);
    f.masks.clear();
    f.fakes.window.drawLog.clear();
  }
  state.counters["history_MB"] = static_cast<double>(f.app.history.bytes()) / (1024.0 * 1024.0);
}
BENCHMARK(BM_TypedCellUndoAndRedo)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace dl::test
