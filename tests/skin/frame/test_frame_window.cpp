/*
 * Tests the skinned frame's window procedure and the pure helpers it relies on. Helpers for hit
 * testing, sizing edges, cursors and maximized geometry are checked against tables of worked
 * cases. The FrameWindow tests build SkinnedFrame windows whose previous procedure is a spy, send
 * one message at a time, and check both the answer and whether the spy saw the message, which
 * tells whether the skin handled it or passed it on. Spy().messages is cleared before a send
 * wherever a check must see only what that send produced. The last tests drive real mouse input,
 * timers and screen pixels, and check registry renumbering and GDI cleanup on destroy.
 */
#include <gtest/gtest.h>
#include <windows.h>
#include <shellapi.h>

#include <memory>
#include <vector>

#include "skin/frame/frame_window.h"
#include "skin/frame/registry.h"
#include "skin/theme/theme.h"
#include "tests/harness/frame_fixture.h"
#include "tests/harness/harness.h"
#include "tests/skin/frame/frame_support.h"

namespace {

using namespace frame_test;
using harness::AttachArgs;
using harness::SkinnedFrame;
namespace prop = orvia::prop;

// Packs screen coordinates the way WM_NCHITTEST carries them; going through short first keeps
// negative x on a left monitor, so -1280 becomes the WORD 0xFB00, which reads back as -1280 when
// taken as signed.
LPARAM ScreenPoint(int x, int y) {
    return MAKELPARAM(static_cast<WORD>(static_cast<short>(x)), static_cast<WORD>(static_cast<short>(y)));
}

// The table pins down the zones: bands 4 pixels deep on each side (x 100..103 is HTLEFT, x 104 is
// not), 11-pixel corner squares (x 110 is still HTTOPLEFT, x 111 is HTTOP), right and bottom edges
// counted inclusively ({500, 400} is HTBOTTOMRIGHT), and points outside the rectangle map to the
// edge they lie beyond ({90, 250} is HTLEFT).
struct HitCase {
    POINT point;  // relative to the window rectangle (100, 100, 500, 400)
    LRESULT code;
};

// HTNOWHERE: no sizing zone, the previous procedure answers.
const HitCase kHitCases[] = {
    {{110, 110}, HTTOPLEFT},    {{111, 102}, HTTOP},         {{103, 250}, HTLEFT},
    {{104, 250}, HTNOWHERE},    {{490, 390}, HTBOTTOMRIGHT}, {{497, 250}, HTRIGHT},
    {{100, 100}, HTTOPLEFT},    {{500, 400}, HTBOTTOMRIGHT}, {{490, 110}, HTTOPRIGHT},
    {{489, 110}, HTNOWHERE},    {{110, 390}, HTBOTTOMLEFT},  {{111, 390}, HTNOWHERE},
    {{250, 103}, HTTOP},        {{250, 104}, HTNOWHERE},     {{250, 397}, HTBOTTOM},
    {{250, 396}, HTNOWHERE},    {{496, 250}, HTNOWHERE},     {{90, 250}, HTLEFT},
    {{250, 410}, HTBOTTOM},     {{250, 250}, HTNOWHERE},
};

// Every case runs three times: on the primary rectangle, on the same rectangle moved 1380 pixels
// left with the point moved too (zones depend only on the offset from the window, not on the sign
// of screen coordinates), and with sizing off, where every point is HTNOWHERE.
TEST(SizingHitTest, ZonesOfAWindowAnywhereOnTheDesktop) {
    const RECT primary{100, 100, 500, 400};
    const int shift = -1380;  // the same window on a monitor left of the primary one
    const RECT left{100 + shift, 100, 500 + shift, 400};
    for (const HitCase& c : kHitCases) {
        EXPECT_EQ(orvia::SizingHitTest(c.point, primary, true), c.code) << c.point.x << "," << c.point.y;
        EXPECT_EQ(orvia::SizingHitTest({c.point.x + shift, c.point.y}, left, true), c.code)
            << c.point.x + shift << "," << c.point.y;
        EXPECT_EQ(orvia::SizingHitTest(c.point, primary, false), HTNOWHERE) << "not sizable";
    }
}

TEST(SizingHitTest, EdgesAndCursorsOfEachCode) {
    struct Case {
        LRESULT code;
        int edge;
        int cursor;
    };
    // Opposite edges and opposite corners share one cursor id (HTTOPLEFT and HTBOTTOMRIGHT both
    // give 32642); every non-sizing code, including HTERROR cast to WORD (a large positive value
    // rather than -2), gives edge 0 and the fallback id 32512.
    const Case cases[] = {
        {HTLEFT, WMSZ_LEFT, 32644},           {HTRIGHT, WMSZ_RIGHT, 32644},
        {HTTOP, WMSZ_TOP, 32645},             {HTTOPLEFT, WMSZ_TOPLEFT, 32642},
        {HTTOPRIGHT, WMSZ_TOPRIGHT, 32643},   {HTBOTTOM, WMSZ_BOTTOM, 32645},
        {HTBOTTOMLEFT, WMSZ_BOTTOMLEFT, 32643}, {HTBOTTOMRIGHT, WMSZ_BOTTOMRIGHT, 32642},
        {HTCLIENT, 0, 32512},                 {HTCAPTION, 0, 32512},
        {HTBORDER, 0, 32512},                 {HTNOWHERE, 0, 32512},
        {static_cast<WORD>(HTERROR), 0, 32512},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(orvia::SizingEdge(c.code), c.edge) << c.code;
        EXPECT_EQ(orvia::CursorForHitTest(c.code), c.cursor) << c.code;
    }
}

class FrameWindow : public FrameTest {};

// Same table through a real window at both positions: sizing codes are answered by the skin
// without reaching the spy, and HTNOWHERE points are passed on, so their expected result is what
// DefWindowProcW answers for the same point.
TEST_F(FrameWindow, HitTestOfASizableFrame) {
    AttachArgs sizable;
    sizable.sizable = true;
    for (const int shift : {0, -1380}) {
        SkinnedFrame::Options o = SpiedFrame(sizable);
        o.rect = {100 + shift, 100, 500 + shift, 400};
        SkinnedFrame frame(o);
        RECT rect{};
        GetWindowRect(frame, &rect);
        // The shifted run only means something if the window really sits at the shifted position,
        // so the test stops if it was placed elsewhere.
        ASSERT_EQ(rect.left, 100 + shift);
        for (const HitCase& c : kHitCases) {
            Spy().messages.clear();
            const LPARAM at = ScreenPoint(c.point.x + shift, c.point.y);
            const LRESULT result = SendMessageW(frame, WM_NCHITTEST, 0, at);
            if (c.code != HTNOWHERE) {
                EXPECT_EQ(result, c.code) << c.point.x + shift << "," << c.point.y;
                EXPECT_FALSE(Spy().Saw(frame, WM_NCHITTEST));
            } else {
                EXPECT_EQ(result, DefWindowProcW(frame, WM_NCHITTEST, 0, at)) << c.point.x + shift << "," << c.point.y;
                EXPECT_TRUE(Spy().Saw(frame, WM_NCHITTEST)) << "passed on";
            }
        }
    }
}

// A maximized frame cannot be sized: along its edges lie its caption buttons
// and bands, which must take the whole click, and the cursor stays the arrow.
TEST_F(FrameWindow, AMaximizedFrameHasNoSizingZones) {
    AttachArgs sizable;
    sizable.sizable = true;
    SkinnedFrame frame(SpiedFrame(sizable));
    ShowWindow(frame, SW_MAXIMIZE);
    ASSERT_TRUE(IsZoomed(frame));
    RECT r{};
    GetWindowRect(frame, &r);
    // Corners, edges and points a few pixels in from them, each of which would fall in a sizing
    // zone of a restored frame of that size.
    const POINT points[] = {{r.left, r.top},           {r.left + 5, r.top + 1},    {(r.left + r.right) / 2, r.top + 2},
                            {r.right - 1, r.top},      {r.right - 8, r.top + 1},   {r.left + 1, (r.top + r.bottom) / 2},
                            {r.right - 2, r.top + 300}, {r.left + 4, r.bottom - 2}, {r.right - 1, r.bottom - 1}};
    HCURSOR arrow = LoadCursorW(nullptr, reinterpret_cast<LPCWSTR>(IDC_ARROW));
    for (const POINT& p : points) {
        const LRESULT code = SendMessageW(frame, WM_NCHITTEST, 0, ScreenPoint(p.x, p.y));
        EXPECT_EQ(code, HTCLIENT) << p.x << "," << p.y;
        // Setting a different cursor first makes the arrow check prove that this WM_SETCURSOR set
        // it, rather than it being left over.
        SetCursor(LoadCursorW(nullptr, reinterpret_cast<LPCWSTR>(IDC_HAND)));
        // lParam carries the hit code in its low word and the triggering mouse message in its high
        // word, as the system sends it.
        SendMessageW(frame, WM_SETCURSOR, reinterpret_cast<WPARAM>(frame.hwnd()), MAKELPARAM(code, WM_MOUSEMOVE));
        EXPECT_EQ(GetCursor(), arrow) << p.x << "," << p.y;
    }

    // Restored, the same frame has its zones again.
    ShowWindow(frame, SW_RESTORE);
    GetWindowRect(frame, &r);
    // r.left + 1 lies in the 4-pixel left band of the restored rectangle.
    EXPECT_EQ(SendMessageW(frame, WM_NCHITTEST, 0, ScreenPoint(r.left + 1, r.top + 50)), HTLEFT);
}

// SpiedFrame() with no AttachArgs gives a frame that is not sizable, so every hit test reaches the
// spy, whose answer 0x66 is returned unchanged.
TEST_F(FrameWindow, HitTestOfAFixedFrameIsThePreviousProcedures) {
    SkinnedFrame frame(SpiedFrame());
    Spy().answers[WM_NCHITTEST] = 0x66;
    for (const HitCase& c : kHitCases)
        EXPECT_EQ(SendMessageW(frame, WM_NCHITTEST, 0, ScreenPoint(c.point.x, c.point.y)), 0x66);
    // One spy message per table entry: no hit test is swallowed or passed on twice.
    EXPECT_EQ(Spy().Of(frame, {WM_NCHITTEST}).size(), std::size(kHitCases));
}

// Even this non-sizable frame answers WM_SETCURSOR itself with TRUE for every code, including
// HTCLIENT and HTNOWHERE, setting the cursor that CursorForHitTest names.
TEST_F(FrameWindow, SetCursorShowsTheSizingCursorsOfANormalFrame) {
    SkinnedFrame frame(SpiedFrame());
    Spy().messages.clear();
    const LRESULT codes[] = {HTTOP,    HTBOTTOM,     HTLEFT,       HTRIGHT,   HTTOPLEFT, HTBOTTOMRIGHT,
                             HTTOPRIGHT, HTBOTTOMLEFT, HTCLIENT, HTCAPTION, HTNOWHERE};
    for (LRESULT code : codes) {
        SetCursor(LoadCursorW(nullptr, reinterpret_cast<LPCWSTR>(IDC_HAND)));
        const LRESULT result = SendMessageW(frame, WM_SETCURSOR, reinterpret_cast<WPARAM>(frame.hwnd()),
                                            MAKELPARAM(code, WM_MOUSEMOVE));
        EXPECT_EQ(result, TRUE) << code;
        const int expected = orvia::CursorForHitTest(code);
        // CursorForHitTest returns a resource id, so the expected handle is loaded from it; system
        // cursors loaded this way are shared, so equal ids give equal handles.
        EXPECT_EQ(GetCursor(), LoadCursorA(nullptr, MAKEINTRESOURCEA(expected))) << code;
    }
    EXPECT_FALSE(Spy().Saw(frame, WM_SETCURSOR));
}

// Two cases are passed on untouched: wParam naming another window than the frame (here a child),
// and a maximized frame, whatever the hit code; the spy's 0x55 answer comes back and the cursor
// stays the hand.
TEST_F(FrameWindow, SetCursorLeavesMaximizedFramesAndChildrenToThePreviousProcedure) {
    SkinnedFrame frame(SpiedFrame());
    // The child exists only so that wParam can name a window inside the frame other than the frame
    // itself.
    harness::TestWindow child({.style = WS_CHILD | WS_VISIBLE, .parent = frame.hwnd()});
    Spy().answers[WM_SETCURSOR] = 0x55;
    HCURSOR hand = LoadCursorW(nullptr, reinterpret_cast<LPCWSTR>(IDC_HAND));

    SetCursor(hand);
    EXPECT_EQ(SendMessageW(frame, WM_SETCURSOR, reinterpret_cast<WPARAM>(child.hwnd()), MAKELPARAM(HTLEFT, 0)),
              0x55);
    EXPECT_EQ(GetCursor(), hand) << "over a child";

    ShowWindow(frame, SW_MAXIMIZE);
    ASSERT_TRUE(IsZoomed(frame));
    for (LRESULT code : {HTLEFT, HTBOTTOMRIGHT, HTTOP}) {
        SetCursor(hand);
        EXPECT_EQ(SendMessageW(frame, WM_SETCURSOR, reinterpret_cast<WPARAM>(frame.hwnd()), MAKELPARAM(code, 0)),
                  0x55);
        EXPECT_EQ(GetCursor(), hand) << "a maximized frame cannot be sized: " << code;
    }
    // Four pass-ons: the one over the child and the three while maximized.
    EXPECT_EQ(Spy().Of(frame, {WM_SETCURSOR}).size(), 4u);
}

// ptMaxSize is the work area's size and ptMaxPosition its offset from the monitor's top-left
// corner, not a desktop position; for the last case the work area {-1280, -170, 0, 824} inside the
// monitor {-1280, -200, 0, 824} gives size 1280 x 994 and position (0, 30).
TEST(MinMaxInfo, AMaximizedFrameCoversItsMonitorsWorkArea) {
    struct Case {
        const char* name;
        RECT monitor, work;
        POINT size, position;
    };
    const Case cases[] = {
        {"primary, taskbar below", {0, 0, 1280, 1024}, {0, 0, 1280, 984}, {1280, 984}, {0, 0}},
        {"primary, taskbar on the left", {0, 0, 1280, 1024}, {60, 0, 1280, 1024}, {1220, 1024}, {60, 0}},
        {"left of the primary", {-1280, 0, 0, 1024}, {-1280, 0, 0, 1000}, {1280, 1000}, {0, 0}},
        {"left of the primary, bar on top", {-1280, -200, 0, 824}, {-1280, -170, 0, 824}, {1280, 994}, {0, 30}},
    };
    for (const Case& c : cases) {
        MINMAXINFO info{};
        // Sentinels in fields FillMinMaxInfo must leave alone; only ptMaxSize, ptMaxPosition and
        // ptMinTrackSize are written.
        info.ptReserved = {7, 8};
        info.ptMaxTrackSize = {9999, 8888};
        orvia::FillMinMaxInfo(info, c.monitor, c.work, 150, 100);
        EXPECT_EQ(info.ptMaxSize.x, c.size.x) << c.name;
        EXPECT_EQ(info.ptMaxSize.y, c.size.y) << c.name;
        EXPECT_EQ(info.ptMaxPosition.x, c.position.x) << c.name;
        EXPECT_EQ(info.ptMaxPosition.y, c.position.y) << c.name;
        EXPECT_EQ(info.ptMinTrackSize.x, 150);
        EXPECT_EQ(info.ptMinTrackSize.y, 100);
        EXPECT_EQ(info.ptReserved.x, 7);
        EXPECT_EQ(info.ptMaxTrackSize.x, 9999);
        EXPECT_EQ(info.ptMaxTrackSize.y, 8888);
    }
}

// For each edge bit (1 << ABE_x) where an auto-hiding bar lives, the area is pulled in by one
// pixel only if the work area still reaches that monitor edge; in the last case the top moves from
// -200 to -199, while the bottom at 794 already lies inside 824 and stays.
TEST(MinMaxInfo, AHidingTaskbarKeepsOnePixelOfItsEdge) {
    constexpr unsigned kLeft = 1u << ABE_LEFT, kTop = 1u << ABE_TOP, kRight = 1u << ABE_RIGHT,
                       kBottom = 1u << ABE_BOTTOM;
    struct Case {
        const char* name;
        RECT monitor, work;
        unsigned edges;
        RECT area;
    };
    const Case cases[] = {
        {"no hiding bar", {0, 0, 1280, 1024}, {0, 0, 1280, 984}, 0, {0, 0, 1280, 984}},
        {"hiding at the bottom", {0, 0, 1280, 1024}, {0, 0, 1280, 1024}, kBottom, {0, 0, 1280, 1023}},
        {"hiding at the top", {0, 0, 1280, 1024}, {0, 0, 1280, 1024}, kTop, {0, 1, 1280, 1024}},
        {"hiding on the left, second monitor", {-1280, 0, 0, 1024}, {-1280, 0, 0, 1024}, kLeft, {-1279, 0, 0, 1024}},
        {"hiding on the right", {0, 0, 1280, 1024}, {0, 0, 1280, 1024}, kRight, {0, 0, 1279, 1024}},
        {"hiding left and bottom", {0, 0, 1280, 1024}, {0, 0, 1280, 1024}, kLeft | kBottom, {1, 0, 1280, 1023}},
        {"a docked bar already leaves that edge free", {0, 0, 1280, 1024}, {0, 0, 1280, 984}, kBottom,
         {0, 0, 1280, 984}},
        {"docked at the bottom, hiding on top", {0, -200, 1280, 824}, {0, -200, 1280, 794}, kTop | kBottom,
         {0, -199, 1280, 794}},
    };
    for (const Case& c : cases) {
        const RECT area = orvia::MaximizedArea(c.monitor, c.work, c.edges);
        EXPECT_TRUE(EqualRect(&area, &c.area))
            << c.name << ": " << area.left << "," << area.top << "," << area.right << "," << area.bottom;
    }
}

// Through the window the limits come from the frame's monitor and from the AttachArgs minimum
// size, while the caller's ptMaxTrackSize is left as it was.
TEST_F(FrameWindow, GetMinMaxInfoFillsTheFramesLimitsAndPassesThemOn) {
    AttachArgs limits;
    limits.minWidth = 333;
    limits.minHeight = 222;
    SkinnedFrame frame(SpiedFrame(limits));
    MONITORINFO monitor{};
    monitor.cbSize = sizeof monitor;
    GetMonitorInfoW(MonitorFromWindow(frame, MONITOR_DEFAULTTONEAREST), &monitor);

    MINMAXINFO info{};
    info.ptMaxTrackSize = {4321, 1234};
    SendMessageW(frame, WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&info));
    EXPECT_EQ(info.ptMaxSize.x, monitor.rcWork.right - monitor.rcWork.left);
    EXPECT_EQ(info.ptMaxSize.y, monitor.rcWork.bottom - monitor.rcWork.top);
    // The position is relative to the monitor, so on a monitor whose work area starts at its
    // corner this is 0, not the work area's screen coordinate.
    EXPECT_EQ(info.ptMaxPosition.x, monitor.rcWork.left - monitor.rcMonitor.left);
    EXPECT_EQ(info.ptMaxPosition.y, monitor.rcWork.top - monitor.rcMonitor.top);
    EXPECT_EQ(info.ptMinTrackSize.x, 333);
    EXPECT_EQ(info.ptMinTrackSize.y, 222);
    EXPECT_EQ(info.ptMaxTrackSize.x, 4321);
    EXPECT_EQ(info.ptMaxTrackSize.y, 1234);
    // The spy list was not cleared, so window creation's own WM_GETMINMAXINFO may be in it; back()
    // is the one from this send.
    const auto passed = Spy().Of(frame, {WM_GETMINMAXINFO});
    ASSERT_FALSE(passed.empty());
    EXPECT_EQ(passed.back().lParam, reinterpret_cast<LPARAM>(&info)) << "the filled structure is passed on";

