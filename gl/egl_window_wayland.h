// The OpenGL context of the Linux program's Wayland surface: desktop OpenGL
// (not OpenGL ES) through EGL, on a wl_egl_window, so that the scene's
// OpenGL 1.1 calls run unchanged. Frames are paced by the surface's frame
// callbacks, not by EGL: swapping never waits, so a hidden surface cannot
// block the program.
#pragma once

#include <string>

struct wl_display;
struct wl_egl_window;
struct wl_surface;

class EglWindow {
 public:
  EglWindow() = default;
  EglWindow(const EglWindow&) = delete;
  EglWindow& operator=(const EglWindow&) = delete;
  ~EglWindow() { Destroy(); }

  // Makes a context and a window surface of width x height buffer pixels,
  // makes them current and sets the initial OpenGL state. False with the
  // reason in problem (one line).
  bool Create(wl_display* display, wl_surface* surface, int width, int height,
              std::string& problem);

  // The buffer's new size in pixels, used from the next frame on.
  void Resize(int width, int height);

  // Presents the frame drawn since the last call; never waits for the
  // compositor.
  void Swap();

  // Releases the context, the surface and the display; logs the same steps
  // as the Windows saver. Safe when nothing was made, and twice.
  void Destroy();

  bool Made() const { return window_ != nullptr; }

 private:
  void* display_ = nullptr;  // EGLDisplay
  void* context_ = nullptr;  // EGLContext
  void* surface_ = nullptr;  // EGLSurface
  wl_egl_window* window_ = nullptr;
  wl_surface* wlSurface_ = nullptr;
  bool initialized_ = false;
};
