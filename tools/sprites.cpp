#include "tools/sprites.h"

#include <cmath>

namespace {

constexpr int kSize = 32;
constexpr double kCentre = 15.5;
constexpr int kRows = 13;

// Glow colour by distance from the centre in texels. The first two rows hold
// the white-hot core; the last one is where the glow has gone black.
const double kDistances[kRows] = {0, 1, 2, 4, 6, 8, 10, 12, 14, 16, 18, 20, 21};

const double kProfiles[4][kRows][3] = {
    {{255, 254, 253}, {255, 254, 253}, {255, 233, 220}, {252, 188, 149}, {235, 135, 76},
     {198, 87, 31}, {147, 50, 10}, {98, 26, 2}, {59, 11, 0}, {33, 5, 0}, {17, 2, 0},
     {8, 1, 0}, {0, 0, 0}},
    {{244, 250, 246}, {244, 250, 246}, {221, 240, 227}, {159, 208, 174}, {98, 169, 118},
     {58, 135, 77}, {31, 103, 47}, {15, 75, 26}, {6, 48, 12}, {2, 24, 4}, {0, 10, 2},
     {0, 2, 1}, {0, 0, 0}},
    {{247, 248, 253}, {247, 248, 253}, {229, 233, 249}, {173, 184, 235}, {113, 132, 215},
     {70, 91, 184}, {40, 58, 136}, {23, 35, 89}, {11, 18, 49}, {6, 9, 25}, {2, 4, 11},
     {1, 1, 4}, {0, 0, 0}},
    {{249, 249, 249}, {249, 249, 249}, {236, 236, 236}, {199, 199, 199}, {160, 160, 160},
     {127, 127, 127}, {98, 98, 98}, {73, 73, 73}, {48, 48, 48}, {25, 25, 25}, {11, 11, 11},
     {2, 2, 2}, {0, 0, 0}},
};

// Monotone cubic (Fritsch-Carlson) through the profile of one channel, so
// that the glow falls smoothly without overshooting between the rows.
double Interpolate(const double (*profile)[3], int channel, double d) {
  if (d >= kDistances[kRows - 1]) return 0.0;
  double slopes[kRows];
  double secants[kRows - 1];
  for (int i = 0; i + 1 < kRows; ++i) {
    secants[i] = (profile[i + 1][channel] - profile[i][channel]) /
                 (kDistances[i + 1] - kDistances[i]);
  }
  slopes[0] = secants[0];
  slopes[kRows - 1] = secants[kRows - 2];
  for (int i = 1; i + 1 < kRows; ++i) {
    const double a = secants[i - 1], b = secants[i];
    const double h0 = kDistances[i] - kDistances[i - 1], h1 = kDistances[i + 1] - kDistances[i];
    // Weighted harmonic mean of the neighbouring secants; flat at a turn.
    slopes[i] = (a * b <= 0.0) ? 0.0
                               : 3.0 * (h0 + h1) / ((2.0 * h1 + h0) / a + (h1 + 2.0 * h0) / b);
  }
  int i = 0;
  while (d >= kDistances[i + 1]) ++i;
  const double h = kDistances[i + 1] - kDistances[i];
  const double t = (d - kDistances[i]) / h;
  const double t2 = t * t, t3 = t2 * t;
  const double y0 = profile[i][channel], y1 = profile[i + 1][channel];
  return (2 * t3 - 3 * t2 + 1) * y0 + (t3 - 2 * t2 + t) * h * slopes[i] +
         (-2 * t3 + 3 * t2) * y1 + (t3 - t2) * h * slopes[i + 1];
}

double DistanceOf(int x, int y) {
  const double dx = x - kCentre, dy = y - kCentre;
  return std::sqrt(dx * dx + dy * dy);
}

// Profile row whose ring average a texel at distance d counts towards: row 0
// for the core (closer than 1 texel), else the row of the even distance 2k
// within 1 texel of d, up to 20; -1 beyond, where the glow is fixed at black.
int RingOf(double d) {
  if (d < 1.0) return 0;
  const int k = int(std::floor((d + 1.0) / 2.0));
  return k <= 10 ? k + 1 : -1;
}

}  // namespace

RgbImage MakeParticleSprite(SpriteColor color) {
  // The texels of a ring sit at different distances and the glow is curved,
  // so the ring averages drift from the profile; nudge the curve's control
  // values until the averages match it.
  double control[kRows][3];
  for (int i = 0; i < kRows; ++i)
    for (int c = 0; c < 3; ++c) control[i][c] = kProfiles[int(color)][i][c];
  for (int pass = 0; pass < 8; ++pass) {
    double sums[kRows][3] = {};
    int counts[kRows] = {};
    for (int y = 0; y < kSize; ++y) {
      for (int x = 0; x < kSize; ++x) {
        const double d = DistanceOf(x, y);
        const int row = RingOf(d);
        if (row < 0) continue;
        ++counts[row];
        for (int c = 0; c < 3; ++c) sums[row][c] += Interpolate(control, c, d);
      }
    }
    for (int row = 0; row < kRows - 1; ++row) {
      if (row == 1 || counts[row] == 0) continue;
      for (int c = 0; c < 3; ++c) {
        control[row][c] += kProfiles[int(color)][row][c] - sums[row][c] / counts[row];
      }
    }
    // The core is flat out to one texel.
    for (int c = 0; c < 3; ++c) control[1][c] = control[0][c];
  }

  RgbImage image(kSize, kSize);
  for (int y = 0; y < kSize; ++y) {
    for (int x = 0; x < kSize; ++x) {
      const double d = DistanceOf(x, y);
      for (int c = 0; c < 3; ++c) image.At(x, y)[c] = ToByte(Interpolate(control, c, d));
    }
  }
  return image;
}
