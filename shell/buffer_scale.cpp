/*
 * Turns a surface's logical size into buffer pixels, by a fractional scale in 120ths when one is
 * given and otherwise by the integer scale.
 */
#include "shell/buffer_scale.h"

#include <cstdint>

namespace {

constexpr std::int64_t FractionDenominator = 120;

int AtLeastOne(std::int64_t pixels) {
  return pixels < 1 ? 1 : static_cast<int>(pixels);
}

// logical * scale120 / 120 rounded half away from zero; sizes are never
// negative, so half up.
int Fractional(int logical, int scale120) {
  const std::int64_t scaled = static_cast<std::int64_t>(logical) * scale120;
  // Adding 60 before dividing by 120 rounds half up: 101 logical at scale 1.5 (180) gives 18180 /
  // 120 = 151.5, and (18180 + 60) / 120 = 152.
  return AtLeastOne((scaled + FractionDenominator / 2) / FractionDenominator);
}

}  // namespace

BufferSize ScaledBufferSize(int logicalWidth, int logicalHeight, int scale, int scale120) {
  if (scale120 > 0)
    return BufferSize{Fractional(logicalWidth, scale120), Fractional(logicalHeight, scale120)};
  const std::int64_t factor = scale < 1 ? 1 : scale;
  return BufferSize{AtLeastOne(logicalWidth * factor), AtLeastOne(logicalHeight * factor)};
}
