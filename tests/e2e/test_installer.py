"""The Windows installer used as a person would, under Wine in a prefix of
its own that CTest makes fresh for each run: a silent install, the saver
started the way Windows starts it, the settings shortcut, an install over an
earlier one, the quiet uninstall that the uninstall entry names, and an
uninstall while the saver or its dialog is running.

CTest sets LUMIVANE_SETUP to the installer that this tree built."""

import os
import pathlib
import re
import signal
import subprocess

import pytest

from drive import wine as harness

SETUP = pathlib.Path(os.environ["LUMIVANE_SETUP"])
UNINSTALL_ROOT = r"HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall"
UNINSTALL_KEY = UNINSTALL_ROOT + r"\Lumivane"
DESKTOP_KEY = r"HKCU\Control Panel\Desktop"
INSTALLED_SAVER = r"C:\windows\system32\Lumivane.scr"
INSTALL_DIR = r"C:\Program Files\Lumivane"
IDCANCEL = 2
SHORTCUT = r"C:\ProgramData\Microsoft\Windows\Start Menu\Programs\Lumivane settings.lnk"


def host_path(windows_path):
    """Where a path of drive C lies in the prefix."""
    assert windows_path[:3].upper() == "C:\\", windows_path
    return harness.PREFIX / "drive_c" / windows_path[3:].replace("\\", "/")


def reg_values(key):
    """{name: (type, data)} of one key, None when the key is missing."""
    result = harness.wine("reg", "query", key, check=False)
    if result.returncode != 0:
        return None
    values = {}
    for line in result.stdout.splitlines():
        parts = re.split(r"\s{4}", line.strip())
        if len(parts) >= 2 and parts[1].startswith("REG_"):
            values[parts[0]] = (parts[1], parts[2] if len(parts) > 2 else "")
    return values


def entries_naming_lumivane():
    """The uninstall entries of every program whose name mentions Lumivane."""
    listing = harness.wine("reg", "query", UNINSTALL_ROOT, "/s").stdout
    entries = []
    for block in listing.split("\n\n"):
        lines = block.strip().splitlines()
        if lines and any(re.match(r"\s+DisplayName\s+REG_SZ\s+.*Lumivane", line)
                         for line in lines[1:]):
            entries.append(lines[0].strip())
    return entries


def install():
    result = harness.wine(SETUP, "/S", timeout=120, check=False)
    assert result.returncode == 0, result.stderr


def uninstall():
    """Runs the entry's quiet uninstall command and waits for the work to end:
    the uninstaller hands over to a copy of itself and returns at once, and
    the copy removes the entry last."""
    quiet = reg_values(UNINSTALL_KEY)["QuietUninstallString"][1]
    program, arguments = re.fullmatch(r'"([^"]+)"(.*)', quiet).groups()
    assert harness.wine(program, *arguments.split(), check=False).returncode == 0
    assert harness.wait_until(lambda: reg_values(UNINSTALL_KEY) is None, timeout=60), (
        "the uninstall entry is still there")


def in_place():
    """The switch that runs the installed uninstaller where it lies: without
    it, it hands over to a copy of itself and returns at once, so its exit
    code would not be the uninstall's. The folder is named without spaces:
    the uninstaller reads `_?=` only unquoted."""
    short = harness.run(["winepath", "-s", INSTALL_DIR])
    folder = short.stdout.strip()
    assert folder and " " not in folder, short.stdout
    return "_?=" + folder


def uninstall_in_place(*switches):
    return harness.wine(INSTALL_DIR + r"\Uninstall.exe", *switches, in_place(),
                        timeout=120, check=False)


def start_in_place_uninstall():
    return subprocess.Popen(["wine", INSTALL_DIR + r"\Uninstall.exe", in_place()],
                            env=harness.environment(), stdout=subprocess.DEVNULL,
                            stderr=subprocess.DEVNULL)


def installed_state():
    """Everything an install leaves, to compare before and after."""
    folder = host_path(INSTALL_DIR)
    return {
        "entry": reg_values(UNINSTALL_KEY),
        "saver": host_path(INSTALLED_SAVER).read_bytes()
        if host_path(INSTALLED_SAVER).exists() else None,
        "folder": sorted(p.name for p in folder.iterdir()) if folder.exists() else None,
        "shortcut": host_path(SHORTCUT).exists(),
        "desktop": desktop_values(),
        "settings": harness.reg_dwords(),
    }


