// The font's glyph image: 256 x 128, white antialiased glyphs on black in
// cells of 12 x 17 texels, 21 to a row from the top, in the order of the
// font's character table.
#pragma once

#include <string>

#include "tools/tga_image.h"

// Rasterises the table's glyphs from the TrueType font at fontPath. On
// failure returns false and says why in error.
bool MakeCharset(const std::string& fontPath, RgbImage* image, std::string* error);
