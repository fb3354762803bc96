/*
 * Feeds the shared frame clock from CLOCK_MONOTONIC in nanoseconds, so that wall-clock changes
 * never move frame timing.
 */
#include <time.h>

#include <cstdint>

#include "base/frame_clock.h"
#include "shell/monotonic_clock_posix.h"

std::int64_t MonotonicNanoseconds() {
  timespec now = {};
  clock_gettime(CLOCK_MONOTONIC, &now);
  return static_cast<std::int64_t>(now.tv_sec) * 1000000000 + now.tv_nsec;
}

void StartClock() { StartClockAt(1000000000, MonotonicNanoseconds()); }

void TickClock() { TickClockAt(MonotonicNanoseconds()); }
