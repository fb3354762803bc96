// The overlay pass: the timed change behind its veil, the info panel and its
// text, the frame counter, and the state handed on at the end of a frame.
// Texts are read back from the font's glyph quads.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "base/frame_clock.h"
#include "base/product_info.h"
#include "base/random.h"
#include "base/version.h"
#include "gl/bitmap_font.h"
#include "scene/particle_system.h"
#include "scene/scene.h"
#include "scene/scene_state.h"
#include "settings/settings.h"
#include "tests/support/gl_recorder.h"
#include "tests/support/raw_data_fake.h"
#include "tests/support/tga_fixture.h"

namespace {

const char* const ImageNames[9] = {
    "res:IDR_CHARSET",      "res:IDR_REDTEXTURE",   "res:IDR_GREENTEXTURE",
    "res:IDR_BLUETEXTURE",  "res:IDR_WHITETEXTURE", "res:IDR_METALTEXTURE",
    "res:IDR_STONETEXTURE", "res:IDR_STONE2TEXTURE", "res:IDR_WOODTEXTURE"};

// First draws 260, 17715, 23586: floor 0, colour 3, effect 0, none equal to
// the values the tests put in place before a change.
constexpr std::uint32_t ChangeSeed = 68u;

struct Choices {
  std::int32_t floor, color, effect;
};

class Overlays : public ::testing::Test {
 protected:
  void SetUp() override {
    savedSeedSource = SceneSeedSource;
    SceneSeedSource = [] { return 1u; };
    rawfake::Clear();
    for (const char* name : ImageNames) rawfake::Register(name, tgafix::MakeTga(2, 2, 24));
  }
  void TearDown() override {
    SceneSeedSource = savedSeedSource;
    rawfake::Clear();
  }

  // A scene without particles unless a test adds some, so that only the
  // timed change draws from the generator.
  static void SetUpScene(Choices choices, bool showFps = false) {
    Settings = SettingsRecord{};
    Settings.FloorTexture = choices.floor;
    Settings.FountainColor = choices.color;
    Settings.FountainEffect = choices.effect;
    Settings.NrParticles = -1;
    Settings.ShowFPS = showFps;
    FrameState = SceneFrameState{};
    ResetClock();
    glrec::Reset();
    InitScene();
    glrec::Reset();
  }

