// What a Wayland seat reports, turned into the portable input events that the
// input rule (QuitLineFor) reads. Keys arrive as the keysym of the key's first
// level, pointer buttons as Linux input event codes, the wheel as axis
// values: the same numbers every compositor sends, so the translation needs
// no compositor and the platform only feeds it.
#pragma once

#include <cstdint>
#include <vector>

#include "shell/saver_input.h"

// The Linux input codes of the pointer's buttons (linux/input-event-codes.h).
constexpr std::uint32_t LinuxButtonLeft = 0x110;
constexpr std::uint32_t LinuxButtonRight = 0x111;
constexpr std::uint32_t LinuxButtonMiddle = 0x112;
constexpr std::uint32_t LinuxButtonSide = 0x113;
constexpr std::uint32_t LinuxButtonExtra = 0x114;

// Keysyms the rule asks about, as xkbcommon numbers them.
constexpr std::uint32_t KeysymEscape = 0xff1b;
constexpr std::uint32_t KeysymLowerQ = 0x71;

// The wl_pointer axes.
constexpr std::uint32_t AxisVertical = 0;
constexpr std::uint32_t AxisHorizontal = 1;

// One seat's keyboard and pointer over every surface of the run. Events are
// appended in the order they came, for the platform to hand on.
class SeatInput {
 public:
  // A key went down (pressed) or up; keysym is the key's symbol at its first
  // level, so that Shift+Q counts as q, as on X11.
  void Key(std::uint32_t keysym, bool pressed);

  // The pointer entered one of the run's surfaces at (x, y) in its
  // coordinates; later motions are measured from there. Coming from
  // another of them, the pointer moved across (one motion, as the move into
  // a window is on Windows); the first enter, onto a surface that appeared
  // under it, is no motion.
  void PointerEnter(const void* surface, double x, double y);
  void PointerLeave();

  // The pointer moved to (x, y) on the surface it is over. A report that
  // does not move it (compositors send one when a surface appears under a
  // resting pointer) is no motion.
  void PointerMotion(double x, double y);

  // A button went down or up, by its Linux code. Numbered as X numbers them
  // (1 left, 2 middle, 3 right, 8 and 9 back and forward, 10 and up the
  // rest), so that the rule treats both platforms alike.
  void PointerButton(std::uint32_t code, bool pressed);

  // The wheel or a scrolling touchpad: X's buttons 4 to 7 (up, down, left,
  // right), which the rule never counts. A zero value scrolls nowhere.
  void PointerAxis(std::uint32_t axis, double value);

  // The compositor asked a surface of the run to close.
  void CloseRequest();

  // Moves every event gathered so far to the end of events.
  void Take(std::vector<InputEvent>& events);

  // Whether events wait to be taken.
  bool Waiting() const { return !pending_.empty(); }

 private:
  std::vector<InputEvent> pending_;
  const void* surface_ = nullptr;  // the surface the pointer is over
  const void* left_ = nullptr;     // the one it last left
  double x_ = 0.0;
  double y_ = 0.0;
};

// The X button number of a Linux button code; 0 for a code that is no
// pointer button.
unsigned ButtonNumber(std::uint32_t linuxCode);
