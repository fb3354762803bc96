"""What both platforms' end-to-end tests use: polling, and pictures as the
saver draws them for checking screenshots (the bitmap font's glyphs and the
frame counter read back from a screenshot). Needs only Pillow and the source
tree."""

import ast
import functools
import math
import os
import pathlib
import re
import time

from PIL import Image

SOURCE_DIR = pathlib.Path(
    os.environ.get("LUMIVANE_SOURCE_DIR", pathlib.Path(__file__).resolve().parents[2]))


def wait_until(condition, timeout=20.0, interval=0.1):
    """Polls condition until it returns a true value, which is returned."""
    deadline = time.monotonic() + timeout
    while True:
        value = condition()
        if value or time.monotonic() > deadline:
            return value
        time.sleep(interval)


def mean_brightness(image, box=None):
    """Mean of (r + g + b) / 3 over the image or a box (left, top, right, bottom)."""
    region = image.crop(box) if box else image
    grey = region.convert("L")
    histogram = grey.histogram()
    total = sum(histogram)
    return sum(i * n for i, n in enumerate(histogram)) / total if total else 0.0


# --- the bitmap font, drawn the way the saver draws it -----------------------

def font_table():
    """The glyph sheet's characters in cell order, from the saver's header."""
    header = (SOURCE_DIR / "scene" / "font_table.h").read_text()
    rest = header[header.index("=", header.index("FontCharacterTable")) + 1:]
    # The adjacent string literals after the "=", joined as the compiler does.
    literal = r'"(?:[^"\\]|\\.)*"'
    definition = re.match(r"(?:\s*%s)+" % literal, rest).group(0)
    return "".join(ast.literal_eval(part) for part in re.findall(literal, definition))


FONT_TABLE = font_table()
# A glyph cell is 12x17 texels, of which the font samples the top-left 11x16.
FONT_CELL = (12, 17)
FONT_CELLS_PER_ROW = 256 // FONT_CELL[0]
_glyph_sheet = []


def glyph_sheet():
    """assets/charset.tga as grey pixels (top row first) and its size."""
    if not _glyph_sheet:
        image = Image.open(SOURCE_DIR / "assets" / "charset.tga").convert("L")
        _glyph_sheet.append((image.load(), image.size))
    return _glyph_sheet[0]


def sample_bilinear(pixels, size, u, v):
    """A texture read as OpenGL's GL_LINEAR with GL_REPEAT does it: (u, v) in
    texels from the image's top-left corner, texel centres at .5."""
    width, height = size
    u -= 0.5
    v -= 0.5
    i, j = math.floor(u), math.floor(v)
    a, b = u - i, v - j
    i0, i1 = i % width, (i + 1) % width
    j0, j1 = j % height, (j + 1) % height
    return ((pixels[i0, j0] * (1 - a) + pixels[i1, j0] * a) * (1 - b)
            + (pixels[i0, j1] * (1 - a) + pixels[i1, j1] * a) * b)


def text_picture(text, x, y, scale, size, brightness=1.0):
    """The light that the saver's font adds for text printed at window
    fractions x (from the left) and y (from the top) with a uniform scale, on
    a window of size (width, height), as a grey image of that size. Lines are
    separated by line feeds; pixels whose centres lie in a glyph's quad are
    filled, as the rasteriser does."""
    width, height = size
    pixels, sheet_size = glyph_sheet()
    picture = Image.new("L", size)
    out = picture.load()
    cell_w = scale * 0.01 * width
    cell_h = scale * 0.02 * height
    column = line = 0
    for char in text:
        if char == "\n":
            column, line = 0, line + 1
            continue
        glyph = FONT_TABLE.rfind(char)
        if glyph >= 0:
            row, col = divmod(glyph, FONT_CELLS_PER_ROW)
            x0 = x * width + column * cell_w
            y0 = y * height + line * cell_h
            for py in range(max(0, math.ceil(y0 - 0.5)),
                            min(height, math.ceil(y0 + cell_h - 0.5))):
                v = row * FONT_CELL[1] + (py + 0.5 - y0) / cell_h * (FONT_CELL[1] - 1)
                for px in range(max(0, math.ceil(x0 - 0.5)),
                                min(width, math.ceil(x0 + cell_w - 0.5))):
                    u = col * FONT_CELL[0] + (px + 0.5 - x0) / cell_w * (FONT_CELL[0] - 1)
                    value = sample_bilinear(pixels, sheet_size, u, v) * brightness
                    out[px, py] = min(255, out[px, py] + int(round(value)))
        column += 1
    return picture


def squared_distance(a, b):
    """Sum of squared differences of two grey images of one size."""
    return sum((p - q) ** 2 for p, q in zip(a.getdata(), b.getdata()))


@functools.lru_cache(maxsize=None)
def _counter_glyph(size, column, char, cell):
    return text_picture(" " * column + char, 0, 0, 1, size).crop(cell)


def read_fps(image):
    """The frame counter in the top-left corner of a screenshot as an integer,
    read by matching every digit cell against the glyph sheet; None when the
    corner does not show "FPS:" and a number."""
    size = image.size
    cell_w, cell_h = 0.01 * size[0], 0.02 * size[1]
    box = (0, 0, math.ceil(12 * cell_w), math.ceil(cell_h) + 1)
    seen = image.convert("L").crop(box)
    blank = Image.new("L", seen.size)
    label_box = (0, 0, math.floor(4 * cell_w), box[3])
    label = text_picture("FPS:", 0, 0, 1, size).crop(box).crop(label_box)
    # The label must lie far nearer its own picture than an empty corner.
    if squared_distance(seen.crop(label_box), label) * 4 > squared_distance(
            seen.crop(label_box), blank.crop(label_box)):
        return None
    digits = ""
    for column in range(4, 12):
        cell = (math.floor(column * cell_w), 0, math.ceil((column + 1) * cell_w), box[3])
        observed = seen.crop(cell)
        best, best_score = None, squared_distance(observed, blank.crop(cell))
        for digit in "0123456789":
            score = squared_distance(observed, _counter_glyph(size, column, digit, cell))
            if score < best_score:
                best, best_score = digit, score
        if best is None:
            break
        digits += best
    return int(digits) if digits else None
