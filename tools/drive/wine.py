"""Drives the real Lumivane.scr under Wine on the build tree's virtual display.

CTest sets LUMIVANE_BUILD_DIR (the Windows build tree, holding the Wine
prefix and xvfb.display), LUMIVANE_SCR and LUMIVANE_HELPERS_DIR.
"""

import io
import os
import pathlib
import re
import subprocess
import tempfile

from PIL import Image

# Shared with the Linux program's tests.
from drive.pictures import (FONT_TABLE, mean_brightness, read_fps, sample_bilinear,  # noqa: F401
                            squared_distance, text_picture, wait_until)
from drive.runs import memory_status  # noqa: F401 (the tests use it from here)

BUILD_DIR = pathlib.Path(os.environ["LUMIVANE_BUILD_DIR"])
SCR = pathlib.Path(os.environ.get("LUMIVANE_SCR", BUILD_DIR / "Lumivane.scr"))
HELPERS_DIR = pathlib.Path(
    os.environ.get("LUMIVANE_HELPERS_DIR", BUILD_DIR / "tests" / "e2e" / "helpers"))
SOURCE_DIR = pathlib.Path(
    os.environ.get("LUMIVANE_SOURCE_DIR", pathlib.Path(__file__).resolve().parents[2]))
PREFIX = BUILD_DIR / "wineprefix"
KEY = r"HKCU\Software\Teskaldi\Lumivane ScreenSaver"
LOG_PATH = PREFIX / "drive_c" / "Lumivane-DebugLog.txt"


def built_version():
    """The project version the saver was built with, from the header that CMake
    generates beside it."""
    header = (SCR.parent / "generated" / "base" / "version.h").read_text()
    return re.search(r'#define LUMIVANE_VERSION "([^"]+)"', header).group(1)


VERSION = built_version()
SETTING_NAMES = ("ShowFPS", "DebugLog", "ScreenMode", "FountainEffect",
                 "FountainColor", "FloorTexture", "NrParticles")

# Without a window manager Wine needs about two seconds to tear windows down
# at exit; every wait for an exit allows for it.
EXIT_ALLOWANCE = 15


def environment(screen=0):
    """Screen 0 of the virtual display is 1024x768, screen 1 is 1280x1024."""
    env = dict(os.environ)
    env.update(WINEPREFIX=str(PREFIX), WINEDEBUG="-all",
               WINEDLLOVERRIDES="mscoree,mshtml=")
    # The Linux program beside the saver draws on this display, not on a
    # Wayland session the tests may be started from.
    env.pop("WAYLAND_DISPLAY", None)
    display_file = BUILD_DIR / "xvfb.display"
    if display_file.exists():
        env["DISPLAY"] = "%s.%d" % (display_file.read_text().strip(), screen)
    return env


def run(args, timeout=60, check=True, screen=0):
    """Runs a host command in the Wine environment and returns its result."""
    return subprocess.run(args, env=environment(screen), capture_output=True, text=True,
                          timeout=timeout, check=check)


def wine(*args, timeout=60, check=True, screen=0):
    return run(["wine", *map(str, args)], timeout=timeout, check=check, screen=screen)


# --- registry ---------------------------------------------------------------

def reg_clear():
    wine("reg", "delete", KEY, "/f", check=False)


def reg_import(entries):
    """Writes values of any type: entries maps a value name to the right-hand
    side of a .reg line, such as 'dword:ffffffff', 'hex:01,02' or '"text"'."""
    lines = ["REGEDIT4", "", "[" + KEY.replace("HKCU", "HKEY_CURRENT_USER") + "]"]
    lines += ['"%s"=%s' % (name, value) for name, value in entries.items()]
    with tempfile.NamedTemporaryFile("w", suffix=".reg", delete=False) as f:
        f.write("\r\n".join(lines) + "\r\n")
        path = f.name
    try:
        wine("regedit", "/S", "Z:" + path.replace("/", "\\"))
    finally:
        os.unlink(path)


def reg_set(**values):
    """Stores integers as REG_DWORD, negative ones as their 32-bit pattern."""
    reg_import({name: "dword:%08x" % (int(value) & 0xFFFFFFFF)
                for name, value in values.items()})


def reg_query():
    """The settings key as {name: (type, text)}; {} when the key is missing."""
    result = wine("reg", "query", KEY, check=False)
    values = {}
    for line in result.stdout.splitlines():
        parts = line.split(None, 2)
        if len(parts) >= 2 and parts[1].startswith("REG_"):
            values[parts[0]] = (parts[1], parts[2] if len(parts) > 2 else "")
    return values


