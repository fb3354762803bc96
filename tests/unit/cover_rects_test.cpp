/*
 * Checks that CoverRects returns the rectangle of every monitor except the primary, in list order,
 * with identical rectangles kept once. Each case names a layout and gives the monitor list, the
 * primary and the expected covers. The test compares the returned vector with the expected one.
 */
#include <cctype>
#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "shell/cover_rects.h"
#include "tests/support/screen_rect_io.h"

namespace {

struct Case {
  const char* name;
  std::vector<ScreenRect> monitors;
  ScreenRect primary;
  std::vector<ScreenRect> covers;
};

std::ostream& operator<<(std::ostream& out, const Case& c) { return out << c.name; }

class CoverRectsTest : public ::testing::TestWithParam<Case> {};

TEST_P(CoverRectsTest, CoverEveryMonitorButThePrimary) {
  const Case& c = GetParam();
  EXPECT_EQ(CoverRects(c.monitors, c.primary), c.covers);
}

// Read as left, top, right, bottom, as the neighbour {1920, 0, 3840, 1080} shows.
const ScreenRect Primary{0, 0, 1920, 1080};

INSTANTIATE_TEST_SUITE_P(
    Layouts, CoverRectsTest,
    ::testing::Values(
        Case{"one monitor", {Primary}, Primary, {}},
        Case{"no monitor listed", {}, Primary, {}},
        Case{"two side by side",
             {Primary, {1920, 0, 3840, 1080}}, Primary, {{1920, 0, 3840, 1080}}},
        // The primary need not come first in the system's list.
        Case{"one left of the primary, at negative x",
             {{-1280, 0, 0, 1024}, Primary}, Primary, {{-1280, 0, 0, 1024}}},
        Case{"three of different sizes and heights",
             {{-1024, 312, 0, 1080}, Primary, {1920, -400, 4480, 1040}},
             Primary,
             {{-1024, 312, 0, 1080}, {1920, -400, 4480, 1040}}},
        Case{"one above", {Primary, {320, -1050, 2000, 0}}, Primary, {{320, -1050, 2000, 0}}},
        Case{"a duplicate of the primary's rectangle", {Primary, Primary}, Primary, {}},
        Case{"two mirrored monitors beside the primary",
             {Primary, {1920, 0, 3200, 1024}, {1920, 0, 3200, 1024}},
             Primary,
             {{1920, 0, 3200, 1024}}}),
    [](const ::testing::TestParamInfo<Case>& info) {
      // gtest accepts only letters, digits and underscores in parameter names, so each description
      // is cut down to its alphanumerics: "one above" becomes "oneabove".
      std::string name;
      for (const char* p = info.param.name; *p != '\0'; ++p) {
        if (std::isalnum(static_cast<unsigned char>(*p))) name += *p;
      }
      return name;
    });

}  // namespace
