/*
 * Defines the GL and GLU entry points with C linkage, so code linked against this file calls them
 * in place of a driver. Each entry point first goes through Record, which counts the call and,
 * unless recording is off, stores its name, numeric arguments, formatted text and any pixel bytes.
 * It then updates the file-wide Model. Matrix calls multiply the top of the stack picked by the
 * current matrix mode, so glGetFloatv and TopMatrix report the composed result. Tests call Reset
 * before the code under test so that counts and queries start from a fresh context.
 */
#include "tests/support/gl_recorder.h"

#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <set>

namespace glrec {
namespace {

using Matrix = std::array<float, 16>;

// Matrices are column-major throughout: element col*4+row, so a translation sits in elements 12,
// 13 and 14.
constexpr Matrix Identity = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

// Reset assigns a default-built Model, so these initial values are exactly what a test sees right
// after Reset.
struct Model {
  std::vector<Matrix> modelview{Identity};
  std::vector<Matrix> projection{Identity};
  GLenum matrixMode = GL_MODELVIEW;
  // Kept as a set, so enabling twice is a no-op and disabling something never enabled changes
  // nothing.
  std::set<GLenum> enabled{GL_DITHER, GL_MULTISAMPLE};
  float color[4] = {1, 1, 1, 1};
  float texCoord[2] = {0, 0};
  GLuint boundTexture = 0;
  // Names start at 1 and only grow, so glGenTextures never hands out 0 and never reuses a name
  // until Reset.
  GLuint nextTextureName = 1;
  bool insideBeginEnd = false;
  bool depthMask = true;
  GLenum blendSource = GL_ONE;
  GLenum blendDestination = GL_ZERO;
  GLenum textureEnvMode = GL_MODULATE;
};

Model State;
std::vector<Call> Recorded;
// Counts every call, including those made while Recording is false; CallCount returns it.
std::size_t Count = 0;
bool Recording = true;

// How an argument is shown in a call's text.
enum class Kind { Float, Double, Int, Enum, Bits, Bool };

// Every argument is carried as a double; 32-bit ints and enums fit exactly, and Kind decides how
// the value is printed.
struct Arg {
  Kind kind;
  double value;
};

// Returns nullptr for unlisted values, which FormatArg then prints in hex.
const char* EnumName(unsigned value) {
  switch (value) {
    case GL_DEPTH_TEST: return "GL_DEPTH_TEST";
    case GL_TEXTURE_2D: return "GL_TEXTURE_2D";
    case GL_BLEND: return "GL_BLEND";
    case GL_FRONT_AND_BACK: return "GL_FRONT_AND_BACK";
    case GL_FILL: return "GL_FILL";
    case GL_QUADS: return "GL_QUADS";
    case GL_LINE_LOOP: return "GL_LINE_LOOP";
    case GL_MODELVIEW: return "GL_MODELVIEW";
    case GL_PROJECTION: return "GL_PROJECTION";
    case GL_MODELVIEW_MATRIX: return "GL_MODELVIEW_MATRIX";
    case GL_PROJECTION_MATRIX: return "GL_PROJECTION_MATRIX";
    case GL_SRC_ALPHA: return "GL_SRC_ALPHA";
    case GL_ONE_MINUS_SRC_ALPHA: return "GL_ONE_MINUS_SRC_ALPHA";
    case GL_LEQUAL: return "GL_LEQUAL";
    case GL_LESS: return "GL_LESS";
    case GL_SMOOTH: return "GL_SMOOTH";
    case GL_FLAT: return "GL_FLAT";
    case GL_UNPACK_ALIGNMENT: return "GL_UNPACK_ALIGNMENT";
    case GL_TEXTURE_WRAP_S: return "GL_TEXTURE_WRAP_S";
    case GL_TEXTURE_WRAP_T: return "GL_TEXTURE_WRAP_T";
    case GL_TEXTURE_MAG_FILTER: return "GL_TEXTURE_MAG_FILTER";
    case GL_TEXTURE_MIN_FILTER: return "GL_TEXTURE_MIN_FILTER";
    case GL_REPEAT: return "GL_REPEAT";
    case GL_LINEAR: return "GL_LINEAR";
    case GL_TEXTURE_ENV: return "GL_TEXTURE_ENV";
    case GL_TEXTURE_ENV_MODE: return "GL_TEXTURE_ENV_MODE";
    case GL_MODULATE: return "GL_MODULATE";
    case GL_LUMINANCE: return "GL_LUMINANCE";
    case GL_RGB: return "GL_RGB";
    case GL_RGBA: return "GL_RGBA";
    case GL_UNSIGNED_BYTE: return "GL_UNSIGNED_BYTE";
    case GL_CURRENT_COLOR: return "GL_CURRENT_COLOR";
    default: return nullptr;
  }
}

std::string FormatArg(const Arg& arg) {
  switch (arg.kind) {
    case Kind::Float: return FormatFloat(static_cast<float>(arg.value));
    case Kind::Double: return FormatDouble(arg.value);
    case Kind::Int: return std::to_string(static_cast<long long>(arg.value));
    case Kind::Bool: return arg.value != 0 ? "GL_TRUE" : "GL_FALSE";
    case Kind::Enum: {
      const unsigned value = static_cast<unsigned>(arg.value);
      // 0 and 1 are named GL_ZERO and GL_ONE before the table is consulted, so glBlendFunc(GL_ONE,
      // GL_ZERO) reads as such; an unlisted enum such as 0x8370 prints as "0x8370".
      if (value == GL_ZERO) return "GL_ZERO";
      if (value == GL_ONE) return "GL_ONE";
      if (const char* name = EnumName(value)) return name;
      char hex[16];
      std::snprintf(hex, sizeof hex, "0x%X", value);
      return hex;
    }
    // Names only the three clear bits, joined by '|': mask 0x4100 becomes
    // "GL_COLOR_BUFFER_BIT|GL_DEPTH_BUFFER_BIT". Any other bits are dropped, and a mask naming
    // none prints "0".
    case Kind::Bits: {
      const unsigned value = static_cast<unsigned>(arg.value);
      std::string text;
      const auto add = [&](unsigned bit, const char* name) {
        if (value & bit) text += (text.empty() ? "" : "|") + std::string(name);
      };
      add(GL_COLOR_BUFFER_BIT, "GL_COLOR_BUFFER_BIT");
      add(GL_DEPTH_BUFFER_BIT, "GL_DEPTH_BUFFER_BIT");
      add(GL_STENCIL_BUFFER_BIT, "GL_STENCIL_BUFFER_BIT");
      return text.empty() ? "0" : text;
    }
  }
  // Reached only for a Kind outside the enum.
  return "?";
}

void Record(const char* name, std::initializer_list<Arg> args,
            const void* data = nullptr, std::size_t dataSize = 0) {
  // The counter rises before the Recording check, which is what lets CallCount include unrecorded
  // calls.
  ++Count;
  if (!Recording) return;
  Call call;
  call.name = name;
  call.text = std::string(name) + "(";
  bool first = true;
  for (const Arg& arg : args) {
    call.args.push_back(arg.value);
    call.text += (first ? "" : ", ") + FormatArg(arg);
    first = false;
  }
  call.text += ")";
  // Pixel bytes are copied only when both a pointer and a nonzero size are given, so the Call owns
  // its data.
  if (data != nullptr && dataSize > 0) {
    const auto* bytes = static_cast<const unsigned char*>(data);
    call.data.assign(bytes, bytes + dataSize);
  }
  Recorded.push_back(std::move(call));
}

// Tags for how an argument is printed; Bool and Bits arguments are built inline at their call
// sites.
Arg F(float v) { return {Kind::Float, v}; }
Arg D(double v) { return {Kind::Double, v}; }
Arg I(long long v) { return {Kind::Int, static_cast<double>(v)}; }
Arg E(GLenum v) { return {Kind::Enum, static_cast<double>(v)}; }

// Any mode other than GL_PROJECTION selects the modelview stack.
std::vector<Matrix>& Stack(GLenum mode) {
  return mode == GL_PROJECTION ? State.projection : State.modelview;
}

Matrix& Top() { return Stack(State.matrixMode).back(); }

// Top = Top × m, as glMultMatrix does (column-major).
void MultiplyTop(const Matrix& m) {
  // The top is copied first because the product is written back into that same matrix.
  const Matrix a = Top();
  Matrix r{};
  for (int col = 0; col < 4; ++col)
    for (int row = 0; row < 4; ++row) {
      float sum = 0;
      // r = a × m, so m acts on vertices before the existing transform. For example, glTranslatef
      // followed by glScalef scales first and then translates.
      for (int k = 0; k < 4; ++k) sum += a[k * 4 + row] * m[col * 4 + k];
      r[col * 4 + row] = sum;
    }
  Top() = r;
}

// Parsing with strtof for floats judges the text against float rounding. For 0.1f, "0.1" parses
// back to 0.1f and passes, whereas strtod would yield a double unequal to the promoted float.
template <typename T>
bool RoundTrips(const char* text, T value) {
  if constexpr (sizeof(T) == sizeof(float)) {
    return std::strtof(text, nullptr) == value;
  } else {
    return std::strtod(text, nullptr) == value;
  }
}

// Tries 1, 2, … significant digits and stops at the first text that parses back to the value. For
// example, 2.5 fails at "2" and stops at "2.5". NaN never compares equal, so it keeps the last,
// maxDigits-digit attempt.
template <typename T>
std::string Shortest(T value, int maxDigits) {
  if (value == 0) return "0";  // also folds -0
  char text[40];
  // Whole numbers read best without an exponent: "100", not "1e+02".
  if (std::fabs(static_cast<double>(value)) < 1e15 &&
      std::floor(static_cast<double>(value)) == static_cast<double>(value)) {
    std::snprintf(text, sizeof text, "%.0f", static_cast<double>(value));
    return text;
  }
  for (int digits = 1; digits <= maxDigits; ++digits) {
    std::snprintf(text, sizeof text, "%.*g", digits, static_cast<double>(value));
    if (RoundTrips(text, value)) break;
  }
  return text;
}

}  // namespace

// Nine significant digits are always enough to round-trip an IEEE single, and seventeen a double,
// so the search in Shortest always ends with an exact text for finite values.
std::string FormatFloat(float value) { return Shortest(value, 9); }
std::string FormatDouble(double value) { return Shortest(value, 17); }

// Also turns recording back on, so a test that switched it off cannot leak that into the next one.
void Reset() {
  State = Model{};
  Recorded.clear();
  Count = 0;
  Recording = true;
}

void SetRecording(bool on) { Recording = on; }
const std::vector<Call>& Calls() { return Recorded; }

std::vector<std::string> CallTexts() {
  std::vector<std::string> texts;
  for (const Call& call : Recorded) texts.push_back(call.text);
  return texts;
}

std::size_t CallCount() { return Count; }
// Points into the stack's storage; a later glPushMatrix may reallocate it, so read the values
// before the next GL call.
const float* TopMatrix(GLenum mode) { return Stack(mode).back().data(); }
int StackDepth(GLenum mode) { return static_cast<int>(Stack(mode).size()); }
GLenum CurrentMatrixMode() { return State.matrixMode; }
bool IsEnabled(GLenum capability) { return State.enabled.count(capability) != 0; }
const float* CurrentColor() { return State.color; }
const float* CurrentTexCoord() { return State.texCoord; }
GLuint BoundTexture() { return State.boundTexture; }
bool InsideBeginEnd() { return State.insideBeginEnd; }
bool DepthMask() { return State.depthMask; }
GLenum BlendSource() { return State.blendSource; }
GLenum BlendDestination() { return State.blendDestination; }
GLenum TextureEnvMode() { return State.textureEnvMode; }

}  // namespace glrec