  std::uint32_t (*savedSeedSource)() = nullptr;
};

// How many values of the generator fn took, found by replaying ChangeSeed.
template <typename Fn>
int DrawsConsumedBy(Fn fn) {
  SeedRandom(ChangeSeed);
  fn();
  const int next = NextRandom();
  SeedRandom(ChangeSeed);
  for (int n = 0; n < 64; ++n)
    if (NextRandom() == next) return n;
  return -1;
}

// The recorded texts with each run of glyph quads shown as "<glyphs>"; only
// the font sends texture coordinates in this pass.
std::vector<std::string> Collapsed() {
  std::vector<std::string> texts;
  bool inGlyphs = false;
  for (const std::string& text : glrec::CallTexts()) {
    const bool glyphCall = text.rfind("glTexCoord2f(", 0) == 0 || text.rfind("glVertex2f(", 0) == 0;
    if (inGlyphs && glyphCall) continue;
    inGlyphs = false;
    if (text.rfind("glTexCoord2f(", 0) == 0) {
      texts.push_back("<glyphs>");
      inGlyphs = true;
      continue;
    }
    texts.push_back(text);
  }
  return texts;
}

// One Print as read back from the recorder: where it started, its cell size,
// the colour in force and the text that its glyph cells spell.
struct Printed {
  float x = 0, yFromTop = 0;
  float cellWidth = 0, cellHeight = 0;
  float color[3] = {0, 0, 0};
  std::string text;
};

// The scene font's grid: 256 x 128 texels in 12 x 17 cells, 21 to a row.
std::vector<Printed> PrintedTexts() {
  std::vector<Printed> printed;
  const std::vector<glrec::Call>& calls = glrec::Calls();
  float color[3] = {1, 1, 1};
  for (std::size_t i = 0; i < calls.size(); ++i) {
    if (calls[i].name == "glColor3f" || calls[i].name == "glColor4f") {
      for (int k = 0; k < 3; ++k) color[k] = static_cast<float>(calls[i].args[k]);
    }
    // Print's own placement; the scene pass's translations are followed by
    // a matrix read-back or a rotation instead.
    if (calls[i].name != "glTranslatef" || i + 1 >= calls.size() ||
        calls[i + 1].text != "glEnable(GL_TEXTURE_2D)")
      continue;
    Printed p;
    p.x = static_cast<float>(calls[i].args[0]);
    p.yFromTop = 1.0f - static_cast<float>(calls[i].args[1]);
    std::copy(color, color + 3, p.color);
    std::size_t j = i;
    while (j < calls.size() && calls[j].text != "glBegin(GL_QUADS)") ++j;
    int lastLine = 0;
    for (++j; j + 8 <= calls.size() && calls[j].name == "glTexCoord2f"; j += 8) {
      const double s = calls[j].args[0], t = calls[j].args[1];
      const double left = calls[j + 1].args[0], top = calls[j + 1].args[1];
      // The first cell sits at the origin, so its far corner is the cell size.
      if (p.text.empty()) {
        p.cellWidth = static_cast<float>(calls[j + 3].args[0]);
        p.cellHeight = static_cast<float>(-calls[j + 5].args[1]);
      }
      const long cellColumn = std::lround(s * 256 / 12);
      const long cellRow = std::lround((1 - t) * 128 / 17);
      const long glyph = cellRow * 21 + cellColumn;
      const int line = static_cast<int>(std::lround(-top / p.cellHeight));
      const int column = static_cast<int>(std::lround(left / p.cellWidth));
      for (; lastLine < line; ++lastLine) p.text += '\n';
      if (column != static_cast<int>(p.text.size() - (p.text.rfind('\n') + 1)))
        p.text += '?';  // a gap in the line
      p.text += glyph >= 0 && glyph < 95 ? FontCharacterTable[glyph] : '?';
    }
    printed.push_back(p);
    i = j;
  }
  return printed;
}

std::vector<std::string> Slice(const std::vector<std::string>& texts, std::size_t from,
                               std::size_t count) {
  if (from + count > texts.size()) return {};
  return std::vector<std::string>(texts.begin() + from, texts.begin() + from + count);
}

const std::vector<std::string> BeginTwoD = {
    "glDisable(GL_DEPTH_TEST)",
    "glMatrixMode(GL_PROJECTION)",
    "glPushMatrix()",
    "glLoadIdentity()",
    "gluOrtho2D(0, 1, 0, 1)",
    "glMatrixMode(GL_MODELVIEW)",
    "glLoadIdentity()",
    "glPushMatrix()",
    "glDisable(GL_TEXTURE_2D)",
    "glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA)",
    "glEnable(GL_BLEND)"};

std::vector<std::string> PrintCalls(const std::string& translate) {
  return {"glPushMatrix()",
          "glDisable(GL_DEPTH_TEST)",
          "glMatrixMode(GL_PROJECTION)",
          "glPushMatrix()",
          "glLoadIdentity()",
          "gluOrtho2D(0, 1, 0, 1)",
          "glMatrixMode(GL_MODELVIEW)",
          "glLoadIdentity()",
          translate,
          "glEnable(GL_TEXTURE_2D)",
          "glBindTexture(GL_TEXTURE_2D, 1)",
          "glEnable(GL_BLEND)",
          "glBlendFunc(GL_ONE, GL_ONE)",
          "glBegin(GL_QUADS)",
          "<glyphs>",
          "glEnd()",
          "glDisable(GL_BLEND)",
          "glEnable(GL_DEPTH_TEST)",
          "glMatrixMode(GL_PROJECTION)",
          "glPopMatrix()",
          "glMatrixMode(GL_MODELVIEW)",
          "glPopMatrix()"};
}

TEST_F(Overlays, OneFrameDrawsVeilPanelTextAndCounterInOrder) {
  SetUpScene({0, 0, 0}, true);
  FrameState.InfoPhase = 1.0;  // the panel fully in
  AverageFps = 59.6;
  DrawOverlays();

  std::vector<std::string> expected = BeginTwoD;
  const std::vector<std::string> rest[] = {
      {"glColor4f(0, 0, 0, 1)",  // the period starts black
       "glBegin(GL_QUADS)",
       "glVertex2f(0, 0)", "glVertex2f(1, 0)", "glVertex2f(1, 1)", "glVertex2f(0, 1)",
       "glEnd()",
       "glBegin(GL_QUADS)",
       "glColor4f(0, 0, 0.3, 0.5)",
       "glVertex2f(0.48, 0.175)", "glVertex2f(0.99, 0.175)",
       "glColor4f(0.25, 0.25, 1, 0.5)",
       "glVertex2f(0.99, 0.05)", "glVertex2f(0.48, 0.05)",
       "glEnd()",
       "glDisable(GL_BLEND)",
       "glBegin(GL_LINE_LOOP)",
       "glColor3f(0.8, 0.8, 0.8)",
       "glVertex2f(0.48, 0.175)", "glVertex2f(0.99, 0.175)",
       "glVertex2f(0.99, 0.05)", "glVertex2f(0.48, 0.05)",
       "glEnd()",
       "glMatrixMode(GL_PROJECTION)",
       "glPopMatrix()",
       "glMatrixMode(GL_MODELVIEW)",
       "glPopMatrix()",
       "glEnable(GL_DEPTH_TEST)",
       "glDisable(GL_BLEND)",
       "glColor3f(1, 1, 1)",
       "glPushMatrix()"},
      // y 0.85 from the top is 1 - 0.85f from the bottom
      PrintCalls("glTranslatef(0.5, 0.14999998, 0)"),
      {"glPopMatrix()",
       "glDisable(GL_DEPTH_TEST)",
       "glColor3f(1, 1, 1)"},
      PrintCalls("glTranslatef(0, 1, 0)"),
      {"glEnable(GL_DEPTH_TEST)"}};
  for (const auto& part : rest) expected.insert(expected.end(), part.begin(), part.end());
  EXPECT_EQ(Collapsed(), expected);

  const std::vector<Printed> printed = PrintedTexts();
  ASSERT_EQ(printed.size(), 2u);
  EXPECT_EQ(printed[0].text, LUMIVANE_INFO_TEXT);
  EXPECT_FLOAT_EQ(printed[0].cellWidth, 0.0125f);  // scale 1.25
  EXPECT_FLOAT_EQ(printed[0].cellHeight, 0.025f);
  EXPECT_EQ(printed[1].text, "FPS:60");
  EXPECT_FLOAT_EQ(printed[1].cellWidth, 0.01f);  // scale 1
  EXPECT_FLOAT_EQ(printed[1].cellHeight, 0.02f);
}

TEST(InfoText, IsTheTitleThenTwoLinesThatFitThePanel) {
  const std::string text = LUMIVANE_INFO_TEXT;
  const std::size_t first = text.find('\n');
  const std::size_t second = text.find('\n', first + 1);
  ASSERT_NE(second, std::string::npos);
  EXPECT_EQ(text.find('\n', second + 1), std::string::npos);
  EXPECT_EQ(text.substr(0, first), "Lumivane ScreenSaver v" LUMIVANE_VERSION);
  EXPECT_LE(second - first - 1, 38u);
  EXPECT_LE(text.size() - second - 1, 38u);
  EXPECT_EQ(text.find('%'), std::string::npos);  // printed as a format
  for (char c : text) {
    if (c != '\n') {
      EXPECT_NE(std::strchr(FontCharacterTable, c), nullptr) << c;
    }
  }
}

struct VeilCase {
  const char* name;
  double timer;   // before the frame
  double delta;
  const char* alpha;  // as sent to glColor4f, or null for no veil
  bool changes;
  double timerAfter;
};

void PrintTo(const VeilCase& c, std::ostream* os) { *os << c.name; }

class OverlayVeil : public Overlays, public ::testing::WithParamInterface<VeilCase> {};

TEST_P(OverlayVeil, FadesAtTheEndsOfThePeriodAndChangesOnlyPastTwenty) {
  const VeilCase c = GetParam();
  SetUpScene({0, 0, 0});
  FrameState.ChangeTimer = c.timer;
  DeltaSeconds = c.delta;
  const int draws = DrawsConsumedBy(DrawOverlays);

  const std::vector<std::string> texts = Collapsed();
  ASSERT_EQ(Slice(texts, 0, BeginTwoD.size()), BeginTwoD);
  if (c.alpha != nullptr) {
    EXPECT_EQ(Slice(texts, BeginTwoD.size(), 7),
              (std::vector<std::string>{"glColor4f(0, 0, 0, " + std::string(c.alpha) + ")",
                                        "glBegin(GL_QUADS)", "glVertex2f(0, 0)",
                                        "glVertex2f(1, 0)", "glVertex2f(1, 1)",
                                        "glVertex2f(0, 1)", "glEnd()"}));
  } else {
    // Straight on to the panel.
    EXPECT_EQ(Slice(texts, BeginTwoD.size(), 2),
              (std::vector<std::string>{"glBegin(GL_QUADS)", "glColor4f(0, 0, 0.3, 0.5)"}));
  }
  EXPECT_EQ(draws, c.changes ? 3 : 0);
  EXPECT_NEAR(FrameState.ChangeTimer, c.timerAfter, 1e-12);
}

INSTANTIATE_TEST_SUITE_P(
    Timer, OverlayVeil,
    ::testing::Values(VeilCase{"BlackAtStart", 0, 0, "1", false, 0},
                      VeilCase{"HalfWayIn", 0.5, 0.125, "0.5", false, 0.625},
                      VeilCase{"ClearAtOnePointTwoFive", 1.25, 0, nullptr, false, 1.25},
                      VeilCase{"ClearMidPeriod", 9, 1, nullptr, false, 10},
                      VeilCase{"ClearAtEighteenPointSevenFive", 18.75, 0, nullptr, false, 18.75},
                      VeilCase{"FadingOut", 19, 0.5, "0.6", false, 19.5},
                      VeilCase{"BlackAtTwentyWithoutChange", 20, 0, "1", false, 20},
                      VeilCase{"JustPastTwenty", 19.5, 1, "1.4", true, 0.5},
                      VeilCase{"BarelyPastTwenty", 20, 1.0 / 1024, "1.0007813", true,
                               1.0 / 1024},
                      // A frame of 20 s or less changes at most once and keeps
                      // the rest of its delta, as every period does (after 20
                      // onto 20 the next frame changes again)...
                      VeilCase{"NineteenPointNine", 19.5, 19.9, "16.52", true, 19.4},
                      VeilCase{"NineteenPointNineWithoutChange", 0.05, 19.9, "0.96000004",
                               false, 19.95},
                      VeilCase{"TwentyOntoTwenty", 20, 20, "17", true, 20},
                      VeilCase{"TwentyFromNearZero", 0.25, 20, "1.2", true, 0.25},
                      // ...and a frame longer than a whole period changes once
                      // and starts a fresh period, whatever the timer held.
                      VeilCase{"TwentyPointOneFromNearZero", 0.05, 20.1, "1.12", true, 0},
                      VeilCase{"TwentyPointOneOntoAFullPeriod", 19.95, 20.1, "17.04", true, 0},
                      VeilCase{"HundredThousandSeconds", 5, 100000, "79989", true, 0}),
    [](const ::testing::TestParamInfo<VeilCase>& info) { return info.param.name; });

struct ChangeCase {
  const char* name;
  Choices settings;
  bool floor, color, effect;  // re-picked
};

void PrintTo(const ChangeCase& c, std::ostream* os) { *os << c.name; }

class OverlayChange : public Overlays, public ::testing::WithParamInterface<ChangeCase> {};

TEST_P(OverlayChange, RepicksOnlySettingsAtZeroThenRestartsTheFountain) {
  const ChangeCase c = GetParam();
  SetUpScene(c.settings);
  // Three live particles, so that the restart shows.
  delete Fountain;
  Fountain = new ParticleSystem(3);
  for (int i = 0; i < 3; ++i) {
    Fountain->lifetime[i] = 3.0;
    Fountain->age[i] = 1.0;
  }
  FloorIndex = 2;
  Fountain->colorIndex = 1;
  Fountain->effect = 4;
  FrameState.ChangeTimer = 19.9;
  DeltaSeconds = 0.2;

  SeedRandom(ChangeSeed);
  DrawOverlays();
  const int nextAfterFrame = NextRandom();

  SeedRandom(ChangeSeed);
  EXPECT_EQ(FloorIndex, c.floor ? NextRandom() % 4 : 2);
  EXPECT_EQ(Fountain->colorIndex, c.color ? NextRandom() % 4 : 1);
  EXPECT_EQ(Fountain->effect, c.effect ? NextRandom() % 6 : 4);
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(Fountain->age[i], -ParticleSystem::RandomRange(4.5f)) << i;
    EXPECT_EQ(Fountain->lifetime[i], 0.0) << i;
  }
  EXPECT_EQ(nextAfterFrame, NextRandom()) << "draws consumed differ from the replay";
  EXPECT_NEAR(FrameState.ChangeTimer, 0.1, 1e-9);
}

