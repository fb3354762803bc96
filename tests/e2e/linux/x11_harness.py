"""Drives the Linux program, lumivane, on the build tree's virtual display.

CTest sets LUMIVANE_BUILD_DIR (the native build tree, holding xvfb.display),
LUMIVANE_PROGRAM (the program) and LUMIVANE_SANITIZED (1 when the program is
built with AddressSanitizer, whose report at exit every run checks).
"""

import os
import pathlib
import subprocess
import tempfile

from PIL import ImageGrab
from Xlib import X, display as xdisplay, protocol

from drive.pictures import wait_until  # noqa: F401 (the tests use it from here)
from drive.runs import EXIT_ALLOWANCE, ProgramRun, sanitizer_preload

BUILD_DIR = pathlib.Path(os.environ["LUMIVANE_BUILD_DIR"])
PROGRAM = pathlib.Path(os.environ.get("LUMIVANE_PROGRAM", BUILD_DIR / "lumivane"))
SANITIZED = os.environ.get("LUMIVANE_SANITIZED") == "1"
DISPLAY = (BUILD_DIR / "xvfb.display").read_text().strip()
SCREEN_SIZE = (1024, 768)  # screen 0 of the virtual display


PRELOAD = sanitizer_preload(SANITIZED)


def environment(display=None, **extra):
    """lumivane's environment: the virtual display, and nothing of
    XScreenSaver's unless a test sets it."""
    env = dict(os.environ)
    env["DISPLAY"] = display if display is not None else DISPLAY + ".0"
    env.pop("XSCREENSAVER_WINDOW", None)
    # Run from a Wayland session, it would draw there instead.
    env.pop("WAYLAND_DISPLAY", None)
    if PRELOAD:
        env["LD_PRELOAD"] = PRELOAD
    env.update(extra)
    return env


def tool_environment():
    """Other programs' environment: the display, without the preloads."""
    env = dict(os.environ)
    env["DISPLAY"] = DISPLAY + ".0"
    return env


STARTED = []


class Program(ProgramRun):
    """One run of lumivane with the given options; its output goes to files."""

    def __init__(self, *args, env=None, log=True):
        super().__init__([PROGRAM, *args], env or environment(),
                         tempfile.mkdtemp(prefix="lumivane-e2e-"), log=log)
        STARTED.append(self)


def end_all():
    """Ends every run the test started and removes its files."""
    while STARTED:
        STARTED.pop().stop()


def run_to_end(*args, env=None, timeout=EXIT_ALLOWANCE):
    """Runs lumivane that is expected to end by itself; its Program."""
    program = Program(*args, env=env, log=False)
    program.finish(timeout)
    return program


# --- X ----------------------------------------------------------------------

def connect():
    return xdisplay.Display(DISPLAY + ".0")


def top_windows(connection, name=None):
    """Mapped or not, the children of the root window, optionally by title."""
    root = connection.screen().root
    found = []
    for child in root.query_tree().children:
        try:
            if name is None or child.get_wm_name() == name:
                found.append(child)
        except Exception:  # a window that went away while we looked
            continue
    return found


def program_window(connection, timeout=20):
    """The window titled "Lumivane", once it is mapped."""
    def mapped():
        for window in top_windows(connection, "Lumivane"):
            try:
                if window.get_attributes().map_state == X.IsViewable:
                    return window
            except Exception:
                continue
        return None
    return wait_until(mapped, timeout=timeout)


def geometry(connection, window):
    g = window.get_geometry()
    return (g.x, g.y, g.width, g.height)


def send_close_request(connection, window):
    """What a window manager sends when the user closes a window."""
    protocols = connection.intern_atom("WM_PROTOCOLS")
    delete = connection.intern_atom("WM_DELETE_WINDOW")
    event = protocol.event.ClientMessage(window=window, client_type=protocols,
                                         data=(32, [delete, X.CurrentTime, 0, 0, 0]))
    window.send_event(event, event_mask=X.NoEventMask)
    connection.flush()


def make_window(connection, x, y, width, height):
    """A plain window of the test's own, as XScreenSaver or a preview would
    give one."""
    screen = connection.screen()
    window = screen.root.create_window(x, y, width, height, 0, screen.root_depth,
                                       X.InputOutput, X.CopyFromParent,
                                       background_pixel=screen.black_pixel,
                                       override_redirect=True)
    window.map()
    connection.sync()
    return window


def cursor_is_blank(connection):
    """Whether the pointer's current image has no visible pixel."""
    connection.xfixes_query_version()
    image = connection.xfixes_get_cursor_image(connection.screen().root)
    return all((pixel >> 24) & 0xff == 0 for pixel in image.cursor_image)


def xdotool(*args):
    subprocess.run(["xdotool", *map(str, args)], env=tool_environment(), check=True,
                   capture_output=True, timeout=30)


def grab(box=None):
    """Screen 0 as an RGB image, straight from the X server."""
    image = ImageGrab.grab(xdisplay=DISPLAY + ".0").convert("RGB")
    return image.crop(box) if box else image


def lit_fraction(image, threshold=24):
    """The share of pixels brighter than threshold (0 to 255)."""
    grey = image.convert("L")
    histogram = grey.histogram()
    return sum(histogram[threshold + 1:]) / max(1, sum(histogram))

