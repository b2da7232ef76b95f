// Calling an application routine: tab, Help and MainMenu clicks, the
// browser's right-click.
#pragma once

#include <cstdint>

#include "skin/skin_types.h"

namespace orvia {

// Calls `routine` with three 32-bit arguments and ignores its result; null is
// not called.  On i686 the caller's stack pointer is put back after the call
// whatever the routine removed from the stack, so a WINAPI routine, a
// C-convention routine and a routine that takes more or fewer arguments all
// return here intact (one that takes more reads zeros beyond the three, and
// may write them).  On x86_64 there is one convention and this is a plain call.
void CallApplicationRoutine(OrviaRoutine routine, std::int32_t a, std::int32_t b, std::int32_t c);

}  // namespace orvia
