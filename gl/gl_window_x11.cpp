/*
 * Makes, presents and releases an OpenGL context for an X window through GLX. Create reads the
 * window's visual, checks that it supports OpenGL, creates a direct context for it and makes that
 * context current on the window; each failure leaves a one-line reason naming the window in hex.
 * Whether the visual is double-buffered decides how Swap presents. Destroy logs the same three
 * steps as the Windows saver around releasing the context.
 */
#include "gl/gl_window_x11.h"

#include <cstdio>

#include "base/debug_log.h"
#include "gl/gl_state.h"

namespace {

std::string Hex(unsigned long value) {
  char text[32];
  std::snprintf(text, sizeof text, "0x%lx", value);
  return text;
}

}  // namespace

XVisualInfo* GLWindow::ChooseVisual(Display* display, int screen) {
  // The Windows saver asks for 16-bit colour and depth; X offers at least that.
  int attributes[] = {GLX_RGBA,       GLX_DOUBLEBUFFER, GLX_RED_SIZE,   1,
                      GLX_GREEN_SIZE, 1,                GLX_BLUE_SIZE,  1,
                      GLX_DEPTH_SIZE, 16,               None};
  return glXChooseVisual(display, screen, attributes);
}

bool GLWindow::Create(Display* d, Window w, std::string& problem) {
  display = d;
  window = w;
  XWindowAttributes attributes;
  if (!XGetWindowAttributes(display, window, &attributes)) {
    problem = "cannot read the attributes of window " + Hex(window);
    return false;
  }
  XVisualInfo wanted = {};
  wanted.visualid = XVisualIDFromVisual(attributes.visual);
  int found = 0;
  // Looks up the full description of the window's own visual by its ID, so the context matches
  // what the window was made with.
  XVisualInfo* visual = XGetVisualInfo(display, VisualIDMask, &wanted, &found);
  if (visual == nullptr) {
    problem = "window " + Hex(window) + " has a visual that X does not describe";
    return false;
  }
  int useGl = 0;
  int doubleBuffer = 0;
  const bool usable = glXGetConfig(display, visual, GLX_USE_GL, &useGl) == 0 && useGl;
  glXGetConfig(display, visual, GLX_DOUBLEBUFFER, &doubleBuffer);
  // The visual is freed before the outcome is checked, so every path frees it; True asks for
  // direct rendering.
  if (usable) renderingContext = glXCreateContext(display, visual, nullptr, True);
  XFree(visual);
  if (!usable) {
    problem = "the visual of window " + Hex(window) + " does not support OpenGL";
    return false;
  }
  if (renderingContext == nullptr) {
    problem = "cannot create an OpenGL rendering context for window " + Hex(window);
    return false;
  }
  if (!glXMakeCurrent(display, window, renderingContext)) {
    problem = "cannot make the OpenGL context current on window " + Hex(window);
    return false;
  }
  doubleBuffered = doubleBuffer != 0;
  SetInitialGLState();
  return true;
}

void GLWindow::Swap() {
  if (doubleBuffered) {
    glXSwapBuffers(display, window);
  } else {
    glFlush();
  }
}

void GLWindow::Destroy() {
  // The drawable stands where the Windows saver's device context does.
  LogMessage("Making the DC:%08llx current\n", static_cast<unsigned long long>(window));
  if (display != nullptr) glXMakeCurrent(display, None, nullptr);
  LogMessage("Deleting RC:%08llx\n", HandleValue(renderingContext));
  if (renderingContext != nullptr) glXDestroyContext(display, renderingContext);
  // Cleared so that a second Destroy skips glXDestroyContext.
  renderingContext = nullptr;
  LogMessage("Freeing DC:%08llx from window:%08llx\n", static_cast<unsigned long long>(window),
             static_cast<unsigned long long>(window));
}
