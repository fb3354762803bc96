// How many buffer pixels a Wayland surface needs to be sharp. A compositor
// sizes surfaces in logical units; the scene is drawn, and ResizeScene told,
// in the buffer's real pixels: the logical size times the output's integer
// scale, or times a fractional scale that the compositor states in 120ths.
#pragma once

struct BufferSize {
  int width;
  int height;
};

// The buffer for a surface of logicalWidth x logicalHeight. scale120 > 0
// (a fractional scale) wins over the integer scale; a scale below 1 counts
// as 1. Fractional sizes round half away from zero, as the protocol asks,
// and no side is ever below one pixel.
BufferSize ScaledBufferSize(int logicalWidth, int logicalHeight, int scale, int scale120);
