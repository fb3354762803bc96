/*
 * Opens or adopts the X window the saver draws on, and turns that window's X events into platform
 * events. OpenSaverWindow either adopts a foreign window (the root, the one named by
 * $XSCREENSAVER_WINDOW, or a given id) or creates its own with a double-buffered GL visual, plus a
 * full-screen hint and a blank cursor when full screen. TranslateEvent keeps the stored size
 * current, marks the watched window gone when it is destroyed, and maps keys, buttons, motion and
 * close requests to input. CloseSaverWindow frees only what the saver made, so a foreign window
 * outlives it.
 */
#include "shell/saver_window_x11.h"

#include <X11/Xatom.h>
#include <X11/Xutil.h>
#include <X11/keysym.h>

#include <cstdio>
#include <cstdlib>

#include "base/debug_log.h"
#include "gl/gl_window_x11.h"
#include "shell/x_errors_x11.h"

namespace {

std::string Hex(unsigned long value) {
  char text[32];
  std::snprintf(text, sizeof text, "0x%lx", value);
  return text;
}

// Someone else's window: watched from before the first look, so that its
// end at any later moment counts as gone; only its size changes and its end
// are asked for, since its input stays its owner's.
StepResult UseForeignWindow(SaverWindow& saver, Window window, std::string& problem) {
  // Watched before the first request, so a BadWindow from the requests below is charged to this
  // window.
  WatchWindowForErrors(window);
  // Events before the size: a resize in between would otherwise be missed.
  XSelectInput(saver.display, window, StructureNotifyMask);
  XWindowAttributes attributes;
  // XGetWindowAttributes returns zero when the id names no window on the display.
  if (!XGetWindowAttributes(saver.display, window, &attributes)) {
    problem = "no window " + Hex(window) + " on the display";
    return StepResult::Failed;
  }
  saver.window = window;
  saver.width = attributes.width;
  saver.height = attributes.height;
  return StepResult::Done;
}

Cursor MakeBlankCursor(Display* display, Window window) {
  // The 1x1 bitmap is zero and serves as its own mask, so no pixel of the cursor is ever drawn.
  static const char noBits[1] = {0};
  Pixmap empty = XCreateBitmapFromData(display, window, noBits, 1, 1);
  XColor black = {};
  Cursor cursor = XCreatePixmapCursor(display, empty, empty, &black, &black, 0, 0);
  // The cursor does not need the pixmap after creation, so it can be freed at once.
  XFreePixmap(display, empty);
  return cursor;
}

// Asks a window manager, if there is one, to show the window full screen.
void RequestFullScreen(Display* display, Window window) {
  Atom state = XInternAtom(display, "_NET_WM_STATE", False);
  Atom fullScreen = XInternAtom(display, "_NET_WM_STATE_FULLSCREEN", False);
  // Written while the window is still unmapped; a window manager reads the state when the window
  // is mapped at the XMapRaised below.
  XChangeProperty(display, window, state, XA_ATOM, 32, PropModeReplace,
                  reinterpret_cast<unsigned char*>(&fullScreen), 1);
}

StepResult OpenOwnWindow(SaverWindow& saver, const ProgramOptions& options,
                         std::string& problem) {
  Display* display = saver.display;
  const int screen = DefaultScreen(display);
  // Freed with XFree once the window is made; it is needed only for the depth and the visual.
  XVisualInfo* visual = GLWindow::ChooseVisual(display, screen);
  if (visual == nullptr) {
    problem = "the display offers no double-buffered OpenGL visual";
    return StepResult::Failed;
  }
  const bool fullScreen = options.target == DrawTarget::FullScreen;
  saver.width = fullScreen ? DisplayWidth(display, screen) : options.width;
  saver.height = fullScreen ? DisplayHeight(display, screen) : options.height;

  const Window root = RootWindow(display, screen);
  // A window whose visual differs from the root's needs a colormap and a border pixel of its own,
  // or XCreateWindow fails with BadMatch.
  saver.colormap = XCreateColormap(display, root, visual->visual, AllocNone);
  XSetWindowAttributes attributes = {};
  attributes.colormap = saver.colormap;
  attributes.background_pixel = BlackPixel(display, screen);
  attributes.border_pixel = 0;
  attributes.event_mask = StructureNotifyMask | KeyPressMask;
  // Only a full-screen window ends on a button press or pointer motion; a plain window ends on a
  // key or a close request.
  if (fullScreen) attributes.event_mask |= ButtonPressMask | PointerMotionMask;
  saver.window = XCreateWindow(display, root, 0, 0, static_cast<unsigned>(saver.width),
                               static_cast<unsigned>(saver.height), 0, visual->depth,
                               InputOutput, visual->visual,
                               CWColormap | CWBackPixel | CWBorderPixel | CWEventMask,
                               &attributes);
  XFree(visual);
  WatchWindowForErrors(saver.window);

  XStoreName(display, saver.window, "Lumivane");
  XClassHint classHint = {};
  char name[] = "lumivane";
  char className[] = "Lumivane";
  classHint.res_name = name;
  classHint.res_class = className;
  XSetClassHint(display, saver.window, &classHint);
  saver.deleteWindow = XInternAtom(display, "WM_DELETE_WINDOW", False);
  // With this protocol, the window manager's close button arrives as a ClientMessage instead of
  // cutting the connection.
  XSetWMProtocols(display, saver.window, &saver.deleteWindow, 1);

  if (fullScreen) {
    LogMessage("Hiding mouse cursor\n");
    saver.blankCursor = MakeBlankCursor(display, saver.window);
    XDefineCursor(display, saver.window, saver.blankCursor);
  }
  LogMessage("Positioning window\n");
  if (fullScreen) RequestFullScreen(display, saver.window);
  XMapRaised(display, saver.window);
  return StepResult::Done;
}

// The input an X event carries, if it is input at all.
bool ReadInput(const SaverWindow& saver, const XEvent& event, InputEvent& input) {
  switch (event.type) {
    case KeyPress: {
      XKeyEvent key = event.xkey;
      // Index 0 is the unshifted symbol, so Shift+Q still counts as q. The event is copied because
      // XLookupKeysym takes a non-const pointer.
      const KeySym symbol = XLookupKeysym(&key, 0);
      input = InputEvent{InputKind::Key};
      input.escapeOrQ = symbol == XK_Escape || symbol == XK_q;
      return true;
    }
    case ButtonPress:
      input = InputEvent{InputKind::Button};
      input.button = event.xbutton.button;
      return true;
    case MotionNotify:
      input = InputEvent{InputKind::Motion};
      return true;
    case ClientMessage:
      // Matches only the atom registered by OpenOwnWindow; a message of any other format or atom
      // is not input.
      if (event.xclient.format == 32 &&
          static_cast<Atom>(event.xclient.data.l[0]) == saver.deleteWindow &&
          saver.deleteWindow != None) {
        input = InputEvent{InputKind::CloseRequest};
        return true;
      }
      return false;
    default:
      return false;
  }
}

}  // namespace

