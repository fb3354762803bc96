/*
 * Applies the shared starting OpenGL state to whichever context is current.
 */
#include "gl/gl_state.h"

#include "gl/gl_api.h"

void SetInitialGLState() {
  glEnable(GL_DEPTH_TEST);
  glEnable(GL_TEXTURE_2D);
  glPolygonMode(GL_FRONT_AND_BACK, GL_FILL);
  glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
}
