/*
 * Draws a fountain whose sprites move on a closed form of time. InitReferenceScene needs a current
 * context; it sets fixed GL state, loads both textures and fills the shared sprite table once from
 * a fixed seed. Each DrawReferenceScene then places the camera, draws the sprites mirrored below y
 * = 0, lays the dark surround and the floor over that reflection, and draws the sprites again on
 * top.
 */
#include "tools/reference/reference_scene.h"

#include <cmath>

#include "base/random.h"
#include "gl/gl_api.h"
#include "gl/texture.h"

namespace {

// Half the side of each sprite quad, and the lowest height a sprite's centre may fall to, so its
// lower edge stays at the floor.
constexpr float HalfSize = 0.03f;
constexpr float Gravity = 0.5f;

// One sprite's flight, fixed for the run: it repeats the same parabola every
// lifetime, starting phase seconds into it, so every sprite is alive in every
// frame, as in a fountain in full flow.
struct Sprite {
  float velX, velY, velZ;
  double lifetime;
  double phase;
};

Sprite Sprites[ReferenceSpriteCount];
Texture SpriteTexture;
Texture FloorTexture;

double Uniform(double x) { return NextRandom() * (1.0 / 32768.0) * x; }

// The spread of the saver's "Normal fountain": a near-vertical jet at 2 to 3
// units per second, lives of 2.5 to 4.5 seconds.
void MakeSprites() {
  SeedRandom(1);
  for (Sprite& sprite : Sprites) {
    const double speed = Uniform(1.0) + 2.0;
    const double azimuth = Uniform(6.2831855);
    const double elevation = Uniform(0.19634955) + 1.5707964;
    // Every component is scaled by half the drawn speed, so the velocity's length is speed / 2: a
    // speed of 2.4 gives 1.2 units per second.
    const double half = speed * 0.5;
    sprite.velX = static_cast<float>(std::cos(elevation) * half * std::cos(azimuth));
    sprite.velY = static_cast<float>(std::sin(elevation) * half);
    sprite.velZ = static_cast<float>(std::cos(elevation) * half * std::sin(azimuth));
    sprite.lifetime = Uniform(2.0) + 2.5;
    sprite.phase = Uniform(sprite.lifetime);
  }
}

// Same matrix work per sprite as the saver: read back, strip, load.
void Billboard() {
  // Keeps the translation in m[12] to m[14] but puts an identity in the upper 3 x 3, so the quad
  // faces the viewer unrotated and unscaled, even under the mirror's y scale.
  GLfloat m[16];
  glGetFloatv(GL_MODELVIEW_MATRIX, m);
  m[0] = 1.0f;
  m[1] = 0.0f;
  m[2] = 0.0f;
  m[3] = 0.0f;
  m[4] = 0.0f;
  m[5] = 1.0f;
  m[6] = 0.0f;
  m[7] = 0.0f;
  m[8] = 0.0f;
  m[9] = 0.0f;
  m[10] = 1.0f;
  m[11] = 0.0f;
  glLoadMatrixf(m);
}

void DrawSprites(double seconds, int spriteCount) {
  const float s = HalfSize;
  for (int i = 0; i < spriteCount; ++i) {
    const Sprite& sprite = Sprites[i];
    // Wraps time into [0, lifetime): lifetime 3 and phase 1 at 10 seconds give t = 2.
    const double t = std::fmod(seconds + sprite.phase, sprite.lifetime);
    const float fraction = static_cast<float>(1.0 - t / sprite.lifetime);
    // White through grey to black, as the saver fades its particles.
    const float grey = fraction < 0.5f
                           ? 0.75f * (2.0f * fraction)
                           : (fraction - 0.5f) * 2.0f + 0.75f * ((1.0f - fraction) * 2.0f);
    // fraction runs from 1 at birth to 0 at the end; grey is 1 at fraction 1, 0.75 at 0.5 and
    // 0.375 at 0.25, so it falls by 0.25 over the first half of life and by 0.75 over the second.
    glColor3f(grey, grey, grey);

    const float x = static_cast<float>(sprite.velX * t);
    float y = static_cast<float>(sprite.velY * t - Gravity * t * t);
    const float z = static_cast<float>(sprite.velZ * t);
    if (y < HalfSize) y = HalfSize;

    glPushMatrix();
    glTranslatef(x, y, z);
    Billboard();
    glBegin(GL_QUADS);
    glTexCoord2f(0.0f, 0.0f);
    glVertex2f(-s, -s);
    glTexCoord2f(1.0f, 0.0f);
    glVertex2f(s, -s);
    glTexCoord2f(1.0f, 1.0f);
    glVertex2f(s, s);
    glTexCoord2f(0.0f, 1.0f);
    glVertex2f(-s, s);
    glEnd();
    glPopMatrix();
  }
}

void DrawSurround() {
  glColor4f(0.0f, 0.0f, 0.0f, 0.75f);
  glBegin(GL_QUADS);
  for (int a = -2; a <= 2; a += 2) {
    for (int b = -2; b <= 2; b += 2) {
      if (a == 0 && b == 0) continue;
      // Eight 4 x 4 squares around the centre cover -6 to 6 in x and z except the middle -2 to 2,
      // where the floor lies.
      glVertex3f(static_cast<float>(2 * b - 2), 0.0f, static_cast<float>(2 * a - 2));
      glVertex3f(static_cast<float>(2 * b + 2), 0.0f, static_cast<float>(2 * a - 2));
      glVertex3f(static_cast<float>(2 * b + 2), 0.0f, static_cast<float>(2 * a + 2));
      glVertex3f(static_cast<float>(2 * b - 2), 0.0f, static_cast<float>(2 * a + 2));
    }
  }
  glEnd();
}

void DrawFloor() {
  glColor4f(1.0f, 1.0f, 1.0f, 0.75f);
  glBegin(GL_QUADS);
  glTexCoord2f(0.0f, 0.0f);
  glVertex3f(-2.0f, 0.0f, -2.0f);
  glTexCoord2f(1.0f, 0.0f);
  glVertex3f(2.0f, 0.0f, -2.0f);
  glTexCoord2f(1.0f, 1.0f);
  glVertex3f(2.0f, 0.0f, 2.0f);
  glTexCoord2f(0.0f, 1.0f);
  glVertex3f(-2.0f, 0.0f, 2.0f);
  glEnd();
}

}  // namespace

