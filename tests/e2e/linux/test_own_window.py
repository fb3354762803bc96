"""lumivane in a window of its own, plain and full screen: what ends it, what
does not, and the debug log it writes on the way."""

import re
import subprocess

import pytest

import x11_harness as h


def version_title():
    return subprocess.run([str(h.PROGRAM), "--version"], env=h.environment(), check=True,
                          capture_output=True, text=True).stdout.splitlines()[0]


def expected_log(window, ending, full_screen=False):
    """The Windows saver's lines for the steps this program takes."""
    handle = "%08x" % window.id
    lines = [version_title() + " Debug Log",
             "Running screensaver in desktop resolution",
             "InitInstance of the screensaver"]
    if full_screen:
        lines.append("Hiding mouse cursor")
    lines += ["Positioning window", "Initiating OpenGL framework",
              "Setting up OpenGL rendering environment", "Resizing GL scene",
              "Initiating timer", "Entering main loop", ending, "Received quit message",
              "Destroying OpenGL window", "Making the DC:%s current" % handle,
              "Deleting RC:<context>",
              "Freeing DC:%s from window:%s" % (handle, handle)]
    if full_screen:
        lines.append("Showing mouse cursor")
    return lines + ["Exiting program"]


def with_context_masked(lines):
    return [re.sub(r"^Deleting RC:[0-9a-f]{8,}$", "Deleting RC:<context>", line)
            for line in lines]


def start(x, *args):
    program = h.Program(*args)
    window = h.program_window(x)
    assert window is not None, program.errors()
    assert program.wait_for_frames()
    return program, window


def test_escape_ends_its_own_window_and_other_input_does_not(x):
    program, window = start(x, "--fps")
    assert window.get_wm_name() == "Lumivane"
    assert h.geometry(x, window)[2:] == (1024, 768)
    h.xdotool("key", "space")
    h.xdotool("mousemove", 300, 200)
    h.xdotool("click", 1)
    for step in range(15):
        h.xdotool("mousemove", 310 + step * 7, 220)
    assert program.wait(timeout=1.5) is None, "only a close request, Esc or q end it"
    assert h.lit_fraction(h.grab()) > 0.05
    h.xdotool("key", "Escape")
    assert program.finish() == 0
    assert with_context_masked(program.log_lines()) == expected_log(window, "Key pressed")


@pytest.mark.parametrize("ending", ["q", "close request"])
def test_q_or_a_close_request_end_it(x, ending):
    program, window = start(x, "--geometry", "640x480", "--particles", "low")
    assert h.geometry(x, window)[2:] == (640, 480)
    if ending == "q":
        h.xdotool("key", "q")
    else:
        h.send_close_request(x, window)
    assert program.finish() == 0
    line = "Key pressed" if ending == "q" else "Window closed"
    assert with_context_masked(program.log_lines()) == expected_log(window, line)
    assert h.top_windows(x, "Lumivane") == []


def test_full_screen_covers_the_screen_hides_the_pointer_and_ends_on_a_key(x):
    program, window = start(x, "--fullscreen", "--particles", "low")
    assert h.geometry(x, window) == (0, 0) + h.SCREEN_SIZE
    h.xdotool("mousemove", 500, 400)
    assert h.wait_until(lambda: h.cursor_is_blank(x), timeout=5)
    h.xdotool("key", "a")
    assert program.finish() == 0
    assert with_context_masked(program.log_lines()) == expected_log(
        window, "Key pressed", full_screen=True)


def test_full_screen_ends_on_a_main_button_but_not_on_the_wheel(x):
    program, _ = start(x, "--fullscreen", "--particles", "low")
    for button in (4, 5, 8):
        h.xdotool("click", button)
    assert program.wait(timeout=1.5) is None
    h.xdotool("click", 3)
    assert program.finish() == 0
    assert "Mouse button pressed" in program.log_lines()


def test_full_screen_ends_on_the_eleventh_pointer_motion(x):
    program, _ = start(x, "--fullscreen", "--particles", "low")
    # A place no other test leaves the pointer at, so this is a motion.
    h.xdotool("mousemove", 97, 103)
    positions = [(120 + 13 * i, 140 + 9 * i) for i in range(11)]
    for position in positions[:9]:
        h.xdotool("mousemove", *position)
    assert program.wait(timeout=1.5) is None, "ten motions leave it running"
    h.xdotool("mousemove", *positions[9])
    assert program.finish() == 0
    lines = program.log_lines()
    assert lines.count("Mouse moved") == 1
    assert lines.index("Mouse moved") == lines.index("Entering main loop") + 1
