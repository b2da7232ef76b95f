set(ORVIA_TRIPLET i686-w64-mingw32)
set(CMAKE_SYSTEM_PROCESSOR i686)
include(${CMAKE_CURRENT_LIST_DIR}/toolchain-mingw.cmake)
# The shipped 32-bit program runs under Debian's 32-bit Wine loader
# (wine32:i386).  scripts/ctest-session.sh checks, through
# scripts/can-run-32bit.sh, that this machine can start it before running
# this build's tests.
set(CMAKE_CROSSCOMPILING_EMULATOR /usr/lib/wine/wine)