bool RootTarget(Display* display, Window& window, std::string& problem) {
  const char* named = std::getenv("XSCREENSAVER_WINDOW");
  // An unset or empty variable falls back to the default root window.
  if (named == nullptr || *named == '\0') {
    window = DefaultRootWindow(display);
    return true;
  }
  unsigned long id = 0;
  if (!ParseWindowId(named, &id)) {
    problem = "$XSCREENSAVER_WINDOW holds no window id: '" + std::string(named) + "'";
    return false;
  }
  window = static_cast<Window>(id);
  return true;
}

StepResult OpenSaverWindow(Display* display, const ProgramOptions& options, SaverWindow& saver,
                           std::string& problem) {
  saver.display = display;
  saver.target = options.target;
  switch (options.target) {
    case DrawTarget::Root: {
      Window window = None;
      if (!RootTarget(display, window, problem)) return StepResult::Failed;
      return UseForeignWindow(saver, window, problem);
    }
    case DrawTarget::WindowId:
      return UseForeignWindow(saver, static_cast<Window>(options.windowId), problem);
    case DrawTarget::OwnWindow:
    case DrawTarget::FullScreen:
      break;
  }
  return OpenOwnWindow(saver, options, problem);
}

void TranslateEvent(SaverWindow& saver, const XEvent& event, std::vector<PlatformEvent>& events) {
  PlatformEvent translated;
  // Size and destruction count only for the saver's own window; input is read from any event that
  // reaches here.
  if (event.type == ConfigureNotify && event.xconfigure.window == saver.window) {
    saver.width = event.xconfigure.width;
    saver.height = event.xconfigure.height;
    translated.kind = PlatformEventKind::Resize;
    translated.width = saver.width;
    translated.height = saver.height;
  } else if (event.type == DestroyNotify && event.xdestroywindow.window == saver.window) {
    // Marked before Gone is returned, so CloseSaverWindow does not destroy a window that no longer
    // exists.
    MarkWatchedWindowGone();
    translated.kind = PlatformEventKind::Gone;
  } else if (ReadInput(saver, event, translated.input)) {
    translated.kind = PlatformEventKind::Input;
  } else {
    return;
  }
  events.push_back(translated);
}

bool CloseSaverWindow(SaverWindow& saver) {
  const bool cursorHidden = saver.blankCursor != None;
  // A foreign window, whether root or given by id, is never destroyed or freed here.
  if (saver.target == DrawTarget::OwnWindow || saver.target == DrawTarget::FullScreen) {
    if (saver.window != None && !WatchedWindowGone()) XDestroyWindow(saver.display, saver.window);
    if (saver.blankCursor != None) XFreeCursor(saver.display, saver.blankCursor);
    if (saver.colormap != None) XFreeColormap(saver.display, saver.colormap);
  }
  saver.window = None;
  saver.blankCursor = None;
  saver.colormap = None;
  // Reports whether the cursor was hidden, since the field has just been reset to None.
  return cursorHidden;
}
