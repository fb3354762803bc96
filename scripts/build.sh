#!/bin/sh
# build.sh PRESET [configure options]: configures and builds one tree,
# build/PRESET, through its preset in CMakePresets.json (cmake --list-presets
# lists them); with LUMIVANE_TARGET set, only those targets (separated by
# spaces).
set -e
root=$(cd "$(dirname "$0")/.." && pwd)
if [ $# -lt 1 ]; then
  echo "usage: $0 PRESET [configure options]" >&2
  exit 2
fi
preset=$1
shift
cd "$root"
cmake --preset "$preset" "$@" >/dev/null
cmake --build --preset "$preset" -j "$(nproc 2>/dev/null || echo 2)" \
  ${LUMIVANE_TARGET:+--target $LUMIVANE_TARGET}
