"""The whole scene end to end on the 1024x768 screen, read from screenshots:
the fades of the timed change, the info panel and its text, the frame
counter, the fountain's colour and reflection, the floor and the camera.

Every time here is counted from the saver's first frame, which the counter
marks: it is drawn from that frame on, over the black veil too. The scene's
timers add up real frame times, so they follow the wall clock from there; a
screenshot's time is the middle of its capture. The machine may be slow and
loaded (10 to 30 frames a second), so the windows and margins are wide.
"""

import math
import re
import time

import pytest
from PIL import Image, ImageFilter

from drive import wine as harness

FLOOR_IMAGES = {2: "metal", 3: "stone", 4: "stone2", 5: "wood"}


def info_text():
    """The panel's three lines, with the notice and the address taken from the
    header that the saver is built with."""
    header = (harness.SOURCE_DIR / "base" / "product_info.h").read_text()
    value = {name: re.search(r'#define %s "([^"]*)"' % name, header).group(1)
             for name in ("LUMIVANE_NOTICE", "LUMIVANE_WEB_ADDRESS")}
    return "Lumivane ScreenSaver v%s\n%s\n%s" % (
        harness.VERSION, value["LUMIVANE_NOTICE"], value["LUMIVANE_WEB_ADDRESS"])


class Run:
    """One run of the saver with the frame counter shown."""

    def __init__(self, **settings):
        harness.reg_clear()
        harness.reg_set(ShowFPS=1, **settings)
        self.saver = harness.Saver("/s")
        self.start = None
        last_miss = time.monotonic()
        deadline = last_miss + 60
        while self.start is None and self.saver.running() and time.monotonic() < deadline:
            before = time.monotonic()
            image = harness.grab()
            capture = (before + time.monotonic()) / 2
            if harness.read_fps(image) is not None:
                # The first frame came between the last capture without the
                # counter and this one.
                self.start = (last_miss + capture) / 2
                self.first = (capture - self.start, image)
            else:
                last_miss = capture
                time.sleep(0.02)
        assert self.saver.running(), "the saver ended before its first frame"
        assert self.start is not None, "the counter never appeared"

    def now(self):
        return time.monotonic() - self.start

    def shot(self):
        """(seconds since the first frame, screenshot)."""
        before = self.now()
        image = harness.grab()
        return (before + self.now()) / 2, image

    def shot_at(self, moment):
        """The screenshot taken first after moment seconds."""
        while self.now() < moment:
            time.sleep(0.01)
        return self.shot()

    def shots(self, begin, end, spacing=0.08):
        """Screenshots from begin to end seconds, at least one, no closer
        together than spacing."""
        taken = [self.shot_at(begin)]
        while self.now() < end:
            taken.append(self.shot_at(taken[-1][0] + spacing))
        return taken

    def stop(self):
        harness.key("space")
        assert self.saver.wait() == 0


def scene_brightness(image):
    """Mean brightness below the counter's row and above the panel's band."""
    width, height = image.size
    return harness.mean_brightness(image, (0, int(0.03 * height), width, int(0.8 * height)))


def correlation(a, b):
    """Pearson correlation of two equally long sequences of numbers."""
    n = len(a)
    mean_a, mean_b = sum(a) / n, sum(b) / n
    ab = sum((x - mean_a) * (y - mean_b) for x, y in zip(a, b))
    aa = sum((x - mean_a) ** 2 for x in a)
    bb = sum((y - mean_b) ** 2 for y in b)
    return ab / math.sqrt(aa * bb) if aa and bb else 0.0


# --- the timed change, the panel and the counter -----------------------------

@pytest.fixture(scope="module")
def changing_run():
    """A run with every choice changing at run time, through the first change."""
    run = Run(FountainEffect=0, FountainColor=0, FloorTexture=0)
    try:
        shots = {
            "fading in": [run.first] + run.shots(0, 0.45),
            "after fading in": run.shots(1.8, 2.2),
            "panel": run.shots(5.9, 7.5),
            "middle": run.shots(10, 10.2),
            "before fading out": run.shots(17.6, 18),
            "fading out": run.shots(19.1, 20.8),
        }
        run.stop()
    finally:
        harness.kill_started()
    return shots


