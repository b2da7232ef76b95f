#!/bin/bash
# Builds the program and starts it under Wine: the shipped i686 build under the
# 32-bit loader where this machine can start 32-bit programs, else the x86_64
# build.  With a display it opens the window as usual; without one it runs
# inside Xvfb for a few seconds and saves a screenshot, saying where.
#   scripts/run.sh [target]   target: TovrinV1.0 (default) or another program of the build
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/setup.sh >/dev/null
if scripts/can-run-32bit.sh; then
  preset=x86 wine=/usr/lib/wine/wine
else
  echo "this machine cannot start 32-bit programs: running the x86_64 build" >&2
  preset=x64 wine=/usr/lib/wine/wine64
fi
[ -f "build/$preset/build.ninja" ] || cmake --preset "$preset" >/dev/null
cmake --build "build/$preset" >/dev/null
target="${1:-TovrinV1.0}"
exe="$(find "build/$preset" -maxdepth 3 -name "$target.exe" | head -n1)"
[ -n "$exe" ] || { echo "no $target.exe in build/$preset" >&2; exit 1; }

export WINE_SESSION_PREFIX="$PWD/build/wineprefix"
if [ -n "${DISPLAY:-}" ]; then
  source scripts/wine-session.sh
  wine_session_prefix
  exec "$wine" "$exe"
fi

shot="$PWD/build/screenshot-$target.png"
# Longer than the connection test's 10 s deadline, so that the window or the
# notice is up when the screenshot is taken, however slow the link.
xvfb-run -a -s "-screen 0 1024x768x24" bash -c '
  source scripts/wine-session.sh
  wine_session_start
  "$1" "$2" &
  sleep "${RUN_SECONDS:-12}"
  import -window root "$3"
  wine_session_stop
' run "$wine" "$exe" "$shot"
echo "no display: ran $target ($preset build) under Xvfb; screenshot saved to $shot"
