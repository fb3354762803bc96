// Deterministic noise for the generated images. Everything is integer hashing
// plus plain double arithmetic (no libm transcendentals), so the same bytes
// come out on every machine.
#pragma once

#include <cstdint>

// Well-mixed 32-bit hash of one value.
std::uint32_t Hash32(std::uint32_t x);

// Hash of a lattice point and a seed.
std::uint32_t HashPoint(int x, int y, std::uint32_t seed);

// Uniform value in [0, 1) for a lattice point.
double HashUnit(int x, int y, std::uint32_t seed);

// Uniform value in [-1, 1) for a lattice point.
double HashSigned(int x, int y, std::uint32_t seed);

// Roughly normal value (mean 0, standard deviation 1) for a lattice point:
// the sum of four uniform draws.
double HashNormal(int x, int y, std::uint32_t seed);

// Value noise in [-1, 1]: lattice values joined by a quintic fade. At integer
// coordinates it takes the lattice value, so rows sampled at integer y are
// independent of each other.
double ValueNoise(double x, double y, std::uint32_t seed);

// Gradient noise, roughly in [-1, 1], zero on the lattice.
double GradientNoise(double x, double y, std::uint32_t seed);

// Sum of octaves of gradient noise, each at twice the frequency and `gain`
// times the amplitude of the previous one. Normalised to roughly [-1, 1].
double Fbm(double x, double y, int octaves, double gain, std::uint32_t seed);

// 0 below edge0, 1 above edge1, a smooth cubic between.
double SmoothStep(double edge0, double edge1, double x);

double Lerp(double a, double b, double t);
