"""The configuration dialog of the real saver: opened by /c, driven by the
keyboard, its owner window, and a picture of it for the README."""

import os
import subprocess

import pytest

from drive import wine as harness

TITLE_START = "Lumivane v" + harness.VERSION
APP_X11_KEY = r"HKCU\Software\Wine\AppDefaults\Lumivane.scr\X11 Driver"


@pytest.fixture(autouse=True, scope="module")
def wine_draws_the_frame():
    """With no window manager on the virtual display nobody would draw the
    caption; this asks Wine to draw the saver's frames itself."""
    harness.wine("reg", "add", APP_X11_KEY, "/v", "Decorated", "/d", "N", "/f")
    yield
    harness.wine("reg", "delete", APP_X11_KEY, "/f", check=False)


def dialog_window():
    """The X window of the dialog, or None."""
    result = harness.xdotool("search", "--name", "^" + TITLE_START.replace(".", r"\."),
                             check=False)
    ids = result.stdout.split()
    return ids[0] if ids else None


def open_dialog(*args):
    saver = harness.Saver(*args)
    window = harness.wait_until(dialog_window, timeout=30)
    assert window, "the dialog never showed"
    title = harness.xdotool("getwindowname", window).stdout.strip()
    # The X window exists before the dialog manager shows the dialog.
    facts = harness.wait_until(lambda: harness.probe("dialog", title).get("visible") == "1"
                               and harness.probe("dialog", title), timeout=10)
    assert facts, "the dialog never became visible"
    return saver, window, title, facts


def controls(title):
    """{control id: (class, text, state)}: state is the selected entry of a
    list and the check state of a button."""
    result = harness.helper("dialog_state", title)
    assert result.returncode == 0, "no dialog titled " + title
    found = {}
    for line in result.stdout.splitlines():
        control, kind, text, state = line.rstrip("\r").split("|")
        found[int(control)] = (kind, text, int(state))
    return found


def shown(title):
    """The dialog's choices as the user sees them: the four lists' texts, the
    two check boxes and the checked radio button ("Low", "Medium", "High")."""
    found = controls(title)
    radios = [found[i][1] for i in (1008, 1009, 1010) if found[i][2] == 1]
    return {"lists": tuple(found[i][1] for i in (1001, 1003, 1004, 1005)),
            "selected": tuple(found[i][2] for i in (1001, 1003, 1004, 1005)),
            "ShowFPS": found[1000][2], "DebugLog": found[1012][2], "radios": radios}


def geometry(window):
    values = {}
    for line in harness.xdotool("getwindowgeometry", "--shell", window).stdout.splitlines():
        name, _, value = line.partition("=")
        values[name] = int(value) if value.lstrip("-").isdigit() else value
    return values["X"], values["Y"], values["WIDTH"], values["HEIGHT"]


