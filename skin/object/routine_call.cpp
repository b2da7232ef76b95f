/*
 * Calls an application routine with three 32-bit arguments, through the assembly helper on i686
 * and as a direct call elsewhere; a null routine is never called.
 */
#include "skin/object/routine_call.h"

#if defined(__i386__)
// routine_call_i686.S
extern "C" void __cdecl OrviaCallRoutineI686(OrviaRoutine routine, std::int32_t a, std::int32_t b, std::int32_t c);
#endif

namespace orvia {

void CallApplicationRoutine(OrviaRoutine routine, std::int32_t a, std::int32_t b, std::int32_t c) {
    if (!routine) return;
#if defined(__i386__)
    OrviaCallRoutineI686(routine, a, b, c);
#else
    routine(a, b, c);
#endif
}

}  // namespace orvia
