"""lumivane's command line as a user meets it: --help and --version need no
display, and every bad option or value is refused in one line with exit code
2 before any window is made."""

import subprocess

import pytest

import x11_harness as h


def run_without_display(*args):
    env = h.environment()
    del env["DISPLAY"]  # so that any attempt at a window would fail otherwise
    return subprocess.run([str(h.PROGRAM), *args], env=env, capture_output=True, text=True,
                          timeout=h.EXIT_ALLOWANCE)


def test_help_and_version_work_without_a_display():
    help_run = run_without_display("--help")
    assert help_run.returncode == 0 and help_run.stderr == ""
    for option in ("--root", "--window-id ID", "--effect EFFECT", "--delay MICROSECONDS"):
        assert option in help_run.stdout
    version = run_without_display("-version")
    assert version.returncode == 0 and version.stderr == ""
    assert version.stdout.startswith("Lumivane v")


BAD = [
    (["--bogus"], "unknown option '--bogus' (try --help)"),
    (["-window"], "unknown option '-window' (try --help)"),
    (["fountain"], "unexpected argument 'fountain' (try --help)"),
    (["--effect"], "--effect needs a value (try --help)"),
    (["--effect", "rainbow"], "'rainbow' is not a value of --effect (change, random, normal, "
                              "spinning, triple, free-flying, shower, spiral)"),
    (["-color", "pink"], "'pink' is not a value of --color (change, random, red, green, "
                         "blue, white)"),
    (["--floor=marble"], "'marble' is not a value of --floor (change, random, metal, stone, "
                         "stone2, wood)"),
    (["--particles", "lots"], "'lots' is not a value of --particles (none, low, medium, high)"),
    (["--fps=yes"], "--fps takes no value"),
    (["--delay", "fast"], "'fast' is not a delay for --delay (0 to 10000000 microseconds)"),
    (["-delay", "-20"], "'-20' is not a delay for --delay (0 to 10000000 microseconds)"),
    (["--geometry", "wide"], "'wide' is not a size for --geometry (WIDTHxHEIGHT, 1 to 16384 "
                             "each)"),
    (["--window-id", "window"], "'window' is not a window id for --window-id"),
    (["--window-id"], "--window-id needs a value (try --help)"),
    (["--debug-log"], "--debug-log needs a value (try --help)"),
    (["--root", "--fullscreen"], "--root and --fullscreen cannot be used together"),
    (["--root", "--geometry", "800x600"], "--geometry sizes a window of its own; it cannot "
                                          "be used with --root"),
]


@pytest.mark.parametrize("args,message", BAD, ids=[" ".join(a) for a, _ in BAD])
def test_a_bad_option_is_refused_in_one_line_before_any_window(args, message):
    result = run_without_display(*args)
    assert result.returncode == 2
    assert result.stderr == "lumivane: " + message + "\n"
    assert result.stdout == ""
