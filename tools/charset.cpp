#include "tools/charset.h"

#include "scene/font_table.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_BBOX_H
#include FT_OUTLINE_H

#include <cmath>
#include <cstring>
#include <vector>

namespace {

constexpr int kImageWidth = 256;
constexpr int kImageHeight = 128;
constexpr int kCellWidth = 12;
constexpr int kCellHeight = 17;
constexpr int kCellsPerRow = kImageWidth / kCellWidth;
// A glyph keeps the cell's last column and last row free as the gap between
// characters.
constexpr int kInkWidth = kCellWidth - 1;
constexpr int kInkHeight = kCellHeight - 1;

// Heights within a cell in texels above the cell's bottom edge: the baseline
// lies under cell row 13 (rows counted from the top), lower case is 9 rows
// high, capitals and ascenders reach the top row and descenders row 15.
constexpr double kDescenderLine = 1.0;
constexpr double kBaseline = 3.0;
constexpr double kXHeightLine = 12.0;
constexpr double kTopLine = 17.0;

// Horizontal texels per font unit for a font with 2048 units to the em: gives
// the bold stems about two texels. Glyphs wider than the ink area are
// narrowed to fit it.
constexpr double kUnitsToTexels = 0.006 * 2048.0;

// Maps a glyph's heights onto the cell's lines piece by piece: the font's
// own proportions (short descenders, tall capitals) differ from the cell's,
// and each glyph is stretched so that its strokes meet the lines exactly.
struct VerticalMap {
  double from[4];
  double to[4];
  int count = 0;

  double operator()(double y) const {
    int i = 0;
    while (i + 2 < count && y > from[i + 1]) ++i;
    return to[i] + (y - from[i]) * (to[i + 1] - to[i]) / (from[i + 1] - from[i]);
  }
};

// Round glyphs overshoot the baseline and the x-height by a few units; they
// are pulled onto the lines like the flat ones.
constexpr long kOvershoot = 40;

VerticalMap MapFor(const FT_BBox& box, long xHeight, long capHeight, long descender) {
  VerticalMap map;
  if (box.yMax <= 0) {
    // Entirely below the baseline (the underscore): the descender band.
    map.from[0] = double(box.yMin), map.from[1] = double(box.yMax);
    map.to[0] = kDescenderLine, map.to[1] = kBaseline;
    map.count = 2;
    return map;
  }
  const long top = box.yMax > capHeight ? box.yMax : capHeight;
  const long base = (box.yMin < 0 && box.yMin >= -kOvershoot) ? box.yMin : 0;
  const long xLine = (box.yMax > xHeight && box.yMax <= xHeight + kOvershoot) ? box.yMax : xHeight;
  int n = 0;
  if (box.yMin < -kOvershoot) {
    map.from[n] = double(box.yMin < descender ? box.yMin : descender);
    map.to[n++] = kDescenderLine;
  }
  map.from[n] = double(base), map.to[n++] = kBaseline;
  map.from[n] = double(xLine), map.to[n++] = kXHeightLine;
  if (top > xLine) map.from[n] = double(top), map.to[n++] = kTopLine;
  map.count = n;
  return map;
}

FT_Pos ToSubpixels(double texels) { return FT_Pos(std::floor(texels * 64.0 + 0.5)); }

bool LoadOutline(FT_Face face, char c, FT_BBox* box) {
  if (FT_Load_Char(face, FT_ULong(static_cast<unsigned char>(c)),
                   FT_LOAD_NO_SCALE | FT_LOAD_NO_HINTING | FT_LOAD_NO_BITMAP) != 0) {
    return false;
  }
  if (face->glyph->format != FT_GLYPH_FORMAT_OUTLINE) return false;
  return FT_Outline_Get_BBox(&face->glyph->outline, box) == 0;
}

// Draws one glyph's coverage into its cell, clipped to the ink area.
bool DrawGlyph(FT_Library library, FT_Face face, char c, int cell, long xHeight,
               long capHeight, long descender, RgbImage* image) {
  FT_BBox box;
  if (!LoadOutline(face, c, &box)) return false;
  const double unitsPerEm = face->units_per_EM;
  // A whole number of texels wide, so that the outer stems end on texel
  // edges instead of smearing into a grey column.
  const double width = double(box.xMax - box.xMin);
  double texels = std::floor(width * kUnitsToTexels / unitsPerEm + 0.5);
  if (texels > kInkWidth) texels = kInkWidth;
  if (texels < 1.0) texels = 1.0;
  const double xScale = texels / width;
  const VerticalMap map = MapFor(box, xHeight, capHeight, descender);

  FT_Outline& outline = face->glyph->outline;
  for (int i = 0; i < outline.n_points; ++i) {
    FT_Vector& p = outline.points[i];
    const double x = double(p.x - box.xMin) * xScale;
    const double y = map(double(p.y));
    p.x = ToSubpixels(x);
    p.y = ToSubpixels(y);
  }

  std::vector<unsigned char> coverage(std::size_t(kCellWidth) * kCellHeight, 0);
  FT_Bitmap bitmap;
  std::memset(&bitmap, 0, sizeof bitmap);
  bitmap.rows = kCellHeight;
  bitmap.width = kCellWidth;
  bitmap.pitch = kCellWidth;  // positive: the first stored row is the top one
  bitmap.buffer = coverage.data();
  bitmap.num_grays = 256;
  bitmap.pixel_mode = FT_PIXEL_MODE_GRAY;
  if (FT_Outline_Get_Bitmap(library, &outline, &bitmap) != 0) return false;

  const int left = (cell % kCellsPerRow) * kCellWidth;
  const int top = (cell / kCellsPerRow) * kCellHeight;
  for (int row = 0; row < kInkHeight; ++row) {
    for (int column = 0; column < kInkWidth; ++column) {
      const unsigned char v = coverage[std::size_t(row) * kCellWidth + column];
      std::uint8_t* texel = image->At(left + column, top + row);
      texel[0] = texel[1] = texel[2] = v;
    }
  }
  return true;
}

long TopOf(FT_Face face, char c) {
  FT_BBox box;
  return LoadOutline(face, c, &box) ? box.yMax : 0;
}

long BottomOf(FT_Face face, char c) {
  FT_BBox box;
  return LoadOutline(face, c, &box) ? box.yMin : 0;
}

}  // namespace

bool MakeCharset(const std::string& fontPath, RgbImage* image, std::string* error) {
  *image = RgbImage(kImageWidth, kImageHeight);
  FT_Library library;
  if (FT_Init_FreeType(&library) != 0) {
    *error = "cannot initialise FreeType";
    return false;
  }
  FT_Face face;
  if (FT_New_Face(library, fontPath.c_str(), 0, &face) != 0) {
    FT_Done_FreeType(library);
    *error = "cannot open font " + fontPath;
    return false;
  }
  // The font's own lines, measured on letters that sit exactly on them.
  const long xHeight = TopOf(face, 'x');
  const long capHeight = TopOf(face, 'H');
  const long descender = BottomOf(face, 'p');
  bool ok = xHeight > 0 && capHeight > xHeight && descender < 0;
  if (!ok) *error = "font lacks usable x, H or p";
  const int count = int(std::strlen(FontCharacterTable));
  for (int cell = 0; ok && cell < count; ++cell) {
    const char c = FontCharacterTable[cell];
    if (c == ' ') continue;  // the space cell stays black
    if (!DrawGlyph(library, face, c, cell, xHeight, capHeight, descender, image)) {
      *error = std::string("cannot draw glyph '") + c + "'";
      ok = false;
    }
  }
  FT_Done_Face(face);
  FT_Done_FreeType(library);
  return ok;
}
