#!/bin/sh
# build.sh native|win|fuzz|release-linux [cmake configure options]: configures
# and builds one tree under build/; with LUMIVANE_TARGET set, only that target.
# release-linux is what is shipped for Linux: optimised, no sanitizers, no tests.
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
  release-linux)
    set -- -G Ninja -DCMAKE_BUILD_TYPE=Release -DLUMIVANE_SANITIZE=OFF -DBUILD_TESTING=OFF "$@"
    ;;
  *) echo "usage: $0 native|win|fuzz|release-linux [configure options]" >&2; exit 2 ;;
esac
cmake -S "$root" -B "$root/build/$tree" "$@" >/dev/null
cmake --build "$root/build/$tree" -j "$(nproc 2>/dev/null || echo 2)" \
  ${LUMIVANE_TARGET:+--target "$LUMIVANE_TARGET"}
