"""The release notes live in one place, the README's "Changes" section: one
"### <version>" heading per release, newest first, each over a list of
"- " items. This module reads them for the packages that carry them.

    release_notes.py debian-changelog README VERSION EPOCH

prints the Debian changelog of a native package: one entry per release, the
one being made (VERSION, which must be listed) dated EPOCH, the release time
that the packaging command takes from the last commit. Every older release
gives its date in its heading, "### 1.3 (2025-06-01)", since each entry of a
changelog must carry one.

Standard library only: Debian's python3 runs it at build time."""

import datetime
import email.utils
import re
import sys
import textwrap

PACKAGE = "lumivane"
MAINTAINER = "Teskaldi <lumivane@teskaldi.example>"
HEADING = re.compile(r"^### +(?P<version>\S+)(?: +\((?P<date>\d{4}-\d{2}-\d{2})\))? *$")


def releases(readme_text):
    """[(version, date or None, [item, ...]), ...] in the README's order."""
    lines = readme_text.splitlines()
    try:
        start = lines.index("## Changes") + 1
    except ValueError:
        raise SystemExit('the README has no "## Changes" section')
    found = []
    item = None
    for line in lines[start:]:
        if line.startswith("## "):
            break
        heading = HEADING.match(line)
        if heading:
            found.append((heading["version"], heading["date"], []))
            item = None
        elif line.startswith("- ") and found:
            item = [line[2:].strip()]
            found[-1][2].append(item)
        elif line.startswith("  ") and line.strip() and item is not None:
            item.append(line.strip())
        elif not line.strip():
            item = None
    return [(version, date, [plain(" ".join(words)) for words in items])
            for version, date, items in found]


def plain(markdown):
    """Package managers show text, not Markdown: code spans lose their
    backticks and links keep only their words."""
    text = re.sub(r"\[([^\]]+)\]\([^)]*\)", r"\1", markdown)
    return text.replace("`", "")


def notes(readme_text, version):
    """The items of one release."""
    for listed, _, items in releases(readme_text):
        if listed == version:
            if not items:
                raise SystemExit("the README lists no changes for %s" % version)
            return items
    raise SystemExit('the README\'s "Changes" section has no "### %s"' % version)


def debian_changelog(readme_text, version, epoch):
    notes(readme_text, version)  # the release being made must be described
    newest = datetime.datetime.fromtimestamp(epoch, datetime.timezone.utc)
    entries = []
    for listed, date, items in releases(readme_text):
        if date:
            when = datetime.datetime.strptime(date, "%Y-%m-%d").replace(
                tzinfo=datetime.timezone.utc)
        elif listed == version:
            when = newest
        else:
            raise SystemExit('"### %s" needs its date: "### %s (YYYY-MM-DD)"' % (
                listed, listed))
        bullets = "\n".join(textwrap.fill(item, width=78, initial_indent="  * ",
                                          subsequent_indent="    ",
                                          break_on_hyphens=False)
                            for item in items)
        entries.append("%s (%s) unstable; urgency=medium\n\n%s\n\n -- %s  %s\n" % (
            PACKAGE, listed, bullets, MAINTAINER, email.utils.format_datetime(when)))
    return "\n".join(entries)


def main(argv):
    if len(argv) == 5 and argv[1] == "debian-changelog":
        with open(argv[2], encoding="utf-8") as readme:
            sys.stdout.write(debian_changelog(readme.read(), argv[3], int(argv[4])))
        return 0
    sys.stderr.write(__doc__)
    return 2


if __name__ == "__main__":
    sys.exit(main(sys.argv))
