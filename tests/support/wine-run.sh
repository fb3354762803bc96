#!/bin/sh
# CTest's emulator for Windows programs: wine-run.sh BUILD_DIR PROGRAM ARGS...
LUMIVANE_BUILD_DIR=$1
. "$(dirname "$0")/../../tools/drive/wine-env.sh"
shift
exec wine "$@"
