// The connection to a Wayland compositor and the globals the Linux program
// uses from it: the compositor and shared memory, xdg-shell, the optional
// decoration, viewport, fractional-scale and output-name protocols, the
// first seat and every output, kept up to date as outputs come and go.
#pragma once

#include <wayland-client.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

struct xdg_wm_base;
struct zxdg_decoration_manager_v1;
struct wp_viewporter;
struct wp_fractional_scale_manager_v1;
struct zxdg_output_manager_v1;
struct zxdg_output_v1;

class WaylandCompositor;

struct WaylandOutput {
  WaylandCompositor* owner = nullptr;
  std::uint32_t id = 0;  // the global's name, unique for the connection's life
  wl_output* output = nullptr;
  zxdg_output_v1* xdgOutput = nullptr;
  int scale = 1;
  int modeWidth = 0;  // the current mode, in pixels
  int modeHeight = 0;
  int logicalWidth = 0;  // from xdg-output: the size surfaces see, 0 when unknown
  int logicalHeight = 0;
  std::string name;
  bool nameDue = false;    // a name is on its way (wl_output 4 or xdg-output 2)
  bool described = false;  // told to the owner once complete
};

class WaylandCompositor {
 public:
  WaylandCompositor() = default;
  WaylandCompositor(const WaylandCompositor&) = delete;
  WaylandCompositor& operator=(const WaylandCompositor&) = delete;
  ~WaylandCompositor() { Disconnect(); }

  // Connects to the compositor $WAYLAND_DISPLAY names (wayland-0 when unset)
  // and makes one round trip, so that a socket nobody serves, or a compositor
  // that does not answer within seconds, does not count.
  bool Connect(std::string& problem);

  // Learns the globals and every output's description (two more round
  // trips). False, with the problem, when a required global is missing.
  bool BindGlobals(std::string& problem);

  // Dispatches what arrived; with deadline later than now (a time of
  // MonotonicNanoseconds), first waits until something arrives, a stop
  // signal comes or the deadline passes. Returns at once after dispatching
  // events that were already queued. False once the connection is broken.
  bool Pump(std::int64_t deadline);

  // A round trip; false once the connection is broken.
  bool Roundtrip();

  // Whether the connection failed, and how, in one line.
  bool Broken() const;
  std::string Problem() const;

  void Disconnect();

  // The output a wl_output proxy belongs to, or by id; null when unknown.
  WaylandOutput* FindOutput(const wl_output* output);
  WaylandOutput* FindOutput(std::uint32_t id);

  // Told when an output is announced, in announcement order.
  std::function<void(WaylandOutput&)> onOutputAdded;
  // Told when an output is complete (again, after a change of name) and
  // just before an output's proxies go away.
  std::function<void(WaylandOutput&)> onOutputDescribed;
  std::function<void(WaylandOutput&)> onOutputRemoved;
  // Told when the seat is announced and when it goes.
  std::function<void(wl_seat*)> onSeat;

  wl_display* display = nullptr;
  std::string displayName;  // for messages
  wl_registry* registry = nullptr;
  wl_compositor* compositor = nullptr;
  wl_shm* shm = nullptr;
  xdg_wm_base* wmBase = nullptr;
  zxdg_decoration_manager_v1* decorationManager = nullptr;
  wp_viewporter* viewporter = nullptr;
  wp_fractional_scale_manager_v1* fractionalScaleManager = nullptr;
  zxdg_output_manager_v1* xdgOutputManager = nullptr;
  wl_seat* seat = nullptr;
  std::uint32_t seatId = 0;
  std::vector<std::unique_ptr<WaylandOutput>> outputs;  // in announcement order

 private:
  static void OnGlobal(void* data, wl_registry* registry, std::uint32_t id,
                       const char* interface, std::uint32_t version);
  static void OnGlobalRemove(void* data, wl_registry* registry, std::uint32_t id);
  bool Answers();
  void AddOutput(std::uint32_t id, std::uint32_t version);
  void WatchOutputName(WaylandOutput& output);
  void OutputDone(WaylandOutput& output);
  void DestroyOutput(WaylandOutput& output);
  friend struct OutputEvents;

  bool lostConnection_ = false;
};