    // Maximizing then places the window exactly on the work area in screen coordinates, which
    // shows the relative position was read correctly by the system.
    ShowWindow(frame, SW_MAXIMIZE);
    RECT rect{};
    GetWindowRect(frame, &rect);
    EXPECT_TRUE(EqualRect(&rect, &monitor.rcWork)) << "maximized: " << rect.left << "," << rect.top << ","
                                                   << rect.right << "," << rect.bottom;
}

// The procedure runs on a window that has none of the frame's properties: the minimum track size
// comes out as 0 x 0 instead of the caller's 50 x 50, and system commands still reach the system.
TEST_F(FrameWindow, AFrameWithoutPropertiesHasNoMinimumSize) {
    harness::TestWindow window({.className = SpyClass()});
    orvia::SubclassOnce(window, orvia::FrameWindowProc);  // running the procedure, never attached
    MINMAXINFO info{};
    info.ptMinTrackSize = {50, 50};
    SendMessageW(window, WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&info));
    EXPECT_EQ(info.ptMinTrackSize.x, 0);
    EXPECT_EQ(info.ptMinTrackSize.y, 0);
    EXPECT_EQ(SendMessageW(window, WM_SYSCOMMAND, SC_MAXIMIZE, 0), 0);
    EXPECT_TRUE(IsZoomed(window)) << "system commands still work";
}

