// Printing and ordering of screen rectangles, for tests that compare cover
// rectangles whatever order the windows come in.
#pragma once

#include <algorithm>
#include <ostream>
#include <tuple>
#include <vector>

#include "shell/cover_rects.h"

inline std::ostream& operator<<(std::ostream& out, const ScreenRect& r) {
  return out << '(' << r.left << ',' << r.top << ")-(" << r.right << ',' << r.bottom << ')';
}

inline std::vector<ScreenRect> Sorted(std::vector<ScreenRect> rects) {
  std::sort(rects.begin(), rects.end(), [](const ScreenRect& a, const ScreenRect& b) {
    return std::tie(a.left, a.top, a.right, a.bottom) < std::tie(b.left, b.top, b.right, b.bottom);
  });
  return rects;
}
