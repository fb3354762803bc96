#!/bin/sh
# The benchmark command: builds the saver, the bare reference program, the
# Linux program and the native particle benchmark in trees of their own
# (LUMIVANE_BENCH_DIR, by default build/bench), then measures them on one
# virtual 1024x768 display with a fresh Wine prefix and prints a table of
# frame rates, start-up times, peak memory and the per-particle cost of the
# particle system.
# Options go to tools/bench.py: --repeats N, --warmup SECONDS, --window SECONDS.
set -e
root=$(cd "$(dirname "$0")/.." && pwd)
out=${LUMIVANE_BENCH_DIR:-$root/build/bench}
jobs=$(nproc 2>/dev/null || echo 2)

sh "$root/scripts/install-deps.sh"

echo "Building in $out ..."
mkdir -p "$out"
cmake -S "$root" -B "$out/win" -G Ninja \
  -DCMAKE_TOOLCHAIN_FILE="$root/cmake/mingw-w64-x86_64.cmake" >/dev/null
cmake --build "$out/win" -j "$jobs" --target Lumivane reference >/dev/null
# Timings mean something only without the sanitizers of the test tree.
cmake -S "$root" -B "$out/native" -G Ninja \
  -DLUMIVANE_SANITIZE=OFF -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$out/native" -j "$jobs" --target bench_particles lumivane >/dev/null

sh "$root/tests/support/xvfb.sh" start "$out/win" 1024x768 >/dev/null
trap 'sh "$root/tests/support/wine-prefix.sh" stop "$out/win"; sh "$root/tests/support/xvfb.sh" stop "$out/win"' EXIT
echo "Creating a Wine prefix ..."
sh "$root/tests/support/wine-prefix.sh" create "$out/win" >/dev/null

/usr/bin/python3 "$root/tools/bench.py" --win-tree "$out/win" \
  --bench-binary "$out/native/tests/bench/bench_particles" \
  --linux-program "$out/native/lumivane" \
  --json "$out/bench-results.json" "$@"
echo "Every figure: $out/bench-results.json"
