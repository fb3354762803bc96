"""Drives the Linux program, lumivane, on the build tree's virtual display.

CTest sets LUMIVANE_BUILD_DIR (the native build tree, holding xvfb.display),
LUMIVANE_PROGRAM (the program) and LUMIVANE_SANITIZED (1 when the program is
built with AddressSanitizer, whose report at exit every run checks).
"""

import glob
import os
import pathlib
import shutil
import subprocess
import tempfile

from PIL import ImageGrab
from Xlib import X, display as xdisplay, protocol

from drive.pictures import wait_until  # noqa: F401 (the tests use it from here)

BUILD_DIR = pathlib.Path(os.environ["LUMIVANE_BUILD_DIR"])
PROGRAM = pathlib.Path(os.environ.get("LUMIVANE_PROGRAM", BUILD_DIR / "lumivane"))
SANITIZED = os.environ.get("LUMIVANE_SANITIZED") == "1"
DISPLAY = (BUILD_DIR / "xvfb.display").read_text().strip()
SCREEN_SIZE = (1024, 768)  # screen 0 of the virtual display
EXIT_ALLOWANCE = 15
SANITIZER_WORDS = ("AddressSanitizer", "LeakSanitizer", "runtime error:")


def _preloads():
    """LeakSanitizer checks at exit, after the OpenGL dispatch library has
    unloaded Mesa's driver: what the driver's globals still point at would
    then look lost. Keeping the driver loaded lets it see them."""
    if not SANITIZED:
        return None
    runtime = subprocess.run(["gcc", "-print-file-name=libasan.so"], capture_output=True,
                             text=True, check=True).stdout.strip()
    drivers = sorted(glob.glob("/usr/lib/*/dri/swrast_dri.so"))
    return " ".join([runtime] + drivers[:1])


PRELOAD = _preloads()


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


class Program:
    """One run of lumivane with the given options; its output goes to files."""

    def __init__(self, *args, env=None, log=True):
        self.dir = pathlib.Path(tempfile.mkdtemp(prefix="lumivane-e2e-"))
        self.log_path = self.dir / "debug.log" if log else None
        argv = [str(PROGRAM), *map(str, args)]
        if log:
            argv += ["--debug-log", str(self.log_path)]
        self.stdout = open(self.dir / "stdout", "w+b")
        self.stderr = open(self.dir / "stderr", "w+b")
        self.process = subprocess.Popen(argv, env=env or environment(), stdout=self.stdout,
                                        stderr=self.stderr, stdin=subprocess.DEVNULL)
        STARTED.append(self)

    def running(self):
        return self.process.poll() is None

    def wait(self, timeout=EXIT_ALLOWANCE):
        """The exit code, or None when the program still runs after timeout."""
        try:
            return self.process.wait(timeout=timeout)
        except subprocess.TimeoutExpired:
            return None

    def signal(self, number):
        self.process.send_signal(number)

    def kill(self):
        if self.running():
            self.process.kill()
            self.process.wait()

    def output(self):
        self.stdout.seek(0)
        return self.stdout.read().decode()

    def errors(self):
        self.stderr.seek(0)
        return self.stderr.read().decode()

    def log_lines(self):
        if self.log_path is None or not self.log_path.exists():
            return []
        return self.log_path.read_text().splitlines()

    def wait_for_frames(self, timeout=30):
        """Waits until the main loop runs (its log line is written)."""
        return wait_until(lambda: "Entering main loop" in self.log_lines() or not self.running(),
                          timeout=timeout) and self.running()

    def finish(self, timeout=EXIT_ALLOWANCE):
        """Waits for the exit and checks that the sanitizers found nothing;
        returns the exit code."""
        code = self.wait(timeout)
        assert code is not None, "lumivane did not end"
        errors = self.errors()
        for word in SANITIZER_WORDS:
            assert word not in errors, errors
        return code


def end_all():
    """Ends every run the test started and removes its files."""
    while STARTED:
        program = STARTED.pop()
        program.kill()
        for stream in (program.stdout, program.stderr):
            stream.close()
        shutil.rmtree(program.dir, ignore_errors=True)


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

