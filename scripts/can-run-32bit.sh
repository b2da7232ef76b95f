#!/bin/bash
# Exit 0 when this machine can start a 32-bit Windows program under Wine:
# the 32-bit loader is installed and the kernel runs 32-bit code.
[ -x /usr/lib/wine/wine ] || exit 1
/usr/lib/wine/wine --version >/dev/null 2>&1
