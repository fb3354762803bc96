// The Linux program's run sequence, the same on every platform: the debug
// log, the start-up steps, the main loop and one tear-down, over whatever
// SaverPlatform it is given.
#pragma once

#include "shell/platform.h"
#include "shell/program_options.h"

// Runs the saver with options on platform and returns the exit code: 0 when
// it ended normally (input, a stop signal, the window's end at any moment
// after it was found), 1 when the display, the window or OpenGL cannot be
// used, with one line on standard error.
int RunSaver(const ProgramOptions& options, SaverPlatform& platform);
