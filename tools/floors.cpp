#include "tools/floors.h"

#include <cmath>
#include <vector>

#include "tools/noise.h"

namespace {

constexpr int kSize = 256;
constexpr double kCentre = 127.5;
// Radius of the part of the spot that is at full brightness; the lit-centre
// statistics are taken over it.
constexpr double kFullRadius = 56.0;

struct Rgb {
  double r, g, b;
};

Rgb operator+(Rgb a, Rgb b) { return {a.r + b.r, a.g + b.g, a.b + b.b}; }
Rgb operator*(Rgb a, double k) { return {a.r * k, a.g * k, a.b * k}; }

// Brightness as the eye weighs the channels (Rec. 601 luma).
double Luma(Rgb c) { return 0.299 * c.r + 0.587 * c.g + 0.114 * c.b; }

struct Look {
  Rgb mean;       // average colour inside the full-brightness disc
  double spread;  // standard deviation of its brightness
  double halfRadius;
  double blackRadius;
};

Look LookOf(FloorMaterial material) {
  switch (material) {
    case FloorMaterial::Metal: return {{119, 127, 129}, 24, 96, 128};
    case FloorMaterial::Stone: return {{104, 106, 86}, 31, 88, 116};
    case FloorMaterial::Stone2: return {{150, 150, 135}, 17, 88, 116};
    case FloorMaterial::Wood: return {{152, 130, 100}, 22, 88, 116};
  }
  return {};
}

// Spot light: 1 out to kFullRadius, 0.5 at halfRadius, 0 from blackRadius on;
// a cubic Hermite curve through those points, flat at both ends.
double SpotLight(double r, const Look& look) {
  if (r <= kFullRadius) return 1.0;
  if (r >= look.blackRadius) return 0.0;
  const double midSlope = -1.5 / (look.blackRadius - kFullRadius);
  double x0, x1, y0, y1, m0, m1;
  if (r < look.halfRadius) {
    x0 = kFullRadius, x1 = look.halfRadius, y0 = 1.0, y1 = 0.5, m0 = 0.0, m1 = midSlope;
  } else {
    x0 = look.halfRadius, x1 = look.blackRadius, y0 = 0.5, y1 = 0.0, m0 = midSlope, m1 = 0.0;
  }
  const double h = x1 - x0, t = (r - x0) / h, t2 = t * t, t3 = t2 * t;
  return (2 * t3 - 3 * t2 + 1) * y0 + (t3 - 2 * t2 + t) * h * m0 + (-2 * t3 + 3 * t2) * y1 +
         (t3 - t2) * h * m1;
}

// Brushed metal: each texel row carries its own streak pattern, long along
// the row, over a faint cloudy sheen and a fine isotropic grain. Value noise
// sampled at whole rows makes every row independent of its neighbours; the
// grain's share keeps row-to-row changes about twice the along-row ones.
Rgb Metal(int x, int y) {
  const double streaks = 0.65 * ValueNoise(x / 37.0 + y * 7.13, y, 11) +
                         0.35 * ValueNoise(x / 9.0 + y * 3.71, y, 12);
  const double sheen = Fbm(x / 90.0, y / 70.0, 3, 0.5, 13);
  const double grain = HashNormal(x, y, 14);
  const double v = 1.0 * streaks + 0.9 * sheen + 0.21 * grain;
  const Rgb cool{0.92, 1.0, 1.03};
  return cool * v;
}

// Nearest and second-nearest jittered feature points of a cellular pattern
// with one point per `spacing`-sized lattice square.
struct Cells {
  double nearest, second;
  int cellX, cellY;
};

Cells CellsAt(double x, double y, double spacing, std::uint32_t seed) {
  const double gx = x / spacing, gy = y / spacing;
  const int ix = int(std::floor(gx)), iy = int(std::floor(gy));
  Cells cells{1e9, 1e9, 0, 0};
  for (int j = -1; j <= 1; ++j) {
    for (int i = -1; i <= 1; ++i) {
      const int cx = ix + i, cy = iy + j;
      const double px = (cx + 0.1 + 0.8 * HashUnit(cx, cy, seed)) * spacing;
      const double py = (cy + 0.1 + 0.8 * HashUnit(cx, cy, seed + 1)) * spacing;
      const double d = std::sqrt((px - x) * (px - x) + (py - y) * (py - y));
      if (d < cells.nearest) {
        cells.second = cells.nearest;
        cells.nearest = d;
        cells.cellX = cx;
        cells.cellY = cy;
      } else if (d < cells.second) {
        cells.second = d;
      }
    }
  }
  return cells;
}

// Olive-grey stone: irregular blotches of different tone, a few texels
// across, with darker seams between them and a fine grain.
Rgb Stone(int x, int y) {
  const double wx = x + 3.0 * Fbm(x / 17.0, y / 17.0, 2, 0.5, 21);
  const double wy = y + 3.0 * Fbm(x / 17.0 + 31.7, y / 17.0, 2, 0.5, 22);
  const Cells cells = CellsAt(wx, wy, 6.0, 23);
  const double tone = HashSigned(cells.cellX, cells.cellY, 24);
  const double seam = 1.0 - SmoothStep(0.0, 1.6, cells.second - cells.nearest);
  const double large = Fbm(x / 40.0, y / 40.0, 2, 0.5, 25);
  const double grain = HashNormal(x, y, 26);
  const double cluster = Fbm(wx / 11.0, wy / 11.0, 2, 0.5, 28);
  const double v = 0.8 * tone + 0.6 * cluster - 0.4 * seam + 0.35 * large + 0.15 * grain;
  // Some blotches lean green, others grey.
  const double olive = HashSigned(cells.cellX, cells.cellY, 27);
  return Rgb{1.0, 1.0, 1.0} * v + Rgb{-0.05, 0.02, -0.08} * olive;
}

// Pale sandy stone: a low-contrast grain of one or two texels, soft clouds a
// little warmer where they are light, and scattered dark specks.
Rgb Stone2(int x, int y) {
  const double fine = 0.6 * HashNormal(x, y, 31) + 0.4 * ValueNoise(x / 1.7, y / 1.7, 32);
  const double cloud = Fbm(x / 40.0, y / 40.0, 3, 0.5, 33);
  const double speck = HashUnit(x, y, 34) > 0.985 ? -2.5 : 0.0;
  const double v = fine + 1.2 * cloud + speck;
  return Rgb{1.0, 1.0, 1.0} * v + Rgb{0.05, 0.0, -0.08} * cloud;
}

// Wooden boards running top to bottom: each board its own stretch of
// gently wandering growth rings and tone, long fibres, thin dark seams
// between boards and staggered joints where boards end.
Rgb Wood(int x, int y) {
  // About six boards across, so that the lit spot always shows a few.
  constexpr int kBoardWidth = 43;
  const int board = (x + 11) / kBoardWidth;
  const int across = (x + 11) % kBoardWidth;
  // Boards are 180 texels long, each column of boards starting at its own offset.
  const int shifted = y + int(HashUnit(board, 0, 40) * 180.0);
  const int piece = shifted / 180;
  const int along = shifted % 180;
  const std::uint32_t seed = HashPoint(board, piece, 41);
  const double bend = 6.0 * Fbm(x / 70.0, y / 140.0 + piece * 3.1, 3, 0.5, seed);
  const double u = (across + bend) / 7.0 + 0.8 * Fbm(x / 40.0, shifted / 200.0, 2, 0.5, seed + 1);
  const double ring = u - std::floor(u);
  const double strength = 0.6 + 0.6 * HashUnit(int(std::floor(u)), piece, seed + 2);
  // Latewood: a dark band that rises sharply and fades into the lighter wood.
  const double late = SmoothStep(0.0, 0.12, ring) * (1.0 - SmoothStep(0.12, 0.5, ring));
  const double fibres = ValueNoise(x / 1.2, y / 20.0, 42);
  const double tone = 0.45 * HashSigned(board, piece, 43);
  const double seam = (across == 0 || along == 0) ? -1.6 : 0.0;
  const double v = -1.1 * late * strength + 0.3 * fibres + tone + seam;
  return Rgb{1.0, 0.86, 0.66} * v + Rgb{0.06, 0.0, -0.08} * tone;
}

Rgb MaterialAt(FloorMaterial material, int x, int y) {
  switch (material) {
    case FloorMaterial::Metal: return Metal(x, y);
    case FloorMaterial::Stone: return Stone(x, y);
    case FloorMaterial::Stone2: return Stone2(x, y);
    case FloorMaterial::Wood: return Wood(x, y);
  }
  return {0, 0, 0};
}

double Radius(int x, int y) {
  const double dx = x - kCentre, dy = y - kCentre;
  return std::sqrt(dx * dx + dy * dy);
}

}  // namespace

