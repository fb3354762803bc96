#include "shell/display_mode.h"

DisplayModeRecord DisplayMode = {640, 480, 16};

namespace {
// Rows 1 to 10, in the order of the dialog's resolution list.
const DisplayModeRecord DisplayModeTable[10] = {
    {640, 480, 16},  {800, 600, 16},  {1024, 768, 16},  {1280, 1024, 16},
    {1600, 1200, 16}, {640, 480, 32},  {800, 600, 32},   {1024, 768, 32},
    {1280, 1024, 32}, {1600, 1200, 32},
};
}  // namespace

void SelectDisplayMode(std::int32_t screenMode) {
  if (screenMode >= 1 && screenMode <= 10) DisplayMode = DisplayModeTable[screenMode - 1];
}
