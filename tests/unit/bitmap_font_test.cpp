/*
 * Drives BitmapFont against two fakes: images registered by name in rawfake, which Init loads, and
 * glrec, which records each GL call as text along with its matrix stacks, enables and bound
 * texture. The fixture clears both fakes before each test. InitSceneFont then loads the 256 by 128
 * sheet and resets the recorder, so the calls a test reads afterwards come only from Print. The
 * tests check Init's grid checks and their failures, the texture coordinates and vertices Print
 * emits for each glyph, line and scale, how the blend mode chooses its calls, and the GL state
 * Print leaves behind. The expected numbers are worked out from the table position, the 12 by 17
 * cells and the image size.
 */
#include "gl/bitmap_font.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "tests/support/gl_recorder.h"
#include "tests/support/raw_data_fake.h"
#include "tests/support/tga_fixture.h"

namespace {

// The glyph order of the saver's font image.
const char SceneTable[] =
    "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ1234567890"
    "!@#$%^&*()`~-_=+[{]}\\|;:'\",<.>/? ";

class BitmapFontTest : public ::testing::Test {
 protected:
  void SetUp() override {
    glrec::Reset();
    // Clears images left by an earlier test, so a missing name really is missing.
    rawfake::Clear();
    // A 24-bit image, which allows additive blending but not alpha blending.
    rawfake::Register("res:IDR_CHARSET", tgafix::MakeTga(256, 128, 24));
    // A 32-bit image, for tests that need alpha blending or a smaller grid.
    rawfake::Register("alpha.tga", tgafix::MakeTga(64, 64, 32));
  }
  void TearDown() override { rawfake::Clear(); }

  // The scene's font: 256 by 128 texels, 24 bits, 12 by 17 cells, additive.
  void InitSceneFont() {
    ASSERT_TRUE(font.Init("res:IDR_CHARSET", 256, 128, 24, 12, 17, SceneTable));
    // Mode 1 is additive, as the blend cases below show.
    ASSERT_TRUE(font.SetBlendMode(1));
    // Drops the texture setup calls, so recorded calls start with Print.
    glrec::Reset();
  }

  // The calls between glBegin and glEnd of the last Print.
  static std::vector<std::string> QuadCalls() {
    // Calls strictly between glBegin(GL_QUADS) and glEnd(). The order of the three checks leaves
    // out both markers themselves.
    std::vector<std::string> texts = glrec::CallTexts();
    std::vector<std::string> inside;
    bool in = false;
    for (const std::string& text : texts) {
      if (text == "glEnd()") in = false;
      if (in) inside.push_back(text);
      if (text == "glBegin(GL_QUADS)") in = true;
    }
    return inside;
  }

  static std::size_t CountCalls(const char* name) {
    std::size_t count = 0;
    // Counts by name over every recorded call, not only those inside the quads.
    for (const glrec::Call& call : glrec::Calls()) count += call.name == name;
    return count;
  }

