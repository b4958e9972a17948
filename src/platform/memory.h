#pragma once
// Memory the program asks for before it takes it, so that a refusal is shown in the program's
// words and every refusal can be tested.
#include <functional>

namespace dl {

// What memory a request of the scheduler is for, so that tests can refuse a particular one.
enum MemoryRequest : int {
  // 0 to 11 are the start-up stages.
  kMemoryRow = 100,
  kMemoryBlockBuffer = 101,
  kMemoryWorkArea = 102,
  // The working lists of a print style.
  kMemoryPrintLists = 103,
  // The two tables of a loading report.
  kMemoryLoadingTables = 104,
  // A state the edit history keeps.
  kMemoryHistory = 105,
};

class Memory {
 public:
  // Says whether the memory for a request may be had: always, unless the gate says otherwise.
  bool available(int request) const { return !gate || gate(request); }

  // Tests set this to refuse chosen requests; the programs leave it empty.
  std::function<bool(int request)> gate;
};

}  // namespace dl