def uninstaller_windows():
    """{title: facts} of the uninstaller's dialog boxes: its own window and
    any message box it shows, which share a caption but for a space."""
    found = harness.xdotool("search", "--name", "^Lumivane %s Uninstall" % re.escape(
        harness.VERSION), check=False).stdout.split()
    titles = {harness.xdotool("getwindowname", window).stdout.rstrip("\n") for window in found}
    return {title: facts for title in titles if (facts := harness.probe("dialog", title))}


def message_box():
    """(title, text) of the uninstaller's message box, or None."""
    for title, facts in uninstaller_windows().items():
        for ident, kind, text in facts["children"]:
            if kind == "Static" and "Lumivane.scr" in text:
                buttons = [c for c in facts["children"] if c[1] == "Button"]
                if [c[2] for c in buttons] == ["OK"]:
                    return title, text
    return None


@pytest.fixture
def installed():
    if reg_values(UNINSTALL_KEY) is None:
        install()


def saver_processes():
    """{pid: command line} of the Lumivane.scr processes running in this
    prefix, as Wine shows them to the host. Other test runs on the machine
    have prefixes of their own."""
    own_prefix = b"WINEPREFIX=" + str(harness.PREFIX).encode()
    found = {}
    for process in pathlib.Path("/proc").glob("[0-9]*"):
        try:
            line = (process / "cmdline").read_bytes().replace(b"\0", b" ").strip()
            if b"lumivane.scr" in line.lower() and own_prefix in (
                    process / "environ").read_bytes().split(b"\0"):
                found[int(process.name)] = line.decode(errors="replace")
        except OSError:
            continue  # the process ended meanwhile
    return found


@pytest.fixture(autouse=True)
def end_what_the_shell_started():
    """A saver that the shell started for a test is no child of the test;
    one left open would hold its file and fail the next install."""
    yield
    for pid in saver_processes():
        try:
            os.kill(pid, signal.SIGKILL)
        except ProcessLookupError:
            pass


def dialog_title():
    """The title of the open configuration dialog, or None."""
    found = harness.xdotool("search", "--name", "^Lumivane v%s " % re.escape(harness.VERSION),
                            check=False).stdout.split()
    return harness.xdotool("getwindowname", found[0]).stdout.strip() if found else None


def close_dialog(title):
    assert harness.helper("window_probe", "press", title, IDCANCEL).returncode == 0


def desktop_values():
    return reg_values(DESKTOP_KEY)


def test_a_silent_install_in_a_fresh_prefix_puts_everything_in_place():
    assert not host_path(INSTALLED_SAVER).exists(), "the prefix is not fresh"
    install()

    installed = host_path(INSTALLED_SAVER)
    assert installed.read_bytes() == harness.SCR.read_bytes()
    assert not host_path(r"C:\windows\syswow64\Lumivane.scr").exists()
    assert host_path(SHORTCUT).is_file()

    uninstaller = INSTALL_DIR + r"\Uninstall.exe"
    assert host_path(uninstaller).is_file()
    files = [installed] + list(host_path(INSTALL_DIR).iterdir())
    kilobytes = sum(path.stat().st_size for path in files) / 1024
    values = reg_values(UNINSTALL_KEY)
    size_type, size_text = values.pop("EstimatedSize")
    assert size_type == "REG_DWORD" and abs(int(size_text, 16) - kilobytes) <= len(files)
    values.pop("InstallLocation", None)
    assert values == {
        "DisplayName": ("REG_SZ", "Lumivane ScreenSaver"),
        "DisplayVersion": ("REG_SZ", harness.VERSION),
        "Publisher": ("REG_SZ", "Teskaldi"),
        "DisplayIcon": ("REG_SZ", INSTALLED_SAVER + ",0"),
        "UninstallString": ("REG_SZ", '"%s"' % uninstaller),
        "QuietUninstallString": ("REG_SZ", '"%s" /S' % uninstaller),
        "NoModify": ("REG_DWORD", "0x1"),
        "NoRepair": ("REG_DWORD", "0x1"),
    }

    desktop = desktop_values()
    assert desktop["SCRNSAVE.EXE"] == ("REG_SZ", INSTALLED_SAVER)
    assert desktop["ScreenSaveActive"] == ("REG_SZ", "1")


