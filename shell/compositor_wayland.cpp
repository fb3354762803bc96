/*
 * Connects to a Wayland compositor, binds the globals the program uses, and tracks the outputs and
 * one seat as the compositor announces and withdraws them. Connect checks that the display answers
 * a sync within five seconds; BindGlobals then runs two round trips, during which OnGlobal binds
 * each interface at the lower of the offered and supported versions. Output events fill a
 * WaylandOutput, and OutputDone reports it through onOutputDescribed once any name it awaits has
 * arrived. Pump and Roundtrip drive dispatch and mark the connection broken on failure; Disconnect
 * releases every proxy and resets the fields so Connect can run again.
 */
#include "shell/compositor_wayland.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "base/monotonic_clock.h"
#include "fractional-scale-v1-client-protocol.h"
#include "shell/event_wait_posix.h"
#include "shell/stop_signals_posix.h"
#include "viewporter-client-protocol.h"
#include "xdg-decoration-unstable-v1-client-protocol.h"
#include "xdg-output-unstable-v1-client-protocol.h"
#include "xdg-shell-client-protocol.h"

namespace {

// The versions whose events the program handles; a compositor's newer ones
// are used at these.
constexpr std::uint32_t CompositorVersion = 4;
constexpr std::uint32_t WmBaseVersion = 5;
constexpr std::uint32_t SeatVersion = 5;
constexpr std::uint32_t OutputVersion = 4;
constexpr std::uint32_t XdgOutputVersion = 3;
// From this xdg-output version the name event exists, so each output then waits for its name
// before it counts as described.
constexpr std::uint32_t FirstNamedXdgOutput = 2;

// A compositor that has not answered a round trip in this long is taken for
// none: a hung one must not hang the program's start.
constexpr std::int64_t AnswerNanoseconds = 5'000'000'000;

template <typename Proxy>
Proxy* Bind(wl_registry* registry, std::uint32_t id, const wl_interface* interface,
            std::uint32_t offered, std::uint32_t wanted) {
  // A compositor offering version 6 of xdg_wm_base gets 5, and one offering 2 gets 2.
  const std::uint32_t version = offered < wanted ? offered : wanted;
  return static_cast<Proxy*>(wl_registry_bind(registry, id, interface, version));
}

// Answers the compositor's liveness ping, which xdg-shell requires of every client.
void OnPing(void*, xdg_wm_base* base, std::uint32_t serial) { xdg_wm_base_pong(base, serial); }

const xdg_wm_base_listener WmBaseEvents = {OnPing};

}  // namespace

// Every wl_output and xdg-output event lands here, with the output as data.
struct OutputEvents {
  // The listeners are registered with a WaylandOutput as user data, so each handler recovers its
  // output from that pointer.
  static WaylandOutput& Of(void* data) { return *static_cast<WaylandOutput*>(data); }

  static void Geometry(void*, wl_output*, std::int32_t, std::int32_t, std::int32_t,
                       std::int32_t, std::int32_t, const char*, const char*, std::int32_t) {}
  static void Mode(void* data, wl_output*, std::uint32_t flags, std::int32_t width,
                   std::int32_t height, std::int32_t) {
    // Only the current mode is kept; the other advertised modes are skipped.
    if ((flags & WL_OUTPUT_MODE_CURRENT) == 0) return;
    Of(data).modeWidth = width;
    Of(data).modeHeight = height;
  }
  static void Done(void* data, wl_output*) {
    WaylandOutput& output = Of(data);
    // The owner pointer set in AddOutput routes done back to the compositor object, which decides
    // whether the description is complete.
    output.owner->OutputDone(output);
  }
  static void Scale(void* data, wl_output*, std::int32_t factor) {
    // A factor below 1 is stored as 1, so the stored scale is always at least 1.
    Of(data).scale = factor < 1 ? 1 : factor;
  }
  static void Name(void* data, wl_output*, const char* name) {
    // A null name is kept as empty, which OutputDone reads as a name not yet received.
    Of(data).name = name != nullptr ? name : "";
  }
  static void Description(void*, wl_output*, const char*) {}

  static void XdgPosition(void*, zxdg_output_v1*, std::int32_t, std::int32_t) {}
  static void XdgSize(void* data, zxdg_output_v1*, std::int32_t width, std::int32_t height) {
    Of(data).logicalWidth = width;
    Of(data).logicalHeight = height;
  }
  // Only versions before 3 end their description with their own done.
  static void XdgDone(void* data, zxdg_output_v1* xdgOutput) {
    // From version 3 on, returning here leaves wl_output's done as the single report; Done needs
    // only the user data, so no wl_output proxy is passed.
    if (zxdg_output_v1_get_version(xdgOutput) < 3) Done(data, nullptr);
  }
  static void XdgName(void* data, zxdg_output_v1*, const char* name) {
    Of(data).name = name != nullptr ? name : "";
  }
  static void XdgDescription(void*, zxdg_output_v1*, const char*) {}
};

