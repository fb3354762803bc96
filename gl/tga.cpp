/*
 * Decodes a TGA file held in memory without copying it. The 18-byte header must describe an
 * uncompressed image without a colour map, with 8, 24 or 32 bits per pixel and power-of-two sides.
 * The buffer must hold every pixel after the image ID; 24- and 32-bit pixels then have bytes 0 and
 * 2 swapped in place.
 */
#include "gl/tga.h"

namespace {

constexpr std::size_t HeaderSize = 18;
constexpr unsigned MaxSide = 2048;

// Little-endian: bytes 0x00, 0x02 give 512.
unsigned ReadUint16(const unsigned char* bytes) {
  return static_cast<unsigned>(bytes[0]) | static_cast<unsigned>(bytes[1]) << 8;
}

GLenum FormatForBits(int bitsPerPixel) {
  switch (bitsPerPixel) {
    case 8: return GL_LUMINANCE;
    case 24: return GL_RGB;
    case 32: return GL_RGBA;
    default: return 0;
  }
}

// Texture sides must be powers of two for OpenGL 1.1.
bool IsSideAccepted(unsigned side) {
  // Clearing the lowest set bit leaves zero only for a single bit: 256 & 255 is 0, while 384 & 383
  // is 256.
  return side >= 2 && side <= MaxSide && (side & (side - 1)) == 0;
}

}  // namespace

bool DecodeTga(unsigned char* data, std::size_t length, TgaImage& image) {
  if (data == nullptr || length < HeaderSize) return false;
  const std::size_t idLength = data[0];
  const unsigned colorMapType = data[1];
  const unsigned imageType = data[2];
  const unsigned width = ReadUint16(data + 12);
  const unsigned height = ReadUint16(data + 14);
  const int bitsPerPixel = data[16];

  if (colorMapType != 0) return false;
  if (imageType != 2 && imageType != 3) return false;
  if (!IsSideAccepted(width)) return false;
  if (!IsSideAccepted(height)) return false;
  const GLenum format = FormatForBits(bitsPerPixel);
  if (format == 0) return false;

  // An image ID, when present, sits between the header and the pixels.
  const std::size_t bytesPerPixel = static_cast<std::size_t>(bitsPerPixel) / 8;
  const std::size_t pixelCount = static_cast<std::size_t>(width) * height;
  const std::size_t pixelOffset = HeaderSize + idLength;
  // Testing the remainder avoids adding to pixelOffset; the first test keeps the subtraction from
  // wrapping.
  if (length < pixelOffset || length - pixelOffset < pixelCount * bytesPerPixel)
    return false;

  unsigned char* pixels = data + pixelOffset;
  if (bytesPerPixel >= 3) {
    for (std::size_t i = 0; i < pixelCount; ++i) {
      unsigned char* pixel = pixels + i * bytesPerPixel;
      const unsigned char blue = pixel[0];
      pixel[0] = pixel[2];
      pixel[2] = blue;
    }
  }

  image.width = static_cast<int>(width);
  image.height = static_cast<int>(height);
  image.bitsPerPixel = bitsPerPixel;
  image.format = format;
  // Points into data, which must outlive image.
  image.pixels = pixels;
  return true;
}
