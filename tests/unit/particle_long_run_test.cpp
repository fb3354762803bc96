// An hour of uneven frames per effect: nothing may drift out of range, become
// non-finite or outlive its lifetime.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <random>
#include <set>
#include <string>

#include "base/random.h"
#include "scene/particle_system.h"
#include "tests/support/gl_recorder.h"

namespace {

struct RunCase {
  int effect;
  double shortestLife;  // inclusive
  double longestLife;   // exclusive
};

void PrintTo(const RunCase& c, std::ostream* os) { *os << "effect " << c.effect; }

class ParticleLongRun : public ::testing::TestWithParam<RunCase> {};

// Frame gaps as a saver sees them: mostly short and uneven, sometimes none
// at all, now and then several seconds (a stalled machine).
double NextDelta(std::mt19937& gaps) {
  const std::uint32_t roll = gaps() % 1000;
  if (roll < 20) return 0.0;
  if (roll < 25) return 5.0 + (gaps() % 7000) / 1000.0;
  return (1 + gaps() % 50) / 1000.0;
}

// The first broken invariant, or empty.
std::string Check(const ParticleSystem& s, const RunCase& c) {
  for (int i = 0; i < s.count; ++i) {
    const std::string who = "particle " + std::to_string(i) + ": ";
    if (!std::isfinite(s.startX[i]) || !std::isfinite(s.startY[i]) ||
        !std::isfinite(s.startZ[i]) || !std::isfinite(s.velX[i]) ||
        !std::isfinite(s.velY[i]) || !std::isfinite(s.velZ[i]) ||
        !std::isfinite(s.age[i]) || !std::isfinite(s.lifetime[i])) {
      return who + "not finite";
    }
    if (s.lifetime[i] == 0.0) {
      if (s.age[i] > 0.0) return who + "waits with a positive age";
      continue;
    }
    if (s.lifetime[i] < c.shortestLife || s.lifetime[i] >= c.longestLife) {
      return who + "lifetime " + std::to_string(s.lifetime[i]);
    }
    if (s.age[i] < 0.0 || s.age[i] > s.lifetime[i]) {
      return who + "age " + std::to_string(s.age[i]) + " of " +
             std::to_string(s.lifetime[i]);
    }
  }
  return {};
}

TEST_P(ParticleLongRun, StaysFiniteAndInsideEveryLifeForAnHour) {
  const RunCase c = GetParam();
  constexpr int N = 48;
  ParticleSystem system(N);
  system.effect = c.effect;
  SeedRandom(static_cast<std::uint32_t>(c.effect) * 7919u + 1u);
  system.Reset();
  std::mt19937 gaps(static_cast<std::uint32_t>(c.effect) + 100u);

  double elapsed = 0.0;
  long births = 0;
  long frames = 0;
  bool sawZero = false;
  bool sawStall = false;
  while (elapsed < 3600.0) {
    const double delta = NextDelta(gaps);
    sawZero = sawZero || delta == 0.0;
    sawStall = sawStall || delta > 5.0;
    system.Update(delta);
    elapsed += delta;
    ++frames;
    const std::string broken = Check(system, c);
    ASSERT_TRUE(broken.empty()) << "after " << elapsed << " s: " << broken;
    if (delta > 0.0) {
      for (int i = 0; i < N; ++i) births += system.age[i] == 0.0;
    }
  }
  EXPECT_TRUE(sawZero);
  EXPECT_TRUE(sawStall);
  EXPECT_EQ(system.totalTime, elapsed);
  // Every particle lives at most 4.5 s, so an hour holds many lives each.
  EXPECT_GT(births, N * 500L) << frames << " frames";

  // Whatever the path, every drawn particle lands somewhere real, at or
  // above its resting height.
  glrec::Reset();
  system.Update(0.02);
  system.Draw();
  int drawn = 0;
  for (const glrec::Call& call : glrec::Calls()) {
    if (call.name != "glTranslatef") continue;
    ++drawn;
    for (double v : call.args) ASSERT_TRUE(std::isfinite(v)) << call.text;
    EXPECT_GE(call.args[1], system.halfSize) << call.text;
  }
  EXPECT_GT(drawn, N / 2);
}

INSTANTIATE_TEST_SUITE_P(
    Effects, ParticleLongRun,
    ::testing::Values(RunCase{0, 2.5, 4.5}, RunCase{1, 2.5, 4.5}, RunCase{2, 2.5, 4.5},
                      RunCase{3, 2.0, 3.5}, RunCase{4, 2.5, 4.5}, RunCase{5, 2.0, 3.5},
                      RunCase{17, 2.5, 4.5}),  // beyond the dialog's range
    [](const ::testing::TestParamInfo<RunCase>& info) {
      return "Effect" + std::to_string(info.param.effect);
    });

// The spinning fountain after days of running, its time started there: a
// thousand births in one update, all at the same time T, must spread over the
// whole quarter radian past the jet's direction 4T, not fall into the few
// directions that a float of 4T itself could tell apart.
class SpinningFountainAfterDays : public ::testing::TestWithParam<int> {};

TEST_P(SpinningFountainAfterDays, SpreadsBirthsOverTheWholeQuarterRadian) {
  constexpr int N = 1000;
  const double now = GetParam() * 86400.0;
  ParticleSystem system(N);
  system.effect = 1;
  SeedRandom(20240611u);
  system.Reset();
  system.totalTime = now - 4.6;
  system.Update(4.6);  // longer than any wait: everyone is born at T = now
  ASSERT_EQ(system.totalTime, now);

  const long double turn = 2 * 3.14159265358979323846264338327950288L;
  const long double jet = std::fmod(static_cast<long double>(now) * 4, turn);
  std::set<long> azimuths;  // in steps of a millionth of a radian
  double lowest = 1, highest = -1;
  for (int i = 0; i < N; ++i) {
    ASSERT_EQ(system.age[i], 0.0) << "particle " << i;
    // The jet leans past vertical, so its horizontal velocity points away
    // from the azimuth.
    const long double azimuth = std::atan2(-static_cast<long double>(system.velZ[i]),
                                           -static_cast<long double>(system.velX[i]));
    long double past = std::fmod(azimuth - jet, turn);
    if (past < -turn / 2) past += turn;
    if (past >= turn / 2) past -= turn;
    lowest = std::min(lowest, static_cast<double>(past));
    highest = std::max(highest, static_cast<double>(past));
    azimuths.insert(std::lround(static_cast<double>(azimuth) * 1e6));
  }
  EXPECT_GE(lowest, -1e-5);
  EXPECT_LT(lowest, 0.01);
  EXPECT_GT(highest, 0.24);
  EXPECT_LE(highest, 0.25 + 1e-5);
  EXPECT_GT(azimuths.size(), 900u);
}

INSTANTIATE_TEST_SUITE_P(
    Running, SpinningFountainAfterDays, ::testing::Values(1, 5, 30),
    [](const ::testing::TestParamInfo<int>& info) {
      return std::to_string(info.param) + "Days";
    });

}  // namespace
