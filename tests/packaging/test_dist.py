"""What scripts/package.sh wrote to dist/, checked as a person who downloads
it would find it: checksums that verify, the zip's files, its texts with the
line ends that Windows expects, and 64-bit Windows programs.

LUMIVANE_DIST_DIR and LUMIVANE_RELEASE_WIN override the default dist/ and
build/release-win of the project."""

import os
import pathlib
import re
import struct
import subprocess
import zipfile

import pytest

ROOT = pathlib.Path(__file__).resolve().parents[2]
DIST = pathlib.Path(os.environ.get("LUMIVANE_DIST_DIR", ROOT / "dist"))
RELEASE_WIN = pathlib.Path(os.environ.get("LUMIVANE_RELEASE_WIN", ROOT / "build" / "release-win"))
AMD64 = 0x8664


def release_version():
    header = (RELEASE_WIN / "generated" / "base" / "version.h").read_text()
    return re.search(r'#define LUMIVANE_VERSION "([^"]+)"', header).group(1)


VERSION = release_version()
SETUP = DIST / ("Lumivane-%s-setup.exe" % VERSION)
ZIP = DIST / ("Lumivane-%s-win64.zip" % VERSION)
DEB = DIST / ("lumivane_%s_amd64.deb" % VERSION)


def pe_machine(data):
    """The machine field of a PE image's file header."""
    assert data[:2] == b"MZ", "not an executable"
    offset = struct.unpack_from("<I", data, 0x3C)[0]
    assert data[offset:offset + 4] == b"PE\0\0"
    return struct.unpack_from("<H", data, offset + 4)[0]


def zip_member(name):
    with zipfile.ZipFile(ZIP) as archive:
        return archive.read(name)


def test_the_checksums_cover_every_file_and_verify():
    assert SETUP.is_file() and ZIP.is_file() and DEB.is_file()
    listed = [line.split(None, 1)[1].lstrip("*")
              for line in (DIST / "SHA256SUMS").read_text().splitlines()]
    others = sorted(path.name for path in DIST.iterdir() if path.name != "SHA256SUMS")
    assert sorted(listed) == others
    result = subprocess.run(["sha256sum", "-c", "--strict", "SHA256SUMS"], cwd=DIST,
                            capture_output=True, text=True)
    assert result.returncode == 0, result.stdout + result.stderr


def test_the_zip_holds_the_saver_the_readme_and_the_licence():
    with zipfile.ZipFile(ZIP) as archive:
        assert archive.testzip() is None, "a damaged member"
        names = archive.namelist()
    assert sorted(names) == ["LICENSE.txt", "Lumivane.scr", "README.txt"]
    saver = zip_member("Lumivane.scr")
    assert saver == (RELEASE_WIN / "Lumivane.scr").read_bytes()
    assert pe_machine(saver) == AMD64


@pytest.mark.parametrize("name", ["README.txt", "LICENSE.txt"])
def test_the_zip_texts_have_crlf_line_ends(name):
    text = zip_member(name)
    assert text.endswith(b"\r\n")
    assert text.count(b"\n") == text.count(b"\r\n") == text.count(b"\r"), \
        "a line end without its carriage return, or a lone one"


def test_the_readme_names_this_version_and_the_licence_is_the_projects():
    readme = zip_member("README.txt").decode("ascii")
    assert readme.splitlines()[0] == "Lumivane " + VERSION
    assert "Lumivane-%s-setup.exe" % VERSION in readme
    assert "HKEY_CURRENT_USER\\Software\\Teskaldi\\Lumivane ScreenSaver" in readme
    licence = zip_member("LICENSE.txt").decode("ascii").replace("\r\n", "\n")
    assert licence == (ROOT / "LICENSE").read_text()


def test_the_installer_is_a_64_bit_program():
    assert pe_machine(SETUP.read_bytes()) == AMD64
