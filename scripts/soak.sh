#!/bin/sh
# soak.sh: runs the saver for half an hour (LUMIVANE_SOAK_SECONDS, 1800 by
# default) under Wine on a virtual display and prints its memory table. Builds
# the saver and the window probe of the win preset's tree first. The display
# and the Wine prefix live in build/win/soak, apart from the ones CTest makes,
# so a test run in the same tree is not disturbed.
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
build=$root/build/win
seconds=${LUMIVANE_SOAK_SECONDS:-1800}

LUMIVANE_TARGET="Lumivane window_probe" sh "$root/scripts/build.sh" win

run="$build/soak"
mkdir -p "$run"
stop() {
  sh "$root/tools/drive/wine-prefix.sh" stop "$run" || true
  sh "$root/tools/drive/xvfb.sh" stop "$run" || true
}
trap stop EXIT
trap 'exit 130' INT TERM
sh "$root/tools/drive/xvfb.sh" start "$run"
sh "$root/tools/drive/wine-prefix.sh" create "$run"

echo "Soak: $seconds s; samples are printed as they come"
status=0
PYTHONPATH="$root/tools" LUMIVANE_BUILD_DIR="$run" LUMIVANE_SCR="$build/Lumivane.scr" \
  LUMIVANE_HELPERS_DIR="$build/tests/e2e/helpers" LUMIVANE_SOURCE_DIR="$root" \
  LUMIVANE_SOAK_SECONDS="$seconds" \
  /usr/bin/python3 -m pytest -q -s -p no:cacheprovider "$root/tests/e2e/test_long_run.py" ||
  status=$?
echo
echo "Memory table ($run/soak-memory.txt):"
cat "$run/soak-memory.txt" 2>/dev/null || echo "(no samples were taken)"
exit $status
