/*
 * Tests Texture::Load and Texture::Bind against a fake raw-data store and a recorder of OpenGL
 * calls. Each test registers TGA bytes under a name with rawfake, calls Load, and then checks
 * three things: the recorded call texts, the pixels handed to gluBuild2DMipmaps, and the width,
 * height, format and textureName fields. The fixture resets the recorder and clears the store
 * before every test, so recorded texture names start again at 1 and no bytes carry over. Parameter
 * tables cover the format chosen by bits per pixel and the header rules that accept or refuse an
 * image.
 */
#include "gl/texture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/gl_recorder.h"
#include "tests/support/raw_data_fake.h"
#include "tests/support/tga_fixture.h"

namespace {

class TextureTest : public ::testing::Test {
 protected:
  void SetUp() override {
    glrec::Reset();
    rawfake::Clear();
  }
  void TearDown() override { rawfake::Clear(); }

  // Pixels handed to the last gluBuild2DMipmaps.
  static std::vector<unsigned char> UploadedPixels() {
    // Walks the recorded calls from newest to oldest, so the last upload wins when there are
    // several; returns an empty vector when no upload was recorded.
    for (auto call = glrec::Calls().rbegin(); call != glrec::Calls().rend(); ++call)
      if (call->name == "gluBuild2DMipmaps") return call->data;
    return {};
  }
};

TEST_F(TextureTest, UploadsWithMipmapsInAFixedOrder) {
  rawfake::Register("res:IDR_REDTEXTURE", tgafix::MakeTga(4, 2, 24));
  Texture texture;
  ASSERT_TRUE(texture.Load("res:IDR_REDTEXTURE"));

  // Load asks the store exactly once, by the name it was given.
  EXPECT_EQ(rawfake::Requests(), std::vector<std::string>{"res:IDR_REDTEXTURE"});
  // The whole sequence is compared, so adding, dropping or reordering any state call fails here.
  const std::vector<std::string> expected = {
      "glGenTextures(1)",
      "glBindTexture(GL_TEXTURE_2D, 1)",
      "glPixelStorei(GL_UNPACK_ALIGNMENT, 1)",
      "glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT)",
      "glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT)",
      "glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR)",
      "glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR)",
      "glTexEnvf(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE)",
      "gluBuild2DMipmaps(GL_TEXTURE_2D, GL_RGB, 4, 2, GL_RGB, GL_UNSIGNED_BYTE)",
  };
  EXPECT_EQ(glrec::CallTexts(), expected);
  EXPECT_EQ(texture.textureName, 1u);
  EXPECT_EQ(texture.width, 4);
  EXPECT_EQ(texture.height, 2);
  EXPECT_EQ(texture.format, static_cast<GLenum>(GL_RGB));
  EXPECT_EQ(glrec::TextureEnvMode(), static_cast<GLenum>(GL_MODULATE));
}

TEST_F(TextureTest, BlueGreenRedReachesOpenGlAsRedGreenBlue) {
  std::vector<unsigned char> tga = tgafix::MakeTga(2, 2, 24);
  // Offset 18 is the first byte after the 18-byte TGA header; MakeTga adds no image ID here, so
  // these bytes are the first pixel's blue, green and red.
  tga[18] = 10;
  tga[19] = 20;
  tga[20] = 30;
  rawfake::Register("t.tga", tga);
  Texture texture;
  ASSERT_TRUE(texture.Load("t.tga"));
  const std::vector<unsigned char> pixels = UploadedPixels();
  // 2 x 2 pixels x 3 bytes = 12.
  ASSERT_EQ(pixels.size(), 12u);
  EXPECT_EQ(pixels[0], 30);
  EXPECT_EQ(pixels[1], 20);
  EXPECT_EQ(pixels[2], 10);
}

// One row of the format table: the bits per pixel, the expected upload call text, and the first
// pixel before and after Load.
struct FormatCase {
  unsigned bits;
  const char* upload;
  std::vector<unsigned char> stored;    // first pixel as stored
  std::vector<unsigned char> uploaded;  // first pixel as OpenGL gets it
};

class TextureFormatTest : public TextureTest,
                          public ::testing::WithParamInterface<FormatCase> {};

TEST_P(TextureFormatTest, BitsPerPixelChooseTheFormat) {
  const FormatCase& c = GetParam();
  std::vector<unsigned char> tga = tgafix::MakeTga(2, 2, c.bits);
  // Overwrites only the first pixel; the others keep MakeTga's bytes.
  std::copy(c.stored.begin(), c.stored.end(), tga.begin() + 18);
  rawfake::Register("image", tga);
  Texture texture;
  ASSERT_TRUE(texture.Load("image"));
  EXPECT_EQ(glrec::Calls().back().text, c.upload);
  const std::vector<unsigned char> pixels = UploadedPixels();
  // Four pixels of the 2 x 2 image, so 32 bits gives 4 x 4 = 16 bytes and 8 bits gives 4.
  ASSERT_EQ(pixels.size(), 4 * c.uploaded.size());
  EXPECT_EQ(std::vector<unsigned char>(pixels.begin(), pixels.begin() + c.uploaded.size()),
            c.uploaded);
}

// 8-bit data goes up unchanged as luminance; 24 and 32 bits swap the first and third bytes, and
// the fourth byte of a 32-bit pixel (77) stays where it is.
INSTANTIATE_TEST_SUITE_P(
    Formats, TextureFormatTest,
    ::testing::Values(
        FormatCase{8, "gluBuild2DMipmaps(GL_TEXTURE_2D, GL_LUMINANCE, 2, 2, GL_LUMINANCE, "
                      "GL_UNSIGNED_BYTE)",
                   {200}, {200}},
        FormatCase{24, "gluBuild2DMipmaps(GL_TEXTURE_2D, GL_RGB, 2, 2, GL_RGB, GL_UNSIGNED_BYTE)",
                   {10, 20, 30}, {30, 20, 10}},
        FormatCase{32,
                   "gluBuild2DMipmaps(GL_TEXTURE_2D, GL_RGBA, 2, 2, GL_RGBA, GL_UNSIGNED_BYTE)",
                   {10, 20, 30, 77}, {30, 20, 10, 77}}));

struct HeaderCase {
  const char* name;
  unsigned width;
  unsigned height;
  unsigned bits;
  unsigned char imageType;
  unsigned char colorMapType;
  bool accepted;
};

class TextureHeaderTest : public TextureTest,
                          public ::testing::WithParamInterface<HeaderCase> {};

TEST_P(TextureHeaderTest, HeaderRulesDecideTheLoad) {
  const HeaderCase& c = GetParam();
  // Complete pixel data, so that only the header can refuse the image.
  std::vector<unsigned char> tga = tgafix::MakeTga(c.width, c.height, c.bits, c.imageType);
  tga[1] = c.colorMapType;
  rawfake::Register("image", tga);
  Texture texture;
  EXPECT_EQ(texture.Load("image"), c.accepted);
  EXPECT_EQ(texture.textureName, 1u);  // generated either way
  if (c.accepted) {
    EXPECT_EQ(texture.width, static_cast<int>(c.width));
    EXPECT_EQ(texture.height, static_cast<int>(c.height));
    EXPECT_EQ(glrec::Calls().back().name, "gluBuild2DMipmaps");
  } else {
    // A refused header stops Load right after glGenTextures: no bind, parameter or upload call is
    // recorded, and the fresh Texture keeps its zero size and format.
    EXPECT_EQ(glrec::CallTexts(), std::vector<std::string>{"glGenTextures(1)"});
    EXPECT_EQ(texture.width, 0);
    EXPECT_EQ(texture.height, 0);
    EXPECT_EQ(texture.format, 0u);
  }
}

std::vector<HeaderCase> HeaderCases() {
  std::vector<HeaderCase> cases;
  // Static so the names outlive this function; the reserve keeps the c_str pointers stored in
  // cases valid, because the 22 names pushed below never make the vector reallocate.
  static std::vector<std::string> names;
  names.reserve(64);
  // Sides 2, 4, ... 2048 (eleven powers of two) are each tried as width and as height and expected
  // to load; the fixed cases add 0, 1, 3, 100 and 4096, which are expected to be refused.
  for (unsigned side = 2; side <= 2048; side *= 2) {
    names.push_back("Width" + std::to_string(side));
    cases.push_back({names.back().c_str(), side, 2, 24, 2, 0, true});
    names.push_back("Height" + std::to_string(side));
    cases.push_back({names.back().c_str(), 2, side, 24, 2, 0, true});
  }
  // Only image types 2 and 3 without a colour map, at 8, 24 or 32 bits, are expected to load;
  // colour-mapped, run-length, type 0, 15-bit and 16-bit images are refused.
  const HeaderCase fixed[] = {
      {"Size256x128", 256, 128, 24, 2, 0, true},
      {"Size1x1", 1, 1, 24, 2, 0, false},
      {"Size100x64", 100, 64, 24, 2, 0, false},
      {"Size64x100", 64, 100, 24, 2, 0, false},
      {"Size4096x2", 4096, 2, 24, 2, 0, false},
      {"Size2x4096", 2, 4096, 24, 2, 0, false},
      {"Size0x2", 0, 2, 24, 2, 0, false},
      {"Size2x0", 2, 0, 24, 2, 0, false},
      {"Size3x4", 3, 4, 24, 2, 0, false},
      {"Type3Greyscale", 2, 2, 8, 3, 0, true},
      {"Type1ColourMapped", 2, 2, 8, 1, 0, false},
      {"Type10RunLength", 2, 2, 24, 10, 0, false},
      {"Type11RunLengthGrey", 2, 2, 8, 11, 0, false},
      {"Type0NoImage", 2, 2, 24, 0, 0, false},
      {"ColourMapType1", 2, 2, 24, 2, 1, false},
      {"Bits16", 2, 2, 16, 2, 0, false},
      {"Bits15", 2, 2, 15, 2, 0, false},
      {"Bits0", 2, 2, 0, 2, 0, false},
      {"Bits32", 2, 2, 32, 2, 0, true},
  };
  cases.insert(cases.end(), std::begin(fixed), std::end(fixed));
  return cases;
}

INSTANTIATE_TEST_SUITE_P(Headers, TextureHeaderTest, ::testing::ValuesIn(HeaderCases()),
                         [](const ::testing::TestParamInfo<HeaderCase>& info) {
                           // Each case's own name becomes the test name, so a failure names the
                           // header rule it broke.
                           return std::string(info.param.name);
                         });

TEST_F(TextureTest, TruncatedPixelDataIsRefused) {
  std::vector<unsigned char> tga = tgafix::MakeTga(4, 4, 24);
  // Drops the last pixel byte: 4 x 4 x 3 = 48 pixel bytes become 47, and the single recorded call
  // is glGenTextures.
  tga.pop_back();
  rawfake::Register("short", tga);
  Texture texture;
  EXPECT_FALSE(texture.Load("short"));
  EXPECT_EQ(glrec::CallCount(), 1u);
}

TEST_F(TextureTest, ImageWithAnIdUploadsThePixelsAfterIt) {
  std::vector<unsigned char> tga = tgafix::MakeTga(2, 2, 8);
  const std::vector<unsigned char> stored = tgafix::StoredPixels(tga);
  // The ID goes between the header and the pixels; at 8 bits no swap happens, so the pixels
  // captured before the insert must be exactly what is uploaded.
  tgafix::InsertImageId(tga, "made by the asset tool");
  rawfake::Register("id", tga);
  Texture texture;
  ASSERT_TRUE(texture.Load("id"));
  EXPECT_EQ(UploadedPixels(), stored);
}

TEST_F(TextureTest, FailedLoadKeepsTheNewNameAndTheEarlierImage) {
  rawfake::Register("good", tgafix::MakeTga(8, 4, 32));
  // 16 bits per pixel is one of the header values refused in the table above.
  std::vector<unsigned char> bad = tgafix::MakeTga(8, 4, 16);
  rawfake::Register("bad", bad);
  Texture texture;
  ASSERT_TRUE(texture.Load("good"));
  EXPECT_EQ(texture.textureName, 1u);

  glrec::Reset();
  EXPECT_FALSE(texture.Load("bad"));
  EXPECT_EQ(glrec::CallTexts(), std::vector<std::string>{"glGenTextures(1)"});
  EXPECT_EQ(texture.textureName, 1u);  // the recorder's names start again after Reset
  EXPECT_EQ(texture.width, 8);
  EXPECT_EQ(texture.height, 4);
  EXPECT_EQ(texture.format, static_cast<GLenum>(GL_RGBA));
}

// Even a name the store does not hold costs a generated name, and loading the same image again
// makes a new name instead of reusing the old one.
TEST_F(TextureTest, EveryLoadGeneratesAFurtherName) {
  rawfake::Register("good", tgafix::MakeTga(2, 2, 24));
  Texture texture;
  EXPECT_FALSE(texture.Load("missing"));
  EXPECT_EQ(texture.textureName, 1u);
  EXPECT_TRUE(texture.Load("good"));
  EXPECT_EQ(texture.textureName, 2u);
  EXPECT_TRUE(texture.Load("good"));
  EXPECT_EQ(texture.textureName, 3u);
  EXPECT_EQ(rawfake::Requests(), (std::vector<std::string>{"missing", "good", "good"}));
}

TEST_F(TextureTest, BindUsesTheTextureNameLoadedOrNot) {
  Texture never;
  never.Bind();
  // A Texture that never loaded binds name 0.
  EXPECT_EQ(glrec::Calls().back().text, "glBindTexture(GL_TEXTURE_2D, 0)");

  rawfake::Register("good", tgafix::MakeTga(2, 2, 24));
  Texture texture;
  Texture other;
  ASSERT_TRUE(other.Load("good"));
  ASSERT_TRUE(texture.Load("good"));
  // other got name 1 and texture got name 2; the later Bind decides what stays bound.
  other.Bind();
  texture.Bind();
  EXPECT_EQ(glrec::Calls().back().text, "glBindTexture(GL_TEXTURE_2D, 2)");
  EXPECT_EQ(glrec::BoundTexture(), 2u);
}

}  // namespace
