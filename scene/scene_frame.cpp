#include "gl/gl_api.h"
#include "scene/scene.h"

bool InitScene() { return true; }

void DrawScene() { glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT); }
