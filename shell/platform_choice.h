// Which display system the Linux program speaks. XScreenSaver's targets
// (--root, --window-id) are X11 windows; otherwise a Wayland compositor is
// preferred when $WAYLAND_DISPLAY names one that answers, since under a
// Wayland session X11 is only XWayland, blurred on scaled outputs and blind
// to the outputs; --backend forces either.
#pragma once

#include <functional>
#include <string>

#include "shell/program_options.h"

enum class LinuxPlatform { Wayland, X11, None };

struct PlatformChoice {
  LinuxPlatform platform;
  std::string problem;  // None: one line naming both variables, no program name
};

// waylandDisplay and xDisplay are $WAYLAND_DISPLAY and $DISPLAY (null when
// unset). waylandAnswers connects to the compositor and tells whether it
// answered; it is called only when the choice depends on it, at most once.
// A forced platform is chosen even when it cannot connect: its own
// connection step then names the problem.
PlatformChoice ChooseLinuxPlatform(const ProgramOptions& options, const char* waylandDisplay,
                                   const char* xDisplay,
                                   const std::function<bool()>& waylandAnswers);