void InitReferenceScene() {
  glEnable(GL_DEPTH_TEST);
  glEnable(GL_TEXTURE_2D);
  glPolygonMode(GL_FRONT_AND_BACK, GL_FILL);
  glShadeModel(GL_SMOOTH);
  glClearColor(0.0f, 0.0f, 0.0f, 0.0f);
  glDepthFunc(GL_LEQUAL);
  // The saver's red sprite on its metal floor.
  SpriteTexture.Load("res:IDR_REDTEXTURE");
  FloorTexture.Load("res:IDR_METALTEXTURE");
  MakeSprites();
}

void DrawReferenceScene(double seconds, int spriteCount) {
  if (spriteCount < 0) spriteCount = 0;
  if (spriteCount > ReferenceSpriteCount) spriteCount = ReferenceSpriteCount;
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  glPushMatrix();
  // The saver's orbit: 0.6 rad/s tilt, 20 deg/s spin, 0.4 rad/s distance.
  glTranslatef(0.0f, 0.0f, static_cast<float>(std::cos(seconds * 0.4) - 3));
  glRotatef(static_cast<float>(std::sin(seconds * 0.6) * 10 + 25), 1.0f, 0.0f, 0.0f);
  glRotatef(static_cast<float>(seconds * 20), 0.0f, 1.0f, 0.0f);

  glEnable(GL_TEXTURE_2D);
  // The mirrored pass writes no depth, so the reflection cannot hide the floor or the upper
  // sprites; additive blending makes the order the sprites are drawn in irrelevant.
  glDepthMask(GL_FALSE);
  glPushMatrix();
  glBlendFunc(GL_ONE, GL_ONE);
  glEnable(GL_BLEND);
  SpriteTexture.Bind();
  // Mirrors y so the reflection falls below the floor; Billboard keeps the mirrored position but
  // undoes the flip of the quad.
  glScalef(1.0f, -1.0f, 1.0f);
  DrawSprites(seconds, spriteCount);
  glPopMatrix();
  glDepthMask(GL_TRUE);

  // The surround's alpha of 0.75 leaves a quarter of the reflection showing through it.
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  glDisable(GL_TEXTURE_2D);
  DrawSurround();

  glEnable(GL_TEXTURE_2D);
  FloorTexture.Bind();
  DrawFloor();

  glBlendFunc(GL_ONE, GL_ONE);
  // Depth test off, so no upper sprite is hidden by the floor.
  glDisable(GL_DEPTH_TEST);
  SpriteTexture.Bind();
  DrawSprites(seconds, spriteCount);
  glEnable(GL_DEPTH_TEST);
  glDisable(GL_BLEND);
  glPopMatrix();
}

void DrawEmptyFrame() { glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT); }
