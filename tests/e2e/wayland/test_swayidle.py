"""The README's swayidle recipe, run as written but for two words: swayidle
starts lumivane --fullscreen when the seat has been idle for the timeout
and ends it on resume. The program runs under a name of its own, so that
the recipe's pkill cannot reach another test's run."""

import subprocess
import time

import pytest

from drive import wayland as h

NAME = "lumivane-idle"  # what the recipe's pkill -x names; at most 15 letters
INPUT_LINES = {"Key pressed", "Mouse moved", "Mouse button pressed", "Window closed"}


@pytest.fixture
def sway():
    compositor = h.Sway()
    compositor.give_pointer()
    yield compositor
    compositor.stop()


def running():
    """Pids of the program under the recipe's name."""
    found = subprocess.run(["pgrep", "-x", NAME], capture_output=True, text=True).stdout
    return found.split()


def test_swayidle_starts_it_on_timeout_and_ends_it_on_resume(sway):
    program = sway.home / NAME
    program.symlink_to(h.PROGRAM)
    log = sway.home / "run.log"
    preload = "LD_PRELOAD='%s' " % h.PRELOAD if h.PRELOAD else ""
    timeout_command = "%s%s --fullscreen --debug-log %s" % (preload, program, log)
    output = open(sway.home / "swayidle.log", "w+")
    idle = subprocess.Popen(["swayidle", "timeout", "2", timeout_command,
                             "resume", "pkill -x %s" % NAME],
                            env=sway.env(), stdout=output, stderr=subprocess.STDOUT,
                            **h.as_user())
    try:
        started = time.monotonic()
        assert h.wait_until(lambda: log.exists() and "Entering main loop" in log.read_text(),
                            timeout=30), output.read()
        print("started %.1f s after the seat went idle" % (time.monotonic() - started))
        assert sway.settled_windows()[0]["full"]
        # One motion: not enough for the program to end itself, enough for
        # swayidle to see the user back.
        sway.cursor("move", 5, 5)
        assert h.wait_until(lambda: "Exiting program" in log.read_text(), timeout=15)
    finally:
        idle.terminate()
        idle.wait(timeout=10)
    assert h.wait_until(lambda: not running(), timeout=15)
    lines = log.read_text().splitlines()
    ended_by = lines[lines.index("Received quit message") - 1]
    assert ended_by not in INPUT_LINES, "it ended itself, not on resume"
    output.seek(0)
    text = output.read()
    for word in h.SANITIZER_WORDS:
        assert word not in text, text
