"""Drives lumivane under real Wayland compositors with no X server at all:
Debian's sway on its headless backend (pictures with grim, keys with wtype,
the pointer and the outputs with swaymsg) and weston on its headless backend
(pictures with weston-screenshooter).

Compositors refuse to run as root, so as root every compositor, tool and
program here runs as an unprivileged account, in a fresh runtime folder of
its own (0700, owned by that account). The program and the compositors are
started with Python's own switch of user rather than through runuser, whose
watching parent would stand between the test and the process it signals,
kills and waits for.

CTest sets LUMIVANE_PROGRAM (the program), LUMIVANE_SANITIZED (1 when it is
built with AddressSanitizer, whose report at exit every run checks) and
LUMIVANE_VIRTUAL_POINTER (the helper that gives a headless seat a pointer).
"""

import json
import os
import pathlib
import pwd
import shutil
import subprocess
import tempfile
import time

from PIL import Image

from drive.pictures import read_fps, wait_until  # noqa: F401 (read_fps is the tests' too)
# The tests read these from here too.
from drive.runs import (EXIT_ALLOWANCE, SANITIZER_WORDS, ProgramRun,  # noqa: F401
                        cpu_seconds, sanitizer_preload)

PROGRAM = pathlib.Path(os.environ["LUMIVANE_PROGRAM"])
SANITIZED = os.environ.get("LUMIVANE_SANITIZED") == "1"
VIRTUAL_POINTER = os.environ.get("LUMIVANE_VIRTUAL_POINTER")
USER = "lumivane-test"
# Settings that change nothing at run time: no veil, so the first frame
# already shows the floor and the fountain.
FIXED = ["--effect", "normal", "--color", "red", "--floor", "wood", "--particles", "low"]
# The desktop's colour where no window is, so that a black cover shows.
BACKGROUND = (32, 64, 96)


def _account():
    """(uid, gid) of the unprivileged account when running as root, else
    None: then everything runs as the current user."""
    if os.geteuid() != 0:
        return None
    try:
        entry = pwd.getpwnam(USER)
    except KeyError:
        subprocess.run(["useradd", "--system", "--no-create-home", "--shell",
                        "/usr/sbin/nologin", USER], check=True)
        entry = pwd.getpwnam(USER)
    return entry.pw_uid, entry.pw_gid


ACCOUNT = _account()


def user_folder(prefix):
    """A fresh folder that only the account may enter."""
    folder = pathlib.Path(tempfile.mkdtemp(prefix=prefix))
    folder.chmod(0o700)
    if ACCOUNT:
        os.chown(folder, *ACCOUNT)
    return folder


def as_user():
    """Popen's arguments that run a process as the account."""
    if not ACCOUNT:
        return {}
    return dict(user=ACCOUNT[0], group=ACCOUNT[1], extra_groups=[])


PRELOAD = sanitizer_preload(SANITIZED)


STARTED = []


class Compositor:
    """A compositor run by the account, in a runtime folder of its own."""

    name = "compositor"

    def __init__(self, command, environment, socket_pattern):
        self.runtime = user_folder("lumivane-%s-run-" % self.name)
        self.home = user_folder("lumivane-%s-home-" % self.name)
        self.base_env = {"XDG_RUNTIME_DIR": str(self.runtime), "HOME": str(self.home),
                         "PATH": "/usr/bin:/bin", "LC_ALL": "C.UTF-8"}
        self.base_env.update(environment)
        self.log = open(self.home / "compositor.log", "w")
        self.process = subprocess.Popen(command(self), env=self.base_env, stdout=self.log,
                                        stderr=subprocess.STDOUT, stdin=subprocess.DEVNULL,
                                        cwd=self.home, **as_user())
        STARTED.append(self)
        sockets = wait_until(lambda: [p for p in self.runtime.glob(socket_pattern)
                                      if not p.name.endswith(".lock")], timeout=20)
        assert sockets, "the compositor made no socket:\n" + self.text()
        self.display = sockets[0].name

    def env(self):
        """A client's environment: this compositor and nothing of X."""
        return dict(self.base_env, WAYLAND_DISPLAY=self.display)

    def run(self, *command, check=True, timeout=30):
        """A tool run to its end as the account, against this compositor."""
        return subprocess.run([str(c) for c in command], env=self.env(), capture_output=True,
                              text=True, timeout=timeout, check=check, cwd=self.home,
                              **as_user())

    def text(self):
        self.log.flush()
        return (self.home / "compositor.log").read_text(errors="replace")

    def kill(self):
        if self.process.poll() is None:
            self.process.kill()
            self.process.wait()

    def stop(self):
        if self.process.poll() is None:
            self.process.terminate()
            try:
                self.process.wait(timeout=10)
            except subprocess.TimeoutExpired:
                self.kill()
        self.log.close()
        shutil.rmtree(self.runtime, ignore_errors=True)
        shutil.rmtree(self.home, ignore_errors=True)


