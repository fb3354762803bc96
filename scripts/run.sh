#!/bin/sh
# The run command: installs what is missing, builds the Linux program and
# runs it. On a Wayland or X display it opens a window of its own (Esc, q or
# closing it ends it). Without a display it runs full screen on a virtual X
# display for a few seconds and saves screenshots under out/.
#   sh scripts/run.sh          the Linux program, lumivane
#   sh scripts/run.sh --wine   the Windows saver, Lumivane.scr, through Wine
set -e
root=$(cd "$(dirname "$0")/.." && pwd)
case "${1:-}" in
  "") platform=linux ;;
  --wine) platform=wine ;;
  *) echo "usage: $0 [--wine]" >&2; exit 2 ;;
esac
sh "$root/scripts/install-deps.sh"

run="$root/build/run"
mkdir -p "$run" "$root/out"
if [ "$platform" = linux ]; then
  LUMIVANE_TARGET=lumivane sh "$root/scripts/build.sh" release-linux
  program="$root/build/release-linux/lumivane"
  name=lumivane
else
  LUMIVANE_TARGET=Lumivane sh "$root/scripts/build.sh" release-win
  export WINEPREFIX="$run/wineprefix" WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
  if [ ! -d "$WINEPREFIX" ]; then
    echo "Creating a Wine prefix in $WINEPREFIX (once)..."
    wineboot -i >/dev/null 2>&1 || true
  fi
  name=Lumivane.scr
fi

# Runs the program in the foreground: its own window on Linux, full screen
# through Wine.
start() {
  if [ "$platform" = linux ]; then
    "$program" "$@"
  else
    wine "$root/build/release-win/Lumivane.scr" /s
  fi
}

# A Wayland session runs the Linux program natively; Wine needs X.
wayland=""
if [ "$platform" = linux ] && [ -n "${WAYLAND_DISPLAY:-}" ]; then
  if [ -S "${XDG_RUNTIME_DIR:-/nonexistent}/$WAYLAND_DISPLAY" ] || [ -S "$WAYLAND_DISPLAY" ]; then
    wayland=$WAYLAND_DISPLAY
  fi
fi
if [ -n "$wayland" ] || { [ -n "${DISPLAY:-}" ] && xdpyinfo >/dev/null 2>&1; }; then
  if [ "$platform" = linux ]; then
    echo "Running lumivane on ${wayland:-$DISPLAY}; Esc, q or closing its window ends it."
    echo "(Every option: $program --help)"
  else
    echo "Running the saver on $DISPLAY; press a key or move the mouse to end it."
  fi
  start && status=0 || status=$?
  echo "$name ended with exit code $status"
  exit "$status"
fi

echo "No display: running $name on a virtual 1024x768 X display for a few seconds."
sh "$root/tools/drive/xvfb.sh" start "$run" 1024x768 >/dev/null
DISPLAY=$(cat "$run/xvfb.display")
export DISPLAY
trap 'sh "$root/tools/drive/xvfb.sh" stop "$run"' EXIT
[ "$platform" = wine ] && { wineserver -k 2>/dev/null || true; }
if [ "$platform" = linux ]; then
  start --fullscreen --fps --backend x11 &
else
  start &
fi
pid=$!
prefix=$([ "$platform" = linux ] && echo lumivane || echo saver)
for second in 2 7 12; do
  sleep $((second - ${last:-0}))
  last=$second
  import -display "$DISPLAY" -window root "$root/out/$prefix-${second}s.png"
  echo "Screenshot after ${second} s: $root/out/$prefix-${second}s.png"
done
xdotool key space
wait "$pid" && status=0 || status=$?
echo "$name ended with exit code $status"
[ "$platform" = wine ] && { wineserver -k 2>/dev/null || true; }
exit "$status"
