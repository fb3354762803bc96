// The fountain scene as the shell sees it.
#pragma once

// Sets up everything the frames draw; needs a current rendering context.
// Always true.
bool InitScene();

// Draws one frame: the scene, then the overlays.
void DrawScene();