INSTANTIATE_TEST_SUITE_P(
    Choices, OverlayChange,
    ::testing::Values(ChangeCase{"AllAtRunTime", {0, 0, 0}, true, true, true},
                      ChangeCase{"FloorOnly", {0, 1, 2}, true, false, false},
                      ChangeCase{"ColourOnly", {1, 0, 3}, false, true, false},
                      ChangeCase{"EffectOnly", {5, 5, 0}, false, false, true},
                      ChangeCase{"NoSelectionIsNotRepicked", {-1, 0, 0}, false, true, true},
                      ChangeCase{"AboveTheListsAreNotRepicked", {0, 6, INT32_MAX}, true, false,
                                 false}),
    [](const ::testing::TestParamInfo<ChangeCase>& info) { return info.param.name; });

TEST_F(Overlays, WithoutChangeAtRunTimeTheTimerStandsStillAndNoVeilIsDrawn) {
  const Choices cases[] = {{1, 1, 1}, {2, 3, 4}, {-1, 5, 7}, {6, 6, 8}};
  for (const Choices& choices : cases) {
    SetUpScene(choices);
    const std::int32_t floorIndex = FloorIndex;
    const std::int32_t colorIndex = Fountain->colorIndex;
    const std::int32_t effect = Fountain->effect;
    FrameState.ChangeTimer = 19.9;
    DeltaSeconds = 5;
    EXPECT_EQ(DrawsConsumedBy(DrawOverlays), 0);
    EXPECT_EQ(FrameState.ChangeTimer, 19.9);
    EXPECT_EQ(Slice(Collapsed(), BeginTwoD.size(), 2),
              (std::vector<std::string>{"glBegin(GL_QUADS)", "glColor4f(0, 0, 0.3, 0.5)"}));
    EXPECT_EQ(FloorIndex, floorIndex);
    EXPECT_EQ(Fountain->colorIndex, colorIndex);
    EXPECT_EQ(Fountain->effect, effect);
  }
}