namespace {

const wl_output_listener OutputListener = {OutputEvents::Geometry, OutputEvents::Mode,
                                           OutputEvents::Done,     OutputEvents::Scale,
                                           OutputEvents::Name,     OutputEvents::Description};
const zxdg_output_v1_listener XdgOutputListener = {
    OutputEvents::XdgPosition, OutputEvents::XdgSize, OutputEvents::XdgDone,
    OutputEvents::XdgName, OutputEvents::XdgDescription};

}  // namespace

bool WaylandCompositor::Answers() {
  bool answered = false;
  static const wl_callback_listener listener = {
      [](void* data, wl_callback*, std::uint32_t) { *static_cast<bool*>(data) = true; }};
  wl_callback* callback = wl_display_sync(display);
  wl_callback_add_listener(callback, &listener, &answered);
  // The deadline is fixed once, so the whole wait, over any number of pumps, ends after about five
  // seconds.
  const std::int64_t deadline = MonotonicNanoseconds() + AnswerNanoseconds;
  while (!answered && !StopRequested() && MonotonicNanoseconds() < deadline) {
    // Pump fails when the connection breaks; that, a stop request or the deadline ends the loop
    // with answered still false.
    if (!Pump(deadline)) break;
  }
  // Destroyed on every path, timeout included, because the listener's data points to the local
  // answered flag.
  wl_callback_destroy(callback);
  return answered;
}

bool WaylandCompositor::Connect(std::string& problem) {
  const char* named = std::getenv("WAYLAND_DISPLAY");
  // displayName only labels messages; the connection itself comes from
  // wl_display_connect(nullptr), which reads the environment on its own.
  displayName = named != nullptr && *named != '\0' ? named : "wayland-0";
  // An existing display is reused, so a second Connect only checks again that it answers.
  if (display == nullptr) display = wl_display_connect(nullptr);
  if (display == nullptr || !Answers()) {
    problem = "cannot connect to the Wayland compositor '" + displayName + "'";
    Disconnect();
    return false;
  }
  return true;
}

bool WaylandCompositor::BindGlobals(std::string& problem) {
  static const wl_registry_listener listener = {OnGlobal, OnGlobalRemove};
  registry = wl_display_get_registry(display);
  // This object is the listener data, so OnGlobal and OnGlobalRemove write into it; it must
  // outlive the registry.
  wl_registry_add_listener(registry, &listener, this);
  // The first trip announces the globals; the second brings what the
  // bound outputs and seat say about themselves.
  if (!Roundtrip() || !Roundtrip()) {
    problem = Problem();
    return false;
  }
  // Only these two globals are required here; the others may stay null.
  if (compositor == nullptr || wmBase == nullptr) {
    problem = "the Wayland compositor '" + displayName +
              "' offers no " + (compositor == nullptr ? "wl_compositor" : "xdg_wm_base (xdg-shell)");
    return false;
  }
  return true;
}

void WaylandCompositor::OnGlobal(void* data, wl_registry* registry, std::uint32_t id,
                                 const char* interface, std::uint32_t version) {
  WaylandCompositor& self = *static_cast<WaylandCompositor*>(data);
  const std::string name = interface;
  // Each interface is bound at most once, a second announcement being ignored, except wl_output,
  // of which every one is tracked.
  if (name == wl_compositor_interface.name && self.compositor == nullptr) {
    self.compositor = Bind<wl_compositor>(registry, id, &wl_compositor_interface, version,
                                          CompositorVersion);
  } else if (name == wl_shm_interface.name && self.shm == nullptr) {
    self.shm = Bind<wl_shm>(registry, id, &wl_shm_interface, version, 1);
  } else if (name == xdg_wm_base_interface.name && self.wmBase == nullptr) {
    self.wmBase = Bind<xdg_wm_base>(registry, id, &xdg_wm_base_interface, version, WmBaseVersion);
    // Added right after binding, so a ping arriving in the same round trip is answered.
    xdg_wm_base_add_listener(self.wmBase, &WmBaseEvents, &self);
  } else if (name == zxdg_decoration_manager_v1_interface.name &&
             self.decorationManager == nullptr) {
    self.decorationManager = Bind<zxdg_decoration_manager_v1>(
        registry, id, &zxdg_decoration_manager_v1_interface, version, 1);
  } else if (name == wp_viewporter_interface.name && self.viewporter == nullptr) {
    self.viewporter = Bind<wp_viewporter>(registry, id, &wp_viewporter_interface, version, 1);
  } else if (name == wp_fractional_scale_manager_v1_interface.name &&
             self.fractionalScaleManager == nullptr) {
    self.fractionalScaleManager = Bind<wp_fractional_scale_manager_v1>(
        registry, id, &wp_fractional_scale_manager_v1_interface, version, 1);
  } else if (name == zxdg_output_manager_v1_interface.name && self.xdgOutputManager == nullptr) {
    self.xdgOutputManager = Bind<zxdg_output_manager_v1>(
        registry, id, &zxdg_output_manager_v1_interface, version, XdgOutputVersion);
    // Outputs bound before the manager appeared get their xdg-output now; WatchOutputName skips
    // any that already have one.
    for (auto& output : self.outputs) self.WatchOutputName(*output);
  } else if (name == wl_seat_interface.name && self.seat == nullptr) {
    // One seat is enough: a screensaver's user sits at the first.
    self.seat = Bind<wl_seat>(registry, id, &wl_seat_interface, version, SeatVersion);
    // Kept so that OnGlobalRemove can recognise this seat's removal by its registry name.
    self.seatId = id;
    if (self.onSeat) self.onSeat(self.seat);
  } else if (name == wl_output_interface.name) {
    self.AddOutput(id, version);
  }
}

