// What a user waits for: a skinned frame resized live and redrawn after a
// colour change, each until the window is painted, against the same window
// with the system's own frame and against the bare cost of putting W x H
// pixels on screen.  Figures are medians of timed runs; the two sides of
// every ratio are measured in the same run, in alternating blocks, so that
// whatever else the machine is doing weighs on both alike.  Then where the
// frame's time goes, message by message.
//   bench_wait [runs per case, at least 30, default 40]
#include "bench/bench_skin.h"
#include "bench/bench_support.h"
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "skin/render/gdi_scoped.h"

namespace orvia::embedded {
std::span<const std::uint8_t> BenchBannerJpeg();
}

namespace {

using bench_support::Median;
using bench_support::NowMs;
using bench_support::Pump;

constexpr COLORREF kPlainFill = RGB(236, 233, 216);
constexpr COLORREF kBackColors[2] = {RGB(240, 240, 240), RGB(230, 236, 244)};
constexpr COLORREF kSkinColors[2] = {RGB(30, 90, 160), RGB(160, 60, 40)};
// How far apart the two sizes of a live resize are.
constexpr int kResizeStep = 40;
// Runs of one side before the other side's turn.
constexpr int kBlock = 5;

orvia::Skin TheSkin() { return orvia::Skin(orvia::g_skin); }

// The client area painted by one fill, as a plain program's window paints.
LRESULT CALLBACK PlainProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message != WM_PAINT) return DefWindowProcW(window, message, wParam, lParam);
    PAINTSTRUCT paint{};
    HDC dc = BeginPaint(window, &paint);
    RECT client{};
    GetClientRect(window, &client);
    HBRUSH brush = CreateSolidBrush(kPlainFill);
    FillRect(dc, &client, brush);
    DeleteObject(brush);
    EndPaint(window, &paint);
    return 0;
}

void RegisterClasses() {
    WNDCLASSEXW wc{};
    wc.cbSize = sizeof wc;
    wc.hInstance = GetModuleHandleW(nullptr);
    wc.hCursor = LoadCursorW(nullptr, reinterpret_cast<LPCWSTR>(IDC_ARROW));
    wc.lpfnWndProc = DefWindowProcW;
    wc.lpszClassName = L"BenchFrame";
    RegisterClassExW(&wc);
    wc.lpfnWndProc = PlainProc;  // no class brush: the paint fills the whole client area
    wc.lpszClassName = L"BenchPlain";
    RegisterClassExW(&wc);
}

