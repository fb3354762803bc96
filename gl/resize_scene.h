#pragma once

// Fits the viewport and a 45-degree perspective to a client area in pixels;
// a height of 0 counts as 1.
void ResizeScene(int width, int height);
