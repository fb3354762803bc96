#pragma once

#include <windows.h>

// The whole life of the process after the C runtime's start-up: reads the
// command line and the settings, then configures, previews or runs the saver.
// Returns the exit code.
int SaverMain(HINSTANCE instance, int showCommand);