void Resize(HWND window, SIZE size) {
    SetWindowPos(window, nullptr, 0, 0, size.cx, size.cy, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

// The two windows of one size: a sizable skinned frame with the banner
// picture and a status text (and, when asked, one selected page whose window
// paints itself, as the program has it), and the plain window with the
// system's frame.  Only the one being measured is shown, so that neither
// repaints the other's uncovered pixels.
struct Pair {
    SIZE size{};
    HWND frame = nullptr;
    HWND page = nullptr;
    HWND plain = nullptr;

    Pair(SIZE s, bool withPage) : size(s) {
        HINSTANCE instance = GetModuleHandleW(nullptr);
        frame = CreateWindowExW(0, L"BenchFrame", L"TovrinV1.0", WS_POPUP | WS_SYSMENU | WS_MINIMIZEBOX, 0, 0, size.cx,
                                size.cy, nullptr, nullptr, instance, nullptr);
        ShowWindow(frame, SW_SHOWNOACTIVATE);
        const orvia::Skin skin = TheSkin();
        skin.AttachSkin(frame, std::nullopt, std::nullopt, true, false, false, false, true, std::nullopt, std::nullopt);
        skin.SetStatusText(frame, "\xb7\xb5\xbb\xd8\xb2\xe9\xd1\xaf\xc7\xeb\xb5\xe3\xd3\xd2\xc9\xcf\xbd\xc7");
        if (withPage) {
            page = CreateWindowExW(0, L"BenchPlain", L"", WS_CHILD, 0, 0, 10, 10, frame, nullptr, instance, nullptr);
            skin.AddPage(frame, "\xbf\xec\xb5\xdd\xb2\xe9\xd1\xaf", {}, page, std::nullopt);
            skin.SelectPage(frame, "\xbf\xec\xb5\xdd\xb2\xe9\xd1\xaf");
        }
        plain = CreateWindowExW(0, L"BenchPlain", L"TovrinV1.0", WS_OVERLAPPEDWINDOW, 0, 0, size.cx, size.cy, nullptr,
                                nullptr, instance, nullptr);
        Pump();
    }
    ~Pair() {
        DestroyWindow(plain);
        DestroyWindow(frame);
        Pump();
    }
    Pair(const Pair&) = delete;
    Pair& operator=(const Pair&) = delete;

    // Shows `window` alone, at the pair's size.
    void Show(HWND window) {
        const HWND other = window == frame ? plain : frame;
        ShowWindow(other, SW_HIDE);
        Resize(window, size);
        ShowWindow(window, SW_SHOWNOACTIVATE);
        Pump();
    }
};

double TimeOnce(const std::function<void()>& op) {
    const double start = NowMs();
    op();
    Pump();
    GdiFlush();
    return NowMs() - start;
}

struct Side {
    HWND window;
    std::function<void()> op;
};

// `runs` timed operations of each side, in alternating blocks; each block
// starts with its window shown alone and two untimed operations.
std::pair<std::vector<double>, std::vector<double>> Interleaved(Pair& pair, int runs, const Side& a, const Side& b) {
    std::vector<double> ta, tb;
    while (static_cast<int>(ta.size()) < runs) {
        for (auto [side, times] : {std::pair{&a, &ta}, std::pair{&b, &tb}}) {
            pair.Show(side->window);
            side->op();
            side->op();
            Pump();
            for (int i = 0; i < kBlock && static_cast<int>(times->size()) < runs; ++i)
                times->push_back(TimeOnce(side->op));
        }
    }
    return {std::move(ta), std::move(tb)};
}

// An operation that switches a window between its pair's size and a second
// size on every call.
std::function<void()> Alternate(HWND window, SIZE first, SIZE second) {
    return [=] {
        RECT rc{};
        GetWindowRect(window, &rc);
        const bool atFirst = rc.right - rc.left == first.cx && rc.bottom - rc.top == first.cy;
        Resize(window, atFirst ? second : first);
    };
}

struct Row {
    std::string what;
    double skinned[2] = {0, 0};
    double reference[2] = {0, 0};
    bool hasReference = true;
};

// --- Where the time goes ------------------------------------------------------

// Time spent inside each window procedure call, less the calls nested in it,
// by message; the rest of a run is the system's own work outside them.
class MessageClock {
public:
    void Install(HWND frame, HWND page) {
        frame_ = frame;
        page_ = page;
        for (HWND w : {frame, page}) {
            if (!w) continue;
            SetPropW(w, kPrevious, reinterpret_cast<HANDLE>(GetWindowLongPtrW(w, GWLP_WNDPROC)));
            SetWindowLongPtrW(w, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&Proc));
        }
        Self() = this;
    }
    void Remove() {
        for (HWND w : {frame_, page_})
            if (w) SetWindowLongPtrW(w, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(GetPropW(w, kPrevious)));
        Self() = nullptr;
    }
    const std::map<std::string, double>& spent() const { return spent_; }
    double total() const { return total_; }

private:
    static constexpr wchar_t kPrevious[] = L"BenchPreviousProc";
    static MessageClock*& Self() {
        static MessageClock* self = nullptr;
        return self;
    }
    static std::string Name(HWND window, UINT message, HWND page) {
        if (window == page) return "page window (all its messages)";
        switch (message) {
        case WM_SIZE: return "WM_SIZE";
        case WM_WINDOWPOSCHANGED: return "WM_WINDOWPOSCHANGED";
        case WM_WINDOWPOSCHANGING: return "WM_WINDOWPOSCHANGING";
        case WM_PAINT: return "WM_PAINT";
        case WM_ERASEBKGND: return "WM_ERASEBKGND";
        case WM_NCPAINT: return "WM_NCPAINT";
        case WM_NCCALCSIZE: return "WM_NCCALCSIZE";
        case WM_GETMINMAXINFO: return "WM_GETMINMAXINFO";
        case WM_GETICON: return "WM_GETICON";
        default: return "other messages of the frame";
        }
    }
    static LRESULT CALLBACK Proc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
        auto previous = reinterpret_cast<WNDPROC>(GetPropW(window, kPrevious));
        MessageClock* self = Self();
        if (!self) return CallWindowProcW(previous, window, message, wParam, lParam);
        self->nested_.push_back(0);
        const double start = NowMs();
        const LRESULT result = CallWindowProcW(previous, window, message, wParam, lParam);
        const double total = NowMs() - start;
        self->spent_[Name(window, message, self->page_)] += total - self->nested_.back();
        self->total_ += total - self->nested_.back();
        self->nested_.pop_back();
        if (!self->nested_.empty()) self->nested_.back() += total;
        return result;
    }
    HWND frame_ = nullptr, page_ = nullptr;
    std::map<std::string, double> spent_;
    double total_ = 0;
    std::vector<double> nested_;
};

