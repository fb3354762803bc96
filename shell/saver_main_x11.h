#pragma once

#include "shell/program_options.h"

// The whole life of the Linux program after its options are read: the debug
// log, the window, the context, the scene, the main loop and the tear-down.
// Returns the exit code: 0 when it ended normally (input, a stop signal, the
// window's end), 1 when the display, the window or OpenGL cannot be used.
int RunLinuxSaver(const ProgramOptions& options);
