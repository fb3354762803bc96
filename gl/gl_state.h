#pragma once

// The OpenGL state every new rendering context starts from, on every
// platform: depth test and texturing on, filled polygons, opaque black clear.
void SetInitialGLState();
