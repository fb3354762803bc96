/*
 * Binds one wl_seat's keyboard and pointer to static listener tables, whose user data is the
 * WaylandSeat, and forwards what they report to its SeatInput. Capability events create or release
 * the devices. The keymap event compiles an xkb keymap and state, which Key then uses to find each
 * key's first-level symbol, and Modifiers keeps the state's layout current. Release frees the
 * devices, the keymap and the xkb context but leaves the wl_seat itself to its owner.
 */
#include "shell/seat_wayland.h"

#include <sys/mman.h>
#include <unistd.h>
#include <xkbcommon/xkbcommon.h>

#include <cstring>

namespace {

// wl_keyboard numbers keys as the kernel does; xkb's keycodes are 8 higher.
constexpr std::uint32_t XkbKeycodeOffset = 8;

}  // namespace

struct KeyboardEvents {
  static WaylandSeat& Of(void* data) { return *static_cast<WaylandSeat*>(data); }

  static void Keymap(void* data, wl_keyboard*, std::uint32_t format, std::int32_t fd,
                     std::uint32_t size) {
    WaylandSeat& seat = Of(data);
    // The fd belongs to this handler on every path: it is closed here when the format is not XKB
    // text or the map is empty, and right after mapping otherwise.
    if (format != WL_KEYBOARD_KEYMAP_FORMAT_XKB_V1 || size == 0) {
      close(fd);
      return;
    }
    void* text = mmap(nullptr, size, PROT_READ, MAP_PRIVATE, fd, 0);
    close(fd);
    if (text == MAP_FAILED) return;
    if (seat.context_ == nullptr) seat.context_ = xkb_context_new(XKB_CONTEXT_NO_FLAGS);
    // strnlen stops at the map's closing NUL, so the terminator is not parsed as text, and it
    // never reads past size bytes.
    xkb_keymap* keymap =
        seat.context_ == nullptr
            ? nullptr
            : xkb_keymap_new_from_buffer(seat.context_, static_cast<const char*>(text),
                                         strnlen(static_cast<const char*>(text), size),
                                         XKB_KEYMAP_FORMAT_TEXT_V1, XKB_KEYMAP_COMPILE_NO_FLAGS);
    munmap(text, size);
    if (keymap == nullptr) return;
    // The old state and keymap are dropped only once the new map has compiled, so a failed compile
    // keeps the keys mapped as before.
    xkb_state_unref(seat.state_);
    xkb_keymap_unref(seat.keymap_);
    seat.keymap_ = keymap;
    seat.state_ = xkb_state_new(keymap);
  }
  static void Enter(void*, wl_keyboard*, std::uint32_t, wl_surface*, wl_array*) {}
  static void Leave(void*, wl_keyboard*, std::uint32_t, wl_surface*) {}
  static void Key(void* data, wl_keyboard*, std::uint32_t, std::uint32_t, std::uint32_t key,
                  std::uint32_t state) {
    WaylandSeat& seat = Of(data);
    // The key's symbol on its first level, whatever the modifiers say, so
    // that Shift+Q is q as on X11. No keymap yet: no symbol, but a key.
    xkb_keysym_t symbol = XKB_KEY_NoSymbol;
    if (seat.keymap_ != nullptr && seat.state_ != nullptr) {
      // Example: kernel key 16 becomes xkb keycode 24. Level 0 of the active layout is taken
      // whatever shift level is held; the layout comes from the state that Modifiers updates.
      const xkb_keycode_t code = key + XkbKeycodeOffset;
      const xkb_layout_index_t layout = xkb_state_key_get_layout(seat.state_, code);
      const xkb_keysym_t* symbols = nullptr;
      if (layout != XKB_LAYOUT_INVALID &&
          xkb_keymap_key_get_syms_by_level(seat.keymap_, code, layout, 0, &symbols) > 0) {
        symbol = symbols[0];
      }
    }
    seat.input.Key(symbol, state == WL_KEYBOARD_KEY_STATE_PRESSED);
  }
  static void Modifiers(void* data, wl_keyboard*, std::uint32_t, std::uint32_t depressed,
                        std::uint32_t latched, std::uint32_t locked, std::uint32_t group) {
    WaylandSeat& seat = Of(data);
    // The group is passed as the locked layout; the depressed and latched layouts are left at 0.
    if (seat.state_ != nullptr)
      xkb_state_update_mask(seat.state_, depressed, latched, locked, 0, 0, group);
  }
  static void RepeatInfo(void*, wl_keyboard*, std::int32_t, std::int32_t) {}
};

struct PointerEvents {
  static WaylandSeat& Of(void* data) { return *static_cast<WaylandSeat*>(data); }

