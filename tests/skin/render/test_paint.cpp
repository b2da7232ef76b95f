// Putting the cached frame on screen: paint, erase, the side edges and one
// item's refresh.  The screen is painted magenta first, so that whatever a
// call copies shows against what it must leave alone.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "tests/skin/render/render_support.h"

namespace {

using render_test::kMagenta;
using render_test::TestFrame;

// Green, unlike the magenta screen: filling the back surface with it makes any render show, since
// a render would overwrite that surface.
constexpr COLORREF kMarker = RGB(0, 255, 0);

// Pixels that differ from `color` in (x, y, w, h).
int NotColour(const harness::Pixels& px, int x, int y, int w, int h, COLORREF color) {
    // Counts over the half-open box, columns x to x+w-1 and rows y to y+h-1; a zero-sized box
    // gives 0.
    int n = 0;
    for (int j = y; j < y + h; ++j)
        for (int i = x; i < x + w; ++i)
            if (px.At(i, j) != color) ++n;
    return n;
}

// Screen pixels that are not what copying `boxes` from the cache onto the
// magenta screen gives.  The outermost ring is left out: its corner pixels
// lie outside the window region.
int WrongPixels(const harness::Pixels& screen, const harness::Pixels& cache, std::initializer_list<RECT> boxes) {
    int n = 0;
    // On a 512 by 411 screen only x 1..510 and y 1..409 are checked.
    for (int y = 1; y < screen.height() - 1; ++y)
        for (int x = 1; x < screen.width() - 1; ++x) {
            bool copied = false;
            // A pixel counts as copied if any box holds it, so an empty list means the whole
            // checked screen must still be magenta.
            for (const RECT& b : boxes) copied = copied || (x >= b.left && x < b.right && y >= b.top && y < b.bottom);
            if (screen.At(x, y) != (copied ? cache.At(x, y) : kMagenta)) ++n;
        }
    return n;
}

// Every BitBlt the program makes while a BlitLog exists, handed on to the system.
struct Blit {
    HDC target;
    int x, y, width, height;
    HDC source;
    int sourceX, sourceY;
    DWORD rop;
};

// The hook is a plain function with no context, so it reaches the live log through the static
// Self; only one log can live at a time, and copying is deleted so Self never points at a copy.
class BlitLog {
public:
    BlitLog() : patch_("gdi32.dll", "BitBlt", reinterpret_cast<void*>(&Record)) {
        Self() = this;
        original_ = reinterpret_cast<decltype(&BitBlt)>(patch_.original());
    }
    ~BlitLog() { Self() = nullptr; }
    BlitLog(const BlitLog&) = delete;
    BlitLog& operator=(const BlitLog&) = delete;