// Each command goes on to the system with its own wParam; the skin's
// bookkeeping follows the state the command leads to.
TEST_F(FrameWindow, SystemCommandsKeepButtonsAndMinimizedFlagInStep) {
    // The record's item 1 is the Maximize button and item 2 the Restore button; the two are always
    // shown one at a time, following the kMaximize flag.
    SkinnedFrame frame(SpiedFrame());
    orvia::FrameRecord* record = frame.record();
    ASSERT_NE(record, nullptr);
    enum State { Normal, Zoomed, Iconic };
    struct Step {
        WPARAM command;
        State state;
        std::int32_t minimized, maximized;
    };
    const Step steps[] = {
        {0xF032, Zoomed, 0, 1},  // SC_MAXIMIZE with low bits set
        {SC_RESTORE, Normal, 0, 0},
        {SC_MINIMIZE, Iconic, 1, 0},
        {SC_RESTORE, Normal, 0, 0},
        {SC_MAXIMIZE, Zoomed, 0, 1},
        {SC_MINIMIZE | 3, Iconic, 1, 1},
        {SC_RESTORE | 2, Zoomed, 0, 1},  // back to maximized: Restore stays shown
        {SC_RESTORE, Normal, 0, 0},
    };
    // Steps run in order and each starts from the state the previous one left: minimizing a
    // maximized frame keeps kMaximize at 1, so restoring from there returns to maximized.
    for (const Step& s : steps) {
        Spy().messages.clear();
        SendMessageW(frame, WM_SYSCOMMAND, s.command, 0);
        const std::string at = "after " + std::to_string(s.command);
        EXPECT_EQ(IsZoomed(frame) != FALSE, s.state == Zoomed) << at;
        EXPECT_EQ(IsIconic(frame) != FALSE, s.state == Iconic) << at;
        EXPECT_EQ(Prop(frame, prop::kMinimize), s.minimized) << at;
        EXPECT_EQ(Prop(frame, prop::kMaximize), s.maximized) << at;
        EXPECT_EQ(record->Items[1].bVisible, s.maximized ? 0 : 1) << at << ": Maximize";
        EXPECT_EQ(record->Items[2].bVisible, s.maximized ? 1 : 0) << at << ": Restore";
        const auto passed = Spy().Of(frame, {WM_SYSCOMMAND});
        ASSERT_FALSE(passed.empty()) << at;
        // front() is the first WM_SYSCOMMAND the spy saw after this send, and it carries the
        // command with its low bits exactly as sent.
        EXPECT_EQ(passed.front().wParam, s.command) << at;
    }
}

