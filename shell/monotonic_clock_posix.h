#pragma once

#include <cstdint>

// The monotonic clock in nanoseconds: it never jumps with the wall clock.
// The frame clock and the Linux program's frame cap both read it.
std::int64_t MonotonicNanoseconds();