  static void Enter(void* data, wl_pointer* pointer, std::uint32_t serial, wl_surface* surface,
                    wl_fixed_t x, wl_fixed_t y) {
    WaylandSeat& seat = Of(data);
    // A null cursor surface, given with this enter's serial, hides the pointer over the surface
    // just entered, so it is done again on each enter.
    if (seat.hidePointer_) wl_pointer_set_cursor(pointer, serial, nullptr, 0, 0);
    seat.input.PointerEnter(surface, wl_fixed_to_double(x), wl_fixed_to_double(y));
  }
  static void Leave(void* data, wl_pointer*, std::uint32_t, wl_surface*) {
    Of(data).input.PointerLeave();
  }
  static void Motion(void* data, wl_pointer*, std::uint32_t, wl_fixed_t x, wl_fixed_t y) {
    Of(data).input.PointerMotion(wl_fixed_to_double(x), wl_fixed_to_double(y));
  }
  static void Button(void* data, wl_pointer*, std::uint32_t, std::uint32_t, std::uint32_t button,
                     std::uint32_t state) {
    Of(data).input.PointerButton(button, state == WL_POINTER_BUTTON_STATE_PRESSED);
  }
  static void Axis(void* data, wl_pointer*, std::uint32_t, std::uint32_t axis, wl_fixed_t value) {
    Of(data).input.PointerAxis(axis, wl_fixed_to_double(value));
  }
  // Frames, sources and discrete steps only qualify the axis events above.
  static void Frame(void*, wl_pointer*) {}
  static void AxisSource(void*, wl_pointer*, std::uint32_t) {}
  static void AxisStop(void*, wl_pointer*, std::uint32_t, std::uint32_t) {}
  static void AxisDiscrete(void*, wl_pointer*, std::uint32_t, std::int32_t) {}
  static void AxisValue120(void*, wl_pointer*, std::uint32_t, std::int32_t) {}
};

namespace {

const wl_keyboard_listener KeyboardListener = {
    KeyboardEvents::Keymap, KeyboardEvents::Enter,     KeyboardEvents::Leave,
    KeyboardEvents::Key,    KeyboardEvents::Modifiers, KeyboardEvents::RepeatInfo};
const wl_pointer_listener PointerListener = {
    PointerEvents::Enter,      PointerEvents::Leave,      PointerEvents::Motion,
    PointerEvents::Button,     PointerEvents::Axis,       PointerEvents::Frame,
    PointerEvents::AxisSource, PointerEvents::AxisStop,   PointerEvents::AxisDiscrete,
    PointerEvents::AxisValue120};

}  // namespace

void WaylandSeat::Use(wl_seat* seat) {
  static const wl_seat_listener listener = {OnCapabilities, OnName};
  // Passing the current seat again returns early, so the listener is not added twice. A different
  // seat first gives up the old seat's devices. The listener is static because Wayland keeps its
  // address.
  if (seat == seat_) return;
  ReleaseKeyboard();
  ReleasePointer();
  seat_ = seat;
  if (seat_ != nullptr) wl_seat_add_listener(seat_, &listener, this);
}

void WaylandSeat::OnCapabilities(void* data, wl_seat* seat, std::uint32_t capabilities) {
  WaylandSeat& self = *static_cast<WaylandSeat*>(data);
  const bool keyboard = (capabilities & WL_SEAT_CAPABILITY_KEYBOARD) != 0;
  const bool pointer = (capabilities & WL_SEAT_CAPABILITY_POINTER) != 0;
  // A device is fetched only when none is held, so repeated capability events keep the same
  // object; a lost capability releases it.
  if (keyboard && self.keyboard_ == nullptr) {
    self.keyboard_ = wl_seat_get_keyboard(seat);
    wl_keyboard_add_listener(self.keyboard_, &KeyboardListener, &self);
  } else if (!keyboard) {
    self.ReleaseKeyboard();
  }
  if (pointer && self.pointer_ == nullptr) {
    self.pointer_ = wl_seat_get_pointer(seat);
    wl_pointer_add_listener(self.pointer_, &PointerListener, &self);
  } else if (!pointer) {
    self.ReleasePointer();
  }
}

void WaylandSeat::ReleaseKeyboard() {
  if (keyboard_ != nullptr) {
    // A server at the release version is told the object is released; with an older one, only the
    // local proxy is destroyed.
    if (wl_keyboard_get_version(keyboard_) >= WL_KEYBOARD_RELEASE_SINCE_VERSION)
      wl_keyboard_release(keyboard_);
    else
      wl_keyboard_destroy(keyboard_);
  }
  keyboard_ = nullptr;
  // The keymap and state go with the keyboard, so until a new keymap event arrives, Key reports
  // NoSymbol.
  xkb_state_unref(state_);
  xkb_keymap_unref(keymap_);
  state_ = nullptr;
  keymap_ = nullptr;
}

void WaylandSeat::ReleasePointer() {
  if (pointer_ != nullptr) {
    if (wl_pointer_get_version(pointer_) >= WL_POINTER_RELEASE_SINCE_VERSION)
      wl_pointer_release(pointer_);
    else
      wl_pointer_destroy(pointer_);
  }
  pointer_ = nullptr;
  // Marks the pointer as off any surface, the same as a leave event would.
  input.PointerLeave();
}

void WaylandSeat::Release() {
  ReleaseKeyboard();
  ReleasePointer();
  // The seat pointer is only forgotten; whoever passed it to Use still owns it.
  xkb_context_unref(context_);
  context_ = nullptr;
  seat_ = nullptr;
}