// Because checking also removes the timer, a caller that needs it running must start it again.
bool TimerPending(HWND window) {
    // Killing tells whether it was there; the caller restarts it if needed.
    return KillTimer(window, orvia::kRepaintTimerId) != FALSE;
}

TEST_F(FrameWindow, ActivationChangesStartTheRepaintTimer) {
    SkinnedFrame frame(SpiedFrame());
    // Discards any repaint timer that attaching or showing the frame started, so each case starts
    // without one.
    TimerPending(frame);
    struct Case {
        UINT message;
        WPARAM wParam;
        bool starts;
    };
    // Only the three activation-related messages start the timer; each case is checked, and
    // cleared, before the next.
    const Case cases[] = {
        {WM_ACTIVATE, WA_ACTIVE, true}, {WM_KILLFOCUS, 0, true}, {WM_NCACTIVATE, TRUE, true}, {0xAE, 0, false},
        {WM_PAINT, 0, false},
    };
    for (const Case& c : cases) {
        Spy().messages.clear();
        SendMessageW(frame, c.message, c.wParam, 0);
        EXPECT_EQ(TimerPending(frame), c.starts) << harness::MessageName(c.message);
        // WM_PAINT is skipped here because the skin paints without passing it on.
        if (c.message != WM_PAINT) {
            EXPECT_TRUE(Spy().Saw(frame, c.message)) << harness::MessageName(c.message);
        }
    }
}