    bool active() const { return patch_.active(); }
    // The blits that copied from `source`, as "x,y wxh <- sx,sy" texts.
    std::vector<std::string> From(HDC source) const {
        std::vector<std::string> out;
        for (const Blit& b : blits_)
            if (b.source == source) {
                char text[96];
                std::snprintf(text, sizeof text, "%d,%d %dx%d <- %d,%d rop %lx", b.x, b.y, b.width, b.height, b.sourceX,
                              b.sourceY, static_cast<unsigned long>(b.rop));
                out.push_back(text);
            }
        return out;
    }

private:
    static BlitLog*& Self() {
        static BlitLog* self = nullptr;
        return self;
    }
    static BOOL WINAPI Record(HDC target, int x, int y, int width, int height, HDC source, int sx, int sy, DWORD rop) {
        BlitLog* self = Self();
        // Recorded before being passed on, so the log keeps the order of the calls.
        self->blits_.push_back({target, x, y, width, height, source, sx, sy, rop});
        return self->original_(target, x, y, width, height, source, sx, sy, rop);
    }
    harness::ImportPatch patch_;
    decltype(&BitBlt) original_ = nullptr;
    std::vector<Blit> blits_;
};

// The text that From gives for a SRCCOPY whose source point equals its target point, that is, the
// cache copied to the same place on screen.
std::string Copy(int x, int y, int width, int height) {
    char text[96];
    std::snprintf(text, sizeof text, "%d,%d %dx%d <- %d,%d rop %lx", x, y, width, height, x, y,
                  static_cast<unsigned long>(SRCCOPY));
    return text;
}

class Paint : public ::testing::Test {
protected:
    Paint() {
        // Pumped first, so that recorders and logs made in the tests see only the messages their
        // own steps cause.
        harness::PumpMessages();  // the paints that showing and the region brought
    }
    TestFrame frame_;
};

TEST_F(Paint, CopiesExactlyTheUpdateRectangleAndRendersNothing) {
    const int W = frame_.width(), H = frame_.height();
    for (bool erase : {false, true}) {
        frame_.PaintScreen(kMagenta);
        // A render would overwrite the back surface and replace the bitmaps.
        frame_.FillSurface(frame_.back(), kMarker);
        const LONG_PTR bitmap = orvia::GetProperty(frame_.hwnd(), orvia::prop::kCacheBitmap);
        const auto cache = frame_.CachePixels();

        harness::MessageRecorder recorder(frame_.hwnd());
        // A 10 by 10 box at 250,200; the one expected blit is therefore Copy(250, 200, 10, 10).
        const RECT update{250, 200, 260, 210};
        std::vector<std::string> copies;
        {
            BlitLog log;
            ASSERT_TRUE(log.active());
            InvalidateRect(frame_.hwnd(), &update, erase);
            UpdateWindow(frame_.hwnd());
            // Read inside the block, since the recorded blits go with the log when it is
            // destroyed.
            copies = log.From(frame_.cache());
        }

        // The paint copies the update rectangle and nothing more; the erase
        // that BeginPaint sends copies nothing, since the paint covers it.
        EXPECT_EQ(copies, std::vector<std::string>{Copy(250, 200, 10, 10)}) << "erase " << erase;
        EXPECT_EQ(WrongPixels(frame_.ScreenPixels(), cache, {update}), 0) << "erase " << erase;
        // WM_ERASEBKGND comes only when InvalidateRect was asked to erase; WM_PAINT comes once
        // either way.
        EXPECT_EQ(recorder.Only({WM_ERASEBKGND}).size(), erase ? 1u : 0u);
        EXPECT_EQ(recorder.Only({WM_PAINT}).size(), 1u);
        // Still all marker: neither paint nor erase rendered the frame again.
        EXPECT_TRUE(frame_.BackPixels().AllEqual(0, 0, W, H, kMarker)) << "nothing rendered, erase " << erase;
        EXPECT_EQ(orvia::GetProperty(frame_.hwnd(), orvia::prop::kCacheBitmap), bitmap);
    }
}

TEST_F(Paint, AnEraseOutsideThePaintCopiesTheSurface) {
    const int W = frame_.width(), H = frame_.height();
    frame_.PaintScreen(kMagenta);
    const auto cache = frame_.CachePixels();
    const RECT update{250, 200, 260, 210};
    std::vector<std::string> copies;
    {
        BlitLog log;
        ASSERT_TRUE(log.active());
        // Erased now, painted later: the erase alone must put the frame back.
        RedrawWindow(frame_.hwnd(), &update, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ERASENOW);
        copies = log.From(frame_.cache());
    }
    // One copy of the whole W by H surface from 0,0; the DC clips it, so outside the update box
    // the screen stays magenta.
    EXPECT_EQ(copies, std::vector<std::string>{Copy(0, 0, W, H)}) << "the whole surface, clipped by the DC";
    EXPECT_EQ(WrongPixels(frame_.ScreenPixels(), cache, {update}), 0);
    // Lets the pending paint run before the fixture goes.
    harness::PumpMessages();
}

TEST_F(Paint, FullInvalidationErasesAndPaintsTheWholeFrame) {
    const int W = frame_.width(), H = frame_.height();
    frame_.PaintScreen(kMagenta);
    harness::MessageRecorder recorder(frame_.hwnd());
    InvalidateRect(frame_.hwnd(), nullptr, TRUE);
    UpdateWindow(frame_.hwnd());
    // WM_PAINT is recorded before WM_ERASEBKGND because BeginPaint sends the erase while the paint
    // is being handled.
    EXPECT_EQ(harness::CompareMessages(recorder.Only({WM_ERASEBKGND, WM_PAINT}), {{WM_PAINT}, {WM_ERASEBKGND}}), "")
        << "BeginPaint sends the erase from within the paint";
    EXPECT_EQ(WrongPixels(frame_.ScreenPixels(), frame_.CachePixels(), {RECT{0, 0, W, H}}), 0);
}

TEST_F(Paint, WithoutSurfacesThePaintStillValidates) {
    // Made without a render, so the frame has no surfaces when it is painted.
    TestFrame bare({.render = false});
    harness::PumpMessages();
    InvalidateRect(bare.hwnd(), nullptr, TRUE);
    UpdateWindow(bare.hwnd());
    RECT left{};
    EXPECT_FALSE(GetUpdateRect(bare.hwnd(), &left, FALSE)) << "no update region is left behind";
    orvia::RepaintSideEdges(bare.hwnd());
    // With no surfaces, both calls only have to return.
    orvia::EraseFromCache(bare.hwnd(), nullptr);
}

TEST(SideEdges, RestoresTheTwoColumnsBetweenTheBands) {
    struct Case {
        int status;
    };
    // One frame with a 26-pixel status band and one with none, so the columns reach the bottom
    // edge.
    for (const Case c : {Case{26}, Case{0}}) {
        TestFrame frame({.status = c.status});
        harness::PumpMessages();
        // bh is the band height the test expects the columns to start below; with H 411 and status
        // 26 the columns cover rows 80 to 384.
        const int W = frame.width(), H = frame.height(), bh = 80, sh = c.status;
        frame.PaintScreen(kMagenta);
        orvia::RepaintSideEdges(frame.hwnd());
        const auto screen = frame.ScreenPixels();
        const auto cache = frame.CachePixels();
        EXPECT_EQ(WrongPixels(screen, cache, {RECT{0, bh, 3, H - sh}, RECT{W - 3, bh, W, H - sh}}), 0)
            << "status " << sh;
        // The row just above the columns, the first status row and the first pixel right of the
        // left column must all stay magenta.
        EXPECT_EQ(screen.At(1, bh - 1), kMagenta);
        if (sh) {
            EXPECT_EQ(screen.At(1, H - sh), kMagenta);
        }
        EXPECT_EQ(screen.At(3, bh + 10), kMagenta);
    }
}

class Refresh : public ::testing::Test {
protected:
    Refresh() { harness::PumpMessages(); }

