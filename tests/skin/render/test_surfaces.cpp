// The life of a frame's two surfaces: made by the first render, bitmaps
// replaced by later ones, released with the window; and the redraw of every
// registered frame.
#include <gtest/gtest.h>

#include <memory>
#include <utility>

#include "skin/object/orvia_skin.h"
#include "tests/skin/render/render_support.h"

namespace {

using render_test::kMagenta;
using render_test::TestFrame;

// Reads a frame property and reinterprets it as a handle of type T.
template <typename T>
T Handle(HWND window, const char* name) {
    return reinterpret_cast<T>(orvia::GetProperty(window, name));
}

// GetObjectW leaves info zeroed when the handle is not a bitmap, which gives a size of 0 by 0.
SIZE BitmapSize(HBITMAP bitmap) {
    BITMAP info{};
    GetObjectW(bitmap, sizeof info, &info);
    return {info.bmWidth, info.bmHeight};
}

TEST(Surfaces, FirstRenderMakesBothOfTheWindowsSize) {
    TestFrame frame({.render = false});
    const HWND w = frame.hwnd();
    // With render false there are no surfaces before the first render.
    EXPECT_EQ(frame.cache(), nullptr);
    orvia::RenderFrame(w);  // force omitted: the first render always runs
    ASSERT_NE(frame.cache(), nullptr);
    ASSERT_NE(frame.back(), nullptr);
    EXPECT_NE(frame.cache(), frame.back());
    EXPECT_EQ(GetObjectType(frame.cache()), static_cast<DWORD>(OBJ_MEMDC));
    EXPECT_EQ(GetObjectType(frame.back()), static_cast<DWORD>(OBJ_MEMDC));
    // Each memory DC has its frame bitmap selected, and both bitmaps match the window's size.
    for (auto [dc, name] :
         {std::pair{frame.cache(), orvia::prop::kCacheBitmap}, std::pair{frame.back(), orvia::prop::kBackBitmap}}) {
        const auto bitmap = Handle<HBITMAP>(w, name);
        EXPECT_EQ(GetCurrentObject(dc, OBJ_BITMAP), bitmap) << name;
        const SIZE size = BitmapSize(bitmap);
        EXPECT_EQ(size.cx, frame.width()) << name;
        EXPECT_EQ(size.cy, frame.height()) << name;
    }
    // These properties hold the DCs' own first bitmaps, displaced when the frame bitmaps were
    // selected.
    EXPECT_NE(Handle<HGDIOBJ>(w, orvia::prop::kCacheOldBitmap), nullptr);
    EXPECT_NE(Handle<HGDIOBJ>(w, orvia::prop::kBackOldBitmap), nullptr);
    EXPECT_EQ(orvia::GetIntProperty(w, orvia::prop::kWidth), frame.width());
    EXPECT_EQ(orvia::GetIntProperty(w, orvia::prop::kHeight), frame.height());
    // The cache DC draws text without filling the background and stretches with halftone.
    EXPECT_EQ(GetBkMode(frame.cache()), TRANSPARENT);
    EXPECT_EQ(GetStretchBltMode(frame.cache()), HALFTONE);
}

TEST(Surfaces, UnforcedRenderAtTheSameSizeChangesNothing) {
    TestFrame frame;
    const HWND w = frame.hwnd();
    const auto bitmap = Handle<HBITMAP>(w, orvia::prop::kCacheBitmap);
    // Filling the cache with magenta makes any redraw show.
    frame.FillSurface(frame.cache(), kMagenta);
    HRGN own = CreateRectRgn(0, 0, 10, 10);
    // SetWindowRgn takes ownership of own, so the test does not delete it.
    SetWindowRgn(w, own, FALSE);

    // At the same size and not forced, the render leaves bitmap, pixels and region as they were.
    orvia::RenderFrame(w, false);
    EXPECT_EQ(Handle<HBITMAP>(w, orvia::prop::kCacheBitmap), bitmap);
    EXPECT_TRUE(frame.CachePixels().AllEqual(0, 0, frame.width(), frame.height(), kMagenta));
    HRGN now = CreateRectRgn(0, 0, 0, 0);
    GetWindowRgn(w, now);
    RECT box{};
    GetRgnBox(now, &box);
    EXPECT_EQ(box.right, 10) << "the region is left as it was";
    DeleteObject(now);
}

TEST(Surfaces, LaterRendersKeepTheDCsAndReplaceTheBitmaps) {
    TestFrame frame;
    const HWND w = frame.hwnd();
    const HDC cache = frame.cache(), back = frame.back();
    const auto cacheBitmap = Handle<HBITMAP>(w, orvia::prop::kCacheBitmap);
    const auto backBitmap = Handle<HBITMAP>(w, orvia::prop::kBackBitmap);
    const auto oldBitmap = Handle<HGDIOBJ>(w, orvia::prop::kCacheOldBitmap);

    // The new size is what makes the unforced render below run.
    SetWindowPos(w, nullptr, 0, 0, 600, 450, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    orvia::RenderFrame(w, false);  // as WM_SIZE does it
    EXPECT_EQ(frame.cache(), cache);
    EXPECT_EQ(frame.back(), back);
    // GetObjectType returning 0 means the handle no longer names an object.
    EXPECT_EQ(GetObjectType(cacheBitmap), 0u) << "the previous bitmaps are deleted";
    EXPECT_EQ(GetObjectType(backBitmap), 0u);
    // The property still holds the DC's own first bitmap, not one of the deleted frame bitmaps, so
    // a later release can put it back.
    EXPECT_EQ(Handle<HGDIOBJ>(w, orvia::prop::kCacheOldBitmap), oldBitmap) << "still the DC's own first bitmap";
    const SIZE size = BitmapSize(Handle<HBITMAP>(w, orvia::prop::kCacheBitmap));
    EXPECT_EQ(size.cx, 600);
    EXPECT_EQ(size.cy, 450);
    EXPECT_EQ(orvia::GetIntProperty(w, orvia::prop::kWidth), 600);
    // Close at 600 - 45 = 555 and the status item's top at 450 - 29 = 421.
    EXPECT_EQ(frame.item(frame.closeIndex).nLeft, 600 - 45) << "buttons follow the new width";
    EXPECT_EQ(frame.item(frame.statusIndex).nTop, 450 - 29);
}

TEST(Surfaces, ReleaseDeletesDCsAndBitmapsAndZeroesTheProperties) {
    TestFrame frame;
    const HWND w = frame.hwnd();
    const HGDIOBJ handles[] = {frame.cache(), frame.back(), Handle<HGDIOBJ>(w, orvia::prop::kCacheBitmap),
                               Handle<HGDIOBJ>(w, orvia::prop::kBackBitmap)};
    orvia::ReleaseFrameSurfaces(w);
    // Both DCs and both bitmaps are deleted.
    for (HGDIOBJ h : handles) EXPECT_EQ(GetObjectType(h), 0u) << h;
    for (const char* name :
         {orvia::prop::kCacheDC, orvia::prop::kBackDC, orvia::prop::kCacheBitmap, orvia::prop::kBackBitmap,
          orvia::prop::kCacheOldBitmap, orvia::prop::kBackOldBitmap, orvia::prop::kWidth, orvia::prop::kHeight})
        EXPECT_EQ(orvia::GetProperty(w, name), 0) << name;
    orvia::ReleaseFrameSurfaces(w);  // twice is harmless

    // With every property zero, this render runs as a first render.
    orvia::RenderFrame(w, false);
    ASSERT_NE(frame.cache(), nullptr) << "a later render starts afresh";
    // (W / 2, 150) lies in the client fill.
    EXPECT_EQ(frame.CachePixels().At(frame.width() / 2, 150), orvia::g_theme->backColor);
}

TEST(Surfaces, DestroyingTheWindowReleasesThem) {
    auto frame = std::make_unique<TestFrame>();
    const HGDIOBJ handles[] = {frame->cache(), frame->back(), Handle<HGDIOBJ>(frame->hwnd(), orvia::prop::kCacheBitmap),
                               Handle<HGDIOBJ>(frame->hwnd(), orvia::prop::kBackBitmap)};
    // Destroying the TestFrame destroys its window, and the surfaces go with it.
    frame.reset();
    for (HGDIOBJ h : handles) EXPECT_EQ(GetObjectType(h), 0u) << h;
}

TEST(Surfaces, ManyFramesLeaveTheGdiAndUserCountsWhereTheyWere) {
    { TestFrame warmUp; }  // first-use allocations of the system's own
    harness::PumpMessages();
    const DWORD gdi = render_test::GdiObjectCount();
    const DWORD user = render_test::UserObjectCount();
    {
        TestFrame alive;
        // Two DCs, two bitmaps and the window's region: the counts see them.
        EXPECT_GE(render_test::GdiObjectCount(), gdi + 4);
        EXPECT_GT(render_test::UserObjectCount(), user);
    }
    // Twenty frames, every second one sizable, are resized, rendered unforced, redrawn with close
    // hovered, force-rendered and destroyed. Afterwards both counts must equal those taken after
    // the warm-up.
    for (int i = 0; i < 20; ++i) {
        TestFrame frame({.sizable = (i % 2) == 1});
        SetWindowPos(frame.hwnd(), nullptr, 0, 0, 300 + i, 200 + i, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
        orvia::RenderFrame(frame.hwnd(), false);
        frame.item(frame.closeIndex).bHover = 1;
        orvia::RefreshItem(frame.hwnd(), frame.closeIndex);
        orvia::RenderFrame(frame.hwnd(), true);
        harness::PumpMessages();
    }
    harness::PumpMessages();
    EXPECT_EQ(render_test::GdiObjectCount(), gdi);
    EXPECT_EQ(render_test::UserObjectCount(), user);
}

// The program's CreateCompatibleBitmap, failing for bitmaps of one size
// while it exists.
class FailingBitmaps {
public:
    // The patch redirects the program's import to Make. Self is pointed here so the static hook
    // can reach the instance, and original_ keeps the real function from the patch.
    FailingBitmaps(int width, int height)
        : patch_("gdi32.dll", "CreateCompatibleBitmap", reinterpret_cast<void*>(&Make)),
          width_(width),
          height_(height) {
        Self() = this;
        original_ = reinterpret_cast<decltype(&CreateCompatibleBitmap)>(patch_.original());
    }
    // Self holds a single pointer, so only one instance may exist at a time.
    ~FailingBitmaps() { Self() = nullptr; }
    FailingBitmaps(const FailingBitmaps&) = delete;
    FailingBitmaps& operator=(const FailingBitmaps&) = delete;

    bool active() const { return patch_.active(); }

private:
    // Make is a plain WINAPI function with no object argument, so the instance pointer lives in a
    // function-local static.
    static FailingBitmaps*& Self() {
        static FailingBitmaps* self = nullptr;
        return self;
    }
    static HBITMAP WINAPI Make(HDC dc, int width, int height) {
        const FailingBitmaps* self = Self();
        // Only the exact size fails; every other request goes to the real function.
        if (width == self->width_ && height == self->height_) return nullptr;
        return self->original_(dc, width, height);
    }
    harness::ImportPatch patch_;
    int width_, height_;
    decltype(&CreateCompatibleBitmap) original_ = nullptr;
};

// A render whose new bitmaps cannot be made leaves the DCs with their own
// first bitmaps and keeps nothing of the frame's old ones; the next one
// composes the frame anew, and the window's end puts everything back.
void FailThenRenderAgain() {
    // The window is resized to the failing size, so the render after the resize cannot make its
    // bitmaps. The twin of that size is made after the patch is gone.
    constexpr int kWidth = 577, kHeight = 399;
    TestFrame frame;
    const HWND w = frame.hwnd();
    const auto cacheOwn = Handle<HGDIOBJ>(w, orvia::prop::kCacheOldBitmap);
    const auto backOwn = Handle<HGDIOBJ>(w, orvia::prop::kBackOldBitmap);
    const HGDIOBJ frameBitmaps[] = {Handle<HGDIOBJ>(w, orvia::prop::kCacheBitmap),
                                    Handle<HGDIOBJ>(w, orvia::prop::kBackBitmap)};
    // GDI count while both frame bitmaps exist.
    const DWORD rendered = render_test::GdiObjectCount();
    {
        // The patch lasts only for this block, so the next render can make bitmaps again.
        FailingBitmaps failing(kWidth, kHeight);
        ASSERT_TRUE(failing.active());
        SetWindowPos(w, nullptr, 0, 0, kWidth, kHeight, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
        orvia::RenderFrame(w, false);
    }
    EXPECT_EQ(GetCurrentObject(frame.cache(), OBJ_BITMAP), cacheOwn);
    EXPECT_EQ(GetCurrentObject(frame.back(), OBJ_BITMAP), backOwn);
    EXPECT_EQ(Handle<HGDIOBJ>(w, orvia::prop::kCacheBitmap), nullptr);
    EXPECT_EQ(Handle<HGDIOBJ>(w, orvia::prop::kBackBitmap), nullptr);
    for (HGDIOBJ h : frameBitmaps) EXPECT_EQ(GetObjectType(h), 0u) << "the old bitmaps are deleted";
    // At least the two frame bitmaps are gone.
    EXPECT_LE(render_test::GdiObjectCount(), rendered - 2);

    orvia::RenderFrame(w, true);
    EXPECT_EQ(Handle<HGDIOBJ>(w, orvia::prop::kCacheOldBitmap), cacheOwn) << "still the DC's own first bitmap";
    EXPECT_EQ(Handle<HGDIOBJ>(w, orvia::prop::kBackOldBitmap), backOwn);
    // A fresh frame of the same size supplies the reference pixels for both surfaces.
    const TestFrame twin({.width = kWidth, .height = kHeight});
    for (auto [dc, twinDC] : {std::pair{frame.cache(), twin.cache()}, std::pair{frame.back(), twin.back()}})
        EXPECT_EQ(
            render_test::DifferingPixels(harness::Pixels::FromDC(dc, 0, 0, kWidth, kHeight),
                                         harness::Pixels::FromDC(twinDC, 0, 0, kWidth, kHeight), 0, 0, kWidth, kHeight),
            0);
    const HGDIOBJ bitmaps[] = {Handle<HGDIOBJ>(w, orvia::prop::kCacheBitmap),
                               Handle<HGDIOBJ>(w, orvia::prop::kBackBitmap)};
    orvia::ReleaseFrameSurfaces(w);
    // Release deselects the bitmaps before deleting them.
    for (HGDIOBJ h : bitmaps) EXPECT_EQ(GetObjectType(h), 0u) << "deselected and deleted";
}

TEST(Surfaces, BitmapsThatCannotBeMadeAreNoneAndTheNextRenderComposes) {
    // The first time also makes what the system keeps for later ones; the
    // second must leave the count where it found it.
    FailThenRenderAgain();
    harness::PumpMessages();
    const DWORD gdi = render_test::GdiObjectCount();
    FailThenRenderAgain();
    harness::PumpMessages();
    EXPECT_EQ(render_test::GdiObjectCount(), gdi);
}

class RedrawAll : public ::testing::Test {
protected:
    render_test::ThemeColours colours_;
};

TEST_F(RedrawAll, RendersAndInvalidatesEveryRegisteredFrame) {
    // Banner 120 puts row 100 below the gloss, so that pixel is plain skin colour and can be
    // compared exactly.
    TestFrame a({.banner = 120}), b({.width = 300, .height = 250, .banner = 120}), c({.banner = 120});
    harness::PumpMessages();
    for (const TestFrame* f : {&a, &b, &c}) {
        RECT update{};
        // After pumping, no window has a pending update, so any update rect found below comes from
        // RedrawAllFrames.
        ASSERT_FALSE(GetUpdateRect(f->hwnd(), &update, FALSE));
    }
    const COLORREF colour = RGB(120, 10, 60);
    colours_.Skin(colour);
    orvia::Skin(orvia::g_skin).RedrawAllFrames();
    for (const TestFrame* f : {&a, &b, &c}) {
        EXPECT_EQ(f->CachePixels().At(f->width() / 2, 100), colour) << "the new skin colour in the caption band";
        RECT update{};
        EXPECT_TRUE(GetUpdateRect(f->hwnd(), &update, FALSE));
        // The update rect reaches the full width and height: the whole window is invalidated.
        EXPECT_EQ(update.right, f->width());
        EXPECT_EQ(update.bottom, f->height());
    }
}

// A render runs the window's own procedure (it asks for the icon), and an
// application may destroy frames from there: the walk must stop at the end of
// the registry as it now is.
HWND g_victim = nullptr;
// On the first WM_GETICON while a victim is set, the victim is unregistered and destroyed.
// std::exchange clears g_victim first, so a nested WM_GETICON does nothing.
LRESULT CALLBACK DestroyingProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_GETICON && g_victim) {
        HWND victim = std::exchange(g_victim, nullptr);
        orvia::RemoveFrame(victim);
        DestroyWindow(victim);
    }
    return render_test::PaintingFrameProc(window, message, wParam, lParam);
}

TEST_F(RedrawAll, SurvivesFramesDestroyedWhileItRenders) {
    TestFrame first, second({.banner = 120}), third;
    // Rendering first now destroys third partway through the walk.
    SetWindowLongPtrW(first.hwnd(), GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(DestroyingProc));
    g_victim = third.hwnd();
    const COLORREF colour = RGB(120, 10, 60);
    colours_.Skin(colour);
    orvia::Skin(orvia::g_skin).RedrawAllFrames();
    EXPECT_FALSE(IsWindow(third.hwnd()));
    EXPECT_EQ(second.CachePixels().At(second.width() / 2, 100), colour) << "the others still render";
    // The painting procedure is put back for the rest of first's life.
    SetWindowLongPtrW(first.hwnd(), GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(render_test::PaintingFrameProc));
}

}  // namespace