// The veil's alpha as sent in the last recorded frame, or -1 without a veil:
// the first glColor4f in black after the overlay pass has begun.
float RecordedVeilAlpha() {
  bool overlays = false;
  for (const glrec::Call& call : glrec::Calls()) {
    overlays = overlays || call.text == "glMatrixMode(GL_PROJECTION)";
    if (!overlays || call.name != "glColor4f") continue;
    if (call.args[0] == 0 && call.args[1] == 0 && call.args[2] == 0)
      return static_cast<float>(call.args[3]);
    return -1;  // the panel's colour comes first when there is no veil
  }
  return -1;
}

TEST_F(Overlays, AfterAVeryLongFrameThePeriodStartsAfresh) {
  SetUpScene({0, 0, 0});
  FrameState.ChangeTimer = 7.5;
  DeltaSeconds = 100000;
  glrec::Reset();
  ASSERT_EQ(DrawsConsumedBy(DrawScene), 3);
  EXPECT_GE(RecordedVeilAlpha(), 1.0f);

  // Then a period as at start-up: fading in from black over 1.25 s, clear,
  // fading out, and the next change only once 20 s have passed.
  DeltaSeconds = 0.25;
  for (int frame = 1; frame <= 81; ++frame) {
    glrec::Reset();
    const int draws = DrawsConsumedBy(DrawScene);
    const double timer = frame * 0.25;
    EXPECT_EQ(draws, frame == 81 ? 3 : 0) << "frame " << frame;
    EXPECT_EQ(FrameState.ChangeTimer, frame == 81 ? 0.25 : timer) << "frame " << frame;
    const float alpha = RecordedVeilAlpha();
    if (timer < 1.25) {
      EXPECT_FLOAT_EQ(alpha, static_cast<float>((1.25 - timer) * 0.8f)) << "frame " << frame;
    } else if (timer <= 18.75) {
      EXPECT_EQ(alpha, -1.0f) << "frame " << frame;
    } else {
      EXPECT_FLOAT_EQ(alpha, static_cast<float>((timer - 18.75) * 0.8f)) << "frame " << frame;
    }
  }
  // The change leaves the camera alone: it has turned on by every delta.
  EXPECT_NEAR(FrameState.CameraSpin, std::fmod((100000 + 81 * 0.25) * 20, 360.0), 1e-6);
}

