// The platform's monotonic clock, which never jumps with the wall clock: the
// frame clock and the Linux program's frame cap read it.
#pragma once

#include <cstdint>

// Nanoseconds since some fixed moment of the machine's.
std::int64_t MonotonicNanoseconds();
