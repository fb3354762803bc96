#include <windows.h>

#include "shell/saver_input_win32.h"

#include "base/debug_log.h"

std::int32_t MouseMoveCount = 0;

namespace {

// Tolerates a little jitter: some pointers report motion while they rest.
constexpr std::int32_t MouseMovesAllowed = 10;

void Quit(const char* reason) {
  LogMessage(reason);
  PostQuitMessage(0);
}

}  // namespace

bool HandleSaverInput(UINT message) {
  switch (message) {
    // Ends the saver but leaves the window alone; it ends with the process.
    case WM_CLOSE: Quit("Window closed\n"); return true;
    case WM_KEYDOWN: Quit("Key pressed\n"); return true;
    case WM_MOUSEMOVE:
      if (++MouseMoveCount > MouseMovesAllowed) Quit("Mouse moved\n");
      return true;
    case WM_LBUTTONDOWN:
    case WM_RBUTTONDOWN:
    case WM_MBUTTONDOWN: Quit("Mouse button pressed\n"); return true;
    default: return false;
  }
}