// A WM_TIMER with any other id goes to the previous procedure and does not touch the repaint
// timer; the repaint timer's own tick is answered by the skin and kills the timer.
TEST_F(FrameWindow, TheRepaintTimerStopsAtItsFirstTick) {
    SkinnedFrame frame(SpiedFrame());
    SendMessageW(frame, WM_NCACTIVATE, TRUE, 0);
    Spy().messages.clear();
    EXPECT_EQ(SendMessageW(frame, WM_TIMER, 77, 0), 0);
    EXPECT_TRUE(Spy().Saw(frame, WM_TIMER)) << "another timer goes on";
    EXPECT_TRUE(TimerPending(frame)) << "and leaves the repaint timer running";

    // The repaint timer is started again because TimerPending just removed it.
    SendMessageW(frame, WM_NCACTIVATE, TRUE, 0);
    Spy().messages.clear();
    EXPECT_EQ(SendMessageW(frame, WM_TIMER, orvia::kRepaintTimerId, 0), 0);
    EXPECT_FALSE(Spy().Saw(frame, WM_TIMER));
    EXPECT_FALSE(TimerPending(frame)) << "the tick killed it";
}

// Real time: waits up to 3000 ms, in 50 ms steps, for the first tick, then for four more timer
// periods, and expects exactly one repaint tick in all.
TEST_F(FrameWindow, TheRepaintTimerTicksOnceAfterActivation) {
    SkinnedFrame frame(SpiedFrame());
    harness::MessageRecorder recorder(frame);
    SendMessageW(frame, WM_NCACTIVATE, TRUE, 0);
    auto ticks = [&] {
        int n = 0;
        for (const auto& m : recorder.Only({WM_TIMER})) n += m.wParam == orvia::kRepaintTimerId;
        return n;
    };
    for (int waited = 0; ticks() == 0 && waited < 3000; waited += 50) harness::PumpFor(50);
    ASSERT_EQ(ticks(), 1);
    const std::size_t afterTick = recorder.messages().size();
    harness::PumpFor(4 * orvia::kRepaintTimerMs);
    // The frame was shown without activation and nothing in this test
    // changes it: no message restarts the timer.
    std::vector<harness::RecordedMessage> restarts;
    // Any activation message after the tick would restart the timer and explain a second tick, so
    // the test first asserts there were none.
    for (std::size_t i = afterTick; i < recorder.messages().size(); ++i) {
        const UINT m = recorder.messages()[i].message;
        if (m == WM_ACTIVATE || m == WM_KILLFOCUS || m == WM_NCACTIVATE) restarts.push_back(recorder.messages()[i]);
    }
    EXPECT_EQ(harness::CompareMessages(restarts, {}), "");
    EXPECT_EQ(ticks(), 1) << "no second tick without a new activation";
}

