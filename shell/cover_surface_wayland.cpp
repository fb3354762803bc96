/*
 * Paints a cover toplevel black from shared memory. Create opens the toplevel, makes Paint run at
 * every configure and takes a viewport when the compositor offers a viewporter. Paint takes its
 * size from the configure, else from the output's logical size, and keeps one buffer until the
 * size it needs changes. Destroy releases the viewport, the toplevel and the buffer, and clears
 * the stored size so that a later Paint makes a fresh buffer.
 */
#include "shell/cover_surface_wayland.h"

#include <sys/mman.h>
#include <unistd.h>

#include <cstddef>

#include "shell/compositor_wayland.h"
#include "viewporter-client-protocol.h"

namespace {

constexpr int BytesPerPixel = 4;

// A black buffer of width x height in shared memory, or null. Fresh memory
// is zero, and zero is black in XRGB8888.
wl_buffer* BlackBuffer(wl_shm* shm, int width, int height) {
  // Four bytes a pixel, so a 1920 x 1080 cover takes 1920 * 1080 * 4 = 8,294,400 bytes.
  const std::size_t size = static_cast<std::size_t>(width) * height * BytesPerPixel;
  const int fd = memfd_create("lumivane-cover", MFD_CLOEXEC);
  if (fd < 0) return nullptr;
  wl_buffer* buffer = nullptr;
  if (ftruncate(fd, static_cast<off_t>(size)) == 0) {
    wl_shm_pool* pool = wl_shm_create_pool(shm, fd, static_cast<std::int32_t>(size));
    buffer = wl_shm_pool_create_buffer(pool, 0, width, height, width * BytesPerPixel,
                                       WL_SHM_FORMAT_XRGB8888);
    // Destroying the pool right away leaves the buffer made from it usable, and the descriptor is
    // closed because the pool holds its own reference.
    wl_shm_pool_destroy(pool);
  }
  close(fd);
  return buffer;
}

}  // namespace

void CoverSurface::Create(WaylandCompositor& compositor, SeatInput& input, std::uint32_t id,
                          wl_output* output) {
  compositor_ = &compositor;
  outputId = id;
  toplevel.Create(compositor, input, true, output);
  toplevel.onConfigure = [this] { Paint(); };
  if (compositor.viewporter != nullptr)
    viewport_ = wp_viewporter_get_viewport(compositor.viewporter, toplevel.surface);
  // The first commit carries no buffer: under xdg-shell it asks for the first configure, and that
  // configure runs Paint.
  wl_surface_commit(toplevel.surface);
}

void CoverSurface::Paint() {
  if (compositor_->shm == nullptr || toplevel.surface == nullptr) return;
  int width = toplevel.width;
  int height = toplevel.height;
  // A size of 0 leaves the size to the client, so the output's logical size is used, or 1 x 1 when
  // that is unknown.
  if (width <= 0 || height <= 0) {
    const WaylandOutput* output = compositor_->FindOutput(toplevel.AskedOn());
    width = output != nullptr && output->logicalWidth > 0 ? output->logicalWidth : 1;
    height = output != nullptr && output->logicalHeight > 0 ? output->logicalHeight : 1;
  }
  // With a viewport, one 1 x 1 buffer is stretched to width x height, so a resize needs no new
  // buffer.
  const int wantedWidth = viewport_ != nullptr ? 1 : width;
  const int wantedHeight = viewport_ != nullptr ? 1 : height;
  if (buffer_ == nullptr || bufferWidth_ != wantedWidth || bufferHeight_ != wantedHeight) {
    if (buffer_ != nullptr) wl_buffer_destroy(buffer_);
    buffer_ = BlackBuffer(compositor_->shm, wantedWidth, wantedHeight);
    bufferWidth_ = wantedWidth;
    bufferHeight_ = wantedHeight;
  }
  // When the buffer could not be made, nothing is attached; buffer_ stays null, so the next
  // configure tries again.
  if (buffer_ == nullptr) return;
  if (viewport_ != nullptr) wp_viewport_set_destination(viewport_, width, height);
  wl_surface_attach(toplevel.surface, buffer_, 0, 0);
  wl_surface_damage(toplevel.surface, 0, 0, width, height);
  wl_surface_commit(toplevel.surface);
}

void CoverSurface::Destroy() {
  if (viewport_ != nullptr) wp_viewport_destroy(viewport_);
  viewport_ = nullptr;
  toplevel.Destroy();
  if (buffer_ != nullptr) wl_buffer_destroy(buffer_);
  buffer_ = nullptr;
  bufferWidth_ = bufferHeight_ = 0;
}
