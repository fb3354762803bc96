// The surface the fountain is drawn on under Wayland, its own window or full
// screen on one output: its size in the buffer's real pixels (the output's
// integer scale, or its fractional scale through a viewport), decorations by
// the compositor where it offers them, and frames paced by the surface's
// frame callbacks, so that nothing is drawn while the compositor shows none.
#pragma once

#include <wayland-client.h>

#include "shell/buffer_scale.h"
#include "shell/toplevel_wayland.h"

struct wp_fractional_scale_v1;
struct wp_viewport;
struct zxdg_toplevel_decoration_v1;

class SaverSurface {
 public:
  SaverSurface() = default;
  SaverSurface(const SaverSurface&) = delete;
  SaverSurface& operator=(const SaverSurface&) = delete;
  ~SaverSurface() { Destroy(); }

  // Makes the window, full screen on an output or of defaultWidth x
  // defaultHeight logical units, and commits it for its first configure.
  void Create(WaylandCompositor& compositor, SeatInput& input, bool fullScreen,
              wl_output* fullScreenOn, int defaultWidth, int defaultHeight);

  // Takes the compositor's latest word on size and scale for the frames to
  // come; the buffer they need, in pixels.
  BufferSize Update();

  // Whether Update would change the buffer's size.
  bool Changed() const;

  // The buffer size Update last settled on.
  BufferSize Buffer() const { return shape_.buffer; }

  // Readies the surface state that goes with the buffer Update settled on
  // (buffer scale or viewport) and asks for the frame callback; the swap
  // that follows commits them with the frame.
  void PrepareFrame();

  // Whether the compositor is ready for a frame: configured, and the last
  // frame's callback has come.
  bool FrameDue() const { return toplevel.configured && frameDue_; }

  void Destroy();

  WaylandToplevel toplevel;

 private:
  friend struct SaverSurfaceEvents;

  // Size and scale together, so that a frame's buffer always matches the
  // scale committed with it.
  struct Shape {
    BufferSize buffer{1, 1};
    int logicalWidth = 1;
    int logicalHeight = 1;
    int scale = 1;            // integer buffer scale
    bool fractional = false;  // shown through the viewport at the logical size
  };

  Shape Wanted() const;

  WaylandCompositor* compositor_ = nullptr;
  zxdg_toplevel_decoration_v1* decoration_ = nullptr;
  wp_viewport* viewport_ = nullptr;
  wp_fractional_scale_v1* fractionalScale_ = nullptr;
  wl_callback* frameCallback_ = nullptr;
  bool fullScreen_ = false;
  bool frameDue_ = true;
  int defaultWidth_ = 0;
  int defaultHeight_ = 0;
  int scale120_ = 0;       // the compositor's fractional scale; 0 before it says
  Shape shape_;            // what the frames are drawn for
  int bufferScale_ = 1;    // as last set on the surface
  int viewportWidth_ = 0;  // as last set on the viewport; 0: none set
  int viewportHeight_ = 0;
};