// The system may paint over the frame's 3-pixel side edges whenever it
// thinks the window's frame needs it.  After each of these messages the two
// columns between the bands show the cache again at once, and nothing else
// is copied.
TEST_F(FrameWindow, TheSideEdgesAreRepaintedAfterEachMessageThatMayCoverThem) {
    // Rows bh up to H - sh - 1 are the stretch between the bands; columns 0..2 and W-3..W-1 are
    // the side edges the skin must restore from its cache.
    SkinnedFrame frame(SpiedFrame());
    Spy().answers[WM_SYSCOMMAND] = 0;  // no move, size or close loop runs
    harness::PumpMessages();
    RECT rc{};
    GetWindowRect(frame, &rc);
    const int W = rc.right - rc.left, H = rc.bottom - rc.top, bh = 80, sh = 26;
    // The cache is read once; after each message the screen must match it in the edge columns.
    const auto cache =
        harness::Pixels::FromDC(reinterpret_cast<HDC>(orvia::GetProperty(frame, prop::kCacheDC)), 0, 0, W, H);
    NCCALCSIZE_PARAMS params{};
    RECT rect{};
    struct Case {
        const char* name;
        UINT message;
        WPARAM wParam;
        LPARAM lParam;
    };
    const Case cases[] = {
        {"WM_NCPAINT", WM_NCPAINT, 1, 0},
        {"WM_NCCALCSIZE with TRUE", WM_NCCALCSIZE, TRUE, reinterpret_cast<LPARAM>(&params)},
        {"WM_NCCALCSIZE with FALSE", WM_NCCALCSIZE, FALSE, reinterpret_cast<LPARAM>(&rect)},
        {"WM_ACTIVATE", WM_ACTIVATE, WA_ACTIVE, 0},
        {"WM_KILLFOCUS", WM_KILLFOCUS, 0, 0},
        {"WM_NCACTIVATE", WM_NCACTIVATE, TRUE, 0},
        {"0xAE", 0xAE, 0, 0},
        {"the repaint timer's tick", WM_TIMER, orvia::kRepaintTimerId, 0},
        {"SC_MOVE", WM_SYSCOMMAND, SC_MOVE, 0},
        {"SC_SIZE", WM_SYSCOMMAND, SC_SIZE + WMSZ_LEFT, 0},
        {"SC_KEYMENU", WM_SYSCOMMAND, SC_KEYMENU, 'f'},  // a menu bar's key; Alt+Space opens a modal menu
        {"SC_CLOSE", WM_SYSCOMMAND, SC_CLOSE, 0},
        {"SC_NEXTWINDOW", WM_SYSCOMMAND, SC_NEXTWINDOW, 0},
        {"SC_CONTEXTHELP", WM_SYSCOMMAND, SC_CONTEXTHELP, 0},
    };
    constexpr COLORREF kMagenta = RGB(255, 0, 255);
    for (const Case& c : cases) {
        // Reset before every case because WM_NCCALCSIZE may rewrite the rectangle it is given.
        params.rgrc[0] = rc;
        rect = rc;
        // Covers the whole window with magenta through the client DC (the whole window is client
        // area), so any pixel the message did not copy back stays magenta.
        HDC dc = GetDC(frame);
        HBRUSH brush = CreateSolidBrush(kMagenta);
        const RECT all{0, 0, W, H};
        FillRect(dc, &all, brush);
        DeleteObject(brush);
        ReleaseDC(frame, dc);

        SendMessageW(frame, c.message, c.wParam, c.lParam);
        const auto screen = harness::Pixels::FromWindow(frame);
        int wrong = 0;
        // Counts mismatches over all six edge columns of every row between the bands.
        for (int y = bh; y < H - sh; ++y)
            for (int x : {0, 1, 2, W - 3, W - 2, W - 1}) wrong += screen.At(x, y) != cache.At(x, y);
        EXPECT_EQ(wrong, 0) << c.name << ": edge pixels not restored";
        // Column 3 just above, inside and just below that stretch must stay magenta: the copy is
        // the three columns and those rows, nothing more.
        for (int y : {bh - 1, bh + 40, H - sh})
            EXPECT_EQ(screen.At(3, y), kMagenta) << c.name << ": more than the edges copied at y " << y;
        EXPECT_EQ(screen.At(1, bh - 1), kMagenta) << c.name << ": the caption band is not the edges'";
    }
    // Several cases start the repaint timer; killing it stops a tick arriving after the test.
    KillTimer(frame, orvia::kRepaintTimerId);
}

