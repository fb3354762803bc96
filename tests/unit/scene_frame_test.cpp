// The scene pass of DrawScene: camera, reflection, surround, floor, particles
// and the update, read back call by call from the GL recorder.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "base/frame_clock.h"
#include "scene/particle_system.h"
#include "scene/scene.h"
#include "scene/scene_state.h"
#include "settings/settings.h"
#include "tests/support/gl_recorder.h"
#include "tests/support/raw_data_fake.h"
#include "tests/support/scene_images.h"

namespace {

constexpr double Degrees = 3.14159265358979323846 / 180.0;

class SceneFrame : public ::testing::Test {
 protected:
  void SetUp() override {
    savedSeedSource = SceneSeedSource;
    SceneSeedSource = [] { return 4242u; };
    rawfake::Clear();
    rawfake::RegisterSceneImages();
  }
  void TearDown() override {
    SceneSeedSource = savedSeedSource;
    rawfake::Clear();
  }

  // Blue sprites (texture 4) over the wood floor (texture 9); textures are
  // named in load order: font 1, sprites 2..5, floors 6..9.
  static void SetUpScene(std::int32_t nrParticles) {
    Settings = SettingsRecord{};
    Settings.FountainColor = 4;
    Settings.FloorTexture = 5;
    Settings.FountainEffect = 2;
    Settings.NrParticles = nrParticles;
    FrameState = SceneFrameState{};
    ResetClock();
    glrec::Reset();
    InitScene();
    glrec::Reset();
  }

  // A fountain of hand-placed particles in place of the scene's.
  static void UseFountain(std::int32_t count) {
    const std::int32_t colorIndex = Fountain->colorIndex;
    delete Fountain;
    Fountain = new ParticleSystem(count);
    Fountain->colorIndex = colorIndex;
    Fountain->Reset();
  }

  static void Place(int i, float x, float y, float z, double lifetime, double age) {
    Fountain->startX[i] = x;
    Fountain->startY[i] = y;
    Fountain->startZ[i] = z;
    Fountain->velX[i] = Fountain->velY[i] = Fountain->velZ[i] = 0.0f;
    Fountain->lifetime[i] = lifetime;
    Fountain->age[i] = age;
  }

