#include "shell/saver_input.h"

std::int32_t MouseMoveCount = 0;

namespace {

// Tolerates a little jitter: some pointers report motion while they rest.
constexpr std::int32_t MouseMovesAllowed = 10;

// Left, middle and right end the saver; the wheel and extra buttons do not,
// as on Windows.
bool IsMainButton(unsigned button) { return button >= 1 && button <= 3; }

}  // namespace

const char* QuitLineFor(DrawTarget target, const InputEvent& event, std::int32_t& mouseMoveCount) {
  switch (target) {
    case DrawTarget::Root:
    case DrawTarget::WindowId:
      return nullptr;  // the window and its input belong to someone else
    case DrawTarget::OwnWindow:
      if (event.kind == InputKind::CloseRequest) return "Window closed\n";
      if (event.kind == InputKind::Key && event.escapeOrQ) return "Key pressed\n";
      return nullptr;
    case DrawTarget::FullScreen:
      break;
  }
  switch (event.kind) {
    case InputKind::CloseRequest: return "Window closed\n";
    case InputKind::Key: return "Key pressed\n";
    case InputKind::Button: return IsMainButton(event.button) ? "Mouse button pressed\n" : nullptr;
    case InputKind::Motion:
      return ++mouseMoveCount > MouseMovesAllowed ? "Mouse moved\n" : nullptr;
  }
  return nullptr;
}
