// The TGA images the program reads: uncompressed true-colour or greyscale,
// 8, 24 or 32 bits per pixel, power-of-two sides from 2 to 2048.
#pragma once

#include <cstddef>

#include "gl/gl_api.h"

struct TgaImage {
  int width = 0;
  int height = 0;
  int bitsPerPixel = 0;
  GLenum format = 0;               // GL_LUMINANCE, GL_RGB or GL_RGBA
  unsigned char* pixels = nullptr;  // inside the data handed to DecodeTga
};

// Checks the header and that the data holds every pixel; on success turns
// blue-green-red pixels into red-green-blue in place and fills image.
bool DecodeTga(unsigned char* data, std::size_t length, TgaImage& image);
