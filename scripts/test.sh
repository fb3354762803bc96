#!/bin/sh
# The test command: installs what is missing, builds the trees and runs every
# test: native unit tests and the Linux program's end-to-end tests, the fuzz
# targets' seed corpora, then the Win32 and end-to-end tests under Wine (which
# compare the saver's picture with the Linux program's). Ends with one line
# "Tests: N passed, N failed".
set -u
root=$(cd "$(dirname "$0")/.." && pwd)
sh "$root/scripts/install-deps.sh" || exit 1

status=0
passed=0
failed=0
for tree in native fuzz win; do
  echo "== building $tree =="
  mkdir -p "$root/build"
  set -- "$tree"
  [ "$tree" = win ] && set -- win "-DLUMIVANE_LINUX_PROGRAM=$root/build/native/lumivane"
  if ! sh "$root/scripts/build.sh" "$@" >"$root/build/$tree-build.log" 2>&1; then
    tail -n 40 "$root/build/$tree-build.log"
    echo "Building the $tree tree failed"
    status=1
    continue
  fi
  echo "== $tree tests =="
  log="$root/build/$tree/ctest-summary.log"
  (cd "$root/build/$tree" && ctest --output-on-failure -j 2) >"$log" 2>&1
  tail -n 25 "$log"
  line=$(grep -E 'tests passed, [0-9]+ tests failed out of [0-9]+' "$log" | tail -n 1)
  if [ -z "$line" ]; then
    echo "The $tree tests did not report a summary"
    status=1
    continue
  fi
  f=$(echo "$line" | sed -E 's/.*, ([0-9]+) tests failed out of ([0-9]+).*/\1/')
  t=$(echo "$line" | sed -E 's/.*, ([0-9]+) tests failed out of ([0-9]+).*/\2/')
  passed=$((passed + t - f))
  failed=$((failed + f))
  [ "$f" -eq 0 ] || status=1
done
echo "Tests: $passed passed, $failed failed"
exit $status