// A frame just short of two periods used to leave the timer at 20 after its
// change, so the very next frame changed again.
TEST_F(Overlays, AFrameLongerThanAPeriodChangesExactlyOnceWhateverTheTimerHeld) {
  for (const double timer : {0.0, 15.0, 19.9}) {
    SetUpScene({0, 0, 0});
    FrameState.ChangeTimer = timer;
    DeltaSeconds = 25;
    int draws = DrawsConsumedBy(DrawScene);
    DeltaSeconds = 1.0 / 60;
    for (int frame = 0; frame < 100; ++frame) draws += DrawsConsumedBy(DrawScene);
    EXPECT_EQ(draws, 3) << "one change of floor, colour and effect after a timer of " << timer;
    EXPECT_NEAR(FrameState.ChangeTimer, 100.0 / 60, 1e-9) << timer;
  }
}

struct PanelCase {
  const char* name;
  double phase;
  double delta;
  float presence;  // c
  float left;      // X0; X1 is 0.51 further right
  float textX;     // D + 0.5
};

void PrintTo(const PanelCase& c, std::ostream* os) { *os << c.name; }

class InfoPanel : public Overlays, public ::testing::WithParamInterface<PanelCase> {};

TEST_P(InfoPanel, SlidesWithThePhaseFromBeforeTheFrame) {
  const PanelCase c = GetParam();
  SetUpScene({1, 1, 1});
  FrameState.InfoPhase = c.phase;
  DeltaSeconds = c.delta;
  DrawOverlays();

  std::vector<float> xs;
  for (const glrec::Call& call : glrec::Calls()) {
    if (call.name == "glVertex2f" && (call.args[1] == 0.175f || call.args[1] == 0.05f))
      xs.push_back(static_cast<float>(call.args[0]));
  }
  // Panel and outline: X0, X1, X1, X0 each.
  ASSERT_EQ(xs.size(), 8u);
  for (int k : {0, 3, 4, 7}) EXPECT_FLOAT_EQ(xs[k], c.left) << k;
  for (int k : {1, 2, 5, 6}) EXPECT_FLOAT_EQ(xs[k], c.left + 0.51f) << k;

  const std::vector<Printed> printed = PrintedTexts();
  ASSERT_EQ(printed.size(), 1u);
  EXPECT_EQ(printed[0].text, LUMIVANE_INFO_TEXT);
  EXPECT_FLOAT_EQ(printed[0].x, c.textX);
  EXPECT_FLOAT_EQ(printed[0].yFromTop, 0.85f);
  EXPECT_FLOAT_EQ(printed[0].cellWidth, 0.0125f);
  for (float channel : printed[0].color) EXPECT_EQ(channel, c.presence);

  EXPECT_DOUBLE_EQ(FrameState.InfoPhase, c.phase + c.delta * 0.15);
}

