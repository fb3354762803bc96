/*
 * Turns lattice points and a seed into repeatable pseudo-random numbers and smooth 2-D noise.
 * HashPoint feeds the three value helpers; ValueNoise and GradientNoise each blend four hashed
 * cell corners, and Fbm sums octaves of GradientNoise. No state is kept, so calls may come in any
 * order.
 */
#include "tools/noise.h"

#include <cmath>

std::uint32_t Hash32(std::uint32_t x) {
  x ^= x >> 16;
  x *= 0x7feb352dU;
  x ^= x >> 15;
  x *= 0x846ca68bU;
  x ^= x >> 16;
  return x;
}

// Each coordinate is multiplied and folded in at its own nesting level, so (x, y) and (y, x) hash
// apart; negative ints wrap to unsigned.
std::uint32_t HashPoint(int x, int y, std::uint32_t seed) {
  return Hash32(std::uint32_t(x) * 0x8da6b343U ^
                Hash32(std::uint32_t(y) * 0xd8163841U ^ Hash32(seed)));
}

double HashUnit(int x, int y, std::uint32_t seed) {
  // Keeps the top 24 bits and divides by 2^24, so the largest result is 16777215/16777216, just
  // under 1.
  return double(HashPoint(x, y, seed) >> 8) * (1.0 / 16777216.0);
}

double HashSigned(int x, int y, std::uint32_t seed) {
  return HashUnit(x, y, seed) * 2.0 - 1.0;
}

double HashNormal(int x, int y, std::uint32_t seed) {
  double sum = 0.0;
  // The draw seeds seed*4+1 to seed*4+4 never overlap between seeds: seed 14 uses 57 to 60, seed
  // 15 uses 61 to 64.
  for (std::uint32_t i = 0; i < 4; ++i) sum += HashUnit(x, y, seed * 4 + i + 1);
  // Four uniforms have variance 4/12; scale to a unit deviation.
  return (sum - 2.0) * 1.7320508075688772;
}

namespace {

// 6t^5 - 15t^4 + 10t^3 is 0 at 0, 0.5 at 0.5 and 1 at 1, with flat first and second derivatives at
// both ends.
double Fade(double t) { return t * t * t * (t * (t * 6.0 - 15.0) + 10.0); }

// Eight gradient directions, unit length, without trigonometry.
const double kGradients[8][2] = {
    {1.0, 0.0}, {-1.0, 0.0}, {0.0, 1.0}, {0.0, -1.0},
    {0.7071067811865476, 0.7071067811865476}, {-0.7071067811865476, 0.7071067811865476},
    {0.7071067811865476, -0.7071067811865476}, {-0.7071067811865476, -0.7071067811865476}};

double Corner(int ix, int iy, double dx, double dy, std::uint32_t seed) {
  const double* g = kGradients[HashPoint(ix, iy, seed) & 7];
  return g[0] * dx + g[1] * dy;
}

}  // namespace

double ValueNoise(double x, double y, std::uint32_t seed) {
  // Flooring before the int cast sends negatives to the lower cell: x = -0.3 gives ix = -1 and
  // weight Fade(0.7).
  const double fx = std::floor(x), fy = std::floor(y);
  const int ix = int(fx), iy = int(fy);
  const double u = Fade(x - fx), v = Fade(y - fy);
  const double a = HashSigned(ix, iy, seed), b = HashSigned(ix + 1, iy, seed);
  const double c = HashSigned(ix, iy + 1, seed), d = HashSigned(ix + 1, iy + 1, seed);
  return Lerp(Lerp(a, b, u), Lerp(c, d, u), v);
}

double GradientNoise(double x, double y, std::uint32_t seed) {
  const double fx = std::floor(x), fy = std::floor(y);
  const int ix = int(fx), iy = int(fy);
  const double dx = x - fx, dy = y - fy;
  const double u = Fade(dx), v = Fade(dy);
  const double a = Corner(ix, iy, dx, dy, seed);
  const double b = Corner(ix + 1, iy, dx - 1.0, dy, seed);
  const double c = Corner(ix, iy + 1, dx, dy - 1.0, seed);
  const double d = Corner(ix + 1, iy + 1, dx - 1.0, dy - 1.0, seed);
  // Scaled so that the extremes come close to +-1.
  return Lerp(Lerp(a, b, u), Lerp(c, d, u), v) * 1.4142135623730951;
}

// octaves must be at least 1, as total is the divisor; with 3 octaves and gain 0.5 the amplitudes
// 1, 0.5 and 0.25 give total 1.75.
double Fbm(double x, double y, int octaves, double gain, std::uint32_t seed) {
  double sum = 0.0, amplitude = 1.0, total = 0.0;
  for (int i = 0; i < octaves; ++i) {
    sum += amplitude * GradientNoise(x, y, seed + std::uint32_t(i) * 101u);
    total += amplitude;
    amplitude *= gain;
    // Offsets keep the lattices of successive octaves from lining up.
    x = x * 2.0 + 17.31;
    y = y * 2.0 + 5.79;
  }
  return sum / total;
}

double SmoothStep(double edge0, double edge1, double x) {
  double t = (x - edge0) / (edge1 - edge0);
  if (t < 0.0) t = 0.0;
  if (t > 1.0) t = 1.0;
  return t * t * (3.0 - 2.0 * t);
}

double Lerp(double a, double b, double t) { return a + (b - a) * t; }
