"""Outputs coming and going under a full-screen run. A headless sway here
cannot take an output away (its backend refuses to disable one), so this
sway runs nested in another, where each of its outputs is a window: closing
that window unplugs the output, as pulling a monitor's cable does. The
fountain then moves to a remaining output, and an output plugged in gets a
cover; neither is an error."""

import pytest

from drive import wayland as h


@pytest.fixture(scope="module")
def nested():
    outer = h.Sway()
    inner = h.Sway(parent=outer)
    inner.create_output()
    yield outer, inner
    inner.stop()
    outer.stop()


def fountain_on(sway, output):
    picture = h.wait_until(lambda: h.fountain_in(sway.grab(output)), timeout=30)
    assert picture is not None, "no fountain on " + output
    return picture


def test_the_fountain_moves_when_its_output_goes_and_a_new_output_is_covered(nested):
    outer, inner = nested
    first, second = inner.outputs()
    program = h.Program(inner, "--fullscreen", "--fps", *h.FIXED)
    assert program.wait_for_frames(), program.errors()
    inner.settled_windows(count=2)
    fountain_on(inner, first)
    assert h.is_black(inner.grab(second))

    # Unplugged: the nested sway's window for the output is closed.
    outer.msg('[title="- %s$"]' % first, "kill")
    assert h.wait_until(lambda: list(inner.outputs()) == [second], timeout=20)
    windows = inner.settled_windows(count=1)
    assert windows[0]["output"] == second and windows[0]["full"]
    fountain_on(inner, second)
    assert program.running()

    added = inner.create_output()
    windows = inner.settled_windows(count=2)
    assert {w["output"] for w in windows} == {second, added}
    assert h.is_black(inner.grab(added))
    fountain_on(inner, second)

    inner.key("space")
    assert program.finish() == 0
    assert program.errors() == ""
    assert program.quit_line() == "Key pressed"
