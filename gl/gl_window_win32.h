// The OpenGL rendering context of the saver window, and the display switch.
#pragma once

#include <windows.h>

class GLWindow {
 public:
  virtual ~GLWindow() = default;  // the handles go back only through Destroy

  // Pixel format, context, optional display switch and initial GL state.
  // Shows a message box and returns false at the first failing step.
  bool Create(int width, int height, int bitsPerPixel, bool fullScreen, HWND window);
  // Presents the back buffer.
  BOOL Swap();
  // Restores the display mode and releases both contexts.
  void Destroy();

  HDC deviceContext = nullptr;
  HGLRC renderingContext = nullptr;
  HWND window = nullptr;

 private:
  bool SwitchToFullscreen(int width, int height, int bitsPerPixel);
  bool InitStateMachine();
};

extern GLWindow MainGLWindow;
