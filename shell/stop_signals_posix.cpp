#include "shell/stop_signals_posix.h"

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

namespace {

volatile sig_atomic_t StopSignal = 0;
// A pipe the handler writes to, so that a wait on it wakes whichever thread
// the signal was delivered to: the OpenGL driver's threads may take it.
int WakeRead = -1;
int WakeWrite = -1;

void OnStopSignal(int signal) {
  StopSignal = signal;
  if (WakeWrite >= 0) {
    const char byte = 1;
    // Full already means a wake is pending; nothing is lost.
    [[maybe_unused]] const ssize_t written = write(WakeWrite, &byte, 1);
  }
}

bool MakePipe() {
  int ends[2];
  if (pipe(ends) != 0) return false;
  for (int end : ends) {
    fcntl(end, F_SETFL, fcntl(end, F_GETFL) | O_NONBLOCK);
    fcntl(end, F_SETFD, FD_CLOEXEC);
  }
  WakeRead = ends[0];
  WakeWrite = ends[1];
  return true;
}

}  // namespace

void CatchStopSignals() {
  if (WakeRead < 0) MakePipe();
  struct sigaction action = {};
  action.sa_handler = OnStopSignal;
  sigemptyset(&action.sa_mask);
  // No SA_RESTART: a blocking call ends at once, so the stop is prompt.
  action.sa_flags = 0;
  sigaction(SIGTERM, &action, nullptr);
  sigaction(SIGINT, &action, nullptr);
  sigaction(SIGHUP, &action, nullptr);
}

bool StopRequested() { return StopSignal != 0; }

int StopSignalDescriptor() { return WakeRead; }
