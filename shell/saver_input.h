// Which input ends the saver, by where it draws. Full screen (the Windows
// saver always, the Linux program with --fullscreen): a key, a main button, a
// close request or the eleventh pointer motion. The Linux program's own
// plain window ends on a close request, Esc or q; someone else's window
// keeps its input. Platforms only translate their events into InputEvents;
// the rule and the motion count live here.
#pragma once

#include <cstdint>

// Where the saver draws, which decides what input ends it.
enum class DrawTarget {
  OwnWindow,   // a window of its own, ended by a close request, Esc or q
  FullScreen,  // a window of its own over the whole screen, ended by any input
  Root,        // $XSCREENSAVER_WINDOW, else the root window
  WindowId,    // an existing window named by its id
};

enum class InputKind { Key, Button, Motion, CloseRequest };

struct InputEvent {
  InputKind kind;
  bool escapeOrQ = false;  // Key: the key was Esc or q
  unsigned button = 0;     // Button: 1 left, 2 middle, 3 right, 4 and up wheel and extra buttons
};

// Pointer motions seen since start, over every window or surface of the
// run; never reset.
extern std::int32_t MouseMoveCount;

// The debug log line of an input that ends the run, or null when the input
// leaves it running. Every pointer motion counts in mouseMoveCount, which is
// never reset: full screen, the eleventh ends the run.
const char* QuitLineFor(DrawTarget target, const InputEvent& event, std::int32_t& mouseMoveCount);
