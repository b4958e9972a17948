/*
 * Asks the memory gate first, then fills all the new row's cells at once; a refusal by the gate or
 * the allocation gives null.
 */
#include "model/worksheet_rows.h"

#include <cstddef>
#include <cstring>
#include <new>

#include "model/worksheet.h"

namespace dl {

std::unique_ptr<char[]> NewRow(const Memory& memory, int dayCount, bool label) {
  if (!memory.available(kMemoryRow)) return nullptr;
  size_t size = static_cast<size_t>(dayCount) * kCellLength;
  std::unique_ptr<char[]> row(new (std::nothrow) char[size]);
  if (row) std::memset(row.get(), label ? '~' : ' ', size);
  return row;
}

}  // namespace dl
