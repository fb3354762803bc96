"""The saver's run, its duties, its window, its input and its debug log, end to end."""

import re
import time

import pytest

from drive import wine as harness

WS_POPUP = 0x80000000
WS_CAPTION = 0x00C00000
WS_THICKFRAME = 0x00040000
WS_BORDER = 0x00800000
WS_EX_TOPMOST = 0x00000008

RUN_LOG = [
    b"Lumivane v%s Debug Log" % harness.VERSION.encode(),
    b"Running screensaver in desktop resolution",
    b"Class register",
    b"Creating mutex to avoid multiple instances",
    b"InitInstance of the screensaver",
    b"Hiding mouse cursor",
    b"Positioning window",
    b"Initiating OpenGL framework",
    b"Setting up OpenGL rendering environment",
    b"Resizing GL scene",
    b"Initiating timer",
    b"Entering main loop",
    b"Key pressed",
    b"Received quit message",
    b"Destroying OpenGL window",
    b"Disabling fullscreen mode",
    re.compile(rb"Making the DC:[0-9a-f]{8,16} current"),
    re.compile(rb"Deleting RC:[0-9a-f]{8,16}"),
    re.compile(rb"Freeing DC:[0-9a-f]{8,16} from window:[0-9a-f]{8,16}"),
    b"Showing mouse cursor",
    b"Exiting program",
]


def start_saver(*args):
    saver = harness.Saver(*args)
    assert harness.wait_for_saver_window(), "the saver window never showed"
    return saver


def log_lines():
    data = harness.read_log()
    assert data is not None, "no debug log was written"
    assert data.endswith(b"\r\n"), "the log must end with a complete CRLF line"
    body = data[:-2]
    assert b"\n" not in body.replace(b"\r\n", b""), "a line feed without CR"
    return body.split(b"\r\n")


def matches(expected, line):
    return expected.fullmatch(line) if hasattr(expected, "fullmatch") else expected == line


def test_a_run_with_the_log_writes_every_line_in_order_and_a_key_ends_it():
    harness.reg_set(DebugLog=1)
    saver = start_saver("/s")
    window = harness.saver_window()
    style = int(window["style"], 16)
    assert style & WS_POPUP
    assert not style & (WS_CAPTION | WS_THICKFRAME | WS_BORDER), "the window has a border"
    assert int(window["exstyle"], 16) & WS_EX_TOPMOST
    assert window["rect"] == "0,0,%s" % window["screen"], "the window must cover the screen"
    assert window["title"].startswith("OpenGL ScreenSaver") and "Teskaldi" in window["title"]

    harness.key("space")
    assert saver.wait() == 0
    lines = log_lines()
    assert len(lines) == len(RUN_LOG), lines
    for expected, line in zip(RUN_LOG, lines):
        assert matches(expected, line), (expected, line)


def test_without_the_log_setting_no_log_file_is_made():
    saver = start_saver("/s")
    harness.key("Escape")
    assert saver.wait() == 0
    assert harness.read_log() is None


@pytest.mark.parametrize("switches", [["/p", "1234"], ["/l"], ["/a"]])
def test_preview_and_password_end_at_once_without_a_window_or_log(switches):
    harness.reg_set(DebugLog=1)
    saver = harness.Saver(*switches)
    assert saver.wait() == 0
    assert not harness.saver_window()
    assert harness.read_log() is None, "only a run may touch the debug log"


def test_a_second_run_ends_at_once_and_the_first_runs_on():
    harness.reg_set(DebugLog=1)
    first = start_saver("/s")
    second = harness.Saver("/s")
    assert second.wait() == 0
    # The second instance recreated the log and stopped at the mutex.
    assert log_lines() == [b"Lumivane v%s Debug Log" % harness.VERSION.encode(),
                           b"Running screensaver in desktop resolution",
                           b"Class register",
                           b"Creating mutex to avoid multiple instances"]
    assert first.running()
    harness.key("space")
    assert first.wait() == 0
    assert log_lines()[-1] == b"Exiting program"


@pytest.mark.parametrize("action, log_line", [
    (["key", "a"], b"Key pressed"),
    (["click", "1"], b"Mouse button pressed"),
    (["click", "2"], b"Mouse button pressed"),
    (["click", "3"], b"Mouse button pressed"),
])
def test_keys_and_buttons_end_the_saver(action, log_line):
    harness.reg_set(DebugLog=1)
    saver = start_saver("/s")
    harness.xdotool(*action)
    assert saver.wait() == 0
    assert log_line in log_lines()


def test_a_close_request_ends_the_saver():
    harness.reg_set(DebugLog=1)
    saver = start_saver("/s")
    assert harness.helper("window_probe", "close").returncode == 0
    assert saver.wait() == 0
    assert b"Window closed" in log_lines()


@pytest.mark.parametrize("action", [["click", "4"], ["click", "5"], ["mouseup", "1"]])
def test_wheel_turns_and_button_releases_do_not_end_the_saver(action):
    saver = start_saver("/s")
    harness.xdotool(*action)
    assert saver.wait(timeout=2) is None, "the saver ended"
    harness.key("space")
    assert saver.wait() == 0


def test_real_pointer_motion_ends_the_saver_on_the_eleventh_mouse_move():
    harness.reg_set(DebugLog=1)
    saver = start_saver("/s")
    # Like Windows, Wine sends one WM_MOUSEMOVE when the window appears under
    # the pointer: that is the first of the eleven.
    time.sleep(1.0)
    # Paced, because Wine merges motion that queues up while a frame is drawn.
    for move in range(1, 10):
        harness.xdotool("mousemove", 100 + 13 * move, 200 + move % 3)
        assert saver.wait(timeout=0.4) is None, "ended after %d pointer moves" % move
    harness.xdotool("mousemove", 300, 300)
    assert saver.wait() == 0
    assert log_lines().count(b"Mouse moved") >= 1


# Wine switches only to modes of the screen's own size, in any depth; so
# 1024x768 is refused on the 1280x1024 screen, 640x480 on either.
@pytest.mark.parametrize("screen_mode, line, size, screen", [
    (3, b"Running screensaver in 1024 x 768 in 16 bpp", "1024,768", 1),
    (11, b"Running screensaver in 640 x 480 in 16 bpp", "640,480", 0),
    (-1, b"Running screensaver in 640 x 480 in 16 bpp", "640,480", 0),
])
def test_a_refused_display_mode_is_reported_and_the_saver_runs_on(
        screen_mode, line, size, screen):
    harness.reg_set(DebugLog=1, ScreenMode=screen_mode)
    saver = harness.Saver("/s", screen=screen)
    box = harness.wait_until(lambda: harness.probe("dialog", "Error", screen=screen),
                             timeout=30)
    assert box, "no error message box"
    assert any(text == "Can't switch resolution" for _, _, text in box["children"]), box
    assert harness.helper("window_probe", "press", "Error", 1, screen=screen).returncode == 0
    assert harness.wait_for_saver_window(screen=screen), "the saver did not run on"
    assert harness.saver_window(screen)["rect"] == "0,0," + size
    assert saver.wait(timeout=2) is None, "the saver ended after the message"
    assert harness.helper("window_probe", "close", screen=screen).returncode == 0
    assert saver.wait() == 0
    lines = log_lines()
    assert lines[1] == line
    assert b"Switching to fullscreen mode" in lines
    assert lines[-1] == b"Exiting program"
    # The display is back in (or never left) its desktop mode.
    desktop = harness.run(["xdpyinfo"]).stdout
    assert "dimensions:    1024x768" in desktop and "dimensions:    1280x1024" in desktop
