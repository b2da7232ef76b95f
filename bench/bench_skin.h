// For the benchmark programs that drive the skin: its process-wide objects,
// made as the program makes them, and the headers that reach them.
#pragma once

#include "skin/frame/registry.h"
#include "skin/image/image.h"
#include "skin/object/orvia_skin.h"
#include "skin/theme/theme.h"

namespace bench_support {

inline void StartSkin() { orvia::g_skin = orvia::MakeSkinProcessObjects(); }

}  // namespace bench_support
