// Buffer pixels for a Wayland surface's logical size at the output's
// integer or fractional scale.
#include <ostream>

#include <gtest/gtest.h>

#include "shell/buffer_scale.h"

namespace {

struct ScaleCase {
  int width, height, scale, scale120;
  int bufferWidth, bufferHeight;
};

std::ostream& operator<<(std::ostream& out, const ScaleCase& c) {
  return out << c.width << 'x' << c.height << " scale " << c.scale << " fraction "
             << c.scale120 << "/120";
}

class BufferScale : public ::testing::TestWithParam<ScaleCase> {};

TEST_P(BufferScale, GivesTheOutputsRealPixels) {
  const ScaleCase& c = GetParam();
  const BufferSize size = ScaledBufferSize(c.width, c.height, c.scale, c.scale120);
  EXPECT_EQ(size.width, c.bufferWidth);
  EXPECT_EQ(size.height, c.bufferHeight);
}

INSTANTIATE_TEST_SUITE_P(
    Scales, BufferScale,
    ::testing::Values(ScaleCase{1024, 768, 1, 0, 1024, 768},
                      ScaleCase{1280, 720, 2, 0, 2560, 1440},
                      ScaleCase{640, 360, 3, 0, 1920, 1080},
                      ScaleCase{800, 600, 0, 0, 800, 600},     // no scale said: 1
                      ScaleCase{800, 600, -2, 0, 800, 600},
                      ScaleCase{1280, 720, 2, 180, 1920, 1080},  // 1.5 wins over 2
                      ScaleCase{1707, 960, 1, 180, 2561, 1440},  // 2560.5 rounds up
                      ScaleCase{1000, 1000, 1, 150, 1250, 1250},  // 1.25
                      ScaleCase{3, 1, 1, 140, 4, 1},  // 3.5 and 1.1666: half up, down
                      ScaleCase{1, 1, 1, 30, 1, 1},   // 0.25 never below one pixel
                      ScaleCase{0, 0, 2, 0, 1, 1}));

}  // namespace