RgbImage MakeFloor(FloorMaterial material) {
  const Look look = LookOf(material);
  std::vector<Rgb> texels(std::size_t(kSize) * kSize);
  for (int y = 0; y < kSize; ++y) {
    for (int x = 0; x < kSize; ++x) texels[std::size_t(y) * kSize + x] = MaterialAt(material, x, y);
  }

  // Shift and scale the raw pattern so that the lit centre has the wanted
  // average colour and brightness spread.
  Rgb sum{0, 0, 0};
  double lumaSum = 0, lumaSquares = 0;
  int count = 0;
  for (int y = 0; y < kSize; ++y) {
    for (int x = 0; x < kSize; ++x) {
      if (Radius(x, y) >= kFullRadius) continue;
      const Rgb c = texels[std::size_t(y) * kSize + x];
      sum = sum + c;
      lumaSum += Luma(c);
      lumaSquares += Luma(c) * Luma(c);
      ++count;
    }
  }
  const Rgb mean = sum * (1.0 / count);
  const double lumaMean = lumaSum / count;
  const double spread = std::sqrt(lumaSquares / count - lumaMean * lumaMean);
  const double gain = look.spread / spread;

  RgbImage image(kSize, kSize);
  for (int y = 0; y < kSize; ++y) {
    for (int x = 0; x < kSize; ++x) {
      const Rgb c = texels[std::size_t(y) * kSize + x];
      const Rgb lit = look.mean + (c + mean * -1.0) * gain;
      const double light = SpotLight(Radius(x, y), look);
      std::uint8_t* out = image.At(x, y);
      out[0] = ToByte(lit.r * light);
      out[1] = ToByte(lit.g * light);
      out[2] = ToByte(lit.b * light);
    }
  }
  return image;
}