void PrintBreakdown(const char* what, Pair& pair, int runs, const std::function<void()>& op, const char* callName) {
    pair.Show(pair.frame);
    op();
    Pump();
    MessageClock clock;
    clock.Install(pair.frame, pair.page);
    double total = 0, inCall = 0, proceduresInCall = 0;
    for (int i = 0; i < runs; ++i) {
        const double before = clock.total();
        const double start = NowMs();
        op();
        inCall += NowMs() - start;
        proceduresInCall += clock.total() - before;
        Pump();
        GdiFlush();
        total += NowMs() - start;
    }
    clock.Remove();
    std::printf("  %s at %ld x %ld: %.2f ms a run (mean of %d)\n", what, pair.size.cx, pair.size.cy, total / runs,
                runs);
    for (const auto& [name, ms] : clock.spent()) std::printf("    %-52s %7.2f ms\n", name.c_str(), ms / runs);
    const std::string outsideCall = std::string("in ") + callName + ", outside the procedures";
    std::printf("    %-52s %7.2f ms\n", outsideCall.c_str(), (inCall - proceduresInCall) / runs);
    std::printf("    %-52s %7.2f ms\n", "pumping, outside the procedures",
                (total - inCall - (clock.total() - proceduresInCall)) / runs);
}

// --- The table ------------------------------------------------------------------

void PrintTable(const std::vector<Row>& rows, const SIZE (&sizes)[2], int runs) {
    std::printf(
        "\n| case (medians of %d runs) | %ld x %ld skinned | reference | ratio | %ld x %ld skinned | reference "
        "| ratio |\n",
        runs, sizes[0].cx, sizes[0].cy, sizes[1].cx, sizes[1].cy);
    std::printf("|---|---|---|---|---|---|---|\n");
    for (const Row& r : rows) {
        std::printf("| %s |", r.what.c_str());
        for (int s = 0; s < 2; ++s) {
            if (r.hasReference)
                std::printf(" %.2f ms | %.2f ms | %.2f x |", r.skinned[s], r.reference[s],
                            r.skinned[s] / r.reference[s]);
            else
                std::printf(" %.2f ms | | |", r.skinned[s]);
        }
        std::printf("\n");
    }
}

struct Case {
    const char* what;
    bool withPage;
    // The skinned frame's operation and the plain window's.
    std::function<std::pair<std::function<void()>, std::function<void()>>(Pair&)> ops;
};

std::function<void()> FullRepaint(HWND window) {
    return [window] {
        InvalidateRect(window, nullptr, TRUE);
        UpdateWindow(window);
    };
}

std::function<void()> CycleBackColor() {
    return [turn = 0]() mutable { TheSkin().SetBackColor(kBackColors[++turn % 2]); };
}

std::function<void()> CycleSkinColor() {
    return [turn = 0]() mutable { TheSkin().SetSkinColor(kSkinColors[++turn % 2]); };
}

std::vector<Case> Cases(SIZE size) {
    auto resize = [](SIZE other) {
        return [other](Pair& p) {
            return std::pair{Alternate(p.frame, p.size, other), Alternate(p.plain, p.size, other)};
        };
    };
    const SIZE narrower{size.cx - kResizeStep, size.cy}, shorter{size.cx, size.cy - kResizeStep},
        smaller{size.cx - kResizeStep, size.cy - kResizeStep};
    auto backColor = [](Pair& p) { return std::pair{CycleBackColor(), FullRepaint(p.plain)}; };
    return {
        {"width-only live resize (plain: same resize)", false, resize(narrower)},
        {"height-only live resize (plain: same resize)", false, resize(shorter)},
        {"both-way live resize (plain: same resize)", false, resize(smaller)},
        {"redraw after SetBackColor (plain: full repaint)", false, backColor},
        // Last: it drops the banner picture, which is put back afterwards.
        {"redraw after SetSkinColor (plain: full repaint)", false,
         [](Pair& p) {
             return std::pair{CycleSkinColor(), FullRepaint(p.plain)};
         }},
        {"both-way live resize, frame with a page window", true, resize(smaller)},
        {"redraw after SetBackColor, frame with a page window", true, backColor},
    };
}

