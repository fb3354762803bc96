#include "base/frame_clock.h"
#include "base/product_info.h"
#include "base/random.h"
#include "gl/bitmap_font.h"
#include "gl/gl_api.h"
#include "scene/scene.h"
#include "scene/scene_state.h"
#include "settings/settings.h"

namespace {

constexpr double ChangePeriod = 20.0;
constexpr double FadeSeconds = 1.25;
constexpr float FadeRate = 0.8f;  // 1 / FadeSeconds, as a float

bool AnyChangeAtRunTime() {
  return ChangesAtRunTime(Settings.FloorTexture) || ChangesAtRunTime(Settings.FountainColor) ||
         ChangesAtRunTime(Settings.FountainEffect);
}

void BeginWindowFractions() {
  glDisable(GL_DEPTH_TEST);
  glMatrixMode(GL_PROJECTION);
  glPushMatrix();
  glLoadIdentity();
  gluOrtho2D(0, 1, 0, 1);
  glMatrixMode(GL_MODELVIEW);
  glLoadIdentity();
  glPushMatrix();
  glDisable(GL_TEXTURE_2D);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  glEnable(GL_BLEND);
}

void EndWindowFractions() {
  glMatrixMode(GL_PROJECTION);
  glPopMatrix();
  glMatrixMode(GL_MODELVIEW);
  glPopMatrix();
  glEnable(GL_DEPTH_TEST);
  glDisable(GL_BLEND);
}

// New picks for the settings that change at run time, hidden behind the
// black veil, and a fresh start of the fountain. One draw per pick.
void ChangeScene() {
  if (ChangesAtRunTime(Settings.FloorTexture)) FloorIndex = NextRandom() % 4;
  if (ChangesAtRunTime(Settings.FountainColor)) Fountain->colorIndex = NextRandom() % 4;
  if (ChangesAtRunTime(Settings.FountainEffect)) Fountain->effect = NextRandom() % 6;
  Fountain->Reset();
}

void RunTimedChange() {
  FrameState.ChangeTimer += DeltaSeconds;
  const float alpha = VeilAlpha(FrameState.ChangeTimer);
  if (alpha >= 0) {
    glColor4f(0.0f, 0.0f, 0.0f, alpha);
    glBegin(GL_QUADS);
    glVertex2f(0.0f, 0.0f);
    glVertex2f(1.0f, 0.0f);
    glVertex2f(1.0f, 1.0f);
    glVertex2f(0.0f, 1.0f);
    glEnd();
  }
  if (FrameState.ChangeTimer > ChangePeriod) {
    FrameState.ChangeTimer -= ChangePeriod;
    ChangeScene();
    // A frame longer than a whole period (a machine resumed from sleep, a
    // debugger) has changed once behind black; a fresh period fades in from
    // there, whatever the timer held before, rather than changing again on
    // the next frame or on every frame until the timer is back inside one.
    if (DeltaSeconds > ChangePeriod) FrameState.ChangeTimer = 0.0;
  }
}

void DrawPanel(float offset) {
  const float left = offset + 0.48f;
  const float right = offset + 0.99f;
  glBegin(GL_QUADS);
  glColor4f(0.0f, 0.0f, 0.3f, 0.5f);
  glVertex2f(left, 0.175f);
  glVertex2f(right, 0.175f);
  glColor4f(0.25f, 0.25f, 1.0f, 0.5f);
  glVertex2f(right, 0.05f);
  glVertex2f(left, 0.05f);
  glEnd();
  glDisable(GL_BLEND);
  glBegin(GL_LINE_LOOP);
  glColor3f(0.8f, 0.8f, 0.8f);
  glVertex2f(left, 0.175f);
  glVertex2f(right, 0.175f);
  glVertex2f(right, 0.05f);
  glVertex2f(left, 0.05f);
  glEnd();
}

}  // namespace

float VeilAlpha(double changeTimer) {
  if (changeTimer < FadeSeconds) return static_cast<float>((FadeSeconds - changeTimer) * FadeRate);
  if (changeTimer > ChangePeriod - FadeSeconds) {
    return static_cast<float>((FadeSeconds - (ChangePeriod - changeTimer)) * FadeRate);
  }
  return -1.0f;
}

float InfoPresence(double infoPhase) {
  float c = static_cast<float>(infoPhase);
  if (infoPhase > 2) {
    c = 0.0f;
  } else if (c > 1) {
    c = 2 - c;
  }
  return c;
}

float PanelOffset(float presence) {
  return static_cast<float>((1 - presence) * (1 - presence) * 0.55);
}

void DrawOverlays() {
  BeginWindowFractions();
  if (AnyChangeAtRunTime()) RunTimedChange();

  const float presence = InfoPresence(FrameState.InfoPhase);
  FrameState.InfoPhase += DeltaSeconds * 0.15;  // after the presence is taken
  const float offset = PanelOffset(presence);
  DrawPanel(offset);
  EndWindowFractions();

  // Additive text: its brightness is the panel's presence.
  glColor3f(presence, presence, presence);
  glPushMatrix();
  Font.SetScale(1.25f, 1.25f);
  Font.Print(offset + 0.5f, 0.85f, LUMIVANE_INFO_TEXT);
  glPopMatrix();

  if (Settings.ShowFPS) {
    glDisable(GL_DEPTH_TEST);
    glColor3f(1.0f, 1.0f, 1.0f);
    Font.SetScale(1.0f, 1.0f);
    Font.Print(0.0f, 0.0f, "FPS:%.0f", AverageFps);
    glEnable(GL_DEPTH_TEST);
  }
}
