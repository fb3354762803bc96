// Births, waits and ageing of the particle system, checked draw by draw against
// a replay of the generator.
#include "scene/particle_system.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <string>
#include <type_traits>
#include <vector>

#include "base/random.h"
#include "tests/support/gl_recorder.h"

namespace {

static_assert(std::has_virtual_destructor_v<ParticleSystem>);
static_assert(!std::is_copy_constructible_v<ParticleSystem>);
static_assert(!std::is_copy_assignable_v<ParticleSystem>);
// Precision is part of the picture: starts and velocities are floats,
// times doubles.
static_assert(std::is_same_v<decltype(ParticleSystem::startX), float*>);
static_assert(std::is_same_v<decltype(ParticleSystem::velZ), float*>);
static_assert(std::is_same_v<decltype(ParticleSystem::lifetime), double*>);
static_assert(std::is_same_v<decltype(ParticleSystem::age), double*>);
static_assert(std::is_same_v<decltype(ParticleSystem::totalTime), double>);
static_assert(std::is_same_v<decltype(ParticleSystem::RandomRange(1.0f)), double>);

// The generator's values for a seed, read ahead; the generator is re-seeded
// so that the code under test sees the same values.
class Replay {
 public:
  Replay(std::uint32_t seed, int n) {
    SeedRandom(seed);
    for (int k = 0; k < n; ++k) values_.push_back(NextRandom());
    SeedRandom(seed);
  }
  int Raw() { return values_.at(next_++); }
  // The value RandomRange(x) must give for the next draw.
  double Range(float x) { return Raw() / 32768.0 * static_cast<double>(x); }
  int Used() const { return next_; }
  int ValueAt(int k) const { return values_.at(k); }

