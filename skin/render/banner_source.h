// The banner picture as the frame rendering sees it.
#pragma once

#include <cstdint>

#include "gdiplus/gdiplus_flat.h"

namespace orvia {

// The image handle of the banner picture, or null while it holds none.
gdip::GpImage* BannerPicture();

// Tells the banner picture from any earlier one, even one that had the same
// handle: changes whenever the picture is dropped or replaced.
std::uint64_t BannerPictureSerial();

}  // namespace orvia
