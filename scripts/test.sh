#!/bin/sh
# The test command: installs what is missing, makes the release files with the
# packaging command, builds the test trees and runs every test: the native
# unit tests and the Linux program's end-to-end tests (under XScreenSaver, and
# its Debian package installed and removed), the fuzz targets' seed corpora,
# the Win32 and end-to-end tests under Wine (the installer among them, and the
# saver's picture held against the Linux program's), and last the checks of
# the release files: dist/ itself (lintian on the Debian package, the winget
# manifest), and two more releases of HEAD, signed with throwaway keys, from
# clones in other folders a minute apart, held byte for byte against each
# other. Ends with one line "Tests: N passed, N failed".
set -u
root=$(cd "$(dirname "$0")/.." && pwd)
sh "$root/scripts/install-deps.sh" || exit 1
mkdir -p "$root/build"

status=0
passed=0
failed=0

# The release as a person downloads it, made first so that the native tree
# can install the Debian package. A packaging command that fails counts as
# one failure.
echo "== packaging =="
if sh "$root/scripts/package.sh" >"$root/build/package.log" 2>&1; then
  packaged=1
else
  tail -n 40 "$root/build/package.log"
  echo "The packaging command failed"
  packaged=0
  failed=$((failed + 1))
  status=1
fi
deb=$(ls "$root"/dist/lumivane_*_amd64.deb 2>/dev/null | head -n 1)

# A tree that does not build counts as one failure, as a test that cannot run.
for tree in native fuzz win; do
  echo "== building $tree =="
  case "$tree" in
    native) set -- native "-DLUMIVANE_DEB=$deb" ;;
    win) set -- win "-DLUMIVANE_LINUX_PROGRAM=$root/build/native/lumivane" ;;
    *) set -- "$tree" ;;
  esac
  if ! sh "$root/scripts/build.sh" "$@" >"$root/build/$tree-build.log" 2>&1; then
    tail -n 40 "$root/build/$tree-build.log"
    echo "Building the $tree tree failed"
    failed=$((failed + 1))
    status=1
    continue
  fi
  echo "== $tree tests =="
  log="$root/build/$tree/ctest-summary.log"
  (cd "$root" && ctest --preset "$tree" -j 2) >"$log" 2>&1
  tail -n 25 "$log"
  line=$(grep -E 'tests passed, [0-9]+ tests failed out of [0-9]+' "$log" | tail -n 1)
  if [ -z "$line" ]; then
    echo "The $tree tests did not report a summary"
    failed=$((failed + 1))
    status=1
    continue
  fi
  f=$(echo "$line" | sed -E 's/.*, ([0-9]+) tests failed out of ([0-9]+).*/\1/')
  t=$(echo "$line" | sed -E 's/.*, ([0-9]+) tests failed out of ([0-9]+).*/\2/')
  passed=$((passed + t - f))
  failed=$((failed + f))
  [ "$f" -eq 0 ] || status=1
done

if [ "$packaged" -eq 1 ]; then
  echo "== release files =="
  log="$root/build/dist-tests.log"
  /usr/bin/python3 -m pytest -q -p no:cacheprovider "$root/tests/packaging" >"$log" 2>&1
  pytest_status=$?
  tail -n 25 "$log"
  summary=$(tail -n 1 "$log")
  p=$(echo "$summary" | grep -oE '[0-9]+ passed' | grep -oE '[0-9]+' || echo 0)
  f=$(echo "$summary" | grep -oE '[0-9]+ (failed|errors?)' | grep -oE '[0-9]+' |
      awk '{ n += $1 } END { print n + 0 }')
  if [ "$pytest_status" -ne 0 ] && [ "$f" -eq 0 ]; then
    echo "The release checks did not report a summary"
    f=1
  fi
  passed=$((passed + p))
  failed=$((failed + f))
  [ "$pytest_status" -eq 0 ] || status=1
fi

echo "Tests: $passed passed, $failed failed"
exit $status
