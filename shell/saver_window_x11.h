// The window the Linux program draws on under X11: a window of its own,
// plain or over the whole screen, or someone else's (XScreenSaver's, the
// root window, a window named by its id), whose size it follows and whose
// input it leaves alone.
#pragma once

#include <X11/Xlib.h>

#include <string>
#include <vector>

#include "shell/platform.h"
#include "shell/program_options.h"

struct SaverWindow {
  Display* display = nullptr;
  Window window = None;
  DrawTarget target = DrawTarget::OwnWindow;
  int width = 0;
  int height = 0;
  Atom deleteWindow = None;  // WM_DELETE_WINDOW, the close request
  Cursor blankCursor = None;
  Colormap colormap = None;
};

// Finds or opens the window to draw on and selects the events it needs
// (input only on a window of its own), logging the Windows saver's lines for
// the steps it takes. Failed, with a one-line reason, when the window id
// names no window at the first look or no OpenGL visual exists for a window
// of its own.
StepResult OpenSaverWindow(Display* display, const ProgramOptions& options, SaverWindow& saver,
                           std::string& problem);

// Appends what an X event means to the saver, if anything: a size change of
// its window, the window's end, or input.
void TranslateEvent(SaverWindow& saver, const XEvent& event, std::vector<PlatformEvent>& events);

// Destroys a window of its own and what was made for it; leaves anyone
// else's window alone. True when it had hidden the pointer.
bool CloseSaverWindow(SaverWindow& saver);

// The window that $XSCREENSAVER_WINDOW names, or the root window when it is
// unset. False with a reason when it is set to something that is no window id.
bool RootTarget(Display* display, Window& window, std::string& problem);
