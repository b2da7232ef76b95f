// Composing a frame into its off-screen surfaces and putting it, or one
// changed item, on screen.
#pragma once

#include <windows.h>

#include <cstdint>

#include "gdiplus/gdiplus_flat.h"
#include "skin/frame/frame_types.h"
#include "skin/render/layer_plan.h"

namespace orvia {

// Recomposes the frame into its cache and back surfaces.  Without `force`
// only when the window size differs from the last full render.  Surfaces of
// an unchanged size are kept, and of each layer only what its inputs changed
// is drawn again; the window gets its rounded region when its size changed.
// A handle that is not a window is ignored.
void RenderFrame(HWND window, bool force = false);

// The icon in the frame's caption: the window's small icon, or the program
// icon for a window without one; null when there is neither.
HICON CaptionIcon(HWND window);

// The frame's two surfaces as its properties name them; null before the
// first render and after ReleaseFrameSurfaces.
struct FrameSurfaces {
    HDC cache = nullptr;
    HDC back = nullptr;
};
FrameSurfaces SurfacesOf(HWND window);

// To be called after drawing on the cache surface outside RenderFrame (an
// item's refresh, the tab strip): the next render then draws the caption and
// every item afresh instead of only what its own changes touched.
void NoteCacheDrawn(HWND window);

// Draws one caption button, page tab or status text at the item's own
// rectangle; `graphics` draws on `dc`.
void DrawFrameItem(const FrameItem& item, HDC dc, gdip::GpGraphics* graphics);

// Light text with a dark halo.  The 8-bit form takes the skin's own texts
// (code page 936); the wide form takes texts that are UTF-16 already, such as
// window titles.  A zero width or height draws unclipped from (x, y).
void DrawHaloText(gdip::GpGraphics* graphics, const char* text, gdip::GpFont* font, int x, int y, int width, int height,
                  gdip::GpStringFormat* format);
void DrawHaloText(gdip::GpGraphics* graphics, const wchar_t* text, gdip::GpFont* font, int x, int y, int width,
                  int height, gdip::GpStringFormat* format);

// Where DrawHaloText with the same arguments can leave ink: for a text that
// GDI+ lays out on one line inside its box, or from its start right and down
// without a box, the box its lines take (with room for glyphs standing out
// of it and the halo).  Otherwise, and without a layout (no graphics, no
// font, a failed measurement), the columns of its box all the way up and
// down, or anywhere for a text without a box.
InkBox HaloTextInk(gdip::GpGraphics* graphics, const wchar_t* text, gdip::GpFont* font, int x, int y, int width,
                   int height, gdip::GpStringFormat* format);
InkBox HaloTextInk(gdip::GpGraphics* graphics, const char* text, gdip::GpFont* font, int x, int y, int width,
                   int height, gdip::GpStringFormat* format);

// Every image drawing of the frame: a source rectangle of `image` in pixels
// into a destination rectangle.
void DrawImagePart(gdip::GpGraphics* graphics, gdip::GpImage* image, float dstX, float dstY, float dstWidth,
                   float dstHeight, float srcX, float srcY, float srcWidth, float srcHeight);

// WM_PAINT: copies the update rectangle from the cache surface.
void PaintFromCache(HWND window);
// WM_ERASEBKGND with the message's DC; nothing inside the frame's own paint,
// which copies the same pixels.
void EraseFromCache(HWND window, HDC dc);
// Restores the frame's 3-pixel left and right edges from the cache surface.
void RepaintSideEdges(HWND window);
// Deletes the frame's two surfaces (DCs and bitmaps) and what the renders
// kept of its layers when the window is destroyed; the properties are left
// on the window, naming nothing.
void ReleaseFrameSurfaces(HWND window);
// Redraws item `index` (1-based) on the cache surface and copies it to the window.
void RefreshItem(HWND window, std::int32_t index);

}  // namespace orvia