void WaylandCompositor::OnGlobalRemove(void* data, wl_registry*, std::uint32_t id) {
  WaylandCompositor& self = *static_cast<WaylandCompositor*>(data);
  // A seat announced after the first is never bound, so only the bound seat's name starts this
  // teardown; other removals fall through to the outputs.
  if (id == self.seatId && self.seat != nullptr) {
    // The callback hears of the removal while the proxy still exists, and gets the new seat on
    // arrival.
    if (self.onSeat) self.onSeat(nullptr);
    // wl_seat.release exists from version 5; an older seat is only destroyed on the client side.
    if (wl_seat_get_version(self.seat) >= WL_SEAT_RELEASE_SINCE_VERSION) wl_seat_release(self.seat);
    else wl_seat_destroy(self.seat);
    self.seat = nullptr;
    self.seatId = 0;
    return;
  }
  for (auto it = self.outputs.begin(); it != self.outputs.end(); ++it) {
    if ((*it)->id != id) continue;
    // onOutputRemoved sees the output while its proxies are still alive.
    if (self.onOutputRemoved) self.onOutputRemoved(**it);
    self.DestroyOutput(**it);
    // Erasing frees the WaylandOutput, so the loop returns at once instead of advancing the
    // iterator.
    self.outputs.erase(it);
    return;
  }
}

void WaylandCompositor::AddOutput(std::uint32_t id, std::uint32_t version) {
  // Heap-allocated so that its address, passed as listener data, stays fixed while the vector
  // grows.
  auto output = std::make_unique<WaylandOutput>();
  output->owner = this;
  output->id = id;
  output->output = Bind<wl_output>(registry, id, &wl_output_interface, version, OutputVersion);
  // A wl_output of version 4 or later sends its own name, so such an output is not described until
  // that name arrives.
  output->nameDue = wl_output_get_version(output->output) >= WL_OUTPUT_NAME_SINCE_VERSION;
  wl_output_add_listener(output->output, &OutputListener, output.get());
  // Takes effect only once the xdg-output manager is bound; otherwise the manager's arrival
  // catches this output up.
  WatchOutputName(*output);
  outputs.push_back(std::move(output));
  // Called from within the registry event, before any of this output's own events have been
  // handled.
  if (onOutputAdded) onOutputAdded(*outputs.back());
}

void WaylandCompositor::WatchOutputName(WaylandOutput& output) {
  // An output that already has its xdg-output, or a compositor with no manager yet, is left as it
  // is.
  if (xdgOutputManager == nullptr || output.xdgOutput != nullptr) return;
  output.xdgOutput = zxdg_output_manager_v1_get_xdg_output(xdgOutputManager, output.output);
  zxdg_output_v1_add_listener(output.xdgOutput, &XdgOutputListener, &output);
  if (zxdg_output_manager_v1_get_version(xdgOutputManager) >= FirstNamedXdgOutput)
    output.nameDue = true;
}

void WaylandCompositor::OutputDone(WaylandOutput& output) {
  // A done that comes before an awaited name is ignored; described and the callback wait for a
  // later done.
  if (output.nameDue && output.name.empty()) return;
  // Set on every complete description, so a later change followed by done, such as a mode switch,
  // reports the output again.
  output.described = true;
  if (onOutputDescribed) onOutputDescribed(output);
}

