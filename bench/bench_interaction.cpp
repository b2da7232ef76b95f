// Figures for the mouse interaction: a hover sweep of 1,000 transitions
// across every caption button and page tab of a frame, against one full
// render.  Hover changes must redraw single items only: the sweep counts the
// full renders it causes (each one asks the window for its icon) and checks
// that a pixel only a full render paints over survives.  Prints figures only.
#include "bench/bench_skin.h"
#include "bench/bench_support.h"
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <vector>

#include "skin/frame/registry.h"
#include "skin/image/image.h"
#include "skin/interaction/interaction.h"
#include "skin/object/orvia_skin.h"
#include "skin/render/render.h"
#include "skin/theme/theme.h"

namespace {

using bench_support::Median;
using bench_support::NowMs;
using bench_support::Pump;

// Every full render sends the frame WM_GETICON; a procedure on top of the
// frame's counts them.
int g_iconRequests = 0;
// The frame's own procedure, as SetWindowLongPtrW returned it when Counting took its place;
// Counting hands every message on to it.
WNDPROC g_frameProc = nullptr;
// Counts WM_GETICON and passes every message on unchanged, so the frame behaves as before and the
// count stands for the number of full renders.
LRESULT CALLBACK Counting(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_GETICON) ++g_iconRequests;
    return CallWindowProcW(g_frameProc, window, message, wParam, lParam);
}

// Single-item refreshes since the last reset; it only grows while CountingRefresh is installed as
// orvia::g_itemRefresher.
int g_itemRedraws = 0;
// Same signature as orvia::RefreshItem: it counts, then does the real refresh, so a sweep's time
// includes the genuine redraw.
void CountingRefresh(HWND window, std::int32_t index) {
    ++g_itemRedraws;
    orvia::RefreshItem(window, index);
}

}  // namespace

