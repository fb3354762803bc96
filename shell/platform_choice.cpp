/*
 * Decides in a fixed order: a forced backend first, then X11 for the root and window-id targets,
 * then Wayland if its compositor answers, then X11 if $DISPLAY is set. Otherwise it returns None
 * with a message.
 */
#include "shell/platform_choice.h"

namespace {

// A variable set to an empty string counts as unset.
bool Named(const char* variable) { return variable != nullptr && *variable != '\0'; }

}  // namespace

PlatformChoice ChooseLinuxPlatform(const ProgramOptions& options, const char* waylandDisplay,
                                   const char* xDisplay,
                                   const std::function<bool()>& waylandAnswers) {
  switch (options.backend) {
    case DisplayBackend::Wayland: return PlatformChoice{LinuxPlatform::Wayland, ""};
    case DisplayBackend::X11: return PlatformChoice{LinuxPlatform::X11, ""};
    case DisplayBackend::Automatic: break;
  }
  if (options.target == DrawTarget::Root || options.target == DrawTarget::WindowId)
    return PlatformChoice{LinuxPlatform::X11, ""};
  // The && calls waylandAnswers only when $WAYLAND_DISPLAY is named, and it is reached at most
  // once.
  if (Named(waylandDisplay) && waylandAnswers()) return PlatformChoice{LinuxPlatform::Wayland, ""};
  if (Named(xDisplay)) return PlatformChoice{LinuxPlatform::X11, ""};
  // A named Wayland display at this point means its compositor did not answer and $DISPLAY is not
  // set.
  if (Named(waylandDisplay)) {
    return PlatformChoice{LinuxPlatform::None,
                          std::string("no display: no Wayland compositor answers at "
                                      "$WAYLAND_DISPLAY ('") +
                              waylandDisplay + "') and $DISPLAY is not set"};
  }
  return PlatformChoice{LinuxPlatform::None,
                        "no display: neither $WAYLAND_DISPLAY nor $DISPLAY is set"};
}
