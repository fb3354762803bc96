/*
 * Feeds the frame clock nanosecond readings, so its frequency is 10^9 ticks a second.
 */
#include "base/frame_clock.h"

#include "base/monotonic_clock.h"

void StartClock() { StartClockAt(1000000000, MonotonicNanoseconds()); }

void TickClock() { TickClockAt(MonotonicNanoseconds()); }
