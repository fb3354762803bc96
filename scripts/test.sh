#!/bin/sh
# The test command: installs what is missing, builds both trees and runs every
# test (native unit tests, then the Win32 and end-to-end tests under Wine).
set -u
root=$(cd "$(dirname "$0")/.." && pwd)
sh "$root/scripts/install-deps.sh" || exit 1
sh "$root/scripts/build.sh" native || exit 1
sh "$root/scripts/build.sh" win || exit 1

status=0
summary=""
for tree in native win; do
  echo "== $tree tests =="
  log="$root/build/$tree/ctest-summary.log"
  (cd "$root/build/$tree" && ctest --output-on-failure -j 2) | tee "$log"
  grep -q "100% tests passed" "$log" || status=1
  summary="$summary$(grep -E '^[0-9]+% tests passed' "$log")
"
done
passed=0
failed=0
for tree in native win; do
  line=$(grep -E 'tests passed, [0-9]+ tests failed out of [0-9]+' "$root/build/$tree/ctest-summary.log" | tail -n 1)
  f=$(echo "$line" | sed -E 's/.*, ([0-9]+) tests failed out of ([0-9]+).*/\1/')
  t=$(echo "$line" | sed -E 's/.*, ([0-9]+) tests failed out of ([0-9]+).*/\2/')
  [ -n "$t" ] || { status=1; continue; }
  passed=$((passed + t - f))
  failed=$((failed + f))
done
printf '%s' "$summary"
echo "Tests: $passed passed, $failed failed"
exit $status
