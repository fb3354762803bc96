#!/bin/sh
# The test command: installs what is missing, builds the trees and runs every
# test: native unit tests, the fuzz targets' seed corpora, then the Win32 and
# end-to-end tests under Wine, and last the release files that the packaging
# command writes. Ends with one line "Tests: N passed, N failed".
set -u
root=$(cd "$(dirname "$0")/.." && pwd)
sh "$root/scripts/install-deps.sh" || exit 1

status=0
passed=0
failed=0
for tree in native fuzz win; do
  echo "== building $tree =="
  mkdir -p "$root/build"
  if ! sh "$root/scripts/build.sh" "$tree" >"$root/build/$tree-build.log" 2>&1; then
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
# The release as a person downloads it: the packaging command writes dist/,
# then its checks run. A packaging command that fails counts as one failure.
echo "== packaging =="
if sh "$root/scripts/package.sh" >"$root/build/package.log" 2>&1; then
  log="$root/build/dist-tests.log"
  /usr/bin/python3 -m pytest -q -p no:cacheprovider "$root/tests/packaging" >"$log" 2>&1
  pytest_status=$?
  tail -n 25 "$log"
  summary=$(tail -n 1 "$log")
  p=$(echo "$summary" | grep -oE '[0-9]+ passed' | grep -oE '[0-9]+' || echo 0)
  f=$(echo "$summary" | grep -oE '[0-9]+ (failed|errors?)' | grep -oE '[0-9]+' |
      awk '{ n += $1 } END { print n + 0 }')
  if [ "$pytest_status" -ne 0 ] && [ "$f" -eq 0 ]; then
    echo "The packaging checks did not report a summary"
    f=1
  fi
  passed=$((passed + p))
  failed=$((failed + f))
  [ "$pytest_status" -eq 0 ] || status=1
else
  tail -n 40 "$root/build/package.log"
  echo "The packaging command failed"
  failed=$((failed + 1))
  status=1
fi

echo "Tests: $passed passed, $failed failed"
exit $status
