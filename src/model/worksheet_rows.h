#pragma once
// The rows of the worksheet's grid, each asked of the memory gate before it is taken.
#include <memory>

#include "platform/memory.h"

namespace dl {

// Allocates a row of dayCount cells filled with spaces, or "~" for a label row; null when the
// memory cannot be had.
std::unique_ptr<char[]> NewRow(const Memory& memory, int dayCount, bool label);

}  // namespace dl
