// The OpenGL rendering context of the window the Linux program draws on,
// made with GLX for the window's own visual: the program's own window is
// made with a visual chosen here, someone else's window keeps theirs.
#pragma once

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <GL/glx.h>

#include <string>

class GLWindow {
 public:
  virtual ~GLWindow() = default;  // the context goes back only through Destroy

  // A double-buffered RGBA visual with a depth buffer for a window of our
  // own, or null when the screen offers no OpenGL visual. Free with XFree.
  static XVisualInfo* ChooseVisual(Display* display, int screen);

  // Makes a context for the window's visual, makes it current and sets the
  // initial OpenGL state. False with the reason in problem (one line).
  bool Create(Display* display, Window window, std::string& problem);
  // Presents the frame: swaps the buffers, or flushes a single-buffered one.
  void Swap();
  // Releases the context; logs the same steps as the Windows saver.
  void Destroy();

  Display* display = nullptr;
  Window window = 0;
  GLXContext renderingContext = nullptr;
  bool doubleBuffered = true;
};
