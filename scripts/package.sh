#!/bin/sh
# The packaging command: builds release trees of its own (optimised,
# stripped, no tests) beside the test trees and writes what is published to
# dist/: the Debian package of the Linux program, the Windows installer and
# zip, the winget manifest, and SHA256SUMS over every file there.
# Each platform is one step that leaves its files in dist/.
#
# The same commit makes the same bytes, in any folder at any time: every time
# stamped into dist/ is SOURCE_DATE_EPOCH, by default the last commit's time.
# Outside a git checkout (a source archive) SOURCE_DATE_EPOCH must be given.
#
# Signing, only when asked for:
#   LUMIVANE_SIGN_PKCS12         PKCS#12 file that signs Lumivane.scr, the
#                                installer and the uninstaller (Authenticode)
#   LUMIVANE_SIGN_PASSWORD_FILE  file that holds its password
#   LUMIVANE_SIGN_TIMESTAMP_URL  optional RFC 3161 time-stamping server
#   LUMIVANE_GPG_KEY             GnuPG key that signs SHA256SUMS (SHA256SUMS.asc)
# LUMIVANE_RELEASE_URL is where the installer will be downloaded from, for
# the winget manifest.
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
dist="$root/dist"
jobs=$(nproc 2>/dev/null || echo 2)
release_url=${LUMIVANE_RELEASE_URL:-https://www.teskaldi.example/lumivane/download}

sh "$root/scripts/install-deps.sh"

fail() {
  echo "package.sh: $*" >&2
  exit 1
}

# Nothing of this machine's clock, time zone, locale or default permissions
# may reach dist/.
if [ -z "${SOURCE_DATE_EPOCH:-}" ]; then
  if [ "$(git -C "$root" rev-parse --show-toplevel 2>/dev/null)" = "$(cd "$root" && pwd -P)" ]; then
    SOURCE_DATE_EPOCH=$(git -C "$root" log -1 --format=%ct)
  else
    fail "not a git checkout: set SOURCE_DATE_EPOCH to the release's time (seconds since 1970)"
  fi
fi
case "$SOURCE_DATE_EPOCH" in
  '' | *[!0-9]*) fail "SOURCE_DATE_EPOCH must be a number of seconds: '$SOURCE_DATE_EPOCH'" ;;
esac
export SOURCE_DATE_EPOCH
export TZ=UTC LC_ALL=C
umask 022

sign_pkcs12=${LUMIVANE_SIGN_PKCS12:-}
sign_password_file=${LUMIVANE_SIGN_PASSWORD_FILE:-}
gpg_key=${LUMIVANE_GPG_KEY:-}
if [ -n "$sign_pkcs12" ]; then
  [ -f "$sign_pkcs12" ] || fail "LUMIVANE_SIGN_PKCS12: no such file: $sign_pkcs12"
  [ -n "$sign_password_file" ] && [ -f "$sign_password_file" ] ||
    fail "LUMIVANE_SIGN_PKCS12 needs LUMIVANE_SIGN_PASSWORD_FILE, a file that holds its password"
  # Paths reach the build files, so make them whole.
  sign_pkcs12=$(cd "$(dirname "$sign_pkcs12")" && pwd)/$(basename "$sign_pkcs12")
  sign_password_file=$(cd "$(dirname "$sign_password_file")" && pwd)/$(basename "$sign_password_file")
  echo "Signing the Windows programs with $sign_pkcs12"
fi
if [ -n "$gpg_key" ]; then
  echo "Signing SHA256SUMS with the GnuPG key $gpg_key"
fi
if [ -z "$sign_pkcs12" ] && [ -z "$gpg_key" ]; then
  echo "Not signing: neither LUMIVANE_SIGN_PKCS12 nor LUMIVANE_GPG_KEY is set"
elif [ -z "$sign_pkcs12" ]; then
  echo "Not signing the Windows programs: LUMIVANE_SIGN_PKCS12 is not set"
elif [ -z "$gpg_key" ]; then
  echo "Not signing SHA256SUMS: LUMIVANE_GPG_KEY is not set"
fi

# release_tree NAME [configure options]: configures build/release-NAME
# through its preset and prints the project version it was configured with.
release_tree() {
  tree="$root/build/release-$1"
  name=$1
  shift
  (cd "$root" && cmake --preset "release-$name" "$@" >/dev/null)
  sed -n 's/^#define LUMIVANE_VERSION "\(.*\)"$/\1/p' "$tree/generated/base/version.h"
}

windows_release() {
  version=$(release_tree win \
    -DLUMIVANE_SIGN_PKCS12="$sign_pkcs12" -DLUMIVANE_SIGN_PASSWORD_FILE="$sign_password_file" \
    -DLUMIVANE_SIGN_TIMESTAMP_URL="${LUMIVANE_SIGN_TIMESTAMP_URL:-}")
  tree="$root/build/release-win"
  echo "Building the Windows release $version in $tree ..."
  cmake --build "$tree" -j "$jobs" --target installer windows_zip
  setup="Lumivane-$version-setup.exe"
  cp "$tree/$setup" "$tree/Lumivane-$version-win64.zip" "$dist/"
  /usr/bin/python3 "$root/packaging/winget/make_manifests.py" "$dist/winget" \
    "$root/README.md" "$root/LICENSE" "$dist/$setup" "$version" "$SOURCE_DATE_EPOCH" \
    "$release_url"
}

linux_release() {
  version=$(release_tree linux)
  tree="$root/build/release-linux"
  echo "Building the Linux release $version in $tree ..."
  cmake --build "$tree" -j "$jobs" --target lumivane lumivane_man_page lumivane_changelog
  (cd "$tree" && cpack -G DEB >/dev/null)
  cp "$tree/lumivane_${version}_amd64.deb" "$dist/"
}

rm -rf "$dist"
mkdir -p "$dist"
linux_release
windows_release

# Over whatever the steps above left in dist/, in one order everywhere.
sums="$root/build/SHA256SUMS.new"
(cd "$dist" && find . -type f -printf '%P\n' | sort | xargs -d '\n' sha256sum --) >"$sums"
mv "$sums" "$dist/SHA256SUMS"
if [ -n "$gpg_key" ]; then
  gpg --batch --yes --local-user "$gpg_key" --armor --detach-sign \
    --output "$dist/SHA256SUMS.asc" "$dist/SHA256SUMS"
fi
echo "Release files in $dist:"
(cd "$dist" && find . -type f -printf '%P\n' | sort | xargs -d '\n' ls -l --)
