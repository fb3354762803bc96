// InitScene: the seed, the fixed GL state, the font, the eight textures, the
// start-up choices and the fountain, checked draw by draw against a replay of
// the seeded generator.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cstdint>
#include <ctime>
#include <set>
#include <string>
#include <vector>

#include "base/frame_clock.h"
#include "base/random.h"
#include "gl/bitmap_font.h"
#include "scene/particle_system.h"
#include "scene/scene.h"
#include "scene/scene_state.h"
#include "settings/settings.h"
#include "tests/support/gl_recorder.h"
#include "tests/support/raw_data_fake.h"
#include "tests/support/tga_fixture.h"

namespace {

// A fixed seed lets each test reseed with SeedRandom(Seed) and replay exactly the draws InitScene
// made.
constexpr std::uint32_t Seed = 20240611u;

// The nine images in the order InitScene requests them: the glyph sheet, four sprite textures,
// then four floor textures; the load-order test compares rawfake::Requests against this array.
const char* const ImageNames[9] = {
    "res:IDR_CHARSET",      "res:IDR_REDTEXTURE",   "res:IDR_GREENTEXTURE",
    "res:IDR_BLUETEXTURE",  "res:IDR_WHITETEXTURE", "res:IDR_METALTEXTURE",
    "res:IDR_STONETEXTURE", "res:IDR_STONE2TEXTURE", "res:IDR_WOODTEXTURE"};

class SceneSetup : public ::testing::Test {
 protected:
  // Everything InitScene reads is global, so each test starts from default settings, a cleared
  // frame state, clock and font, and floor index 0, with a valid 2x2 24-bit image registered under
  // every name so each load succeeds.
  void SetUp() override {
    savedSeedSource = SceneSeedSource;
    SceneSeedSource = [] { return Seed; };
    Settings = SettingsRecord{};
    FrameState = SceneFrameState{};
    ResetClock();
    FloorIndex = 0;
    Font.loaded = false;
    rawfake::Clear();
    for (const char* name : ImageNames) rawfake::Register(name, tgafix::MakeTga(2, 2, 24));
    glrec::Reset();
  }
  // Putting back the saved seed source lets the plain SceneSeed test, which runs without this
  // fixture, see the calendar-time seed.
  void TearDown() override {
    SceneSeedSource = savedSeedSource;
    rawfake::Clear();
  }

  std::uint32_t (*savedSeedSource)() = nullptr;
};

// The glyph order written out from its description: letters, digits with the
// 0 last, the punctuation by ASCII code, and the space.
std::string DescribedFontTable() {
  // The table comes to 26 + 26 + 10 + 32 + 1 = 95 glyphs, the tableLength the font test expects.
  std::string table;
  for (char c = 'a'; c <= 'z'; ++c) table += c;
  for (char c = 'A'; c <= 'Z'; ++c) table += c;
  table += "1234567890";
  for (int code : {33, 64, 35, 36, 37, 94, 38, 42, 40, 41, 96, 126, 45, 95, 61, 43,
                   91, 123, 93, 125, 92, 124, 59, 58, 39, 34, 44, 60, 46, 62, 47, 63})
    table += static_cast<char>(code);
  table += ' ';
  return table;
}

TEST_F(SceneSetup, SetsTheFixedStateThenLoadsTheFontAndTexturesInOrder) {
  ASSERT_TRUE(InitScene());

  const std::vector<std::string> texts = glrec::CallTexts();
  ASSERT_GE(texts.size(), 4u);
  EXPECT_EQ(std::vector<std::string>(texts.begin(), texts.begin() + 4),
            (std::vector<std::string>{"glShadeModel(GL_SMOOTH)", "glClearColor(0, 0, 0, 0)",
                                      "glEnable(GL_DEPTH_TEST)", "glDepthFunc(GL_LEQUAL)"}));
  // Everything after the fixed state is texture uploads, one per image; the
  // choices and the fountain make no GL call.
  const std::set<std::string> uploadCalls = {"glGenTextures",   "glBindTexture",
                                             "glPixelStorei",   "glTexParameteri",
                                             "glTexEnvf",       "gluBuild2DMipmaps"};
  int generated = 0;
  // Index 4 skips the four fixed-state calls already checked; every call from there on must belong
  // to an upload.
  for (std::size_t i = 4; i < glrec::Calls().size(); ++i) {
    const std::string& name = glrec::Calls()[i].name;
    EXPECT_EQ(uploadCalls.count(name), 1u) << i << ": " << texts[i];
    generated += name == "glGenTextures";
  }
  // One glGenTextures per image name gives nine, including the images whose upload follows the
  // font's.
  EXPECT_EQ(generated, 9);
  EXPECT_EQ(glrec::Calls().back().name, "gluBuild2DMipmaps");
  EXPECT_TRUE(glrec::IsEnabled(GL_DEPTH_TEST));

  EXPECT_EQ(rawfake::Requests(), std::vector<std::string>(ImageNames, ImageNames + 9));
  // Texture names follow the load order: font 1, sprites 2..5, floors 6..9.
  EXPECT_EQ(Font.texture.textureName, 1u);
  // The recorder hands out names 1, 2, 3 and so on in generation order, so the slot a texture
  // lands in shows when it was loaded.
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(ParticleTextures[i].textureName, static_cast<GLuint>(2 + i)) << i;
    EXPECT_EQ(FloorTextures[i].textureName, static_cast<GLuint>(6 + i)) << i;
  }
}

