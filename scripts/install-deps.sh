#!/bin/sh
# Installs the Debian packages that building and testing need, if missing.
set -e
packages="cmake ninja-build g++ pkg-config
  g++-mingw-w64-x86-64-posix mingw-w64-x86-64-dev binutils-mingw-w64-x86-64
  wine wine64 fonts-wine xvfb xauth xdotool x11-utils imagemagick
  nsis osslsigncode gnupg lintian p7zip-full python3-yaml
  python3 python3-pytest python3-pil python3-xlib
  xscreensaver xscreensaver-gl dpkg-dev groff-base man-db
  googletest libgtest-dev libbenchmark-dev
  libgl-dev libglu1-mesa-dev libgl1-mesa-dri libglx-mesa0
  libwayland-dev wayland-protocols libxkbcommon-dev libegl-dev libegl-mesa0
  sway weston grim wtype swayidle
  libfreetype-dev fonts-dejavu-core clang libclang-rt-14-dev"
missing=""
for p in $packages; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" ||
    missing="$missing $p"
done
if [ -n "$missing" ]; then
  echo "Installing:$missing"
  export DEBIAN_FRONTEND=noninteractive
  apt-get update -qq
  # shellcheck disable=SC2086
  apt-get install -y -qq --no-install-recommends $missing
fi
