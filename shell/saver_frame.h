#pragma once

// One frame, the same on every platform: the clock's tick, then the scene and
// its overlays. The platform's main loop presents it afterwards.
void DrawSaverFrame();