INSTANTIATE_TEST_SUITE_P(
    Phases, InfoPanel,
    ::testing::Values(PanelCase{"Start", 0, 0, 0.0f, 1.03f, 1.05f},
                      PanelCase{"HalfIn", 0.5, 0, 0.5f, 0.6175f, 0.6375f},
                      PanelCase{"FullyIn", 1, 0, 1.0f, 0.48f, 0.5f},
                      PanelCase{"HalfOut", 1.5, 0, 0.5f, 0.6175f, 0.6375f},
                      PanelCase{"MostlyOut", 1.75, 0, 0.25f, 0.789375f, 0.809375f},
                      PanelCase{"OutAtTwo", 2, 0, 0.0f, 1.03f, 1.05f},
                      PanelCase{"StaysOutPastTwo", 2.5, 0, 0.0f, 1.03f, 1.05f},
                      PanelCase{"StaysOutLongAfter", 3.5, 0, 0.0f, 1.03f, 1.05f},
                      // The frame's own delta moves the phase only after c is taken.
                      PanelCase{"DeltaAppliedAfter", 0.9, 1, 0.9f, 0.4855f, 0.5055f}),
    [](const ::testing::TestParamInfo<PanelCase>& info) { return info.param.name; });

TEST_F(Overlays, FrameCounterShowsTheAverageRoundedAtTheTopLeftOnlyWhenAsked) {
  const std::pair<double, const char*> cases[] = {
      {0.0, "FPS:0"}, {59.6, "FPS:60"}, {49.4, "FPS:49"}, {1234.4, "FPS:1234"}};
  for (const auto& [fps, text] : cases) {
    SetUpScene({1, 1, 1}, true);
    AverageFps = fps;
    DrawOverlays();
    const std::vector<Printed> printed = PrintedTexts();
    ASSERT_EQ(printed.size(), 2u) << fps;
    EXPECT_EQ(printed[1].text, text);
    EXPECT_EQ(printed[1].x, 0.0f);
    EXPECT_EQ(printed[1].yFromTop, 0.0f);
    EXPECT_FLOAT_EQ(printed[1].cellWidth, 0.01f);
    for (float channel : printed[1].color) EXPECT_EQ(channel, 1.0f);
    EXPECT_EQ(glrec::CallTexts().back(), "glEnable(GL_DEPTH_TEST)");
  }

  SetUpScene({1, 1, 1}, false);
  AverageFps = 59.6;
  DrawOverlays();
  const std::vector<Printed> printed = PrintedTexts();
  ASSERT_EQ(printed.size(), 1u);
  EXPECT_EQ(printed[0].text, LUMIVANE_INFO_TEXT);
  EXPECT_EQ(glrec::CallTexts().back(), "glPopMatrix()");
}

