/*
 * Defines the class and procedure of the Windows saver window. WM_CREATE hides the cursor, lifts
 * the window to topmost, builds the OpenGL window for the chosen display mode or for the client
 * area, and sets up the scene. WM_SIZE resizes the scene, a display change is passed to the cover
 * windows, and input goes to HandleSaverInput. The string buffers must be filled before
 * RegisterSaverClass, and the class must be registered before CreateSaverWindow.
 */
#include <windows.h>

#include "shell/saver_window_win32.h"

#include "base/debug_log.h"
#include "gl/gl_window_win32.h"
#include "gl/resize_scene.h"
#include "scene/scene.h"
#include "settings/settings.h"
#include "shell/cover_windows_win32.h"
#include "shell/display_mode.h"
#include "shell/saver_input_win32.h"
#include "shell/saver_names.h"

// Filled by LoadStringA before the class is registered; both are read by the class and the window.
char WindowTitle[100];
char WindowClassName[100];

namespace {

LRESULT OnCreate(HWND window) {
  LogMessage("Hiding mouse cursor\n");
  ShowCursor(FALSE);
  LogMessage("Positioning window\n");
  // Only the z-order changes; the position and size given at creation stay as they are.
  SetWindowPos(window, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
  LogMessage("Initiating OpenGL framework\n");
  RECT client = {};
  GetClientRect(window, &client);
  // A failure has shown its message box; the saver runs on regardless.
  if (IsDisplayModeChosen(Settings.ScreenMode)) {
    // A chosen mode builds a full-screen GL window at that mode's bit depth; otherwise it is
    // windowed at the client size, with 0 bits.
    MainGLWindow.Create(DisplayMode.width, DisplayMode.height, DisplayMode.bitsPerPixel,
                        true, window);
  } else {
    // The client rectangle starts at 0,0, so right and bottom are its width and height.
    MainGLWindow.Create(client.right, client.bottom, 0, false, window);
  }
  LogMessage("Setting up OpenGL rendering environment\n");
  InitScene();
  return 0;
}

LRESULT OnSize(LPARAM lParam) {
  LogMessage("Resizing GL scene\n");
  // The low and high words of lParam are the new client width and height.
  ResizeScene(LOWORD(lParam), HIWORD(lParam));
  return 0;
}

}  // namespace

void RegisterSaverClass(HINSTANCE instance) {
  WNDCLASSA windowClass = {};
  // CS_OWNDC gives the window its own private device context, which stays with it for its whole
  // life.
  windowClass.style = CS_OWNDC | CS_HREDRAW | CS_VREDRAW;
  windowClass.lpfnWndProc = SaverWindowProc;
  windowClass.hInstance = instance;
  windowClass.hCursor = LoadCursorA(nullptr, IDC_ARROW);
  windowClass.lpszClassName = WindowClassName;
  RegisterClassA(&windowClass);
}

bool CreateSaverWindow(HINSTANCE instance, int showCommand) {
  int width;
  int height;
  if (IsDisplayModeChosen(Settings.ScreenMode)) {
    width = DisplayMode.width;
    height = DisplayMode.height;
  } else {
    width = GetSystemMetrics(SM_CXSCREEN);
    height = GetSystemMetrics(SM_CYSCREEN);
  }
  // A borderless pop-up at 0,0 that covers the mode's size or the primary screen.
  HWND window = CreateWindowExA(0, WindowClassName, WindowTitle,
                                WS_POPUP | WS_CLIPSIBLINGS | WS_CLIPCHILDREN, 0, 0, width,
                                height, nullptr, nullptr, instance, nullptr);
  if (window == nullptr) return false;
  // WM_CREATE has already run inside CreateWindowExA, so the GL window and the scene exist before
  // the window is shown.
  ShowWindow(window, showCommand);
  UpdateWindow(window);
  return true;
}

LRESULT CALLBACK SaverWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_CREATE: return OnCreate(window);
    case WM_SIZE: return OnSize(lParam);
    // Every top-level window hears of it, this one even while no cover
    // exists yet; the covers follow from here alone.
    case WM_DISPLAYCHANGE: FollowDisplayChange(); break;
    default:
      // Handled input returns 0 without default processing. WM_DISPLAYCHANGE and every unhandled
      // message go on to DefWindowProcA.
      if (HandleSaverInput(message)) return 0;
      break;
  }
  return DefWindowProcA(window, message, wParam, lParam);
}
