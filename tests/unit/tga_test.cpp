/*
 * Tests DecodeTga, which reads a TGA held in a byte buffer, fills a TgaImage whose pixels point
 * into that buffer, and swaps blue and red in place for colour images. Every test goes through
 * Decode, which copies the bytes into a heap block of the chosen length, so any prefix of a valid
 * file can be tried and a read past its end is caught. The checks cover truncation at each length,
 * an image ID between header and pixels, trailing footer data, the format chosen by bits per
 * pixel, and a refusal that leaves the bytes unchanged.
 */
#include "gl/tga.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <vector>

#include "tests/support/tga_fixture.h"

namespace {

// Decodes a copy of bytes held in a heap block of exactly their size, so
// that AddressSanitizer reports any read past the end.
struct Decoded {
  bool ok;
  TgaImage image;
  // Owns the decoded bytes; image.pixels points into this block, so a Decoded must stay alive
  // while its pixels are read.
  std::unique_ptr<unsigned char[]> block;
};

Decoded Decode(const std::vector<unsigned char>& bytes, std::size_t length) {
  Decoded result{false, TgaImage{}, std::unique_ptr<unsigned char[]>(new unsigned char[length])};
  // The copy is skipped for length zero; new[0] still yields a block to pass in.
  if (length > 0) std::memcpy(result.block.get(), bytes.data(), length);
  result.ok = DecodeTga(result.block.get(), length, result.image);
  return result;
}

Decoded Decode(const std::vector<unsigned char>& bytes) { return Decode(bytes, bytes.size()); }

TEST(TgaTest, EveryTruncationIsRefusedWithoutReadingPastTheEnd) {
  for (unsigned bits : {8u, 24u, 32u}) {
    std::vector<unsigned char> tga = tgafix::MakeTga(4, 2, bits);
    // Every length from 0 to one byte short is refused: 4 x 2 at 24 bits is 18 + 24 = 42 bytes, so
    // lengths 0 to 41 are tried.
    for (std::size_t length = 0; length < tga.size(); ++length)
      EXPECT_FALSE(Decode(tga, length).ok) << bits << " bits, " << length << " bytes";
    EXPECT_TRUE(Decode(tga).ok) << bits << " bits";
  }
}

TEST(TgaTest, PixelsFollowTheImageId) {
  std::vector<unsigned char> tga = tgafix::MakeTga(2, 2, 24);
  const std::vector<unsigned char> stored = tgafix::StoredPixels(tga);
  tgafix::InsertImageId(tga, std::string(255, '#'));

  const Decoded decoded = Decode(tga);
  ASSERT_TRUE(decoded.ok);
  // 18 header bytes, then the 255-byte ID.
  EXPECT_EQ(decoded.image.pixels, decoded.block.get() + 18 + 255);
  // First pixel, swapped to red-green-blue.
  EXPECT_EQ(decoded.image.pixels[0], stored[2]);
  EXPECT_EQ(decoded.image.pixels[1], stored[1]);
  EXPECT_EQ(decoded.image.pixels[2], stored[0]);
}

TEST(TgaTest, ImageIdCountsTowardsTheLengthNeeded) {
  std::vector<unsigned char> tga = tgafix::MakeTga(2, 2, 32);
  tgafix::InsertImageId(tga, "lumivane");
  // The ID's bytes are counted too, so a file cut short inside the pixels is refused even when the
  // header and ID are whole.
  for (std::size_t length = 0; length < tga.size(); ++length)
    EXPECT_FALSE(Decode(tga, length).ok) << length << " bytes";
  EXPECT_TRUE(Decode(tga).ok);
}

TEST(TgaTest, DataAfterThePixelsIsIgnored) {
  std::vector<unsigned char> tga = tgafix::MakeTga(2, 4, 24);
  tgafix::AppendFooter(tga);
  const Decoded decoded = Decode(tga);
  ASSERT_TRUE(decoded.ok);
  EXPECT_EQ(decoded.image.width, 2);
  EXPECT_EQ(decoded.image.height, 4);
  // The footer's signature is not touched by the swap.
  EXPECT_EQ(std::memcmp(decoded.block.get() + tga.size() - 18, "TRUEVISION-XFILE.", 18), 0);
}

TEST(TgaTest, SwapsBlueAndRedOfEveryPixelAndKeepsAlpha) {
  std::vector<unsigned char> tga = tgafix::MakeTga(2, 2, 32);
  // Four pixels of blue, green, red and alpha.
  const unsigned char bgra[] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16};
  std::memcpy(tga.data() + 18, bgra, sizeof bgra);
  const Decoded decoded = Decode(tga);
  ASSERT_TRUE(decoded.ok);
  const unsigned char rgba[] = {3, 2, 1, 4, 7, 6, 5, 8, 11, 10, 9, 12, 15, 14, 13, 16};
  EXPECT_EQ(std::memcmp(decoded.image.pixels, rgba, sizeof rgba), 0);
}

TEST(TgaTest, BitsAloneChooseTheFormat) {
  // Image type 2 with 8 bits is greyscale; type 3 with 24 bits is colour.
  const Decoded grey = Decode(tgafix::MakeTga(2, 2, 8, 2));
  ASSERT_TRUE(grey.ok);
  EXPECT_EQ(grey.image.format, static_cast<GLenum>(GL_LUMINANCE));
  EXPECT_EQ(grey.image.pixels[0], 1);  // not swapped

  const Decoded colour = Decode(tgafix::MakeTga(2, 2, 24, 3));
  ASSERT_TRUE(colour.ok);
  EXPECT_EQ(colour.image.format, static_cast<GLenum>(GL_RGB));
}

TEST(TgaTest, RefusedImageIsLeftUntouched) {
  std::vector<unsigned char> tga = tgafix::MakeTga(2, 2, 24);
  tga[1] = 1;  // colour map
  const Decoded decoded = Decode(tga);
  ASSERT_FALSE(decoded.ok);
  // The colour-map header is rejected before any swap, so the block still equals the input byte
  // for byte.
  EXPECT_EQ(std::memcmp(decoded.block.get(), tga.data(), tga.size()), 0);
}

}  // namespace
