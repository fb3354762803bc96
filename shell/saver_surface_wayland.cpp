/*
 * Manages the saver's Wayland surface. Create builds the toplevel and, where the compositor offers
 * them, a server-side decoration and a viewport with a fractional scale, then commits once so that
 * the first configure arrives. The listener callbacks store the fractional scale and the arrival
 * of each frame callback in the surface's fields. Wanted works out the logical size and the buffer
 * pixels from the configure, the output or the defaults. Update stores that result as the shape
 * frames are drawn for, while Changed only compares against it. PrepareFrame applies the shape's
 * scale or viewport and asks for the next frame callback.
 */
#include "shell/saver_surface_wayland.h"

#include "fractional-scale-v1-client-protocol.h"
#include "shell/compositor_wayland.h"
#include "viewporter-client-protocol.h"
#include "xdg-decoration-unstable-v1-client-protocol.h"
#include "xdg-shell-client-protocol.h"

// Static listener entry points. data is always the SaverSurface that registered them, and
// friendship lets them write its private fields.
struct SaverSurfaceEvents {
  static SaverSurface& Of(void* data) { return *static_cast<SaverSurface*>(data); }

  // A frame callback fires only once, so it is destroyed here. The stored pointer is cleared only
  // when it is this callback, so that PrepareFrame and Destroy do not destroy it a second time.
  static void FrameDone(void* data, wl_callback* callback, std::uint32_t) {
    SaverSurface& self = Of(data);
    wl_callback_destroy(callback);
    if (self.frameCallback_ == callback) self.frameCallback_ = nullptr;
    self.frameDue_ = true;
  }
  static void PreferredScale(void* data, wp_fractional_scale_v1*, std::uint32_t scale) {
    // The protocol gives the scale in 120ths, so 180 means 1.5.
    Of(data).scale120_ = static_cast<int>(scale);
  }
  // Whatever mode the compositor picks is accepted as it is.
  static void DecorationMode(void*, zxdg_toplevel_decoration_v1*, std::uint32_t) {}
};

namespace {

const wl_callback_listener FrameListener = {SaverSurfaceEvents::FrameDone};
const wp_fractional_scale_v1_listener FractionalScaleListener = {
    SaverSurfaceEvents::PreferredScale};
const zxdg_toplevel_decoration_v1_listener DecorationListener = {
    SaverSurfaceEvents::DecorationMode};

}  // namespace

void SaverSurface::Create(WaylandCompositor& compositor, SeatInput& input, bool fullScreen,
                          wl_output* fullScreenOn, int defaultWidth, int defaultHeight) {
  compositor_ = &compositor;
  fullScreen_ = fullScreen;
  defaultWidth_ = defaultWidth;
  defaultHeight_ = defaultHeight;
  toplevel.Create(compositor, input, fullScreen, fullScreenOn);
  // A full-screen surface is never given a decoration.
  if (!fullScreen && compositor.decorationManager != nullptr) {
    decoration_ = zxdg_decoration_manager_v1_get_toplevel_decoration(compositor.decorationManager,
                                                                     toplevel.toplevel);
    zxdg_toplevel_decoration_v1_add_listener(decoration_, &DecorationListener, this);
    zxdg_toplevel_decoration_v1_set_mode(decoration_,
                                         ZXDG_TOPLEVEL_DECORATION_V1_MODE_SERVER_SIDE);
  }
  // A fractional scale needs the viewport to show the larger buffer at the
  // surface's logical size.
  if (compositor.fractionalScaleManager != nullptr && compositor.viewporter != nullptr) {
    viewport_ = wp_viewporter_get_viewport(compositor.viewporter, toplevel.surface);
    fractionalScale_ = wp_fractional_scale_manager_v1_get_fractional_scale(
        compositor.fractionalScaleManager, toplevel.surface);
    wp_fractional_scale_v1_add_listener(fractionalScale_, &FractionalScaleListener, this);
  }
  wl_surface_commit(toplevel.surface);
}

