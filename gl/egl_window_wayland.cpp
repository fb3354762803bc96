#include "gl/egl_window_wayland.h"

#include <wayland-egl.h>
#include <EGL/egl.h>
#include <EGL/eglext.h>

#include "base/debug_log.h"
#include "gl/gl_state.h"

namespace {

constexpr EGLint MaxConfigs = 64;

EGLint Attribute(EGLDisplay display, EGLConfig config, EGLint name) {
  EGLint value = 0;
  eglGetConfigAttrib(display, config, name, &value);
  return value;
}

// Eight bits a colour and no alpha, where EGL offers it: with an alpha
// channel the compositor would blend the scene's alpha with whatever lies
// beneath the window, and deeper colour (10 bits) is a format some
// compositors show wrongly. EGL sorts deeper configurations first.
EGLConfig ChooseConfig(EGLDisplay display) {
  // The Windows saver asks for 16-bit colour and depth; EGL offers at least that.
  const EGLint wanted[] = {EGL_SURFACE_TYPE, EGL_WINDOW_BIT, EGL_RENDERABLE_TYPE, EGL_OPENGL_BIT,
                           EGL_RED_SIZE,     1,              EGL_GREEN_SIZE,      1,
                           EGL_BLUE_SIZE,    1,              EGL_DEPTH_SIZE,      16,
                           EGL_NONE};
  EGLConfig configs[MaxConfigs];
  EGLint count = 0;
  if (!eglChooseConfig(display, wanted, configs, MaxConfigs, &count) || count < 1) return nullptr;
  EGLConfig opaque = nullptr;
  for (EGLint i = 0; i < count; ++i) {
    if (Attribute(display, configs[i], EGL_ALPHA_SIZE) != 0) continue;
    if (opaque == nullptr) opaque = configs[i];
    if (Attribute(display, configs[i], EGL_RED_SIZE) == 8 &&
        Attribute(display, configs[i], EGL_GREEN_SIZE) == 8 &&
        Attribute(display, configs[i], EGL_BLUE_SIZE) == 8) {
      return configs[i];
    }
  }
  return opaque != nullptr ? opaque : configs[0];
}

}  // namespace

bool EglWindow::Create(wl_display* wlDisplay, wl_surface* surface, int width, int height,
                       std::string& problem) {
  wlSurface_ = surface;
  EGLDisplay display = eglGetPlatformDisplay(EGL_PLATFORM_WAYLAND_KHR, wlDisplay, nullptr);
  display_ = display;
  EGLint major = 0;
  EGLint minor = 0;
  if (display == EGL_NO_DISPLAY || !eglInitialize(display, &major, &minor)) {
    problem = "cannot initialise EGL on the Wayland display";
    return false;
  }
  initialized_ = true;
  if (!eglBindAPI(EGL_OPENGL_API)) {
    problem = "EGL offers no desktop OpenGL on the Wayland display";
    return false;
  }
  EGLConfig config = ChooseConfig(display);
  if (config == nullptr) {
    problem = "EGL offers no OpenGL window configuration with a depth buffer";
    return false;
  }
  // No version asked: a compatibility context, which takes OpenGL 1.1 calls.
  const EGLint contextAttributes[] = {EGL_NONE};
  context_ = eglCreateContext(display, config, EGL_NO_CONTEXT, contextAttributes);
  if (context_ == EGL_NO_CONTEXT) {
    problem = "cannot create an OpenGL rendering context with EGL";
    return false;
  }
  window_ = wl_egl_window_create(surface, width, height);
  if (window_ == nullptr) {
    problem = "cannot create a wl_egl_window";
    return false;
  }
  surface_ = eglCreatePlatformWindowSurface(display, config, window_, nullptr);
  if (surface_ == EGL_NO_SURFACE) {
    problem = "cannot create an EGL window surface";
    return false;
  }
  if (!eglMakeCurrent(display, surface_, surface_, context_)) {
    problem = "cannot make the OpenGL context current on the Wayland surface";
    return false;
  }
  eglSwapInterval(display, 0);
  SetInitialGLState();
  return true;
}

void EglWindow::Resize(int width, int height) {
  if (window_ != nullptr) wl_egl_window_resize(window_, width, height, 0, 0);
}

void EglWindow::Swap() {
  if (surface_ != nullptr) eglSwapBuffers(display_, surface_);
}

void EglWindow::Destroy() {
  if (display_ == nullptr) return;
  EGLDisplay display = display_;
  // The Windows saver's lines, for a context that was made. The EGL window
  // stands where its device context does.
  const bool made = context_ != EGL_NO_CONTEXT;
  if (made) LogMessage("Making the DC:%08llx current\n", HandleValue(window_));
  if (initialized_) eglMakeCurrent(display, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
  if (made) LogMessage("Deleting RC:%08llx\n", HandleValue(context_));
  if (made) eglDestroyContext(display, context_);
  if (surface_ != EGL_NO_SURFACE) eglDestroySurface(display, surface_);
  if (window_ != nullptr) wl_egl_window_destroy(window_);
  if (made) {
    LogMessage("Freeing DC:%08llx from window:%08llx\n", HandleValue(window_),
               HandleValue(wlSurface_));
  }
  if (initialized_) eglTerminate(display);
  eglReleaseThread();
  display_ = nullptr;
  context_ = nullptr;
  surface_ = nullptr;
  window_ = nullptr;
  wlSurface_ = nullptr;
  initialized_ = false;
}
