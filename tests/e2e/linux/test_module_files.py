"""The files that make lumivane an XScreenSaver module, held against the
program itself so that they cannot drift from it: the settings description
names every option the program's --help lists (or says why not) with the
same values and defaults, and the man page renders cleanly and describes
every option."""

import os
import re
import subprocess
import xml.etree.ElementTree as ElementTree

import x11_harness as h

# Both made at build time from their templates and the program's tables.
XML = h.BUILD_DIR / "packaging" / "lumivane.xml"
MAN_PAGE = h.BUILD_DIR / "packaging" / "lumivane.6"

# Options that choose where and how the program runs rather than what it
# draws: XScreenSaver gives --root or --window-id itself, and the others make
# no sense in its settings.
NOT_SETTINGS = {"--root", "--window-id", "--fullscreen", "--geometry", "--debug-log", "--backend",
                "--output", "--help", "--version"}


def program_help():
    return subprocess.run([str(h.PROGRAM), "--help"], env=h.environment(), check=True,
                          capture_output=True, text=True).stdout


def help_options(text):
    """{option: (values, default)} from the help: values of a choice option
    from its value lines, the default from "(default ...)"."""
    options = {}
    current = None
    for line in text.splitlines():
        match = re.match(r"  (--[a-z-]+)( [A-Za-z]+)?\s+(.*)", line)
        if match:
            current = match.group(1)
            default = re.search(r"\(default ([^):]+)", match.group(3))
            options[current] = ([], default.group(1) if default else None)
        elif current and re.match(r"\s{20,}[a-z0-9|-]+$", line):
            options[current][0].extend(v for v in line.strip().split("|") if v)
        elif not line.startswith(" "):
            current = None
    return options


def xml_root():
    return ElementTree.parse(XML).getroot()


def xml_options(root):
    """Every option word the description passes, wherever it passes it."""
    words = set()
    for element in root.iter():
        for attribute in ("arg", "arg-set", "arg-unset"):
            if attribute in element.attrib:
                words.update(w for w in element.attrib[attribute].split() if w.startswith("-"))
    return words


def test_the_description_is_a_gl_module_run_with_root():
    root = xml_root()
    assert root.tag == "screensaver"
    assert root.attrib == {"name": "lumivane", "_label": "Lumivane", "gl": "yes"}
    assert [c.attrib for c in root.iter("command")] == [{"arg": "--root"}]
    assert root.find("_description").text.strip()


def test_the_description_and_the_help_name_the_same_options():
    listed = set(help_options(program_help()))
    described = xml_options(xml_root())
    assert described <= listed, "the description passes options the program lacks"
    assert listed - described - NOT_SETTINGS == set(), "options without a control"
    assert NOT_SETTINGS <= listed


def test_every_list_offers_the_programs_values_and_starts_on_its_default():
    options = help_options(program_help())
    selects = list(xml_root().iter("select"))
    assert {s.attrib["id"] for s in selects} == {"effect", "color", "floor", "particles"}
    for select in selects:
        option = "--" + select.attrib["id"]
        values, default = options[option]
        offered, unset = [], []
        for choice in select.iter("option"):
            if "arg-set" in choice.attrib:
                name, value = choice.attrib["arg-set"].split()
                assert name == option
                offered.append(value)
                assert choice.attrib["id"] == value
            else:
                unset.append(choice.attrib["id"])
        # XScreenSaver passes nothing for the entry without an argument, so
        # that entry must be what the program does without the option.
        assert unset == [default], option
        assert sorted(offered + unset) == sorted(values), option


def test_the_slider_and_the_counter_start_where_the_program_does():
    options = help_options(program_help())
    root = xml_root()
    (delay,) = [n for n in root.iter("number") if n.attrib["id"] == "delay"]
    assert delay.attrib["arg"] == "--delay %"
    # The slider is inverted: its default is the program's frame cap.
    assert delay.attrib["default"] == options["--delay"][1].split()[0] == "16667"
    assert int(delay.attrib["low"]) == 0 and int(delay.attrib["high"]) <= 10000000
    (fps,) = [b for b in root.iter("boolean") if b.attrib["id"] == "showfps"]
    # Set only when ticked: off, as the program is without --fps.
    assert fps.attrib == {"id": "showfps", "_label": "Show frame rate", "arg-set": "--fps"}


def test_install_puts_the_module_where_xscreensaver_and_man_look(tmp_path):
    result = subprocess.run(["cmake", "--install", str(h.BUILD_DIR), "--prefix", str(tmp_path)],
                            capture_output=True, text=True)
    assert result.returncode == 0, result.stdout + result.stderr
    installed = sorted(str(path.relative_to(tmp_path)) for path in tmp_path.rglob("*")
                       if path.is_file())
    assert installed == ["libexec/xscreensaver/lumivane", "share/doc/lumivane/changelog.gz",
                         "share/doc/lumivane/copyright", "share/man/man6/lumivane.6.gz",
                         "share/xscreensaver/config/lumivane.xml"]
    assert os.access(tmp_path / installed[0], os.X_OK)
    assert (tmp_path / "share/xscreensaver/config/lumivane.xml").read_bytes() == XML.read_bytes()


def test_the_man_page_renders_without_warnings_and_describes_every_option():
    checked = subprocess.run(["groff", "-ww", "-z", "-man", str(MAN_PAGE)],
                             capture_output=True, text=True)
    assert checked.returncode == 0 and checked.stderr == "", checked.stderr
    shown = subprocess.run(["man", "-l", str(MAN_PAGE)], capture_output=True, text=True,
                           env=dict(os.environ, MANWIDTH="80", LC_ALL="C"))
    assert shown.returncode == 0, shown.stderr
    page = re.sub(".\b", "", shown.stdout)  # bold and underline as overstrikes
    for section in ("NAME", "SYNOPSIS", "OPTIONS", "EXIT STATUS", "XSCREENSAVER"):
        assert "\n" + section + "\n" in page
    for option in help_options(program_help()):
        assert option in page, option
    assert "GL: lumivane --root" in page
