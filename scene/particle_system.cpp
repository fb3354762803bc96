#include "scene/particle_system.h"

#include <cmath>

#include "base/random.h"
#include "scene/periodic.h"

namespace {

// Angles in radians, as float32 values: every birth draws with exactly these.
constexpr float FullTurn = 6.2831855f;
constexpr float Upright = 1.5707964f;
constexpr float UprightSpread = 0.19634955f;
// Nearest float to the decimal, which is one step above the float of 5*pi/8.
constexpr float TiltedJet = 1.9634955f;
constexpr float ThirdTurn = 2.0943952f;
constexpr float TwoThirdsTurn = 4.1887903f;

}  // namespace

ParticleSystem::ParticleSystem(std::int32_t particleCount)
    : count(particleCount > 0 ? particleCount : 0),
      startX(new float[count]),
      startY(new float[count]),
      startZ(new float[count]),
      velX(new float[count]),
      velY(new float[count]),
      velZ(new float[count]),
      lifetime(new double[count]),
      age(new double[count]) {}

ParticleSystem::~ParticleSystem() {
  delete[] startX;
  delete[] startY;
  delete[] startZ;
  delete[] velX;
  delete[] velY;
  delete[] velZ;
  delete[] lifetime;
  delete[] age;
}

double ParticleSystem::RandomRange(float x) {
  return NextRandom() * (1.0 / 32768.0) * x;
}

void ParticleSystem::Update(double delta) {
  totalTime += delta;
  // Every birth in this call sees the same time, whatever its index.
  const double now = totalTime;
  for (std::int32_t i = 0; i < count; ++i) {
    age[i] += delta;
    // A life ends only once its age has passed the lifetime; equal is not over.
    if (age[i] > lifetime[i]) StartLife(i, now);
  }
}

void ParticleSystem::Reset() {
  for (std::int32_t i = 0; i < count; ++i) {
    age[i] = -RandomRange(4.5f);
    lifetime[i] = 0.0;
  }
}

void ParticleSystem::StartLife(std::int32_t i, double now) {
  startX[i] = origin[0];
  startY[i] = origin[1];
  startZ[i] = origin[2];
  lifetime[i] = RandomRange(2.0f) + 2.5;
  age[i] = 0.0;  // whatever overshot the old lifetime is dropped

  // Each draw is its own statement: the order of draws is part of the picture.
  float speed = 0.0f;
  float azimuth = 0.0f;
  float elevation = 0.0f;
  switch (effect) {
    case 1:  // tilted jet turning at 4 rad/s
      speed = static_cast<float>(RandomRange(1.0f) + 2.0);
      // Whole turns dropped first: a float of 4T itself has steps of 1/32
      // radian after a day, coarser than the quarter radian of spread.
      azimuth = static_cast<float>(WithinPeriod(now * 4.0, FullTurnRadians) +
                                   RandomRange(0.25f));
      elevation = static_cast<float>(RandomRange(0.25f) + TiltedJet - 0.125);
      break;
    case 2: {  // three tilted jets, a particle's jet fixed by its index
      const float jets[3] = {0.0f, ThirdTurn, TwoThirdsTurn};
      azimuth = static_cast<float>(RandomRange(0.5f) + jets[i % 3]);
      speed = static_cast<float>(RandomRange(0.5f) + 2.25);
      elevation = static_cast<float>(RandomRange(0.25f) + TiltedJet - 0.125);
      break;
    }
    case 3:  // wandering emitter, slow particles in every direction
      startX[i] = static_cast<float>(startX[i] + (0.4 * std::cos(2.0 * now) +
                                                  0.7 * std::sin(now)));
      startY[i] = static_cast<float>(startY[i] + (0.2 * std::sin(-0.3 * now) +
                                                  0.5 * std::sin(1.3 * now) + 1.0));
      startZ[i] = static_cast<float>(startZ[i] + (0.5 * std::cos(0.9 * now) +
                                                  0.6 * std::sin(0.7 * now)));
      lifetime[i] = RandomRange(1.5f) + 2.0;
      speed = static_cast<float>(RandomRange(1.0f));
      azimuth = static_cast<float>(RandomRange(FullTurn));
      elevation = static_cast<float>(RandomRange(FullTurn));
      break;
    case 4:  // horizontal shower from a fixed point, wherever the origin is
      startX[i] = 0.0f;
      startY[i] = 1.0f;
      startZ[i] = 0.0f;
      speed = static_cast<float>(RandomRange(0.5f) + 0.5);
      azimuth = static_cast<float>(RandomRange(FullTurn));
      elevation = 0.0f;
      break;
    case 5: {  // emitter circling at 4 rad/s on a radius that swells and flips
      const double radius = std::sin(2.5 * now);
      startX[i] = static_cast<float>(startX[i] + 0.7 * radius * std::sin(4.0 * now));
      startY[i] = static_cast<float>(startY[i] + (0.5 * std::sin(1.6 * now) + 1.0));
      startZ[i] = static_cast<float>(startZ[i] + 0.7 * radius * std::cos(4.0 * now));
      lifetime[i] = RandomRange(1.5f) + 2.0;
      speed = static_cast<float>(RandomRange(0.3f));
      azimuth = static_cast<float>(RandomRange(FullTurn));
      elevation = static_cast<float>(RandomRange(FullTurn));
      break;
    }
    case 0:
    default:  // an effect outside 0..5 (hand-edited registry) plays the normal fountain
      speed = static_cast<float>(RandomRange(1.0f) + 2.0);
      azimuth = static_cast<float>(RandomRange(FullTurn));
      elevation = static_cast<float>(RandomRange(UprightSpread) + Upright);
      break;
  }

  const double half = speed * 0.5;
  const double across = std::cos(static_cast<double>(elevation)) * half;
  velX[i] = static_cast<float>(across * std::cos(static_cast<double>(azimuth)) +
                               velocityBias[0]);
  velY[i] = static_cast<float>(std::sin(static_cast<double>(elevation)) * half +
                               velocityBias[1]);
  velZ[i] = static_cast<float>(across * std::sin(static_cast<double>(azimuth)) +
                               velocityBias[2]);
}