  BitmapFont font;
};

TEST_F(BitmapFontTest, InitTakesTheGridAsGiven) {
  ASSERT_TRUE(font.Init("res:IDR_CHARSET", 256, 128, 24, 12, 17, SceneTable));
  EXPECT_TRUE(font.loaded);
  // Includes the trailing space.
  EXPECT_EQ(font.tableLength, 95);
  EXPECT_STREQ(font.charTable, SceneTable);
  EXPECT_EQ(font.texture.width, 256);
  // A 24-bit image gives an RGB texture.
  EXPECT_EQ(font.texture.format, static_cast<GLenum>(GL_RGB));
  EXPECT_EQ(font.bitsPerPixel, 24);
  EXPECT_EQ(font.imageWidth, 256);
  EXPECT_EQ(font.imageHeight, 128);
  EXPECT_EQ(font.cellWidth, 12);
  EXPECT_EQ(font.cellHeight, 17);
}

TEST_F(BitmapFontTest, FailedImageLeavesTheFontUnloaded) {
  EXPECT_FALSE(font.Init("res:IDR_MISSING", 256, 128, 24, 12, 17, SceneTable));
  EXPECT_FALSE(font.loaded);
  EXPECT_EQ(font.tableLength, 0);
  EXPECT_EQ(font.cellWidth, 0);
  EXPECT_NE(font.texture.textureName, 0u);  // the name was generated all the same

  glrec::Reset();
  // An unloaded font refuses Print before making any GL call.
  EXPECT_FALSE(font.Print(0, 0, "text"));
  EXPECT_EQ(glrec::CallCount(), 0u);
}

struct GridCase {
  const char* name;
  int imageWidth, imageHeight, cellWidth, cellHeight;
};

void PrintTo(const GridCase& c, std::ostream* os) { *os << c.name; }

class BitmapFontGridTest : public BitmapFontTest,
                           public ::testing::WithParamInterface<GridCase> {};

// A grid that holds no whole cell would leave Print dividing by zero cells
// per row, even for an empty text; it is refused before the image is loaded.
TEST_P(BitmapFontGridTest, GridThatHoldsNoCellIsRefused) {
  // Each case has a zero, negative or oversized cell, or an image with no width.
  const GridCase c = GetParam();
  EXPECT_FALSE(font.Init("res:IDR_CHARSET", c.imageWidth, c.imageHeight, 24, c.cellWidth,
                         c.cellHeight, SceneTable));
  EXPECT_FALSE(font.loaded);
  // The grid is refused before any texture is made.
  EXPECT_EQ(glrec::CallCount(), 0u);  // no texture made
  for (const char* text : {"", "AB\nC"}) {
    EXPECT_FALSE(font.Print(0, 0, "%s", text)) << text;
    EXPECT_EQ(glrec::CallCount(), 0u) << text;
  }
  EXPECT_FALSE(font.Print(0.5f, 0.5f, "%d fps", 60));
  EXPECT_EQ(glrec::CallCount(), 0u);

  // A font that is already loaded keeps its grid and goes on printing.
  InitSceneFont();
  EXPECT_FALSE(font.Init("res:IDR_CHARSET", c.imageWidth, c.imageHeight, 24, c.cellWidth,
                         c.cellHeight, SceneTable));
  EXPECT_TRUE(font.loaded);
  EXPECT_EQ(font.cellWidth, 12);
  EXPECT_EQ(font.cellHeight, 17);
  // A refused Init makes no GL call, even with a font already loaded.
  EXPECT_EQ(glrec::CallCount(), 0u);
  ASSERT_TRUE(font.Print(0, 0, " "));
  // The space still maps to the 12 by 17 grid (see LastGlyphOfTheSceneFontSamplesItsCell).
  EXPECT_EQ(QuadCalls().front(), "glTexCoord2f(0.46875, 0.46875)");
}

INSTANTIATE_TEST_SUITE_P(
    Grids, BitmapFontGridTest,
    ::testing::Values(GridCase{"CellWidthZero", 256, 128, 0, 17},
                      GridCase{"CellHeightZero", 256, 128, 12, 0},
                      GridCase{"CellWiderThanTheImage", 256, 128, 257, 17},
                      GridCase{"CellTallerThanTheImage", 256, 128, 12, 129},
                      GridCase{"NegativeCellWidth", 256, 128, -12, 17},
                      GridCase{"ImageWidthZero", 0, 128, 12, 17}),
    [](const ::testing::TestParamInfo<GridCase>& info) { return info.param.name; });

TEST_F(BitmapFontTest, OneCellAsLargeAsTheImageIsAGrid) {
  ASSERT_TRUE(font.Init("alpha.tga", 64, 64, 32, 64, 64, "x"));
  glrec::Reset();
  ASSERT_TRUE(font.Print(0, 0, "x"));
  // A single 64 by 64 cell starts at u = 0 and v = 64 / 64 = 1.
  EXPECT_EQ(QuadCalls().front(), "glTexCoord2f(0, 1)");
}

TEST_F(BitmapFontTest, PrintBeforeInitMakesNoCall) {
  EXPECT_FALSE(font.Print(0.5f, 0.5f, "%d fps", 60));
  EXPECT_EQ(glrec::CallCount(), 0u);
}

TEST_F(BitmapFontTest, LastGlyphOfTheSceneFontSamplesItsCell) {
  InitSceneFont();
  // 94 % 21 = 10 gives u = 120 / 256 = 0.46875. Row 4 starts 68 texels down, which gives v = (128
  // - 68) / 128 = 0.46875.
  ASSERT_TRUE(font.Print(0, 0, " "));  // table position 94: cell row 4, column 10
  // The quad spans 11 by 16 texels, one less than the cell: 131 / 256 = 0.51171875 and 44 / 128 =
  // 0.34375. This leaves out the gap column and row. Each glyph is 0.01 wide and 0.02 tall.
  const std::vector<std::string> expected = {
      "glTexCoord2f(0.46875, 0.46875)",    "glVertex2f(0, 0)",
      "glTexCoord2f(0.51171875, 0.46875)", "glVertex2f(0.01, 0)",
      "glTexCoord2f(0.51171875, 0.34375)", "glVertex2f(0.01, -0.02)",
      "glTexCoord2f(0.46875, 0.34375)",    "glVertex2f(0, -0.02)",
  };
  EXPECT_EQ(QuadCalls(), expected);
}

TEST_F(BitmapFontTest, LineFeedStartsTheNextLineOneCellLower) {
  InitSceneFont();
  ASSERT_TRUE(font.Print(0.25f, 0.5f, "AB\nC"));
  const std::vector<std::string> calls = glrec::CallTexts();
  // Print measures y from the top, so it translates to 1 - 0.5 = 0.5.
  EXPECT_NE(std::find(calls.begin(), calls.end(), "glTranslatef(0.25, 0.5, 0)"), calls.end());
  // A, B and C sit at table positions 26 to 28: cell row 1, columns 5 to 7.
  const std::vector<std::string> expected = {
      "glTexCoord2f(0.234375, 0.8671875)", "glVertex2f(0, 0)",
      "glTexCoord2f(0.27734375, 0.8671875)", "glVertex2f(0.01, 0)",
      "glTexCoord2f(0.27734375, 0.7421875)", "glVertex2f(0.01, -0.02)",
      "glTexCoord2f(0.234375, 0.7421875)", "glVertex2f(0, -0.02)",
      "glTexCoord2f(0.28125, 0.8671875)", "glVertex2f(0.01, 0)",
      "glTexCoord2f(0.32421875, 0.8671875)", "glVertex2f(0.02, 0)",
      "glTexCoord2f(0.32421875, 0.7421875)", "glVertex2f(0.02, -0.02)",
      "glTexCoord2f(0.28125, 0.7421875)", "glVertex2f(0.01, -0.02)",
      "glTexCoord2f(0.328125, 0.8671875)", "glVertex2f(0, -0.02)",
      "glTexCoord2f(0.37109375, 0.8671875)", "glVertex2f(0.01, -0.02)",
      "glTexCoord2f(0.37109375, 0.7421875)", "glVertex2f(0.01, -0.04)",
      "glTexCoord2f(0.328125, 0.7421875)", "glVertex2f(0, -0.04)",
  };
  EXPECT_EQ(QuadCalls(), expected);
}

TEST_F(BitmapFontTest, ScaleStretchesTheCells) {
  InitSceneFont();
  // Glyphs become 0.02 wide and 0.01 tall, and the line step shrinks to 0.01 with them.
  ASSERT_TRUE(font.SetScale(2.0f, 0.5f));
  ASSERT_TRUE(font.Print(0, 0, "z\nab"));
  std::vector<std::string> vertices;
  for (const std::string& text : QuadCalls())
    if (text.rfind("glVertex2f", 0) == 0) vertices.push_back(text);
  const std::vector<std::string> expected = {
      "glVertex2f(0, 0)",      "glVertex2f(0.02, 0)",      "glVertex2f(0.02, -0.01)",
      "glVertex2f(0, -0.01)",  "glVertex2f(0, -0.01)",     "glVertex2f(0.02, -0.01)",
      "glVertex2f(0.02, -0.02)", "glVertex2f(0, -0.02)",   "glVertex2f(0.02, -0.01)",
      "glVertex2f(0.04, -0.01)", "glVertex2f(0.04, -0.02)", "glVertex2f(0.02, -0.02)",
  };
  EXPECT_EQ(vertices, expected);
}

// Every state change of a Print, around the quads of its text.
std::vector<std::string> PrintCalls(const std::string& translate,
                                    const std::vector<std::string>& blend,
                                    const std::vector<std::string>& quads) {
  // Print saves the modelview matrix, then sets an orthographic projection of 0 to 1 on its own
  // pushed projection. It moves to the text origin and binds texture name 1, which the font is
  // expected to own after the fixture's reset.
  std::vector<std::string> calls = {
      "glPushMatrix()",  "glDisable(GL_DEPTH_TEST)", "glMatrixMode(GL_PROJECTION)",
      "glPushMatrix()",  "glLoadIdentity()",         "gluOrtho2D(0, 1, 0, 1)",
      "glMatrixMode(GL_MODELVIEW)", "glLoadIdentity()", translate,
      "glEnable(GL_TEXTURE_2D)", "glBindTexture(GL_TEXTURE_2D, 1)"};
  // Only modes 1 and 2 add blend calls; see the blend cases.
  calls.insert(calls.end(), blend.begin(), blend.end());
  calls.push_back("glBegin(GL_QUADS)");
  calls.insert(calls.end(), quads.begin(), quads.end());
  // Blending is disabled and depth testing enabled whatever the mode, and then both matrices are
  // popped.
  const std::vector<std::string> after = {
      "glEnd()", "glDisable(GL_BLEND)", "glEnable(GL_DEPTH_TEST)",
      "glMatrixMode(GL_PROJECTION)", "glPopMatrix()", "glMatrixMode(GL_MODELVIEW)",
      "glPopMatrix()"};
  calls.insert(calls.end(), after.begin(), after.end());
  return calls;
}

TEST_F(BitmapFontTest, EmptyTextDrawsNoQuadButChangesEveryState) {
  InitSceneFont();
  // An empty text still emits every state change, and y = 0.25 becomes the translate 1 - 0.25 =
  // 0.75.
  EXPECT_TRUE(font.Print(0.5f, 0.25f, "%s", ""));
  EXPECT_EQ(glrec::CallTexts(),
            PrintCalls("glTranslatef(0.5, 0.75, 0)",
                       {"glEnable(GL_BLEND)", "glBlendFunc(GL_ONE, GL_ONE)"}, {}));
}

struct BlendCase {
  int mode;
  std::vector<std::string> calls;
};

class BitmapFontBlendTest : public BitmapFontTest,
                            public ::testing::WithParamInterface<BlendCase> {};

TEST_P(BitmapFontBlendTest, BlendModeChoosesTheBlendFunction) {
  // Uses the 32-bit image so that mode 2 is accepted.
  ASSERT_TRUE(font.Init("alpha.tga", 64, 64, 32, 8, 8, "x"));
  ASSERT_TRUE(font.SetBlendMode(GetParam().mode));
  glrec::Reset();
  ASSERT_TRUE(font.Print(0, 0, "%s", ""));
  EXPECT_EQ(glrec::CallTexts(), PrintCalls("glTranslatef(0, 1, 0)", GetParam().calls, {}));
}

// Modes 0, 3 and -1 add no blend calls, while glDisable(GL_BLEND) still follows the quads.
INSTANTIATE_TEST_SUITE_P(
    Modes, BitmapFontBlendTest,
    ::testing::Values(
        BlendCase{0, {}},
        BlendCase{1, {"glEnable(GL_BLEND)", "glBlendFunc(GL_ONE, GL_ONE)"}},
        BlendCase{2, {"glEnable(GL_BLEND)", "glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA)"}},
        BlendCase{3, {}}, BlendCase{-1, {}}));

TEST_F(BitmapFontTest, AlphaBlendingNeedsA32BitImage) {
  InitSceneFont();
  // Alpha blending is refused for a 24-bit image, and the earlier mode 1 stays.
  EXPECT_FALSE(font.SetBlendMode(2));
  EXPECT_EQ(font.blendMode, 1);
  EXPECT_TRUE(font.SetBlendMode(0));
  EXPECT_EQ(font.blendMode, 0);
  // Modes other than 2 are stored as given, even ones that draw without blending.
  EXPECT_TRUE(font.SetBlendMode(7));
  EXPECT_EQ(font.blendMode, 7);
}

TEST_F(BitmapFontTest, PrintLeavesTheOverlayStateAndTheCallersMatrices) {
  InitSceneFont();
  // Sets up caller state that differs from Print's own: a custom projection, a moved and pushed
  // modelview, blending on and depth testing off.
  glMatrixMode(GL_PROJECTION);
  gluOrtho2D(0, 4, 0, 3);
  glMatrixMode(GL_MODELVIEW);
  glTranslatef(1, 2, 3);
  glPushMatrix();
  glEnable(GL_BLEND);
  glDisable(GL_DEPTH_TEST);
  float modelview[16];
  float projection[16];
  std::memcpy(modelview, glrec::TopMatrix(GL_MODELVIEW), sizeof modelview);
  std::memcpy(projection, glrec::TopMatrix(GL_PROJECTION), sizeof projection);

  ASSERT_TRUE(font.Print(0.1f, 0.1f, "%d fps", 59));

  EXPECT_EQ(glrec::CurrentMatrixMode(), static_cast<GLenum>(GL_MODELVIEW));
  // Depth 2 comes from the caller's own push; Print leaves both stacks as it found them.
  EXPECT_EQ(glrec::StackDepth(GL_MODELVIEW), 2);
  EXPECT_EQ(glrec::StackDepth(GL_PROJECTION), 1);
  EXPECT_EQ(std::memcmp(glrec::TopMatrix(GL_MODELVIEW), modelview, sizeof modelview), 0);
  EXPECT_EQ(std::memcmp(glrec::TopMatrix(GL_PROJECTION), projection, sizeof projection), 0);
  EXPECT_TRUE(glrec::IsEnabled(GL_TEXTURE_2D));
  // Enables are not restored to the caller's values: Print leaves texturing and depth testing on
  // and blending off.
  EXPECT_TRUE(glrec::IsEnabled(GL_DEPTH_TEST));
  EXPECT_FALSE(glrec::IsEnabled(GL_BLEND));
  EXPECT_EQ(glrec::BoundTexture(), font.texture.textureName);
  EXPECT_FALSE(glrec::InsideBeginEnd());
}

TEST_F(BitmapFontTest, CharacterOutsideTheTableKeepsAnEmptyCell) {
  InitSceneFont();
  // The tab is in no table cell, so nothing is drawn for it, but its cell still advances x: 'b'
  // starts at 0.02.
  ASSERT_TRUE(font.Print(0, 0, "a\tb"));
  std::vector<std::string> vertices;
  for (const std::string& text : QuadCalls())
    if (text.rfind("glVertex2f", 0) == 0) vertices.push_back(text);
  const std::vector<std::string> expected = {
      "glVertex2f(0, 0)",    "glVertex2f(0.01, 0)", "glVertex2f(0.01, -0.02)",
      "glVertex2f(0, -0.02)", "glVertex2f(0.02, 0)", "glVertex2f(0.03, 0)",
      "glVertex2f(0.03, -0.02)", "glVertex2f(0.02, -0.02)",
  };
  EXPECT_EQ(vertices, expected);
}

TEST_F(BitmapFontTest, CharacterListedTwiceUsesItsLaterCell) {
  // 64 / 16 = 4 cells per row; 'x' sits at positions 0 and 4.
  ASSERT_TRUE(font.Init("alpha.tga", 64, 64, 32, 16, 16, "xyzwx"));
  glrec::Reset();
  ASSERT_TRUE(font.Print(0, 0, "x"));
  // Position 4: second cell row, first column.
  EXPECT_EQ(QuadCalls().front(), "glTexCoord2f(0, 0.75)");
}

TEST_F(BitmapFontTest, TextLongerThanTheBufferIsCut) {
  InitSceneFont();
  const std::string text(3000, 'a');
  ASSERT_TRUE(font.Print(0, 0, "%s", text.c_str()));
  // The formatted text keeps 1023 characters, each drawn as one quad of four vertices.
  EXPECT_EQ(CountCalls("glVertex2f"), 4u * 1023);
  // Print still ends with its final pop after cutting the text.
  EXPECT_EQ(glrec::Calls().back().text, "glPopMatrix()");
}

TEST_F(BitmapFontTest, TableLongerThan255CharactersIsCut) {
  std::string table(300, '.');
  table[254] = 'k';
  table[255] = 'q';  // beyond what the table holds
  ASSERT_TRUE(font.Init("alpha.tga", 64, 64, 32, 4, 4, table.c_str()));
  // Only the first 255 characters are kept, so 'k' is the last one and 'q' is gone.
  EXPECT_EQ(font.tableLength, 255);
  EXPECT_EQ(std::strlen(font.charTable), 255u);
  glrec::Reset();
  ASSERT_TRUE(font.Print(0, 0, "kq"));
  // Only 'k' is drawn; 'q' is no longer in the table.
  EXPECT_EQ(CountCalls("glVertex2f"), 4u);
  // Position 254 of a 16-cell row: row 15, column 14.
  EXPECT_EQ(QuadCalls().front(), "glTexCoord2f(0.875, 0.0625)");
}

}  // namespace
