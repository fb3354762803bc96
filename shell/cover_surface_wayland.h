// The black window that covers an output the fountain does not play on, so
// that nothing of the desktop shows there while the saver runs. It is
// filled from shared memory, without OpenGL: one black pixel stretched by a
// viewport where the compositor offers one, else a buffer of the output's
// size.
#pragma once

#include <wayland-client.h>

#include <cstdint>

#include "shell/toplevel_wayland.h"

struct wp_viewport;

class CoverSurface {
 public:
  CoverSurface() = default;
  CoverSurface(const CoverSurface&) = delete;
  CoverSurface& operator=(const CoverSurface&) = delete;
  ~CoverSurface() { Destroy(); }

  // Opens the cover full screen on the output; it paints itself at every
  // configure.
  void Create(WaylandCompositor& compositor, SeatInput& input, std::uint32_t outputId,
              wl_output* output);

  void Destroy();

  std::uint32_t outputId = 0;
  WaylandToplevel toplevel;

 private:
  void Paint();

  WaylandCompositor* compositor_ = nullptr;
  wp_viewport* viewport_ = nullptr;
  wl_buffer* buffer_ = nullptr;
  int bufferWidth_ = 0;
  int bufferHeight_ = 0;
};
