// The skin object's methods for the banner picture and the skin colour.
#include "skin/image/image.h"
#include "skin/object/slots.h"
#include "skin/render/gdi_scoped.h"
#include "skin/theme/theme.h"

namespace orvia::slots {

namespace {

void ReplaceSkinColorBrush(OrviaTheme& theme, COLORREF color) {
    if (theme.skinColorBrush) gdip::GdipDeleteBrush(gdip::AsBrush(theme.skinColorBrush));
    theme.skinColorBrush = NewSolidFill(ColorToArgb(color, 255));
}

}  // namespace

bool SetImageFromBytes(OrviaSkin* self, ByteSpan bytes) {
    self = CallTarget(self);
    if (!g_bannerImage || !g_bannerImage->methods->LoadFromBytes(g_bannerImage, bytes)) return false;
    self->lpVtbl->ApplyImage(self);
    return true;
}

bool SetImageFromFile(OrviaSkin* self, const char* fileName) {
    self = CallTarget(self);
    if (!g_bannerImage || !g_bannerImage->methods->LoadFromFile(g_bannerImage, fileName)) return false;
    self->lpVtbl->ApplyImage(self);
    return true;
}

void ApplyImage(OrviaSkin* self) {
    if (!g_theme || !g_bannerImage) return;
    self = CallTarget(self);
    OrviaTheme& theme = *g_theme;
    OrviaImage& banner = *g_bannerImage;
    // The frames never ask GDI+ for the picture's size while drawing.
    theme.bannerImageWidth = banner.methods->GetWidth(&banner);
    theme.bannerImageHeight = banner.methods->GetHeight(&banner);
    theme.skinColor = self->lpVtbl->SampleImageColor(self, banner.methods->GetImage(&banner));
    ReplaceSkinColorBrush(theme, theme.skinColor);
    self->lpVtbl->RedrawAllFrames(self);
}

COLORREF SampleImageColor(OrviaSkin*, gdip::GpImage* image) {
    if (!image) return 0;
    const ScopedWindowDC screen(nullptr);
    const ScopedSurface pixel(screen.get(), 1, 1);
    const ScopedGraphics graphics(pixel.dc());
    if (!graphics.get()) return 0;
    // Default quality settings on purpose: the colour is whatever GDI+ makes
    // of the whole picture in one pixel.
    gdip::GdipDrawImageRect(graphics.get(), image, 0.0f, 0.0f, 1.0f, 1.0f);
    return GetPixel(pixel.dc(), 0, 0);
}

bool SetSkinColor(OrviaSkin* self, COLORREF color) {
    self = CallTarget(self);
    if (g_bannerImage) g_bannerImage->methods->Release(g_bannerImage);
    // The banner sizes and the sampled colour stay: they are read only while
    // there is a picture, and the next picture sets them again.
    if (g_theme) ReplaceSkinColorBrush(*g_theme, color);
    self->lpVtbl->RedrawAllFrames(self);
    return true;
}

}  // namespace orvia::slots
