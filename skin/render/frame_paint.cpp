// Putting the cached frame on screen.  Nothing here renders: every path is a
// copy from the cache surface, so painting stays as cheap as one blit.
#include "skin/frame/registry.h"
#include "skin/render/frame_geometry.h"
#include "skin/render/gdi_scoped.h"
#include "skin/render/render.h"

namespace orvia {

namespace {

void Copy(HDC to, HDC from, const PixelBox& box) {
    BitBlt(to, box.left, box.top, box.width, box.height, from, box.left, box.top, SRCCOPY);
}

// The window whose BeginPaint is running on this thread.  The erase that
// BeginPaint sends covers no more than the paint's rectangle, which the paint
// copies anyway: copying the surface for it too would double the work.
thread_local HWND t_painting = nullptr;

}  // namespace

void PaintFromCache(HWND window) {
    PAINTSTRUCT paint{};
    HWND outer = t_painting;
    t_painting = window;
    HDC dc = BeginPaint(window, &paint);
    t_painting = outer;
    const RECT& r = paint.rcPaint;
    if (HDC cache = SurfacesOf(window).cache)
        BitBlt(dc, r.left, r.top, r.right - r.left, r.bottom - r.top, cache, r.left, r.top, SRCCOPY);
    EndPaint(window, &paint);
}

void EraseFromCache(HWND window, HDC dc) {
    HDC cache = SurfacesOf(window).cache;
    if (!cache || !dc || window == t_painting) return;
    const SIZE size = WindowSize(window);
    BitBlt(dc, 0, 0, size.cx, size.cy, cache, 0, 0, SRCCOPY);
}

void RepaintSideEdges(HWND window) {
    HDC cache = SurfacesOf(window).cache;
    if (!cache) return;
    const ScopedWindowDC windowDC(window, ScopedWindowDC::Whole);
    const SIZE size = WindowSize(window);
    const SideEdgeStrips strips = SideEdges(size.cx, size.cy, GetIntProperty(window, prop::kBannerHeight),
                                            GetIntProperty(window, prop::kStatusHeight));
    Copy(windowDC.get(), cache, strips.left);
    Copy(windowDC.get(), cache, strips.right);
}

void RefreshItem(HWND window, std::int32_t index) {
    FrameRecord* record = FindFrame(window);
    if (!record || index < 1 || index > record->nItemCount || index > static_cast<std::int32_t>(record->Items.size()))
        return;
    const FrameItem& item = record->Items[static_cast<std::size_t>(index - 1)];
    const FrameSurfaces surfaces = SurfacesOf(window);
    HDC cache = surfaces.cache;
    if (!item.bVisible || !cache) return;
    const PixelBox box{item.nLeft, item.nTop, item.nWidth, item.nHeight};
    // The back surface holds the frame without items: the item's old look
    // goes before the new one is drawn.
    Copy(cache, surfaces.back, box);
    NoteCacheDrawn(window);
    {
        const ScopedGraphics graphics(cache);
        DrawFrameItem(item, cache, graphics.get());
    }
    const ScopedWindowDC windowDC(window);
    Copy(windowDC.get(), cache, box);
}

}  // namespace orvia
