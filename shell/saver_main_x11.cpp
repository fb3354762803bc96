/*
 * Runs the Linux saver straight over Xlib. It copies the options' settings, opens the debug log,
 * opens the display and a window of its own or someone else's, makes the OpenGL context, prepares
 * the scene, and then draws frames until input, a stop signal, the end of the watched window or an
 * unexpected X error stops it. Each start-up failure undoes what was already made before it
 * reports. The X error text is read before the display closes, because that text decides the exit
 * code.
 */
#include "shell/saver_main_x11.h"

#include <X11/Xlib.h>
#include <time.h>

#include <cstdint>
#include <cstdio>
#include <string>

#include "base/debug_log.h"
#include "base/monotonic_clock.h"
#include "base/frame_clock.h"
#include "gl/gl_window_x11.h"
#include "gl/resize_scene.h"
#include "scene/scene.h"
#include "settings/settings.h"
#include "shell/exit_codes.h"
#include "shell/saver_frame.h"
#include "shell/saver_window_x11.h"
#include "shell/stop_signals_posix.h"
#include "shell/x_errors_x11.h"

namespace {

GLWindow MainGLWindow;

std::int64_t MonotonicMicroseconds() { return MonotonicNanoseconds() / 1000; }

// The frame cap: sleeps out whatever the frame left of the delay. A stop
// signal cuts the sleep short.
void WaitOutFrame(std::int64_t frameStart, long delayMicroseconds) {
  // Microseconds of the delay still unused. For example, with a delay of 16667 and a frame that
  // took 5000, it sleeps 11667 µs: tv_sec 0 and tv_nsec 11667000.
  const std::int64_t left = delayMicroseconds - (MonotonicMicroseconds() - frameStart);
  if (left <= 0) return;
  timespec pause = {};
  pause.tv_sec = static_cast<time_t>(left / 1000000);
  pause.tv_nsec = static_cast<long>(left % 1000000) * 1000;
  nanosleep(&pause, nullptr);
}

int Fail(const std::string& problem) {
  std::fprintf(stderr, "lumivane: %s\n", problem.c_str());
  // Every failure leaves through here, with exactly one line on standard error.
  return ExitEnvironment;
}

void MainLoop(SaverWindow& saver, long delayMicroseconds) {
  for (;;) {
    // Every waiting event is handled before the next frame, as on Windows.
    if (HandleWaitingEvents(saver) || StopRequested() || WatchedWindowGone()) break;
    // The error text stays stored; it is reported after the tear-down and turned into the exit
    // code.
    if (!UnexpectedXError().empty()) break;
    // The clock is read only when there is a cap, so an uncapped loop draws frames back to back.
    const std::int64_t frameStart = delayMicroseconds > 0 ? MonotonicMicroseconds() : 0;
    DrawSaverFrame();
    MainGLWindow.Swap();
    if (delayMicroseconds > 0) WaitOutFrame(frameStart, delayMicroseconds);
  }
}

}  // namespace

int RunLinuxSaver(const ProgramOptions& options) {
  Settings = options.settings;
  if (!options.debugLogPath.empty()) {
    // The pointer is into the options' string, so options must outlive every later log write.
    DebugLogPath = options.debugLogPath.c_str();
    Settings.DebugLog = OpenDebugLog();
    // The Windows saver says nothing here; on a command line a word is due.
    if (!Settings.DebugLog) {
      std::fprintf(stderr, "lumivane: cannot write the debug log %s; running without it\n",
                   DebugLogPath);
    }
  }
  DebugLogEnabled = Settings.DebugLog;
  CatchStopSignals();

  Display* display = XOpenDisplay(nullptr);
  if (display == nullptr) {
    const char* name = XDisplayName(nullptr);
    return Fail(std::string("cannot open display '") + (name != nullptr ? name : "") + "'");
  }
  // Installed right after the display opens, so that errors from the window and context steps are
  // recorded here and do not reach Xlib's default handler, which ends the process.
  CatchXErrors(display);
  LogMessage("Running screensaver in desktop resolution\n");

  LogMessage("InitInstance of the screensaver\n");
  SaverWindow saver;
  std::string problem;
  if (!OpenSaverWindow(display, options, saver, problem)) {
    CloseSaverWindow(saver);
    XCloseDisplay(display);
    return Fail(problem);
  }
  LogMessage("Initiating OpenGL framework\n");
  if (!MainGLWindow.Create(display, saver.window, problem)) {
    MainGLWindow.Destroy();
    CloseSaverWindow(saver);
    XCloseDisplay(display);
    return Fail(problem);
  }
  LogMessage("Setting up OpenGL rendering environment\n");
  InitScene();
  LogMessage("Resizing GL scene\n");
  ResizeScene(saver.width, saver.height);

  LogMessage("Initiating timer\n");
  StartClock();
  LogMessage("Entering main loop\n");
  MainLoop(saver, options.delayMicroseconds);
  LogMessage("Received quit message\n");

  LogMessage("Destroying OpenGL window\n");
  MainGLWindow.Destroy();
  // Read before CloseSaverWindow, because it resets blankCursor to None.
  const bool cursorHidden = saver.blankCursor != None;
  CloseSaverWindow(saver);
  if (cursorHidden) LogMessage("Showing mouse cursor\n");
  // Read after the window is closed, so an error from the tear-down still counts, and before
  // XCloseDisplay.
  const std::string error = UnexpectedXError();
  XCloseDisplay(display);
  LogMessage("Exiting program\n");
  if (!error.empty()) return Fail(error);
  return ExitSuccess;
}
