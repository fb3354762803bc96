"""The saver left running at its heaviest: 1536 particles, a scene change every
20 seconds and the frame counter on. Every sample must find it alive and
drawing, its memory must settle, and a key must still end it with exit code 0.

LUMIVANE_SOAK_SECONDS sets the length (60 by default; scripts/soak.sh runs
1800). The table of samples is printed and written to soak-memory.txt in the
build tree."""

import os
import time

import pytest
from PIL import ImageChops

from drive import wine as harness
from drive.runs import cpu_seconds

SECONDS = float(os.environ.get("LUMIVANE_SOAK_SECONDS", "60"))
# Every 10 s in the short run, every minute in a half-hour one.
INTERVAL = max(10.0, SECONDS / 30)
SAMPLES = max(2, int(SECONDS // INTERVAL))

# Memory grows while the run warms up: Mesa compiles code for each drawing
# state the first time a scene change brings it, and the C heap finds its
# working size. Measured with one rasterizer thread: 4 to 6 MB in the first
# minute, then steps of 0.5 to 1.5 MB at random scene changes until about
# the tenth minute, then flat to within 50 kB. Through the warm-up the bound
# only catches a gross leak (a few kB a frame at this frame rate passes it
# within a minute); after it, 2 MB over twenty minutes catches about 100 kB
# a minute.
WARM_UP_SECONDS = 600
WARM_UP_ALLOWANCE_KB = 16 * 1024
SETTLED_ALLOWANCE_KB = 2 * 1024
TABLE = harness.BUILD_DIR / "soak-memory.txt"


@pytest.fixture(autouse=True)
def one_rasterizer_thread(monkeypatch):
    """Mesa's rasterizer threads keep frames in flight whose size depends on
    their timing; the C heap then ratchets up by tens of MB over half an hour
    and hides any growth of the saver's own. Drawing on the saver's thread
    keeps Mesa's share steady."""
    monkeypatch.setenv("LP_NUM_THREADS", "0")


def changed(before, timeout=5.0):
    """The screen once it differs from before, or None if no new picture
    comes within timeout seconds."""
    deadline = time.monotonic() + timeout
    while True:
        now = harness.grab()
        if ImageChops.difference(now, before).getbbox():
            return now
        if time.monotonic() > deadline:
            return None
        time.sleep(0.2)


class Table:
    """Rows printed as they come and kept in a file, so a run cut short still
    leaves its figures."""

    def __init__(self):
        self.lines = []
        self.add("%8s %10s %10s %14s %15s %6s %8s" % (
            "time/s", "VmRSS/kB", "VmHWM/kB", "RSS-first/kB", "RSS-settled/kB", "CPU%",
            "drawing"))

    def add(self, line):
        self.lines.append(line)
        print(line, flush=True)
        TABLE.write_text("\n".join(self.lines) + "\n")


def test_a_long_run_keeps_its_memory_and_still_ends_on_a_key():
    harness.reg_set(ShowFPS=1, NrParticles=2, FountainEffect=0, FountainColor=0,
                    FloorTexture=0)
    # Keys reach the window under the pointer; put it there before the start,
    # since moving it later would end the saver.
    harness.xdotool("mousemove", 500, 400)
    saver = harness.Saver("/s")
    assert harness.wait_for_saver_window(), "the saver window never showed"
    pid = harness.windows_process(saver)
    assert pid, "no Windows process for the saver"

    table = Table()
    table.add("# %g s at High, change at run time, samples every %g s, warm-up %d s, "
              "Windows pid %d" % (SECONDS, INTERVAL, WARM_UP_SECONDS, pid))
    start = time.monotonic()
    previous = harness.grab()
    cpu = cpu_seconds(pid)
    samples = []
    settled = []
    for n in range(1, SAMPLES + 1):
        time.sleep(max(0.0, start + n * INTERVAL - time.monotonic()))
        elapsed = time.monotonic() - start
        memory = harness.memory_status(pid)
        assert memory is not None and saver.running(), "the saver ended after %d s" % elapsed
        cpu, cpu_before = cpu_seconds(pid), cpu
        picture = changed(previous)
        if picture is None:
            previous.save(harness.BUILD_DIR / "soak-still.png")
        samples.append(memory)
        if elapsed >= WARM_UP_SECONDS:
            settled.append(memory)
        table.add("%8.0f %10d %10d %14d %15s %6.0f %8s" % (
            elapsed, memory["VmRSS"], memory["VmHWM"], memory["VmRSS"] - samples[0]["VmRSS"],
            "%d" % (memory["VmRSS"] - settled[0]["VmRSS"]) if settled else "-",
            100 * (cpu - cpu_before) / INTERVAL, "yes" if picture else "NO"))
        if picture is None:
            harness.key("space")
            pytest.fail("the picture stood still after %d s (soak-still.png in the build tree); "
                        "a key then gave exit code %s" % (elapsed, saver.wait()))
        previous = picture
        assert harness.saver_window().get("visible") == "1", "the saver window is gone"

    harness.key("space")
    assert saver.wait() == 0

    def growth(base, later):
        return (max(s["VmRSS"] for s in later) - base["VmRSS"],
                later[-1]["VmHWM"] - base["VmHWM"])

    rss, hwm = growth(samples[0], samples[1:])
    table.add("# after the first sample: VmRSS %+d kB, VmHWM %+d kB (allowed %d kB)"
              % (rss, hwm, WARM_UP_ALLOWANCE_KB))
    assert rss <= WARM_UP_ALLOWANCE_KB and hwm <= WARM_UP_ALLOWANCE_KB, "\n".join(table.lines)
    if len(settled) >= 2:
        rss, hwm = growth(settled[0], settled[1:])
        table.add("# after the warm-up: VmRSS %+d kB, VmHWM %+d kB (allowed %d kB)"
                  % (rss, hwm, SETTLED_ALLOWANCE_KB))
        assert rss <= SETTLED_ALLOWANCE_KB and hwm <= SETTLED_ALLOWANCE_KB, \
            "\n".join(table.lines)
    else:
        table.add("# too short for a check after the warm-up")