def focus(window):
    """Keys from xdotool go to the dialog whatever was focused before."""
    x, y, width, height = geometry(window)
    harness.xdotool("mousemove", x + width // 2, y + height // 2)
    harness.xdotool("windowfocus", "--sync", window, check=False)


def keys(*names):
    harness.xdotool("key", "--delay", "60", *names)


class OwnerWindow:
    """A top-level window of another process, for the dialog's parent."""

    def __init__(self):
        self.process = subprocess.Popen(
            ["wine", str(harness.HELPERS_DIR / "owner_window.exe"), "120"],
            env=harness.environment(), stdout=subprocess.PIPE, stderr=subprocess.DEVNULL,
            text=True)
        self.handle = int(self.process.stdout.readline())

    def close(self):
        self.process.kill()
        self.process.wait()


@pytest.fixture
def owner():
    window = OwnerWindow()
    yield window
    window.close()


def test_c_opens_the_dialog_with_the_defaults_and_escape_saves_nothing():
    saver, window, title, _ = open_dialog("/c")
    assert title.startswith(TITLE_START + " ") and "Teskaldi" in title
    assert shown(title) == {
        "lists": ("Desktop resolution", "Change randomly runtime", "Change randomly runtime",
                  "Change randomly runtime"),
        "selected": (0, 0, 0, 0), "ShowFPS": 0, "DebugLog": 0, "radios": ["Medium"]}

    # The picture for the README, cropped to the dialog.
    x, y, width, height = geometry(window)
    image = harness.screenshot().crop((x, y, x + width, y + height))
    image.save(harness.BUILD_DIR / "config-dialog.png")
    if os.environ.get("LUMIVANE_SAVE_DOC_IMAGES"):
        target = harness.SOURCE_DIR / "docs" / "images" / "config-dialog.png"
        target.parent.mkdir(parents=True, exist_ok=True)
        image.save(target)
    # A drawn dialog: mostly its face colour, with dark text on it.
    grey = image.convert("L")
    histogram = grey.histogram()
    assert max(histogram) > 0.5 * width * height, "no dialog face"
    assert sum(histogram[:64]) > 500, "no text on the dialog"

    focus(window)
    keys("Escape")
    assert saver.wait() == 0
    assert harness.reg_query() == {}


# Focus starts on OK; Tab stops at Cancel, Show FPS, the four lists, the
# checked radio button, the web button and Enable debug log in that order.
KEYBOARD_CHANGES = ("Tab", "Tab", "space",          # Show FPS on
                    "Tab", "Down", "Down",           # 800x600 16bit
                    "Tab", "Down", "Down", "Down",   # Spinning fountain
                    "Tab", "Down",                   # Change randomly at startup
                    "Tab", "Down", "Down", "Down", "Down", "Down",  # Wood, the last
                    "Tab", "Right",                  # Medium to High
                    "Tab", "Tab", "space")           # Enable debug log on


@pytest.mark.parametrize("closing_key, stored", [
    ("Return", {"ShowFPS": 1, "DebugLog": 1, "ScreenMode": 2, "FountainEffect": 3,
                "FountainColor": 1, "FloorTexture": 5, "NrParticles": 2}),
    ("Escape", {}),
])
def test_keyboard_choices_are_stored_by_enter_only(closing_key, stored):
    saver, window, title, _ = open_dialog("/c")
    focus(window)
    keys(*KEYBOARD_CHANGES)
    assert harness.wait_until(lambda: shown(title)["DebugLog"] == 1, timeout=5)
    assert shown(title) == {
        "lists": ("800x600 16bit", "Spinning fountain", "Change randomly at startup", "Wood"),
        "selected": (2, 3, 1, 5), "ShowFPS": 1, "DebugLog": 1, "radios": ["High"]}
    keys(closing_key)
    assert saver.wait() == 0
    assert harness.reg_dwords() == stored
    assert all(kind == "REG_DWORD" for kind, _ in harness.reg_query().values())


def test_the_dialog_shows_stored_settings():
    harness.reg_set(ScreenMode=11, FountainEffect=7, FountainColor=2, FloorTexture=-1,
                    NrParticles=0)
    saver, window, title, _ = open_dialog("/c")
    assert shown(title) == {"lists": ("", "Spiral", "Red", ""), "selected": (-1, 7, 2, -1),
                            "ShowFPS": 0, "DebugLog": 0, "radios": ["Low"]}
    focus(window)
    keys("Return")
    assert saver.wait() == 0
    assert harness.reg_dwords() == {"ShowFPS": 0, "DebugLog": 0, "ScreenMode": -1,
                                    "FountainEffect": 7, "FountainColor": 2,
                                    "FloorTexture": -1, "NrParticles": 0}


@pytest.mark.parametrize("form", ["/c:{}", "/c {}"])
def test_a_window_handle_after_c_becomes_the_owner(owner, form):
    saver, window, _, facts = open_dialog(*form.format(owner.handle).split(" "))
    assert int(facts["owner"]) == owner.handle
    focus(window)
    keys("Escape")
    assert saver.wait() == 0


def test_a_handle_that_names_no_window_still_opens_the_dialog_without_owner():
    # Wine gives its windows handles far above 1234, so it names none.
    saver, window, _, facts = open_dialog("/c:1234")
    assert facts["owner"] == "0"
    focus(window)
    keys("Escape")
    assert saver.wait() == 0
