#include "shell/stop_signals_posix.h"

#include <signal.h>

namespace {

volatile sig_atomic_t StopSignal = 0;

void OnStopSignal(int signal) { StopSignal = signal; }

}  // namespace

void CatchStopSignals() {
  struct sigaction action = {};
  action.sa_handler = OnStopSignal;
  sigemptyset(&action.sa_mask);
  // No SA_RESTART: a frame delay's sleep ends at once, so the stop is prompt.
  action.sa_flags = 0;
  sigaction(SIGTERM, &action, nullptr);
  sigaction(SIGINT, &action, nullptr);
  sigaction(SIGHUP, &action, nullptr);
}

bool StopRequested() { return StopSignal != 0; }
