#!/usr/bin/python3
"""Frame rates of the saver against the bare reference program, on one display.

Usage: bench.py --win-tree DIR [--linux-program FILE] [--bench-binary FILE]
                [--repeats N] [--warmup SECONDS] [--window SECONDS]

DIR is a Windows build tree holding Lumivane.scr and
tools/reference/lumivane_reference.exe, whose Xvfb display (xvfb.display) and
Wine prefix (wineprefix/) are already up; scripts/bench.sh sets all of this up.
FILE is the Linux program (a release build), measured on the same display
beside the Windows saver with the same settings, and again under a headless
sway of 1024x768 (no X server) started here, in the same rounds.

Every frame rate comes from one source for every program: Mesa's HUD, hidden,
dumping frames per second once a second to a file. Beside it, the CPU time of
the whole process (renderer threads included) per frame, which depends far
less on what else the machine runs. The runs of the saver, the reference and
the empty frame are interleaved round by round; the saver is compared with
the reference run right after it, and the medians over the rounds are
reported. The time to the first frame is measured from outside: from the
moment the process is started until the middle of the screen stops being
black, polled straight from the X server, or under sway through grim (a
look every 20 ms or so). Last, the Linux program draws the floor alone, with
its default frame cap and with --delay 0, to show the cap at work.
"""

import argparse
import ctypes
import ctypes.util
import io
import json
import os
import pathlib
import shutil
import signal
import statistics
import subprocess
import sys
import tempfile
import time

from drive.runs import cpu_seconds, memory_status


# (name, NrParticles, particles)
SETTINGS = (("Low", 0, 512), ("Medium", 1, 1024), ("High", 2, 1536))
# The scene every run shows: "Normal fountain", red on metal, nothing
# changing at run time, the counter on (it is the saver's own readout).
FIXED_SETTINGS = dict(ShowFPS=1, DebugLog=0, ScreenMode=0, FountainEffect=2,
                      FountainColor=2, FloorTexture=2)
LINUX_OPTIONS = ["--fullscreen", "--fps", "--effect", "normal", "--color", "red",
                 "--floor", "metal", "--delay", "0"]
LINUX_PARTICLES = {0: "low", 1: "medium", 2: "high"}

HUD_PERIOD = 1  # seconds per dumped value
# Mean grey level (0..255) of the probed box: below DARK the screen is taken
# as empty, above SHOWN the first frame is on it. The saver's first frame
# puts the lit floor there (about 95); a black screen reads 0.
DARK = 4.0
SHOWN = 16.0


def log(text):
    print(text, file=sys.stderr, flush=True)


