#!/bin/sh
# build.sh native|win [cmake --build options]: configures and builds one tree
# under build/.
set -e
root=$(cd "$(dirname "$0")/.." && pwd)
tree=$1
shift || true
case "$tree" in
  native) set -- -G Ninja "$@" ;;
  win) set -- -G Ninja -DCMAKE_TOOLCHAIN_FILE="$root/cmake/mingw-w64-x86_64.cmake" "$@" ;;
  *) echo "usage: $0 native|win" >&2; exit 2 ;;
esac
cmake -S "$root" -B "$root/build/$tree" "$@" >/dev/null
cmake --build "$root/build/$tree" -j "$(nproc 2>/dev/null || echo 2)"
