#include "gl/bitmap_font.h"

#include <cstdarg>
#include <cstdio>

BitmapFont Font;

namespace {

// Window fractions covered by one cell at scale 1.
constexpr float CellWidthFraction = 0.01f;
constexpr float CellHeightFraction = 0.02f;

}  // namespace

bool BitmapFont::Init(const char* imageName, int imageWidth, int imageHeight,
                      int bitsPerPixel, int cellWidth, int cellHeight, const char* table) {
  // Print finds a glyph's cell by dividing by the cells per row, and a grid
  // that holds no whole cell has none.
  if (cellWidth <= 0 || cellHeight <= 0 || cellWidth > imageWidth || cellHeight > imageHeight)
    return false;
  if (!texture.Load(imageName)) return false;
  this->cellWidth = cellWidth;
  this->bitsPerPixel = bitsPerPixel;
  this->imageHeight = imageHeight;
  this->cellHeight = cellHeight;
  this->imageWidth = imageWidth;
  int length = 0;
  while (length < static_cast<int>(sizeof charTable) - 1 && table[length] != '\0') {
    charTable[length] = table[length];
    ++length;
  }
  charTable[length] = '\0';
  tableLength = length;
  loaded = true;
  return true;
}

bool BitmapFont::SetBlendMode(int mode) {
  if (mode == 2 && bitsPerPixel != 32) return false;
  blendMode = mode;
  return true;
}

bool BitmapFont::SetScale(float horizontal, float vertical) {
  scaleX = horizontal;
  scaleY = vertical;
  return true;
}

bool BitmapFont::Print(float x, float y, const char* format, ...) {
  if (!loaded) return false;

  char text[1024];
  va_list values;
  va_start(values, format);
  if (std::vsnprintf(text, sizeof text, format, values) < 0) text[0] = '\0';
  va_end(values);

  glPushMatrix();
  glDisable(GL_DEPTH_TEST);
  glMatrixMode(GL_PROJECTION);
  glPushMatrix();
  glLoadIdentity();
  gluOrtho2D(0, 1, 0, 1);
  glMatrixMode(GL_MODELVIEW);
  glLoadIdentity();
  // Callers measure y from the top edge; the projection has it from the bottom.
  glTranslatef(x, 1 - y, 0);
  glEnable(GL_TEXTURE_2D);
  texture.Bind();
  if (blendMode == 1) {
    glEnable(GL_BLEND);
    glBlendFunc(GL_ONE, GL_ONE);
  } else if (blendMode == 2) {
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  }

  const int cellsPerRow = imageWidth / cellWidth;
  glBegin(GL_QUADS);
  int column = 0;
  int line = 0;
  for (const char* c = text; *c != '\0'; ++c) {
    if (*c == '\n') {
      column = 0;
      --line;
      continue;
    }
    // With a character listed twice, the later cell wins.
    int glyph = -1;
    for (int i = 0; i < tableLength; ++i)
      if (charTable[i] == *c) glyph = i;
    // A character outside the table keeps its cell but shows nothing.
    if (glyph >= 0) {
      const int row = glyph / cellsPerRow;
      const int col = glyph % cellsPerRow;
      // The last texel column and row of a cell are the gap between glyphs.
      const float left = static_cast<float>(col * cellWidth) / imageWidth;
      const float right = static_cast<float>((col + 1) * cellWidth - 1) / imageWidth;
      const float top = 1 - static_cast<float>(row * cellHeight) / imageHeight;
      const float bottom = 1 - static_cast<float>((row + 1) * cellHeight - 1) / imageHeight;
      const float x0 = column * scaleX * CellWidthFraction;
      const float x1 = (column + 1) * scaleX * CellWidthFraction;
      const float y0 = line * scaleY * CellHeightFraction;
      const float y1 = line * scaleY * CellHeightFraction - scaleY * CellHeightFraction;
      glTexCoord2f(left, top);
      glVertex2f(x0, y0);
      glTexCoord2f(right, top);
      glVertex2f(x1, y0);
      glTexCoord2f(right, bottom);
      glVertex2f(x1, y1);
      glTexCoord2f(left, bottom);
      glVertex2f(x0, y1);
    }
    ++column;
  }
  glEnd();

  glDisable(GL_BLEND);
  glEnable(GL_DEPTH_TEST);
  glMatrixMode(GL_PROJECTION);
  glPopMatrix();
  glMatrixMode(GL_MODELVIEW);
  glPopMatrix();
  return true;
}
