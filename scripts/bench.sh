#!/bin/sh
# The benchmark command: builds what ships (the release-win and release-linux
# presets: the saver and the Linux program, and the bare reference program
# beside the saver) and the native particle benchmark (the bench preset),
# then measures them on one virtual 1024x768 display with a fresh Wine prefix
# and prints a table of frame rates, start-up times, peak memory and the
# per-particle cost of the particle system.
# Options go to tools/bench.py: --repeats N, --warmup SECONDS, --window SECONDS.
set -e
root=$(cd "$(dirname "$0")/.." && pwd)
out=$root/build/release-win

sh "$root/scripts/install-deps.sh"

echo "Building the release trees and the benchmark ..."
LUMIVANE_TARGET="Lumivane reference" sh "$root/scripts/build.sh" release-win >/dev/null
LUMIVANE_TARGET=lumivane sh "$root/scripts/build.sh" release-linux >/dev/null
LUMIVANE_TARGET=bench_particles sh "$root/scripts/build.sh" bench >/dev/null

sh "$root/tools/drive/xvfb.sh" start "$out" 1024x768 >/dev/null
trap 'sh "$root/tools/drive/wine-prefix.sh" stop "$out"; sh "$root/tools/drive/xvfb.sh" stop "$out"' EXIT
echo "Creating a Wine prefix ..."
sh "$root/tools/drive/wine-prefix.sh" create "$out" >/dev/null

/usr/bin/python3 "$root/tools/bench.py" --win-tree "$out" \
  --bench-binary "$root/build/bench/tests/bench/bench_particles" \
  --linux-program "$root/build/release-linux/lumivane" \
  --json "$root/build/bench/bench-results.json" "$@"
echo "Every figure: $root/build/bench/bench-results.json"
