#!/bin/sh
# The run command: installs what is missing, builds Lumivane.scr and runs it
# through Wine. On an X display it runs full screen until a key, a click or
# mouse movement ends it. Without a display it runs on a virtual one for a few
# seconds and saves screenshots under out/.
set -e
root=$(cd "$(dirname "$0")/.." && pwd)
sh "$root/scripts/install-deps.sh"
LUMIVANE_TARGET=Lumivane sh "$root/scripts/build.sh" win

run="$root/build/run"
mkdir -p "$run"
export WINEPREFIX="$run/wineprefix" WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
scr="$root/build/win/Lumivane.scr"
if [ ! -d "$WINEPREFIX" ]; then
  echo "Creating a Wine prefix in $WINEPREFIX (once)..."
  wineboot -i >/dev/null 2>&1 || true
fi

if [ -n "${DISPLAY:-}" ] && xdpyinfo >/dev/null 2>&1; then
  echo "Running the saver on $DISPLAY; press a key or move the mouse to end it."
  wine "$scr" /s && status=0 || status=$?
  echo "Lumivane.scr ended with exit code $status"
  exit "$status"
fi

echo "No X display: running on a virtual 1024x768 display for a few seconds."
sh "$root/tests/support/xvfb.sh" start "$run" 1024x768 >/dev/null
DISPLAY=$(cat "$run/xvfb.display")
export DISPLAY
trap 'sh "$root/tests/support/xvfb.sh" stop "$run"' EXIT
wineserver -k 2>/dev/null || true
wine "$scr" /s &
saver=$!
mkdir -p "$root/out"
for second in 2 7 12; do
  sleep_for=$((second - ${last:-0}))
  sleep "$sleep_for"
  last=$second
  import -display "$DISPLAY" -window root "$root/out/saver-${second}s.png"
  echo "Screenshot after ${second} s: $root/out/saver-${second}s.png"
done
xdotool key space
wait "$saver" && status=0 || status=$?
echo "Lumivane.scr ended with exit code $status"
wineserver -k 2>/dev/null || true
exit "$status"
