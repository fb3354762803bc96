// The Wayland seat's keyboard and pointer, read through xkbcommon and
// handed to the portable translation (SeatInput). Full screen, the pointer
// is hidden over every surface it enters.
#pragma once

#include <wayland-client.h>

#include <cstdint>

#include "shell/seat_input.h"

struct xkb_context;
struct xkb_keymap;
struct xkb_state;

class WaylandSeat {
 public:
  WaylandSeat() = default;
  WaylandSeat(const WaylandSeat&) = delete;
  WaylandSeat& operator=(const WaylandSeat&) = delete;
  ~WaylandSeat() { Release(); }

  // Follows the seat's keyboard and pointer as they come and go; null
  // releases them.
  void Use(wl_seat* seat);

  // Full screen: no pointer image over the run's surfaces.
  void HidePointer(bool hide) { hidePointer_ = hide; }

  // Gives back the keyboard, the pointer and the keymap.
  void Release();

  SeatInput input;

 private:
  static void OnCapabilities(void* data, wl_seat* seat, std::uint32_t capabilities);
  static void OnName(void*, wl_seat*, const char*) {}
  void ReleaseKeyboard();
  void ReleasePointer();
  friend struct KeyboardEvents;
  friend struct PointerEvents;

  wl_seat* seat_ = nullptr;
  bool hidePointer_ = false;
  wl_keyboard* keyboard_ = nullptr;
  wl_pointer* pointer_ = nullptr;
  xkb_context* context_ = nullptr;
  xkb_keymap* keymap_ = nullptr;
  xkb_state* state_ = nullptr;
};
