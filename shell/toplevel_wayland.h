// One window of the run on Wayland: a wl_surface as an xdg toplevel titled
// "Lumivane" with the app id lumivane, on its own or full screen on an
// output. It acknowledges the compositor's configures, remembers the size
// they ask for and the outputs the surface is on, and reports a close
// request as input.
#pragma once

#include <wayland-client.h>

#include <functional>
#include <vector>

class SeatInput;
class WaylandCompositor;
struct xdg_surface;
struct xdg_toplevel;

class WaylandToplevel {
 public:
  WaylandToplevel() = default;
  WaylandToplevel(const WaylandToplevel&) = delete;
  WaylandToplevel& operator=(const WaylandToplevel&) = delete;
  ~WaylandToplevel() { Destroy(); }

  // Makes the surface and its toplevel, full screen on fullScreenOn when
  // fullScreen (null: where the compositor likes). The caller adds what it
  // needs and commits without a buffer; the first configure follows.
  void Create(WaylandCompositor& compositor, SeatInput& input, bool fullScreen,
              wl_output* fullScreenOn);

  // Asks to be full screen on another output.
  void MoveTo(wl_output* output);

  // Forgets an output that is going away.
  void Forget(const wl_output* output);

  // The output it was asked to be full screen on, if it is still there.
  wl_output* AskedOn() const { return askedOn_; }

  // The largest integer scale of the outputs the surface is on, else of the
  // output it was asked onto, else 1.
  int OutputScale() const;

  void Destroy();

  wl_surface* surface = nullptr;
  xdg_surface* shellSurface = nullptr;
  xdg_toplevel* toplevel = nullptr;
  bool configured = false;  // the first configure came and was acknowledged
  int width = 0;            // the last configured logical size; 0: ours to choose
  int height = 0;
  std::function<void()> onConfigure;  // after each acknowledged configure

 private:
  friend struct ToplevelEvents;

  WaylandCompositor* compositor_ = nullptr;
  SeatInput* input_ = nullptr;
  wl_output* askedOn_ = nullptr;
  std::vector<wl_output*> entered_;
  int pendingWidth_ = 0;
  int pendingHeight_ = 0;
};
