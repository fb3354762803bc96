// The values that DrawScene keeps from frame to frame. Only the scene's own
// files and tests use them.
#pragma once

struct SceneFrameState {
  double CameraTiltPhase = 0.0;      // radians in [0, 2 pi); tilt 25 + 10 sin(phase) degrees
  double CameraSpin = 0.0;           // degrees in [0, 360)
  double CameraDistancePhase = 0.0;  // radians in [0, 2 pi); distance 3 - cos(phase)
  double ChangeTimer = 0.0;          // seconds into the 20-second change period
  double InfoPhase = 0.0;            // 0..1 slides the panel in, 1..2 out
};

extern SceneFrameState FrameState;

// The overlay pass: timed change, info panel and text, frame counter.
void DrawOverlays();

// Veil opacity for a change timer: fading in over the first 1.25 seconds and
// out over the last 1.25 of a period; negative when there is no veil.
float VeilAlpha(double changeTimer);

// The panel's presence c (0 hidden, 1 fully in) for an info phase.
float InfoPresence(double infoPhase);

// How far right of its resting place the panel is for a presence c.
float PanelOffset(float presence);
