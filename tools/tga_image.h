// In-memory RGB pictures and their encoding as the saver's TGA images.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct RgbImage {
  int width = 0;
  int height = 0;
  // Top row first, three bytes per texel in red, green, blue order.
  std::vector<std::uint8_t> rgb;

  RgbImage(int w, int h) : width(w), height(h), rgb(std::size_t(w) * h * 3, 0) {}
  std::uint8_t* At(int x, int y) { return &rgb[(std::size_t(y) * width + x) * 3]; }
  const std::uint8_t* At(int x, int y) const {
    return &rgb[(std::size_t(y) * width + x) * 3];
  }
};

// Uncompressed 24-bit true-colour TGA, bottom row first in blue-green-red,
// followed by the 26-byte TGA 2.0 footer.
std::vector<std::uint8_t> EncodeTga(const RgbImage& image);

// Writes bytes to path; false when the file cannot be written completely.
bool WriteFileBytes(const std::string& path, const std::vector<std::uint8_t>& bytes);

// Rounds to the nearest integer and clamps to a byte.
std::uint8_t ToByte(double value);
