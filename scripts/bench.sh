#!/bin/bash
# Builds and runs the frame benchmarks under Xvfb and Wine, in the same kind
# of session as the tests (one prefix per build folder, one wineserver for the
# run).  The screen is large enough for a 1920 x 1040 frame.
#   scripts/bench.sh [build folder, default build/x64] [soak iterations of bench_render, default 10000]
#   ORVIA_BENCH="wait startup" scripts/bench.sh ...   only these of: render, wait, startup (default all)
#   ORVIA_BENCH_RUNS=60 scripts/bench.sh ...          runs per case of wait and startup (default 40 and 30)
# The load average is printed with every program: the machine is shared, and
# figures taken under load are only good for ratios within one run.
set -euo pipefail
cd "$(dirname "$0")/.."
dir="${1:-build/x64}"
soak="${2:-10000}"
which="${ORVIA_BENCH:-render wait startup}"
if [ -z "${ORVIA_BENCH_INSIDE:-}" ]; then
  [ -f "$dir/build.ninja" ] || cmake -S . -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_TOOLCHAIN_FILE="$PWD/cmake/toolchain-x86_64-mingw.cmake" >/dev/null
  cmake --build "$dir" --target bench_render bench_wait bench_startup minimal_window tovrin_online_test
  ORVIA_BENCH_INSIDE=1 exec xvfb-run -a -s "-screen 0 1920x1080x24" "$0" "$dir" "$soak"
fi
export WINE_SESSION_PREFIX="$PWD/$dir/wineprefix"
export LANG=C.UTF-8 LC_ALL=C.UTF-8
source scripts/wine-session.sh
wine_session_start
status=0
load() { echo "host load average $1: $(cut -d' ' -f1-3 /proc/loadavg)"; }
for program in $which; do
  echo
  load "before $program"
  case "$program" in
    render) "$WINE" "$dir/bench/bench_render.exe" "$soak" || status=$? ;;
    wait) "$WINE" "$dir/bench/bench_wait.exe" ${ORVIA_BENCH_RUNS:-} || status=$? ;;
    startup)
      # Without a network the browser's start page fails at once, as it
      # does in the end-to-end test, and nothing reaches outside.
      scripts/without-network.sh "$WINE" "$dir/bench/bench_startup.exe" "$dir/tovrin_online_test.exe" \
        "$dir/bench/minimal_window.exe" ${ORVIA_BENCH_RUNS:-} || status=$? ;;
    *) echo "unknown benchmark $program (render, wait or startup)" >&2; status=2 ;;
  esac
  load "after $program"
done
wine_session_stop
exit $status
