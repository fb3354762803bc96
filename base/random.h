// The program's one random generator: integers 0 to 32767 from the same
// linear congruential formula on every platform, so a seed fixes every draw.
#pragma once

#include <cstdint>

constexpr int RandomMax = 32767;

// Restarts the sequence from seed.
void SeedRandom(std::uint32_t seed);

// Next value of the sequence, 0 to RandomMax.
int NextRandom();