TEST_F(SceneSetup, FontTakesTheGlyphSheetGridAndAddsItsLight) {
  InitScene();
  EXPECT_TRUE(Font.loaded);
  // The registered sheet is only 2 by 2, so the 256 by 128 size here does not come from the file;
  // only the 24 bits per pixel match it.
  EXPECT_EQ(Font.imageWidth, 256);
  EXPECT_EQ(Font.imageHeight, 128);
  EXPECT_EQ(Font.bitsPerPixel, 24);
  EXPECT_EQ(Font.cellWidth, 12);
  EXPECT_EQ(Font.cellHeight, 17);
  EXPECT_EQ(Font.blendMode, 1);
  EXPECT_EQ(Font.tableLength, 95);
  EXPECT_EQ(std::string(Font.charTable), DescribedFontTable());
  EXPECT_EQ(std::string(FontCharacterTable), DescribedFontTable());
}

struct ChoiceCase {
  const char* name;
  std::int32_t floor, color, effect;
  // Expected index for a fixed choice, or -1 where a draw decides it.
  int floorIndex, colorIndex, effectIndex;
};

// Lets gtest print a case by its name.
void PrintTo(const ChoiceCase& c, std::ostream* os) { *os << c.name; }

class SceneStartupChoice : public SceneSetup,
                           public ::testing::WithParamInterface<ChoiceCase> {};

// Replays the generator: the draws go to floor, colour and effect (each only
// when it is not fixed), then one to every particle's wait in Reset.
TEST_P(SceneStartupChoice, DrawsInTheOrderFloorColourEffectThenParticles) {
  const ChoiceCase c = GetParam();
  Settings.FloorTexture = c.floor;
  Settings.FountainColor = c.color;
  Settings.FountainEffect = c.effect;
  // NrParticles 0 gives 512 particles, so the replay below covers 512 waits.
  Settings.NrParticles = 0;
  InitScene();
  // Taking the generator's next value now, and again after the replay, shows whether InitScene
  // used up exactly the replayed number of draws.
  const int nextAfterSetUp = NextRandom();

  SeedRandom(Seed);
  // A fixed choice takes no draw. For FixedStoneWhiteSpiral, floor 3 gives index 1, colour 5 gives
  // 3 and effect 7 gives 5, each being the setting minus 2. A drawn choice takes the next value
  // modulo 4, 4 or 6.
  const int floorIndex = c.floorIndex >= 0 ? c.floorIndex : NextRandom() % 4;
  const int colorIndex = c.colorIndex >= 0 ? c.colorIndex : NextRandom() % 4;
  const int effect = c.effectIndex >= 0 ? c.effectIndex : NextRandom() % 6;
  EXPECT_EQ(FloorIndex, floorIndex);
  EXPECT_EQ(Fountain->colorIndex, colorIndex);
  EXPECT_EQ(Fountain->effect, effect);

  ASSERT_EQ(Fountain->count, 512);
  for (int i = 0; i < Fountain->count; ++i) {
    // Each particle starts with a negative age, its wait, drawn in index order, and with a
    // lifetime of 0.
    ASSERT_EQ(Fountain->age[i], -ParticleSystem::RandomRange(4.5f)) << i;
    ASSERT_EQ(Fountain->lifetime[i], 0.0) << i;
  }
  EXPECT_EQ(nextAfterSetUp, NextRandom()) << "draws consumed differ from the replay";

  // A frame indexes the texture arrays with the choices; under the address
  // sanitizer an index out of 0..3 fails here.
  DrawScene();
}

// JustAboveTheLists uses 6, 6 and 8, one above the largest fixed values 5, 5 and 7. Like the int32
// extremes, these fall back to a draw.
INSTANTIATE_TEST_SUITE_P(
    Choices, SceneStartupChoice,
    ::testing::Values(
        ChoiceCase{"AllAtRunTime", 0, 0, 0, -1, -1, -1},
        ChoiceCase{"AllAtStartUp", 1, 1, 1, -1, -1, -1},
        ChoiceCase{"NoSelectionActsLikeStartUp", -1, -1, -1, -1, -1, -1},
        ChoiceCase{"FixedStoneWhiteSpiral", 3, 5, 7, 1, 3, 5},
        ChoiceCase{"FixedFirstEntries", 2, 2, 2, 0, 0, 0},
        ChoiceCase{"FloorFixedOthersDrawn", 4, 0, 1, 2, -1, -1},
        ChoiceCase{"FloorDrawnOthersFixed", 0, 2, 6, -1, 0, 4},
        ChoiceCase{"ColourDrawnBetweenFixed", 5, -1, 3, 3, -1, 1},
        ChoiceCase{"JustAboveTheLists", 6, 6, 8, -1, -1, -1},
        ChoiceCase{"LargestStored", INT32_MAX, INT32_MAX, INT32_MAX, -1, -1, -1},
        ChoiceCase{"SmallestStored", INT32_MIN, INT32_MIN, INT32_MIN, -1, -1, -1}),
    [](const ::testing::TestParamInfo<ChoiceCase>& info) { return info.param.name; });

