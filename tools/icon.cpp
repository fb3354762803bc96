#include "tools/icon.h"

#include <cstring>

namespace {

constexpr int kSize = 32;

// The standard 16-colour palette, red, green, blue.
const std::uint8_t kPalette[16][3] = {
    {0, 0, 0},       {128, 0, 0},   {0, 128, 0},   {128, 128, 0},
    {0, 0, 128},     {128, 0, 128}, {0, 128, 128}, {192, 192, 192},
    {128, 128, 128}, {255, 0, 0},   {0, 255, 0},   {255, 255, 0},
    {0, 0, 255},     {255, 0, 255}, {0, 255, 255}, {255, 255, 255}};

// Picture rows from the top, one palette index per character:
// 0 black, 7 light grey, 8 dark grey, F white, A bright green,
// '.' transparent.
const char* const kPicture[kSize] = {
    "FFFFFFFFFFFFFFFFFFFFFFFFFFFFFFF0",
    "F7777777777777777777777777777780",
    "F7777777777777777777777777777780",
    "F7788888888888888888888888888780",
    "F778000000000000000000000000F780",
    "F778000000000000000000000000F780",
    "F778000000000000000000000000F780",
    "F778000000000000000000000000F780",
    "F778000000000000000000000000F780",
    "F778000000000000000000000000F780",
    "F778000000000000000000000000F780",
    "F778000000000000000000000000F780",
    "F778000000000000000000000000F780",
    "F778000000000000000000000000F780",
    "F778000000000000000000000000F780",
    "F778000000000000000000000000F780",
    "F778000000000000000000000000F780",
    "F778000000000000000000000000F780",
    "F778000000000000000000000000F780",
    "F778000000000000000000000000F780",
    "F778000000000000000000000000F780",
    "F778000000000000000000000000F780",
    "F778000000000000000000000000F780",
    "F77FFFFFFFFFFFFFFFFFFFFFFFFFF780",
    "F7777777777777777777777777777780",
    "F77777777777777777777777777A7780",
    "F7777777777777777777777777777780",
    "F8888888888888888888888888888880",
    "00000000000000000000000000000000",
    "............F777777880..........",
    "............F777777880..........",
    "........F77777777777777880......",
};

int IndexAt(int x, int y) {
  const char c = kPicture[y][x];
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return 0;  // transparent texels carry black under the mask
}

bool TransparentAt(int x, int y) { return kPicture[y][x] == '.'; }

void Put16(std::vector<std::uint8_t>& out, unsigned v) {
  out.push_back(std::uint8_t(v & 0xff));
  out.push_back(std::uint8_t(v >> 8));
}

void Put32(std::vector<std::uint8_t>& out, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) out.push_back(std::uint8_t(v >> (8 * i)));
}

}  // namespace

std::vector<std::uint8_t> MakeIconFile() {
  std::vector<std::uint8_t> out;
  // Icon directory with one entry.
  Put16(out, 0);
  Put16(out, 1);  // icon, not cursor
  Put16(out, 1);
  out.push_back(kSize);
  out.push_back(kSize);
  out.push_back(16);  // colours
  out.push_back(0);
  Put16(out, 1);  // planes
  Put16(out, 4);  // bits per pixel
  Put32(out, kIconImageBytes);
  Put32(out, 6 + 16);  // the image follows the directory

  // Bitmap header; the height counts the colour bits and the mask together.
  Put32(out, 40);
  Put32(out, kSize);
  Put32(out, kSize * 2);
  Put16(out, 1);
  Put16(out, 4);
  Put32(out, 0);  // uncompressed
  Put32(out, kSize * kSize / 2 + kSize * kSize / 8);
  Put32(out, 0);
  Put32(out, 0);
  Put32(out, 0);
  Put32(out, 0);
  for (const auto& colour : kPalette) {
    out.push_back(colour[2]);
    out.push_back(colour[1]);
    out.push_back(colour[0]);
    out.push_back(0);
  }
  // Colour bits, bottom row first, two texels a byte, high nibble first.
  for (int y = kSize - 1; y >= 0; --y) {
    for (int x = 0; x < kSize; x += 2) {
      out.push_back(std::uint8_t(IndexAt(x, y) << 4 | IndexAt(x + 1, y)));
    }
  }
  // Mask, bottom row first, one bit a texel, set where the desktop shows.
  for (int y = kSize - 1; y >= 0; --y) {
    for (int x = 0; x < kSize; x += 8) {
      std::uint8_t bits = 0;
      for (int i = 0; i < 8; ++i) {
        if (TransparentAt(x + i, y)) bits |= std::uint8_t(0x80 >> i);
      }
      out.push_back(bits);
    }
  }
  return out;
}