SaverSurface::Shape SaverSurface::Wanted() const {
  Shape shape;
  shape.logicalWidth = toplevel.width;
  shape.logicalHeight = toplevel.height;
  // Zero in the configure leaves the size to the client. For example, an output with no logical
  // size, a 2560x1440 mode and scale 2 gives 1280x720.
  if (shape.logicalWidth <= 0 || shape.logicalHeight <= 0) {
    // Left to us: full screen, the output's size; else --geometry.
    const WaylandOutput* output =
        fullScreen_ ? compositor_->FindOutput(toplevel.AskedOn()) : nullptr;
    shape.logicalWidth = defaultWidth_;
    shape.logicalHeight = defaultHeight_;
    if (output != nullptr && output->logicalWidth > 0 && output->logicalHeight > 0) {
      shape.logicalWidth = output->logicalWidth;
      shape.logicalHeight = output->logicalHeight;
    } else if (output != nullptr && output->modeWidth > 0 && output->modeHeight > 0) {
      shape.logicalWidth = output->modeWidth / output->scale;
      shape.logicalHeight = output->modeHeight / output->scale;
    }
  }
  // With a fractional scale the integer buffer scale stays 1, and the viewport maps the buffer to
  // the logical size.
  shape.fractional = viewport_ != nullptr && scale120_ > 0;
  shape.scale = shape.fractional ? 1 : toplevel.OutputScale();
  shape.buffer = ScaledBufferSize(shape.logicalWidth, shape.logicalHeight, shape.scale,
                                  shape.fractional ? scale120_ : 0);
  return shape;
}

BufferSize SaverSurface::Update() {
  shape_ = Wanted();
  return shape_.buffer;
}

// Only the buffer's pixels are compared. A new logical size that needs the same buffer counts as
// unchanged.
bool SaverSurface::Changed() const {
  const Shape wanted = Wanted();
  return wanted.buffer.width != shape_.buffer.width ||
         wanted.buffer.height != shape_.buffer.height;
}

void SaverSurface::PrepareFrame() {
  // A surface too old for buffer scale never has it set. bufferScale_ then stays as it was, so the
  // check is repeated every frame.
  if (shape_.scale != bufferScale_ &&
      wl_surface_get_version(toplevel.surface) >= WL_SURFACE_SET_BUFFER_SCALE_SINCE_VERSION) {
    wl_surface_set_buffer_scale(toplevel.surface, shape_.scale);
    bufferScale_ = shape_.scale;
  }
  // viewportWidth_ starts at 0, so the first fractional frame always sets a destination.
  if (shape_.fractional &&
      (shape_.logicalWidth != viewportWidth_ || shape_.logicalHeight != viewportHeight_)) {
    wp_viewport_set_destination(viewport_, shape_.logicalWidth, shape_.logicalHeight);
    viewportWidth_ = shape_.logicalWidth;
    viewportHeight_ = shape_.logicalHeight;
  }
  // Any callback still pending is replaced; only the newest one can set frameDue_.
  if (frameCallback_ != nullptr) wl_callback_destroy(frameCallback_);
  frameCallback_ = wl_surface_frame(toplevel.surface);
  wl_callback_add_listener(frameCallback_, &FrameListener, this);
  // Stays false until FrameDone, so FrameDue holds drawing back until the compositor asks.
  frameDue_ = false;
}

void SaverSurface::Destroy() {
  // The objects made on the surface are destroyed before the toplevel that owns it.
  if (frameCallback_ != nullptr) wl_callback_destroy(frameCallback_);
  if (fractionalScale_ != nullptr) wp_fractional_scale_v1_destroy(fractionalScale_);
  if (viewport_ != nullptr) wp_viewport_destroy(viewport_);
  if (decoration_ != nullptr) zxdg_toplevel_decoration_v1_destroy(decoration_);
  frameCallback_ = nullptr;
  fractionalScale_ = nullptr;
  viewport_ = nullptr;
  decoration_ = nullptr;
  toplevel.Destroy();
  // Resets every field to a new object's defaults, so Create can run again and a second Destroy
  // does nothing.
  frameDue_ = true;
  shape_ = Shape();
  bufferScale_ = 1;
  viewportWidth_ = viewportHeight_ = 0;
  scale120_ = 0;
}
