#pragma once
// The computer's calendar date, the universal time and a monotonic millisecond tick.
#include <cstdint>

namespace dl {

struct LocalDate {
  int year = 0, month = 0, day = 0;
};

// A moment in Coordinated Universal Time, to the second.
struct UtcTime {
  int year = 0, month = 0, day = 0;
  int hour = 0, minute = 0, second = 0;
};

class Clock {
 public:
  virtual ~Clock() = default;
  virtual LocalDate today() = 0;
  // The current moment in universal time, as exported calendars stamp their events.
  virtual UtcTime utcNow() = 0;
  // Milliseconds since an arbitrary start; wraps around at 2^32.
  virtual uint32_t tickCount() = 0;
};

}  // namespace dl