// WM_NCCALCSIZE with TRUE is answered with 1 and the proposed rectangle unchanged, so the client
// area is the whole window and the system draws no frame; with FALSE it is passed on.
TEST_F(FrameWindow, NonClientAreaIsTheSkins) {
    SkinnedFrame frame(SpiedFrame());
    Spy().messages.clear();  // what the window's creation sent
    const RECT proposed{100, 100, 500, 400};
    NCCALCSIZE_PARAMS params{};
    params.rgrc[0] = proposed;
    EXPECT_EQ(SendMessageW(frame, WM_NCCALCSIZE, TRUE, reinterpret_cast<LPARAM>(&params)), 1);
    EXPECT_TRUE(EqualRect(&params.rgrc[0], &proposed)) << "the whole window is client area";
    EXPECT_FALSE(Spy().Saw(frame, WM_NCCALCSIZE));
    RECT rect{100, 100, 500, 400};
    SendMessageW(frame, WM_NCCALCSIZE, FALSE, reinterpret_cast<LPARAM>(&rect));
    EXPECT_TRUE(Spy().Saw(frame, WM_NCCALCSIZE));

    // Non-client and client painting are both done by the skin, returning 0 without the spy seeing
    // them; WM_ERASEBKGND returns 1, telling the system the background is already erased.
    EXPECT_EQ(SendMessageW(frame, WM_NCPAINT, 1, 0), 0);
    EXPECT_FALSE(Spy().Saw(frame, WM_NCPAINT));
    EXPECT_EQ(SendMessageW(frame, WM_PAINT, 0, 0), 0);
    EXPECT_FALSE(Spy().Saw(frame, WM_PAINT));
    HDC dc = GetDC(frame);
    EXPECT_EQ(SendMessageW(frame, WM_ERASEBKGND, reinterpret_cast<WPARAM>(dc), 0), 1);
    ReleaseDC(frame, dc);
    EXPECT_FALSE(Spy().Saw(frame, WM_ERASEBKGND));
}

// Message boxes, buttons, dialogs and static controls get the theme's background brush straight
// from the skin; edit, list box and scroll bar colours are left to the previous procedure, whose
// 0x33 comes back.
TEST_F(FrameWindow, DialogLikeChildrenGetTheSkinsBackground) {
    SkinnedFrame frame(SpiedFrame());
    Spy().messages.clear();
    ASSERT_NE(orvia::g_theme->backBrush, nullptr);
    const LRESULT brush = reinterpret_cast<LRESULT>(orvia::g_theme->backBrush);
    for (UINT m : {WM_CTLCOLORMSGBOX, WM_CTLCOLORBTN, WM_CTLCOLORDLG, WM_CTLCOLORSTATIC}) {
        HDC dc = GetDC(frame);
        EXPECT_EQ(SendMessageW(frame, m, reinterpret_cast<WPARAM>(dc), 0), brush) << harness::MessageName(m);
        ReleaseDC(frame, dc);
        EXPECT_FALSE(Spy().Saw(frame, m));
    }
    Spy().answers[WM_CTLCOLOREDIT] = Spy().answers[WM_CTLCOLORLISTBOX] = Spy().answers[WM_CTLCOLORSCROLLBAR] = 0x33;
    for (UINT m : {WM_CTLCOLOREDIT, WM_CTLCOLORLISTBOX, WM_CTLCOLORSCROLLBAR}) {
        EXPECT_EQ(SendMessageW(frame, m, 0, 0), 0x33) << harness::MessageName(m);
        EXPECT_TRUE(Spy().Saw(frame, m));
    }
}

// The spy answers the sizing command and the click itself, so no system
// sizing loop runs; what matters is what reaches it, in which order.
TEST_F(FrameWindow, ALeftClickOnAnEdgeStartsSizingUnlessMaximized) {
    SkinnedFrame frame(SpiedFrame());
    Spy().answers[WM_SYSCOMMAND] = 0;
    Spy().answers[WM_NCLBUTTONDOWN] = 0;
    // The point lies in the left band, but the decision goes by the hit code in wParam, so every
    // case uses the same point.
    const LPARAM at = ScreenPoint(101, 250);
    struct Case {
        WPARAM code;
        WPARAM command;  // 0: no sizing command
    };
    // The command is SC_SIZE plus the WMSZ value for the code, which runs from WMSZ_LEFT = 1 to
    // WMSZ_BOTTOMRIGHT = 8.
    const Case cases[] = {
        {HTLEFT, SC_SIZE + 1},  {HTRIGHT, SC_SIZE + 2},      {HTTOP, SC_SIZE + 3},
        {HTTOPLEFT, SC_SIZE + 4}, {HTTOPRIGHT, SC_SIZE + 5}, {HTBOTTOM, SC_SIZE + 6},
        {HTBOTTOMLEFT, SC_SIZE + 7}, {HTBOTTOMRIGHT, SC_SIZE + 8}, {HTCAPTION, 0}, {HTCLIENT, 0},
    };
    for (const Case& c : cases) {
        Spy().messages.clear();
        SendMessageW(frame, WM_NCLBUTTONDOWN, c.code, at);
        // A click that started sizing is finished: passed on, it would size again.
        std::vector<harness::ExpectedMessage> expected;
        // Exactly one message is expected: the sizing command in place of the click, or the click
        // itself for non-sizing codes.
        if (c.command) expected.push_back({WM_SYSCOMMAND, c.command, at});
        if (!c.command) expected.push_back({WM_NCLBUTTONDOWN, c.code, at});
        EXPECT_EQ(harness::CompareMessages(Spy().Of(frame, {WM_SYSCOMMAND, WM_NCLBUTTONDOWN}), expected), "")
            << "hit code " << c.code;
    }

    ShowWindow(frame, SW_MAXIMIZE);
    ASSERT_TRUE(IsZoomed(frame));
    // Maximized, the same sizing codes reach the spy as the plain click, with no sizing command
    // before it.
    for (WPARAM code : {HTLEFT, HTBOTTOMRIGHT}) {
        Spy().messages.clear();
        SendMessageW(frame, WM_NCLBUTTONDOWN, code, at);
        EXPECT_EQ(harness::CompareMessages(Spy().Of(frame, {WM_SYSCOMMAND, WM_NCLBUTTONDOWN}),
                                           {{WM_NCLBUTTONDOWN, code, at}}),
                  "")
            << "a maximized frame starts no sizing: " << code;
    }
}

