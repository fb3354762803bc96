#include <windows.h>

#include "shell/saver_main_win32.h"

#include "base/debug_log.h"
#include "base/frame_clock.h"
#include "gl/gl_window_win32.h"
#include "scene/scene.h"
#include "settings/config_dialog_win32.h"
#include "settings/settings.h"
#include "shell/command_line.h"
#include "shell/cover_windows_win32.h"
#include "shell/display_mode.h"
#include "shell/saver_frame.h"
#include "shell/saver_names.h"
#include "shell/saver_window_win32.h"

namespace {

constexpr WORD ConfigDialogId = 101;

bool SaverRunning = true;

int Configure(HINSTANCE instance, const SaverCommand& command) {
  HWND parent = command.parentIsForeground
                    ? GetForegroundWindow()
                    : reinterpret_cast<HWND>(command.parent);
  // A stale or mistyped handle would make the dialog fail to appear at all.
  if (parent != nullptr && !IsWindow(parent)) parent = nullptr;
  DialogBoxParamA(instance, MAKEINTRESOURCEA(ConfigDialogId), parent, ConfigDialogProc, 0);
  PostQuitMessage(0);
  return 0;
}

// Takes one waiting message, or draws a frame when none waits. False once
// the quit message has arrived.
bool RunOnePass(MSG* message) {
  if (!PeekMessageA(message, nullptr, 0, 0, PM_REMOVE)) {
    DrawSaverFrame();
    MainGLWindow.Swap();
    return true;
  }
  if (message->message == WM_QUIT) {
    LogMessage("Received quit message\n");
    return false;
  }
  TranslateMessage(message);
  DispatchMessageA(message);
  return true;
}

int Run(HINSTANCE instance, int showCommand) {
  if (Settings.DebugLog) Settings.DebugLog = OpenDebugLog();
  DebugLogEnabled = Settings.DebugLog;
  SelectDisplayMode(Settings.ScreenMode);
  if (IsDisplayModeChosen(Settings.ScreenMode)) {
    LogMessage("Running screensaver in %d x %d in %d bpp\n", DisplayMode.width,
               DisplayMode.height, DisplayMode.bitsPerPixel);
  } else {
    LogMessage("Running screensaver in desktop resolution\n");
  }
  LoadStringA(instance, 1, WindowTitle, sizeof WindowTitle);
  LoadStringA(instance, 2, WindowClassName, sizeof WindowClassName);

  LogMessage("Class register\n");
  RegisterSaverClass(instance);

  LogMessage("Creating mutex to avoid multiple instances\n");
  // Owned until the process ends; a second saver finds it and leaves.
  CreateMutexA(nullptr, TRUE, WindowTitle);
  if (GetLastError() == ERROR_ALREADY_EXISTS) return 0;

  LogMessage("InitInstance of the screensaver\n");
  if (!CreateSaverWindow(instance, showCommand)) return 0;
  // After the window, so that a display switch it made has already moved
  // the other monitors to where they will stay.
  CreateCoverWindows(instance, MainGLWindow.window);

  LogMessage("Initiating timer\n");
  StartClock();

  LogMessage("Entering main loop\n");
  MSG message = {};
  while (SaverRunning) SaverRunning = RunOnePass(&message);

  LogMessage("Destroying OpenGL window\n");
  MainGLWindow.Destroy();
  LogMessage("Showing mouse cursor\n");
  ShowCursor(TRUE);
  LogMessage("Exiting program\n");
  return static_cast<int>(message.wParam);
}

}  // namespace

int SaverMain(HINSTANCE instance, int showCommand) {
  const SaverCommand command = ParseCommandLine(GetCommandLineA());
  LoadSettings();
  switch (command.duty) {
    case Duty::Configure:
      return Configure(instance, command);
    case Duty::Preview:
    case Duty::ChangePassword:
      PostQuitMessage(0);
      return 0;
    case Duty::Run:
      break;
  }
  return Run(instance, showCommand);
}
