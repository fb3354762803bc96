"""lumivane --fullscreen under sway with several outputs: the fountain on the
first output announced (or the one --output names), a black cover on every
other, no pointer over any of them; a key, a main button or the eleventh
motion over all of them ends it with 0, ten motions and the wheel do not;
an output plugged in during the run is covered too."""

import pytest

from drive import wayland as h


@pytest.fixture(scope="module")
def sway():
    compositor = h.Sway()
    second = compositor.create_output()
    compositor.msg("output", second, "mode", "1024x768")
    compositor.give_pointer()
    yield compositor
    compositor.stop()


def start(sway, *args):
    program = h.Program(sway, "--fullscreen", *h.FIXED, "--fps", *args)
    assert program.wait_for_frames(), program.errors()
    windows = sway.settled_windows(count=len(sway.outputs()))
    assert all(w["full"] for w in windows), windows
    assert {w["output"] for w in windows} == set(sway.outputs())
    return program


def fountain_on(sway, output):
    """Waits for the red fountain and the frame counter on an output; the
    first particles are born within seconds of the first frame."""
    picture = h.wait_until(lambda: h.fountain_in(sway.grab(output)), timeout=30)
    assert picture is not None, "no fountain on " + output
    return picture


def middle(sway, output):
    rect = sway.outputs()[output]["rect"]
    return rect["x"] + rect["width"] // 2, rect["y"] + rect["height"] // 2


def end_with_a_key(sway, program):
    sway.key("space")
    assert program.finish() == 0
    assert program.errors() == ""
    assert program.quit_line() == "Key pressed"


def test_the_fountain_plays_on_the_first_output_and_the_rest_are_black_without_a_pointer(sway):
    first, *others = sway.outputs()
    # The pointer rests on a covered output; before the run it shows there.
    sway.cursor("set", *middle(sway, others[0]))
    assert not h.is_black(sway.grab(others[0], cursor=True))
    program = start(sway)
    fountain_on(sway, first)
    for output in others:
        assert h.is_black(sway.grab(output, cursor=True)), output
    # Over the fountain too: its top right corner is night sky.
    rect = sway.outputs()[first]["rect"]
    corner = (rect["x"] + rect["width"] - 40, rect["y"] + 10)
    sway.cursor("set", *corner)
    sky = dict(x=corner[0] - 8, y=corner[1] - 8, width=32, height=40)
    assert h.is_black(h.crop(sway.grab(cursor=True), sky))
    end_with_a_key(sway, program)
    lines = program.log_lines()
    assert lines[3] == "Hiding mouse cursor" and lines[-2] == "Showing mouse cursor", lines


def test_ten_motions_and_the_wheel_leave_it_and_the_eleventh_motion_ends_it(sway):
    first = next(iter(sway.outputs()))
    # Where the moves below stay clear of the layout's edges, whatever the
    # tests before left.
    sway.cursor("set", *middle(sway, first))
    program = start(sway)
    fountain_on(sway, first)
    for step in range(10):
        sway.cursor("move", 7, 3)
    for button in ("button4", "button5", "button6", "button7", "button8"):
        sway.cursor("press", button)
        sway.cursor("release", button)
    assert program.wait(timeout=1.5) is None, program.log_lines()[-3:]
    sway.cursor("move", 7, 3)
    assert program.finish() == 0
    assert program.errors() == ""
    assert program.quit_line() == "Mouse moved"


@pytest.mark.parametrize("button", ["button1", "button2", "button3"])
def test_a_main_button_ends_it(sway, button):
    program = start(sway)
    sway.cursor("press", button)
    sway.cursor("release", button)
    assert program.finish() == 0
    assert program.quit_line() == "Mouse button pressed"


def test_output_names_the_output_that_plays_the_fountain(sway):
    first, second, *rest = sway.outputs()
    program = start(sway, "--output", second)
    fountain_on(sway, second)
    assert h.is_black(sway.grab(first))
    end_with_a_key(sway, program)


def test_an_output_plugged_in_during_the_run_gets_a_cover(sway):
    first, *others = sway.outputs()
    program = start(sway)
    fountain_on(sway, first)
    added = sway.create_output()
    windows = sway.settled_windows(count=len(others) + 2)
    assert [w["full"] for w in windows if w["output"] == added] == [True]
    assert h.is_black(sway.grab(added))
    # The fountain stays where it played.
    fountain_on(sway, first)
    end_with_a_key(sway, program)