void WaylandCompositor::DestroyOutput(WaylandOutput& output) {
  if (output.xdgOutput != nullptr) zxdg_output_v1_destroy(output.xdgOutput);
  // wl_output.release exists from version 3; an older output is only destroyed on the client side.
  if (wl_output_get_version(output.output) >= WL_OUTPUT_RELEASE_SINCE_VERSION)
    wl_output_release(output.output);
  else
    wl_output_destroy(output.output);
  output.xdgOutput = nullptr;
  output.output = nullptr;
}

// Linear search; null when the proxy belongs to no tracked output, as after its removal.
WaylandOutput* WaylandCompositor::FindOutput(const wl_output* proxy) {
  for (auto& output : outputs)
    if (output->output == proxy) return output.get();
  return nullptr;
}

WaylandOutput* WaylandCompositor::FindOutput(std::uint32_t id) {
  for (auto& output : outputs)
    if (output->id == id) return output.get();
  return nullptr;
}

bool WaylandCompositor::Pump(std::int64_t deadline) {
  if (Broken()) return false;
  // Events already queued are handled first; any dispatch counts as progress without touching the
  // socket.
  const int dispatched = wl_display_dispatch_pending(display);
  if (dispatched < 0) return false;
  if (dispatched > 0) return true;
  // prepare_read fails while events are still queued, so those are dispatched instead of reading.
  if (wl_display_prepare_read(display) != 0) return wl_display_dispatch_pending(display) >= 0;
  // A full socket (EAGAIN) drains while we wait; anything else is the end.
  if (wl_display_flush(display) < 0 && errno != EAGAIN) {
    wl_display_cancel_read(display);
    lostConnection_ = true;
    return false;
  }
  // A timeout or any outcome but readable cancels the read, as libwayland requires after a
  // successful prepare_read.
  if (WaitForDescriptor(wl_display_get_fd(display), deadline) == WaitOutcome::Readable) {
    if (wl_display_read_events(display) < 0) {
      lostConnection_ = true;
      return false;
    }
  } else {
    wl_display_cancel_read(display);
  }
  // True with nothing dispatched means the wait ended without events; callers check their own
  // deadline.
  return wl_display_dispatch_pending(display) >= 0;
}

bool WaylandCompositor::Roundtrip() {
  if (Broken()) return false;
  // Blocks until the compositor answers, with no deadline, unlike Answers.
  return wl_display_roundtrip(display) >= 0;
}

bool WaylandCompositor::Broken() const {
  // An error latched inside libwayland counts too, so callers stop even when lostConnection_ was
  // never set here.
  return display == nullptr || lostConnection_ || wl_display_get_error(display) != 0;
}

std::string WaylandCompositor::Problem() const {
  if (display != nullptr) {
    const wl_interface* interface = nullptr;
    std::uint32_t object = 0;
    const std::uint32_t code = wl_display_get_protocol_error(display, &interface, &object);
    // Only a protocol error names an interface; any other error, or none, gives the
    // lost-connection message.
    if (wl_display_get_error(display) == EPROTO && interface != nullptr) {
      return "the Wayland compositor '" + displayName + "' reported error " +
             std::to_string(code) + " on " + interface->name;
    }
  }
  return "lost the connection to the Wayland compositor '" + displayName + "'";
}

void WaylandCompositor::Disconnect() {
  if (display == nullptr) return;
  // Outputs are released before the globals, and the registry before the display it belongs to.
  for (auto& output : outputs) DestroyOutput(*output);
  outputs.clear();
  // Unlike OnGlobalRemove, this destroys the seat without checking for release.
  if (seat != nullptr) wl_seat_destroy(seat);
  if (xdgOutputManager != nullptr) zxdg_output_manager_v1_destroy(xdgOutputManager);
  if (fractionalScaleManager != nullptr) wp_fractional_scale_manager_v1_destroy(fractionalScaleManager);
  if (viewporter != nullptr) wp_viewporter_destroy(viewporter);
  if (decorationManager != nullptr) zxdg_decoration_manager_v1_destroy(decorationManager);
  if (wmBase != nullptr) xdg_wm_base_destroy(wmBase);
  if (shm != nullptr) wl_shm_destroy(shm);
  if (compositor != nullptr) wl_compositor_destroy(compositor);
  if (registry != nullptr) wl_registry_destroy(registry);
  wl_display_disconnect(display);
  // Resetting every pointer and the lost flag returns the object to its unconnected state, so
  // Connect can run again.
  display = nullptr;
  registry = nullptr;
  compositor = nullptr;
  shm = nullptr;
  wmBase = nullptr;
  decorationManager = nullptr;
  viewporter = nullptr;
  fractionalScaleManager = nullptr;
  xdgOutputManager = nullptr;
  seat = nullptr;
  seatId = 0;
  lostConnection_ = false;
}
