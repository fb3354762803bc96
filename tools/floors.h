// The four 256 x 256 floor images: a material lit by a round spot, black at
// every edge so that the floor's rim meets the dark surround.
#pragma once

#include "tools/tga_image.h"

enum class FloorMaterial { Metal, Stone, Stone2, Wood };

RgbImage MakeFloor(FloorMaterial material);
