// The display modes that ScreenMode 1 to 10 select.
#pragma once

#include <cstdint>

struct DisplayModeRecord {
  std::int32_t width;
  std::int32_t height;
  std::int32_t bitsPerPixel;
};

// 640 x 480 x 16 until SelectDisplayMode changes it.
extern DisplayModeRecord DisplayMode;

// Sets DisplayMode from the table for rows 1 to 10; other values leave it.
void SelectDisplayMode(std::int32_t screenMode);

// Any ScreenMode but 0 asks for a display switch, even one outside the table.
inline bool IsDisplayModeChosen(std::int32_t screenMode) { return screenMode != 0; }
