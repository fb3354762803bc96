// Which input ends the saver, by where it draws. Full screen (the Windows
// saver always, the Linux program with --fullscreen): a key, a main button, a
// close request or the eleventh pointer motion. The Linux program's own
// plain window ends on a close request, Esc or q; someone else's window
// keeps its input.
#pragma once

#include <cstdint>

#include "shell/program_options.h"

enum class InputKind { Key, Button, Motion, CloseRequest };

struct InputEvent {
  InputKind kind;
  bool escapeOrQ = false;  // Key: the key was Esc or q
  unsigned button = 0;     // Button: 1 left, 2 middle, 3 right, 4 and up wheel and extra buttons
};

// The debug log line of an input that ends the run, or null when the input
// leaves it running. Every pointer motion counts in mouseMoveCount, which is
// never reset: full screen, the eleventh ends the run.
const char* QuitLineFor(DrawTarget target, const InputEvent& event, std::int32_t& mouseMoveCount);
