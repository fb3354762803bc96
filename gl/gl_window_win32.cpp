/*
 * Sets up and tears down the saver window's OpenGL context on Windows. Create runs its steps in a
 * fixed order (device context, pixel format, current rendering context, optional display switch,
 * shared initial state) and stops with a message box at the first failure. Destroy undoes them in
 * reverse and logs each handle before it is released, whatever Create reached.
 */
#include <windows.h>

#include "gl/gl_window_win32.h"

#include <cstddef>

#include "base/debug_log.h"
#include "gl/gl_api.h"
#include "gl/gl_state.h"

GLWindow MainGLWindow;

namespace {

// DEVMODE up to dmReserved2: the size the display switch has always passed.
constexpr WORD DevModeSize = 148;
// The switch passes dmSize = 148, which must be where dmPanningWidth starts; the assert stops the
// build if the headers lay out DEVMODEA differently.
static_assert(offsetof(DEVMODEA, dmPanningWidth) == DevModeSize,
              "DEVMODEA layout differs from the one the switch expects");

bool Fail(const char* message) {
  MessageBoxA(nullptr, message, "Error", MB_OK | MB_ICONERROR);
  return false;
}

PIXELFORMATDESCRIPTOR SaverPixelFormat() {
  PIXELFORMATDESCRIPTOR pfd = {};
  pfd.nSize = sizeof(PIXELFORMATDESCRIPTOR);
  pfd.nVersion = 1;
  pfd.dwFlags = PFD_DRAW_TO_WINDOW | PFD_SUPPORT_OPENGL | PFD_DOUBLEBUFFER;
  pfd.iPixelType = PFD_TYPE_RGBA;
  pfd.cColorBits = 16;  // the same whatever depth the display has
  pfd.cDepthBits = 16;
  pfd.iLayerType = PFD_MAIN_PLANE;
  return pfd;
}

}  // namespace

bool GLWindow::Create(int width, int height, int bitsPerPixel, bool fullScreen, HWND w) {
  window = w;
  deviceContext = GetDC(window);

  const PIXELFORMATDESCRIPTOR pfd = SaverPixelFormat();
  const int format = ChoosePixelFormat(deviceContext, &pfd);
  // ChoosePixelFormat gives 0 when nothing fits, otherwise the closest format, which may differ
  // from pfd.
  if (format == 0) return Fail("Can't find a suitable pixelformat");
  if (!SetPixelFormat(deviceContext, format, &pfd)) return Fail("Can't set the pixelformat");

  renderingContext = wglCreateContext(deviceContext);
  if (renderingContext == nullptr) return Fail("Can't create a GL rendering context");
  if (!wglMakeCurrent(deviceContext, renderingContext)) return Fail("Can't activate GLRC");

  // Only with a current context: the switch must not come first.
  if (fullScreen && !SwitchToFullscreen(width, height, bitsPerPixel)) {
    return Fail("Can't switch resolution");
  }
  if (!InitStateMachine()) return Fail("Can't init the state machine");
  return true;
}

bool GLWindow::SwitchToFullscreen(int width, int height, int bitsPerPixel) {
  DEVMODEA mode = {};
  mode.dmSize = DevModeSize;
  mode.dmPelsWidth = static_cast<DWORD>(width);
  mode.dmPelsHeight = static_cast<DWORD>(height);
  mode.dmFields = DM_PELSWIDTH | DM_PELSHEIGHT;
  // A depth of 0 keeps the display's current colour depth: only width and height go into dmFields.
  if (bitsPerPixel != 0) {
    mode.dmBitsPerPel = static_cast<DWORD>(bitsPerPixel);
    mode.dmFields |= DM_BITSPERPEL;
  }
  LogMessage("Switching to fullscreen mode\n");
  // CDS_FULLSCREEN makes the change temporary, not stored in the registry.
  return ChangeDisplaySettingsA(&mode, CDS_FULLSCREEN) == DISP_CHANGE_SUCCESSFUL;
}

bool GLWindow::InitStateMachine() {
  SetInitialGLState();
  return true;
}

BOOL GLWindow::Swap() { return SwapBuffers(deviceContext); }

void GLWindow::Destroy() {
  LogMessage("Disabling fullscreen mode\n");
  // Called even when no switch was made; null and 0 restore the mode stored in the registry.
  ChangeDisplaySettingsA(nullptr, 0);
  LogMessage("Making the DC:%08llx current\n", HandleValue(deviceContext));
  wglMakeCurrent(deviceContext, nullptr);
  LogMessage("Deleting RC:%08llx\n", HandleValue(renderingContext));
  wglDeleteContext(renderingContext);
  LogMessage("Freeing DC:%08llx from window:%08llx\n", HandleValue(deviceContext),
             HandleValue(window));
  ReleaseDC(window, deviceContext);
}
