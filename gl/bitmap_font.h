// Text drawn from a glyph-grid texture: equal cells, one character per cell
// in the order of a character table, row by row from the top of the image.
#pragma once

#include "gl/texture.h"

#if defined(__GNUC__)
#define LUMIVANE_PRINTF_FORMAT(formatIndex, firstValue) \
  __attribute__((format(printf, formatIndex, firstValue)))
#else
#define LUMIVANE_PRINTF_FORMAT(formatIndex, firstValue)
#endif

class BitmapFont {
 public:
  virtual ~BitmapFont() {}

  // Loads the glyph image and takes the grid and table as given (a table of
  // more than 255 characters is cut). False when the image does not load,
  // and false before the image is touched when the grid holds no whole cell
  // (a cell side of 0 or less, or larger than the image).
  bool Init(const char* imageName, int imageWidth, int imageHeight, int bitsPerPixel,
            int cellWidth, int cellHeight, const char* table);

  // 0 leaves blending to the caller, 1 adds, 2 blends by alpha (32-bit
  // images only: false and no change otherwise).
  bool SetBlendMode(int mode);

  // Horizontal and vertical scale of the text; 1 makes a cell a hundredth of
  // the window wide and a fiftieth high.
  bool SetScale(float horizontal, float vertical);

  // Formats printf-style (cut at 1023 characters) and draws the text with its
  // top-left corner at x, y in window fractions, y down from the top edge.
  // The matrix mode must be GL_MODELVIEW. False when the font is not loaded.
  bool Print(float x, float y, const char* format, ...) LUMIVANE_PRINTF_FORMAT(4, 5);

  int bitsPerPixel = 0;
  float scaleY = 1.0f;
  float scaleX = 1.0f;
  int blendMode = 0;
  int tableLength = 0;
  char charTable[256] = {};
  Texture texture;
  int imageHeight = 0;  // texels
  int imageWidth = 0;   // texels
  int cellWidth = 0;    // texels
  int cellHeight = 0;   // texels
  bool loaded = false;
};

// The overlays' text renderer.
extern BitmapFont Font;