class ScreenProbe:
    """Reads a small box in the middle of screen 0 through Xlib: about a
    tenth of a millisecond per look, so a first frame is caught within a few
    milliseconds."""

    class _Funcs(ctypes.Structure):
        _fields_ = [(name, ctypes.c_void_p) for name in (
            "create_image", "destroy_image", "get_pixel", "put_pixel", "sub_image",
            "add_pixel")]

    class _XImage(ctypes.Structure):
        pass

    _XImage._fields_ = [
        ("width", ctypes.c_int), ("height", ctypes.c_int), ("xoffset", ctypes.c_int),
        ("format", ctypes.c_int), ("data", ctypes.POINTER(ctypes.c_ubyte)),
        ("byte_order", ctypes.c_int), ("bitmap_unit", ctypes.c_int),
        ("bitmap_bit_order", ctypes.c_int), ("bitmap_pad", ctypes.c_int),
        ("depth", ctypes.c_int), ("bytes_per_line", ctypes.c_int),
        ("bits_per_pixel", ctypes.c_int), ("red_mask", ctypes.c_ulong),
        ("green_mask", ctypes.c_ulong), ("blue_mask", ctypes.c_ulong),
        ("obdata", ctypes.c_void_p), ("f", _Funcs)]

    _Destroy = ctypes.CFUNCTYPE(ctypes.c_int, ctypes.POINTER(_XImage))
    ALL_PLANES = 0xFFFFFFFF
    Z_PIXMAP = 2

    def __init__(self, display, side=128):
        x = ctypes.CDLL(ctypes.util.find_library("X11"))
        x.XOpenDisplay.restype = ctypes.c_void_p
        x.XOpenDisplay.argtypes = [ctypes.c_char_p]
        x.XDefaultRootWindow.restype = ctypes.c_ulong
        x.XDefaultRootWindow.argtypes = [ctypes.c_void_p]
        x.XDisplayWidth.argtypes = [ctypes.c_void_p, ctypes.c_int]
        x.XDisplayHeight.argtypes = [ctypes.c_void_p, ctypes.c_int]
        x.XGetImage.restype = ctypes.POINTER(self._XImage)
        x.XGetImage.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_int,
                                ctypes.c_uint, ctypes.c_uint, ctypes.c_ulong, ctypes.c_int]
        self.x = x
        self.display = x.XOpenDisplay(display.encode())
        if not self.display:
            raise RuntimeError("cannot open X display " + display)
        self.root = x.XDefaultRootWindow(self.display)
        self.width = x.XDisplayWidth(self.display, 0)
        self.height = x.XDisplayHeight(self.display, 0)
        self.box = ((self.width - side) // 2, (self.height - side) // 2, side, side)

    def brightness(self):
        """Mean of the red, green and blue bytes over the box, 0 to 255."""
        image = self.x.XGetImage(self.display, self.root, *self.box, self.ALL_PLANES,
                                 self.Z_PIXMAP)
        if not image:
            return 0.0
        contents = image.contents
        data = ctypes.string_at(contents.data, contents.bytes_per_line * contents.height)
        self._Destroy(contents.f.destroy_image)(image)
        if contents.bits_per_pixel != 32:
            return sum(data) / len(data)
        # 32-bit pixels: three colour bytes and one unused.
        return (sum(data[0::4]) + sum(data[1::4]) + sum(data[2::4])) / (0.75 * len(data))

    def wait_for(self, condition, timeout):
        """The monotonic time at which condition(brightness) first held, or
        None after timeout seconds."""
        deadline = time.monotonic() + timeout
        while time.monotonic() < deadline:
            if condition(self.brightness()):
                return time.monotonic()
            time.sleep(0.002)
        return None

    def wait_dark(self, timeout=30.0):
        """Waits until the last run's window is gone from the middle of the
        screen; Wine takes a few seconds to tear a window down."""
        deadline = time.monotonic() + timeout
        while time.monotonic() < deadline:
            if self.wait_for(lambda value: value < DARK, deadline - time.monotonic()) is None:
                break
            if self.wait_for(lambda value: value >= DARK, 0.3) is None:
                return True
        return False


def peak_memory_kib(pid):
    """VmHWM of a live process, or None."""
    status = memory_status(pid)
    return status["VmHWM"] if status else None


class SwayProbe:
    """The Linux program under a headless sway of the same size as the X
    display, with no X server: sway and the program run as the test suite's
    unprivileged account (sway refuses root), the middle of the screen read
    through grim."""

    def __init__(self, program, width, height, side=128):
        os.environ["LUMIVANE_PROGRAM"] = str(pathlib.Path(program).resolve())
        os.environ["LUMIVANE_SANITIZED"] = "0"
        from drive import wayland as wayland_harness  # reads the environment above
        from PIL import Image
        self.h = wayland_harness
        self.image = Image
        # Black where no window is, as on the X display.
        self.sway = wayland_harness.Sway(config="output * bg #000000 solid_color\n"
                                                "output HEADLESS-1 mode %dx%d\n" % (width, height))
        self.box = "%d,%d %dx%d" % ((width - side) // 2, (height - side) // 2, side, side)

    def brightness(self):
        shot = subprocess.run(["grim", "-g", self.box, "-t", "ppm", "-"], env=self.sway.env(),
                              capture_output=True, **self.h.as_user())
        if shot.returncode != 0:
            return 0.0
        picture = self.image.open(io.BytesIO(shot.stdout))
        histogram = picture.convert("L").histogram()
        return sum(i * n for i, n in enumerate(histogram)) / max(1, sum(histogram))

    def wait_for(self, condition, timeout):
        deadline = time.monotonic() + timeout
        while time.monotonic() < deadline:
            if condition(self.brightness()):
                return time.monotonic()
        return None

    def grab(self):
        return self.sway.grab()

    def stop(self):
        self.h.end_all()


def windows_pid(path, timeout=30.0):
    """The Linux pid of the live Wine process running the program at path,
    waiting for Wine's loader to hand over to it; None if none appears."""
    deadline = time.monotonic() + timeout
    while True:
        pid = _find_windows_pid(str(path))
        if pid is not None or time.monotonic() > deadline:
            return pid
        time.sleep(0.05)


def _find_windows_pid(wanted):
    for entry in pathlib.Path("/proc").iterdir():
        if not entry.name.isdigit():
            continue
        try:
            command = (entry / "cmdline").read_bytes().split(b"\0")[0].decode(errors="replace")
        except OSError:
            continue
        # Wine may rewrite the arguments into one string after the path.
        if command == wanted or command.startswith(wanted + " "):
            return int(entry.name)
    return None


def hud_values(directory):
    path = pathlib.Path(directory) / "fps"
    if not path.exists():
        return []
    return [float(line) for line in path.read_text().split()]


def window_mean(values, warmup, window):
    """Mean of the dumped rates over the measured window, after warm-up."""
    chosen = values[warmup:warmup + window]
    return statistics.fmean(chosen) if len(chosen) == window else None


class Sampler:
    """CPU time of a running program over the measured window."""

    def __init__(self, pid):
        self.pid = pid
        self.cpu = []

    def sample_at(self, moment):
        time.sleep(max(0.0, moment - time.monotonic()))
        self.cpu.append(cpu_seconds(self.pid))

    def cpu_ms_per_frame(self, fps, window):
        if fps is None or len(self.cpu) != 2 or None in self.cpu:
            return None
        return (self.cpu[1] - self.cpu[0]) * 1000.0 / (fps * window)


class Bench:
    def __init__(self, args):
        self.args = args
        self.tree = pathlib.Path(args.win_tree).resolve()
        self.saver = self.tree / "Lumivane.scr"
        self.reference = self.tree / "tools" / "reference" / "lumivane_reference.exe"
        os.environ["LUMIVANE_BUILD_DIR"] = str(self.tree)
        os.environ["LUMIVANE_SCR"] = str(self.saver)
        from drive import wine as harness  # reads the environment above
        self.harness = harness
        self.display = harness.environment()["DISPLAY"].rsplit(".", 1)[0]
        self.probe = ScreenProbe(self.display)
        self.scratch = pathlib.Path(tempfile.mkdtemp(prefix="hud-", dir=self.tree))
        self.reference_facts = {}

    def environment(self, hud_dir):
        env = self.harness.environment()
        env.update(GALLIUM_HUD="fps", GALLIUM_HUD_VISIBLE="false",
                   GALLIUM_HUD_PERIOD=str(HUD_PERIOD), GALLIUM_HUD_DUMP_DIR=str(hud_dir))
        return env

    def _start(self, program, arguments, name, shows_picture=True, through_wine=True):
        """Starts a program on a dark screen and, when it draws a picture,
        waits for its first frame: (process, HUD directory, start time,
        seconds to the first frame or None)."""
        dark = self.probe.wait_dark()
        if not dark:
            log("  the screen stayed lit (grey level %.0f); no first-frame time this run"
                % self.probe.brightness())
        hud_dir = pathlib.Path(tempfile.mkdtemp(prefix=name + "-", dir=self.scratch))
        start = time.monotonic()
        command = ["wine"] if through_wine else []
        process = subprocess.Popen([*command, str(program), *arguments],
                                   env=self.environment(hud_dir), stdout=subprocess.PIPE,
                                   stderr=subprocess.DEVNULL, text=True)
        first = None
        if shows_picture:
            shown = self.probe.wait_for(lambda value: value > SHOWN, timeout=120)
            if shown is not None and dark:
                first = shown - start
        return process, hud_dir, start, first

    def run_saver(self, particles_setting):
        self.harness.reg_set(NrParticles=particles_setting, **FIXED_SETTINGS)
        started = self._start(self.saver, ["/s"], "saver")
        return self._measure_saver(started, lambda: windows_pid(self.saver), "saver")

    def run_linux(self, particles_setting):
        arguments = [*LINUX_OPTIONS, "--backend", "x11",
                     "--particles", LINUX_PARTICLES[particles_setting]]
        started = self._start(self.args.linux_program, arguments, "linux", through_wine=False)
        return self._measure_saver(started, lambda: started[0].pid, "Linux program")

    def run_linux_floor(self, capped):
        """The Linux program drawing the floor alone, far faster than 60
        frames a second uncapped: with its default --delay, which caps the
        rate, or with --delay 0."""
        arguments = [option for option in LINUX_OPTIONS if option not in ("--delay", "0")]
        arguments += ["--backend", "x11", "--particles", "none"]
        if not capped:
            arguments += ["--delay", "0"]
        started = self._start(self.args.linux_program, arguments, "linux", through_wine=False)
        return self._measure_saver(started, lambda: started[0].pid, "Linux program")

    def run_wayland(self, particles_setting):
        """The Linux program under sway, measured as on X: the HUD's rate,
        CPU per frame, first frame, peak memory and its own counter; ended
        by SIGTERM, its compositor having no keyboard to press."""
        a = self.args
        sway = self.sway_probe
        sway.wait_for(lambda value: value < DARK, timeout=30)
        hud_dir = sway.h.user_folder("hud-wayland-")
        env = dict(GALLIUM_HUD="fps", GALLIUM_HUD_VISIBLE="false",
                   GALLIUM_HUD_PERIOD=str(HUD_PERIOD), GALLIUM_HUD_DUMP_DIR=str(hud_dir))
        start = time.monotonic()
        program = sway.h.Program(sway.sway, *LINUX_OPTIONS, "--backend", "wayland",
                                 "--particles", LINUX_PARTICLES[particles_setting],
                                 log=False, env=env)
        shown = sway.wait_for(lambda value: value > SHOWN, timeout=120)
        first = shown - start if shown is not None else None
        window_start = start + (first if first is not None else 5.0) + a.warmup
        window_end = window_start + a.window
        sampler = Sampler(program.pid)
        sampler.sample_at(window_start)
        sampler.sample_at(window_end)
        counter = []
        for offset in (0.6, 1.6):
            time.sleep(max(0.0, window_end + offset - time.monotonic()))
            value = sway.h.read_fps(sway.grab())
            if value is not None:
                counter.append(value)
        time.sleep(max(0.0, window_end + 2.5 * HUD_PERIOD - time.monotonic()))
        memory = peak_memory_kib(program.pid)
        program.signal(signal.SIGTERM)
        if program.wait() is None:
            log("  the program under sway did not end on SIGTERM; killed")
        fps = window_mean(hud_values(hud_dir), a.warmup, a.window)
        program.stop()
        shutil.rmtree(hud_dir, ignore_errors=True)
        return dict(fps=fps, cpu=sampler.cpu_ms_per_frame(fps, a.window), first=first,
                    memory=memory, counter=statistics.median(counter) if counter else None)

    def _measure_saver(self, started, find_pid, what):
        """Frame rate, CPU per frame, first frame and peak memory of a saver
        started by _start, ended by a key after the measured window."""
        a = self.args
        process, hud_dir, start, first = started
        # The HUD's periods count from the first frame; when it was not seen,
        # allow a generous start-up.
        window_start = start + (first if first is not None else 5.0) + a.warmup
        window_end = window_start + a.window
        sampler = Sampler(find_pid())
        sampler.sample_at(window_start)
        sampler.sample_at(window_end)
        # The saver's own counter, read off the screen after the measured
        # window so that the reading costs the window nothing.
        counter = []
        read_fps = getattr(self.harness, "read_fps", None)
        if read_fps is not None:
            for offset in (0.6, 1.6):
                time.sleep(max(0.0, window_end + offset - time.monotonic()))
                value = read_fps(self.harness.grab())
                if value is not None:
                    counter.append(value)
        # Past the end of the window's last HUD period.
        time.sleep(max(0.0, window_end + 2.5 * HUD_PERIOD - time.monotonic()))
        memory = peak_memory_kib(sampler.pid)
        self.harness.key("space")
        try:
            process.wait(timeout=self.harness.EXIT_ALLOWANCE)
        except subprocess.TimeoutExpired:
            log("  the %s did not end on a key; killed (its HUD dump is lost)" % what)
            process.kill()
            process.wait()
        fps = window_mean(hud_values(hud_dir), a.warmup, a.window)
        return dict(fps=fps, cpu=sampler.cpu_ms_per_frame(fps, a.window), first=first,
                    memory=memory, counter=statistics.median(counter) if counter else None)

    def run_reference(self, arguments, shows_picture=True):
        a = self.args
        arguments = [*arguments, "--warmup", str(a.warmup),
                     "--seconds", str(a.window + 2.5 * HUD_PERIOD)]
        process, hud_dir, start, first = self._start(self.reference, arguments, "reference",
                                                     shows_picture)
        # An empty frame cannot be seen; its first one comes soon after start.
        window_start = start + (first if first is not None else 0.5) + a.warmup
        sampler = Sampler(windows_pid(self.reference))
        sampler.sample_at(window_start)
        sampler.sample_at(window_start + a.window)
        memory = None
        deadline = time.monotonic() + 120
        while process.poll() is None and time.monotonic() < deadline:
            memory = peak_memory_kib(sampler.pid) or memory
            time.sleep(0.25)
        try:
            output, _ = process.communicate(timeout=self.harness.EXIT_ALLOWANCE)
        except subprocess.TimeoutExpired:
            process.kill()
            output, _ = process.communicate()
        facts = dict(line.split("=", 1) for line in output.splitlines() if "=" in line)
        self.reference_facts.update(
            {key: facts[key] for key in ("renderer", "version") if key in facts})
        fps = window_mean(hud_values(hud_dir), a.warmup, a.window)
        own = float(facts["fps"]) if "fps" in facts else None
        own_first = (float(facts["first_frame_seconds"]) if "first_frame_seconds" in facts
                     else None)
        return dict(fps=fps, cpu=sampler.cpu_ms_per_frame(fps, a.window), own_fps=own,
                    first=first, own_first=own_first, memory=memory)


def median(results, key):
    values = [r[key] for r in results if r.get(key) is not None]
    return statistics.median(values) if values else None


def paired_ratio(numerators, denominators, key):
    """Median over the rounds of one run's figure over the other's in the
    same round: the two ran back to back, so a change of the machine's load
    between rounds cancels out."""
    ratios = [a[key] / b[key] for a, b in zip(numerators, denominators)
              if a.get(key) and b.get(key)]
    return statistics.median(ratios) if ratios else None


def spread(results, key):
    values = [r[key] for r in results if r.get(key) is not None]
    return (min(values), max(values)) if values else None


def native_figures(binary):
    """Update and Draw nanoseconds per particle by particle count, from the
    Google Benchmark binary (median of three repetitions)."""
    if not binary:
        return {}
    result = subprocess.run(
        [str(binary), "--benchmark_filter=BM_Update/.*/effect:0|BM_Draw",
         "--benchmark_repetitions=3", "--benchmark_report_aggregates_only=true",
         "--benchmark_min_time=0.3", "--benchmark_format=json"],
        capture_output=True, text=True, check=True)
    figures = {}
    for entry in json.loads(result.stdout)["benchmarks"]:
        if entry.get("aggregate_name") != "median":
            continue
        name = entry["run_name"]
        count = int(name.split("particles:")[1].split("/")[0])
        kind = "update" if name.startswith("BM_Update") else "draw"
        figures.setdefault(count, {})[kind] = entry["per_particle"] * 1e9
    return figures


def machine_description(bench):
    cpu = "unknown CPU"
    for line in pathlib.Path("/proc/cpuinfo").read_text().splitlines():
        if line.startswith("model name"):
            cpu = line.split(":", 1)[1].strip()
            break
    wine = subprocess.run(["wine", "--version"], capture_output=True, text=True,
                          env=bench.harness.environment()).stdout.strip()
    return cpu, os.cpu_count(), wine


def fmt(value, pattern):
    return "-" if value is None else pattern % value


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--win-tree", required=True)
    parser.add_argument("--bench-binary")
    parser.add_argument("--linux-program")
    parser.add_argument("--repeats", type=int, default=3)
    # Particles wait up to 4.5 s for their first birth, so the fountain is
    # full only after that; the warm-up must cover it.
    parser.add_argument("--warmup", type=int, default=6, help="whole seconds")
    parser.add_argument("--window", type=int, default=8, help="whole seconds")
    parser.add_argument("--json", help="also write every figure to this file")
    parser.add_argument("--no-wayland", action="store_true",
                        help="measure the Linux program on X only, not also under sway")
    args = parser.parse_args()

    bench = Bench(args)
    bench.sway_probe = None
    if args.linux_program and not args.no_wayland and shutil.which("sway"):
        bench.sway_probe = SwayProbe(args.linux_program, bench.probe.width, bench.probe.height)
    load_before = os.getloadavg()
    log("native particle benchmark...")
    native = native_figures(args.bench_binary)

    saver = {name: [] for name, _, _ in SETTINGS}
    linux = {name: [] for name, _, _ in SETTINGS}
    wayland = {name: [] for name, _, _ in SETTINGS}
    reference = {name: [] for name, _, _ in SETTINGS}
    empty = []
    for round_number in range(1, args.repeats + 1):
        for name, setting, particles in SETTINGS:
            log("round %d: saver at %s..." % (round_number, name))
            saver[name].append(bench.run_saver(setting))
            if args.linux_program:
                log("round %d: Linux program at %s..." % (round_number, name))
                linux[name].append(bench.run_linux(setting))
            if bench.sway_probe:
                log("round %d: Linux program under sway at %s..." % (round_number, name))
                wayland[name].append(bench.run_wayland(setting))
            log("round %d: reference with %d sprites..." % (round_number, particles))
            reference[name].append(bench.run_reference(["--sprites", str(particles)]))
        log("round %d: empty frame..." % round_number)
        empty.append(bench.run_reference(["--empty"], shows_picture=False))
    cap = {}
    if args.linux_program:
        for capped in (True, False):
            log("Linux program, floor alone, %s..." % ("default cap" if capped else "--delay 0"))
            cap["capped" if capped else "uncapped"] = bench.run_linux_floor(capped)
    load_after = os.getloadavg()
    bench.harness.reg_clear()
    shutil.rmtree(bench.scratch, ignore_errors=True)
    if bench.sway_probe:
        bench.sway_probe.stop()

    cpu, cores, wine = machine_description(bench)
    print("Machine:  %s, %d cores; %s; load average %.1f before, %.1f after" % (
        cpu, cores, wine, load_before[0], load_after[0]))
    print("Renderer: %s, OpenGL %s" % (bench.reference_facts.get("renderer", "?"),
                                        bench.reference_facts.get("version", "?")))
    print("Display:  Xvfb %dx%d, 24-bit; effect \"Normal fountain\", red on metal, no "
          "change at run time, FPS counter on" % (bench.probe.width, bench.probe.height))
    print("Method:   Mesa HUD frames per second, %d s warm-up, mean over %d s, median of %d "
          "rounds (min-max in brackets); CPU ms per frame of the whole process over the "
          "same window; ratio: the saver's speed over the reference's run just after it "
          "(1 = as fast), median over the rounds"
          % (args.warmup, args.window, args.repeats))
    print()
    layout = "%-20s %19s %6s %7s %6s %9s %5s %8s %7s"
    header = layout % ("", "frames/s", "ratio", "CPU ms", "ratio", "1st frame", "MiB",
                       "update", "draw")
    print(header)
    print(layout % ("", "", "", "/frame", "", "s", "peak", "ns/part", "ns/part"))
    print("-" * len(header))

    def row(label, results, reference_results=None, count=None):
        fps = median(results, "fps")
        cpu_ms = median(results, "cpu")
        fps_ratio = cpu_ratio = None
        if reference_results is not None:
            fps_ratio = paired_ratio(results, reference_results, "fps")
            cpu_ratio = paired_ratio(reference_results, results, "cpu")
        low_high = spread(results, "fps")
        fps_text = fmt(fps, "%.1f") + (" [%.1f-%.1f]" % low_high if low_high else "")
        memory = median(results, "memory")
        per_particle = native.get(count, {}) if count else {}
        print(layout % (
            label, fps_text, fmt(fps_ratio, "%.2f"), fmt(cpu_ms, "%.1f"),
            fmt(cpu_ratio, "%.2f"), fmt(median(results, "first"), "%.2f"),
            fmt(None if memory is None else memory / 1024, "%.0f"),
            fmt(per_particle.get("update"), "%.2f"), fmt(per_particle.get("draw"), "%.1f")))
        return fps_ratio, cpu_ratio

    figures = {"settings": {}}
    for name, _, particles in SETTINGS:
        fps_ratio, cpu_ratio = row("saver %s (%d)" % (name, particles), saver[name],
                                   reference[name], particles)
        linux_ratios = (None, None)
        if linux[name]:
            linux_ratios = row("Linux %s (%d)" % (name, particles), linux[name],
                               reference[name])
        if wayland[name]:
            row("sway %s (%d)" % (name, particles), wayland[name], reference[name])
        row("reference %d" % particles, reference[name])
        figures["settings"][name] = dict(saver=saver[name], linux=linux[name],
                                         wayland=wayland[name],
                                         reference=reference[name],
                                         fps_ratio=fps_ratio, cpu_ratio=cpu_ratio,
                                         linux_fps_ratio=linux_ratios[0],
                                         linux_cpu_ratio=linux_ratios[1],
                                         native=native.get(particles))
    row("empty frame", empty)
    own = [median(reference[name], "own_fps") for name, _, _ in SETTINGS]
    print()
    if any(linux.values()):
        print("Linux program over the Windows saver in the same round (frames/s; CPU ms per "
              "frame, saver over Linux): " + ", ".join(
                  "%s %s; %s" % (name, fmt(paired_ratio(linux[name], saver[name], "fps"), "%.2f"),
                                 fmt(paired_ratio(saver[name], linux[name], "cpu"), "%.2f"))
                  for name, _, _ in SETTINGS))
    if any(wayland.values()):
        print("Linux program under sway over the same on Xvfb in the same round (frames/s; "
              "CPU ms per frame, X over sway; first frame, sway over X): " + ", ".join(
                  "%s %s; %s; %s" % (
                      name, fmt(paired_ratio(wayland[name], linux[name], "fps"), "%.2f"),
                      fmt(paired_ratio(linux[name], wayland[name], "cpu"), "%.2f"),
                      fmt(paired_ratio(wayland[name], linux[name], "first"), "%.2f"))
                  for name, _, _ in SETTINGS))
        print("Own counters under sway just after the window: " + ", ".join(
            "%s %s" % (name, fmt(median(wayland[name], "counter"), "%.0f"))
            for name, _, _ in SETTINGS))
    if cap:
        print("Linux program drawing the floor alone on Xvfb: %s frames/s with its default "
              "--delay (a cap of about 60), %s with --delay 0" % (
                  fmt(cap["capped"]["fps"], "%.1f"), fmt(cap["uncapped"]["fps"], "%.1f")))
    counters = [median(saver[name], "counter") for name, _, _ in SETTINGS]
    if any(value is not None for value in counters):
        print("Saver's own on-screen counter just after the window: " +
              ", ".join("%s %s" % (name, fmt(value, "%.0f"))
                        for (name, _, _), value in zip(SETTINGS, counters)))
    print("Reference's own count of frames/s (cross-check of the HUD): " +
          ", ".join("%s %s" % (name, fmt(value, "%.1f"))
                    for (name, _, _), value in zip(SETTINGS, own)) +
          ", empty " + fmt(median(empty, "own_fps"), "%.1f"))
    own_first = [median(reference[name], "own_first") for name, _, _ in SETTINGS]
    print("Reference's own seconds from process creation to its first frame: " +
          ", ".join("%s %s" % (name, fmt(value, "%.2f"))
                    for (name, _, _), value in zip(SETTINGS, own_first)) +
          ", empty " + fmt(median(empty, "own_first"), "%.2f"))
    figures.update(empty=empty, cap=cap, machine=dict(cpu=cpu, cores=cores, wine=wine,
                                             load=[load_before[0], load_after[0]],
                                             **bench.reference_facts))
    if args.json:
        pathlib.Path(args.json).write_text(json.dumps(figures, indent=1))


if __name__ == "__main__":
    main()
