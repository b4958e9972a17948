#pragma once
// The computer's calendar date and a monotonic millisecond tick.
#include <cstdint>

namespace dl {

struct LocalDate {
  int year = 0, month = 0, day = 0;
};

class Clock {
 public:
  virtual ~Clock() = default;
  virtual LocalDate today() = 0;
  // Milliseconds since an arbitrary start; wraps around at 2^32.
  virtual uint32_t tickCount() = 0;
};

}  // namespace dl
