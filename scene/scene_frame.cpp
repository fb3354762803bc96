#include <cmath>

#include "base/frame_clock.h"
#include "gl/gl_api.h"
#include "scene/periodic.h"
#include "scene/scene.h"
#include "scene/scene_state.h"

SceneFrameState FrameState;

namespace {

// Whole turns are dropped as the camera advances: the spin reaches OpenGL as
// a float, which would turn in coarse, uneven steps after a day or two.
void PlaceCamera() {
  FrameState.CameraTiltPhase =
      WithinPeriod(FrameState.CameraTiltPhase + DeltaSeconds * 0.6, FullTurnRadians);
  FrameState.CameraSpin =
      WithinPeriod(FrameState.CameraSpin + DeltaSeconds * 20, FullTurnDegrees);
  FrameState.CameraDistancePhase =
      WithinPeriod(FrameState.CameraDistancePhase + DeltaSeconds * 0.4, FullTurnRadians);
  glTranslatef(0.0f, 0.0f, static_cast<float>(std::cos(FrameState.CameraDistancePhase) - 3));
  glRotatef(static_cast<float>(std::sin(FrameState.CameraTiltPhase) * 10 + 25), 1.0f, 0.0f,
            0.0f);
  glRotatef(static_cast<float>(FrameState.CameraSpin), 0.0f, 1.0f, 0.0f);
}

// The particles mirrored in the floor: added to the picture but writing no
// depth, so that the surround and the floor are blended over them.
void DrawReflection() {
  glEnable(GL_TEXTURE_2D);
  glDepthMask(GL_FALSE);
  glPushMatrix();
  glBlendFunc(GL_ONE, GL_ONE);
  glEnable(GL_BLEND);
  ParticleTextures[Fountain->colorIndex].Bind();
  glScalef(1.0f, -1.0f, 1.0f);
  Fountain->Draw();
  glPopMatrix();
  glDepthMask(GL_TRUE);
}

// Eight 4 x 4 squares around the floor, three quarters black.
void DrawSurround() {
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  glDisable(GL_TEXTURE_2D);
  glColor4f(0.0f, 0.0f, 0.0f, 0.75f);
  glBegin(GL_QUADS);
  for (int a = -2; a <= 2; a += 2) {
    for (int b = -2; b <= 2; b += 2) {
      if (a == 0 && b == 0) continue;
      glVertex3f(static_cast<float>(2 * b - 2), 0.0f, static_cast<float>(2 * a - 2));
      glVertex3f(static_cast<float>(2 * b + 2), 0.0f, static_cast<float>(2 * a - 2));
      glVertex3f(static_cast<float>(2 * b + 2), 0.0f, static_cast<float>(2 * a + 2));
      glVertex3f(static_cast<float>(2 * b - 2), 0.0f, static_cast<float>(2 * a + 2));
    }
  }
  glEnd();
}

// The floor image once over the floor square, letting a quarter of the
// reflection through.
void DrawFloor() {
  glEnable(GL_TEXTURE_2D);
  FloorTextures[FloorIndex].Bind();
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

// Additive and without the depth test: particles never hide one another.
void DrawParticles() {
  glBlendFunc(GL_ONE, GL_ONE);
  glDisable(GL_DEPTH_TEST);
  ParticleTextures[Fountain->colorIndex].Bind();
  Fountain->Draw();
  glEnable(GL_DEPTH_TEST);
  glDisable(GL_BLEND);
}

}  // namespace

void DrawScene() {
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  glPushMatrix();
  PlaceCamera();
  DrawReflection();
  DrawSurround();
  DrawFloor();
  DrawParticles();
  // After both draws: a frame shows the fountain as the last update left it.
  Fountain->Update(DeltaSeconds);
  glPopMatrix();

  DrawOverlays();
}
