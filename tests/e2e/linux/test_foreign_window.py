"""lumivane on someone else's window, as XScreenSaver runs it: a window named
by id (the preview) or by $XSCREENSAVER_WINDOW with --root. It draws there,
follows the window's size, reads no input, and ends cleanly when the window
goes or a stop signal comes."""

import signal
import time

import pytest

from drive.pictures import read_fps
import x11_harness as h

BOX = (100, 80, 500, 380)   # where the test's window stands: x0, y0, x1, y1
ELSEWHERE = (600, 450, 1000, 750)


def counter_in(box):
    """The frame counter read from the top-left corner of a window's area."""
    return read_fps(h.grab(box))


def own_window(x, box=BOX):
    return h.make_window(x, box[0], box[1], box[2] - box[0], box[3] - box[1])


def test_window_id_draws_in_that_window_follows_its_size_and_ends_with_it(x):
    window = own_window(x)
    outside = h.grab(ELSEWHERE)
    program = h.Program("--window-id", hex(window.id), "--fps", "--particles", "low")
    assert program.wait_for_frames(), program.errors()
    assert h.wait_until(lambda: counter_in(BOX) is not None, timeout=20)
    # The scene fades in from black at the start.
    assert h.wait_until(lambda: h.lit_fraction(h.grab(BOX)) > 0.05, timeout=10)
    assert list(h.grab(ELSEWHERE).getdata()) == list(outside.getdata())

    # Input on the window is its owner's business.
    h.xdotool("mousemove", 300, 200)
    h.xdotool("click", 1)
    h.xdotool("key", "Escape")
    assert program.wait(timeout=1) is None

    bigger = (100, 80, 700, 480)
    window.configure(width=600, height=400)
    x.sync()
    assert h.wait_until(lambda: program.log_lines().count("Resizing GL scene") == 2)
    # The counter is drawn at the new size's scale, where it is read.
    assert h.wait_until(lambda: counter_in(bigger) is not None, timeout=10)

    window.destroy()
    x.sync()
    assert program.finish() == 0
    assert program.errors() == ""
    # No input line: the run ended because the window did.
    lines = program.log_lines()
    start = lines.index("Entering main loop") + 1
    assert lines[start:start + 2] == ["Resizing GL scene", "Received quit message"]


def test_root_draws_on_the_window_xscreensaver_names(x):
    window = own_window(x)
    outside = h.grab(ELSEWHERE)
    env = h.environment(XSCREENSAVER_WINDOW="0x%X" % window.id)
    program = h.Program("-root", "-fps", "-particles", "low", env=env)
    assert program.wait_for_frames(), program.errors()
    assert h.wait_until(lambda: counter_in(BOX) is not None, timeout=20)
    assert list(h.grab(ELSEWHERE).getdata()) == list(outside.getdata())
    program.signal(signal.SIGTERM)
    assert program.finish() == 0
    assert program.errors() == ""
    window.destroy()


@pytest.mark.parametrize("number", [signal.SIGTERM, signal.SIGINT, signal.SIGHUP],
                         ids=["SIGTERM", "SIGINT", "SIGHUP"])
@pytest.mark.parametrize("where", ["window id", "own window"])
def test_a_stop_signal_during_frames_ends_it_cleanly(x, number, where):
    window = own_window(x) if where == "window id" else None
    args = ["--window-id", str(window.id)] if window else ["--fullscreen"]
    program = h.Program(*args, "--particles", "low")
    assert program.wait_for_frames(), program.errors()
    h.wait_until(lambda: False, timeout=0.5)  # a few frames
    program.signal(number)
    assert program.finish() == 0
    assert program.errors() == ""
    assert program.log_lines()[-1] == "Exiting program"
    if window:
        window.destroy()
        x.sync()


def test_a_window_id_that_names_no_window_is_refused(x):
    window = own_window(x)
    gone = window.id
    window.destroy()
    x.sync()
    program = h.run_to_end("--window-id", hex(gone))
    assert program.process.returncode == 1
    assert program.errors() == "lumivane: no window %s on the display\n" % hex(gone)


def test_a_debug_log_that_cannot_be_written_is_said_once_and_the_run_goes_on(x):
    window = own_window(x)
    program = h.Program("--window-id", hex(window.id), "--particles", "none",
                        "--debug-log", "/nonexistent-folder/lumivane.log", log=False)
    assert h.wait_until(lambda: program.errors(), timeout=20)
    assert program.errors() == ("lumivane: cannot write the debug log "
                                "/nonexistent-folder/lumivane.log; running without it\n")
    assert program.wait(timeout=1) is None, "it runs on without the log"
    window.destroy()
    x.sync()
    assert program.finish() == 0


def test_a_display_that_cannot_be_opened_is_refused():
    program = h.run_to_end(env=h.environment(display=":98765"))
    assert program.process.returncode == 1
    assert program.errors() == "lumivane: cannot open display ':98765'\n"


# From before the program has looked (0 ms is before its process has even
# connected) to well after its first frame, with the steps in between (the
# first look, the context, the scene) somewhere along the way.
DESTROY_DELAYS_MS = [0, 5, 10, 20, 35, 50, 75, 100, 130, 170, 220, 300]


@pytest.mark.parametrize("named_by", ["window id", "XSCREENSAVER_WINDOW"])
@pytest.mark.parametrize("delay_ms", DESTROY_DELAYS_MS)
def test_the_window_destroyed_at_any_moment_ends_the_run_quietly(x, delay_ms, named_by):
    window = own_window(x)
    if named_by == "window id":
        program = h.Program("--window-id", hex(window.id), "--particles", "low")
    else:
        program = h.Program("--root", "--particles", "low",
                            env=h.environment(XSCREENSAVER_WINDOW=hex(window.id)))
    # The moment is what this test varies, so here a sleep is the point.
    time.sleep(delay_ms / 1000)
    window.destroy()
    x.sync()
    code = program.finish()
    lines = program.log_lines()
    if code == 1:
        # Gone before the first look: the one line, and no step after it.
        assert program.errors() == "lumivane: no window %s on the display\n" % hex(window.id)
        assert "Initiating OpenGL framework" not in lines
    else:
        assert code == 0, program.errors()
        assert program.errors() == ""
        if "Entering main loop" in lines:
            assert lines[-1] == "Exiting program"


def test_the_window_destroyed_long_after_the_first_frame_ends_the_run_quietly(x):
    window = own_window(x)
    program = h.Program("--window-id", hex(window.id), "--particles", "low")
    assert program.wait_for_frames(), program.errors()
    assert h.wait_until(lambda: h.lit_fraction(h.grab(BOX)) > 0.05, timeout=20)
    window.destroy()
    x.sync()
    assert program.finish() == 0
    assert program.errors() == ""
    assert program.log_lines()[-1] == "Exiting program"
