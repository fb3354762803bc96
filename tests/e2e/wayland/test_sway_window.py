"""lumivane in a window of its own under sway, with no X server: an xdg
toplevel named Lumivane with the app id lumivane, decorated by sway, at its
default size, following every resize; Esc, q and sway's close end it, other
input does not."""

import re
import subprocess

import pytest

from drive import wayland as h


@pytest.fixture(scope="module")
def sway():
    # Floating, so that the window keeps the size it asks for; the output
    # large enough to show all of it.
    compositor = h.Sway(config="output HEADLESS-1 mode 1600x1000\n"
                               'for_window [app_id="lumivane"] floating enable\n')
    compositor.give_pointer()
    yield compositor
    compositor.stop()


def start(sway, *args):
    program = h.Program(sway, *h.FIXED, "--fps", *args)
    assert program.wait_for_frames(), program.errors()
    return program, sway.settled_windows()[0]


def shows_the_fountain(sway, box):
    picture = h.wait_until(lambda: h.fountain_in(h.crop(sway.grab(), box)), timeout=30)
    assert picture is not None, "no fountain and frame counter in the window"
    return picture


def version_title():
    return subprocess.run([str(h.PROGRAM), "--version"], capture_output=True, text=True,
                          check=True).stdout.splitlines()[0]


def test_its_window_is_a_decorated_1024x768_toplevel_that_shows_the_fountain(sway):
    program, window = start(sway)
    assert window["title"] == "Lumivane"  # found by its app id, lumivane
    assert not window["full"]
    assert (window["content"]["width"], window["content"]["height"]) == (1024, 768)
    assert window["title_bar"] > 0, "sway did not decorate it"
    shows_the_fountain(sway, window["content"])
    sway.key("Escape")
    assert program.finish() == 0
    assert program.errors() == ""
    handle = r"[0-9a-f]{8,}"
    expected = [re.escape(version_title() + " Debug Log"),
                "Running screensaver in desktop resolution", "InitInstance of the screensaver",
                "Positioning window", "Initiating OpenGL framework",
                "Setting up OpenGL rendering environment", "Resizing GL scene",
                "Initiating timer", "Entering main loop", "Key pressed", "Received quit message",
                "Destroying OpenGL window", "Making the DC:%s current" % handle,
                "Deleting RC:%s" % handle, "Freeing DC:%s from window:%s" % (handle, handle),
                "Exiting program"]
    lines = program.log_lines()
    assert len(lines) == len(expected), lines
    for line, pattern in zip(lines, expected):
        assert re.fullmatch(pattern, line), (line, pattern)


def test_a_resize_reaches_the_scene(sway):
    program, window = start(sway)
    assert program.log_lines().count("Resizing GL scene") == 1
    sway.msg("[app_id=lumivane]", "resize", "set", "640", "480")
    box = sway.settled_windows()[0]["content"]
    assert box["width"] < 1000 and box["height"] < 700, box
    assert h.wait_until(lambda: program.log_lines().count("Resizing GL scene") == 2, timeout=20)
    # The counter is laid out in fractions of the viewport: read at the new
    # size, the scene was told it.
    shows_the_fountain(sway, box)
    sway.key("q")
    assert program.finish() == 0
    assert program.quit_line() == "Key pressed"


def test_other_input_leaves_it_and_sways_close_ends_it(sway):
    program, window = start(sway)
    box = window["content"]
    sway.cursor("set", box["x"] + 100, box["y"] + 100)
    for step in range(15):
        sway.cursor("move", 5, 3)
    for button in ("button1", "button3", "button4"):
        sway.cursor("press", button)
        sway.cursor("release", button)
    sway.key("space")
    sway.key("a")
    assert program.wait(timeout=1.5) is None, "only a close request, Esc or q end it"
    sway.msg("[app_id=lumivane]", "kill")
    assert program.finish() == 0
    assert program.errors() == ""
    assert program.quit_line() == "Window closed"
