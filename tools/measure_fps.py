#!/usr/bin/python3
"""Measures the saver's frame rate at the three particle counts (Low, Medium
and High: 512, 1024 and 1536 particles) on a 1024x768 virtual display, by
reading the saver's own frame counter off screenshots.

usage: measure_fps.py WINDOWS_BUILD_DIR [SECONDS]

Each count runs for 5 + SECONDS seconds (default 10): the first five let the
fountain fill, then the counter is read once a second. The display and the
Wine prefix are the ones make_screenshots.py makes, in
WINDOWS_BUILD_DIR/screenshots. Prints one line per count with the median,
lowest and highest reading and the machine's load average, which matters on
a software renderer.
"""

import os
import statistics
import sys
import time

import make_screenshots

COUNTS = [(0, "Low", 512), (1, "Medium", 1024), (2, "High", 1536)]
# A normal fountain in the middle of the floor: what most users see.
SETTINGS = dict(ShowFPS=1, FountainEffect=2, FountainColor=4, FloorTexture=5)
SETTLE_SECONDS = 5


def measure(harness, nr_particles, seconds):
    """The counter's readings over the run, and the load averages."""
    saver, start = make_screenshots.start_saver(harness, NrParticles=nr_particles, **SETTINGS)
    readings = []
    try:
        for second in range(seconds):
            make_screenshots.sleep_until(start + SETTLE_SECONDS + second)
            value = harness.read_fps(harness.grab())
            if value is not None:
                readings.append(value)
        load = os.getloadavg()
    finally:
        make_screenshots.stop_saver(harness, saver)
    return readings, load


def main(argv):
    if len(argv) not in (2, 3):
        print(__doc__.strip(), file=sys.stderr)
        return 2
    seconds = int(argv[2]) if len(argv) == 3 else 10
    print("processors: %d" % os.cpu_count())
    with make_screenshots.private_session(argv[1], "1024x768") as harness:
        for nr_particles, name, count in COUNTS:
            readings, load = measure(harness, nr_particles, seconds)
            if not readings:
                print("%-6s (%4d particles): no reading of the counter" % (name, count))
                continue
            print("%-6s (%4d particles): %5.1f fps median, %d to %d over %d readings; "
                  "load average %.2f %.2f %.2f"
                  % (name, count, statistics.median(readings), min(readings),
                     max(readings), len(readings), *load))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
