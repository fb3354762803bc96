"""make_manifests.py DIR README LICENSE INSTALLER VERSION EPOCH URL_BASE

Writes the winget manifest of the Windows installer to DIR: the three files
of a multi-file manifest (version, installer, default locale), named as the
community repository names them. The installer's hash is taken from the file
itself; its download address is URL_BASE followed by the installer's name;
the release notes are the README's for VERSION and the release date is EPOCH's.

Standard library only (Debian's python3, no YAML library): every string is
written as a quoted scalar, so that no value is ever read back as a number or
a date."""

import datetime
import hashlib
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
import release_notes  # noqa: E402

SCHEMA_VERSION = "1.28.0"
IDENTIFIER = "Teskaldi.Lumivane"
LOCALE = "en-US"
WEB_ADDRESS = "http://www.teskaldi.example/"


def quoted(text):
    """A YAML double-quoted scalar."""
    escaped = text.replace("\\", "\\\\").replace('"', '\\"')
    return '"%s"' % escaped


def block(text, indent="  "):
    """A YAML literal block that keeps the lines as they are, without the
    last line end."""
    return "|-\n" + "\n".join(indent + line for line in text.splitlines())


def document(kind, fields):
    head = ("# Made by Lumivane's packaging command.\n"
            "# yaml-language-server: $schema=https://aka.ms/winget-manifest.%s.%s.schema.json\n\n"
            % (kind, SCHEMA_VERSION))
    return head + "".join(fields) + "ManifestType: %s\nManifestVersion: %s\n" % (
        kind, SCHEMA_VERSION)


def copyright_line(licence_text):
    for line in licence_text.splitlines():
        if line.startswith("Copyright"):
            return line.strip()
    raise SystemExit("the licence names no copyright holder")


def manifests(readme, licence, installer_name, installer_sha256, version, epoch, url_base):
    """{file name: text} of the three manifests."""
    package = "PackageIdentifier: %s\nPackageVersion: %s\n" % (IDENTIFIER, quoted(version))
    url = url_base.rstrip("/") + "/" + installer_name
    released = datetime.datetime.fromtimestamp(epoch, datetime.timezone.utc).date()
    notes = "\n".join("- " + item for item in release_notes.notes(readme, version))
    return {
        IDENTIFIER + ".yaml": document("version", [
            package,
            "DefaultLocale: %s\n" % LOCALE,
        ]),
        IDENTIFIER + ".installer.yaml": document("installer", [
            package,
            "InstallerType: nullsoft\n",
            "Scope: machine\n",
            "InstallModes:\n- interactive\n- silent\n- silentWithProgress\n",
            "InstallerSwitches:\n  Silent: /S\n  SilentWithProgress: /S\n",
            "UpgradeBehavior: install\n",
            # The installer asks for elevation itself (its manifest says so).
            "ElevationRequirement: elevatesSelf\n",
            # The name of its uninstall entry, by which winget finds it installed.
            "ProductCode: Lumivane\n",
            "ReleaseDate: %s\n" % quoted(released.isoformat()),
            "AppsAndFeaturesEntries:\n"
            "- DisplayName: %s\n  Publisher: Teskaldi\n  DisplayVersion: %s\n"
            "  ProductCode: Lumivane\n" % (quoted("Lumivane ScreenSaver"), quoted(version)),
            "Installers:\n- Architecture: x64\n  InstallerUrl: %s\n  InstallerSha256: %s\n"
            % (quoted(url), installer_sha256.upper()),
        ]),
        IDENTIFIER + ".locale.%s.yaml" % LOCALE: document("defaultLocale", [
            package,
            "PackageLocale: %s\n" % LOCALE,
            "Publisher: Teskaldi\n",
            "PublisherUrl: %s\n" % quoted(WEB_ADDRESS),
            "PackageName: %s\n" % quoted("Lumivane ScreenSaver"),
            "PackageUrl: %s\n" % quoted(WEB_ADDRESS),
            "License: MIT\n",
            "Copyright: %s\n" % quoted(copyright_line(licence)),
            "ShortDescription: %s\n" % quoted(
                "A screensaver: a fountain of glowing particles over a half-mirroring floor"),
            "Description: %s\n" % quoted(
                "A fountain of glowing particles above a floor that half mirrors them, seen "
                "from a camera circling slowly about it, drawn with OpenGL. Six ways of "
                "throwing the particles, four colours and four floors, each fixed, drawn at "
                "start or drawn anew every 20 seconds. Needs 64-bit Windows."),
            "Moniker: lumivane\n",
            "Tags:\n- screensaver\n- opengl\n- particles\n",
            "ReleaseNotes: %s\n" % block(notes),
        ]),
    }


def main(argv):
    if len(argv) != 8:
        sys.stderr.write(__doc__)
        return 2
    directory, readme, licence, installer, version, epoch, url_base = argv[1:]
    with open(installer, "rb") as f:
        sha256 = hashlib.sha256(f.read()).hexdigest()
    with open(readme, encoding="utf-8") as f:
        readme_text = f.read()
    with open(licence, encoding="utf-8") as f:
        licence_text = f.read()
    os.makedirs(directory, exist_ok=True)
    for name, text in manifests(readme_text, licence_text, os.path.basename(installer),
                                sha256, version, int(epoch), url_base).items():
        with open(os.path.join(directory, name), "w", encoding="utf-8", newline="\n") as f:
            f.write(text)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
