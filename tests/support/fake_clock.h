#pragma once
// A clock whose date and tick a test sets.
#include <cstdint>

#include "platform/clock.h"

namespace dl::test {

class FakeClock : public Clock {
 public:
  LocalDate today() override { return date; }
  uint32_t tickCount() override {
    uint32_t now = tick;
    tick += tickStep;
    return now;
  }
  LocalDate date{1996, 3, 5};
  uint32_t tick = 1000;
  uint32_t tickStep = 1;  // every reading moves time on, so waits end
};

}  // namespace dl::test
