// Figures for the frame rendering: a forced render at the program's size and
// at a full-screen size (which keeps every layer whose inputs are the same)
// against a straight-line replay of every call that composing the frame
// from scratch makes, with where that replay's time goes layer by layer; the
// paint path against one blit; one item's refresh against a forced render;
// and a soak whose GDI and USER counts must end where they started.  Prints
// figures only: nothing here passes or fails but the soak's counts.
#include "bench/bench_skin.h"
#include "bench/bench_support.h"
#include <windows.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "skin/frame/registry.h"
#include "skin/image/image.h"
#include "skin/object/orvia_skin.h"
#include "skin/render/banner_source.h"
#include "skin/render/frame_geometry.h"
#include "skin/render/gdi_scoped.h"
#include "skin/render/render.h"
#include "skin/theme/theme.h"
#include "tests/skin/render/gui_resources.h"

namespace orvia::embedded {
// The banner picture that main loads into the skin, as raw bytes.
std::span<const std::uint8_t> BenchBannerJpeg();
}

namespace {

using orvia::OrviaSkin;

using bench_support::NowMs;
using bench_support::Pump;

struct Stats {
    double median = 0, mean = 0, best = 0;
};

// Takes the vector by value so sorting leaves the caller's copy as it was; it needs at least one
// time. For an even count the median is the upper middle: with 200 runs it is sorted element 100.
Stats Summarise(std::vector<double> times) {
    std::sort(times.begin(), times.end());
    Stats s;
    s.best = times.front();
    s.median = times[times.size() / 2];
    for (double t : times) s.mean += t;
    s.mean /= static_cast<double>(times.size());
    return s;
}

// GdiFlush inside the timing makes batched GDI work count against op rather than against whatever
// runs next.
double TimeOnce(const std::function<void()>& op) {
    const double start = NowMs();
    op();
    GdiFlush();
    return NowMs() - start;
}

// Runs `op` a few times unmeasured, then `runs` times, each timed alone.
Stats Measure(int runs, const std::function<void()>& op) {
    // Three unmeasured runs first, so first-use costs stay out of the figures.
    for (int i = 0; i < 3; ++i) op();
    std::vector<double> times;
    for (int i = 0; i < runs; ++i) times.push_back(TimeOnce(op));
    return Summarise(std::move(times));
}

// Two operations timed in turn, so that whatever else the machine is doing
// weighs on both alike.
std::pair<Stats, Stats> MeasurePair(int runs, const std::function<void()>& a, const std::function<void()>& b) {
    // Warm-up and timing both alternate a and b, one run of each in turn.
    for (int i = 0; i < 3; ++i) {
        a();
        b();
    }
    std::vector<double> ta, tb;
    for (int i = 0; i < runs; ++i) {
        ta.push_back(TimeOnce(a));
        tb.push_back(TimeOnce(b));
    }
    return {Summarise(std::move(ta)), Summarise(std::move(tb))};
}

void PrintStats(const char* what, const Stats& s) {
    std::printf("  %-44s median %8.3f ms   mean %8.3f ms   best %8.3f ms\n", what, s.median, s.mean, s.best);
}

// The program's own frame: the banner picture, Close and Minimize, the status
// notice and one selected page tab.
struct Frame {
    HWND window = nullptr;
    HWND page = nullptr;
};

// A borderless popup at (0, 0) of the given size, skinned with the program's own flags; the status
// text and the tab title are narrow byte strings, like the program's texts.
Frame MakeFrame(int width, int height) {
    OrviaSkin* skin = orvia::g_skin;
    Frame f;
    f.window = CreateWindowExW(0, L"BenchFrame", L"TovrinV1.0", WS_POPUP | WS_SYSMENU | WS_MINIMIZEBOX, 0, 0, width,
                               height, nullptr, nullptr, GetModuleHandleW(nullptr), nullptr);
    ShowWindow(f.window, SW_SHOWNOACTIVATE);
    orvia::Skin(skin).AttachSkin(f.window, std::nullopt, std::nullopt, true, false, false, false, false, std::nullopt,
                                 std::nullopt);
    orvia::Skin(skin).SetStatusText(f.window,
                                    "\xb7\xb5\xbb\xd8\xb2\xe9\xd1\xaf\xc7\xeb\xb5\xe3\xd3\xd2\xc9\xcf\xbd\xc7");
    // A hidden 10 x 10 child window stands in as the page window.
    f.page = CreateWindowExW(0, L"STATIC", L"", WS_CHILD, 0, 0, 10, 10, f.window, nullptr, GetModuleHandleW(nullptr),
                             nullptr);
    orvia::Skin(skin).AddPage(f.window, "\xbf\xec\xb5\xdd\xb2\xe9\xd1\xaf", {}, f.page, std::nullopt);
    // The tab is selected by the same byte string it was added with.
    orvia::Skin(skin).SelectPage(f.window, "\xbf\xec\xb5\xdd\xb2\xe9\xd1\xaf");
    UpdateWindow(f.window);
    Pump();
    return f;
}

void DestroyFrame(Frame& f) {
    DestroyWindow(f.window);
    Pump();
    // After destroying the window and pumping the messages its destruction leaves, the Frame is
    // emptied so no stale handle remains in it.
    f = {};
}

template <typename T>
T Prop(HWND window, const char* name) {
    return reinterpret_cast<T>(orvia::GetProperty(window, name));
}

// Every argument of one render worked out beforehand, so that the replay is
// nothing but the drawing calls.
struct ReplayScript {
    // W and H measure the whole window rectangle, not the client area.
    int W = 0, H = 0;
    HDC cache = nullptr, back = nullptr;
    HBITMAP cacheBitmap = nullptr, backBitmap = nullptr;
    // The bitmaps that were selected into the DCs before the frame's own ones; Replay selects them
    // back so it can free the current bitmaps.
    HGDIOBJ cacheOld = nullptr, backOld = nullptr;
    gdip::GpImage* skinImage = nullptr;
    gdip::GpImage* banner = nullptr;
    orvia::ImagePart bannerPart, gloss, statusGloss;
    std::optional<orvia::GradientBand> leftFade;
    orvia::GradientBand bottomFade;
    COLORREF skinColor = 0;
    orvia::DrawRect client, outline;
    std::array<orvia::ImagePart, 8> border;
    std::wstring title;
    struct Text {
        std::wstring text;
        int x, y, w, h;
        gdip::GpFont* font;
        gdip::GpStringFormat* format;
    };
    std::vector<orvia::ImagePart> images;  // caption buttons and the tab background
    std::vector<Text> texts;               // the status text and the tab title
    struct Icon {
        HICON icon;
        int x, y, size;
    };
    std::vector<Icon> icons;  // the tab's
};

// Works out each piece with the skin's own geometry functions, so the replay draws the same pieces
// at the same places; the frame must already be laid out, since its items come from FindFrame.
ReplayScript ScriptFor(HWND window) {
    using namespace orvia;
    const OrviaTheme& t = *g_theme;
    ReplayScript s;
    RECT rc{};
    GetWindowRect(window, &rc);
    s.W = rc.right - rc.left;
    s.H = rc.bottom - rc.top;
    const int bh = GetIntProperty(window, prop::kBannerHeight), sh = GetIntProperty(window, prop::kStatusHeight);
    s.cache = Prop<HDC>(window, prop::kCacheDC);
    s.back = Prop<HDC>(window, prop::kBackDC);
    s.cacheBitmap = Prop<HBITMAP>(window, prop::kCacheBitmap);
    s.backBitmap = Prop<HBITMAP>(window, prop::kBackBitmap);
    s.cacheOld = Prop<HGDIOBJ>(window, prop::kCacheOldBitmap);
    s.backOld = Prop<HGDIOBJ>(window, prop::kBackOldBitmap);
    s.skinImage = t.skinImage;
    s.banner = BannerPicture();
    const BannerPlacement placement = PlaceBanner(s.W, bh, t.bannerImageWidth, t.bannerImageHeight);
    s.bannerPart = BannerPart(placement);
    s.leftFade = LeftFade(placement, bh);
    s.bottomFade = BottomFade(s.W, bh);
    s.skinColor = t.skinColor;
    s.gloss = CaptionGloss(s.W);
    s.statusGloss = StatusGloss(s.W, s.H, sh);
    s.client = ClientFill(s.W, s.H, bh, sh);
    s.outline = ClientOutline(s.W, s.H, bh, sh);
    s.border = FrameBorder(s.W, s.H);
    s.title = L"TovrinV1.0";
    for (const FrameItem& item : FindFrame(window)->Items) {
        const DrawRect dst{double(item.nLeft), double(item.nTop), double(item.nWidth), double(item.nHeight)};
        if (item.nKind == kItemCaptionButton && item.bVisible) s.images.push_back({dst, CaptionButtonSource(item)});
        if (item.nKind == kItemPageTab) {
            // A tab gets a background only when TabBackgroundSourceX gives an x; the source is
            // taken from row 90 of the skin image, at the destination's size.
            if (auto x = TabBackgroundSourceX(item)) s.images.push_back({dst, {*x, 90, dst.width, dst.height}});
            const POINT at = TabIconPosition(item);
            s.icons.push_back({item.hIcon, at.x, at.y, 32});
            const PixelBox box = TabTitleBox(item);
            const auto wide = ToUtf16(item.sText.c_str());
            // Tab titles use the centred format in their title box; the status text below uses the
            // left format over the item's own rectangle.
            s.texts.push_back({wide.data(), box.left, box.top, box.width, box.height, t.itemFont, t.centeredFormat});
        }
        if (item.nKind == kItemStatus) {
            const auto wide = ToUtf16(item.sText.c_str());
            s.texts.push_back(
                {wide.data(), item.nLeft, item.nTop, item.nWidth, item.nHeight, t.itemFont, t.leftFormat});
        }
    }
    return s;
}

void ReplayImage(gdip::GpGraphics* g, gdip::GpImage* image, const orvia::ImagePart& p) {
    // One scaled copy from the source rectangle to the destination rectangle, in pixels, with no
    // image attributes.
    gdip::GdipDrawImageRectRect(g, image, float(p.dst.x), float(p.dst.y), float(p.dst.width), float(p.dst.height),
                                float(p.src.x), float(p.src.y), float(p.src.width), float(p.src.height),
                                gdip::UnitPixel, nullptr, nullptr, nullptr);
}

// Each call creates and deletes its own line brush, running from fromAlpha to toAlpha of the same
// colour, so the brush's cost is inside the timing.
void ReplayFade(gdip::GpGraphics* g, COLORREF color, const orvia::GradientBand& b) {
    const gdip::PointF from{float(b.fromX), float(b.fromY)}, to{float(b.toX), float(b.toY)};
    gdip::GpLineGradient* brush = nullptr;
    gdip::GdipCreateLineBrush(&from, &to, orvia::ColorToArgb(color, b.fromAlpha), orvia::ColorToArgb(color, b.toAlpha),
                              gdip::WrapModeTile, &brush);
    gdip::GdipFillRectangle(g, gdip::AsBrush(brush), float(b.fill.x), float(b.fill.y), float(b.fill.width),
                            float(b.fill.height));
    gdip::GdipDeleteBrush(gdip::AsBrush(brush));
}

void ReplayText(gdip::GpGraphics* g, const wchar_t* text, gdip::GpFont* font, int x, int y, int w, int h,
                gdip::GpStringFormat* format) {
    const orvia::OrviaTheme& t = *orvia::g_theme;
    // The halo is drawn six times, one pixel to the left and to the right on each of three rows;
    // with the text itself that makes seven DrawString calls per text.
    static const int offsets[6][2] = {{-1, -1}, {-1, 0}, {-1, 1}, {1, -1}, {1, 0}, {1, 1}};
    for (const auto& o : offsets) {
        const gdip::RectF r{float(x + o[0]), float(y + o[1]), float(w), float(h)};
        gdip::GdipDrawString(g, text, -1, font, &r, format, gdip::AsBrush(t.textHaloBrush));
    }
    const gdip::RectF r{float(x), float(y), float(w), float(h)};
    gdip::GdipDrawString(g, text, -1, font, &r, format, gdip::AsBrush(t.textBrush));
}

// Where a replay's time goes, added up over the runs when asked for.
struct Phases {
    // Milliseconds per phase, summed over all the runs that were passed the same Phases.
    double surfaces = 0, baseFill = 0, banner = 0, glosses = 0, client = 0, border = 0, backCopy = 0, caption = 0,
           items = 0, region = 0;
};

// The calls of composing a frame from scratch, in their order, with nothing
// worked out.
void Replay(HWND window, ReplayScript& s, Phases* phases = nullptr) {
    // Each lap flushes GDI and adds the time since the previous lap to the slot named by the
    // member pointer; without phases nothing is flushed, so the plain replay runs without these
    // pauses.
    double mark = phases ? NowMs() : 0;
    auto lap = [&](double Phases::*slot) {
        if (!phases) return;
        GdiFlush();
        const double now = NowMs();
        phases->*slot += now - mark;
        mark = now;
    };
    const orvia::OrviaTheme& t = *orvia::g_theme;
    HDC wdc = GetDC(window);
    // The old bitmaps are selected back first, because GDI does not delete a bitmap that is still
    // selected into a DC.
    SelectObject(s.cache, s.cacheOld);
    DeleteObject(s.cacheBitmap);
    SelectObject(s.back, s.backOld);
    DeleteObject(s.backBitmap);
    // New bitmaps of W x H, compatible with the window's DC, as composing from scratch would make.
    s.cacheBitmap = CreateCompatibleBitmap(wdc, s.W, s.H);
    SelectObject(s.cache, s.cacheBitmap);
    s.backBitmap = CreateCompatibleBitmap(wdc, s.W, s.H);
    SelectObject(s.back, s.backBitmap);
    gdip::GpGraphics* g = nullptr;
    gdip::GdipCreateFromHDC(s.cache, &g);
    lap(&Phases::surfaces);
    gdip::GdipFillRectangle(g, gdip::AsBrush(t.skinColorBrush), 0, 0, float(s.W), float(s.H));
    lap(&Phases::baseFill);
    // The banner and its fades are drawn only when a picture is loaded; the left fade only when
    // the placement yields one.
    if (s.banner) {
        ReplayImage(g, s.banner, s.bannerPart);
        if (s.leftFade) ReplayFade(g, s.skinColor, *s.leftFade);
        ReplayFade(g, s.skinColor, s.bottomFade);
    }
    lap(&Phases::banner);
    ReplayImage(g, s.skinImage, s.gloss);
    ReplayImage(g, s.skinImage, s.statusGloss);
    lap(&Phases::glosses);
    gdip::GdipFillRectangle(g, gdip::AsBrush(t.backFill), float(s.client.x), float(s.client.y), float(s.client.width),
                            float(s.client.height));
    gdip::GdipDrawRectangle(g, t.borderPen, float(s.outline.x), float(s.outline.y), float(s.outline.width),
                            float(s.outline.height));
    lap(&Phases::client);
    for (const auto& part : s.border) ReplayImage(g, s.skinImage, part);
    lap(&Phases::border);
    // The back surface is copied before the icon, title and items are drawn, so it holds the frame
    // without them.
    BitBlt(s.back, 0, 0, s.W, s.H, s.cache, 0, 0, SRCCOPY);
    lap(&Phases::backCopy);
    // This is the WM_GETICON request that the interaction figures count; without a small icon the
    // theme's application icon is drawn.
    auto icon = reinterpret_cast<HICON>(SendMessageW(window, WM_GETICON, ICON_SMALL, 0));
    if (!icon) icon = t.appIcon;
    DrawIconEx(s.cache, 8, 6, icon, 16, 16, 0, nullptr, DI_NORMAL);
    wchar_t title[64];
    GetWindowTextLengthW(window);
    // GetWindowTextW truncates the title to 63 characters plus the terminator.
    GetWindowTextW(window, title, 64);
    // The caption text is drawn at (28, 9) with a zero-sized box and no format.
    ReplayText(g, title, t.captionFont, 28, 9, 0, 0, nullptr);
    lap(&Phases::caption);
    for (const auto& part : s.images) ReplayImage(g, s.skinImage, part);
    for (const auto& i : s.icons) DrawIconEx(s.cache, i.x, i.y, i.icon, i.size, i.size, 0, nullptr, DI_NORMAL);
    for (const auto& x : s.texts) ReplayText(g, x.text.c_str(), x.font, x.x, x.y, x.w, x.h, x.format);
    lap(&Phases::items);
    // A rounded region one pixel wider and taller than the window; once SetWindowRgn succeeds, the
    // system owns the region.
    SetWindowRgn(window, CreateRoundRectRgn(0, 0, s.W + 1, s.H + 1, 3, 3), TRUE);
    // The graphics object goes before the window DC is released.
    gdip::GdipDeleteGraphics(g);
    ReleaseDC(window, wdc);
    lap(&Phases::region);
}

// Times RenderFrame(force) against Replay in turn on one frame, then splits the replay's time into
// phases.
void RenderFigures(int width, int height, int runs) {
    Frame f = MakeFrame(width, height);
    std::printf("\nFull render at %d x %d (%d runs)\n", width, height, runs);
    // The replay works on the frame's own DCs and bitmaps; after each run the
    // properties are pointed at the bitmaps it made, outside the timing.
    const auto adopt = [&](ReplayScript& script) {
        // The properties then name the replay's bitmaps, so RenderFrame and the window's
        // destruction work on the live ones.
        orvia::SetProperty(f.window, orvia::prop::kCacheBitmap, reinterpret_cast<LONG_PTR>(script.cacheBitmap));
        orvia::SetProperty(f.window, orvia::prop::kBackBitmap, reinterpret_cast<LONG_PTR>(script.backBitmap));
    };
    ReplayScript script = ScriptFor(f.window);
    const auto [ours, replay] = MeasurePair(
        runs,
        [&] {
            orvia::RenderFrame(f.window, true);
            // The script takes whatever bitmaps the properties name after RenderFrame, so the next
            // Replay frees the ones that are currently selected.
            script.cacheBitmap = Prop<HBITMAP>(f.window, orvia::prop::kCacheBitmap);
            script.backBitmap = Prop<HBITMAP>(f.window, orvia::prop::kBackBitmap);
        },
        [&] {
            Replay(f.window, script);
            adopt(script);
        });
    PrintStats("RenderFrame(force), inputs unchanged", ours);
    PrintStats("replay of composing it from scratch", replay);
    std::printf("  ratio RenderFrame / replay: median %.3f, mean %.3f\n", ours.median / replay.median,
                ours.mean / replay.mean);
    Phases phases;
    // At least 10 runs: 200 runs give 50, 60 runs give 15.
    const int phaseRuns = std::max(10, runs / 4);
    // These runs are not alternated with RenderFrame, and each lap's flush is included in the
    // totals.
    for (int i = 0; i < phaseRuns; ++i) Replay(f.window, script, &phases);
    adopt(script);
    const double total = phases.surfaces + phases.baseFill + phases.banner + phases.glosses + phases.client +
                         phases.border + phases.backCopy + phases.caption + phases.items + phases.region;
    auto share = [&](const char* what, double t) {
        // Prints each phase's mean per run and its share of the summed time.
        std::printf("    %-36s %8.3f ms  %5.1f %%\n", what, t / phaseRuns, 100.0 * t / total);
    };
    std::printf("  where the replay's time goes (mean of %d):\n", phaseRuns);
    share("bitmaps, window DC, graphics", phases.surfaces);
    share("base fill (W x H)", phases.baseFill);
    share("banner picture and its two fades", phases.banner);
    share("caption and status glosses", phases.glosses);
    share("client fill and outline", phases.client);
    share("border (corners and edges)", phases.border);
    share("copy to the back surface", phases.backCopy);
    share("icon and title (7 text passes)", phases.caption);
    share("items (buttons, tab, status text)", phases.items);
    share("window region (SetWindowRgn)", phases.region);
    DestroyFrame(f);
}

void PaintFigures(int runs) {
    Frame f = MakeFrame(512, 411);
    RECT rc{};
    GetClientRect(f.window, &rc);
    std::printf("\nPaint at 512 x 411 (%d runs)\n", runs);
    HDC cache = Prop<HDC>(f.window, orvia::prop::kCacheDC);
    const auto [paint, blit] = MeasurePair(
        runs,
        [&] {
            // InvalidateRect without erasing, then UpdateWindow, which sends WM_PAINT at once; the
            // other half is one BitBlt of the cache over the client rectangle, as a baseline.
            InvalidateRect(f.window, nullptr, FALSE);
            UpdateWindow(f.window);
        },
        [&] {
            HDC dc = GetDC(f.window);
            BitBlt(dc, 0, 0, rc.right, rc.bottom, cache, 0, 0, SRCCOPY);
            ReleaseDC(f.window, dc);
        });
    PrintStats("WM_PAINT of the skinned frame", paint);
    // Measured alone rather than paired, with the background erased first.
    const Stats paintErase = Measure(runs, [&] {
        InvalidateRect(f.window, nullptr, TRUE);
        UpdateWindow(f.window);
    });
    PrintStats("WM_PAINT with WM_ERASEBKGND", paintErase);
    PrintStats("one BitBlt of the same rectangle", blit);
    std::printf("  ratio WM_PAINT / BitBlt: median %.3f\n", paint.median / blit.median);

    std::printf("\nItem refresh at 512 x 411 (%d runs)\n", runs);
    orvia::FrameRecord* record = orvia::FindFrame(f.window);
    // RefreshItem takes a one-based index and Items is zero-based, hence close - 1 below.
    const int close = 1;
    const auto [refresh, full] = MeasurePair(
        runs,
        [&] {
            orvia::FrameItem& item = record->Items[close - 1];
            // Hover flips on every run, so each refresh draws a changed state.
            item.bHover = !item.bHover;
            orvia::RefreshItem(f.window, close);
        },
        [&] { orvia::RenderFrame(f.window, true); });
    PrintStats("RefreshItem (Close, hover toggled)", refresh);
    PrintStats("RenderFrame(force)", full);
    std::printf("  ratio RefreshItem / RenderFrame: median %.4f\n", refresh.median / full.median);
    DestroyFrame(f);
}

void Soak(int iterations) {
    {
        // The warm-up frame lies outside the counted span, so allocations the system makes on
        // first use are not taken for leaks.
        Frame warmUp = MakeFrame(512, 411);  // first-use allocations of the system's own
        orvia::RenderFrame(warmUp.window, true);
        DestroyFrame(warmUp);
    }
    const bool native = render_test::GuiResourcesImplemented();
    const DWORD gdiBefore = render_test::GdiObjectCount(), userBefore = render_test::UserObjectCount();
    std::printf("\nSoak: %d resizes (each a full render) and item refreshes, a new frame every 1000\n", iterations);
    std::printf("  counts from %s\n", native ? "GetGuiResources"
                                             : "the GDI handle table and the thread's windows (GetGuiResources "
                                               "is not implemented here)");
    std::printf("  before: GDI %lu, USER %lu\n", gdiBefore, userBefore);
    const double start = NowMs();
    Frame f = MakeFrame(512, 411);
    int renders = 0;
    for (int i = 0; i < iterations; ++i) {
        // Every 1000 iterations the frame is replaced: at i = 1000 the new one is 400 + 100 by 300
        // + 0, that is 500 x 300.
        if (i > 0 && i % 1000 == 0) {
            DestroyFrame(f);
            f = MakeFrame(400 + i % 300, 300 + i % 200);
        }
        // Sizes around the program's own, so that the soak is about leaks rather
        // than about how long a large frame takes.
        const int w = 200 + (i * 37) % 400, h = 150 + (i * 53) % 300;
        SetWindowPos(f.window, nullptr, 0, 0, w, h, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
        ++renders;
        orvia::FrameRecord* record = orvia::FindFrame(f.window);
        // Cycles through the items 1 to nItemCount, toggling each one's hover before it is
        // refreshed.
        const int item = 1 + i % record->nItemCount;
        record->Items[static_cast<std::size_t>(item - 1)].bHover ^= 1;
        orvia::RefreshItem(f.window, item);
        // Pumping every 16 iterations keeps posted messages from piling up.
        if (i % 16 == 0) Pump();
    }
    DestroyFrame(f);
    Pump();
    // Counted only after the last frame is destroyed and its messages are pumped, so they compare
    // with the counts taken before the first frame.
    const DWORD gdiAfter = render_test::GdiObjectCount(), userAfter = render_test::UserObjectCount();
    std::printf("  %d renders in %.1f s\n", renders, (NowMs() - start) / 1000.0);
    std::printf("  after:  GDI %lu, USER %lu  -> %s\n", gdiAfter, userAfter,
                gdiAfter == gdiBefore && userAfter == userBefore ? "unchanged" : "CHANGED");
}

}  // namespace

int main(int argc, char** argv) {
    // The soak length comes from the first argument and is at least 1 (a non-number reads as 0,
    // which becomes 1); without an argument it is 10000.
    const int soakIterations = argc > 1 ? std::max(1, std::atoi(argv[1])) : 10000;
    WNDCLASSEXW wc{};
    wc.cbSize = sizeof wc;
    wc.lpfnWndProc = DefWindowProcW;
    wc.hInstance = GetModuleHandleW(nullptr);
    wc.hCursor = LoadCursorW(nullptr, reinterpret_cast<LPCWSTR>(IDC_ARROW));
    wc.lpszClassName = L"BenchFrame";
    RegisterClassExW(&wc);

    bench_support::StartSkin();
    OrviaSkin* skin = orvia::g_skin;
    // The banner is loaded before any frame is made, so every frame draws it.
    orvia::Skin(skin).SetImageFromBytes(orvia::embedded::BenchBannerJpeg());

    std::printf("Frame rendering figures (GDI+ %s)\n", gdip::IsAvailable() ? "loaded" : "MISSING");
    bench_support::PrintLoad("at the start");
    RenderFigures(512, 411, 200);
    // The same figures at a full-screen size, with fewer runs.
    RenderFigures(1920, 1040, 60);
    PaintFigures(300);
    bench_support::PrintLoad("before the soak");
    Soak(soakIterations);
    return 0;
}
