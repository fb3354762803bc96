#!/bin/sh
# The packaging command: builds release trees of its own (optimised,
# stripped, no tests) beside the test trees and writes what is published to
# dist/: the Debian package of the Linux program, the Windows installer and
# zip, and SHA256SUMS over every file there.
# Each platform is one step that leaves its files in dist/.
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
dist="$root/dist"
jobs=$(nproc 2>/dev/null || echo 2)

sh "$root/scripts/install-deps.sh"

# release_tree NAME: configures build/release-NAME through its preset and
# prints the project version it was configured with.
release_tree() {
  tree="$root/build/release-$1"
  (cd "$root" && cmake --preset "release-$1" >/dev/null)
  sed -n 's/^#define LUMIVANE_VERSION "\(.*\)"$/\1/p' "$tree/generated/base/version.h"
}

windows_release() {
  version=$(release_tree win)
  tree="$root/build/release-win"
  echo "Building the Windows release $version in $tree ..."
  cmake --build "$tree" -j "$jobs" --target installer windows_zip
  cp "$tree/Lumivane-$version-setup.exe" "$tree/Lumivane-$version-win64.zip" "$dist/"
}

linux_release() {
  version=$(release_tree linux)
  tree="$root/build/release-linux"
  echo "Building the Linux release $version in $tree ..."
  cmake --build "$tree" -j "$jobs" --target lumivane lumivane_man_page
  (cd "$tree" && cpack -G DEB >/dev/null)
  cp "$tree/lumivane_${version}_amd64.deb" "$dist/"
}

rm -rf "$dist"
mkdir -p "$dist"
linux_release
windows_release

# Over whatever the steps above left in dist/.
sums="$root/build/SHA256SUMS.new"
(cd "$dist" && sha256sum -- *) >"$sums"
mv "$sums" "$dist/SHA256SUMS"
echo "Release files in $dist:"
(cd "$dist" && ls -l)