  std::uint32_t (*savedSeedSource)() = nullptr;
};

// The calls of the scene pass: everything before the overlay pass, which is
// the first to switch matrix mode (its glDisable(GL_DEPTH_TEST) just before
// that is dropped). A particle's read-back matrix is shown as "...".
std::vector<std::string> ScenePassTexts() {
  std::vector<std::string> texts;
  for (const std::string& text : glrec::CallTexts()) {
    if (text == "glMatrixMode(GL_PROJECTION)") break;
    texts.push_back(text.rfind("glLoadMatrixf(", 0) == 0 ? "glLoadMatrixf(...)" : text);
  }
  EXPECT_FALSE(texts.empty());
  if (!texts.empty()) {
    EXPECT_EQ(texts.back(), "glDisable(GL_DEPTH_TEST)");
    texts.pop_back();
  }
  return texts;
}

std::vector<const glrec::Call*> CallsNamed(const char* name) {
  std::vector<const glrec::Call*> calls;
  for (const glrec::Call& call : glrec::Calls())
    if (call.name == name) calls.push_back(&call);
  return calls;
}

std::vector<std::string> Concat(std::initializer_list<std::vector<std::string>> parts) {
  std::vector<std::string> all;
  for (const auto& part : parts) all.insert(all.end(), part.begin(), part.end());
  return all;
}

const std::vector<std::string> SurroundAndFloor = {
    "glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA)",
    "glDisable(GL_TEXTURE_2D)",
    "glColor4f(0, 0, 0, 0.75)",
    "glBegin(GL_QUADS)",
    // far row (z -6 to -2), x from left to right
    "glVertex3f(-6, 0, -6)", "glVertex3f(-2, 0, -6)", "glVertex3f(-2, 0, -2)", "glVertex3f(-6, 0, -2)",
    "glVertex3f(-2, 0, -6)", "glVertex3f(2, 0, -6)", "glVertex3f(2, 0, -2)", "glVertex3f(-2, 0, -2)",
    "glVertex3f(2, 0, -6)", "glVertex3f(6, 0, -6)", "glVertex3f(6, 0, -2)", "glVertex3f(2, 0, -2)",
    // middle row, the floor left out
    "glVertex3f(-6, 0, -2)", "glVertex3f(-2, 0, -2)", "glVertex3f(-2, 0, 2)", "glVertex3f(-6, 0, 2)",
    "glVertex3f(2, 0, -2)", "glVertex3f(6, 0, -2)", "glVertex3f(6, 0, 2)", "glVertex3f(2, 0, 2)",
    // near row
    "glVertex3f(-6, 0, 2)", "glVertex3f(-2, 0, 2)", "glVertex3f(-2, 0, 6)", "glVertex3f(-6, 0, 6)",
    "glVertex3f(-2, 0, 2)", "glVertex3f(2, 0, 2)", "glVertex3f(2, 0, 6)", "glVertex3f(-2, 0, 6)",
    "glVertex3f(2, 0, 2)", "glVertex3f(6, 0, 2)", "glVertex3f(6, 0, 6)", "glVertex3f(2, 0, 6)",
    "glEnd()",
    "glEnable(GL_TEXTURE_2D)",
    "glBindTexture(GL_TEXTURE_2D, 9)",
    "glColor4f(1, 1, 1, 0.75)",
    "glBegin(GL_QUADS)",
    "glTexCoord2f(0, 0)", "glVertex3f(-2, 0, -2)",
    "glTexCoord2f(1, 0)", "glVertex3f(2, 0, -2)",
    "glTexCoord2f(1, 1)", "glVertex3f(2, 0, 2)",
    "glTexCoord2f(0, 1)", "glVertex3f(-2, 0, 2)",
    "glEnd()"};

TEST_F(SceneFrame, FirstFrameDrawsSurroundAndFloorButNoParticle) {
  SetUpScene(1);
  DrawScene();

  const std::vector<std::string> expected = Concat({
      {"glClear(GL_COLOR_BUFFER_BIT|GL_DEPTH_BUFFER_BIT)",
       "glPushMatrix()",
       // 2 units away, tilted 25 degrees, unturned
       "glTranslatef(0, 0, -2)",
       "glRotatef(25, 1, 0, 0)",
       "glRotatef(0, 0, 1, 0)",
       "glEnable(GL_TEXTURE_2D)",
       "glDepthMask(GL_FALSE)",
       "glPushMatrix()",
       "glBlendFunc(GL_ONE, GL_ONE)",
       "glEnable(GL_BLEND)",
       "glBindTexture(GL_TEXTURE_2D, 4)",
       "glScalef(1, -1, 1)",
       "glPopMatrix()",
       "glDepthMask(GL_TRUE)"},
      SurroundAndFloor,
      {"glBlendFunc(GL_ONE, GL_ONE)",
       "glDisable(GL_DEPTH_TEST)",
       "glBindTexture(GL_TEXTURE_2D, 4)",
       "glEnable(GL_DEPTH_TEST)",
       "glDisable(GL_BLEND)",
       "glPopMatrix()"}});
  EXPECT_EQ(ScenePassTexts(), expected);
}

TEST_F(SceneFrame, LiveParticlesAreDrawnMirroredThenDirectAtTheirPreUpdateAge) {
  SetUpScene(0);
  UseFountain(2);
  // Mid-life at (0.5, 1, -0.25): 3 - gravity 0.5 x age 2 squared.
  Place(0, 0.5f, 3.0f, -0.25f, 4.0, 2.0);
  Place(1, 9.0f, 9.0f, 9.0f, 0.0, -1.0);  // waiting
  // Phases that this frame's delta of 0.5 s brings to the start values, so
  // the camera is 2 units away, tilted 25 degrees, unturned.
  FrameState.CameraTiltPhase = -0.3;
  FrameState.CameraSpin = -10.0;
  FrameState.CameraDistancePhase = -0.2;
  DeltaSeconds = 0.5;
  DrawScene();

  const std::vector<std::string> particle = {
      "glColor3f(0.75, 0.75, 0.75)",
      "glPushMatrix()",
      "glTranslatef(0.5, 1, -0.25)",
      "glGetFloatv(GL_MODELVIEW_MATRIX)",
      "glLoadMatrixf(...)",
      "glBegin(GL_QUADS)",
      "glTexCoord2f(0, 0)", "glVertex2f(-0.03, -0.03)",
      "glTexCoord2f(1, 0)", "glVertex2f(0.03, -0.03)",
      "glTexCoord2f(1, 1)", "glVertex2f(0.03, 0.03)",
      "glTexCoord2f(0, 1)", "glVertex2f(-0.03, 0.03)",
      "glEnd()",
      "glPopMatrix()"};
  const std::vector<std::string> expected = Concat({
      {"glClear(GL_COLOR_BUFFER_BIT|GL_DEPTH_BUFFER_BIT)",
       "glPushMatrix()",
       "glTranslatef(0, 0, -2)",
       "glRotatef(25, 1, 0, 0)",
       "glRotatef(0, 0, 1, 0)",
       "glEnable(GL_TEXTURE_2D)",
       "glDepthMask(GL_FALSE)",
       "glPushMatrix()",
       "glBlendFunc(GL_ONE, GL_ONE)",
       "glEnable(GL_BLEND)",
       "glBindTexture(GL_TEXTURE_2D, 4)",
       "glScalef(1, -1, 1)"},
      particle,
      {"glPopMatrix()", "glDepthMask(GL_TRUE)"},
      SurroundAndFloor,
      {"glBlendFunc(GL_ONE, GL_ONE)",
       "glDisable(GL_DEPTH_TEST)",
       "glBindTexture(GL_TEXTURE_2D, 4)"},
      particle,
      {"glEnable(GL_DEPTH_TEST)", "glDisable(GL_BLEND)", "glPopMatrix()"}});
  EXPECT_EQ(ScenePassTexts(), expected);

  // Where the sprites land in eye space: the camera moves the world 2 units
  // away after tilting it 25 degrees about x; the reflection is the particle
  // with y negated, under the floor.
  const auto eye = [](double x, double y, double z) {
    const double c = std::cos(25 * Degrees), s = std::sin(25 * Degrees);
    return std::vector<double>{x, y * c - z * s, y * s + z * c - 2};
  };
  const std::vector<const glrec::Call*> placed = CallsNamed("glLoadMatrixf");
  ASSERT_EQ(placed.size(), 2u);
  const std::vector<double> expectedEye[2] = {eye(0.5, -1, -0.25), eye(0.5, 1, -0.25)};
  for (int draw = 0; draw < 2; ++draw) {
    for (int k = 0; k < 3; ++k)
      EXPECT_NEAR(placed[draw]->args[12 + k], expectedEye[draw][k], 1e-5) << draw << ", " << k;
  }

  // The update came after both draws.
  EXPECT_EQ(Fountain->age[0], 2.5);
  EXPECT_EQ(Fountain->age[1], -0.5);
  EXPECT_EQ(Fountain->totalTime, 0.5);
}

TEST_F(SceneFrame, ParticleBornInAFrameIsFirstDrawnTwoFramesLater) {
  SetUpScene(0);
  UseFountain(1);
  Place(0, 0.0f, 1.0f, 0.0f, 3.0, 2.9);

  struct Frame { double delta; std::size_t drawn; };
  // Drawn old, then reborn by the update; the next frame draws before its
  // update moves the age off 0, so only the frame after that shows it.
  const Frame frames[] = {{0.5, 2}, {0.1, 0}, {0.1, 2}};
  for (const Frame& frame : frames) {
    DeltaSeconds = frame.delta;
    glrec::Reset();
    DrawScene();
    EXPECT_EQ(CallsNamed("glGetFloatv").size(), frame.drawn) << frame.delta;
  }
  EXPECT_DOUBLE_EQ(Fountain->age[0], 0.2);
  EXPECT_GT(Fountain->lifetime[0], 2.0);
}

struct CameraCase {
  const char* name;
  std::vector<double> deltas;  // one frame each
  float distance;  // glTranslatef z
  float tilt;      // degrees about x
  float spin;      // degrees about y
};

void PrintTo(const CameraCase& c, std::ostream* os) { *os << c.name; }

class SceneCamera : public SceneFrame, public ::testing::WithParamInterface<CameraCase> {};

// The camera's three calls of the last frame: glTranslatef z, then the tilt
// and the spin in degrees.
struct CameraCalls {
  float distance = 0, tilt = 0, spin = 0;
};

CameraCalls RecordedCamera() {
  const std::vector<glrec::Call>& calls = glrec::Calls();
  CameraCalls camera;
  EXPECT_GE(calls.size(), 5u);
  if (calls.size() < 5) return camera;
  EXPECT_EQ(calls[2].name, "glTranslatef");
  EXPECT_EQ(calls[3].name, "glRotatef");
  EXPECT_EQ(calls[4].name, "glRotatef");
  EXPECT_EQ(calls[2].args, (std::vector<double>{0, 0, calls[2].args.at(2)}));
  EXPECT_EQ(std::vector<double>(calls[3].args.begin() + 1, calls[3].args.end()),
            (std::vector<double>{1, 0, 0}));
  EXPECT_EQ(std::vector<double>(calls[4].args.begin() + 1, calls[4].args.end()),
            (std::vector<double>{0, 1, 0}));
  camera.distance = static_cast<float>(calls[2].args[2]);
  camera.tilt = static_cast<float>(calls[3].args[0]);
  camera.spin = static_cast<float>(calls[4].args[0]);
  return camera;
}

TEST_P(SceneCamera, AdvancesBeforeItIsPlacedAndSpinsWithinOneTurn) {
  const CameraCase c = GetParam();
  SetUpScene(-1);
  glrec::SetRecording(false);
  for (std::size_t i = 0; i < c.deltas.size(); ++i) {
    if (i + 1 == c.deltas.size()) glrec::Reset();  // record only the last frame
    DeltaSeconds = c.deltas[i];
    DrawScene();
  }
  const CameraCalls camera = RecordedCamera();
  EXPECT_FLOAT_EQ(camera.distance, c.distance);
  EXPECT_FLOAT_EQ(camera.tilt, c.tilt);
  // Whole turns are dropped before the spin goes to OpenGL as a float, so
  // only the angle within a turn is compared: 2000 degrees arrive as 200.
  EXPECT_EQ(camera.spin, c.spin);
}

// A quarter turn of tilt (pi/2 at 0.6 rad/s) is a third of pi for the
// distance (0.4 rad/s): tilt 35, distance 3 - 0.5.
const double QuarterTiltSeconds = 3.14159265358979323846 / 1.2;

INSTANTIATE_TEST_SUITE_P(
    Frames, SceneCamera,
    ::testing::Values(
        CameraCase{"HighestTilt", {QuarterTiltSeconds}, -2.5f, 35.0f,
                   static_cast<float>(QuarterTiltSeconds * 20)},
        CameraCase{"HundredSecondsInOneFrame", {100.0},
                   static_cast<float>(std::cos(40.0) - 3),
                   static_cast<float>(std::sin(60.0) * 10 + 25), 200.0f},
        CameraCase{"HundredSecondsInManyFrames", std::vector<double>(1000, 0.1),
                   static_cast<float>(std::cos(40.0) - 3),
                   static_cast<float>(std::sin(60.0) * 10 + 25), 200.0f},
        CameraCase{"ExactlyOneTurn", {18.0}, static_cast<float>(std::cos(7.2) - 3),
                   static_cast<float>(std::sin(10.8) * 10 + 25), 0.0f}),
    [](const ::testing::TestParamInfo<CameraCase>& info) { return info.param.name; });

// The camera as it stands after `seconds` of running, with the values that
// DrawScene keeps set straight to where that many seconds would have taken
// them, one frame of `delta` short so that the next frame lands there.
void StartCameraAt(double seconds, double delta) {
  FrameState.CameraTiltPhase = (seconds - delta) * 0.6;
  FrameState.CameraSpin = (seconds - delta) * 20;
  FrameState.CameraDistancePhase = (seconds - delta) * 0.4;
}

// The ideal camera at a running time, worked out in long double from the
// time itself rather than from anything the frames have accumulated.
CameraCalls IdealCamera(long double seconds) {
  const long double turn = 2 * 3.14159265358979323846264338327950288L;
  CameraCalls ideal;
  ideal.distance = static_cast<float>(std::cos(std::fmod(seconds * 0.4L, turn)) - 3);
  ideal.tilt = static_cast<float>(std::sin(std::fmod(seconds * 0.6L, turn)) * 10 + 25);
  ideal.spin = static_cast<float>(std::fmod(seconds * 20, 360.0L));
  return ideal;
}

// How far the spin turned from one angle to the next, in (-180, 180].
double SpinStep(double from, double to) {
  double step = std::fmod(to - from, 360.0);
  if (step > 180) step -= 360;
  if (step <= -180) step += 360;
  return step;
}

class SceneCameraDays : public SceneFrame, public ::testing::WithParamInterface<int> {};

TEST_P(SceneCameraDays, TurnsSmoothlyAtSixtyFramesASecond) {
  // Two seconds about the day's mark, where the spin completes a turn.
  const double start = GetParam() * 86400.0 - 1;
  const double frame = 1.0 / 60;
  SetUpScene(-1);
  StartCameraAt(start, frame);
  DeltaSeconds = frame;

  double worstStep = 1.0 / 3;
  float previousSpin = 0;
  for (int k = 0; k < 120; ++k) {
    glrec::Reset();
    DrawScene();
    const CameraCalls camera = RecordedCamera();
    const CameraCalls ideal = IdealCamera(start + static_cast<long double>(k) / 60);
    EXPECT_NEAR(SpinStep(ideal.spin, camera.spin), 0.0, 1e-4) << "frame " << k;
    EXPECT_NEAR(camera.tilt, ideal.tilt, 1e-4) << "frame " << k;
    EXPECT_NEAR(camera.distance, ideal.distance, 1e-5) << "frame " << k;
    // Within a turn; a double just short of 360 may round to the float 360.
    EXPECT_GE(camera.spin, 0.0f) << "frame " << k;
    EXPECT_LE(camera.spin, 360.0f) << "frame " << k;
    if (k > 0) {
      const double step = SpinStep(previousSpin, camera.spin);
      if (std::fabs(step - 1.0 / 3) > std::fabs(worstStep - 1.0 / 3)) worstStep = step;
    }
    previousSpin = camera.spin;
  }
  EXPECT_NEAR(worstStep, 1.0 / 3, 0.001);
}

INSTANTIATE_TEST_SUITE_P(
    Running, SceneCameraDays, ::testing::Values(1, 5, 30),
    [](const ::testing::TestParamInfo<int>& info) {
      return std::to_string(info.param) + "Days";
    });

// Dropping whole turns must not move the picture of the first hours: each
// call gets the float the unwrapped values gave, or one a last bit away;
// the spin arrives as that float's angle within a turn, off by no more than
// the rounding of the large float (its last bit, 1/128 degree after an hour).
struct RunningTime {
  const char* name;
  double seconds;
};

void PrintTo(const RunningTime& t, std::ostream* os) { *os << t.name; }

class SceneCameraFirstHours : public SceneFrame,
                              public ::testing::WithParamInterface<RunningTime> {};

TEST_P(SceneCameraFirstHours, GivesThePictureOfUnwrappedAnglesToTheLastBit) {
  const double seconds = GetParam().seconds;
  const double frame = 1.0 / 60;
  SetUpScene(-1);
  StartCameraAt(seconds, frame);
  // What the frame accumulates before it places the camera, unwrapped.
  const double tiltPhase = FrameState.CameraTiltPhase + frame * 0.6;
  const double spin = FrameState.CameraSpin + frame * 20;
  const double distancePhase = FrameState.CameraDistancePhase + frame * 0.4;
  DeltaSeconds = frame;
  glrec::Reset();
  DrawScene();
  const CameraCalls camera = RecordedCamera();

  const float unwrappedDistance = static_cast<float>(std::cos(distancePhase) - 3);
  const float unwrappedTilt = static_cast<float>(std::sin(tiltPhase) * 10 + 25);
  const float unwrappedSpin = static_cast<float>(spin);
  const auto lastBit = [](float v) { return std::fabs(std::nextafter(v, 1e9f) - v); };
  EXPECT_NEAR(camera.distance, unwrappedDistance, lastBit(unwrappedDistance));
  EXPECT_NEAR(camera.tilt, unwrappedTilt, lastBit(unwrappedTilt));
  EXPECT_NEAR(SpinStep(unwrappedSpin, camera.spin), 0.0,
              lastBit(unwrappedSpin) / 2 + lastBit(camera.spin));
}

INSTANTIATE_TEST_SUITE_P(
    Running, SceneCameraFirstHours,
    ::testing::Values(RunningTime{"TwelveSeconds", 12.0},  // only the tilt has wrapped
                      RunningTime{"JustBeforeOneTurn", 17.9},
                      RunningTime{"HundredSeconds", 100.0},
                      RunningTime{"OneHour", 3600.0},
                      RunningTime{"ThreeHours", 3 * 3600.0},
                      RunningTime{"SixHours", 6 * 3600.0}),
    [](const ::testing::TestParamInfo<RunningTime>& info) { return info.param.name; });

}  // namespace