using namespace glrec;

extern "C" {

void GLAPIENTRY glBegin(GLenum mode) {
  Record("glBegin", {E(mode)});
  // Only a flag: glEnd clears it, and nested glBegin calls are not tracked separately.
  State.insideBeginEnd = true;
}

void GLAPIENTRY glEnd(void) {
  Record("glEnd", {});
  State.insideBeginEnd = false;
}

void GLAPIENTRY glVertex2f(GLfloat x, GLfloat y) { Record("glVertex2f", {F(x), F(y)}); }

void GLAPIENTRY glVertex3f(GLfloat x, GLfloat y, GLfloat z) {
  Record("glVertex3f", {F(x), F(y), F(z)});
}

void GLAPIENTRY glTexCoord2f(GLfloat s, GLfloat t) {
  Record("glTexCoord2f", {F(s), F(t)});
  State.texCoord[0] = s;
  State.texCoord[1] = t;
}

void GLAPIENTRY glColor3f(GLfloat r, GLfloat g, GLfloat b) {
  Record("glColor3f", {F(r), F(g), F(b)});
  State.color[0] = r;
  State.color[1] = g;
  State.color[2] = b;
  // The three-component form sets alpha to 1, so glGetFloatv(GL_CURRENT_COLOR) then reports an
  // alpha of 1.
  State.color[3] = 1;
}

void GLAPIENTRY glColor4f(GLfloat r, GLfloat g, GLfloat b, GLfloat a) {
  Record("glColor4f", {F(r), F(g), F(b), F(a)});
  State.color[0] = r;
  State.color[1] = g;
  State.color[2] = b;
  State.color[3] = a;
}

void GLAPIENTRY glEnable(GLenum cap) {
  Record("glEnable", {E(cap)});
  State.enabled.insert(cap);
}

void GLAPIENTRY glDisable(GLenum cap) {
  Record("glDisable", {E(cap)});
  State.enabled.erase(cap);
}

void GLAPIENTRY glBlendFunc(GLenum source, GLenum destination) {
  Record("glBlendFunc", {E(source), E(destination)});
  State.blendSource = source;
  State.blendDestination = destination;
}

void GLAPIENTRY glDepthMask(GLboolean flag) {
  Record("glDepthMask", {{Kind::Bool, static_cast<double>(flag)}});
  State.depthMask = flag != GL_FALSE;
}

void GLAPIENTRY glDepthFunc(GLenum func) { Record("glDepthFunc", {E(func)}); }
void GLAPIENTRY glShadeModel(GLenum mode) { Record("glShadeModel", {E(mode)}); }

void GLAPIENTRY glPolygonMode(GLenum face, GLenum mode) {
  Record("glPolygonMode", {E(face), E(mode)});
}

void GLAPIENTRY glClearColor(GLclampf r, GLclampf g, GLclampf b, GLclampf a) {
  Record("glClearColor", {F(r), F(g), F(b), F(a)});
}

void GLAPIENTRY glClear(GLbitfield mask) {
  Record("glClear", {{Kind::Bits, static_cast<double>(mask)}});
}

void GLAPIENTRY glViewport(GLint x, GLint y, GLsizei width, GLsizei height) {
  Record("glViewport", {I(x), I(y), I(width), I(height)});
}

void GLAPIENTRY glMatrixMode(GLenum mode) {
  Record("glMatrixMode", {E(mode)});
  State.matrixMode = mode;
}

void GLAPIENTRY glLoadIdentity(void) {
  Record("glLoadIdentity", {});
  // Replaces only the top of the current mode's stack; the pushed matrices below it are untouched.
  Top() = Identity;
}

void GLAPIENTRY glLoadMatrixf(const GLfloat* m) {
  Record("glLoadMatrixf", {F(m[0]), F(m[1]), F(m[2]), F(m[3]), F(m[4]), F(m[5]),
                           F(m[6]), F(m[7]), F(m[8]), F(m[9]), F(m[10]), F(m[11]),
                           F(m[12]), F(m[13]), F(m[14]), F(m[15])});
  // Reads exactly 16 floats from m, in column-major order.
  std::copy(m, m + 16, Top().begin());
}

void GLAPIENTRY glPushMatrix(void) {
  Record("glPushMatrix", {});
  auto& stack = Stack(State.matrixMode);
  // Duplicates the top, so the following transforms change the copy and glPopMatrix restores the
  // saved one.
  stack.push_back(stack.back());
}

void GLAPIENTRY glPopMatrix(void) {
  Record("glPopMatrix", {});
  auto& stack = Stack(State.matrixMode);
  // A real implementation refuses to pop the last matrix (GL_STACK_UNDERFLOW).
  if (stack.size() > 1) stack.pop_back();
}

void GLAPIENTRY glTranslatef(GLfloat x, GLfloat y, GLfloat z) {
  Record("glTranslatef", {F(x), F(y), F(z)});
  Matrix m = Identity;
  m[12] = x;
  m[13] = y;
  m[14] = z;
  MultiplyTop(m);
}

void GLAPIENTRY glScalef(GLfloat x, GLfloat y, GLfloat z) {
  Record("glScalef", {F(x), F(y), F(z)});
  Matrix m = Identity;
  m[0] = x;
  m[5] = y;
  m[10] = z;
  MultiplyTop(m);
}

void GLAPIENTRY glRotatef(GLfloat angle, GLfloat x, GLfloat y, GLfloat z) {
  Record("glRotatef", {F(angle), F(x), F(y), F(z)});
  const double length = std::sqrt(double(x) * x + double(y) * y + double(z) * z);
  // A zero axis is recorded but leaves the matrix unchanged, since it cannot be normalised.
  if (length == 0) return;
  // The axis is normalised first, so (0,0,2) acts like (0,0,1).
  const double ux = x / length, uy = y / length, uz = z / length;
  const double radians = angle * 3.14159265358979323846 / 180.0;
  const double c = std::cos(radians), s = std::sin(radians), t = 1 - c;
  Matrix m = Identity;
  // Rotation about a unit axis in column-major form. For 90° about z, c=0 and s=1, giving m[0]=0,
  // m[1]=1, m[4]=-1 and m[5]=0, which maps the x axis onto y.
  m[0] = float(t * ux * ux + c);
  m[1] = float(t * ux * uy + s * uz);
  m[2] = float(t * ux * uz - s * uy);
  m[4] = float(t * ux * uy - s * uz);
  m[5] = float(t * uy * uy + c);
  m[6] = float(t * uy * uz + s * ux);
  m[8] = float(t * ux * uz + s * uy);
  m[9] = float(t * uy * uz - s * ux);
  m[10] = float(t * uz * uz + c);
  MultiplyTop(m);
}

void GLAPIENTRY glGetFloatv(GLenum pname, GLfloat* params) {
  Record("glGetFloatv", {E(pname)});
  // A matrix query copies 16 floats from the named stack's top, whatever the current mode is; the
  // colour query copies 4, and any other name writes only params[0]=0.
  if (pname == GL_MODELVIEW_MATRIX || pname == GL_PROJECTION_MATRIX) {
    const Matrix& m =
        Stack(pname == GL_PROJECTION_MATRIX ? GL_PROJECTION : GL_MODELVIEW).back();
    std::copy(m.begin(), m.end(), params);
  } else if (pname == GL_CURRENT_COLOR) {
    std::copy(State.color, State.color + 4, params);
  } else {
    params[0] = 0;
  }
}

void GLAPIENTRY glGenTextures(GLsizei n, GLuint* textures) {
  Record("glGenTextures", {I(n)});
  // A count of zero or less hands out no names.
  for (GLsizei i = 0; i < n; ++i) textures[i] = State.nextTextureName++;
}

void GLAPIENTRY glBindTexture(GLenum target, GLuint texture) {
  Record("glBindTexture", {E(target), I(texture)});
  State.boundTexture = texture;
}

void GLAPIENTRY glPixelStorei(GLenum pname, GLint param) {
  Record("glPixelStorei", {E(pname), I(param)});
}

void GLAPIENTRY glTexParameteri(GLenum target, GLenum pname, GLint param) {
  // The parameter is recorded as an enum so that values like GL_REPEAT and GL_LINEAR print by
  // name.
  Record("glTexParameteri", {E(target), E(pname), E(static_cast<GLenum>(param))});
}

void GLAPIENTRY glTexEnvf(GLenum target, GLenum pname, GLfloat param) {
  Record("glTexEnvf", {E(target), E(pname), E(static_cast<GLenum>(param))});
  // The mode arrives as a float and is cast back to its enum, e.g. GL_MODULATE.
  if (pname == GL_TEXTURE_ENV_MODE) State.textureEnvMode = static_cast<GLenum>(param);
}

void GLAPIENTRY glTexEnvi(GLenum target, GLenum pname, GLint param) {
  Record("glTexEnvi", {E(target), E(pname), E(static_cast<GLenum>(param))});
  if (pname == GL_TEXTURE_ENV_MODE) State.textureEnvMode = static_cast<GLenum>(param);
}

void GLAPIENTRY gluPerspective(GLdouble fovy, GLdouble aspect, GLdouble zNear,
                               GLdouble zFar) {
  Record("gluPerspective", {D(fovy), D(aspect), D(zNear), D(zFar)});
  // f is the cotangent of half the field of view, given in degrees: fovy*π/360 is that half-angle
  // in radians, so fovy 90 gives f = 1.
  const double f = 1.0 / std::tan(fovy * 3.14159265358979323846 / 360.0);
  // Built from zeros, not the identity: m[15] stays 0 and m[11] = -1 moves -z into w.
  Matrix m{};
  m[0] = float(f / aspect);
  m[5] = float(f);
  m[10] = float((zFar + zNear) / (zNear - zFar));
  m[11] = -1;
  m[14] = float(2 * zFar * zNear / (zNear - zFar));
  MultiplyTop(m);
}

void GLAPIENTRY gluOrtho2D(GLdouble left, GLdouble right, GLdouble bottom, GLdouble top) {
  Record("gluOrtho2D", {D(left), D(right), D(bottom), D(top)});
  // Near and far are fixed at -1 and 1, hence m[10] = -1. For left 0 and right 2, m[0] = 1 and
  // m[12] = -1.
  Matrix m = Identity;
  m[0] = float(2 / (right - left));
  m[5] = float(2 / (top - bottom));
  m[10] = -1;
  m[12] = float(-(right + left) / (right - left));
  m[13] = float(-(top + bottom) / (top - bottom));
  MultiplyTop(m);
}

GLint GLAPIENTRY gluBuild2DMipmaps(GLenum target, GLint components, GLsizei width,
                                   GLsizei height, GLenum format, GLenum type,
                                   const void* data) {
  std::size_t size = 0;
  if (type == GL_UNSIGNED_BYTE && width > 0 && height > 0) {
    // Only byte data is sized: RGBA counts 4 channels, RGB 3 and any other format 1, so a 256×128
    // RGB image records 98304 bytes. Other types or nonpositive sizes record no bytes.
    const int channels = format == GL_RGBA ? 4 : format == GL_RGB ? 3 : 1;
    size = static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * channels;
  }
  Record("gluBuild2DMipmaps",
         {E(target), E(static_cast<GLenum>(components)), I(width), I(height), E(format),
          E(type)},
         data, size);
  // Returns 0, which GLU uses for success.
  return 0;
}

}  // extern "C"
