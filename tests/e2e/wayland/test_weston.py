"""The same program under another compositor family, briefly: weston on its
headless backend with the pixman renderer shows the fountain in a window of
its own and full screen over its panel, and a stop signal or weston's end
ends the run as under sway. (Weston's headless seat has no input devices,
and weston takes none from outside, so input is left to the sway tests.)"""

import signal
import time

import pytest
from PIL import ImageChops

from drive import wayland as h

SIZE = (1024, 768)


@pytest.fixture(scope="module")
def weston():
    compositor = h.Weston(*SIZE)
    yield compositor
    compositor.stop()


def test_its_own_window_shows_the_fountain_at_its_size_beside_the_desktop(weston):
    desktop = weston.grab()
    program = h.Program(weston, "--geometry", "480x360", "--fps", *h.FIXED)
    assert program.wait_for_frames(), program.errors()
    picture = h.wait_until(lambda: (lambda p: p if h.red_glow_pixels(p) > 300 else None)(
        weston.grab()), timeout=30)
    assert picture is not None, "no fountain on weston's screen"
    # Below the panel (its clock may turn meanwhile), only the window's
    # 480 x 360 pixels differ from the desktop: weston draws no frame.
    panel = 40
    changed = ImageChops.difference(desktop, picture).crop((0, panel) + SIZE).getbbox()
    assert changed is not None
    width, height = changed[2] - changed[0], changed[3] - changed[1]
    assert abs(width - 480) <= 2 and abs(height - 360) <= 2, changed
    program.signal(signal.SIGTERM)
    assert program.finish() == 0
    assert program.errors() == ""


def test_full_screen_it_covers_the_panel_and_shows_its_counter_at_the_top_left(weston):
    program = h.Program(weston, "--fullscreen", "--fps", *h.FIXED)
    assert program.wait_for_frames(), program.errors()
    picture = h.wait_until(lambda: h.fountain_in(weston.grab()), timeout=30)
    assert picture is not None, "no full-screen fountain with its counter"
    program.signal(signal.SIGINT)
    assert program.finish() == 0


def test_westons_end_ends_the_run_with_one_line_and_code_1():
    own = h.Weston(*SIZE)
    program = h.Program(own, "--fps", *h.FIXED)
    assert program.wait_for_frames(), program.errors()
    assert h.wait_until(lambda: h.read_fps(own.grab()) is not None or
                        h.red_glow_pixels(own.grab()) > 300, timeout=30)
    started = time.time()
    own.kill()
    assert program.finish() == 1
    print("tear-down done %.3f s after weston's end" % (program.log_written() - started))
    own.stop()
    assert program.errors() == (
        "lumivane: lost the connection to the Wayland compositor '%s'\n" % own.display)
