#include "base/random.h"

namespace {
std::uint32_t RandomState = 1;
}

void SeedRandom(std::uint32_t seed) { RandomState = seed; }

int NextRandom() {
  // Unsigned arithmetic wraps modulo 2^32, exactly as the formula expects.
  RandomState = RandomState * 214013u + 2531011u;
  return static_cast<int>((RandomState >> 16) & 0x7fffu);
}
