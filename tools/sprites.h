// The four 32 x 32 particle sprites: round glows, white in the middle,
// through their colour to black from about 21 texels out.
#pragma once

#include "tools/tga_image.h"

enum class SpriteColor { Red, Green, Blue, White };

RgbImage MakeParticleSprite(SpriteColor color);
