"""How a run under sway ends other than by input: a stop signal ends it with
0 at once, even while its window is hidden and it draws nothing; the
compositor dying under it ends it with 1 and one line, never a hang. And
which display system it picks, or the one line it says without any."""

import shutil
import signal
import time

import pytest

from drive import wayland as h

# Generous for a loaded two-core machine; the figure is printed every time.
PROMPT = 1.5


@pytest.fixture(scope="module")
def sway():
    compositor = h.Sway()
    yield compositor
    compositor.stop()


def counting(sway):
    """Waits until the frame counter shows: a second of frames has passed,
    so the software renderer has compiled what the scene needs and a frame
    takes its usual time."""
    return h.wait_until(lambda: h.read_fps(sway.grab()) is not None, timeout=30)


@pytest.fixture
def runtime():
    """An empty runtime folder: libwayland complains without one."""
    folder = h.user_folder("lumivane-no-display-")
    yield folder
    shutil.rmtree(folder, ignore_errors=True)


def ended_within(program, started):
    """The exit code and how long after started (a time.time()) the run's
    own tear-down ended; the process's exit is printed too."""
    code = program.finish()
    exited = time.time() - started
    took = program.log_written() - started
    print("tear-down done %.3f s, process ended %.3f s after the request" % (took, exited))
    return code, took


@pytest.mark.parametrize("number", [signal.SIGTERM, signal.SIGINT, signal.SIGHUP],
                         ids=["SIGTERM", "SIGINT", "SIGHUP"])
def test_a_stop_signal_ends_a_full_screen_run_at_once(sway, number):
    program = h.Program(sway, "--fullscreen", "--fps", *h.FIXED)
    assert program.wait_for_frames(), program.errors()
    assert counting(sway)
    started = time.time()
    program.signal(number)
    code, took = ended_within(program, started)
    assert code == 0
    assert program.errors() == ""
    assert program.log_lines()[-1] == "Exiting program"
    assert took < PROMPT


def test_a_hidden_window_draws_nothing_and_still_ends_on_a_signal(sway):
    program = h.Program(sway, *h.FIXED)
    assert program.wait_for_frames(), program.errors()
    assert sway.settled_windows()
    drawing = h.cpu_seconds(program.pid)
    time.sleep(1)
    drawing = h.cpu_seconds(program.pid) - drawing
    # Out of sight, sway sends no frame callbacks: the program waits for
    # them without drawing and without spinning.
    sway.msg("[app_id=lumivane]", "move", "scratchpad")
    assert h.wait_until(lambda: not any(w["visible"] for w in sway.windows()), timeout=10)
    time.sleep(0.5)
    hidden = h.cpu_seconds(program.pid)
    time.sleep(1)
    hidden = h.cpu_seconds(program.pid) - hidden
    print("CPU seconds in a second: drawing %.2f, hidden %.2f" % (drawing, hidden))
    assert drawing > 0.2, "the visible window was not drawn"
    assert hidden < 0.05
    started = time.time()
    program.signal(signal.SIGTERM)
    code, took = ended_within(program, started)
    assert code == 0
    assert took < PROMPT


def test_the_compositor_dying_ends_the_run_with_one_line_and_code_1():
    own = h.Sway()
    program = h.Program(own, "--fullscreen", "--fps", *h.FIXED)
    assert program.wait_for_frames(), program.errors()
    assert counting(own)
    started = time.time()
    own.kill()
    code, took = ended_within(program, started)
    own.stop()
    assert code == 1
    assert program.errors() == (
        "lumivane: lost the connection to the Wayland compositor '%s'\n" % own.display)
    assert program.log_lines()[-1] == "Exiting program"
    assert took < PROMPT


@pytest.mark.parametrize("arguments, environment, line", [
    (["--backend", "wayland"], {"WAYLAND_DISPLAY": "nowhere", "DISPLAY": ":99"},
     "lumivane: cannot connect to the Wayland compositor 'nowhere'"),
    (["--backend", "x11"], {"WAYLAND_DISPLAY": "nowhere"}, "lumivane: cannot open display ''"),
    ([], {}, "lumivane: no display: neither $WAYLAND_DISPLAY nor $DISPLAY is set"),
    (["--fullscreen"], {"WAYLAND_DISPLAY": "nowhere"},
     "lumivane: no display: no Wayland compositor answers at $WAYLAND_DISPLAY ('nowhere') "
     "and $DISPLAY is not set"),
], ids=["forced Wayland", "forced X11", "neither", "a silent compositor"])
def test_without_a_display_it_says_so_in_one_line(runtime, arguments, environment, line):
    env = {"XDG_RUNTIME_DIR": str(runtime)}
    env.update(environment)
    program = h.Program(None, *arguments, env=env, log=False)
    assert program.finish() == 1
    assert program.errors() == line + "\n"


def test_with_both_displays_a_compositor_that_answers_is_chosen(sway):
    # An X display that does not exist: were it chosen, the run would fail.
    program = h.Program(sway, *h.FIXED, env={"DISPLAY": ":99"})
    assert program.wait_for_frames(), program.errors()
    assert sway.settled_windows()
    program.signal(signal.SIGTERM)
    assert program.finish() == 0
