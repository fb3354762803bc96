#include <windows.h>

#include "shell/saver_input_win32.h"

#include "base/debug_log.h"

namespace {

// The saver's window covers the screen, so the full-screen rules hold.
bool ReadInput(UINT message, InputEvent& input) {
  switch (message) {
    case WM_CLOSE: input = InputEvent{InputKind::CloseRequest}; return true;
    case WM_KEYDOWN: input = InputEvent{InputKind::Key}; return true;
    case WM_MOUSEMOVE: input = InputEvent{InputKind::Motion}; return true;
    case WM_LBUTTONDOWN: input = InputEvent{InputKind::Button}; input.button = 1; return true;
    case WM_MBUTTONDOWN: input = InputEvent{InputKind::Button}; input.button = 2; return true;
    case WM_RBUTTONDOWN: input = InputEvent{InputKind::Button}; input.button = 3; return true;
    default: return false;
  }
}

}  // namespace

bool HandleSaverInput(UINT message) {
  InputEvent input{InputKind::Key};
  if (!ReadInput(message, input)) return false;
  // Ends the saver but leaves the window alone; it ends with the process.
  if (const char* line = QuitLineFor(DrawTarget::FullScreen, input, MouseMoveCount)) {
    LogMessage(line);
    PostQuitMessage(0);
  }
  return true;
}