 private:
  std::vector<int> values_;
  int next_ = 0;
};

struct Birth {
  float start[3];
  float vel[3];
  double lifetime;
};

constexpr float TiltedJet = 1.9634955f;

// One birth as the effect table describes it, consuming draws from replay.
Birth ExpectedBirth(int effect, int index, double now, const float origin[3],
                    const float bias[3], Replay& replay,
                    float tiltedJet = TiltedJet) {
  Birth b{{origin[0], origin[1], origin[2]}, {0, 0, 0}, 0.0};
  b.lifetime = replay.Range(2.0f) + 2.5;
  float s = 0, c = 0, a = 0;
  switch (effect) {
    case 1:
      s = static_cast<float>(replay.Range(1.0f) + 2);
      // The jet's turn 4T loses its whole turns in double before it is
      // stored, so the float keeps fine steps however long the run. Early on
      // it names the same direction as the float of 4T + r did, to within
      // that larger float's last bit (1.5e-5 radian at 42 s).
      c = static_cast<float>(std::fmod(now * 4, 2 * 3.141592653589793) + replay.Range(0.25f));
      a = static_cast<float>(replay.Range(0.25f) + tiltedJet - 0.125);
      break;
    case 2: {
      const float k[3] = {0.0f, 2.0943952f, 4.1887903f};
      c = static_cast<float>(replay.Range(0.5f) + k[index % 3]);
      s = static_cast<float>(replay.Range(0.5f) + 2.25);
      a = static_cast<float>(replay.Range(0.25f) + tiltedJet - 0.125);
      break;
    }
    case 3:
      b.start[0] = static_cast<float>(
          origin[0] + (0.4 * std::cos(2 * now) + 0.7 * std::sin(now)));
      b.start[1] = static_cast<float>(
          origin[1] + (0.2 * std::sin(-0.3 * now) + 0.5 * std::sin(1.3 * now) + 1));
      b.start[2] = static_cast<float>(
          origin[2] + (0.5 * std::cos(0.9 * now) + 0.6 * std::sin(0.7 * now)));
      b.lifetime = replay.Range(1.5f) + 2;
      s = static_cast<float>(replay.Range(1.0f));
      c = static_cast<float>(replay.Range(6.2831855f));
      a = static_cast<float>(replay.Range(6.2831855f));
      break;
    case 4:
      b.start[0] = 0;
      b.start[1] = 1;
      b.start[2] = 0;
      s = static_cast<float>(replay.Range(0.5f) + 0.5);
      c = static_cast<float>(replay.Range(6.2831855f));
      a = 0;
      break;
    case 5: {
      const double m = std::sin(2.5 * now);
      b.start[0] = static_cast<float>(origin[0] + 0.7 * m * std::sin(4 * now));
      b.start[1] = static_cast<float>(origin[1] + (0.5 * std::sin(1.6 * now) + 1));
      b.start[2] = static_cast<float>(origin[2] + 0.7 * m * std::cos(4 * now));
      b.lifetime = replay.Range(1.5f) + 2;
      s = static_cast<float>(replay.Range(0.3f));
      c = static_cast<float>(replay.Range(6.2831855f));
      a = static_cast<float>(replay.Range(6.2831855f));
      break;
    }
    default:  // 0, and every effect outside 0..5
      s = static_cast<float>(replay.Range(1.0f) + 2);
      c = static_cast<float>(replay.Range(6.2831855f));
      a = static_cast<float>(replay.Range(0.19634955f) + 1.5707964f);
      break;
  }
  const double h = s * 0.5;
  const double ca = std::cos(static_cast<double>(a));
  b.vel[0] = static_cast<float>(ca * h * std::cos(static_cast<double>(c)) + bias[0]);
  b.vel[1] = static_cast<float>(std::sin(static_cast<double>(a)) * h + bias[1]);
  b.vel[2] = static_cast<float>(ca * h * std::sin(static_cast<double>(c)) + bias[2]);
  return b;
}

bool SameBirth(const ParticleSystem& system, int i, const Birth& b) {
  return system.startX[i] == b.start[0] && system.startY[i] == b.start[1] &&
         system.startZ[i] == b.start[2] && system.velX[i] == b.vel[0] &&
         system.velY[i] == b.vel[1] && system.velZ[i] == b.vel[2] &&
         system.lifetime[i] == b.lifetime;
}

// A seed whose first value is the generator's largest.
std::uint32_t SeedWithLargestFirstDraw() {
  for (std::uint32_t seed = 0;; ++seed) {
    SeedRandom(seed);
    if (NextRandom() == RandomMax) return seed;
  }
}

TEST(ParticleSystemConstruction, StartsWithTheFixedLookAndNoTimeElapsed) {
  ParticleSystem system(512);
  EXPECT_EQ(system.count, 512);
  EXPECT_EQ(system.effect, 0);
  EXPECT_EQ(system.gravity, 0.5f);
  EXPECT_EQ(system.halfSize, 0.03f);
  EXPECT_EQ(system.totalTime, 0.0);
  for (int c = 0; c < 3; ++c) {
    EXPECT_EQ(system.birthColor[c], 1.0f);
    EXPECT_EQ(system.midColor[c], 0.75f);
    EXPECT_EQ(system.deathColor[c], 0.0f);
    EXPECT_EQ(system.origin[c], 0.0f);
    EXPECT_EQ(system.velocityBias[c], 0.0f);
  }
}

TEST(ParticleRandomRange, ScalesOneDrawByTwoToTheMinusFifteen) {
  Replay replay(12345, 5);
  const int r0 = replay.ValueAt(0);
  const int r1 = replay.ValueAt(1);
  EXPECT_EQ(ParticleSystem::RandomRange(1.0f), r0 / 32768.0);
  EXPECT_EQ(ParticleSystem::RandomRange(6.2831855f),
            r1 * static_cast<double>(6.2831855f) / 32768.0);
  EXPECT_EQ(ParticleSystem::RandomRange(0.0f), 0.0);  // still spends its draw
  EXPECT_EQ(NextRandom(), replay.ValueAt(3));
}

TEST(ParticleRandomRange, LargestDrawStaysBelowItsBound) {
  SeedRandom(SeedWithLargestFirstDraw());
  const double wait = ParticleSystem::RandomRange(4.5f);
  EXPECT_EQ(wait, 4.5 * 32767.0 / 32768.0);
  EXPECT_LT(wait, 4.5);
}

// One case per effect value: how many draws a birth takes, and which table
// row it follows.
struct EffectCase {
  int effect;
  int drawsPerBirth;
  int behavesAs;
};

void PrintTo(const EffectCase& c, std::ostream* os) { *os << "effect " << c.effect; }

class ParticleBirth : public ::testing::TestWithParam<EffectCase> {};

TEST_P(ParticleBirth, FollowsTheEffectTableDrawByDraw) {
  const EffectCase param = GetParam();
  constexpr int N = 7;  // covers each jet of the triple fountain twice or more
  constexpr std::uint32_t Seed = 20240611;
  const float origin[3] = {0.25f, -0.5f, 1.0f};
  const float bias[3] = {0.125f, -0.25f, 0.0625f};

  ParticleSystem system(N);
  system.effect = param.effect;
  for (int c = 0; c < 3; ++c) {
    system.origin[c] = origin[c];
    system.velocityBias[c] = bias[c];
  }
  system.totalTime = 37.5;
  Replay replay(Seed, N * 6 + 1);
  system.Reset();
  for (int i = 0; i < N; ++i) replay.Raw();  // the waits

  system.Update(4.6);  // longer than any wait: everyone is born in this call
  const double now = 37.5 + 4.6;
  for (int i = 0; i < N; ++i) {
    const Birth expected = ExpectedBirth(param.behavesAs, i, now, origin, bias, replay);
    EXPECT_TRUE(SameBirth(system, i, expected)) << "particle " << i;
    EXPECT_EQ(system.age[i], 0.0) << "particle " << i;
  }
  EXPECT_EQ(replay.Used(), N + N * param.drawsPerBirth);
  EXPECT_EQ(NextRandom(), replay.ValueAt(N + N * param.drawsPerBirth));
}

INSTANTIATE_TEST_SUITE_P(
    AllEffects, ParticleBirth,
    ::testing::Values(EffectCase{0, 4, 0}, EffectCase{1, 4, 1}, EffectCase{2, 4, 2},
                      EffectCase{3, 5, 3}, EffectCase{4, 3, 4}, EffectCase{5, 5, 5},
                      EffectCase{6, 4, 0}, EffectCase{-1, 4, 0},
                      EffectCase{INT32_MAX, 4, 0}, EffectCase{INT32_MIN, 4, 0}),
    [](const ::testing::TestParamInfo<EffectCase>& info) {
      const long long e = info.param.effect;
      return (e < 0 ? "EffectMinus" : "Effect") + std::to_string(e < 0 ? -e : e);
    });

TEST(ParticleBirth, ShowerStartsAtOneAboveTheCentreWhateverTheOrigin) {
  ParticleSystem system(4);
  system.effect = 4;
  system.origin[0] = 1.5f;
  system.origin[1] = -2.0f;
  system.origin[2] = 0.75f;
  system.velocityBias[1] = 0.375f;
  SeedRandom(5);
  system.Reset();
  system.Update(4.6);
  for (int i = 0; i < system.count; ++i) {
    EXPECT_EQ(system.startX[i], 0.0f);
    EXPECT_EQ(system.startY[i], 1.0f);
    EXPECT_EQ(system.startZ[i], 0.0f);
    EXPECT_EQ(system.velY[i], 0.375f);  // thrown level: only the bias rises
    const double across = std::hypot(system.velX[i], system.velZ[i]);
    EXPECT_GE(across, 0.25 - 1e-6);  // h = S/2, S in [0.5, 1)
    EXPECT_LT(across, 0.5);
  }
}

TEST(ParticleBirth, TripleFountainJetFollowsTheIndexAcrossRebirths) {
  constexpr int N = 9;
  ParticleSystem system(N);
  system.effect = 2;
  SeedRandom(77);
  system.Reset();
  const double pi = std::acos(-1.0);
  int checked = 0;
  for (int step = 0; step < 400; ++step) {
    system.Update(0.25);
    for (int i = 0; i < N; ++i) {
      if (system.age[i] != 0.0) continue;  // only births of this step
      // The jet leans past vertical, so its horizontal velocity points
      // away from the azimuth.
      double azimuth = std::atan2(-system.velZ[i], -system.velX[i]);
      if (azimuth < -1e-6) azimuth += 2 * pi;
      const double jet = (i % 3) * 2 * pi / 3;
      EXPECT_GE(azimuth, jet - 1e-5) << "particle " << i << " step " << step;
      EXPECT_LE(azimuth, jet + 0.5 + 1e-5) << "particle " << i << " step " << step;
      ++checked;
    }
  }
  EXPECT_GT(checked, N * 20);
}

TEST(ParticleConstants, TiltedJetIsTheFloatOfItsDecimalNotOfFiveEighthsPi) {
  const float ofFiveEighthsPi = static_cast<float>(5 * std::acos(-1.0) / 8);
  ASSERT_NE(TiltedJet, ofFiveEighthsPi);
  EXPECT_EQ(TiltedJet, std::nextafter(ofFiveEighthsPi, 2.0f));

  // The spinning fountain's velocities carry the decimal's float; with the
  // other one at least one of them would come out different.
  constexpr int N = 64;
  constexpr std::uint32_t Seed = 424242;
  const float zero[3] = {0, 0, 0};
  ParticleSystem system(N);
  system.effect = 1;
  Replay replay(Seed, N * 5);
  Replay other(Seed, N * 5);
  system.Reset();
  for (int i = 0; i < N; ++i) {
    replay.Raw();
    other.Raw();
  }
  system.Update(4.6);
  int differing = 0;
  for (int i = 0; i < N; ++i) {
    const Birth expected = ExpectedBirth(1, i, 4.6, zero, zero, replay);
    const Birth alternative =
        ExpectedBirth(1, i, 4.6, zero, zero, other, ofFiveEighthsPi);
    EXPECT_TRUE(SameBirth(system, i, expected)) << "particle " << i;
    if (!SameBirth(system, i, alternative)) ++differing;
  }
  EXPECT_GT(differing, 0);
}

TEST(ParticleLife, AgeEqualToLifetimeIsNotReborn) {
  ParticleSystem system(1);
  system.startX[0] = 1.0f;
  system.startY[0] = 2.0f;
  system.startZ[0] = 3.0f;
  system.velX[0] = system.velY[0] = system.velZ[0] = 0.5f;
  system.lifetime[0] = 3.0;
  system.age[0] = 2.5;
  Replay replay(9, 5);

  system.Update(0.5);
  EXPECT_EQ(system.age[0], 3.0);
  EXPECT_EQ(system.lifetime[0], 3.0);
  EXPECT_EQ(system.startY[0], 2.0f);
  EXPECT_EQ(NextRandom(), replay.ValueAt(0));  // no birth, no draw

  SeedRandom(9);
  system.Update(1e-9);
  EXPECT_EQ(system.age[0], 0.0);
  EXPECT_EQ(system.startY[0], 0.0f);
  EXPECT_EQ(NextRandom(), replay.ValueAt(4));
}

TEST(ParticleLife, DeltaLongerThanALifetimeGivesOneNewLifeAtAgeZero) {
  constexpr int N = 5;
  ParticleSystem system(N);
  SeedRandom(31);
  system.Reset();
  system.Update(4.6);

  Replay replay(8, N * 4 + 1);
  const float zero[3] = {0, 0, 0};
  system.Update(100.0);
  for (int i = 0; i < N; ++i) {
    EXPECT_EQ(system.age[i], 0.0);
    EXPECT_TRUE(SameBirth(system, i, ExpectedBirth(0, i, 104.6, zero, zero, replay)));
  }
  EXPECT_EQ(NextRandom(), replay.ValueAt(N * 4));
}

struct Snapshot {
  std::vector<double> values;
  explicit Snapshot(const ParticleSystem& s) {
    values.push_back(s.totalTime);
    for (int i = 0; i < s.count; ++i) {
      values.insert(values.end(), {s.startX[i], s.startY[i], s.startZ[i], s.velX[i],
                                   s.velY[i], s.velZ[i], s.lifetime[i], s.age[i]});
    }
  }
};

TEST(ParticleLife, DeltaZeroChangesNothing) {
  constexpr int N = 40;
  ParticleSystem system(N);
  system.effect = 5;
  SeedRandom(3);
  system.Reset();
  for (int step = 0; step < 3; ++step) {
    const std::vector<double> before = Snapshot(system).values;
    Replay replay(1000 + step, 1);
    system.Update(0.0);
    EXPECT_EQ(Snapshot(system).values, before) << "step " << step;
    EXPECT_EQ(NextRandom(), replay.ValueAt(0));
    SeedRandom(step);
    system.Update(2.0);  // some waiting, some born, some alive
  }
}

TEST(ParticleLife, EmptySystemStillKeepsTime) {
  for (const std::int32_t count : {0, -5}) {
    glrec::Reset();
    ParticleSystem system(count);
    EXPECT_EQ(system.count, 0) << "count " << count;
    Replay replay(4, 1);
    system.Reset();
    system.Update(0.25);
    system.Update(0.5);
    system.Draw();
    EXPECT_EQ(system.totalTime, 0.75) << "count " << count;
    EXPECT_EQ(NextRandom(), replay.ValueAt(0)) << "count " << count;
    EXPECT_EQ(glrec::CallCount(), 0u) << "count " << count;
  }
}

TEST(ParticleLife, ResetMakesEveryParticleWaitBelowFourAndAHalf) {
  constexpr int N = 64;
  ParticleSystem system(N);
  SeedRandom(17);
  system.Reset();
  system.Update(4.6);  // alive particles too must start waiting again

  Replay replay(99, N + 1);
  system.Reset();
  for (int i = 0; i < N; ++i) {
    const double wait = replay.Range(4.5f);
    EXPECT_EQ(system.lifetime[i], 0.0);
    EXPECT_EQ(system.age[i], -wait);
    EXPECT_LT(wait, 4.5);
  }
  EXPECT_EQ(NextRandom(), replay.ValueAt(N));
}

TEST(ParticleLife, EachParticleIsBornAtTheFirstUpdatePastItsWait) {
  constexpr int N = 48;
  ParticleSystem system(N);
  Replay replay(2718, N);
  system.Reset();
  std::vector<double> waits;
  for (int i = 0; i < N; ++i) waits.push_back(replay.Range(4.5f));

  glrec::Reset();
  glrec::SetRecording(false);
  // Steps of 1/8 s add up without rounding, so the sums are exact.
  for (int step = 1; step * 0.125 <= 4.5; ++step) {
    const std::size_t callsBefore = glrec::CallCount();
    system.Update(0.125);
    std::size_t drawable = 0;
    for (int i = 0; i < N; ++i) {
      const bool past = step * 0.125 > waits[i];
      const bool bornBefore = (step - 1) * 0.125 > waits[i];
      EXPECT_EQ(system.lifetime[i] > 0.0, past) << "particle " << i << " step " << step;
      if (past && !bornBefore) {
        EXPECT_EQ(system.age[i], 0.0) << "particle " << i;
      }
      // An early bloomer may already be on its second life, just begun.
      drawable += bornBefore && system.age[i] != 0.0;
    }
    // Drawn only once a later update has aged it past its birth.
    system.Draw();
    EXPECT_EQ(glrec::CallCount() - callsBefore, 16u * drawable) << "step " << step;
  }
}

TEST(ParticleLife, LongestWaitEndsOnlyWhenExceeded) {
  ParticleSystem system(1);
  SeedRandom(SeedWithLargestFirstDraw());
  system.Reset();
  const double longest = 4.5 * 32767.0 / 32768.0;
  EXPECT_EQ(system.age[0], -longest);

  system.Update(longest);
  EXPECT_EQ(system.lifetime[0], 0.0);  // reached, not exceeded
  system.Update(1e-6);
  EXPECT_GT(system.lifetime[0], 0.0);
  EXPECT_EQ(system.age[0], 0.0);
}

}  // namespace
