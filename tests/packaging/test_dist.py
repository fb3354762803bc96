"""What scripts/package.sh wrote to dist/, checked as a person who downloads
it would find it: checksums that verify, the zip's files, its texts with the
line ends that Windows expects, the installer's payload, 64-bit Windows
programs, a Debian package that lintian passes, and a winget manifest that
holds what its schema requires and names this installer.

LUMIVANE_DIST_DIR and LUMIVANE_RELEASE_WIN override the default dist/ and
build/release-win of the project."""

import gzip
import io
import os
import pathlib
import tarfile
import re
import struct
import subprocess
import zipfile

import hashlib

import pytest
import yaml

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


def installer_member(name):
    """One file of the installer's payload, as 7-Zip unpacks it."""
    result = subprocess.run(["7z", "x", "-so", str(SETUP), name], capture_output=True)
    assert result.returncode == 0 and result.stdout, result.stderr.decode(errors="replace")
    return result.stdout


def test_the_checksums_cover_every_file_and_verify():
    assert SETUP.is_file() and ZIP.is_file() and DEB.is_file()
    listed = [line.split(None, 1)[1].lstrip("*")
              for line in (DIST / "SHA256SUMS").read_text().splitlines()]
    # The signature of the checksums cannot be among them.
    others = sorted(path.relative_to(DIST).as_posix() for path in DIST.rglob("*")
                    if path.is_file() and path.name not in ("SHA256SUMS", "SHA256SUMS.asc"))
    assert listed == others
    assert any(name.startswith("winget/") for name in listed)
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


def certificate_table_size(data):
    """The size of a PE32+ image's certificate table: 0 when unsigned."""
    optional = struct.unpack_from("<I", data, 0x3C)[0] + 24
    assert struct.unpack_from("<H", data, optional)[0] == 0x20B, "not PE32+"
    return struct.unpack_from("<II", data, optional + 112 + 4 * 8)[1]


def test_without_keys_nothing_is_signed():
    for program in (SETUP.read_bytes(), zip_member("Lumivane.scr"),
                    installer_member("$SYSDIR/Lumivane.scr")):
        assert certificate_table_size(program) == 0
    assert not (DIST / "SHA256SUMS.asc").exists()


def test_the_installer_is_a_64_bit_program_carrying_the_release_trees_saver():
    assert pe_machine(SETUP.read_bytes()) == AMD64
    assert installer_member("$SYSDIR/Lumivane.scr") == (RELEASE_WIN / "Lumivane.scr").read_bytes()


def readme_notes(version):
    """The items of one release in the README's "Changes", as plain text."""
    section = (ROOT / "README.md").read_text().split("\n## Changes\n", 1)[1]
    section = section.split("\n## ", 1)[0].split("\n### %s" % version, 1)[1]
    section = section.split("\n###", 1)[0].split("\n", 1)[1]
    return [" ".join(item.replace("`", "").split())
            for item in ("\n" + section.strip()).split("\n- ")[1:]]


# --- the Debian package -----------------------------------------------------

def test_lintian_finds_no_error_or_warning_and_the_readme_explains_the_rest():
    result = subprocess.run(["lintian", "--display-info", "--pedantic", str(DEB)],
                            capture_output=True, text=True, timeout=300)
    lines = result.stdout.splitlines()
    assert result.returncode == 0, result.stdout + result.stderr
    assert not [line for line in lines if line.startswith(("E:", "W:"))]
    readme = (ROOT / "README.md").read_text()
    unexplained = {line.split()[2] for line in lines if line.startswith(("I:", "P:"))
                   if line.split()[2] not in readme}
    assert not unexplained


