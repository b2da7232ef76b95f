// A frame whose window is changed from outside: by other programs, the
// shell, a previous window procedure that refuses a command or keeps
// WM_WINDOWPOSCHANGED to itself.  Whatever changed it, the frame is drawn at
// the window's size and state and its page sits in the page area.
#include <gtest/gtest.h>
#include <windows.h>

#include <functional>
#include <string>

#include "skin/frame/frame_window.h"
#include "skin/frame/registry.h"
#include "skin/interaction/item_logic.h"
#include "skin/object/orvia_skin.h"
#include "skin/render/render.h"
#include "tests/harness/frame_fixture.h"
#include "tests/harness/harness.h"
#include "tests/skin/frame/frame_support.h"

namespace {

using namespace frame_test;
using harness::SkinnedFrame;
namespace prop = orvia::prop;

harness::AttachArgs WithPair() {
    harness::AttachArgs a;
    a.minimizeBox = true;
    a.maximizeBox = true;
    return a;
}

RECT WindowRect(HWND window) {
    RECT rc{};
    GetWindowRect(window, &rc);
    return rc;
}

// The rectangle a maximized frame gets on the window's monitor.
RECT MaximizedRect(HWND window) {
    MONITORINFO monitor{};
    monitor.cbSize = sizeof monitor;
    GetMonitorInfoW(MonitorFromWindow(window, MONITOR_DEFAULTTONEAREST), &monitor);
    return monitor.rcWork;
}

// Where a child window lies in its frame.
RECT PlacedRect(HWND frame, HWND child) {
    RECT rc{};
    GetWindowRect(child, &rc);
    MapWindowPoints(HWND_DESKTOP, frame, reinterpret_cast<POINT*>(&rc), 2);
    return rc;
}

HDC CacheDC(HWND frame) { return reinterpret_cast<HDC>(orvia::GetProperty(frame, prop::kCacheDC)); }

SIZE BitmapSize(HWND frame) {
    BITMAP bitmap{};
    GetObjectW(reinterpret_cast<HGDIOBJ>(orvia::GetProperty(frame, prop::kCacheBitmap)), sizeof bitmap, &bitmap);
    return {bitmap.bmWidth, bitmap.bmHeight};
}

// What the user sees of a frame after its window changed.  A frame that is
// not minimized has been rendered at the window's size with the window's
// maximized state (its cache is what a fresh render gives), its page window
// fills the page area, and the skin's flags are the window's.
void ExpectFrameFollowsWindow(HWND frame, HWND page, const std::string& what) {
    SCOPED_TRACE(what);
    const bool iconic = IsIconic(frame) != 0;
    EXPECT_EQ(Prop(frame, prop::kMinimize), iconic ? 1 : 0);
    if (iconic) return;
    const bool zoomed = IsZoomed(frame) != 0;
    EXPECT_EQ(Prop(frame, prop::kMaximize), zoomed ? 1 : 0);
    const orvia::FrameRecord* record = orvia::FindFrame(frame);
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(record->Items[1].bVisible, zoomed ? 0 : 1) << "Maximize";
    EXPECT_EQ(record->Items[2].bVisible, zoomed ? 1 : 0) << "Restore";

    const RECT rc = WindowRect(frame);
    const int W = rc.right - rc.left, H = rc.bottom - rc.top;
    EXPECT_EQ(Prop(frame, prop::kWidth), W);
    EXPECT_EQ(Prop(frame, prop::kHeight), H);
    const SIZE bitmap = BitmapSize(frame);
    EXPECT_EQ(bitmap.cx, W);
    EXPECT_EQ(bitmap.cy, H);
    const harness::Pixels drawn = harness::Pixels::FromDC(CacheDC(frame), 0, 0, W, H);
    orvia::RenderFrame(frame, true);
    const harness::Pixels fresh = harness::Pixels::FromDC(CacheDC(frame), 0, 0, W, H);
    int differing = 0;
    for (int y = 0; y < H; ++y)
        for (int x = 0; x < W; ++x) differing += drawn.At(x, y) != fresh.At(x, y);
    EXPECT_EQ(differing, 0) << "pixels of the cache that a render at " << W << "x" << H << " draws otherwise";

    const RECT placed = PlacedRect(frame, page);
    const orvia::PageArea area =
        orvia::PageAreaOf(W, H, Prop(frame, prop::kBannerHeight), Prop(frame, prop::kStatusHeight));
    EXPECT_EQ(placed.left, area.x);
    EXPECT_EQ(placed.top, area.y);
    EXPECT_EQ(placed.right - placed.left, area.width);
    EXPECT_EQ(placed.bottom - placed.top, area.height);
}

void Resize(HWND window, int width, int height) {
    SetWindowPos(window, nullptr, 0, 0, width, height, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    harness::PumpMessages();
}

void Show(HWND window, int command) {
    ShowWindow(window, command);
    harness::PumpMessages();
}

void Command(HWND window, WPARAM command) {
    SendMessageW(window, WM_SYSCOMMAND, command, 0);
    harness::PumpMessages();
}

void Place(HWND window, UINT showCommand, RECT normal) {
    WINDOWPLACEMENT placement{};
    placement.length = sizeof placement;
    GetWindowPlacement(window, &placement);
    placement.showCmd = showCommand;
    placement.rcNormalPosition = normal;
    SetWindowPlacement(window, &placement);
    harness::PumpMessages();
}

// A frame with the Maximize/Restore pair and a shown page; its previous
// procedure is the spy, which answers what a test makes it refuse.
struct FrameWithPage {
    FrameWithPage() : frame(SpiedFrame(WithPair())), page({.style = WS_POPUP, .show = false}) {
        orvia::Skin skin(orvia::g_skin);
        skin.AddPage(frame, "page", {}, page.hwnd(), std::nullopt);
        skin.SelectPage(frame, "page");
        harness::PumpMessages();
    }
    SkinnedFrame frame;
    harness::TestWindow page;
};

class WindowState : public FrameTest {
protected:
    FrameWithPage scene_;
    HWND frame_ = scene_.frame;
    HWND page_ = scene_.page;
};

class FromOutside : public FrameTest {};

TEST_F(FromOutside, TheFrameFollowsWhateverChangesTheWindow) {
    struct Scenario {
        const char* name;
        UINT refused;  // a message the previous procedure keeps to itself, 0 for none
        std::function<void(HWND frame, HWND page)> act;
    };
    const Scenario scenarios[] = {
        {"minimized with its own button, then maximized by another program", 0,
         [](HWND w, HWND) {
             Command(w, SC_MINIMIZE);
             Show(w, SW_MAXIMIZE);
         }},
        {"minimized, restored from outside, then resized", 0,
         [](HWND w, HWND) {
             Command(w, SC_MINIMIZE);
             Show(w, SW_RESTORE);
             Resize(w, 610, 433);
         }},
        {"maximized and restored to another rectangle through the window placement", 0,
         [](HWND w, HWND page) {
             Place(w, SW_SHOWMAXIMIZED, {150, 120, 650, 520});
             ExpectFrameFollowsWindow(w, page, "placed maximized");
             Place(w, SW_SHOWNORMAL, {130, 110, 730, 560});
         }},
        {"minimized and shown normal again through the window placement", 0,
         [](HWND w, HWND) {
             Place(w, SW_SHOWMINIMIZED, {100, 100, 500, 400});
             Place(w, SW_SHOWNORMAL, {90, 80, 590, 500});
         }},
        {"a minimize that the previous procedure refused, then a resize", WM_SYSCOMMAND,
         [](HWND w, HWND) {
             Command(w, SC_MINIMIZE);
             Resize(w, 520, 390);
         }},
        {"a maximize that the previous procedure refused", WM_SYSCOMMAND,
         [](HWND w, HWND) { Command(w, SC_MAXIMIZE); }},
        {"resized and maximized while the previous procedure keeps the position changes to itself",
         WM_WINDOWPOSCHANGED,
         [](HWND w, HWND page) {
             Resize(w, 530, 410);
             ExpectFrameFollowsWindow(w, page, "resized without WM_SIZE");
             Show(w, SW_MAXIMIZE);
         }},
        {"maximized at the size it already has", 0,
         [](HWND w, HWND page) {
             const RECT max = MaximizedRect(w);
             SetWindowPos(w, nullptr, max.left, max.top, max.right - max.left, max.bottom - max.top,
                          SWP_NOZORDER | SWP_NOACTIVATE);
             harness::PumpMessages();
             ExpectFrameFollowsWindow(w, page, "sized as maximized");
             Show(w, SW_MAXIMIZE);
             const RECT now = WindowRect(w);
             EXPECT_TRUE(EqualRect(&max, &now)) << "the size did not change";
         }},
    };
    for (const Scenario& s : scenarios) {
        FrameWithPage scene;
        if (s.refused) Spy().answers[s.refused] = 0;
        s.act(scene.frame, scene.page);
        ExpectFrameFollowsWindow(scene.frame, scene.page, s.name);
        Spy().answers.clear();
    }
}

// A frame without the Maximize button can still be maximized by another
// program or the shell.  Its Orvia_Maximize follows the window too, so that
// it draws no size grip and its bands drag nothing while it covers the
// work area; the pair's own bookkeeping is not involved.
TEST_F(FromOutside, AFrameWithoutTheMaximizeButtonKnowsWhenItIsMaximized) {
    harness::AttachArgs application;
    application.minimizeBox = true;
    application.maximizeBox = false;
    application.sizable = true;
    SkinnedFrame frame(SpiedFrame(application));
    ASSERT_EQ(GetPropA(frame, prop::kMaximizeBox), nullptr);
    EXPECT_EQ(GetPropA(frame, prop::kMaximize), nullptr) << "not maximized: not written";
    for (const bool zoomed : {true, false}) {
        Show(frame, zoomed ? SW_MAXIMIZE : SW_RESTORE);
        ASSERT_EQ(IsZoomed(frame) != 0, zoomed);
        EXPECT_EQ(Prop(frame, prop::kMaximize), zoomed ? 1 : 0);
        EXPECT_EQ(Prop(frame, prop::kRenderedMaximize), zoomed ? 1 : 0) << "drawn as it is (size grip)";
        for (const orvia::FrameItem& item : frame.record()->Items) EXPECT_EQ(item.bVisible, 1);
    }
}

// Each full render asks the window for its small icon once, so WM_GETICON
// counts renders.
std::size_t Renders(const harness::MessageRecorder& recorder) {
    std::size_t n = 0;
    for (const auto& m : recorder.Only({WM_GETICON})) n += m.wParam == ICON_SMALL;
    return n;
}

// The region that a render gives the window changes its position state and
// comes back as a WM_WINDOWPOSCHANGED inside the render: it must not start
// another one.
TEST_F(WindowState, OneStateChangeRendersOnce) {
    harness::MessageRecorder recorder(frame_);
    struct Step {
        const char* name;
        std::function<void(HWND)> act;
        std::size_t renders;
    };
    const Step steps[] = {
        {"resized", [](HWND w) { Resize(w, 450, 350); }, 1},
        {"moved", [](HWND w) { SetWindowPos(w, nullptr, 160, 130, 0, 0, SWP_NOSIZE | SWP_NOZORDER); }, 0},
        {"sized as maximized",
         [](HWND w) {
             const RECT max = MaximizedRect(w);
             SetWindowPos(w, nullptr, max.left, max.top, max.right - max.left, max.bottom - max.top, SWP_NOZORDER);
         },
         1},
        {"maximized at that size", [](HWND w) { ShowWindow(w, SW_MAXIMIZE); }, 1},
        {"restored", [](HWND w) { ShowWindow(w, SW_RESTORE); }, 1},
        {"minimized", [](HWND w) { ShowWindow(w, SW_MINIMIZE); }, 0},
        {"restored from the taskbar at its old size", [](HWND w) { ShowWindow(w, SW_RESTORE); }, 0},
        {"the same size again", [](HWND w) { SendMessageW(w, WM_SIZE, SIZE_RESTORED, 0); }, 0},
    };
    for (const Step& s : steps) {
        recorder.Clear();
        s.act(frame_);
        harness::PumpMessages();
        EXPECT_EQ(Renders(recorder), s.renders) << s.name;
        ExpectFrameFollowsWindow(frame_, page_, s.name);
    }
}

// Minimizing gives the window its iconic size: nothing is composed at that
// size and the page stays where it was.  A size change of a normal window
// renders, places the page and repaints.
TEST_F(WindowState, SizeChangesRepaintUnlessMinimized) {
    for (const bool minimized : {false, true}) {
        SCOPED_TRACE(minimized ? "minimized from outside" : "resized");
        const HDC cache = CacheDC(frame_);
        const COLORREF original = GetPixel(cache, 200, 150);
        SetPixel(cache, 200, 150, RGB(255, 0, 255));  // a render paints the client area over it
        const std::int32_t width = Prop(frame_, prop::kWidth);
        const RECT pageBefore = PlacedRect(frame_, page_);
        ValidateRect(frame_, nullptr);
        Spy().messages.clear();

        const RECT rc = WindowRect(frame_);
        if (minimized)
            ShowWindow(frame_, SW_SHOWMINNOACTIVE);
        else
            SetWindowPos(frame_, nullptr, 0, 0, rc.right - rc.left + 40, rc.bottom - rc.top + 30,
                         SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
        const RECT after = WindowRect(frame_);
        ASSERT_NE(after.right - after.left, rc.right - rc.left) << "the window changed its size";
        ASSERT_EQ(IsIconic(frame_) != 0, minimized);
        const RECT pageAfter = PlacedRect(frame_, page_);
        EXPECT_TRUE(Spy().Saw(frame_, WM_SIZE)) << "WM_SIZE still reaches the previous procedure";
        if (minimized) {
            EXPECT_EQ(GetPixel(cache, 200, 150), RGB(255, 0, 255)) << "rendered at the iconic size";
            EXPECT_EQ(Prop(frame_, prop::kWidth), width);
            EXPECT_TRUE(EqualRect(&pageAfter, &pageBefore)) << "the page was moved";
            SetPixel(cache, 200, 150, original);
        } else {
            EXPECT_NE(GetPixel(cache, 200, 150), RGB(255, 0, 255)) << "not rendered";
            EXPECT_EQ(Prop(frame_, prop::kWidth), after.right - after.left);
            EXPECT_FALSE(EqualRect(&pageAfter, &pageBefore)) << "the page was not placed";
            EXPECT_TRUE(GetUpdateRect(frame_, nullptr, FALSE)) << "not invalidated";
        }
    }
    // Back at its size, the frame shows what it showed before: nothing to render.
    Show(frame_, SW_RESTORE);
    ExpectFrameFollowsWindow(frame_, page_, "restored");
}

TEST(FrameRendering, NeedsARenderWhenSizeOrMaximizedLookDiffers) {
    struct Case {
        SIZE now, rendered;
        bool maximized, renderedMaximized, needs;
    };
    const Case cases[] = {
        {{400, 300}, {400, 300}, false, false, false}, {{400, 300}, {400, 300}, true, true, false},
        {{401, 300}, {400, 300}, false, false, true},  {{400, 299}, {400, 300}, false, false, true},
        {{400, 300}, {400, 300}, true, false, true},   {{400, 300}, {400, 300}, false, true, true},
        {{400, 300}, {0, 0}, false, false, true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(orvia::NeedsRender(c.now, c.rendered, c.maximized, c.renderedMaximized), c.needs)
            << c.now.cx << "x" << c.now.cy << " " << c.maximized << c.renderedMaximized;
}

}  // namespace