class Sway(Compositor):
    """sway on its headless backend, or nested in another sway (its outputs
    are then windows there, which can be closed like unplugged monitors)."""

    name = "sway"

    def __init__(self, parent=None, config=""):
        self.parent = parent
        self.pointer = None
        env = {"WLR_LIBINPUT_NO_DEVICES": "1", "WLR_RENDERER": "pixman"}
        if parent is None:
            env["WLR_BACKENDS"] = "headless"
        else:
            # By its full path: the nested one has a runtime folder of its own.
            env.update(WLR_BACKENDS="wayland",
                       WAYLAND_DISPLAY=str(parent.runtime / parent.display))

        def command(me):
            (me.home / "config").write_text(
                "output * bg #%02x%02x%02x solid_color\n" % BACKGROUND +
                "focus_follows_mouse no\n" + config)
            if ACCOUNT:
                os.chown(me.home / "config", *ACCOUNT)
            # A fullscreen client's buffer shown without compositing comes
            # back black at times from this wlroots' screenshots.
            return ["sway", "-D", "noscanout", "-c", str(me.home / "config")]

        super().__init__(command, env, "wayland-*")
        ipc = wait_until(lambda: list(self.runtime.glob("sway-ipc.*.sock")), timeout=20)
        assert ipc, "sway made no IPC socket:\n" + self.text()
        self.base_env["SWAYSOCK"] = str(ipc[0])
        assert wait_until(lambda: self.run("swaymsg", "-t", "get_version", check=False)
                          .returncode == 0, timeout=20), self.text()

    def msg(self, *args):
        result = self.run("swaymsg", *args, check=False)
        assert result.returncode == 0, result.stdout + result.stderr
        return json.loads(result.stdout) if result.stdout.strip() else None

    def outputs(self):
        """{name: output} of the active outputs, in the compositor's order."""
        return {o["name"]: o for o in self.msg("-t", "get_outputs") if o["active"]}

    def windows(self, app_id="lumivane"):
        """Every mapped window of an app: its output, title, content box (in
        layout coordinates), title bar and whether it is full screen."""
        found = []

        def walk(node, output):
            if node.get("type") == "output":
                output = node["name"]
            if node.get("app_id") == app_id and node.get("pid"):
                rect, inner = node["rect"], node["window_rect"]
                content = dict(x=rect["x"] + inner["x"], y=rect["y"] + inner["y"],
                               width=inner["width"], height=inner["height"])
                found.append(dict(output=output, title=node["name"], content=content,
                                  title_bar=node["deco_rect"]["height"],
                                  full=node.get("fullscreen_mode") == 1, id=node["id"],
                                  visible=node.get("visible")))
            for child in node.get("nodes", []) + node.get("floating_nodes", []):
                walk(child, output)

        walk(self.msg("-t", "get_tree"), None)
        return found

    def settled_windows(self, count=1, timeout=20):
        """The app's windows once count of them are mapped and two looks a
        moment apart agree: a new window is placed, decorated and resized in
        steps."""
        seen = []

        def settled():
            now = self.windows()
            same = len(now) == count and now == (seen[-1] if seen else None)
            seen.append(now)
            return now if same else None

        windows = wait_until(settled, timeout=timeout, interval=0.3)
        assert windows, "windows never settled: %s" % (seen[-1] if seen else None)
        return windows

    def create_output(self):
        """Plugs in one more output; its name."""
        before = set(self.outputs())
        self.msg("create_output")
        added = wait_until(lambda: set(self.outputs()) - before, timeout=10)
        assert added, "no output was added"
        return added.pop()

    def grab(self, output=None, cursor=False):
        """An output (else the whole layout) as an RGB image, at its pixel size."""
        path = self.home / ("grab-%d.png" % time.monotonic_ns())
        self.run("grim", *(["-c"] if cursor else []), *(["-o", output] if output else []),
                 path)
        image = Image.open(path).convert("RGB")
        path.unlink()
        return image

    def key(self, name):
        """A key press and release from a virtual keyboard, which exists only
        for the key: the pause lets clients take the new keyboard first."""
        self.run("wtype", "-s", "300", "-k", name)

    def cursor(self, *args):
        self.msg("seat", "-", "cursor", *map(str, args))

    def give_pointer(self):
        """Makes the seat offer a pointer, as a real one plugged in would."""
        assert VIRTUAL_POINTER, "LUMIVANE_VIRTUAL_POINTER is not set"
        self.pointer = subprocess.Popen([VIRTUAL_POINTER], env=self.env(),
                                        stdin=subprocess.PIPE, stdout=subprocess.PIPE,
                                        text=True, **as_user())
        assert self.pointer.stdout.readline().strip() == "ready"
        assert wait_until(lambda: any(s["capabilities"] & 1
                                      for s in self.msg("-t", "get_seats")), timeout=10)

    def stop(self):
        if self.pointer is not None and self.pointer.poll() is None:
            self.pointer.stdin.close()
            try:
                self.pointer.wait(timeout=5)
            except subprocess.TimeoutExpired:
                self.pointer.kill()
                self.pointer.wait()
        super().stop()


