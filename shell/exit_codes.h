// The Linux program's exit codes, the same for every platform it runs on.
#pragma once

constexpr int ExitSuccess = 0;
constexpr int ExitEnvironment = 1;  // no display, no such window, no OpenGL, a lost connection
constexpr int ExitUsage = 2;        // an unknown option or a missing or bad value
