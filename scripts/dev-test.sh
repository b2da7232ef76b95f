#!/bin/bash
# For working on one part: both targets built in a folder of their own
# (<folder>/x64 and <folder>/x86, with one Wine prefix in <folder>/wineprefix),
# then tested; extra arguments go to ctest.
#   scripts/dev-test.sh build/mine -R test_frame
#   ORVIA_ARCHS=x64 scripts/dev-test.sh build/mine     only the x86_64 build
set -euo pipefail
cd "$(dirname "$0")/.."
dir="$1"
shift
dirs=()
for arch in ${ORVIA_ARCHS:-x64 x86}; do
  case "$arch" in
    x64) toolchain=toolchain-x86_64-mingw.cmake ;;
    x86) toolchain=toolchain-i686-mingw.cmake ;;
    *) echo "unknown architecture $arch (x64 or x86)" >&2; exit 2 ;;
  esac
  [ -f "$dir/$arch/build.ninja" ] || cmake -S . -B "$dir/$arch" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_TOOLCHAIN_FILE="$PWD/cmake/$toolchain" >/dev/null
  cmake --build "$dir/$arch"
  dirs+=("$dir/$arch")
done
BUILD_DIRS="${dirs[*]}" WINE_SESSION_PREFIX="$PWD/$dir/wineprefix" \
  exec xvfb-run -a -s "-screen 0 1280x1024x24" scripts/ctest-session.sh "$@"
