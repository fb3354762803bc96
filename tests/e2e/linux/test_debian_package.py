"""The Debian package as a user meets it: its files, its dependencies found
from the program's own libraries, installed with dpkg -i, the installed
module drawing on a window XScreenSaver would give it, and dpkg -r leaving
nothing behind.

LUMIVANE_DEB names the package; installing needs root."""

import os
import pathlib
import signal
import subprocess

import pytest

from drive.pictures import read_fps
import x11_harness as h

DEB = pathlib.Path(os.environ["LUMIVANE_DEB"])
FILES = {
    "/usr/libexec/xscreensaver/lumivane",
    "/usr/share/xscreensaver/config/lumivane.xml",
    "/usr/share/man/man6/lumivane.6.gz",
    "/usr/share/doc/lumivane/copyright",
    "/usr/share/doc/lumivane/changelog.gz",
}
INSTALLED = "/usr/libexec/xscreensaver/lumivane"


def field(name):
    return subprocess.run(["dpkg-deb", "-f", str(DEB), name], check=True, capture_output=True,
                          text=True).stdout.strip()


def package_status():
    result = subprocess.run(["dpkg-query", "-W", "-f=${Status}", "lumivane"],
                            capture_output=True, text=True)
    return result.stdout.strip() if result.returncode == 0 else "not known"


def dpkg(*args):
    return subprocess.run(["dpkg", *args], capture_output=True, text=True, timeout=120)


@pytest.fixture(scope="module")
def installed():
    assert os.geteuid() == 0, "installing a package needs root"
    if package_status().startswith("install"):
        dpkg("-r", "lumivane")
    result = dpkg("-i", str(DEB))
    assert result.returncode == 0, result.stdout + result.stderr
    yield
    if package_status().startswith("install"):
        dpkg("-r", "lumivane")


def test_the_package_holds_the_module_its_description_man_page_and_copyright():
    assert DEB.name == "lumivane_%s_amd64.deb" % field("Version")
    listing = subprocess.run(["dpkg-deb", "-c", str(DEB)], check=True, capture_output=True,
                             text=True).stdout
    files = {line.split()[-1].lstrip(".") for line in listing.splitlines()
             if not line.startswith("d")}
    assert files == FILES
    assert field("Package") == "lumivane"
    assert field("Architecture") == "amd64"
    assert field("Recommends") == "xscreensaver"
    assert "XScreenSaver" in field("Description")


def test_it_depends_on_the_package_of_every_library_the_program_needs(tmp_path):
    depends = [alternative.split()[0] for entry in field("Depends").split(",")
               for alternative in entry.split("|")]
    subprocess.run(["dpkg-deb", "-x", str(DEB), str(tmp_path)], check=True)
    needed = subprocess.run(["readelf", "-d", str(tmp_path / INSTALLED.lstrip("/"))],
                            check=True, capture_output=True, text=True).stdout
    libraries = [line.split("[")[1].rstrip("]") for line in needed.splitlines()
                 if "(NEEDED)" in line]
    assert libraries
    for library in libraries:
        owners = subprocess.run(["dpkg", "-S", library], capture_output=True,
                                text=True).stdout
        packages = {line.split(":")[0] for line in owners.splitlines()}
        assert packages & set(depends), (library, packages, depends)


def test_installed_it_draws_where_xscreensaver_would_ask_and_removed_it_leaves_nothing(
        installed, x):
    for path in FILES:
        assert os.path.isfile(path), path
    assert package_status() == "install ok installed"

    window = h.make_window(x, 100, 80, 400, 300)
    env = h.environment(XSCREENSAVER_WINDOW=hex(window.id))
    env.pop("LD_PRELOAD", None)  # the shipped program has no sanitizer
    program = subprocess.Popen([INSTALLED, "--root", "--fps"], env=env,
                               stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True)
    try:
        assert h.wait_until(lambda: read_fps(h.grab((100, 80, 500, 380))) is not None,
                            timeout=30)
        assert h.wait_until(lambda: h.lit_fraction(h.grab((100, 80, 500, 380))) > 0.05,
                            timeout=10)
    finally:
        program.send_signal(signal.SIGTERM)
        out, err = program.communicate(timeout=h.EXIT_ALLOWANCE)
    assert program.returncode == 0 and err == ""
    window.destroy()
    x.sync()

    result = dpkg("-r", "lumivane")
    assert result.returncode == 0, result.stdout + result.stderr
    for path in FILES:
        assert not os.path.exists(path), path
    assert not os.path.exists("/usr/share/doc/lumivane")
    # No configuration files either: nothing is left for a purge.
    assert package_status() in ("not known", "unknown ok not-installed")