    // The item's rectangle as a full render draws it in its current state.
    harness::Pixels Rendered() {
        orvia::RenderFrame(frame_.hwnd(), true);
        return frame_.CachePixels();
    }
    void Scribble() {
        // Magenta on both cache and screen, so anything a refresh draws shows against it.
        frame_.FillSurface(frame_.cache(), kMagenta);
        frame_.PaintScreen(kMagenta);
    }
    TestFrame frame_{{.title = L"TovrinV1.0", .statusText = "\xbf\xec\xb5\xdd"}};
};

TEST_F(Refresh, RedrawsOnlyTheItemsRectangleOnCacheAndScreen) {
    const int W = frame_.width(), H = frame_.height();
    orvia::FrameItem& minimize = frame_.item(frame_.minimizeIndex);
    for (bool hover : {true, false}) {
        minimize.bHover = hover;
        const auto expected = Rendered();
        // The render's own paints are pumped before scribbling, so they cannot land on the magenta
        // screen afterwards.
        harness::PumpMessages();
        Scribble();
        orvia::RefreshItem(frame_.hwnd(), frame_.minimizeIndex);
        const int x = minimize.nLeft, y = minimize.nTop, w = minimize.nWidth, h = minimize.nHeight;
        const RECT box{x, y, x + w, y + h};
        const auto cache = frame_.CachePixels();
        EXPECT_TRUE(render_test::SameRect(cache, expected, x, y, w, h)) << "hover " << hover;
        // If the non-magenta pixels of the whole cache equal those inside the box, none of them
        // lie outside it.
        EXPECT_EQ(NotColour(cache, 0, 0, W, H, kMagenta), NotColour(cache, x, y, w, h, kMagenta))
            << "the cache changed only inside the item";
        EXPECT_EQ(WrongPixels(frame_.ScreenPixels(), expected, {box}), 0) << "hover " << hover;
    }
}

TEST_F(Refresh, StatusTextIsRedrawnOnItsCleanBackground) {
    orvia::FrameItem& status = frame_.item(frame_.statusIndex);
    status.sText = "\xb2\xe9\xd1\xaf";  // 查询
    // Expected: the new text rendered in full; a different text is then rendered, and the refresh
    // must put the first one back.
    const auto expected = Rendered();
    status.sText = "\xbf\xec\xb5\xdd";
    Rendered();
    status.sText = "\xb2\xe9\xd1\xaf";
    orvia::RefreshItem(frame_.hwnd(), frame_.statusIndex);
    // A match means the refresh cleared the old text's pixels before drawing, instead of drawing
    // the new text over them.
    EXPECT_TRUE(
        render_test::SameRect(frame_.CachePixels(), expected, status.nLeft, status.nTop, status.nWidth, status.nHeight))
        << "the old text is gone, not overdrawn";
}

TEST_F(Refresh, NothingForAHiddenItemOrAnIndexOutOfRange) {
    const int W = frame_.width(), H = frame_.height();
    const int count = frame_.record()->nItemCount;
    // For each of these indices the cache must stay all magenta and the screen untouched; the
    // empty box list makes the whole checked screen the test.
    for (int index : {-1, 0, count + 1, frame_.restoreIndex}) {
        Scribble();
        orvia::RefreshItem(frame_.hwnd(), index);
        EXPECT_TRUE(frame_.CachePixels().AllEqual(0, 0, W, H, kMagenta)) << "index " << index;
        EXPECT_EQ(WrongPixels(frame_.ScreenPixels(), frame_.CachePixels(), {}), 0) << "index " << index;
    }
    Scribble();
    // A null window and a frame that was never registered must also leave frame_'s cache as it
    // was.
    orvia::RefreshItem(nullptr, 1);
    TestFrame stranger({.registered = false});
    orvia::RefreshItem(stranger.hwnd(), 1);
    EXPECT_TRUE(frame_.CachePixels().AllEqual(0, 0, W, H, kMagenta));
}

}  // namespace
