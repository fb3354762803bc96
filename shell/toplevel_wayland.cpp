/*
 * Wraps one wl_surface with its xdg_surface and xdg_toplevel, routing their events through static
 * listener tables to the WaylandToplevel. Toplevel configures stage a size in pendingWidth_ and
 * pendingHeight_. The xdg_surface configure that ends each sequence acknowledges it, publishes
 * width and height and runs onConfigure. Surface enter and leave events keep entered_, which
 * OutputScale reads through the compositor's outputs, and a close request goes to the SeatInput
 * given to Create.
 */
#include "shell/toplevel_wayland.h"

#include <algorithm>

#include "shell/compositor_wayland.h"
#include "shell/seat_input.h"
#include "xdg-shell-client-protocol.h"

struct ToplevelEvents {
  static WaylandToplevel& Of(void* data) { return *static_cast<WaylandToplevel*>(data); }

  static void Enter(void* data, wl_surface*, wl_output* output) {
    WaylandToplevel& self = Of(data);
    // An output is listed once, however many enters name it.
    if (std::find(self.entered_.begin(), self.entered_.end(), output) == self.entered_.end())
      self.entered_.push_back(output);
  }
  static void Leave(void* data, wl_surface*, wl_output* output) { Of(data).Forget(output); }

  static void Configure(void* data, xdg_surface* shellSurface, std::uint32_t serial) {
    WaylandToplevel& self = Of(data);
    // Acknowledged at once: the next commit, the next frame, carries the
    // new state.
    xdg_surface_ack_configure(shellSurface, serial);
    // The size is published only here, once the compositor has closed the configure sequence with
    // this event.
    self.width = self.pendingWidth_;
    self.height = self.pendingHeight_;
    self.configured = true;
    if (self.onConfigure) self.onConfigure();
  }
  static void ToplevelConfigure(void* data, xdg_toplevel*, std::int32_t width,
                                std::int32_t height, wl_array*) {
    // A zero or negative size becomes 0, which leaves the size to the client.
    Of(data).pendingWidth_ = width > 0 ? width : 0;
    Of(data).pendingHeight_ = height > 0 ? height : 0;
  }
  static void Close(void* data, xdg_toplevel*) { Of(data).input_->CloseRequest(); }
  static void Bounds(void*, xdg_toplevel*, std::int32_t, std::int32_t) {}
  static void Capabilities(void*, xdg_toplevel*, wl_array*) {}
};

namespace {

const wl_surface_listener SurfaceListener = {ToplevelEvents::Enter, ToplevelEvents::Leave};
const xdg_surface_listener ShellSurfaceListener = {ToplevelEvents::Configure};
const xdg_toplevel_listener ToplevelListener = {
    ToplevelEvents::ToplevelConfigure, ToplevelEvents::Close, ToplevelEvents::Bounds,
    ToplevelEvents::Capabilities};

}  // namespace

void WaylandToplevel::Create(WaylandCompositor& compositor, SeatInput& input, bool fullScreen,
                             wl_output* fullScreenOn) {
  compositor_ = &compositor;
  input_ = &input;
  // All three listeners are attached before the caller's first commit, so the initial configure
  // cannot be missed.
  surface = wl_compositor_create_surface(compositor.compositor);
  wl_surface_add_listener(surface, &SurfaceListener, this);
  shellSurface = xdg_wm_base_get_xdg_surface(compositor.wmBase, surface);
  xdg_surface_add_listener(shellSurface, &ShellSurfaceListener, this);
  toplevel = xdg_surface_get_toplevel(shellSurface);
  xdg_toplevel_add_listener(toplevel, &ToplevelListener, this);
  xdg_toplevel_set_title(toplevel, "Lumivane");
  xdg_toplevel_set_app_id(toplevel, "lumivane");
  if (fullScreen) {
    askedOn_ = fullScreenOn;
    xdg_toplevel_set_fullscreen(toplevel, fullScreenOn);
  }
}

void WaylandToplevel::MoveTo(wl_output* output) {
  // Remembered even when no toplevel exists yet, so that OutputScale can fall back to it.
  askedOn_ = output;
  if (toplevel != nullptr) xdg_toplevel_set_fullscreen(toplevel, output);
}

void WaylandToplevel::Forget(const wl_output* output) {
  entered_.erase(std::remove(entered_.begin(), entered_.end(), output), entered_.end());
  if (askedOn_ == output) askedOn_ = nullptr;
}

int WaylandToplevel::OutputScale() const {
  int scale = 0;
  for (wl_output* output : entered_) {
    const WaylandOutput* known = compositor_->FindOutput(output);
    // Example: on outputs of scale 1 and 2 this gives 2. On no output, with the asked output
    // unknown to the compositor, the result is 1.
    if (known != nullptr && known->scale > scale) scale = known->scale;
  }
  if (scale == 0 && askedOn_ != nullptr) {
    const WaylandOutput* known = compositor_->FindOutput(askedOn_);
    if (known != nullptr) scale = known->scale;
  }
  return scale < 1 ? 1 : scale;
}

void WaylandToplevel::Destroy() {
  // The role objects go before the wl_surface they were made from. configured is cleared so that a
  // later Create waits for a fresh configure.
  if (toplevel != nullptr) xdg_toplevel_destroy(toplevel);
  if (shellSurface != nullptr) xdg_surface_destroy(shellSurface);
  if (surface != nullptr) wl_surface_destroy(surface);
  toplevel = nullptr;
  shellSurface = nullptr;
  surface = nullptr;
  configured = false;
  entered_.clear();
  askedOn_ = nullptr;
}
