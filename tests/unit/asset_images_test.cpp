// Measures the committed images and icon in assets/: their byte layout and
// what they show (sprite glow profiles, floor light and material, glyph
// cells). Reads the files with its own small TGA reader, so a fault in the
// program's decoder cannot hide a fault in the images.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <iterator>
#include <ostream>
#include <string>
#include <vector>

namespace {

using Bytes = std::vector<std::uint8_t>;

// Reads the whole file as bytes. A file that cannot be opened gives an empty vector, so the size
// assertions fail and Decode reports width 0.
Bytes ReadAsset(const std::string& name) {
  std::ifstream file(std::string(LUMIVANE_SOURCE_DIR) + "/assets/" + name, std::ios::binary);
  return Bytes(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

// Little-endian 16-bit value at offset `at`. For example, bytes 0x00, 0x01 give 256.
unsigned Get16(const Bytes& b, std::size_t at) { return b[at] | b[at + 1] << 8; }

// Little-endian 32-bit value. Each byte is widened to uint32 before shifting, so the top byte
// shifted by 24 never lands in the sign bit of an int.
std::uint32_t Get32(const Bytes& b, std::size_t at) {
  return std::uint32_t(b[at]) | std::uint32_t(b[at + 1]) << 8 | std::uint32_t(b[at + 2]) << 16 |
         std::uint32_t(b[at + 3]) << 24;
}

// Weighted sum of red, green and blue. The weights add up to 1, so 255 in all channels gives 255
// and results stay in 0 to 255.
double Luma(const double rgb[3]) { return 0.299 * rgb[0] + 0.587 * rgb[1] + 0.114 * rgb[2]; }

// A decoded 24-bit TGA, top row first as the picture is shown.
struct Picture {
  // Stays 0 when Decode refuses the data; tests assert the size before reading any texel.
  int width = 0;
  int height = 0;
  // width * height * 3 bytes, red first, top row first.
  std::vector<std::uint8_t> rgb;

  // Pointer to the red byte of texel (x, y), with y counted from the top; there is no range check,
  // so callers stay inside width by height.
  const std::uint8_t* At(int x, int y) const {
    return &rgb[(std::size_t(y) * width + x) * 3];
  }
  // Luma of one texel, from 0 to 255.
  double Brightness(int x, int y) const {
    const std::uint8_t* p = At(x, y);
    const double c[3] = {double(p[0]), double(p[1]), double(p[2])};
    return Luma(c);
  }
};

// Decodes the bottom-up, blue-green-red layout the images are stored in.
// Leaves width 0 when the data is not such an image.
Picture Decode(const Bytes& data) {
  Picture picture;
  // Accepts only a full 18-byte header with image type 2 and 24 bits per pixel. The image ID
  // length in byte 0 is not read, so the pixels are taken to start right after the header.
  if (data.size() < 18 || data[2] != 2 || data[16] != 24) return picture;
  const int width = int(Get16(data, 12)), height = int(Get16(data, 14));
  // Checks there are enough pixel bytes before any row pointer is formed; extra bytes such as a
  // footer are allowed.
  if (data.size() < 18 + std::size_t(width) * height * 3) return picture;
  picture.width = width;
  picture.height = height;
  picture.rgb.resize(std::size_t(width) * height * 3);
  for (int y = 0; y < height; ++y) {
    // Stored rows run bottom to top, so shown row y is stored row height-1-y. For height 32, row 0
    // starts at 18 + 31 * width * 3.
    const std::uint8_t* row = &data[18 + std::size_t(height - 1 - y) * width * 3];
    for (int x = 0; x < width; ++x) {
      std::uint8_t* out = &picture.rgb[(std::size_t(y) * width + x) * 3];
      // Stored order is blue, green, red; it is swapped to red, green, blue here.
      out[0] = row[x * 3 + 2];
      out[1] = row[x * 3 + 1];
      out[2] = row[x * 3 + 0];
    }
  }
  return picture;
}

// Returns width 0 for a file that is missing or not a 24-bit uncompressed image.
Picture LoadPicture(const std::string& name) { return Decode(ReadAsset(name)); }

// Uses the same centre on both axes. With 15.5 for a 32-texel image, the four middle texels are
// equally near, each about 0.71 away.
double DistanceFrom(double centre, int x, int y) {
  return std::sqrt((x - centre) * (x - centre) + (y - centre) * (y - centre));
}

// ---------------------------------------------------------------- layout

struct LayoutCase {
  const char* file;
  int width;
  int height;
  // Expected file size: 18 header bytes, the pixels, and a 26-byte footer.
  std::size_t bytes;
};

// Lets gtest show the file name instead of raw bytes when a case fails.
void PrintTo(const LayoutCase& c, std::ostream* os) { *os << c.file; }

class ImageLayout : public testing::TestWithParam<LayoutCase> {};

TEST_P(ImageLayout, HeaderPixelsAndFooterAsTheLoaderReadsThem) {
  const LayoutCase& c = GetParam();
  const Bytes data = ReadAsset(c.file);
  // Checks the size from the table and the size from the dimensions separately. For example, 32 by
  // 32 gives 18 + 3072 + 26 = 3116.
  ASSERT_EQ(data.size(), c.bytes);
  ASSERT_EQ(data.size(), 18 + std::size_t(c.width) * c.height * 3 + 26);
  // No image ID, no colour map, type 2, zero origin, width and height little-endian, 24 bits, and
  // a descriptor of 0 (bottom-left origin, no alpha bits), which is what Decode assumes.
  const std::uint8_t header[18] = {0,
                                   0,
                                   2,
                                   0,
                                   0,
                                   0,
                                   0,
                                   0,
                                   0,
                                   0,
                                   0,
                                   0,
                                   std::uint8_t(c.width & 0xff),
                                   std::uint8_t(c.width >> 8),
                                   std::uint8_t(c.height & 0xff),
                                   std::uint8_t(c.height >> 8),
                                   24,
                                   0};
  EXPECT_EQ(0, std::memcmp(data.data(), header, 18));
  const std::uint8_t* footer = &data[data.size() - 26];
  // Both footer offsets are zero: no extension area and no developer directory.
  EXPECT_EQ(Get32(data, data.size() - 26), 0u) << "extension area offset";
  EXPECT_EQ(Get32(data, data.size() - 22), 0u) << "developer directory offset";
  EXPECT_EQ(0, std::memcmp(footer + 8, "TRUEVISION-XFILE.", 18));  // with its zero byte
}

// 256 by 128 gives 98304 pixel bytes plus 44, which is 98348; 256 by 256 gives 196608 plus 44,
// which is 196652.
INSTANTIATE_TEST_SUITE_P(
    Assets, ImageLayout,
    testing::Values(LayoutCase{"charset.tga", 256, 128, 98348}, LayoutCase{"red.tga", 32, 32, 3116},
                    LayoutCase{"green.tga", 32, 32, 3116}, LayoutCase{"blue.tga", 32, 32, 3116},
                    LayoutCase{"white.tga", 32, 32, 3116}, LayoutCase{"metal.tga", 256, 256, 196652},
                    LayoutCase{"stone.tga", 256, 256, 196652},
                    LayoutCase{"stone2.tga", 256, 256, 196652},
                    LayoutCase{"wood.tga", 256, 256, 196652}),
    [](const testing::TestParamInfo<LayoutCase>& info) {
      // Names each case by the file name up to its first dot, e.g. "red".
      std::string name = info.param.file;
      return name.substr(0, name.find('.'));
    });

// ---------------------------------------------------------------- sprites

constexpr int kSpriteRows = 12;  // distances 0-1, 2, 4, ..., 22

struct SpriteCase {
  // The file name is also the test name; see the instantiation.
  const char* file;
  // Channel index, 0 red, 1 green, 2 blue, of the colour the glow is tinted towards.
  int mainChannel;
  // Expected mean red, green and blue of each ring, from the core outward.
  int profile[kSpriteRows][3];
};

void PrintTo(const SpriteCase& c, std::ostream* os) { *os << c.file; }

class SpriteGlow : public testing::TestWithParam<SpriteCase> {};

// Row of the profile that a texel at distance d from the centre belongs to:
// the core within one texel, otherwise the nearest even distance.
int ProfileRow(double d) {
  // Only the four middle texels, each 0.71 from the centre, fall in the core row.
  if (d < 1.0) return 0;
  // Row r covers distances from 2r-1 up to 2r+1. For example, d = 1.0 gives floor(1.0) = 1, d =
  // 2.9 gives floor(1.95) = 1, and d = 3.0 gives row 2.
  const int row = int(std::floor((d + 1.0) / 2.0));
  // Distances of 23 and more (the far corners) belong to no row and are skipped.
  return row < kSpriteRows ? row : -1;
}

TEST_P(SpriteGlow, RingAveragesFollowTheProfile) {
  const SpriteCase& c = GetParam();
  const Picture sprite = LoadPicture(c.file);
  ASSERT_EQ(sprite.width, 32);
  ASSERT_EQ(sprite.height, 32);
  // Channel sums and texel counts per ring, for the averages below.
  double sums[kSpriteRows][3] = {};
  int counts[kSpriteRows] = {};
  for (int y = 0; y < 32; ++y) {
    for (int x = 0; x < 32; ++x) {
      const int row = ProfileRow(DistanceFrom(15.5, x, y));
      // Corner texels past the last ring are not averaged.
      if (row < 0) continue;
      ++counts[row];
      for (int k = 0; k < 3; ++k) sums[row][k] += sprite.At(x, y)[k];
    }
  }
  for (int row = 0; row < kSpriteRows; ++row) {
    // Every ring must hold a texel, so that the division below is defined.
    ASSERT_GT(counts[row], 0);
    for (int k = 0; k < 3; ++k) {
      // Each ring's mean may differ from the profile by up to 12 in each channel.
      EXPECT_NEAR(sums[row][k] / counts[row], c.profile[row][k], 12.0)
          << "distance " << (row == 0 ? 0 : 2 * row) << ", channel " << k;
    }
  }
}

TEST_P(SpriteGlow, RoundBlackInTheCornersFaintAtTheEdges) {
  const SpriteCase& c = GetParam();
  const Picture sprite = LoadPicture(c.file);
  ASSERT_EQ(sprite.width, 32);
  for (int y = 0; y < 32; ++y) {
    for (int x = 0; x < 32; ++x) {
      for (int k = 0; k < 3; ++k) {
        // Symmetric about the centre: mirrored left-right, top-bottom and
        // across the diagonal.
        const int v = sprite.At(x, y)[k];
        // The three mirrors together cover the eight symmetries of the square, each within one
        // step of rounding.
        EXPECT_NEAR(v, sprite.At(31 - x, y)[k], 1) << x << "," << y;
        EXPECT_NEAR(v, sprite.At(x, 31 - y)[k], 1) << x << "," << y;
        EXPECT_NEAR(v, sprite.At(y, x)[k], 1) << x << "," << y;
        // Only texels near the corners lie this far out. The mid-edge texel (0, 15) is about 15.5
        // away, so it is not checked here.
        if (DistanceFrom(15.5, x, y) >= 21.5) {
          EXPECT_LE(v, 2) << "corner " << x << "," << y;
        }
      }
    }
  }
  // About a tenth of full strength in the main channel at the middle of an edge.
  const int edge = sprite.At(0, 15)[c.mainChannel];
  // 13 to 51 is about 5 to 20 percent of 255.
  EXPECT_GE(edge, 13);
  EXPECT_LE(edge, 51);
  // (15, 15) is one of the four core texels.
  EXPECT_GE(sprite.At(15, 15)[c.mainChannel], 240) << "white-hot core";
}

// White has equal channels, so its main channel 0 is an arbitrary pick.
INSTANTIATE_TEST_SUITE_P(
    Assets, SpriteGlow,
    testing::Values(
        SpriteCase{"red.tga", 0, {{255, 254, 253}, {255, 233, 220}, {252, 188, 149}, {235, 135, 76},
                                  {198, 87, 31}, {147, 50, 10}, {98, 26, 2}, {59, 11, 0}, {33, 5, 0},
                                  {17, 2, 0}, {8, 1, 0}, {1, 0, 0}}},
        SpriteCase{"green.tga", 1, {{244, 250, 246}, {221, 240, 227}, {159, 208, 174},
                                    {98, 169, 118}, {58, 135, 77}, {31, 103, 47}, {15, 75, 26},
                                    {6, 48, 12}, {2, 24, 4}, {0, 10, 2}, {0, 2, 1}, {0, 0, 0}}},
        SpriteCase{"blue.tga", 2, {{247, 248, 253}, {229, 233, 249}, {173, 184, 235},
                                   {113, 132, 215}, {70, 91, 184}, {40, 58, 136}, {23, 35, 89},
                                   {11, 18, 49}, {6, 9, 25}, {2, 4, 11}, {1, 1, 4}, {0, 0, 1}}},
        SpriteCase{"white.tga", 0, {{249, 249, 249}, {236, 236, 236}, {199, 199, 199},
                                    {160, 160, 160}, {127, 127, 127}, {98, 98, 98}, {73, 73, 73},
                                    {48, 48, 48}, {25, 25, 25}, {11, 11, 11}, {2, 2, 2}, {0, 0, 0}}}),
    [](const testing::TestParamInfo<SpriteCase>& info) {
      // Names each case by the file name up to its first dot.
      std::string name = info.param.file;
      return name.substr(0, name.find('.'));
    });

// ---------------------------------------------------------------- floors

enum class Grain { Streaks, Blotches, Fine, Lengthwise };

struct FloorCase {
  // The file name is also the test name; see the instantiation.
  const char* file;
  // Expected mean red, green and blue inside the fully lit disc.
  double mean[3];
  // Expected standard deviation of brightness in that disc.
  double spread;
  // Radius of the ring whose brightness is half the disc's.
  double halfRadius;
  // Radius of the ring that must be below 3 percent of the disc's brightness.
  double blackRadius;
  Grain grain;
};

// Halfway between texels 127 and 128, the middle of a 256-texel floor.
constexpr double kFloorCentre = 127.5;
// Inside this radius the light is full strength; the ring at this radius must keep over 90 percent
// of it.
constexpr double kFullRadius = 56.0;

// Brightness statistics of the fully lit disc around the centre.
struct LitCentre {
  double mean[3] = {};
  double brightness = 0;
  double spread = 0;
};

LitCentre MeasureLitCentre(const Picture& floor) {
  LitCentre lit;
  double squares = 0;
  int count = 0;
  for (int y = 0; y < floor.height; ++y) {
    for (int x = 0; x < floor.width; ++x) {
      // Strictly inside the radius. For a 256 by 256 image this always includes texels, so count
      // is never zero below.
      if (DistanceFrom(kFloorCentre, x, y) >= kFullRadius) continue;
      for (int k = 0; k < 3; ++k) lit.mean[k] += floor.At(x, y)[k];
      const double b = floor.Brightness(x, y);
      lit.brightness += b;
      squares += b * b;
      ++count;
    }
  }
  for (double& m : lit.mean) m /= count;
  lit.brightness /= count;
  // Population standard deviation, found as the square root of the mean square minus the squared
  // mean.
  lit.spread = std::sqrt(squares / count - lit.brightness * lit.brightness);
  return lit;
}

// Mean brightness of the texels within one texel of radius r.
double RingBrightness(const Picture& floor, double r) {
  double sum = 0;
  int count = 0;
  for (int y = 0; y < floor.height; ++y) {
    for (int x = 0; x < floor.width; ++x) {
      // A band two texels wide, from r-1 to r+1, thick enough to hold texels all the way round.
      if (std::fabs(DistanceFrom(kFloorCentre, x, y) - r) >= 1.0) continue;
      sum += floor.Brightness(x, y);
      ++count;
    }
  }
  // Zero when no texel is in the band, for example for a radius beyond the corners.
  return count ? sum / count : 0.0;
}

// Mean absolute brightness step to the next texel along (dx, dy), and the
// correlation of brightness at that offset, over the lit disc.
struct Steps {
  double meanStep = 0;
  double correlation = 0;
};

// dx and dy are never negative here, so the loop bounds alone keep the second texel inside the
// image.
Steps MeasureSteps(const Picture& floor, int dx, int dy, double mean) {
  double step = 0, products = 0, squares = 0;
  int count = 0;
  for (int y = 0; y + dy < floor.height; ++y) {
    for (int x = 0; x + dx < floor.width; ++x) {
      // Both texels of a pair must be in the lit disc, so the dark falloff does not count as
      // grain.
      if (DistanceFrom(kFloorCentre, x, y) >= kFullRadius ||
          DistanceFrom(kFloorCentre, x + dx, y + dy) >= kFullRadius) {
        continue;
      }
      // Brightness relative to the disc mean passed in, so products measure how two neighbours
      // vary together.
      const double a = floor.Brightness(x, y) - mean;
      const double b = floor.Brightness(x + dx, y + dy) - mean;
      step += std::fabs(a - b);
      products += a * b;
      // Averaging the two squares makes the correlation 1 for equal pairs and near 0 for unrelated
      // ones.
      squares += (a * a + b * b) / 2;
      ++count;
    }
  }
  // count is positive for the offsets used, which are at most 8, far smaller than the disc.
  return {step / count, products / squares};
}

void PrintTo(const FloorCase& c, std::ostream* os) { *os << c.file; }

class FloorImage : public testing::TestWithParam<FloorCase> {};

TEST_P(FloorImage, LitCentreHasTheMaterialsColourAndContrast) {
  const FloorCase& c = GetParam();
  const Picture floor = LoadPicture(c.file);
  ASSERT_EQ(floor.width, 256);
  ASSERT_EQ(floor.height, 256);
  const LitCentre lit = MeasureLitCentre(floor);
  // Each channel mean may differ by up to 10, and the spread by up to 5.
  for (int k = 0; k < 3; ++k) EXPECT_NEAR(lit.mean[k], c.mean[k], 10.0) << "channel " << k;
  EXPECT_NEAR(lit.spread, c.spread, 5.0);
}

TEST_P(FloorImage, SpotFadesToBlackBeforeTheEdges) {
  const FloorCase& c = GetParam();
  const Picture floor = LoadPicture(c.file);
  ASSERT_EQ(floor.width, 256);
  const double centre = MeasureLitCentre(floor).brightness;
  // The light is still full at the edge of the lit disc.
  EXPECT_GT(RingBrightness(floor, kFullRadius) / centre, 0.9);
  // The half-brightness ring may lie between 0.4 and 0.6 of the centre.
  EXPECT_NEAR(RingBrightness(floor, c.halfRadius) / centre, 0.5, 0.1);
  EXPECT_LT(RingBrightness(floor, c.blackRadius) / centre, 0.03);
  // Every border texel must be exactly black. The OR of the three bytes is zero only when each
  // byte is zero.
  for (int i = 0; i < 256; ++i) {
    const int edges[4][2] = {{i, 0}, {i, 255}, {0, i}, {255, i}};
    for (const auto& xy : edges) {
      const std::uint8_t* p = floor.At(xy[0], xy[1]);
      ASSERT_EQ(p[0] | p[1] | p[2], 0) << "edge texel " << xy[0] << "," << xy[1];
    }
  }
}

TEST_P(FloorImage, GrainHasTheMaterialsDirectionAndSize) {
  const FloorCase& c = GetParam();
  const Picture floor = LoadPicture(c.file);
  ASSERT_EQ(floor.width, 256);
  const double mean = MeasureLitCentre(floor).brightness;
  const Steps alongRow = MeasureSteps(floor, 1, 0, mean);
  const Steps downColumn = MeasureSteps(floor, 0, 1, mean);
  // Above 1, neighbours in a column differ more than neighbours in a row, which means the grain
  // runs along the rows.
  const double rowToRow = downColumn.meanStep / alongRow.meanStep;
  switch (c.grain) {
    case Grain::Streaks:  // left to right: rows differ about twice as much
      EXPECT_GT(rowToRow, 1.6);
      EXPECT_LT(rowToRow, 2.5);
      break;
    case Grain::Lengthwise:  // top to bottom: neighbours along a row differ more
      EXPECT_LT(rowToRow, 1.0 / 1.5);
      break;
    case Grain::Blotches:  // no direction, patches 4 to 8 texels across
      EXPECT_NEAR(rowToRow, 1.0, 0.15);
      // Texels two apart still vary together, but those eight apart no longer do, on both axes;
      // this bounds the patch size.
      EXPECT_GT(MeasureSteps(floor, 2, 0, mean).correlation, 0.3);
      EXPECT_LT(MeasureSteps(floor, 8, 0, mean).correlation, 0.2);
      EXPECT_LT(MeasureSteps(floor, 0, 8, mean).correlation, 0.2);
      break;
    case Grain::Fine:  // no direction, a grain of a texel or two
      EXPECT_NEAR(rowToRow, 1.0, 0.15);
      // Even three texels apart, the texels are largely independent.
      EXPECT_LT(MeasureSteps(floor, 3, 0, mean).correlation, 0.3);
      EXPECT_LT(MeasureSteps(floor, 0, 3, mean).correlation, 0.3);
      break;
  }
}

// Metal's spot is wider, with half brightness at 96 and black by 128, against 88 and 116 for the
// others.
INSTANTIATE_TEST_SUITE_P(
    Assets, FloorImage,
    testing::Values(FloorCase{"metal.tga", {119, 127, 129}, 24, 96, 128, Grain::Streaks},
                    FloorCase{"stone.tga", {104, 106, 86}, 31, 88, 116, Grain::Blotches},
                    FloorCase{"stone2.tga", {150, 150, 135}, 17, 88, 116, Grain::Fine},
                    FloorCase{"wood.tga", {152, 130, 100}, 22, 88, 116, Grain::Lengthwise}),
    [](const testing::TestParamInfo<FloorCase>& info) {
      std::string name = info.param.file;
      return name.substr(0, name.find('.'));
    });

// ---------------------------------------------------------------- glyphs

constexpr int kCellWidth = 12;
// Row 16 of each cell, the last, is a gap row and is kept black.
constexpr int kCellHeight = 17;
// 256 / 12 = 21 cells, leaving 4 unused texels at the right. Seven rows of 17 use 119 of the 128
// rows.
constexpr int kCellsPerRow = 256 / kCellWidth;
constexpr int kGlyphCount = 94;  // position 94 is the space
// Unused texels need only be below this, not exactly black.
constexpr int kFaint = 26;       // a tenth of full brightness

// 95 characters; a glyph's cell is its position in this string.
const char kTable[] =
    "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ1234567890"
    "!@#$%^&*()`~-_=+[{]}\\|;:'\",<.>/? ";

class Charset : public testing::Test {
 protected:
  // Loaded once for the suite. Each test reads it without changing it, and it is deleted after the
  // last test.
  static void SetUpTestSuite() { sheet_ = new Picture(LoadPicture("charset.tga")); }
  static void TearDownTestSuite() { delete sheet_; }
  // Checking the size in SetUp stops each test before Cell can read outside a sheet that failed to
  // load.
  void SetUp() override {
    ASSERT_EQ(sheet_->width, 256);
    ASSERT_EQ(sheet_->height, 128);
  }

  // Texel (column, row) of the cell that holds table position `position`.
  static int Cell(int position, int column, int row) {
    const int left = (position % kCellsPerRow) * kCellWidth;
    const int top = (position / kCellsPerRow) * kCellHeight;
    return sheet_->At(left + column, top + row)[0];
  }
  // Position of the first occurrence in the table.
  static int CellOf(char c) { return int(std::strchr(kTable, c) - kTable); }
  static int RowMax(int position, int row) {
    int m = 0;
    for (int x = 0; x < kCellWidth; ++x) m = std::max(m, Cell(position, x, row));
    return m;
  }
  static int ColumnMax(int position, int column) {
    int m = 0;
    for (int y = 0; y < kCellHeight; ++y) m = std::max(m, Cell(position, column, y));
    return m;
  }

  // Shared by all tests of the suite; owned by the fixture's suite setup and teardown.
  static Picture* sheet_;
};

Picture* Charset::sheet_ = nullptr;

TEST_F(Charset, GreyGlyphsInsideTheirCellsAndBlackElsewhere) {
  for (int y = 0; y < 128; ++y) {
    for (int x = 0; x < 256; ++x) {
      const std::uint8_t* p = sheet_->At(x, y);
      ASSERT_TRUE(p[0] == p[1] && p[1] == p[2]) << "colour at " << x << "," << y;
      // Cell index on the 21 by 7 grid, or -1 in the spare 4 columns at the right and 9 rows at
      // the bottom.
      const int cell = x < kCellsPerRow * kCellWidth && y < 7 * kCellHeight
                           ? (y / kCellHeight) * kCellsPerRow + x / kCellWidth
                           : -1;
      // The last column (11) and the last row (16) of each cell are its gaps.
      const bool gap = x % kCellWidth == kCellWidth - 1 || y % kCellHeight == kCellHeight - 1;
      // Positions 94 and up, including the space's cell, must stay below faint, as the spare
      // margins do.
      if (cell < 0 || cell >= kGlyphCount) {
        EXPECT_LT(p[0], kFaint) << "outside the glyphs at " << x << "," << y;
      } else if (gap) {
        EXPECT_EQ(p[0], 0) << "gap column or row of cell " << cell << " at " << x << "," << y;
      }
    }
  }
  for (int position = 0; position < kGlyphCount; ++position) {
    int ink = 0;
    // Every glyph needs at least one texel of 200 or more.
    for (int row = 0; row < kCellHeight; ++row) ink = std::max(ink, RowMax(position, row));
    EXPECT_GE(ink, 200) << "empty cell for '" << kTable[position] << "'";
    // Every glyph has ink in column 0, so it sits against the left edge of its cell.
    EXPECT_GE(ColumnMax(position, 0), 64) << "'" << kTable[position] << "' starts at the left edge";
  }
}

TEST_F(Charset, CapitalAInRow1Column5) {
  const int a = CellOf('A');
  // 'A' follows the 26 lower-case letters; 26 gives row 1 and column 5 on a 21-cell row.
  ASSERT_EQ(a, 26);
  ASSERT_EQ(a / kCellsPerRow, 1);
  ASSERT_EQ(a % kCellsPerRow, 5);
  // Apex: ink in the top row only in the middle; legs: ink at both sides of
  // the bottom row with a gap between them.
  EXPECT_LT(Cell(a, 0, 0), kFaint);
  EXPECT_GT(RowMax(a, 0), 128);
  // The left leg touches column 0 on the baseline row 13.
  EXPECT_GT(Cell(a, 0, 13), 128);
  // Column 11 is the gap, so the scan for the right leg starts at column 10 and moves left to the
  // first bright texel.
  int right = 10;
  while (right > 0 && Cell(a, right, 13) < 128) --right;
  // The right leg is at column 6 or further right, so the two legs are apart.
  EXPECT_GE(right, 6);
  // Halfway between the legs the baseline is dark. For example, right = 9 gives column 4.
  EXPECT_LT(Cell(a, right / 2, 13), kFaint);
}

TEST_F(Charset, DigitZeroInRow2Column19) {
  const int zero = CellOf('0');
  // '0' comes after 52 letters and the digits 1 to 9, which makes 61; 61 gives row 2 and column
  // 19.
  ASSERT_EQ(zero, 61);
  ASSERT_EQ(zero / kCellsPerRow, 2);
  ASSERT_EQ(zero % kCellsPerRow, 19);
  // A closed ring: ink above, below and on both sides of an empty middle.
  int right = 10;
  while (right > 0 && ColumnMax(zero, right) < 128) --right;
  const int middle = right / 2;
  // Row 7 is the middle of a glyph from row 0 to row 13.
  EXPECT_LT(Cell(zero, middle, 7), kFaint);
  EXPECT_GT(Cell(zero, middle, 0), 128);
  EXPECT_GT(Cell(zero, middle, 13), 128);
  EXPECT_GT(Cell(zero, 0, 7), 128);
  EXPECT_GT(Cell(zero, right, 7), 128);
}

TEST_F(Charset, LettersSitOnTheCellsLines) {
  // Capitals and ascenders start in the top row; every letter without a
  // descender ends on row 13; lower case is 9 rows high; descenders reach row 15.
  for (char c : std::string("ABHOXZbdhkl")) EXPECT_GT(RowMax(CellOf(c), 0), 128) << c;
  for (char c : std::string("aceHmnosxzAZ")) {
    // Row 13 is the baseline; row 14 must be empty.
    EXPECT_GT(RowMax(CellOf(c), 13), 128) << c;
    EXPECT_LT(RowMax(CellOf(c), 14), kFaint) << c;
  }
  for (char c : std::string("acemnorsuvwxz")) {
    // Lower-case bodies start at row 5, which makes 9 rows up to the baseline 13.
    EXPECT_LT(RowMax(CellOf(c), 4), kFaint) << c;
    EXPECT_GT(RowMax(CellOf(c), 5), 128) << c;
  }
  // Descenders need only be half as bright, at 64.
  for (char c : std::string("gjpqy")) EXPECT_GT(RowMax(CellOf(c), 15), 64) << c;
}

// ---------------------------------------------------------------- icon

TEST(Icon, OneSixteenColourImageOfAMonitor) {
  const Bytes ico = ReadAsset("lumivane.ico");
  // Six-byte directory, one 16-byte entry, and 744 bytes of image: a 40-byte header, 64 bytes of
  // palette, 512 bytes of 4-bit pixels (32 rows of 16 bytes) and a 128-byte mask (32 rows of 4
  // bytes).
  ASSERT_EQ(ico.size(), 6u + 16u + 744u);
  EXPECT_EQ(Get16(ico, 2), 1u);  // icon
  EXPECT_EQ(Get16(ico, 4), 1u);  // one image
  // Width 32, height 32, 16 colours.
  EXPECT_EQ(ico[6], 32);
  EXPECT_EQ(ico[7], 32);
  EXPECT_EQ(ico[8], 16);
  EXPECT_EQ(Get16(ico, 10), 1u);  // planes
  EXPECT_EQ(Get16(ico, 12), 4u);  // bits per pixel
  EXPECT_EQ(Get32(ico, 14), 744u);
  // The image starts right after the 6-byte directory and its single 16-byte entry.
  ASSERT_EQ(Get32(ico, 18), 22u);
  const std::size_t header = 22;
  // Bitmap header size 40, then a width of 32.
  EXPECT_EQ(Get32(ico, header), 40u);
  EXPECT_EQ(Get32(ico, header + 4), 32u);
  EXPECT_EQ(Get32(ico, header + 8), 64u);  // colour bits and mask
  // Bits per pixel of the bitmap itself.
  EXPECT_EQ(Get16(ico, header + 14), 4u);
  const std::uint8_t vga[16][3] = {{0, 0, 0},       {128, 0, 0},   {0, 128, 0},   {128, 128, 0},
                                   {0, 0, 128},     {128, 0, 128}, {0, 128, 128}, {192, 192, 192},
                                   {128, 128, 128}, {255, 0, 0},   {0, 255, 0},   {255, 255, 0},
                                   {0, 0, 255},     {255, 0, 255}, {0, 255, 255}, {255, 255, 255}};
  for (int i = 0; i < 16; ++i) {
    // Palette entries are stored as blue, green, red and a reserved byte, so the order is swapped
    // against the table.
    const std::size_t at = header + 40 + std::size_t(i) * 4;
    EXPECT_EQ(ico[at + 2], vga[i][0]);
    EXPECT_EQ(ico[at + 1], vga[i][1]);
    EXPECT_EQ(ico[at + 0], vga[i][2]);
  }

  // The colour bits follow the header and palette, and the mask follows the 512 colour bytes.
  const std::size_t xorBits = header + 40 + 64, andBits = xorBits + 512;
  auto index = [&](int x, int y) {  // y from the top
    // Rows are stored bottom first at 16 bytes each, two pixels per byte, the left pixel in the
    // high nibble.
    const std::uint8_t b = ico[xorBits + std::size_t(31 - y) * 16 + x / 2];
    return x % 2 ? b & 15 : b >> 4;
  };
  auto transparent = [&](int x, int y) {
    // Mask rows are 4 bytes, the leftmost pixel in the top bit; a set bit means transparent.
    return (ico[andBits + std::size_t(31 - y) * 4 + x / 8] >> (7 - x % 8) & 1) != 0;
  };
  int lamps = 0;
  for (int y = 0; y < 32; ++y) {
    for (int x = 0; x < 32; ++x) {
      // Counts texels with palette index 10.
      if (index(x, y) == 10) ++lamps;
      // The top 29 rows are fully opaque.
      if (y < 29) {
        EXPECT_FALSE(transparent(x, y)) << x << "," << y;
      }
      if (transparent(x, y)) {
        // Transparent texels carry index 0, so they add no colour where the mask lets the
        // background through.
        EXPECT_EQ(index(x, y), 0) << x << "," << y;
      }
    }
  }
  EXPECT_EQ(lamps, 1) << "one bright green power lamp";
  // The bottom three rows are the stand.
  for (int y = 29; y < 32; ++y) {
    // Transparent beside the stand, opaque under it.
    EXPECT_TRUE(transparent(0, y));
    EXPECT_TRUE(transparent(31, y));
    EXPECT_FALSE(transparent(15, y));
    EXPECT_FALSE(transparent(16, y));
  }
  // The screen is black, framed by the grey bevel.
  EXPECT_EQ(index(15, 12), 0);
  // The corner and next-to-corner texels use indices 15, 7 and 8.
  EXPECT_EQ(index(0, 0), 15);
  EXPECT_EQ(index(1, 1), 7);
  EXPECT_EQ(index(30, 27), 8);
}

}  // namespace
