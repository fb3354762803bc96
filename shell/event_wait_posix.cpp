#include "shell/event_wait_posix.h"

#include <poll.h>
#include <unistd.h>

#include <cerrno>

#include "base/monotonic_clock.h"
#include "shell/stop_signals_posix.h"

namespace {

// Empties the wake pipe; StopRequested keeps the fact.
void DrainWakes(int wake) {
  char bytes[64];
  while (read(wake, bytes, sizeof bytes) > 0) {
  }
}

}  // namespace

WaitOutcome WaitForDescriptor(int descriptor, std::int64_t deadline) {
  const int wake = StopSignalDescriptor();
  for (;;) {
    if (StopRequested()) return WaitOutcome::Stopped;
    const std::int64_t left = deadline - MonotonicNanoseconds();
    // Whole milliseconds, rounded up, so that a wait never ends early.
    const int timeout =
        left <= 0 ? 0 : left >= 3600000000000 ? 3600000 : static_cast<int>((left + 999999) / 1000000);
    pollfd watched[2] = {{descriptor, POLLIN, 0}, {wake, POLLIN, 0}};
    const int ready = poll(watched, wake >= 0 ? 2 : 1, timeout);
    if (ready < 0) {
      if (errno == EINTR) continue;  // a signal: the loop looks at the flag
      return WaitOutcome::Readable;  // let the connection's own reading tell what is wrong
    }
    if (wake >= 0 && (watched[1].revents & POLLIN)) DrainWakes(wake);
    if (StopRequested()) return WaitOutcome::Stopped;
    if (watched[0].revents != 0) return WaitOutcome::Readable;
    if (ready == 0 && MonotonicNanoseconds() >= deadline) return WaitOutcome::Deadline;
  }
}
