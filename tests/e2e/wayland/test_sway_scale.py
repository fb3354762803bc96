"""On an output at scale 2 the scene is drawn in the output's real pixels:
the frame counter and the info panel stand where they stand at scale 1,
twice as large in pixels, and as sharp as text drawn at that size, not a
blurred enlargement of a picture half as large."""

import math

import pytest
from PIL import Image

from drive import wayland as h
from drive.pictures import squared_distance, text_picture

LOGICAL = (1280, 720)


@pytest.fixture(scope="module")
def sway():
    compositor = h.Sway()
    plain = next(iter(compositor.outputs()))
    compositor.msg("output", plain, "mode", "%dx%d" % LOGICAL)
    doubled = compositor.create_output()
    compositor.msg("output", doubled, "mode", "%dx%d" % (2 * LOGICAL[0], 2 * LOGICAL[1]),
                   "scale", "2")
    yield compositor, plain, doubled
    compositor.stop()


def picture_on(sway, output):
    """The fountain full screen on output, once its counter and the info
    panel both show, and the panel's first and last rows."""
    program = h.Program(sway, "--fullscreen", "--output", output, "--fps", *h.FIXED)
    assert program.wait_for_frames(), program.errors()

    def complete():
        picture = h.fountain_in(sway.grab(output))
        return picture if picture is not None and h.panel_rows(picture) else None

    picture = h.wait_until(complete, timeout=60)
    assert picture is not None, "no counter and panel on " + output
    program.signal(15)
    assert program.finish() == 0
    return picture


def label_distances(picture):
    """How far the "FPS:" label lies from the label drawn at the picture's
    size, and from the label drawn at half the size and enlarged."""
    size = picture.size
    box = (0, 0, math.ceil(4 * 0.01 * size[0]), math.ceil(0.02 * size[1]) + 1)
    seen = picture.convert("L").crop(box)
    sharp = text_picture("FPS:", 0, 0, 1, size).crop(box)
    half = (size[0] // 2, size[1] // 2)
    enlarged = text_picture("FPS:", 0, 0, 1, half).resize(size, Image.BILINEAR).crop(box)
    return squared_distance(seen, sharp), squared_distance(seen, enlarged)


def test_at_scale_2_the_scene_is_drawn_in_the_outputs_real_pixels(sway):
    compositor, plain, doubled = sway
    single = picture_on(compositor, plain)
    double = picture_on(compositor, doubled)
    assert single.size == LOGICAL
    assert double.size == (2 * LOGICAL[0], 2 * LOGICAL[1])
    # Both counters read (read_fps lays its glyphs out at the picture's size).
    assert h.read_fps(single) is not None and h.read_fps(double) is not None
    top, bottom = h.panel_rows(single)
    top2, bottom2 = h.panel_rows(double)
    print("panel edges: rows %d and %d at scale 1, %d and %d at scale 2" %
          (top, bottom, top2, bottom2))
    # Rasterised lines land within a pixel of the doubled rows.
    assert abs(top2 - 2 * top) <= 2 and abs(bottom2 - 2 * bottom) <= 2
    sharp, enlarged = label_distances(double)
    print("label at scale 2: %d from sharp text, %d from enlarged text" % (sharp, enlarged))
    assert sharp < enlarged