def test_the_saver_runs_from_the_path_that_windows_is_given(installed):
    # A red normal fountain, chosen as the dialog would store it.
    harness.reg_set(FountainEffect=2, FountainColor=2, FloorTexture=4, NrParticles=1)
    path = desktop_values()["SCRNSAVE.EXE"][1]
    saver = harness.Saver("/s", program=path)
    assert harness.wait_for_saver_window(), "no saver window"
    # Seven seconds for the fountain to fill, unless the saver ends before.
    harness.wait_until(lambda: not saver.running(), timeout=7)
    assert saver.running(), "the saver ended by itself"
    image = harness.screenshot(harness.BUILD_DIR / "installed-saver.png")
    # The jet rises above the picture's centre, red over the dark surround.
    red, green, blue = (harness.mean_brightness(band, (400, 60, 620, 340))
                        for band in image.split())
    assert red > 20 and red > 1.3 * max(green, blue), (red, green, blue)
    harness.key()
    assert saver.wait() == 0


def test_the_settings_shortcut_opens_the_dialog(installed):
    # As a click in the Start menu does: the shell resolves the shortcut.
    # start returns at once, and the dialog must not hold its output open.
    subprocess.run(["wine", "start", SHORTCUT], env=harness.environment(), timeout=60,
                   check=True, stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL,
                   stderr=subprocess.DEVNULL)
    title = harness.wait_until(dialog_title, timeout=30)
    assert title, "the dialog never showed"
    assert list(saver_processes().values()) == [INSTALLED_SAVER + " /c"]
    close_dialog(title)
    assert harness.wait_until(lambda: not saver_processes(),
                              timeout=harness.EXIT_ALLOWANCE), "the dialog stayed open"


def test_an_install_while_the_saver_runs_fails_instead_of_keeping_the_old_one(installed):
    saver = harness.Saver("/c", program=INSTALLED_SAVER)
    title = harness.wait_until(dialog_title, timeout=30)
    assert title, "the dialog never showed"
    # The running program's file cannot be replaced: the installer must say so.
    result = harness.wine(SETUP, "/S", timeout=120, check=False)
    assert result.returncode != 0, "a silent install reported success"
    close_dialog(title)
    assert saver.wait() == 0
    install()


def test_an_install_over_an_earlier_one_leaves_one_of_everything(installed):
    # An older release in place: other bytes, an older version in the entry.
    host_path(INSTALLED_SAVER).write_bytes(b"MZ an older saver")
    harness.wine("reg", "add", UNINSTALL_KEY, "/v", "DisplayVersion", "/d", "1.3", "/f")
    install()
    assert host_path(INSTALLED_SAVER).read_bytes() == harness.SCR.read_bytes()
    assert reg_values(UNINSTALL_KEY)["DisplayVersion"] == ("REG_SZ", harness.VERSION)

    install()
    assert entries_naming_lumivane() == [UNINSTALL_KEY.replace(
        "HKLM", "HKEY_LOCAL_MACHINE")]
    for folder in (r"C:\windows\system32", r"C:\windows\syswow64", r"C:\windows"):
        savers = [p.name for p in host_path(folder).iterdir() if "lumivane" in p.name.lower()]
        assert savers == (["Lumivane.scr"] if folder.endswith("system32") else []), folder
    shortcuts = [p.name for p in host_path(SHORTCUT).parent.iterdir()
                 if "lumivane" in p.name.lower()]
    assert shortcuts == ["Lumivane settings.lnk"]
    assert sorted(p.name for p in host_path(INSTALL_DIR).iterdir()) == [
        "LICENSE.txt", "README.txt", "Uninstall.exe"]


