// The program icon: a 32 x 32, 16-colour picture of a monitor, as an .ico
// file with one image.
#pragma once

#include <cstdint>
#include <vector>

// Size of the icon's image data: header, palette, colour bits and mask.
constexpr std::uint32_t kIconImageBytes = 40 + 16 * 4 + 32 * 32 / 2 + 32 * 32 / 8;

std::vector<std::uint8_t> MakeIconFile();
