// Angles and phases that grow for as long as the saver runs are kept within
// one period, in double precision, so that what is handed on as a float (a
// rotation, a particle's direction) keeps its fine steps after days.
#pragma once

#include <cmath>

constexpr double FullTurnRadians = 6.283185307179586;  // 2 pi, as a double
constexpr double FullTurnDegrees = 360.0;

// value reduced into [0, period).
inline double WithinPeriod(double value, double period) {
  double reduced = std::fmod(value, period);  // exact, with the sign of value
  if (reduced < 0) reduced += period;
  // A tiny negative remainder can round up to the period itself.
  return reduced < period ? reduced : 0.0;
}
