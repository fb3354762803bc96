"""The frame cap never sleeps through what ends a run: with ten seconds
between frames, a stop signal or the end of the window it draws on ends the
run at once (a tenth of a second on a quiet machine), with exit code 0."""

import signal
import time

import pytest

import x11_harness as h

BOX = (100, 80, 500, 380)
# Generous for a loaded two-core machine; the figure is printed every time.
PROMPT = 1.5
# Fixed choices: no veil, so the first frame already shows the floor.
SETTINGS = ["--delay", "10000000", "--effect", "normal", "--color", "red",
            "--floor", "wood", "--particles", "low"]


def first_frame_shown():
    return h.lit_fraction(h.grab(BOX)) > 0.05


def ended_within(program, started):
    code = program.finish(timeout=15)
    took = time.monotonic() - started
    print("ended %.3f s after the request" % took)
    return code, took


@pytest.mark.parametrize("number", [signal.SIGTERM, signal.SIGINT, signal.SIGHUP],
                         ids=["SIGTERM", "SIGINT", "SIGHUP"])
def test_a_stop_signal_during_a_ten_second_frame_ends_it_at_once(x, number):
    window = h.make_window(x, BOX[0], BOX[1], BOX[2] - BOX[0], BOX[3] - BOX[1])
    program = h.Program("--window-id", hex(window.id), *SETTINGS)
    assert program.wait_for_frames(), program.errors()
    assert h.wait_until(first_frame_shown, timeout=20), "the first frame never showed"
    started = time.monotonic()
    program.signal(number)
    code, took = ended_within(program, started)
    assert code == 0
    assert program.errors() == ""
    assert took < PROMPT
    window.destroy()
    x.sync()


def test_the_window_destroyed_during_a_ten_second_frame_ends_it_at_once(x):
    window = h.make_window(x, BOX[0], BOX[1], BOX[2] - BOX[0], BOX[3] - BOX[1])
    program = h.Program("--window-id", hex(window.id), *SETTINGS)
    assert program.wait_for_frames(), program.errors()
    assert h.wait_until(first_frame_shown, timeout=20), "the first frame never showed"
    started = time.monotonic()
    window.destroy()
    x.sync()
    code, took = ended_within(program, started)
    assert code == 0
    assert program.errors() == ""
    assert took < PROMPT


def test_input_on_its_own_window_during_a_ten_second_frame_ends_it_at_once(x):
    program = h.Program("--fullscreen", *SETTINGS)
    assert program.wait_for_frames(), program.errors()
    assert h.wait_until(first_frame_shown, timeout=20), "the first frame never showed"
    started = time.monotonic()
    h.xdotool("key", "space")
    code, took = ended_within(program, started)
    assert code == 0
    assert took < PROMPT
