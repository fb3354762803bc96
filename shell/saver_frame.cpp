/*
 * Draws one frame: advances the frame clock, then draws the scene.
 */
#include "shell/saver_frame.h"

#include "base/frame_clock.h"
#include "scene/scene.h"

void DrawSaverFrame() {
  TickClock();
  DrawScene();
}