def reg_dwords():
    """The key's REG_DWORD values as signed 32-bit integers."""
    out = {}
    for name, (kind, text) in reg_query().items():
        if kind == "REG_DWORD":
            number = int(text, 0)
            out[name] = number - (1 << 32) if number >= 1 << 31 else number
    return out


# --- the saver --------------------------------------------------------------

STARTED = []


def kill_started():
    """Ends every saver this test started and left running."""
    while STARTED:
        STARTED.pop().kill()


class Saver:
    """One Lumivane.scr process started with the given switches; program, a
    Windows path, starts an installed copy in place of the built one."""

    def __init__(self, *args, screen=0, program=None):
        self.process = subprocess.Popen(["wine", str(program or SCR), *args],
                                        env=environment(screen),
                                        stdout=subprocess.DEVNULL,
                                        stderr=subprocess.DEVNULL)
        STARTED.append(self)

    def wait(self, timeout=EXIT_ALLOWANCE):
        """The exit code, or None if the process is still running after timeout."""
        try:
            return self.process.wait(timeout=timeout)
        except subprocess.TimeoutExpired:
            return None

    def running(self):
        return self.process.poll() is None

    def kill(self):
        if self.running():
            self.process.kill()
            self.process.wait()

    def __enter__(self):
        return self

    def __exit__(self, *exc):
        self.kill()


def helper(name, *args, timeout=30, check=False, screen=0):
    return wine(HELPERS_DIR / (name + ".exe"), *args, timeout=timeout, check=check,
                screen=screen)


def probe(*args, screen=0):
    """Facts from window_probe as a dict; {} when the window is missing."""
    result = helper("window_probe", *args, screen=screen)
    if result.returncode != 0:
        return {}
    facts = {}
    children = []
    for line in result.stdout.splitlines():
        key, _, value = line.partition("=")
        if key == "child":
            children.append(value.split("|", 2))
        else:
            facts[key] = value
    facts["children"] = children
    return facts


def saver_window(screen=0):
    return probe("saver", screen=screen)


def wait_for_saver_window(timeout=30, screen=0):
    return wait_until(lambda: saver_window(screen).get("visible") == "1", timeout=timeout)


def xdotool(*args, check=True):
    return run(["xdotool", *map(str, args)], check=check)


def key(name="space"):
    xdotool("key", name)


def screenshot(path=None):
    """The whole virtual display as an RGB image, also saved when path is given."""
    png = subprocess.run(["import", "-window", "root", "png:-"], env=environment(),
                         capture_output=True, check=True, timeout=30).stdout
    image = Image.open(io.BytesIO(png)).convert("RGB")
    if path is not None:
        pathlib.Path(path).parent.mkdir(parents=True, exist_ok=True)
        image.save(path)
    return image



def read_log():
    return LOG_PATH.read_bytes() if LOG_PATH.exists() else None


def remove_log():
    if LOG_PATH.exists():
        LOG_PATH.unlink()


# --- the Windows process and quick pictures ----------------------------------

def windows_process(saver):
    """The pid of the Windows process that runs the saver: the launcher's
    own pid or one of its descendants named like the executable."""
    wanted = SCR.name[:15]  # the kernel keeps 15 characters of a name

    def children_of(pid):
        found = []
        for entry in pathlib.Path("/proc").iterdir():
            if not entry.name.isdigit():
                continue
            try:
                fields = (entry / "stat").read_text().rsplit(")", 1)[1].split()
            except OSError:
                continue
            if int(fields[1]) == pid:
                found.append(int(entry.name))
        return found

    pending = [saver.process.pid]
    while pending:
        pid = pending.pop()
        try:
            if (pathlib.Path("/proc") / str(pid) / "comm").read_text().strip() == wanted:
                return pid
        except OSError:
            continue
        pending += children_of(pid)
    return None


def grab(box=None):
    """Screen 0 as an RGB image, cropped to box; straight from the X server,
    which is much quicker than screenshot(), falling back on it when the
    server turns the extra connection away."""
    from PIL import ImageGrab
    display = environment().get("DISPLAY")
    try:
        image = ImageGrab.grab(xdisplay=display).convert("RGB")
    except OSError:
        image = screenshot()
    return image.crop(box) if box else image