TEST_F(SceneSetup, ParticleCountFollowsNrParticlesAndClampsStrayValues) {
  const std::pair<std::int32_t, std::int32_t> cases[] = {
      {INT32_MIN, 0}, {-2, 0},       {-1, 0},           {0, 512},
      {1, 1024},      {2, 1536},     {3, 1536},         {INT32_MAX, 1536}};
  for (const auto& [setting, count] : cases) {
    Settings.NrParticles = setting;
    InitScene();
    const int nextAfterSetUp = NextRandom();
    EXPECT_EQ(Fountain->count, count) << setting;
    // Three choices and one draw per particle.
    SeedRandom(Seed);
    // With default settings all three choices are drawn, so a count of 1536 takes 1539 draws
    // before the next value.
    for (int i = 0; i < 3 + count; ++i) NextRandom();
    EXPECT_EQ(nextAfterSetUp, NextRandom()) << setting;
  }
}

TEST_F(SceneSetup, NoFountainStillDrawsFloorAndOverlays) {
  Settings.NrParticles = -1;
  // Floor setting 2 is the first fixed floor, index 0. That is the fifth upload, texture name 6.
  Settings.FloorTexture = 2;  // metal, texture 6
  InitScene();
  ASSERT_EQ(Fountain->count, 0);

  // Two frames of 0.5 s after one of 0 s must leave totalTime at exactly 1.0, even with no
  // particles to update.
  for (double delta : {0.0, 0.5, 0.5}) {
    DeltaSeconds = delta;
    glrec::Reset();
    DrawScene();
    const std::vector<std::string> texts = glrec::CallTexts();
    auto has = [&](const std::string& text) {
      return std::find(texts.begin(), texts.end(), text) != texts.end();
    };
    EXPECT_TRUE(has("glBindTexture(GL_TEXTURE_2D, 6)"));  // floor
    EXPECT_TRUE(has("glVertex3f(-2, 0, -2)"));
    EXPECT_TRUE(has("glBegin(GL_LINE_LOOP)"));            // info panel outline
    EXPECT_TRUE(has("glBindTexture(GL_TEXTURE_2D, 1)"));  // info text
    // Reading the modelview matrix is taken as the sign that a particle was drawn.
    EXPECT_FALSE(has("glGetFloatv(GL_MODELVIEW_MATRIX)")) << "a particle was drawn";
    // A depth of 1 after the frame means every push in DrawScene was popped.
    EXPECT_EQ(glrec::StackDepth(GL_MODELVIEW), 1);
  }
  EXPECT_EQ(Fountain->totalTime, 1.0);
}

TEST_F(SceneSetup, MissingImagesDoNotStopTheSetUp) {
  rawfake::Clear();
  // Only the last floor image exists. Eight loads fail, yet InitScene still reports success and
  // asks for all nine.
  rawfake::Register("res:IDR_WOODTEXTURE", tgafix::MakeTga(2, 2, 24));
  Settings.NrParticles = 0;
  EXPECT_TRUE(InitScene());
  EXPECT_EQ(rawfake::Requests(), std::vector<std::string>(ImageNames, ImageNames + 9));
  EXPECT_FALSE(Font.loaded);
  ASSERT_NE(Fountain, nullptr);
  EXPECT_EQ(Fountain->count, 512);
  DrawScene();  // the frame goes on with unloaded textures and no text
  EXPECT_EQ(glrec::StackDepth(GL_MODELVIEW), 1);
  EXPECT_EQ(glrec::StackDepth(GL_PROJECTION), 1);
}

// This test has no fixture, so InitScene uses the default seed source. Each second between the two
// clock readings is tried as a seed.
TEST(SceneSeed, ComesFromTheCalendarTimeUnlessATestChoosesIt) {
  rawfake::Clear();
  glrec::Reset();
  Settings = SettingsRecord{};
  Settings.FloorTexture = 2;
  Settings.FountainColor = 2;
  Settings.FountainEffect = 2;
  // Fixed choices and no draws before the particles make age[0] the very first draw from the seed.
  Settings.NrParticles = 0;
  const std::time_t before = std::time(nullptr);
  InitScene();
  const double firstWait = Fountain->age[0];
  const std::time_t after = std::time(nullptr);

  bool matched = false;
  for (std::time_t t = before; t <= after; ++t) {
    SeedRandom(static_cast<std::uint32_t>(t));
    matched = matched || firstWait == -ParticleSystem::RandomRange(4.5f);
  }
  EXPECT_TRUE(matched);
}

}  // namespace