// Exits with 0 only when the sweeps caused no full render and the marked cache pixel survived;
// otherwise it exits with 1.
int main() {
    WNDCLASSEXW wc{};
    wc.cbSize = sizeof wc;
    wc.lpfnWndProc = DefWindowProcW;
    wc.hInstance = GetModuleHandleW(nullptr);
    wc.hCursor = LoadCursorW(nullptr, reinterpret_cast<LPCWSTR>(IDC_ARROW));
    wc.lpszClassName = L"BenchInteractionFrame";
    RegisterClassExW(&wc);

    bench_support::StartSkin();
    orvia::OrviaSkin* skin = orvia::g_skin;

    // Every caption button, the status text and five tabs.
    HWND frame = CreateWindowExW(0, L"BenchInteractionFrame", L"TovrinV1.0", WS_OVERLAPPEDWINDOW, 50, 50, 640, 480,
                                 nullptr, nullptr, GetModuleHandleW(nullptr), nullptr);
    ShowWindow(frame, SW_SHOWNOACTIVATE);
    // Unlike the program's call (true, then four false), this turns on the three further optional
    // caption buttons as well; the fifth flag stays false.
    orvia::Skin(skin).AttachSkin(frame, std::nullopt, std::nullopt, true, true, true, true, false, std::nullopt,
                                 std::nullopt);
    orvia::Skin(skin).SetStatusText(frame, "status");
    const char* titles[] = {"one", "two", "three", "four", "five"};
    // Five pages with no icon and no page window, enough to put five tabs into the frame's item
    // list.
    for (const char* title : titles) orvia::Skin(skin).AddPage(frame, title, {}, std::nullopt, std::nullopt);
    UpdateWindow(frame);
    // The first render and any queued messages finish here, before the item bounds are read.
    Pump();

    const orvia::FrameRecord* record = orvia::FindFrame(frame);
    std::vector<LPARAM> targets, buttons, tabs;
    for (const orvia::FrameItem& item : record->Items) {
        if (!item.bVisible) continue;
        // For example, bounds from left 100 to right 140 and from top 10 to bottom 30 give (120,
        // 20), packed in the lParam form that WM_MOUSEMOVE takes.
        const LPARAM centre = MAKELPARAM((item.rcBounds.left + item.rcBounds.right) / 2,
                                         (item.rcBounds.top + item.rcBounds.bottom) / 2);
        if (item.nKind == orvia::kItemCaptionButton) buttons.push_back(centre);
        if (item.nKind == orvia::kItemPageTab) tabs.push_back(centre);
        // Every visible item except the status text is a hover target.
        if (item.nKind != orvia::kItemStatus) targets.push_back(centre);
    }

    // From here on, every message to the frame passes through Counting first.
    g_frameProc = reinterpret_cast<WNDPROC>(
        SetWindowLongPtrW(frame, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&Counting)));
    // Restored to RefreshItem before the frame is destroyed.
    orvia::g_itemRefresher = &CountingRefresh;

    std::vector<double> renders;
    g_iconRequests = 0;
    for (int i = 0; i < 53; ++i) {
        const double start = NowMs();
        orvia::RenderFrame(frame, true);
        GdiFlush();
        renders.push_back(NowMs() - start);
    }
    const double render = Median(renders);
    // Integer division: for example, 106 requests over 53 renders give 2, the amount that one full
    // render adds to the count.
    const int iconRequestsPerRender = g_iconRequests / 53;

    const HDC cache = reinterpret_cast<HDC>(orvia::GetProperty(frame, orvia::prop::kCacheDC));
    // The point (320, 300) lies outside every item; only a full render repaints it, so a
    // single-item redraw must leave this magenta pixel in place.
    SetPixel(cache, 320, 300, RGB(255, 0, 255));
    g_iconRequests = 0;
    g_itemRedraws = 0;
    constexpr int kTransitions = 1000;
    // Both accumulate over every run of all three sweeps; redraws is read after the first sweep
    // only.
    int fullRenders = 0, redraws = 0;
    // The median of three sweeps of 1,000 moves, each onto the next of `points`.
    const auto sweep = [&](const std::vector<LPARAM>& points) {
        std::vector<double> times;
        for (int run = 0; run < 3; ++run) {
            SendMessageW(frame, WM_MOUSEMOVE, 0, MAKELPARAM(320, 300));  // start off every item
            // The counters are reset after the move off every item, so that move's own redraw of
            // the previously hot item is not counted.
            g_iconRequests = 0;
            g_itemRedraws = 0;
            const double start = NowMs();
            for (int i = 0; i < kTransitions; ++i)
                SendMessageW(frame, WM_MOUSEMOVE, 0, points[static_cast<std::size_t>(i) % points.size()]);
            GdiFlush();
            times.push_back(NowMs() - start);
            fullRenders += g_iconRequests;
            redraws += g_itemRedraws;
        }
        return Median(times);
    };
    const double all = sweep(targets);
    // Read before the later sweeps add to it: the mean redraw count for one sweep over all
    // targets.
    const int redrawsPerSweep = redraws / 3;
    const double buttonsOnly = sweep(buttons);
    const double tabsOnly = sweep(tabs);
    // Checked only after all nine runs, so any full render in any sweep would have repainted it.
    const bool marked = GetPixel(cache, 320, 300) == RGB(255, 0, 255);

    std::printf("Hover sweep: %d transitions across %zu caption buttons and tabs (median of 3 sweeps)\n",
                kTransitions, targets.size());
    std::printf("  one full render (RenderFrame, force)          median %9.3f ms\n", render);
    std::printf("  sweep over buttons and tabs                   median %9.3f ms  (%.4f ms each)\n", all,
                all / kTransitions);
    std::printf("  ratio one transition / one full render        %.4f\n", all / kTransitions / render);
    std::printf("  ratio whole sweep / one full render           %.2f\n", all / render);
    std::printf("  item redraws per sweep                        %d  (old item normal, new item hot)\n",
                redrawsPerSweep);
    std::printf("  the same over the %zu caption buttons only     %9.3f ms  (%.4f of a full render each)\n",
                buttons.size(), buttonsOnly, buttonsOnly / kTransitions / render);
    std::printf("  the same over the %zu tabs only                %9.3f ms  (%.4f of a full render each)\n",
                tabs.size(), tabsOnly, tabsOnly / kTransitions / render);
    std::printf("  full renders during the sweeps                %d  (must be 0; counted as icon requests, %d per "
                "full render)\n",
                fullRenders, iconRequestsPerRender);
    std::printf("  cache pixel outside the items untouched       %s\n", marked ? "yes" : "NO");

    // Puts the skin's own refresher back before the frame is destroyed.
    orvia::g_itemRefresher = orvia::RefreshItem;
    DestroyWindow(frame);
    Pump();
    return fullRenders == 0 && marked ? 0 : 1;
}
