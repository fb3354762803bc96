// Feeds arbitrary bytes to the TGA decoder. The data sits in a heap block of
// exactly its size, so AddressSanitizer reports any read past its end; an
// accepted image must hold every pixel inside the block.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>

#include "gl/tga.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::unique_ptr<unsigned char[]> block(new unsigned char[size]);
  if (size > 0) std::memcpy(block.get(), data, size);

  TgaImage image;
  if (!DecodeTga(block.get(), size, image)) return 0;

  const std::size_t bytesPerPixel = static_cast<std::size_t>(image.bitsPerPixel) / 8;
  const std::size_t pixelBytes =
      static_cast<std::size_t>(image.width) * static_cast<std::size_t>(image.height) *
      bytesPerPixel;
  const std::size_t offset = static_cast<std::size_t>(image.pixels - block.get());
  if (image.pixels < block.get() || offset < 18 || offset > size || size - offset < pixelBytes)
    std::abort();
  const GLenum expected = bytesPerPixel == 1 ? GL_LUMINANCE
                          : bytesPerPixel == 3 ? GL_RGB
                          : bytesPerPixel == 4 ? GL_RGBA
                                               : 0;
  if (image.format != expected || expected == 0) std::abort();

  // Every swapped pixel now holds the input's red where its blue was.
  for (std::size_t i = 0; bytesPerPixel >= 3 && i < pixelBytes; i += bytesPerPixel)
    if (image.pixels[i] != data[offset + i + 2] || image.pixels[i + 2] != data[offset + i])
      std::abort();
  return 0;
}
