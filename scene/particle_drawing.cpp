#include "gl/gl_api.h"
#include "scene/particle_system.h"

void ParticleSystem::Draw() const {
  const float s = halfSize;
  for (std::int32_t i = 0; i < count; ++i) {
    if (lifetime[i] == 0.0) continue;  // still waiting for its birth
    const double left = 1.0 - age[i] / lifetime[i];
    const float fraction = static_cast<float>(left);
    // Just born rounds to 1 and is skipped until the next update moves it.
    if (!(left > 0.0) || !(fraction < 1.0f)) continue;

    // White through grey to black; additive blending makes black vanish.
    float color[3];
    for (int c = 0; c < 3; ++c) {
      if (fraction < 0.5f) {
        color[c] = midColor[c] * (2.0f * fraction) +
                   deathColor[c] * ((0.5f - fraction) * 2.0f);
      } else {
        color[c] = birthColor[c] * ((fraction - 0.5f) * 2.0f) +
                   midColor[c] * ((1.0f - fraction) * 2.0f);
      }
    }
    glColor3f(color[0], color[1], color[2]);

    // Ballistic path in double; below the sprite's half size it rests on the
    // floor and keeps sliding in x and z.
    const double t = age[i];
    const float x = static_cast<float>(velX[i] * t + startX[i]);
    float y = static_cast<float>(velY[i] * t + startY[i] - gravity * t * t);
    const float z = static_cast<float>(velZ[i] * t + startZ[i]);
    if (y < halfSize) y = halfSize;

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

void ParticleSystem::Billboard() {
  // Column-major: columns 0..2 hold rotation and scale, column 3 the
  // translation. Keeping only the translation leaves the sprite facing the
  // viewer, unscaled and unflipped even under the mirror pass.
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
