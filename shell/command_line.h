// The screensaver command line: which duty the process has and, for the
// configuration dialog, which window owns it.
#pragma once

#include <cstdint>

enum class Duty { Run, Configure, Preview, ChangePassword };

struct SaverCommand {
  Duty duty = Duty::Configure;
  // Configure only: the dialog belongs to the foreground window.
  bool parentIsForeground = false;
  // Configure only: the owner's handle as written (0: no owner).
  std::intptr_t parent = 0;
};

// Scans a whole command line, program name included, as the system passes it.
SaverCommand ParseCommandLine(const char* line);

// The C runtime's atoi, with the Microsoft runtime's answer to overflow
// (INT_MAX or INT_MIN) instead of undefined behaviour.
int ParseDecimal(const char* text);
