/*
 * Xlib handlers that swallow errors about the watched window once it is gone, keep the first other
 * error as one line, and exit at once on a lost connection.
 */
#include "shell/x_errors_x11.h"

#include <GL/glx.h>

#include <cstdio>
#include <cstdlib>

#include "shell/exit_codes.h"

namespace {

Window Watched = None;
bool Gone = false;
std::string FirstError;
int GlxErrorBase = -1;

// GLX reports a vanished window with its own codes, from its error base on.
constexpr int GlxErrorCount = 14;

bool SaysWindowIsMissing(unsigned char code) {
  if (code == BadWindow || code == BadDrawable) return true;
  // Codes in GLX's error range count only when glXQueryExtension gave a base.
  return GlxErrorBase >= 0 && code >= GlxErrorBase && code < GlxErrorBase + GlxErrorCount;
}

int OnXError(Display* display, XErrorEvent* error) {
  if (Gone) return 0;  // whatever follows the window's end is about that end
  if (Watched != None && error->resourceid == Watched &&
      SaysWindowIsMissing(error->error_code)) {
    Gone = true;
    return 0;
  }
  // Later errors are dropped, so the report shows the first one.
  if (FirstError.empty()) {
    char text[256] = {};
    XGetErrorText(display, error->error_code, text, sizeof text);
    char line[400];
    std::snprintf(line, sizeof line, "X error: %s (request %d.%d, resource 0x%lx)", text,
                  error->request_code, error->minor_code, error->resourceid);
    FirstError = line;
  }
  return 0;
}

int OnXIOError(Display*) {
  std::fputs("lumivane: lost the connection to the X display\n", stderr);
  // Xlib exits the process if this handler returns, so it exits itself with the program's
  // environment code.
  std::_Exit(ExitEnvironment);
}

}  // namespace

void CatchXErrors(Display* display) {
  int eventBase = 0;
  if (!glXQueryExtension(display, &GlxErrorBase, &eventBase)) GlxErrorBase = -1;
  XSetErrorHandler(OnXError);
  XSetIOErrorHandler(OnXIOError);
}

void WatchWindowForErrors(Window window) {
  Watched = window;
  // Watching a new window clears any earlier gone mark.
  Gone = false;
}

void MarkWatchedWindowGone() { Gone = true; }

bool WatchedWindowGone() { return Gone; }

const std::string& UnexpectedXError() { return FirstError; }
