"""A hand-edited registry: every setting at the ends of the 32-bit range, just
below zero and just above its list, and values of the wrong registry type.
Whatever it holds, the saver must start, draw, end on a key with exit code
0 and leave the display as it found it, and the dialog must open and close.

The table of cases and what each run showed is printed and written to
bad-settings.txt in the build tree."""

import struct
import time

import pytest

from drive import wine as harness

# One above the values the dialog can store.
ABOVE_RANGE = {"ShowFPS": 2, "DebugLog": 2, "ScreenMode": 11, "FountainEffect": 8,
               "FountainColor": 6, "FloorTexture": 6, "NrParticles": 3}
DEFAULTS = {"ShowFPS": 0, "DebugLog": 0, "ScreenMode": 0, "FountainEffect": 0,
            "FountainColor": 0, "FloorTexture": 0, "NrParticles": 1}
DIALOG_TITLE_START = "Lumivane v" + harness.VERSION
IDOK = 1
IDCANCEL = 2
TABLE = harness.BUILD_DIR / "bad-settings.txt"
RESULTS = []


def dword_cases():
    for name in harness.SETTING_NAMES:
        for value in (-2 ** 31, -2, -1, ABOVE_RANGE[name], 2 ** 31 - 1):
            data = struct.pack("<i", value)
            yield pytest.param({name: "dword:%s" % data[::-1].hex()}, {name: data},
                               id="%s=%d" % (name, value))


def typed_case(label, reg_text, data):
    """The same value of another type for all seven settings at once."""
    return pytest.param({name: reg_text for name in harness.SETTING_NAMES},
                        {name: data for name in harness.SETTING_NAMES}, id=label)


def binary_case(length):
    # A first byte of 1 turns the two flags on when the value is read at
    # all; the 0xff bytes after it make large and negative numbers.
    data = bytes([1] + [0xFF] * (length - 1))
    return typed_case("REG_BINARY %d byte%s" % (length, "s" * (length > 1)),
                      "hex:" + ",".join("%02x" % b for b in data), data)


CASES = list(dword_cases()) + [
    typed_case('REG_SZ "abc"', '"abc"', b"abc\0"),
    typed_case('REG_SZ "Medium"', '"Medium"', b"Medium\0"),
    *[binary_case(length) for length in range(1, 9)],
    typed_case("REG_QWORD 1", "hex(b):01,00,00,00,00,00,00,00", struct.pack("<q", 1)),
]


def read_as_stored(name, raw):
    """The number a setting takes from its stored bytes: up to four bytes fill
    the low end of a zeroed DWORD; a longer value is not read at all."""
    data = raw.get(name)
    if data is None or len(data) > 4:
        return DEFAULTS[name]
    return struct.unpack("<i", data.ljust(4, b"\0"))[0]


def panel_box(rect):
    """The right end of the information panel, which slides in from the right
    over the first seconds: x 0.48 to 0.99 and y 0.05 to 0.175 of the window
    from its bottom left, the text on its left part."""
    left, top, right, bottom = rect
    width, height = right - left, bottom - top
    return (left + int(0.87 * width), top + int(0.84 * height),
            left + int(0.97 * width), top + int(0.93 * height))


def bluish(image):
    """The panel is blue at half opacity over the picture, whatever lies under it."""
    pixels = image.getdata()
    r, g, b = (sum(p[c] for p in pixels) / len(pixels) for c in range(3))
    return b - max(r, g) >= 40


def open_dialog_title():
    ids = harness.wait_until(
        lambda: harness.xdotool("search", "--name", "^" + DIALOG_TITLE_START.replace(".", r"\."),
                                check=False).stdout.split(), timeout=30)
    assert ids, "the dialog never showed"
    return harness.xdotool("getwindowname", ids[0]).stdout.strip()


@pytest.fixture(scope="module", autouse=True)
def table_of_results():
    yield
    lines = ["%-30s %-10s %-9s %-8s %-6s %-6s" % ("case", "box", "window", "panel at", "saver",
                                                  "dialog")]
    lines += ["%-30s %-10s %-9s %-8s %-6s %-6s" % tuple(row) for row in RESULTS]
    text = "\n".join(lines) + "\n"
    TABLE.write_text(text)
    print("\n" + text)


@pytest.mark.parametrize("entries, raw", CASES)
def test_the_saver_and_the_dialog_survive_a_hand_edited_registry(request, entries, raw):
    row = [request.node.callspec.id, "-", "-", "-", "-", "-"]
    RESULTS.append(row)
    harness.reg_import(entries)
    screen_mode = read_as_stored("ScreenMode", raw)
    debug_log = read_as_stored("DebugLog", raw) == 1

    # Keys reach the window under the pointer; the smallest window is 640x480.
    harness.xdotool("mousemove", 100, 100)
    start = time.monotonic()
    saver = harness.Saver("/s")
    if screen_mode != 0:
        # Every mode but the desktop's is refused on this display.
        box = harness.wait_until(lambda: harness.probe("dialog", "Error"), timeout=30)
        assert box, "no message box for the refused display switch"
        assert any(text == "Can't switch resolution" for _, _, text in box["children"]), box
        assert harness.helper("window_probe", "press", "Error", IDOK).returncode == 0
        row[1] = "refused"
    assert harness.wait_for_saver_window(), "the saver window never showed"
    window = harness.saver_window()
    assert window["rect"] == ("0,0,640,480" if screen_mode != 0 else "0,0,1024,768")
    row[2] = window["rect"][4:].replace(",", "x")
    assert not harness.probe("dialog", "Error"), "an unexpected error message box"

    region = panel_box(tuple(map(int, window["rect"].split(","))))
    assert harness.wait_until(lambda: bluish(harness.grab(region)), timeout=15, interval=0.3), \
        "the information panel never showed: no frames drawn"
    row[3] = "%.1f s" % (time.monotonic() - start)
    assert saver.running()

    harness.key("space")
    code = saver.wait()
    row[4] = str(code)
    assert code == 0
    assert "dimensions:    1024x768" in harness.run(["xdpyinfo"]).stdout, \
        "the display was left switched"
    log = harness.read_log()
    if debug_log:
        assert log is not None and log.endswith(b"Exiting program\r\n"), log
    else:
        assert log is None, "a debug log although DebugLog was not 1"

    dialog = harness.Saver("/c")
    title = open_dialog_title()
    assert harness.wait_until(lambda: harness.probe("dialog", title).get("visible") == "1",
                              timeout=10), "the dialog never became visible"
    assert harness.helper("window_probe", "press", title, IDCANCEL).returncode == 0
    code = dialog.wait()
    row[5] = str(code)
    assert code == 0
