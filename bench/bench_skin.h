// The skin's process-wide objects, made as the program makes them, for the
// benchmark programs that drive the skin.
#pragma once

#include "skin/frame/registry.h"
#include "skin/image/image.h"
#include "skin/object/orvia_skin.h"
#include "skin/theme/theme.h"

namespace bench_support {

// The program's start-up order: the skin object, the theme, the banner
// picture and the frame registry, then the theme is built.
inline void StartSkin() {
    orvia::g_skin = orvia::NewOrviaSkin();
    orvia::NewTheme();
    orvia::NewBannerImage();
    orvia::NewFrameRegistry();
    orvia::BuildTheme();
}

}  // namespace bench_support
