// Small TGA images built in memory for tests, header-only so that native and
// Win32 tests can share it.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace tgafix {

constexpr std::size_t HeaderSize = 18;

// An uncompressed image with a recognisable pixel pattern (byte i holds
// i * 7 + 1, modulo 256), stored bottom row first, without image ID or footer.
inline std::vector<unsigned char> MakeTga(unsigned width, unsigned height,
                                          unsigned bitsPerPixel = 24,
                                          unsigned char imageType = 2) {
  std::vector<unsigned char> tga(HeaderSize, 0);
  tga[2] = imageType;
  tga[12] = static_cast<unsigned char>(width & 0xff);
  tga[13] = static_cast<unsigned char>(width >> 8);
  tga[14] = static_cast<unsigned char>(height & 0xff);
  tga[15] = static_cast<unsigned char>(height >> 8);
  tga[16] = static_cast<unsigned char>(bitsPerPixel);
  const std::size_t pixelBytes =
      static_cast<std::size_t>(width) * height * (bitsPerPixel / 8);
  for (std::size_t i = 0; i < pixelBytes; ++i)
    tga.push_back(static_cast<unsigned char>(i * 7 + 1));
  return tga;
}

// The pixel bytes of an image made by MakeTga, as stored (call it before
// appending a footer).
inline std::vector<unsigned char> StoredPixels(const std::vector<unsigned char>& tga) {
  const std::size_t start = HeaderSize + tga[0];
  return std::vector<unsigned char>(tga.begin() + static_cast<std::ptrdiff_t>(start),
                                    tga.end());
}

// Puts an image ID between the header and the pixels.
inline void InsertImageId(std::vector<unsigned char>& tga, const std::string& id) {
  tga[0] = static_cast<unsigned char>(id.size());
  tga.insert(tga.begin() + HeaderSize, id.begin(), id.end());
}

// Appends the 26-byte TGA 2.0 footer.
inline void AppendFooter(std::vector<unsigned char>& tga) {
  tga.insert(tga.end(), 8, 0);
  const char signature[] = "TRUEVISION-XFILE.";
  tga.insert(tga.end(), signature, signature + sizeof signature);
}

}  // namespace tgafix
