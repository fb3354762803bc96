// Xlib reports protocol errors late, and its default handler prints them and
// exits with 1. XScreenSaver destroys the window of a module while the module
// may still be drawing, so errors about the window the program draws on,
// once it is gone, are expected: they end the run quietly. Any other error
// is kept, in one line, for the program to report.
#pragma once

#include <X11/Xlib.h>

#include <string>

// Installs the handlers for this process, for errors from this display.
void CatchXErrors(Display* display);

// Errors that name this window (no longer existing, or no longer a
// drawable) mean that it is gone; so does its DestroyNotify.
void WatchWindowForErrors(Window window);
void MarkWatchedWindowGone();
bool WatchedWindowGone();

// The first error that was not about the watched window being gone, as one
// line; empty when there was none.
const std::string& UnexpectedXError();
