"""What a packager or a new user types, from a fresh clone of the commit at
HEAD: a plain configure and build, with no preset and no option. It must
make the program that ships: no sanitizer runtime in it, a run that ends on
Esc with exit code 0 and nothing on standard error, and an install that puts
it where XScreenSaver looks. The presets are listed for everything else."""

import os
import pathlib
import shutil
import subprocess
import tempfile
import time

import pytest

ROOT = pathlib.Path(__file__).resolve().parents[2]
DRIVE = ROOT / "tools" / "drive"
PRESETS = ("native", "win", "fuzz", "release-linux", "release-win")


def run(args, **kwargs):
    kwargs.setdefault("capture_output", True)
    kwargs.setdefault("text", True)
    kwargs.setdefault("timeout", 900)
    return subprocess.run([str(arg) for arg in args], **kwargs)


def wait_until(condition, timeout):
    deadline = time.monotonic() + timeout
    while True:
        value = condition()
        if value or time.monotonic() > deadline:
            return value
        time.sleep(0.1)


@pytest.fixture(scope="module")
def clone():
    folder = pathlib.Path(tempfile.mkdtemp(prefix="lumivane-plain-"))
    cloned = run(["git", "clone", "--quiet", ROOT, folder / "lumivane"])
    assert cloned.returncode == 0, cloned.stderr
    yield folder / "lumivane"
    shutil.rmtree(folder, ignore_errors=True)


@pytest.fixture(scope="module")
def built(clone):
    """The plain commands, word for word; only the number of jobs is the
    machine's, through the environment."""
    env = dict(os.environ, CMAKE_BUILD_PARALLEL_LEVEL=str(os.cpu_count() or 2))
    configured = run(["cmake", "-S", ".", "-B", "b"], cwd=clone, env=env)
    assert configured.returncode == 0, configured.stdout + configured.stderr
    made = run(["cmake", "--build", "b", "--target", "lumivane"], cwd=clone, env=env)
    assert made.returncode == 0, made.stdout[-3000:] + made.stderr
    return clone / "b"


@pytest.fixture
def display(tmp_path):
    started = run(["sh", DRIVE / "xvfb.sh", "start", tmp_path])
    assert started.returncode == 0, started.stderr
    yield (tmp_path / "xvfb.display").read_text().strip() + ".0"
    run(["sh", DRIVE / "xvfb.sh", "stop", tmp_path])


def test_the_plain_build_links_no_sanitizer(built):
    libraries = run(["ldd", built / "lumivane"]).stdout
    assert "libGL" in libraries or "libOpenGL" in libraries, libraries
    for runtime in ("asan", "ubsan", "lsan", "tsan"):
        assert runtime not in libraries, libraries
    symbols = run(["nm", "-D", built / "lumivane"]).stdout
    assert "__asan_init" not in symbols and "__ubsan_handle" not in symbols


def test_the_plain_build_ends_on_escape_quietly(built, display, tmp_path):
    env = dict(os.environ, DISPLAY=display)
    env.pop("WAYLAND_DISPLAY", None)
    with open(tmp_path / "stderr", "w+") as errors:
        program = subprocess.Popen([built / "lumivane", "--particles", "low"], env=env,
                                   stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL,
                                   stderr=errors)
        try:
            found = wait_until(lambda: run(["xdotool", "search", "--onlyvisible", "--name",
                                            "^Lumivane$"], env=env).stdout.split(), 30)
            assert found, "the window never showed"
            # Focus follows the pointer on a display without a window manager.
            run(["xdotool", "mousemove", "--window", found[0], "100", "100"], env=env)
            run(["xdotool", "key", "Escape"], env=env)
            assert program.wait(timeout=15) == 0
        finally:
            if program.poll() is None:
                program.kill()
                program.wait()
        errors.seek(0)
        assert errors.read() == ""


def test_the_plain_build_installs_where_xscreensaver_looks(built, tmp_path):
    made = run(["cmake", "--build", built])  # what `cmake --install` needs besides the program
    assert made.returncode == 0, made.stdout[-3000:] + made.stderr
    installed = run(["cmake", "--install", built, "--prefix", tmp_path / "usr"])
    assert installed.returncode == 0, installed.stdout + installed.stderr
    program = tmp_path / "usr" / "libexec" / "xscreensaver" / "lumivane"
    assert os.access(program, os.X_OK)
    assert (tmp_path / "usr" / "share" / "xscreensaver" / "config" / "lumivane.xml").is_file()


def test_every_other_tree_is_a_preset(clone):
    listed = run(["cmake", "--list-presets"], cwd=clone)
    assert listed.returncode == 0, listed.stderr
    for preset in PRESETS:
        assert '"%s"' % preset in listed.stdout, listed.stdout
