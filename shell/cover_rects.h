// Which screen rectangles the black cover windows take: every monitor but the
// primary, where the saver itself plays.
#pragma once

#include <cstdint>
#include <vector>

// A rectangle in virtual-screen coordinates, right and bottom exclusive.
// Monitors left of or above the primary have negative coordinates.
struct ScreenRect {
  std::int32_t left = 0;
  std::int32_t top = 0;
  std::int32_t right = 0;
  std::int32_t bottom = 0;
};

inline bool operator==(const ScreenRect& a, const ScreenRect& b) {
  return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}
inline bool operator!=(const ScreenRect& a, const ScreenRect& b) { return !(a == b); }

// The monitors as the system lists them, and which of them is the primary.
struct MonitorLayout {
  std::vector<ScreenRect> monitors;
  ScreenRect primary;
};

// One rectangle per monitor other than the primary, in the order listed.
// A monitor that shows the primary's own rectangle (a mirrored display) needs
// no cover, and monitors that mirror one another share one.
std::vector<ScreenRect> CoverRects(const std::vector<ScreenRect>& monitors,
                                   const ScreenRect& primary);
