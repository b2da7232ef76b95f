#!/bin/bash
# Builds both targets and runs the whole test suite on each: the shipped
# i686 build under the 32-bit Wine loader and the x86_64 build under wine64,
# inside one Xvfb display with one Wine prefix.  Does the machine set-up first
# when needed.  Prints each build's CTest summary at the end; fails when
# either run fails.  Extra arguments go to ctest.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/setup.sh
for preset in x64 x86; do
  [ -f "build/$preset/build.ninja" ] || cmake --preset "$preset" >/dev/null
  echo "building $preset"
  cmake --build "build/$preset"
done

BUILD_DIRS="build/x64 build/x86" exec xvfb-run -a -s "-screen 0 1280x1024x24" scripts/ctest-session.sh "$@"