def test_the_scene_fades_in_from_black_and_out_before_the_change_but_not_the_counter(
        changing_run):
    _, middle = changing_run["middle"][0]
    assert scene_brightness(middle) > 12, "the scene at 10 s is dark"
    fps = harness.read_fps(middle)
    assert fps is not None and 1 <= fps <= 1000, fps

    # The camera moves a great deal in 10 s; each fade is held against the
    # clear picture nearest to it in time.
    fading_in = [shot for shot in changing_run["fading in"] if shot[0] < 0.45]
    assert fading_in, "no screenshot in the first 0.45 s"
    for fading, clear in ((fading_in, "after fading in"),
                          (changing_run["fading out"], "before fading out")):
        reference = max(scene_brightness(image) for _, image in changing_run[clear])
        t, darkest = min(fading, key=lambda shot: scene_brightness(shot[1]))
        assert scene_brightness(darkest) < 0.3 * reference, (
            "%.1f at %.2f s against %.1f %s"
            % (scene_brightness(darkest), t, reference, clear))
        assert harness.read_fps(darkest) is not None, "the veil hid the counter at %.2f s" % t


def outline_columns(image):
    """Columns that hold the panel's grey outline through its whole band."""
    width, height = image.size
    pixels = image.load()
    rows = range(int(0.835 * height), int(0.94 * height))
    found = []
    for x in range(int(0.4 * width), width):
        if all(pixels[x, y] == (204, 204, 204) for y in rows):
            found.append(x)
    return found


def text_match(image, text, offset, lines=(0, 3)):
    """Correlation of the dimmest channel in the panel's text block, over the
    given range of text lines, with text as the font draws it there for a
    panel at the given offset."""
    width, height = image.size
    line_height = 1.25 * 0.02 * height
    box = (int((offset + 0.48) * width) + 2, int(0.85 * height + lines[0] * line_height),
           int((offset + 0.99) * width) - 1, int(0.85 * height + lines[1] * line_height))
    red, green, blue = (channel.crop(box).getdata() for channel in image.split())
    seen = [min(rgb) for rgb in zip(red, green, blue)]
    drawn = harness.text_picture(text, offset + 0.5, 0.85, 1.25, image.size).crop(box)
    return correlation(seen, list(drawn.getdata()))


def test_the_panel_arrives_in_the_bottom_right_with_its_three_lines_legible(changing_run):
    image = None
    for _, candidate in changing_run["panel"]:
        columns = outline_columns(candidate)
        if columns and (image is None or columns[0] < left):
            image, left, right = candidate, columns[0], columns[-1]
    assert image is not None, "no panel outline between 5.9 and 7.5 s"
    width, height = image.size
    # Within 0.4 s of its arrival at 6.7 s the panel stands within 2 pixels of
    # its resting place, from 0.48 to 0.99 of the width.
    assert 0.48 * width - 1 <= left <= 0.48 * width + 3, left
    assert abs(right - (0.99 * width + left - 0.48 * width)) <= 1.5, right

    pixels = image.load()
    top = [pixels[x, int(0.84 * height)] for x in range(left + 2, right - 1)]
    bottom = [pixels[x, int(0.94 * height)] for x in range(left + 2, right - 1)]
    for row, least in ((top, 25), (bottom, 70)):
        bluish = sum(1 for r, g, b in row if b - max(r, g) >= least)
        assert bluish >= 0.9 * len(row), "the panel is not blue enough"
    assert sum(b for _, _, b in bottom) > 1.5 * sum(b for _, _, b in top), (
        "the panel must run from dark blue at the top to light blue at the bottom")

    text = info_text()
    # The text is found where the panel's outline puts it, to a pixel.
    offset, best = max(((d, text_match(image, text, d))
                        for d in ((left + step / 4) / width - 0.48 for step in range(-4, 5))),
                       key=lambda pair: pair[1])
    assert best > 0.9, "the info text is not legible: correlation %.3f" % best
    assert abs((offset + 0.48) * width - left) <= 1
    # Each line reads as itself and as no other line.
    lines = text.split("\n")
    for index in range(3):
        matches = [text_match(image, "\n" * index + line, offset, (index, index + 1))
                   for line in lines]
        assert matches[index] > 0.9, (lines[index], matches)
        assert max(m for i, m in enumerate(matches) if i != index) < 0.6, (lines[index], matches)


# --- a model of the floor as the camera sees it --------------------------------

FOCAL = 1 / math.tan(math.radians(45 / 2))  # the projection's 45-degree field