// The floor: one W x H fill and one blit of it to the window.
double Floor(SIZE size, int runs) {
    Pair pair(size, false);
    pair.Show(pair.frame);
    const orvia::ScopedWindowDC window(pair.frame);
    const orvia::ScopedSurface surface(window.get(), size.cx, size.cy);
    // The DC's own brush: a fill colour without an object to make and free.
    SetDCBrushColor(surface.dc(), kPlainFill);
    const auto brush = static_cast<HBRUSH>(GetStockObject(DC_BRUSH));
    const RECT all{0, 0, size.cx, size.cy};
    std::vector<double> times;
    for (int k = 0; k < runs + 2; ++k) {
        const double t = TimeOnce([&] {
            FillRect(surface.dc(), &all, brush);
            BitBlt(window.get(), 0, 0, size.cx, size.cy, surface.dc(), 0, 0, SRCCOPY);
        });
        if (k >= 2) times.push_back(t);
    }
    return Median(times);
}

void MeasureSize(int s, SIZE size, int runs, std::vector<Row>& rows) {
    const std::vector<Case> cases = Cases(size);
    rows.resize(cases.size() + 1);
    // One frame at a time: a colour change redraws every registered frame.
    for (bool withPage : {false, true}) {
        Pair pair(size, withPage);
        for (std::size_t i = 0; i < cases.size(); ++i) {
            if (cases[i].withPage != withPage) continue;
            const auto [skinnedOp, plainOp] = cases[i].ops(pair);
            const auto [skinned, plain] = Interleaved(pair, runs, {pair.frame, skinnedOp}, {pair.plain, plainOp});
            rows[i].what = cases[i].what;
            rows[i].skinned[s] = Median(skinned);
            rows[i].reference[s] = Median(plain);
            TheSkin().SetImageFromBytes(orvia::embedded::BenchBannerJpeg());
            Pump();
        }
    }
    Row& floor = rows.back();
    floor.what = "floor: one W x H fill and one BitBlt to the window";
    floor.skinned[s] = Floor(size, runs);
    floor.hasReference = false;
}

void Breakdowns(SIZE size, int runs) {
    Pair pair(size, false);
    const orvia::Skin skin = TheSkin();
    std::printf(
        "\nWhere the skinned frame's time goes at %ld x %ld (exclusive time in its procedures; a resize is\n"
        "rendered, with the region and the page placed, where the frame follows its window: WM_SIZE, or\n"
        "WM_WINDOWPOSCHANGED where the frame handles that)\n",
        size.cx, size.cy);
    PrintBreakdown("width-only live resize", pair, runs, Alternate(pair.frame, size, {size.cx - kResizeStep, size.cy}),
                   "SetWindowPos");
    PrintBreakdown("height-only live resize", pair, runs, Alternate(pair.frame, size, {size.cx, size.cy - kResizeStep}),
                   "SetWindowPos");
    PrintBreakdown("both-way live resize", pair, runs,
                   Alternate(pair.frame, size, {size.cx - kResizeStep, size.cy - kResizeStep}), "SetWindowPos");
    PrintBreakdown("redraw after SetBackColor", pair, runs, CycleBackColor(), "SetBackColor (the render)");
    PrintBreakdown("redraw after SetSkinColor", pair, runs, CycleSkinColor(), "SetSkinColor (the render)");
    skin.SetImageFromBytes(orvia::embedded::BenchBannerJpeg());
    std::printf(
        "  RenderFrame(force) alone, nothing changed: %.2f ms (median of %d)\n",
        [&] {
            std::vector<double> t;
            for (int k = 0; k < runs; ++k) {
                const double start = NowMs();
                skin.RedrawAllFrames();
                GdiFlush();
                t.push_back(NowMs() - start);
                Pump();
            }
            return Median(t);
        }(),
        runs);
}

}  // namespace

int main(int argc, char** argv) {
    const int runs = argc > 1 ? std::max(30, std::atoi(argv[1])) : 40;
    RegisterClasses();
    bench_support::StartSkin();
    TheSkin().SetImageFromBytes(orvia::embedded::BenchBannerJpeg());

    std::printf("What a user waits for (GDI+ %s)\n", gdip::IsAvailable() ? "loaded" : "MISSING");
    bench_support::PrintLoad("at the start");
    const SIZE sizes[2] = {{512, 411}, {1920, 1040}};
    std::vector<Row> rows;
    for (int s = 0; s < 2; ++s) MeasureSize(s, sizes[s], runs, rows);
    PrintTable(rows, sizes, runs);
    bench_support::PrintLoad("after the table");
    for (const SIZE& size : sizes) Breakdowns(size, std::max(10, runs / 2));
    bench_support::PrintLoad("at the end");
    return 0;
}