// These are thread timers (no window), and each kills itself so it fires once; the move goes to x
// 71 on the frame's row, 30 pixels left of the pressed point.
void CALLBACK DragLeftEdge(HWND, UINT, UINT_PTR id, DWORD) {
    KillTimer(nullptr, id);
    harness::SendMouse(MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE, 71, 250);
}
void CALLBACK ReleaseButton(HWND, UINT, UINT_PTR id, DWORD) {
    KillTimer(nullptr, id);
    harness::SendMouse(MOUSEEVENTF_LEFTUP);
}
// Ends a sizing loop that would otherwise wait for the next click.
void CALLBACK PressEscape(HWND, UINT, UINT_PTR id, DWORD) {
    KillTimer(nullptr, id);
    harness::PressKeys({VK_ESCAPE});
}

// A real press, drag and release on the left edge of a sizable frame.
TEST_F(FrameWindow, DraggingAnEdgeSizesTheFrameOnce) {
    AttachArgs sizable;
    sizable.sizable = true;
    SkinnedFrame frame(SpiedFrame(sizable));
    // Puts the frame in front so the synthesized input lands on it.
    SetForegroundWindow(frame);
    harness::PumpMessages();
    Spy().messages.clear();

    // x 101 is inside the 4-pixel left band of the window at x 100; the press starts the system's
    // sizing loop, and the timers fire inside that loop to drag at 100 ms and release at 200 ms.
    SetCursorPos(101, 250);
    harness::SendMouse(MOUSEEVENTF_LEFTDOWN);
    SetTimer(nullptr, 0, 100, DragLeftEdge);
    SetTimer(nullptr, 0, 200, ReleaseButton);
    // Escape after 1500 ms ends the loop if the release did not; it is cancelled once the 600 ms
    // pump is over.
    const UINT_PTR safety = SetTimer(nullptr, 0, 1500, PressEscape);
    harness::PumpFor(600);
    KillTimer(nullptr, safety);
    harness::PumpMessages();

    // A second WM_ENTERSIZEMOVE would mean the click was also passed on and started another sizing
    // loop.
    EXPECT_EQ(Spy().Of(frame, {WM_ENTERSIZEMOVE}).size(), 1u) << "one sizing loop per press";
    RECT rect{};
    GetWindowRect(frame, &rect);
    // Within 2 pixels of the drag target; the other three edges must not move.
    EXPECT_NEAR(rect.left, 71, 2);
    EXPECT_EQ(rect.right, 500);
    EXPECT_EQ(rect.top, 100);
    EXPECT_EQ(rect.bottom, 400);
}

// Destroys the middle of three frames: the spy records that, by the time it sees WM_DESTROY, the
// window's procedure is SpyProc again and the frame is out of the registry, and the third frame's
// index moves down by one with its record still naming it.
TEST_F(FrameWindow, DestroyingAFrameRestoresItsProcedureAndRenumbersTheOthers) {
    std::vector<std::unique_ptr<SkinnedFrame>> frames;
    for (int i = 0; i < 3; ++i) frames.push_back(std::make_unique<SkinnedFrame>(SpiedFrame()));
    const std::int32_t first = Prop(*frames[0], prop::kDuiIndex);
    HWND second = frames[1]->hwnd();

    frames[1]->Destroy();
    ASSERT_EQ(Spy().destroys.size(), 1u);
    const DestroySeen& seen = Spy().destroys[0];
    EXPECT_EQ(seen.window, second);
    EXPECT_EQ(seen.procedure, reinterpret_cast<LONG_PTR>(&SpyProc)) << "the previous procedure is back";
    EXPECT_EQ(seen.position, 0) << "out of the registry before the previous procedure sees WM_DESTROY";
    EXPECT_EQ(Prop(*frames[0], prop::kDuiIndex), first);
    EXPECT_EQ(Prop(*frames[2], prop::kDuiIndex), first + 1);
    EXPECT_EQ(frames[2]->record()->hWnd, frames[2]->hwnd());
}

// GetObjectType returns 0 for a handle that is no longer a GDI object, so the three checks after
// Destroy show the cache DC, back DC and cache bitmap were deleted.
TEST_F(FrameWindow, DestroyingAFrameReleasesItsSurfaces) {
    SkinnedFrame frame(SpiedFrame());
    const auto cacheDC = reinterpret_cast<HDC>(orvia::GetProperty(frame, prop::kCacheDC));
    const auto backDC = reinterpret_cast<HDC>(orvia::GetProperty(frame, prop::kBackDC));
    const auto cacheBitmap = reinterpret_cast<HGDIOBJ>(orvia::GetProperty(frame, prop::kCacheBitmap));
    ASSERT_NE(cacheDC, nullptr) << "attaching renders the frame";
    ASSERT_NE(GetObjectType(cacheDC), 0u);
    ASSERT_NE(GetObjectType(backDC), 0u);
    ASSERT_NE(GetObjectType(cacheBitmap), 0u);
    frame.Destroy();
    EXPECT_EQ(GetObjectType(cacheDC), 0u);
    EXPECT_EQ(GetObjectType(backDC), 0u);
    EXPECT_EQ(GetObjectType(cacheBitmap), 0u);
}

}  // namespace
