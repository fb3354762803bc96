// The Linux program on a Wayland compositor: an xdg toplevel of its own, or
// full screen on every output (the fountain on one, black covers on the
// rest), drawn with desktop OpenGL through EGL and paced by the compositor's
// frame callbacks.
#pragma once

#include <memory>

#include "shell/platform.h"

class WaylandPlatform : public SaverPlatform {
 public:
  WaylandPlatform();
  ~WaylandPlatform() override;

  // Connects to the compositor $WAYLAND_DISPLAY names and tells whether it
  // answered; the connection is kept for Connect.
  bool ConnectIfAnswering();

  StepResult Connect(std::string& problem) override;
  StepResult OpenSurface(const ProgramOptions& options, std::string& problem) override;
  StepResult MakeContextCurrent(std::string& problem) override;
  void SurfaceSize(int& width, int& height) const override;
  void TakeEvents(std::vector<PlatformEvent>& events) override;
  bool WaitForFrame(std::int64_t notBefore) override;
  void Present() override;
  void Close() override;

 private:
  struct State;
  std::unique_ptr<State> state_;
};
