#!/bin/sh
# wine-prefix.sh create|stop BUILD_DIR
# create: a fresh prefix for this test run, with a server that stays up
# between the tests so each program starts quickly.
set -e
LUMIVANE_BUILD_DIR=$2
. "$(dirname "$0")/wine-env.sh"
# Wine draws the caption buttons with its symbol font (Debian's fonts-wine).
# This Wine looks for its own fonts under a path it cannot open, so the font
# is copied into the prefix, where every Wine program finds it.
symbol_font() {
  font=/usr/share/wine/fonts/marlett.ttf
  [ ! -f "$font" ] || cp "$font" "$WINEPREFIX/drive_c/windows/Fonts/"
}

case "$1" in
  create)
    # Wine's server and services outlive these commands; they must not hold
    # CTest's output pipe open, so everything goes to a log.
    log="$LUMIVANE_BUILD_DIR/wine-prefix.log"
    {
      wineserver -k || true
      rm -rf "$WINEPREFIX"
      wineboot -i &&
      wineserver -w &&
      symbol_font &&
      wineserver -p &&
      # The first program in a new prefix is slow; take that hit here.
      wine cmd /c exit 0
    } </dev/null >"$log" 2>&1 || { cat "$log"; exit 1; }
    echo "Wine prefix ready: $WINEPREFIX"
    ;;
  stop)
    wineserver -k 2>/dev/null || true
    ;;
  *) echo "usage: $0 create|stop BUILD_DIR" >&2; exit 2 ;;
esac
