"""lumivane under the real XScreenSaver: Debian's daemon, run as an
unprivileged user (it refuses to run modules as root), its list holding only
"GL: lumivane --root" with fixed settings. Activated, the fountain shows in
its colour; deactivated, no lumivane process is left."""

import os
import pathlib
import pwd
import shutil
import subprocess
import tempfile
import time

import pytest

import x11_harness as h

USER = "lumivane-test"
SETTINGS = "--root --effect normal --color red --floor wood --particles low --fps"


def ensure_user():
    """An unprivileged account for the daemon; made once per machine."""
    try:
        pwd.getpwnam(USER)
    except KeyError:
        subprocess.run(["useradd", "--system", "--no-create-home", "--shell",
                        "/usr/sbin/nologin", USER], check=True)
    return pwd.getpwnam(USER)


class Daemon:
    def __init__(self):
        self.home = pathlib.Path(tempfile.mkdtemp(prefix="lumivane-xscreensaver-"))
        bin_dir = self.home / "bin"
        bin_dir.mkdir()
        # The list names the module by its bare name, as users write it.
        (bin_dir / "lumivane").symlink_to(h.PROGRAM)
        (self.home / ".xscreensaver").write_text(
            "timeout:\t0:30:00\n"
            "lock:\t\tFalse\n"
            "splash:\t\tFalse\n"
            "fade:\t\tFalse\n"
            "unfade:\t\tFalse\n"
            "dpmsEnabled:\tFalse\n"
            "mode:\t\tone\n"
            "selected:\t0\n"
            "programs:\t\t\\\n"
            "  GL: lumivane %s \\n\\\n\n" % SETTINGS)
        self.env = {
            "HOME": str(self.home), "DISPLAY": h.DISPLAY + ".0",
            "PATH": "%s:/usr/bin:/bin" % bin_dir,
            # Leaks are checked by the other tests; here the picture counts.
            "ASAN_OPTIONS": "detect_leaks=0"}
        self.prefix = []
        if os.geteuid() == 0:
            account = ensure_user()
            for path in (self.home, bin_dir, bin_dir / "lumivane", self.home / ".xscreensaver"):
                os.lchown(path, account.pw_uid, account.pw_gid)
            self.prefix = ["runuser", "-u", USER, "--"]
        self.log = open(self.home / "daemon.log", "w")
        self.process = subprocess.Popen(
            self.as_user("xscreensaver", "-no-splash", "-verbose"),
            stdout=self.log, stderr=subprocess.STDOUT, stdin=subprocess.DEVNULL)

    def command(self, *args):
        return subprocess.run(self.as_user("xscreensaver-command", *args), capture_output=True,
                              text=True, timeout=30)

    def as_user(self, *command):
        """A command line that runs as the daemon's user, in its environment."""
        return [*self.prefix, "env", "-i", *("%s=%s" % item for item in self.env.items()),
                *command]

    def stop(self):
        if self.process.poll() is None:
            self.command("-exit")
            try:
                self.process.wait(timeout=10)
            except subprocess.TimeoutExpired:
                self.process.kill()
                self.process.wait()
        self.log.close()
        shutil.rmtree(self.home, ignore_errors=True)

    def text(self):
        return (self.home / "daemon.log").read_text(errors="replace")


def module_processes():
    """{pid: command line} of every process the daemon runs the module in."""
    found = {}
    for entry in pathlib.Path("/proc").iterdir():
        if not entry.name.isdigit():
            continue
        try:
            # The daemon's modules only: other tests may run the same program
            # meanwhile (under a Wayland compositor, as the same user).
            if (os.path.realpath(entry / "exe") == str(h.PROGRAM.resolve()) and
                    b"XSCREENSAVER_WINDOW=" in (entry / "environ").read_bytes()):
                arguments = (entry / "cmdline").read_bytes().split(b"\0")
                found[int(entry.name)] = [a.decode() for a in arguments if a]
        except OSError:
            continue
    return found


def red_glow_pixels(image):
    return sum(1 for r, g, b in image.getdata() if r > 150 and r > 1.6 * g and r > 2.5 * b)


@pytest.fixture
def daemon():
    running = Daemon()
    yield running
    running.stop()
    for pid in module_processes():
        os.kill(pid, 9)


def test_the_daemon_runs_the_module_and_ends_it_without_leftovers(daemon):
    # The daemon is ready once it answers.
    assert h.wait_until(lambda: daemon.command("-version").returncode == 0, timeout=20), (
        daemon.text())
    assert module_processes() == {}
    result = daemon.command("-activate")
    assert result.returncode == 0, result.stderr
    activated = time.monotonic()

    assert h.wait_until(module_processes, timeout=30), daemon.text()
    # The full scene: a red fountain over the wooden floor, with its counter.
    def fountain_shown():
        image = h.grab()
        return image if red_glow_pixels(image) > 500 else None

    assert h.wait_until(fountain_shown, timeout=60), daemon.text()
    # With the info panel fully in, for the README's picture.
    time.sleep(max(0.0, activated + 7 - time.monotonic()))
    seen = fountain_shown()
    assert seen is not None
    seen.save(h.BUILD_DIR / "xscreensaver.png")
    assert h.lit_fraction(seen) > 0.2
    # The daemon ran the list's entry as written.
    assert 'forked "lumivane %s"' % SETTINGS in daemon.text()

    result = daemon.command("-deactivate")
    assert result.returncode == 0, result.stderr
    assert h.wait_until(lambda: not module_processes(), timeout=15), daemon.text()
    time.sleep(1)
    assert module_processes() == {}


def window_box(connection, window_id):
    """Where a window stands on the screen: left, top, right, bottom."""
    window = connection.create_resource_object("window", window_id)
    geometry = window.get_geometry()
    origin = window.translate_coords(connection.screen().root, 0, 0)
    left, top = -origin.x, -origin.y
    return (left, top, left + geometry.width, top + geometry.height)


def test_the_settings_program_previews_the_module_in_its_window(daemon, x):
    assert h.wait_until(lambda: daemon.command("-version").returncode == 0, timeout=20), (
        daemon.text())
    log = open(daemon.home / "settings.log", "w")
    settings = subprocess.Popen(daemon.as_user("xscreensaver-settings"), stdout=log,
                                stderr=subprocess.STDOUT, stdin=subprocess.DEVNULL)
    try:
        # The list's one entry is chosen, so its preview starts by itself,
        # the module's command with --window-id added.
        def preview():
            for arguments in module_processes().values():
                if "--window-id" in arguments:
                    return arguments
            return None

        arguments = h.wait_until(preview, timeout=60)
        assert arguments is not None, (daemon.home / "settings.log").read_text()
        assert arguments[1:len(SETTINGS.split()) + 1] == SETTINGS.split()
        box = window_box(x, int(arguments[arguments.index("--window-id") + 1], 0))
        assert box[2] - box[0] < h.SCREEN_SIZE[0], "the preview is a small window"
        assert h.wait_until(lambda: red_glow_pixels(h.grab(box)) > 100, timeout=60)
    finally:
        settings.terminate()
        settings.wait(timeout=15)
        log.close()
    # Closing the settings program ends the preview.
    assert h.wait_until(lambda: not module_processes(), timeout=15)
