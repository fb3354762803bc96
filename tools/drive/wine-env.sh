# Sourced by the Wine helpers: the environment of a build tree's Wine prefix
# and virtual display. Set LUMIVANE_BUILD_DIR to the build tree first.
LUMIVANE_BUILD_DIR=$(cd "$LUMIVANE_BUILD_DIR" && pwd)
export WINEPREFIX="$LUMIVANE_BUILD_DIR/wineprefix"
export WINEDEBUG=-all
# Never offer to download the .NET and HTML add-ons.
export WINEDLLOVERRIDES="mscoree,mshtml="
if [ -f "$LUMIVANE_BUILD_DIR/xvfb.display" ]; then
  DISPLAY=$(cat "$LUMIVANE_BUILD_DIR/xvfb.display")
  export DISPLAY
fi
