"""The Windows saver under Wine and the Linux program, one after the other on
the same 1024x768 screen with the same fixed settings, photographed the same
time after their first frames: the fountain in its colour, the floor, the
info panel and the frame counter stand in the same places.

LUMIVANE_LINUX_PROGRAM names the Linux program, built by the native tree."""

import os
import subprocess
import time

import pytest

from drive import wine as harness

LINUX_PROGRAM = os.environ["LUMIVANE_LINUX_PROGRAM"]
# When the panel has just arrived it barely moves, so the two runs' small
# differences in timing hardly show (6.67 s: the panel is fully in).
MOMENT = 6.5
SETTINGS = dict(ShowFPS=1, FountainEffect=2, FountainColor=2, FloorTexture=5, NrParticles=0)
OPTIONS = ["--fps", "--effect", "normal", "--color", "red", "--floor", "wood",
           "--particles", "low"]


def picture_at(process, moment, stop):
    """The screen moment seconds after the frame counter first shows."""
    deadline = time.monotonic() + 60
    last_miss = time.monotonic()
    start = None
    while start is None and time.monotonic() < deadline:
        assert process.poll() is None, "the program ended before its first frame"
        before = time.monotonic()
        seen = harness.read_fps(harness.grab())
        if seen is not None:
            start = (last_miss + before) / 2
        else:
            last_miss = before
            time.sleep(0.02)
    assert start is not None, "the counter never appeared"
    while time.monotonic() - start < moment:
        time.sleep(0.01)
    image = harness.grab()
    stop()
    assert process.wait(timeout=harness.EXIT_ALLOWANCE) == 0
    return image


@pytest.fixture(scope="module")
def pictures():
    harness.reg_clear()
    harness.reg_set(**SETTINGS)
    windows = harness.Saver("/s")
    windows_picture = picture_at(windows.process, MOMENT, lambda: harness.key("space"))
    harness.wait_until(lambda: not harness.saver_window(), timeout=harness.EXIT_ALLOWANCE)

    env = harness.environment()
    # Leaks are the native tree's business; here only the picture counts.
    env["ASAN_OPTIONS"] = "detect_leaks=0"
    linux = subprocess.Popen([LINUX_PROGRAM, "--fullscreen", *OPTIONS], env=env,
                             stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    try:
        linux_picture = picture_at(linux, MOMENT, lambda: harness.key("space"))
    finally:
        if linux.poll() is None:
            linux.kill()
    windows_picture.save(harness.BUILD_DIR / "same-picture-windows.png")
    linux_picture.save(harness.BUILD_DIR / "same-picture-linux.png")
    return windows_picture, linux_picture


def box_of(image, keep, area):
    """The bounding box of the pixels within area (left, top, right, bottom)
    for which keep(r, g, b) holds, or None."""
    crop = image.crop(area)
    pixels = crop.load()
    xs, ys = [], []
    for y in range(crop.size[1]):
        for x in range(crop.size[0]):
            if keep(*pixels[x, y]):
                xs.append(x)
                ys.append(y)
    if len(xs) < 50:
        return None
    xs.sort()
    ys.sort()
    # Percentiles rather than extremes: a stray particle may sit anywhere.
    pick = lambda values, q: values[min(len(values) - 1, int(q * len(values)))]
    return (area[0] + pick(xs, 0.02), area[1] + pick(ys, 0.02),
            area[0] + pick(xs, 0.98), area[1] + pick(ys, 0.98))


def centre(box):
    return ((box[0] + box[2]) / 2, (box[1] + box[3]) / 2)


def is_panel(r, g, b):
    return b > 90 and b > r + 50 and b > g + 50


def is_red_glow(r, g, b):
    return r > 150 and r > 1.6 * g and r > 2.5 * b


def is_wood(r, g, b):
    return 40 < r < 230 and r >= g >= b and r - b > 15 and r < 1.6 * g


def test_both_show_the_counter_at_the_top_left(pictures):
    for image in pictures:
        assert harness.read_fps(image) is not None


def test_both_show_the_info_panel_in_the_same_place(pictures):
    area = (400, 550, 1024, 768)
    windows, linux = (box_of(image, is_panel, area) for image in pictures)
    assert windows and linux
    for a, b in zip(windows, linux):
        assert abs(a - b) <= 6, (windows, linux)


def test_both_show_a_red_fountain_over_a_wooden_floor_in_the_same_place(pictures):
    above_panel = (0, 20, 1024, 600)
    for keep, tolerance in ((is_red_glow, 60), (is_wood, 40)):
        windows, linux = (box_of(image, keep, above_panel) for image in pictures)
        assert windows and linux, keep.__name__
        (wx, wy), (lx, ly) = centre(windows), centre(linux)
        assert abs(wx - lx) <= tolerance and abs(wy - ly) <= tolerance, (
            keep.__name__, windows, linux)