def test_the_package_changelog_holds_this_releases_notes():
    with tarfile.open(fileobj=io.BytesIO(subprocess.run(
            ["dpkg-deb", "--fsys-tarfile", str(DEB)], check=True,
            capture_output=True).stdout)) as files:
        packed = files.extractfile("./usr/share/doc/lumivane/changelog.gz").read()
    entry = gzip.decompress(packed).decode().split("\n -- ", 1)[0]
    heading, body = entry.split("\n", 1)
    assert heading == "lumivane (%s) unstable; urgency=medium" % VERSION
    items = [" ".join(item.split()) for item in body.strip().split("* ")[1:]]
    assert items == readme_notes(VERSION)


# --- the winget manifest ----------------------------------------------------

WINGET = DIST / "winget"
SCHEMA_VERSION = "1.28.0"
# What the schemas of that version require, manifest by manifest.
REQUIRED = {
    "Teskaldi.Lumivane.yaml": ("version", [
        "PackageIdentifier", "PackageVersion", "DefaultLocale", "ManifestType",
        "ManifestVersion"]),
    "Teskaldi.Lumivane.installer.yaml": ("installer", [
        "PackageIdentifier", "PackageVersion", "Installers", "ManifestType",
        "ManifestVersion"]),
    "Teskaldi.Lumivane.locale.en-US.yaml": ("defaultLocale", [
        "PackageIdentifier", "PackageVersion", "PackageLocale", "Publisher", "PackageName",
        "License", "ShortDescription", "ManifestType", "ManifestVersion"]),
}
REQUIRED_OF_AN_INSTALLER = ["Architecture", "InstallerUrl", "InstallerSha256"]


def manifest(name):
    return yaml.safe_load((WINGET / name).read_text(encoding="utf-8"))


def test_the_winget_manifest_is_three_files_with_what_their_schema_requires():
    assert sorted(path.name for path in WINGET.iterdir()) == sorted(REQUIRED)
    for name, (kind, required) in REQUIRED.items():
        fields = manifest(name)
        missing = [key for key in required if fields.get(key) in (None, "", [])]
        assert not missing, (name, missing)
        assert fields["ManifestType"] == kind
        assert fields["ManifestVersion"] == SCHEMA_VERSION
        assert (fields["PackageIdentifier"], fields["PackageVersion"]) == (
            "Teskaldi.Lumivane", VERSION), name
        assert "winget-manifest.%s.%s.schema.json" % (kind, SCHEMA_VERSION) in (
            WINGET / name).read_text(), "the schema named in the file"
    assert manifest("Teskaldi.Lumivane.yaml")["DefaultLocale"] == "en-US"
    locale = manifest("Teskaldi.Lumivane.locale.en-US.yaml")
    assert (locale["PackageLocale"], locale["Publisher"], locale["License"]) == (
        "en-US", "Teskaldi", "MIT")
    assert 3 <= len(locale["ShortDescription"]) <= 256


def test_the_winget_installer_is_this_installer_installed_silently():
    fields = manifest("Teskaldi.Lumivane.installer.yaml")
    installers = fields["Installers"]
    assert len(installers) == 1
    entry = installers[0]
    assert not [key for key in REQUIRED_OF_AN_INSTALLER if not entry.get(key)]
    assert entry["Architecture"] == "x64"
    assert entry.get("InstallerType", fields.get("InstallerType")) == "nullsoft"
    switches = entry.get("InstallerSwitches", fields.get("InstallerSwitches"))
    assert switches["Silent"] == "/S" and switches["SilentWithProgress"] == "/S"
    assert entry["InstallerSha256"] == hashlib.sha256(SETUP.read_bytes()).hexdigest().upper()
    assert re.fullmatch(r"https://[^/\s]+/\S+", entry["InstallerUrl"])
    assert entry["InstallerUrl"].endswith("/" + SETUP.name)


def test_the_winget_release_notes_are_the_readmes_for_this_version():
    notes = manifest("Teskaldi.Lumivane.locale.en-US.yaml")["ReleaseNotes"]
    assert [line[2:] for line in notes.splitlines()] == readme_notes(VERSION)
