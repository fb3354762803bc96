/*
 * Checks the global frame clock, which StartClockAt(frequency, counter) sets up and
 * TickClockAt(counter) advances. It tracks elapsed seconds, the delta between ticks, and an
 * average frame rate taken once per 25 ticks from FpsSum. ResetClock runs before each test because
 * all of this state is shared.
 */
#include <gtest/gtest.h>

#include "base/frame_clock.h"

namespace {

class FrameClock : public ::testing::Test {
 protected:
  void SetUp() override { ResetClock(); }
};

// At 1000 counts per second, 250 counts is 0.25 s elapsed. The first tick has no predecessor, so
// its delta is 0. The second tick's 50 counts give 0.05 s and add 1 / 0.05 = 20 to FpsSum.
TEST_F(FrameClock, FirstTickMovesNothingAndSecondGivesTheGap) {
  StartClockAt(1000, 5000);
  TickClockAt(5250);
  EXPECT_DOUBLE_EQ(ElapsedSeconds, 0.25);
  EXPECT_EQ(DeltaSeconds, 0.0);
  EXPECT_EQ(FpsSum, 0.0);
  EXPECT_EQ(FpsTickCount, 1);
  TickClockAt(5300);
  EXPECT_DOUBLE_EQ(DeltaSeconds, 0.05);
  EXPECT_DOUBLE_EQ(FpsSum, 20.0);
}

// 20 counts at 1000 per second is 50 fps. The first window has only 24 real deltas, so 24 × 50 /
// 25 = 48, and the next full window gives 50.
TEST_F(FrameClock, SteadyFiftyFramesPerSecondAveragesFortyEightThenFifty) {
  StartClockAt(1000, 0);
  std::int64_t counter = 0;
  for (int tick = 1; tick <= 24; ++tick, counter += 20) {
    TickClockAt(counter);
    EXPECT_EQ(AverageFps, 0.0) << "tick " << tick;
  }
  TickClockAt(counter);  // 25th: only 24 deltas in the first window
  EXPECT_NEAR(AverageFps, 48.0, 1e-9);
  EXPECT_EQ(FpsTickCount, 0);
  EXPECT_EQ(FpsSum, 0.0);
  for (int tick = 26; tick <= 50; ++tick) {
    counter += 20;
    TickClockAt(counter);
    if (tick < 50) {
      EXPECT_NEAR(AverageFps, 48.0, 1e-9);
    }
  }
  EXPECT_NEAR(AverageFps, 50.0, 1e-9);
}

// A repeated counter adds nothing to FpsSum and avoids dividing by zero, but it still counts as a
// tick.
TEST_F(FrameClock, SameCounterGivesZeroDeltaThatStillCountsAsATick) {
  StartClockAt(1000, 0);
  TickClockAt(10);
  TickClockAt(30);
  const double sum = FpsSum;
  TickClockAt(30);
  EXPECT_EQ(DeltaSeconds, 0.0);
  EXPECT_EQ(FpsSum, sum);
  EXPECT_EQ(FpsTickCount, 3);
}

// With frequency 0, time never advances. After 30 ticks, one 25-tick window has closed with an
// average of 0, leaving 5 ticks counted.
TEST_F(FrameClock, ZeroFrequencyMovesNothingAndNeverDivides) {
  StartClockAt(0, 100);
  for (int tick = 0; tick < 30; ++tick) TickClockAt(100 + tick * 1000);
  EXPECT_EQ(ElapsedSeconds, 0.0);
  EXPECT_EQ(DeltaSeconds, 0.0);
  EXPECT_EQ(AverageFps, 0.0);
  EXPECT_EQ(FpsTickCount, 5);
}

// 36000 counts at 10 per second come through as one 3600 s delta and are not split up.
TEST_F(FrameClock, ALongGapBecomesOneLargeDelta) {
  StartClockAt(10, 0);
  TickClockAt(0);
  TickClockAt(36000);
  EXPECT_DOUBLE_EQ(DeltaSeconds, 3600.0);
}

}  // namespace
