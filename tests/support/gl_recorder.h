// A stand-in for OpenGL and GLU in native tests. It defines the entry points
// the program uses, records every call with its arguments, and keeps a small
// model of the state (matrix stacks, enabled capabilities, current colour,
// bound texture) so that glGetFloatv of a matrix answers as a real
// implementation would.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "gl/gl_api.h"

namespace glrec {

struct Call {
  std::string name;
  std::vector<double> args;         // every argument as a number
  std::string text;                 // "glEnable(GL_BLEND)", enums by name
  std::vector<unsigned char> data;  // pixels handed to gluBuild2DMipmaps
};

// Forgets every call and puts the model back to a fresh context.
void Reset();

// With recording off, calls still drive the model and the counter but store
// nothing, so the recorder itself allocates nothing (benchmarks, allocation
// checks). On by default.
void SetRecording(bool on);

const std::vector<Call>& Calls();
// The recorded calls as text, one entry per call.
std::vector<std::string> CallTexts();
// Calls made since the last Reset, recorded or not.
std::size_t CallCount();

// Model queries.
const float* TopMatrix(GLenum mode);  // GL_MODELVIEW or GL_PROJECTION
int StackDepth(GLenum mode);          // 1 when nothing is pushed
GLenum CurrentMatrixMode();
bool IsEnabled(GLenum capability);
const float* CurrentColor();          // r, g, b, a
const float* CurrentTexCoord();       // s, t
GLuint BoundTexture();
bool InsideBeginEnd();
bool DepthMask();
GLenum BlendSource();
GLenum BlendDestination();
GLenum TextureEnvMode();

// Formats a float as the shortest decimal that reads back as the same float;
// the recorder's call texts use it.
std::string FormatFloat(float value);
std::string FormatDouble(double value);

}  // namespace glrec
