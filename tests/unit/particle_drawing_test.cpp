// What the particle system sends to OpenGL, read back from the GL recorder.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "base/random.h"
#include "scene/particle_system.h"
#include "tests/support/gl_recorder.h"

namespace {

// One particle's state in a single value; Place copies it into the system's separate per-particle
// arrays, so a test can set up a particle in one brace list.
struct Particle {
  float start[3];
  float vel[3];
  double lifetime;
  double age;
};

// Writes index i of every per-particle array without a bounds check, so i must be below the count
// the system was constructed with.
void Place(ParticleSystem& system, int i, const Particle& p) {
  system.startX[i] = p.start[0];
  system.startY[i] = p.start[1];
  system.startZ[i] = p.start[2];
  system.velX[i] = p.vel[0];
  system.velY[i] = p.vel[1];
  system.velZ[i] = p.vel[2];
  system.lifetime[i] = p.lifetime;
  system.age[i] = p.age;
}

// The text of each recorded call with this name, in the order the calls were made.
std::vector<std::string> TextsNamed(const char* name) {
  std::vector<std::string> texts;
  for (const glrec::Call& call : glrec::Calls()) {
    if (call.name == name) texts.push_back(call.text);
  }
  return texts;
}

// Pointers to the recorder's own entries, so a test can compare raw numeric arguments exactly
// rather than their printed text; the tests read them straight after Draw, before any further GL
// call.
std::vector<const glrec::Call*> CallsNamed(const char* name) {
  std::vector<const glrec::Call*> calls;
  for (const glrec::Call& call : glrec::Calls()) {
    if (call.name == name) calls.push_back(&call);
  }
  return calls;
}

class ParticleDrawing : public ::testing::Test {
 protected:
  // Clearing the recorder first makes CallTexts and CallCount hold only what the test itself does.
  void SetUp() override { glrec::Reset(); }
};

TEST_F(ParticleDrawing, EachParticleIsOneColouredBillboardedQuadInItsOwnMatrix) {
  ParticleSystem system(3);
  // Half way through its life: exactly the mid colour.
  Place(system, 0, {{0.5f, 1.0f, -0.25f}, {1.0f, 2.0f, -1.0f}, 4.0, 2.0});
  // A lifetime of 0 with a negative age marks a particle still waiting to be born; it must emit no
  // calls at all, so the expected list has no block for it.
  Place(system, 1, {{9.0f, 9.0f, 9.0f}, {1.0f, 1.0f, 1.0f}, 0.0, -1.0});  // waiting
  Place(system, 2, {{0.0f, 0.0f, 0.0f}, {0.5f, 1.0f, 0.25f}, 4.0, 1.0});
  system.Draw();

  // The tail shared by every drawn particle: a textured square of half-size 0.03 around the
  // billboarded origin, then the pop that undoes the particle's push.
  const std::vector<std::string> quad = {
      "glBegin(GL_QUADS)",
      "glTexCoord2f(0, 0)", "glVertex2f(-0.03, -0.03)",
      "glTexCoord2f(1, 0)", "glVertex2f(0.03, -0.03)",
      "glTexCoord2f(1, 1)", "glVertex2f(0.03, 0.03)",
      "glTexCoord2f(0, 1)", "glVertex2f(-0.03, 0.03)",
      "glEnd()",
      "glPopMatrix()"};
  // Particle 0 traced: x = 1*2 + 0.5 = 2.5 and z = -1*2 - 0.25 = -2.25. Because the recorder's
  // modelview starts as identity, billboarding leaves only this translation in the loaded matrix.
  std::vector<std::string> expected = {
      "glColor3f(0.75, 0.75, 0.75)",
      "glPushMatrix()",
      "glTranslatef(2.5, 3, -2.25)",  // y = 2*2 + 1 - 0.5*2*2
      "glGetFloatv(GL_MODELVIEW_MATRIX)",
      "glLoadMatrixf(1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 2.5, 3, -2.25, 1)"};
  expected.insert(expected.end(), quad.begin(), quad.end());
  // Particle 2 at age 1: x = 0.5*1 + 0 = 0.5, y = 1*1 - 0.5*1*1 = 0.5, z = 0.25.
  const std::vector<std::string> second = {
      "glColor3f(0.875, 0.875, 0.875)",  // a quarter of the way: half white, half grey
      "glPushMatrix()",
      "glTranslatef(0.5, 0.5, 0.25)",
      "glGetFloatv(GL_MODELVIEW_MATRIX)",
      "glLoadMatrixf(1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0.5, 0.5, 0.25, 1)"};
  expected.insert(expected.end(), second.begin(), second.end());
  expected.insert(expected.end(), quad.begin(), quad.end());
  EXPECT_EQ(glrec::CallTexts(), expected);

  // Only the colour and texture coordinate are left behind.
  EXPECT_EQ(glrec::StackDepth(GL_MODELVIEW), 1);
  // Diagonal indices 0, 5, 10 and 15 are exactly those with k % 5 == 0, so the final loop checks
  // that the modelview is back to identity. glColor3f sets alpha to 1.
  EXPECT_FALSE(glrec::InsideBeginEnd());
  EXPECT_EQ(glrec::CurrentColor()[0], 0.875f);
  EXPECT_EQ(glrec::CurrentColor()[3], 1.0f);
  const float* top = glrec::TopMatrix(GL_MODELVIEW);
  for (int k = 0; k < 16; ++k) EXPECT_EQ(top[k], k % 5 == 0 ? 1.0f : 0.0f) << k;
}

struct LifeCase {
  const char* name;
  double lifetime;
  double age;
  bool drawn;
};

void PrintTo(const LifeCase& c, std::ostream* os) { *os << c.name; }

class ParticleDrawnWhen : public ::testing::TestWithParam<LifeCase> {
 protected:
  void SetUp() override { glrec::Reset(); }
};

TEST_P(ParticleDrawnWhen, InsideItsLife) {
  const LifeCase c = GetParam();
  ParticleSystem system(1);
  Place(system, 0, {{0, 1, 0}, {0, 0, 0}, c.lifetime, c.age});
  system.Draw();
  // A drawn particle costs 16 calls: colour, push, translate, get, load, then the 11 of the quad.
  EXPECT_EQ(glrec::CallCount(), c.drawn ? 16u : 0u);
}

// The boundaries are sharp: a particle shows only when 0 < age < lifetime and its remaining
// fraction, taken as a float, is below 1. So age 0, age 1e-9 and age equal to the lifetime are all
// hidden.
INSTANTIATE_TEST_SUITE_P(
    Ages, ParticleDrawnWhen,
    ::testing::Values(LifeCase{"Waiting", 0.0, -1.5, false},
                      LifeCase{"WaitOver", 0.0, 0.0, false},
                      LifeCase{"JustBorn", 3.0, 0.0, false},
                      // 1 - 1e-9/3 rounds to 1 as a float
                      LifeCase{"TooYoungToShow", 3.0, 1e-9, false},
                      LifeCase{"Young", 3.0, 1e-6, true},
                      LifeCase{"HalfWay", 3.0, 1.5, true},
                      LifeCase{"NearlyOver", 3.0, 2.999, true},
                      LifeCase{"Over", 3.0, 3.0, false},
                      LifeCase{"PastItsEnd", 3.0, 3.5, false}),
    [](const ::testing::TestParamInfo<LifeCase>& info) { return info.param.name; });

// With a lifetime of 4, F = 1 - age/4 is the fraction of life left, as the case comments show.
struct ColorCase {
  double age;  // of a lifetime of 4
  float rgb[3];
};

void PrintTo(const ColorCase& c, std::ostream* os) { *os << "age " << c.age << " of 4"; }

class ParticleColour : public ::testing::TestWithParam<ColorCase> {
 protected:
  void SetUp() override { glrec::Reset(); }
};

// Above F = 1/2 the colour mixes birth and mid, with weight 2F - 1 on birth. At age 0.5, F = 7/8
// gives weight 3/4, so the blue channel is 0.75*0.5 + 0.25*0.25 = 0.4375. Below F = 1/2 it mixes
// mid and death, with weight 2F on mid. At age 3 that weight is 1/2, so red is 0.5*0 + 0.5*0.5 =
// 0.25.
TEST_P(ParticleColour, BlendsBirthMidAndDeathChannelByChannel) {
  const ColorCase c = GetParam();
  ParticleSystem system(1);
  // Channels that differ, so that a mixed-up weight or channel shows.
  const float birth[3] = {1.0f, 0.0f, 0.5f};
  const float mid[3] = {0.0f, 1.0f, 0.25f};
  const float death[3] = {0.5f, 0.25f, 1.0f};
  for (int k = 0; k < 3; ++k) {
    system.birthColor[k] = birth[k];
    system.midColor[k] = mid[k];
    system.deathColor[k] = death[k];
  }
  Place(system, 0, {{0, 1, 0}, {0, 0, 0}, 4.0, c.age});
  system.Draw();
  const std::vector<const glrec::Call*> colours = CallsNamed("glColor3f");
  // Exactly one colour call per drawn particle; a second call would mean the colour is set inside
  // the quad.
  ASSERT_EQ(colours.size(), 1u);
  for (int k = 0; k < 3; ++k) EXPECT_EQ(colours[0]->args[k], c.rgb[k]) << "channel " << k;
}

INSTANTIATE_TEST_SUITE_P(
    ThroughLife, ParticleColour,
    ::testing::Values(ColorCase{0.5, {0.75f, 0.25f, 0.4375f}},   // F = 7/8
                      ColorCase{1.0, {0.5f, 0.5f, 0.375f}},      // F = 3/4
                      ColorCase{2.0, {0.0f, 1.0f, 0.25f}},       // F = 1/2: mid
                      ColorCase{3.0, {0.25f, 0.625f, 0.625f}},   // F = 1/4
                      ColorCase{3.5, {0.375f, 0.4375f, 0.8125f}}  // F = 1/8
                      ));

// The expected position is v*t + start - 0.5*t*t, evaluated in double and only then rounded to
// float.
TEST_F(ParticleDrawing, PositionIsWorkedOutInDoubleThenRounded) {
  // Values that a float computation would round differently.
  const std::vector<Particle> particles = {
      {{0.7f, 0.3f, -0.9f}, {0.1f, 1.7f, 0.3f}, 4.4, 1.3},
      {{0.123f, 1.1f, 0.456f}, {-0.77f, 0.9f, 0.11f}, 3.3, 0.7},
      {{-1.9f, 0.05f, 1.3f}, {0.31f, 2.3f, -0.21f}, 2.9, 2.1},
      {{0.333f, 0.777f, -0.555f}, {0.01f, 2.61f, 1.01f}, 4.1, 3.7},
  };
  ParticleSystem system(static_cast<int>(particles.size()));
  for (std::size_t i = 0; i < particles.size(); ++i) Place(system, static_cast<int>(i), particles[i]);
  system.Draw();

  const std::vector<const glrec::Call*> moves = CallsNamed("glTranslatef");
  ASSERT_EQ(moves.size(), particles.size());
  // This guards the data rather than the code: at least one particle must round differently when
  // computed in float. Otherwise a float implementation would also pass. z is not part of this
  // check.
  int floatWouldDiffer = 0;
  for (std::size_t i = 0; i < particles.size(); ++i) {
    const Particle& p = particles[i];
    const double t = p.age;
    const float x = static_cast<float>(static_cast<double>(p.vel[0]) * t + p.start[0]);
    const float y = static_cast<float>(static_cast<double>(p.vel[1]) * t + p.start[1] -
                                       0.5 * t * t);
    const float z = static_cast<float>(static_cast<double>(p.vel[2]) * t + p.start[2]);
    ASSERT_GT(y, 0.03f);  // above the floor: this case is about rounding only
    EXPECT_EQ(moves[i]->args[0], x) << "particle " << i;
    EXPECT_EQ(moves[i]->args[1], y) << "particle " << i;
    EXPECT_EQ(moves[i]->args[2], z) << "particle " << i;
    const float ft = static_cast<float>(t);
    const float fy = p.vel[1] * ft + p.start[1] - 0.5f * ft * ft;
    const float fx = p.vel[0] * ft + p.start[0];
    if (fx != x || fy != y) ++floatWouldDiffer;
  }
  EXPECT_GT(floatWouldDiffer, 0);
}

// Particle 0 falls to y = 0.2 - 0.5 = -0.3 and is lifted to the quad's half-size, 0.03, so it
// rests on the floor. x and z keep following their velocities, which is why the later copy is at
// 0.8 and -0.4. The grazing copy reaches 0.53125 - 0.5 = 0.03125, just above the floor, and stays
// there.
TEST_F(ParticleDrawing, BelowTheFloorItRestsAtHalfSizeAndKeepsSliding) {
  ParticleSystem system(3);
  const Particle falling = {{0.0f, 0.2f, 0.0f}, {0.4f, 0.0f, -0.2f}, 4.0, 1.0};
  Place(system, 0, falling);
  Particle later = falling;
  later.age = 2.0;
  Place(system, 1, later);
  Particle grazing = falling;  // just above the limit: left alone
  grazing.start[1] = 0.53125f;
  Place(system, 2, grazing);
  system.Draw();
  EXPECT_EQ(TextsNamed("glTranslatef"),
            (std::vector<std::string>{"glTranslatef(0.4, 0.03, -0.2)",
                                      "glTranslatef(0.8, 0.03, -0.4)",
                                      "glTranslatef(0.4, 0.03125, -0.2)"}));
}

// Camera matrices under which the sprite must still face the viewer.
struct CameraCase {
  const char* name;
  // Multiplies onto the current matrix; the cases are lambdas without captures, so they convert to
  // this plain function pointer.
  void (*apply)();
};

void PrintTo(const CameraCase& c, std::ostream* os) { *os << c.name; }

class ParticleBillboard : public ::testing::TestWithParam<CameraCase> {
 protected:
  // The camera is applied on top of identity and then snapshotted into camera_, so each test can
  // compare Draw's matrices against it.
  void SetUp() override {
    glrec::Reset();
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    GetParam().apply();
    for (int k = 0; k < 16; ++k) camera_[k] = glrec::TopMatrix(GL_MODELVIEW)[k];
  }
  float camera_[16];
};

TEST_P(ParticleBillboard, KeepsTheTranslationAndDropsTheRest) {
  ParticleSystem::Billboard();
  const float* m = glrec::TopMatrix(GL_MODELVIEW);
  // Elements 0 to 11 hold the rotation and scale columns of the column-major matrix, and Billboard
  // resets them to identity. Elements 12 to 15 hold the translation column and must pass through
  // unchanged.
  for (int k = 0; k < 12; ++k) EXPECT_EQ(m[k], k % 5 == 0 ? 1.0f : 0.0f) << k;
  for (int k = 12; k < 16; ++k) EXPECT_EQ(m[k], camera_[k]) << k;
}

// With velocity 0.5 for one second, y = 0.5 + 0.8 - 0.5 = 0.8, so the particle sits exactly at p.
TEST_P(ParticleBillboard, DrawnSpriteSitsAtTheParticleInEyeSpace) {
  ParticleSystem system(1);
  const float p[3] = {0.6f, 0.8f, -0.4f};
  // Rising at 0.5 for one second against gravity 0.5: back where it started.
  Place(system, 0, {{p[0], p[1], p[2]}, {0, 0.5f, 0}, 4.0, 1.0});
  system.Draw();
  const std::vector<const glrec::Call*> loads = CallsNamed("glLoadMatrixf");
  ASSERT_EQ(loads.size(), 1u);
  const std::vector<double>& m = loads[0]->args;
  for (int k = 0; k < 12; ++k) EXPECT_EQ(m[k], k % 5 == 0 ? 1.0 : 0.0) << k;
  for (int row = 0; row < 4; ++row) {
    double eye = camera_[12 + row];
    // Column-major product camera * (p, 1): element col*4 + row is row `row` of column `col`.
    for (int col = 0; col < 3; ++col) eye += camera_[col * 4 + row] * p[col];
    EXPECT_NEAR(m[12 + row], eye, 1e-5) << "row " << row;
  }
  // And the camera is back as it was.
  for (int k = 0; k < 16; ++k) EXPECT_EQ(glrec::TopMatrix(GL_MODELVIEW)[k], camera_[k]);
}

// Rotation, a mirroring negative scale and a non-uniform scale each leave a different upper 3x3.
// Billboard must discard all three so the sprite stays square and faces the viewer.
INSTANTIATE_TEST_SUITE_P(
    Cameras, ParticleBillboard,
    ::testing::Values(CameraCase{"Orbiting",
                                 [] {
                                   glTranslatef(0.0f, -0.5f, -6.0f);
                                   glRotatef(20.0f, 1.0f, 0.0f, 0.0f);
                                   glRotatef(137.0f, 0.0f, 1.0f, 0.0f);
                                 }},
                      CameraCase{"Mirrored",
                                 [] {
                                   glTranslatef(0.0f, -0.5f, -6.0f);
                                   glRotatef(20.0f, 1.0f, 0.0f, 0.0f);
                                   glScalef(1.0f, -1.0f, 1.0f);
                                 }},
                      CameraCase{"Scaled", [] { glScalef(2.0f, 3.0f, 0.5f); }}),
    [](const ::testing::TestParamInfo<CameraCase>& info) { return info.param.name; });

TEST_F(ParticleDrawing, EmptySystemMakesNoCallAndKeepsTheColour) {
  glColor3f(0.2f, 0.4f, 0.6f);
  const std::size_t before = glrec::CallCount();
  // Zero particles must not even set a colour, so the colour the caller set earlier is still
  // current afterwards.
  ParticleSystem system(0);
  system.Draw();
  EXPECT_EQ(glrec::CallCount(), before);
  EXPECT_EQ(glrec::CurrentColor()[1], 0.4f);
}

TEST_F(ParticleDrawing, DrawingTwiceWithoutUpdateDrawsTheSame) {
  ParticleSystem system(200);
  system.effect = 3;
  SeedRandom(11);
  system.Reset();
  for (int step = 0; step < 50; ++step) system.Update(0.05 + 0.01 * (step % 4));
  // This is the first number that seed 1 yields. If Draw consumed any random draws, the read after
  // two Draws would differ from it.
  const int nextDraw = [] {
    SeedRandom(1);
    return NextRandom();
  }();
  SeedRandom(1);

  system.Draw();
  const std::vector<std::string> first = glrec::CallTexts();
  glrec::Reset();
  system.Draw();
  // More than 50 particles' worth of calls, so the equality below is not a comparison of two
  // near-empty lists.
  EXPECT_GT(first.size(), 16u * 50);
  EXPECT_EQ(glrec::CallTexts(), first);
  EXPECT_EQ(NextRandom(), nextDraw);  // drawing spends no random draws
}

}  // namespace
