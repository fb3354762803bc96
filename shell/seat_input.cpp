/*
 * Turns raw seat callbacks into InputEvents queued in pending_, which Take hands on in arrival
 * order. Key releases, button releases, zero scrolls and pointer reports that move nothing add no
 * event. The surface the pointer is over, the one it last left and its position are kept between
 * calls, so that a real move can be told from a repeated report.
 */
#include "shell/seat_input.h"

namespace {

// The pointer's buttons end at BTN_TASK; codes past it are joysticks'.
constexpr std::uint32_t LinuxButtonLast = 0x117;

// X's first button past the wheel's four.
constexpr unsigned FirstExtraButton = 8;

}  // namespace

unsigned ButtonNumber(std::uint32_t linuxCode) {
  switch (linuxCode) {
    case LinuxButtonLeft: return 1;
    case LinuxButtonMiddle: return 2;
    case LinuxButtonRight: return 3;
    default: break;
  }
  // Codes below the side button or past BTN_TASK give 0, which PointerButton drops. Example: 0x114
  // gives 8 + 1 = 9, and 0x117 gives 8 + 4 = 12.
  if (linuxCode < LinuxButtonSide || linuxCode > LinuxButtonLast) return 0;
  // Side and extra are back and forward, X's 8 and 9; the rest follow.
  return FirstExtraButton + (linuxCode - LinuxButtonSide);
}

void SeatInput::Key(std::uint32_t keysym, bool pressed) {
  if (!pressed) return;
  InputEvent event{InputKind::Key};
  event.escapeOrQ = keysym == KeysymEscape || keysym == KeysymLowerQ;
  pending_.push_back(event);
}

void SeatInput::PointerEnter(const void* surface, double x, double y) {
  // Only a surface other than the last one left counts. The first enter, with left_ still null,
  // adds nothing.
  if (left_ != nullptr && left_ != surface) pending_.push_back(InputEvent{InputKind::Motion});
  surface_ = surface;
  x_ = x;
  y_ = y;
}

void SeatInput::PointerLeave() {
  if (surface_ != nullptr) left_ = surface_;
  surface_ = nullptr;
}

void SeatInput::PointerMotion(double x, double y) {
  // With no surface entered, any report counts as a move.
  const bool moved = surface_ == nullptr || x != x_ || y != y_;
  x_ = x;
  y_ = y;
  if (moved) pending_.push_back(InputEvent{InputKind::Motion});
}

void SeatInput::PointerButton(std::uint32_t code, bool pressed) {
  const unsigned button = ButtonNumber(code);
  if (!pressed || button == 0) return;
  InputEvent event{InputKind::Button};
  event.button = button;
  pending_.push_back(event);
}

void SeatInput::PointerAxis(std::uint32_t axis, double value) {
  if (value == 0.0 || (axis != AxisVertical && axis != AxisHorizontal)) return;
  InputEvent event{InputKind::Button};
  if (axis == AxisVertical) event.button = value < 0.0 ? 4 : 5;
  else event.button = value < 0.0 ? 6 : 7;
  pending_.push_back(event);
}

void SeatInput::CloseRequest() { pending_.push_back(InputEvent{InputKind::CloseRequest}); }

void SeatInput::Take(std::vector<InputEvent>& events) {
  events.insert(events.end(), pending_.begin(), pending_.end());
  pending_.clear();
}
