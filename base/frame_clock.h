// The frame clock: seconds between frames and an average frame rate, from a
// high-resolution counter. The arithmetic is portable; StartClock and
// TickClock read the platform's counter and feed it in.
#pragma once

#include <cstdint>

extern std::int64_t CounterFrequency;
extern std::int64_t StartCount;
extern double ElapsedSeconds;  // -1.0 until the first tick
extern double DeltaSeconds;    // seconds between the latest two ticks
extern double FpsSum;
extern std::int32_t FpsTickCount;
extern double AverageFps;      // frames per second over the last 25 ticks

// Reads the counter's frequency and start value (frame_clock_win32.cpp,
// frame_clock_posix.cpp).
void StartClock();
// Reads the counter once and advances the clock (platform).
void TickClock();

// The clock started from given counter readings.
void StartClockAt(std::int64_t frequency, std::int64_t start);
// One tick at a given counter reading. A frequency of 0 (no usable counter)
// gives elapsed time 0, so nothing moves, instead of a division by zero.
void TickClockAt(std::int64_t counter);

// Back to the values at program start, for tests.
void ResetClock();
