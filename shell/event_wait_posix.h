// The one wait of the Linux program's main loop: until a deadline, or until
// the display connection has something to read, or a stop signal arrives,
// whichever comes first. The frame cap and the wait for events are this one
// call, so neither can sleep through the other.
#pragma once

#include <cstdint>

enum class WaitOutcome {
  Deadline,   // the deadline passed with nothing else to do
  Readable,   // the connection has data, or was closed by the other side
  Stopped,    // a stop signal arrived (before or during the wait)
};

// Waits on descriptor (the display connection) until deadline, a time of
// MonotonicNanoseconds; a deadline already past only looks. Never returns
// Deadline early.
WaitOutcome WaitForDescriptor(int descriptor, std::int64_t deadline);
