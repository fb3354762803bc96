#!/bin/sh
# xvfb.sh start|stop BUILD_DIR [WIDTHxHEIGHT]
# start: a virtual display on a free number, written to BUILD_DIR/xvfb.display.
# Screen 0 has the given size; screen 1 is 1280x1024, for tests that need a
# desktop in which 1024x768 is a different mode. -noreset: tests connect and
# disconnect one after another, and a server that resets whenever its last
# client leaves drops the next one that connects meanwhile.
set -e
build=$(cd "$2" && pwd)
size=${3:-1024x768}
case "$1" in
  start)
    [ -f "$build/xvfb.pid" ] && kill "$(cat "$build/xvfb.pid")" 2>/dev/null || true
    rm -f "$build/xvfb.display" "$build/xvfb.pid"
    fifo="$build/xvfb.fifo"
    rm -f "$fifo"; mkfifo "$fifo"
    # Xvfb picks a free display and writes its number to fd 3.
    setsid Xvfb -displayfd 3 -screen 0 "${size}x24" \
      -screen 1 1280x1024x24 -nolisten tcp -noreset \
      3>"$fifo" </dev/null >"$build/xvfb.log" 2>&1 &
    echo $! >"$build/xvfb.pid"
    number=$(timeout 30 head -n 1 "$fifo")
    rm -f "$fifo"
    [ -n "$number" ] || { echo "Xvfb did not start" >&2; cat "$build/xvfb.log" >&2; exit 1; }
    echo ":$number" >"$build/xvfb.display"
    echo "virtual display :$number"
    ;;
  stop)
    if [ -f "$build/xvfb.pid" ]; then
      kill "$(cat "$build/xvfb.pid")" 2>/dev/null || true
    fi
    rm -f "$build/xvfb.display" "$build/xvfb.pid"
    ;;
  *) echo "usage: $0 start|stop BUILD_DIR [WIDTHxHEIGHT]" >&2; exit 2 ;;
esac
