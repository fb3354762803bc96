/*
 * Turns RGB images into uncompressed TGA bytes, saves byte buffers to files, and rounds channel
 * values to bytes. EncodeTga writes the 18-byte header, then the texels bottom row first with
 * channels swapped to blue-green-red, then the footer.
 */
#include "tools/tga_image.h"

#include <cmath>
#include <cstdio>

std::vector<std::uint8_t> EncodeTga(const RgbImage& image) {
  std::vector<std::uint8_t> out(18, 0);
  out[2] = 2;  // uncompressed true-colour
  // Sizes are stored low byte first, so a width of 32 gives bytes 32 and 0.
  out[12] = std::uint8_t(image.width & 0xff);
  out[13] = std::uint8_t(image.width >> 8);
  out[14] = std::uint8_t(image.height & 0xff);
  out[15] = std::uint8_t(image.height >> 8);
  out[16] = 24;
  out[17] = 0;  // origin bottom-left, no alpha bits
  for (int y = image.height - 1; y >= 0; --y) {
    for (int x = 0; x < image.width; ++x) {
      const std::uint8_t* p = image.At(x, y);
      out.push_back(p[2]);
      out.push_back(p[1]);
      out.push_back(p[0]);
    }
  }
  // No extension area and no developer directory: both offsets stay 0.
  out.insert(out.end(), 8, 0);
  const char signature[] = "TRUEVISION-XFILE.";
  // sizeof counts the terminating zero, so these 18 bytes plus the 8 offset bytes make the 26-byte
  // footer.
  out.insert(out.end(), signature, signature + sizeof signature);  // with its zero
  return out;
}

bool WriteFileBytes(const std::string& path, const std::vector<std::uint8_t>& bytes) {
  std::FILE* file = std::fopen(path.c_str(), "wb");
  if (!file) return false;
  const bool written = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
  // fclose runs even after a short write, so the file is always closed.
  return std::fclose(file) == 0 && written;
}

std::uint8_t ToByte(double value) {
  // Halves round up: 2.5 gives 3 and -0.5 gives 0.
  const double rounded = std::floor(value + 0.5);
  if (rounded <= 0.0) return 0;
  if (rounded >= 255.0) return 255;
  return std::uint8_t(rounded);
}
