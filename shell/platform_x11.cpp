/*
 * Runs the program on X11 through Xlib: it opens the display, leaves window setup and event
 * translation to the saver-window helpers, makes a GL context on that window and waits on the
 * connection's descriptor until a frame is due. X errors are caught from Connect on, and
 * MakeContextCurrent and TakeEvents check both for the watched window's loss and for an unexpected
 * error. Close undoes everything and does nothing once the display is closed.
 */
#include "shell/platform_x11.h"

#include <X11/Xlib.h>

#include "base/debug_log.h"
#include "gl/gl_window_x11.h"
#include "shell/event_wait_posix.h"
#include "shell/saver_window_x11.h"
#include "shell/stop_signals_posix.h"
#include "shell/x_errors_x11.h"

namespace {

class X11Platform : public SaverPlatform {
 public:
  StepResult Connect(std::string& problem) override {
    // A null name makes Xlib use $DISPLAY.
    display = XOpenDisplay(nullptr);
    if (display == nullptr) {
      const char* name = XDisplayName(nullptr);
      // XDisplayName may return null; the message then names an empty display.
      problem = std::string("cannot open display '") + (name != nullptr ? name : "") + "'";
      return StepResult::Failed;
    }
    // Installed right after opening, before any window or context request is made.
    CatchXErrors(display);
    return StepResult::Done;
  }

  StepResult OpenSurface(const ProgramOptions& options, std::string& problem) override {
    return OpenSaverWindow(display, options, saver, problem);
  }

  StepResult MakeContextCurrent(std::string& problem) override {
    // Set before Create, so Close destroys even a context whose creation failed partway.
    contextTried = true;
    const bool made = context.Create(display, saver.window, problem);
    // Whatever failed, a window that went away meanwhile is an ending, not a fault.
    XSync(display, False);
    // The order decides the outcome: a vanished window wins over a failed Create, and both win
    // over an unexpected X error.
    if (WatchedWindowGone()) return StepResult::Gone;
    if (!made) return StepResult::Failed;
    if (!UnexpectedXError().empty()) {
      problem = UnexpectedXError();
      return StepResult::Failed;
    }
    return StepResult::Done;
  }

  void SurfaceSize(int& width, int& height) const override {
    width = saver.width;
    height = saver.height;
  }

  void TakeEvents(std::vector<PlatformEvent>& events) override {
    // Drains every queued event before the error and stop checks below.
    while (XPending(display) > 0) {
      XEvent event;
      XNextEvent(display, &event);
      TranslateEvent(saver, event, events);
    }
    // Errors arrive with the events, and may say the window is gone.
    if (WatchedWindowGone()) events.push_back(Event(PlatformEventKind::Gone));
    if (!UnexpectedXError().empty()) {
      PlatformEvent failed = Event(PlatformEventKind::Failed);
      failed.problem = UnexpectedXError();
      events.push_back(failed);
    }
    if (StopRequested()) events.push_back(Event(PlatformEventKind::Stop));
  }

  bool WaitForFrame(std::int64_t notBefore) override {
    // XPending also sends what Xlib holds back, which the server may answer.
    if (XPending(display) > 0) return false;
    // True only when the deadline passes with nothing to read; data on the connection returns
    // false so that TakeEvents reads it.
    return WaitForDescriptor(ConnectionNumber(display), notBefore) == WaitOutcome::Deadline;
  }

  void Present() override { context.Swap(); }

  void Close() override {
    // Closing twice does nothing, because display is cleared at the end.
    if (display == nullptr) return;
    if (contextTried) context.Destroy();
    contextTried = false;
    // Logs only when CloseSaverWindow returns true.
    if (CloseSaverWindow(saver)) LogMessage("Showing mouse cursor\n");
    XCloseDisplay(display);
    display = nullptr;
  }

 private:
  static PlatformEvent Event(PlatformEventKind kind) {
    PlatformEvent event;
    event.kind = kind;
    return event;
  }

  Display* display = nullptr;
  SaverWindow saver;
  GLWindow context;
  bool contextTried = false;
};

}  // namespace

// Returned unconnected; Connect must succeed before any other call.
std::unique_ptr<SaverPlatform> MakeX11Platform() { return std::make_unique<X11Platform>(); }
