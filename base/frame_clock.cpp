/*
 * Turns raw counter readings into elapsed seconds, the time between the latest two ticks and a
 * frame rate averaged over 25 ticks, all kept in the globals below. StartClockAt must set the
 * frequency and start value before TickClockAt runs each frame.
 */
#include "base/frame_clock.h"

std::int64_t CounterFrequency = 0;
std::int64_t StartCount = 0;
double ElapsedSeconds = -1.0;
double DeltaSeconds = 0.0;
double FpsSum = 0.0;
std::int32_t FpsTickCount = 0;
double AverageFps = 0.0;

void StartClockAt(std::int64_t frequency, std::int64_t start) {
  CounterFrequency = frequency;
  StartCount = start;
}

void TickClockAt(std::int64_t counter) {
  // Unsigned subtraction: a counter that wraps or jumps must not overflow.
  const auto ticks = static_cast<std::int64_t>(static_cast<std::uint64_t>(counter) -
                                               static_cast<std::uint64_t>(StartCount));
  const double elapsed =
      CounterFrequency == 0
          ? 0.0
          : static_cast<double>(ticks) / static_cast<double>(CounterFrequency);
  // The first tick after a reset only records the time, so DeltaSeconds stays 0 then.
  if (ElapsedSeconds != -1.0) DeltaSeconds = elapsed - ElapsedSeconds;
  ElapsedSeconds = elapsed;
  // A zero or negative delta adds no rate, but the tick still counts toward the 25.
  if (DeltaSeconds > 0) FpsSum += 1.0 / DeltaSeconds;
  if (++FpsTickCount == 25) {
    // 0.04 is 1/25, so the sum of the rates becomes their mean: 25 ticks 0.02 s apart sum to 1250
    // and give 50 fps.
    AverageFps = FpsSum * 0.04;
    FpsSum = 0.0;
    FpsTickCount = 0;
  }
}

void ResetClock() {
  CounterFrequency = 0;
  StartCount = 0;
  ElapsedSeconds = -1.0;
  DeltaSeconds = 0.0;
  FpsSum = 0.0;
  FpsTickCount = 0;
  AverageFps = 0.0;
}