def camera(t, spin_time=None):
    """Tilt and spin in radians and the world's shift along z, t seconds into
    the run; with spin_time, the spin of that time instead."""
    spin_time = t if spin_time is None else spin_time
    return (math.radians(25 + 10 * math.sin(0.6 * t)), math.radians(20 * spin_time),
            math.cos(0.4 * t) - 3)


def floor_picture(texture, t, size, aspect, spin_time=None):
    """The scene without particles t seconds into the run, one band of it, as
    a list of levels row by row at the given size: the floor image at three
    quarters of its light, black around it. texture is one band of the floor
    image, top row first."""
    pixels = texture.load()
    tilt, spin, shift = camera(t, spin_time)
    cos_t, sin_t, cos_s, sin_s = math.cos(tilt), math.sin(tilt), math.cos(spin), math.sin(spin)

    def to_world(x, y, z):
        # Undoes the tilt about x, then the spin about y.
        y, z = cos_t * y + sin_t * z, -sin_t * y + cos_t * z
        return cos_s * x - sin_s * z, y, sin_s * x + cos_s * z

    eye = to_world(0, 0, -shift)
    width, height = size
    values = []
    for row in range(height):
        y = (1 - 2 * (row + 0.5) / height) / FOCAL
        for column in range(width):
            x = (2 * (column + 0.5) / width - 1) * aspect / FOCAL
            ray = to_world(x, y, -1)
            value = 0.0
            if ray[1] < 0:
                reach = -eye[1] / ray[1]
                floor_x, floor_z = eye[0] + reach * ray[0], eye[2] + reach * ray[2]
                if -2 <= floor_x <= 2 and -2 <= floor_z <= 2:
                    # (s, t) runs from (0, 0) at (-2, -2) to (1, 1) at (2, 2),
                    # and t = 1 is the image's top row.
                    u = (floor_x + 2) / 4 * texture.size[0]
                    v = (1 - (floor_z + 2) / 4) * texture.size[1]
                    value = 0.75 * harness.sample_bilinear(pixels, texture.size, u, v)
            values.append(value)
    return values


def fine_detail(image):
    """Levels minus their local mean: the texture without its lighting."""
    blurred = image.filter(ImageFilter.GaussianBlur(4))
    return [a - b for a, b in zip(image.getdata(), blurred.getdata())]


