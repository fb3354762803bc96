// What a platform supplies to the Linux program's run sequence (RunSaver in
// shell/saver_run.h): a surface to draw on, a current OpenGL context, its
// events translated into portable ones, presentation, and one wait that wakes
// for whatever needs the program. A platform (X11, Wayland) is a set of files
// that implements this class; the run sequence, the input rule and the scene
// never see a platform type.
//
// The run sequence calls, in this order, stopping at the first step that is
// not Done: Connect, OpenSurface, MakeContextCurrent; then, frame after
// frame, TakeEvents, WaitForFrame and Present; and in every case Close last,
// whatever the steps made. A stop signal or a window that someone else
// destroys may come at any moment and is reported by the next call.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "shell/saver_input.h"

struct ProgramOptions;

// How a start-up step went.
enum class StepResult {
  Done,    // taken; the next step may follow
  Gone,    // the window drawn on went away (XScreenSaver's, say): exit 0, quietly
  Failed,  // cannot be taken: the problem in one line, exit 1
};

enum class PlatformEventKind {
  Input,   // a key, button, motion or close request, for the input rule
  Resize,  // the drawing surface is now width x height pixels
  Gone,    // the window drawn on went away
  Stop,    // a stop signal (SIGTERM, SIGINT, SIGHUP) arrived
  Failed,  // the display connection or the platform failed; problem says how
};

struct PlatformEvent {
  PlatformEventKind kind = PlatformEventKind::Input;
  InputEvent input{InputKind::Key};  // Input
  int width = 0;                     // Resize, in pixels of the drawing buffer
  int height = 0;
  std::string problem;               // Failed: one line, no program name
};

class SaverPlatform {
 public:
  virtual ~SaverPlatform() = default;

  // Connects to the display server. Failed, naming the display, when there
  // is none to talk to.
  virtual StepResult Connect(std::string& problem) = 0;

  // Finds or makes the surface that options.target names and asks for the
  // events it needs (input only on a surface of its own). A surface of its
  // own logs "Hiding mouse cursor" (full screen) and "Positioning window".
  // Someone else's window is watched from the first look on, so that its end
  // at any later moment is Gone; one that is not there at the first look is
  // Failed ("no window ...").
  virtual StepResult OpenSurface(const ProgramOptions& options, std::string& problem) = 0;

  // Makes an OpenGL context for the surface, makes it current and sets the
  // initial OpenGL state (SetInitialGLState).
  virtual StepResult MakeContextCurrent(std::string& problem) = 0;

  // The drawing surface's size in pixels of its buffer, as last known.
  virtual void SurfaceSize(int& width, int& height) const = 0;

  // Appends every event that waits, translated, without blocking. Pending
  // stop signals, the window's end and a failed connection are events too.
  virtual void TakeEvents(std::vector<PlatformEvent>& events) = 0;

  // Blocks until a frame is due: the monotonic clock (MonotonicNanoseconds)
  // has reached notBefore and the platform is ready to show another frame.
  // Returns false as soon as something else needs the program first (an
  // event, a stop signal, a closed connection), which TakeEvents then
  // reports.
  virtual bool WaitForFrame(std::int64_t notBefore) = 0;

  // Shows the frame drawn since the last call.
  virtual void Present() = 0;

  // Undoes whatever the steps above made, in reverse order: the context
  // (logging the Windows saver's three lines about it), the surface (logging
  // "Showing mouse cursor" if it hid the pointer) and the connection. Safe
  // after any step, after none, and a second time.
  virtual void Close() = 0;
};
