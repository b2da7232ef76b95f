/*
 * Reads the banner picture's image handle and serial through g_bannerImage, answering null and 0
 * while that object is null.
 */
#include "skin/render/banner_source.h"

#include "skin/image/image.h"

namespace orvia {

gdip::GpImage* BannerPicture() { return g_bannerImage ? g_bannerImage->methods->GetImage(g_bannerImage) : nullptr; }

std::uint64_t BannerPictureSerial() { return g_bannerImage ? g_bannerImage->pictureSerial : 0; }

}  // namespace orvia
