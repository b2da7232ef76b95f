/*
 * Implements the image object's slot table and the lifetime of the global banner picture. Slots
 * reach one another through self->methods, so a load runs LoadFromBytes or LoadFromFile, then
 * SetImage, then Release of the old picture. Release frees handles only when the object owns them.
 * pictureSerial moves whenever the held picture is dropped or replaced.
 */
#include "skin/image/image.h"

#include "skin/theme/theme.h"

namespace orvia {

OrviaImage* g_bannerImage = nullptr;

namespace {

void Release(OrviaImage* self) {
    // An empty object keeps its serial when released.
    if (self->image) ++self->pictureSerial;
    if (self->ownsHandles) {
        DecodedImage held{self->image, self->memory, self->stream};
        ReleaseDecodedImage(held);
    }
    self->image = nullptr;
    self->stream = nullptr;
    self->memory = nullptr;
    // A released copy owns whatever it loads next.
    self->ownsHandles = true;
}

void Destroy(OrviaImage* self) { self->methods->Release(self); }

OrviaImage* Copy(OrviaImage* self) {
    // A member-wise copy that shares the methods table, the handles and the serial.
    OrviaImage* copy = new OrviaImage(*self);
    copy->ownsHandles = false;
    return copy;
}

void SetImage(OrviaImage* self, gdip::GpImage* image) {
    // Passing in the held image skips Release and only measures it again; a different image goes
    // through Release, which has already bumped the serial, so one replacement moves it by two.
    if (!image || image != self->image) self->methods->Release(self);
    if (image != self->image) ++self->pictureSerial;
    self->image = image;
    UINT width = 0, height = 0;
    if (image) {
        gdip::GdipGetImageWidth(image, &width);
        gdip::GdipGetImageHeight(image, &height);
    }
    self->width = static_cast<std::int32_t>(width);
    self->height = static_cast<std::int32_t>(height);
}

bool LoadFromBytes(OrviaImage* self, ByteSpan bytes) {
    const DecodedImage decoded = DecodeImageBytes(bytes);
    if (!decoded.image) return false;
    // SetImage disposes the previous image before its block is freed.
    self->methods->SetImage(self, decoded.image);
    // Set after SetImage, whose Release would otherwise free the new block and stream.
    self->memory = decoded.block;
    self->stream = decoded.stream;
    return true;
}

bool LoadFromFile(OrviaImage* self, const char* fileName) {
    if (!fileName) return false;
    gdip::GpImage* image = nullptr;
    // GDI+ takes UTF-16 paths; on failure image stays null.
    gdip::GdipLoadImageFromFile(PathToUtf16(fileName).data(), &image);
    if (!image) return false;
    self->methods->SetImage(self, image);
    return true;
}

gdip::GpImage* GetImage(OrviaImage* self) { return self->image; }
std::int32_t GetWidth(OrviaImage* self) { return self->width; }
std::int32_t GetHeight(OrviaImage* self) { return self->height; }

constexpr OrviaImageMethods kMethods = {
    Destroy, Copy, Release, LoadFromBytes, LoadFromFile, SetImage, GetImage, GetWidth, GetHeight,
};

}  // namespace

const OrviaImageMethods& DefaultImageMethods() { return kMethods; }

// Only the table is set; every other field takes its default.
OrviaImage* NewOrviaImage() { return new OrviaImage{&kMethods}; }

void FreeOrviaImage(OrviaImage* image) {
    if (!image) return;
    image->methods->Destroy(image);
    delete image;
}

void NewBannerImage() {
    if (!g_bannerImage) g_bannerImage = NewOrviaImage();
}

void FreeBannerImage() {
    FreeOrviaImage(g_bannerImage);
    g_bannerImage = nullptr;
}

}  // namespace orvia
