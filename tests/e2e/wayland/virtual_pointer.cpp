// Gives a headless compositor's seat a pointer for as long as it runs.
// A headless wlroots compositor has no input devices, so its seat offers no
// pointer and clients never see one; a virtual pointer (wlroots'
// virtual-pointer protocol) makes the seat offer it, and the compositor's own
// "seat - cursor" commands then move and press it. Prints "ready" once the
// pointer exists and keeps it until standard input closes.
//
// The protocol is not among Debian's wayland-protocols, and only its
// creation is needed here, so its two interfaces are spelled out by hand.
#include <wayland-client.h>

#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstring>

namespace {

const wl_interface* NoTypes[8] = {};

extern const wl_interface VirtualPointerInterface;

const wl_interface* CreateTypes[] = {&wl_seat_interface, &VirtualPointerInterface};

const wl_message ManagerRequests[] = {
    {"create_virtual_pointer", "?on", CreateTypes},
    {"destroy", "", NoTypes},
};
const wl_interface ManagerInterface = {"zwlr_virtual_pointer_manager_v1", 1, 2, ManagerRequests,
                                       0, nullptr};

const wl_message PointerRequests[] = {
    {"motion", "uff", NoTypes},         {"motion_absolute", "uuuuu", NoTypes},
    {"button", "uuu", NoTypes},         {"axis", "uuf", NoTypes},
    {"frame", "", NoTypes},             {"axis_source", "u", NoTypes},
    {"axis_stop", "uu", NoTypes},       {"axis_discrete", "uufi", NoTypes},
    {"destroy", "", NoTypes},
};
constexpr std::uint32_t PointerDestroy = 8;
constexpr std::uint32_t ManagerCreate = 0;
constexpr std::uint32_t ManagerDestroy = 1;
const wl_interface VirtualPointerInterface = {"zwlr_virtual_pointer_v1", 1, 9, PointerRequests,
                                              0, nullptr};

struct Globals {
  wl_proxy* manager = nullptr;
  wl_seat* seat = nullptr;
};

void OnGlobal(void* data, wl_registry* registry, std::uint32_t id, const char* interface,
              std::uint32_t) {
  Globals& globals = *static_cast<Globals*>(data);
  if (std::strcmp(interface, ManagerInterface.name) == 0 && globals.manager == nullptr) {
    globals.manager = static_cast<wl_proxy*>(wl_registry_bind(registry, id, &ManagerInterface, 1));
  } else if (std::strcmp(interface, "wl_seat") == 0 && globals.seat == nullptr) {
    globals.seat = static_cast<wl_seat*>(wl_registry_bind(registry, id, &wl_seat_interface, 1));
  }
}

void OnGlobalRemove(void*, wl_registry*, std::uint32_t) {}

}  // namespace

int main() {
  wl_display* display = wl_display_connect(nullptr);
  if (display == nullptr) {
    std::fprintf(stderr, "virtual_pointer: no compositor\n");
    return 1;
  }
  Globals globals;
  static const wl_registry_listener listener = {OnGlobal, OnGlobalRemove};
  wl_registry* registry = wl_display_get_registry(display);
  wl_registry_add_listener(registry, &listener, &globals);
  wl_display_roundtrip(display);
  if (globals.manager == nullptr) {
    std::fprintf(stderr, "virtual_pointer: the compositor offers no virtual pointers\n");
    return 1;
  }
  wl_proxy* pointer = wl_proxy_marshal_constructor(globals.manager, ManagerCreate,
                                                   &VirtualPointerInterface, globals.seat,
                                                   nullptr);
  if (wl_display_roundtrip(display) < 0) return 1;
  std::printf("ready\n");
  std::fflush(stdout);

  // Until the test closes our standard input; the compositor's own end
  // closes the connection, which ends us too.
  char byte;
  while (read(STDIN_FILENO, &byte, 1) > 0) {
  }
  wl_proxy_marshal(pointer, PointerDestroy);
  wl_proxy_destroy(pointer);
  wl_proxy_marshal(globals.manager, ManagerDestroy);
  wl_proxy_destroy(globals.manager);
  if (globals.seat != nullptr) wl_seat_destroy(globals.seat);
  wl_registry_destroy(registry);
  wl_display_roundtrip(display);
  wl_display_disconnect(display);
  return 0;
}