def test_the_quiet_uninstall_removes_everything_but_the_settings(installed):
    harness.reg_set(ShowFPS=1, NrParticles=2)
    before = desktop_values()
    assert before["SCRNSAVE.EXE"][1] == INSTALLED_SAVER

    uninstall()
    assert not host_path(INSTALLED_SAVER).exists()
    assert not host_path(SHORTCUT).exists()
    assert not host_path(INSTALL_DIR).exists()
    after = desktop_values()
    assert "SCRNSAVE.EXE" not in after
    before.pop("SCRNSAVE.EXE")
    assert after == before, "only the saver's name goes"
    assert harness.reg_dwords() == {"ShowFPS": 1, "NrParticles": 2}


@pytest.mark.parametrize("chosen, kept", [
    (r"C:\windows\system32\Ribbons.scr", True),
    (r"c:\WINDOWS\SYSTEM32\LUMIVANE.SCR", False),
], ids=["another saver", "Lumivane in other letters"])
def test_the_uninstaller_resets_the_screensaver_only_when_it_names_lumivane(
        installed, chosen, kept):
    harness.wine("reg", "add", DESKTOP_KEY, "/v", "SCRNSAVE.EXE", "/d", chosen, "/f")
    uninstall()
    value = desktop_values().get("SCRNSAVE.EXE")
    assert value == (("REG_SZ", chosen) if kept else None)


def start_saver_in_use(switch):
    """The installed saver running full screen (/s) or as its settings
    dialog (/c): either way its file is in use."""
    saver = harness.Saver(switch, program=INSTALLED_SAVER)
    if switch == "/s":
        assert harness.wait_for_saver_window(), "no saver window"
        return saver, None
    title = harness.wait_until(dialog_title, timeout=30)
    assert title, "the dialog never showed"
    return saver, title


def end_saver_in_use(saver, title):
    if title is None:
        harness.key()
    else:
        close_dialog(title)
    assert saver.wait() == 0


@pytest.mark.parametrize("switch", ["/s", "/c"], ids=["saver running", "dialog open"])
def test_a_silent_uninstall_while_the_saver_is_in_use_keeps_everything_and_fails(
        installed, switch):
    harness.reg_set(ShowFPS=1, NrParticles=0)
    saver, title = start_saver_in_use(switch)
    before = installed_state()
    assert before["entry"] and before["saver"] and "Uninstall.exe" in before["folder"]

    result = uninstall_in_place("/S")
    assert result.returncode == 2, (result.returncode, result.stderr)
    assert installed_state() == before

    # Once the saver has ended, the entry's own uninstall removes it all.
    end_saver_in_use(saver, title)
    uninstall()
    after = installed_state()
    assert (after["entry"], after["saver"], after["folder"], after["shortcut"]) == (
        None, None, None, False)
    assert "SCRNSAVE.EXE" not in after["desktop"]
    assert after["settings"] == {"ShowFPS": 1, "NrParticles": 0}, "the settings stay"


def test_an_uninstall_while_the_dialog_is_open_says_why_and_removes_nothing(installed):
    saver, title = start_saver_in_use("/c")
    before = installed_state()
    uninstaller = start_in_place_uninstall()
    try:
        confirm = harness.wait_until(lambda: next(iter(uninstaller_windows()), None),
                                     timeout=60)
        assert confirm, "the uninstaller never showed"
        # "Uninstall" on the confirmation page.
        assert harness.helper("window_probe", "press", confirm, 1).returncode == 0
        shown = harness.wait_until(message_box, timeout=60)
        assert shown, "no message"
        box_title, text = shown
        assert "C:\\windows\\system32\\Lumivane.scr is in use" in text
        assert "nothing has been removed" in text
        assert harness.helper("window_probe", "press", box_title, 1).returncode == 0
        # The page says the uninstall was aborted; Cancel ends it.
        page = harness.wait_until(lambda: next(
            (t for t, facts in uninstaller_windows().items()
             if any("Aborted" in c[2] for c in facts["children"])), None), timeout=30)
        assert page, "the uninstaller did not stop"
        assert harness.helper("window_probe", "press", page, IDCANCEL).returncode == 0
        assert uninstaller.wait(timeout=60) == 2
    finally:
        if uninstaller.poll() is None:
            uninstaller.kill()
    assert installed_state() == before
    end_saver_in_use(saver, title)
