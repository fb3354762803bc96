#!/bin/sh
# build.sh native|win|fuzz [cmake configure options]: configures and builds
# one tree under build/; with LUMIVANE_TARGET set, only that target.
set -e
root=$(cd "$(dirname "$0")/.." && pwd)
tree=$1
shift || true
case "$tree" in
  native) set -- -G Ninja "$@" ;;
  win) set -- -G Ninja -DCMAKE_TOOLCHAIN_FILE="$root/cmake/mingw-w64-x86_64.cmake" "$@" ;;
  fuzz)
    export CC=clang CXX=clang++
    set -- -G Ninja -DLUMIVANE_FUZZ=ON -DBUILD_TESTING=OFF "$@"
    ;;
  *) echo "usage: $0 native|win|fuzz [configure options]" >&2; exit 2 ;;
esac
cmake -S "$root" -B "$root/build/$tree" "$@" >/dev/null
cmake --build "$root/build/$tree" -j "$(nproc 2>/dev/null || echo 2)" \
  ${LUMIVANE_TARGET:+--target "$LUMIVANE_TARGET"}
