#!/bin/bash
# Inside the display: one Wine prefix and one wineserver for the whole test
# run, then CTest on each build folder in turn.
#   BUILD_DIRS   build folders to test, in order (default: build/x64)
#   WINE_SESSION_PREFIX   the prefix (default: build/wineprefix)
# Extra arguments go to every ctest.  A build folder of the i686 target is
# tested only where this machine can start 32-bit programs; elsewhere one line
# says so.  The exit code is non-zero when any run failed.
set -uo pipefail
cd "$(dirname "$0")/.."
read -r -a dirs <<< "${BUILD_DIRS:-build/x64}"
export WINE_SESSION_PREFIX="${WINE_SESSION_PREFIX:-$PWD/build/wineprefix}"
# The base locale; tests that need the Chinese one set it themselves.
export LANG=C.UTF-8 LC_ALL=C.UTF-8
source scripts/wine-session.sh
wine_session_start

status=0
summaries=()
for dir in "${dirs[@]}"; do
  if grep -q 'toolchain-i686' "$dir/CMakeCache.txt" 2>/dev/null; then
    label="i686"
    if ! scripts/can-run-32bit.sh; then
      summaries+=("i686:   not run: this machine cannot start 32-bit programs (needs wine32:i386 and a kernel that runs them)")
      continue
    fi
  else
    label="x86_64"
  fi
  echo "=== tests of the $label build ($dir) ==="
  log="$(mktemp)"
  ctest --test-dir "$dir" --output-on-failure "$@" 2>&1 | tee "$log"
  result=${PIPESTATUS[0]}
  [ "$result" -eq 0 ] || status=1
  line="$(grep -E 'tests passed|No tests were found' "$log" | tail -n1)"
  summaries+=("$(printf '%-7s %s' "$label:" "${line:-ctest ended with exit code $result}")")
  rm -f "$log"
done

wine_session_stop
echo "=== summary ==="
printf '%s\n' "${summaries[@]}"
exit $status