TEST_F(Overlays, FrameHandsOnDepthTestTextureAndModelviewWithStacksRestored) {
  for (bool showFps : {false, true}) {
    SetUpScene({0, 0, 0}, showFps);
    // A projection of the window, as ResizeScene leaves it.
    glMatrixMode(GL_PROJECTION);
    gluPerspective(45, 4.0 / 3.0, 0.1, 100);
    glMatrixMode(GL_MODELVIEW);
    float projection[16];
    std::copy(glrec::TopMatrix(GL_PROJECTION), glrec::TopMatrix(GL_PROJECTION) + 16, projection);

    for (double delta : {0.0, 0.5}) {
      DeltaSeconds = delta;
      DrawScene();
      EXPECT_TRUE(glrec::IsEnabled(GL_DEPTH_TEST));
      EXPECT_FALSE(glrec::IsEnabled(GL_BLEND));
      EXPECT_TRUE(glrec::IsEnabled(GL_TEXTURE_2D));
      EXPECT_TRUE(glrec::DepthMask());
      EXPECT_FALSE(glrec::InsideBeginEnd());
      EXPECT_EQ(glrec::CurrentMatrixMode(), static_cast<GLenum>(GL_MODELVIEW));
      EXPECT_EQ(glrec::StackDepth(GL_MODELVIEW), 1);
      EXPECT_EQ(glrec::StackDepth(GL_PROJECTION), 1);
      for (int k = 0; k < 16; ++k) {
        EXPECT_EQ(glrec::TopMatrix(GL_MODELVIEW)[k], k % 5 == 0 ? 1.0f : 0.0f) << k;
        EXPECT_EQ(glrec::TopMatrix(GL_PROJECTION)[k], projection[k]) << k;
      }
    }
  }
}

}  // namespace
