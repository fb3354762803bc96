#!/bin/sh
# soak.sh [WIN_BUILD_DIR]: runs the saver for half an hour (LUMIVANE_SOAK_SECONDS,
# 1800 by default) under Wine on a virtual display and prints its memory
# table. Builds the saver and the window probe first if needed. The display
# and the Wine prefix live in WIN_BUILD_DIR/soak (default build/win/soak), apart
# from the ones CTest makes, so a test run in the same tree is not disturbed.
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$root/build/win}
seconds=${LUMIVANE_SOAK_SECONDS:-1800}

if [ ! -f "$build/CMakeCache.txt" ]; then
  cmake -S "$root" -B "$build" -G Ninja \
    -DCMAKE_TOOLCHAIN_FILE="$root/cmake/mingw-w64-x86_64.cmake" >/dev/null
fi
cmake --build "$build" --target Lumivane window_probe -j "$(nproc 2>/dev/null || echo 2)"
build=$(cd "$build" && pwd)

run="$build/soak"
mkdir -p "$run"
stop() {
  sh "$root/tests/support/wine-prefix.sh" stop "$run" || true
  sh "$root/tests/support/xvfb.sh" stop "$run" || true
}
trap stop EXIT
trap 'exit 130' INT TERM
sh "$root/tests/support/xvfb.sh" start "$run"
sh "$root/tests/support/wine-prefix.sh" create "$run"

echo "Soak: $seconds s; samples are printed as they come"
status=0
LUMIVANE_BUILD_DIR="$run" LUMIVANE_SCR="$build/Lumivane.scr" \
  LUMIVANE_HELPERS_DIR="$build/tests/e2e/helpers" LUMIVANE_SOURCE_DIR="$root" \
  LUMIVANE_SOAK_SECONDS="$seconds" \
  /usr/bin/python3 -m pytest -q -s -p no:cacheprovider "$root/tests/e2e/test_long_run.py" ||
  status=$?
echo
echo "Memory table ($run/soak-memory.txt):"
cat "$run/soak-memory.txt" 2>/dev/null || echo "(no samples were taken)"
exit $status