class FloorView:
    """A screenshot held against the floor model: at an eighth of the
    screen's size for the overall picture, at a quarter for fine detail.
    The counter's row and the panel's band are left out."""

    SIZE = (128, 96)
    DETAIL_SIZE = (256, 192)

    def __init__(self, image, floor_texture):
        self.image = image
        self.aspect = image.size[0] / image.size[1]
        self.texture = Image.open(harness.SOURCE_DIR / "assets" /
                                  (FLOOR_IMAGES[floor_texture] + ".tga")).convert("RGB")
        self.small_texture = self.texture.convert("L").resize((64, 64), Image.BOX)
        width, height = self.SIZE
        self.kept = [i for i in range(width * height) if 2 <= i // width < 0.8 * height]
        seen = list(image.convert("L").resize(self.SIZE, Image.BOX).getdata())
        self.seen = [seen[i] for i in self.kept]

    def match(self, t):
        """Correlation of the picture with the model at time t."""
        drawn = floor_picture(self.small_texture, t, self.SIZE, self.aspect)
        return correlation(self.seen, [drawn[i] for i in self.kept])

    def detail_match(self, t, spin_time=None):
        """Correlation of the fine detail where the model shows a lit floor."""
        size = self.DETAIL_SIZE
        texture = self.texture.convert("L").resize((128, 128), Image.BOX)
        drawn = floor_picture(texture, t, size, self.aspect, spin_time)
        model = Image.new("L", size)
        model.putdata([int(round(value)) for value in drawn])
        seen = fine_detail(self.image.convert("L").resize(size, Image.BOX))
        expected = fine_detail(model)
        kept = [i for i, value in enumerate(drawn)
                if value > 60 and 4 <= i // size[0] < 0.8 * size[1]]
        return correlation([seen[i] for i in kept], [expected[i] for i in kept])

    def best_time(self, guess, span, detail=False):
        """The time within guess +- span whose view matches best: to 0.05 s
        on the overall picture, then to 0.01 s (0.02 s on fine detail)."""
        steps = round(span / 0.05)
        coarse = max((guess + step * 0.05 for step in range(-steps, steps + 1)), key=self.match)
        if detail:
            return max((coarse + step * 0.02 for step in range(-4, 5)), key=self.detail_match)
        return max((coarse + step * 0.01 for step in range(-5, 6)), key=self.match)

    def residual(self, t, box):
        """Mean light per channel inside a box (fractions of the screen) beyond
        what the floor alone gives at time t."""
        width, height = self.SIZE
        seen = self.image.resize(self.SIZE, Image.BOX).split()
        left, top, right, bottom = (round(f * n) for f, n in zip(box, self.SIZE * 2))
        cells = [row * width + column for row in range(top, bottom)
                 for column in range(left, right)]
        means = []
        for band, seen_band in zip(self.texture.split(), seen):
            drawn = floor_picture(band.resize((64, 64), Image.BOX), t, self.SIZE, self.aspect)
            levels = list(seen_band.getdata())
            means.append(sum(levels[i] - drawn[i] for i in cells) / len(cells))
        return means


# --- the fountain's colour and its reflection --------------------------------

@pytest.fixture(scope="module", params=[(2, 0), (3, 1), (4, 2)], ids=["red", "green", "blue"])
def coloured_run(request):
    """A normal fountain in a fixed colour over the grey stone floor; yields
    the colour's channel and two screenshots taken once the fountain is full."""
    color, channel = request.param
    run = Run(FountainEffect=2, FountainColor=color, FloorTexture=4, NrParticles=1)
    try:
        shots = [run.shot_at(7), run.shot_at(8)]
        run.stop()
    finally:
        harness.kill_started()
    return channel, shots


def dominates(levels, channel, factor=1.15):
    return all(levels[channel] > factor * level
               for other, level in enumerate(levels) if other != channel)


def test_the_fountain_shows_in_its_colour_and_is_mirrored_under_the_floor(coloured_run):
    channel, shots = coloured_run
    for t, image in shots:
        # The emitter, at the world's origin, is always at the picture's centre:
        # the jet rises above it, its mirror image hangs below it.
        jet = [harness.mean_brightness(band, (400, 60, 620, 340)) for band in image.split()]
        assert dominates(jet, channel), "at %.2f s the jet's light is %s" % (t, jet)

        view = FloorView(image, 4)
        when = view.best_time(t, 1.0)
        under = view.residual(when, (0.44, 0.56, 0.56, 0.8))
        beside = [view.residual(when, box) for box in ((0.2, 0.56, 0.3, 0.8),
                                                       (0.7, 0.56, 0.8, 0.8))]
        # Away from the fountain the floor is all there is ...
        assert all(abs(level) < 6 for levels in beside for level in levels), beside
        # ... while under the emitter the mirrored jet adds its colour.
        assert under[channel] > 15 and dominates(under, channel), (
            "at %.2f s the light under the floor is %s" % (t, under))


# --- the floor and the circling camera ---------------------------------------

@pytest.fixture(scope="module")
def floor_run():
    """No fountain over the wooden floor; yields two screenshots 1.5 s apart."""
    run = Run(FountainEffect=2, FountainColor=2, FloorTexture=5, NrParticles=-1)
    try:
        shots = [run.shot_at(4), run.shot_at(5.5)]
        run.stop()
    finally:
        harness.kill_started()
    return shots


def test_the_floor_shows_its_texture_under_a_camera_that_circles_it(floor_run):
    views = []
    for t, image in floor_run:
        view = FloorView(image, 5)
        when = view.best_time(t, 1.5, detail=True)
        # Without particles the picture is the wooden floor, texel for texel,
        # as the camera of that moment sees it.
        assert view.match(when) > 0.95, (t, when, view.match(when))
        assert view.detail_match(when) > 0.7, (t, when, view.detail_match(when))
        assert abs(when - t) < 1.0, "the camera is %.2f s off the clock" % (when - t)
        views.append((t, when, view))
    (t_a, when_a, _), (t_b, when_b, view_b) = views
    assert abs((when_b - when_a) - (t_b - t_a)) < 0.3, (when_a, when_b, t_a, t_b)
    # The 30 degrees that the world turned between the shots are in the grain.
    assert view_b.detail_match(when_b, spin_time=when_a) < 0.3