class Weston(Compositor):
    """weston on its headless backend with the pixman renderer; --debug lets
    its screenshooter take pictures."""

    name = "weston"

    def __init__(self, width=1024, height=768):
        def command(me):
            # No fade-in of the desktop, no zoom of new windows, no blanking:
            # what a look at the screen finds is the steady picture.
            (me.home / "weston.ini").write_text(
                "[core]\nidle-time=0\n"
                "[shell]\nstartup-animation=none\nanimation=none\n"
                "close-animation=none\nfocus-animation=none\n")
            if ACCOUNT:
                os.chown(me.home / "weston.ini", *ACCOUNT)
            return ["weston", "--backend=headless-backend.so", "--use-pixman", "--debug",
                    "--config=%s" % (me.home / "weston.ini"), "--width=%d" % width,
                    "--height=%d" % height, "--socket=wayland-weston"]

        super().__init__(command, {}, "wayland-weston")
        # Ready once its desktop shell has drawn the desktop: the panel comes
        # first, the background after it.
        seen = []

        def drawn():
            picture = self.grab().crop((0, 40, width, height))
            ready = not is_black(picture) and seen and picture == seen[-1]
            seen.append(picture)
            return ready

        assert wait_until(drawn, timeout=30, interval=0.3), self.text()

    def grab(self):
        """The screen as RGB. The screenshooter saves the output's fourth
        byte as alpha and the colours divided by it; for an XRGB surface that
        byte is not alpha at all, so the colours are multiplied back."""
        before = set(self.home.glob("wayland-screenshot-*.png"))
        self.run("weston-screenshooter")
        made = set(self.home.glob("wayland-screenshot-*.png")) - before
        assert len(made) == 1, "no screenshot"
        path = made.pop()
        rgba = Image.open(path).convert("RGBA")
        path.unlink()
        pixels = [(r * a // 255, g * a // 255, b * a // 255) for r, g, b, a in rgba.getdata()]
        image = Image.new("RGB", rgba.size)
        image.putdata(pixels)
        return image


class Program(ProgramRun):
    """One run of lumivane, as the account, against a compositor; its debug
    log and output go to files."""

    def __init__(self, compositor, *args, log=True, env=None):
        environment = compositor.env() if compositor is not None else {
            "PATH": "/usr/bin:/bin"}
        if PRELOAD:
            environment["LD_PRELOAD"] = PRELOAD
        environment.update(env or {})
        super().__init__([PROGRAM, *args], environment, user_folder("lumivane-wayland-e2e-"),
                         log=log, **as_user())
        STARTED.append(self)

    def log_written(self):
        """When the debug log was last written, as time.time() tells it: the
        end of the run's own tear-down, before the process's exit (which under
        the sanitizers checks the whole heap)."""
        return os.stat(self.log_path).st_mtime

    def quit_line(self):
        """The log line of what ended the run: the one before "Received quit
        message", or None."""
        lines = self.log_lines()
        if "Received quit message" not in lines:
            return None
        at = lines.index("Received quit message")
        return lines[at - 1] if at > 0 else None


def end_all():
    """Programs first, then the compositors they drew on."""
    for item in sorted(STARTED, key=lambda i: isinstance(i, Compositor)):
        item.stop()
    STARTED.clear()


def end_programs():
    for item in [i for i in STARTED if isinstance(i, Program)]:
        item.stop()
        STARTED.remove(item)


# --- pictures ---------------------------------------------------------------

def crop(image, rect):
    """The part of a layout picture that a sway rect covers."""
    return image.crop((rect["x"], rect["y"], rect["x"] + rect["width"],
                       rect["y"] + rect["height"]))


def lit_fraction(image, threshold=24):
    """The share of pixels brighter than threshold (0 to 255)."""
    histogram = image.convert("L").histogram()
    return sum(histogram[threshold + 1:]) / max(1, sum(histogram))


def is_black(image):
    return image.convert("L").getextrema()[1] == 0


def red_glow_pixels(image):
    return sum(1 for r, g, b in image.getdata() if r > 150 and r > 1.6 * g and r > 2.5 * b)


def fountain_in(image):
    """The picture when it shows the red fountain and a readable frame
    counter at its top left, else None."""
    if red_glow_pixels(image) < 300:
        return None
    return image if read_fps(image) is not None else None


def panel_rows(image):
    """The rows of the info panel's top and bottom edges, or None while the
    panel is not in: its frame is a one-pixel line of light grey drawn
    without blending, across the panel's width."""
    width, height = image.size
    pixels = image.load()
    columns = [int(width * (0.62 + 0.035 * i)) for i in range(9)]

    def grey(pixel):
        return 190 <= min(pixel) and max(pixel) <= 218 and max(pixel) - min(pixel) <= 12

    rows = [y for y in range(height // 2, height)
            if sum(grey(pixels[x, y]) for x in columns) >= 8]
    return (rows[0], rows[-1]) if len(rows) >= 2 else None
