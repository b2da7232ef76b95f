// A render keeps what the last one made wherever the inputs of a layer are
// the same.  Whatever it keeps, the frame must come out exactly as composing
// it from scratch gives it: a frame taken through changes of every input is
// compared, pixel for pixel, with a twin that is rendered once with the same
// inputs.  Then what is kept is seen to be kept, and what a render leaves out
// is seen to be left out.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "skin/image/image.h"
#include "skin/object/orvia_skin.h"
#include "skin/render/frame_geometry.h"
#include "skin/render/gdi_scoped.h"
#include "skin/render/render.h"
#include "tests/harness/frame_fixture.h"
#include "tests/skin/render/render_support.h"

namespace {

using render_test::FrameSetup;
using render_test::TestFrame;

constexpr COLORREF kMarker = RGB(1, 254, 3);

// A picture in which neighbouring pixels differ, so that one drawn even one
// pixel off cannot match.
std::vector<std::uint8_t> PatternBmp(int width, int height, int seed) {
    return harness::BmpBytes(width, height, [seed](int x, int y) {
        return RGB(y * 11 + x + seed * 9, x * 13 + seed * 5, x * 7 + y * 3 + seed);
    });
}

// Everything a frame is drawn from besides the theme.
struct Look {
    FrameSetup setup;
    bool hoverClose = false;
    // A Help button that an application put down in the status band, where
    // it does not move with the bottom edge; 0 for none.
    int helpTop = 0;
};

SIZE SizeOf(HWND window) { return orvia::WindowSize(window); }

harness::Pixels Surface(HDC dc, HWND window) {
    const SIZE size = SizeOf(window);
    return harness::Pixels::FromDC(dc, 0, 0, size.cx, size.cy);
}

// The frame's page tab, as adding a page makes it, selected.
void AddTab(TestFrame& frame) {
    const int tab = orvia::AddFrameItem(*frame.record(), orvia::kItemPageTab, 0, 5, 27, 60, 52, "\xbf\xec\xb5\xdd",
                                        orvia::g_theme->defaultPageIcon);
    frame.item(tab).bSelected = 1;
}

std::unique_ptr<TestFrame> Make(const Look& look) {
    FrameSetup setup = look.setup;
    setup.render = false;
    auto frame = std::make_unique<TestFrame>(setup);
    AddTab(*frame);
    if (look.helpTop)
        orvia::AddFrameItem(*frame->record(), orvia::kItemCaptionButton, orvia::kButtonHelp, 0, look.helpTop, 27, 19,
                            "");
    frame->item(frame->closeIndex).bHover = look.hoverClose ? 1 : 0;
    orvia::RenderFrame(frame->hwnd(), true);
    return frame;
}

class Layers : public ::testing::Test {
protected:
    Layers() {
        colours_.Skin(RGB(30, 90, 160));
        colours_.Back(RGB(200, 220, 180));
        Picture(300, 110, 1);
    }
    ~Layers() override { orvia::g_bannerImage->methods->Release(orvia::g_bannerImage); }

    void Picture(int width, int height, int seed) {
        orvia::OrviaImage* banner = orvia::g_bannerImage;
        ASSERT_TRUE(banner->methods->LoadFromBytes(banner, PatternBmp(width, height, seed)));
        orvia::g_theme->bannerImageWidth = width;
        orvia::g_theme->bannerImageHeight = height;
    }

    // Differing pixels of the frame's cache and back surfaces against those
    // of a twin with the same look rendered once.
    void ExpectAsComposed(const TestFrame& frame, const Look& look, const std::string& step) {
        const auto twin = Make(look);
        const SIZE size = SizeOf(frame.hwnd());
        ASSERT_EQ(size.cx, look.setup.width) << step;
        ASSERT_EQ(size.cy, look.setup.height) << step;
        EXPECT_EQ(render_test::DifferingPixels(Surface(frame.cache(), frame.hwnd()),
                                               Surface(twin->cache(), twin->hwnd()), 0, 0, size.cx, size.cy),
                  0)
            << step << ": cache surface";
        EXPECT_EQ(render_test::DifferingPixels(Surface(frame.back(), frame.hwnd()), Surface(twin->back(), twin->hwnd()),
                                               0, 0, size.cx, size.cy),
                  0)
            << step << ": back surface";
    }

    render_test::ThemeColours colours_;
};

void Resize(HWND window, int width, int height) {
    SetWindowPos(window, nullptr, 0, 0, width, height, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

TEST_F(Layers, EveryRenderAfterAnyChangeMatchesComposingFromScratch) {
    Look look;
    look.setup.title = L"TovrinV1.0";
    look.setup.statusText = "\xb7\xb5\xbb\xd8\xb2\xe9\xd1\xaf";
    look.setup.sizable = true;
    const auto frame = Make(look);
    const HWND w = frame->hwnd();
    auto prop = [&](const char* name, int value) { orvia::SetProperty(w, name, value); };
    auto force = [&] { orvia::RenderFrame(w, true); };
    auto size = [&](int width, int height) {
        look.setup.width = width;
        look.setup.height = height;
        Resize(w, width, height);
        orvia::RenderFrame(w, false);  // as WM_SIZE does it
    };
    const std::string longStatus = [] {
        std::string text;
        for (int i = 0; i < 30; ++i) text += "TovrinV1.0 status ";
        return text;
    }();
    struct Step {
        const char* what;
        std::function<void()> change;
    };
    const Step steps[] = {
        {"first render", [] {}},
        {"lower", [&] { size(512, 371); }},
        {"higher", [&] { size(512, 448); }},
        {"narrower", [&] { size(472, 448); }},
        {"wider and lower", [&] { size(603, 430); }},
        {"background fill",
         [&] {
             colours_.Back(RGB(10, 20, 250));
             force();
         }},
        {"background fill and height",
         [&] {
             colours_.Back(RGB(250, 250, 250));
             size(603, 466);
         }},
        {"nothing changed, forced", [&] { force(); }},
        {"skin colour",
         [&] {
             colours_.Skin(RGB(160, 60, 40));
             force();
         }},
        {"fade colour",
         [&] {
             orvia::g_theme->skinColor = RGB(0, 160, 0);
             force();
         }},
        {"another picture",
         [&] {
             Picture(700, 60, 2);
             force();
         }},
        {"the same picture loaded again",
         [&] {
             Picture(700, 60, 2);
             force();
         }},
        {"another picture of the same size",
         [&] {
             Picture(700, 60, 4);
             force();
         }},
        {"no picture",
         [&] {
             orvia::g_bannerImage->methods->Release(orvia::g_bannerImage);
             force();
         }},
        {"a picture again",
         [&] {
             Picture(300, 110, 3);
             force();
         }},
        {"banner height",
         [&] {
             look.setup.banner = 100;
             prop(orvia::prop::kBannerHeight, 100);
             force();
         }},
        {"status height",
         [&] {
             look.setup.status = 40;
             prop(orvia::prop::kStatusHeight, 40);
             force();
         }},
        {"no size grip",
         [&] {
             look.setup.sizable = false;
             prop(orvia::prop::kSizeBox, 0);
             force();
         }},
        {"size grip again, then lower",
         [&] {
             look.setup.sizable = true;
             prop(orvia::prop::kSizeBox, 1);
             force();
             size(603, 420);
         }},
        {"maximized: no grip",
         [&] {
             look.setup.maximized = true;
             prop(orvia::prop::kMaximize, 1);
             force();
         }},
        {"restored, background fill",
         [&] {
             look.setup.maximized = false;
             prop(orvia::prop::kMaximize, 0);
             force();
             colours_.Back(RGB(90, 90, 90));
             force();
         }},
        {"a hot button",
         [&] {
             look.hoverClose = true;
             frame->item(frame->closeIndex).bHover = 1;
             force();
         }},
        {"a button refreshed alone, then the background fill",
         [&] {
             look.hoverClose = false;
             frame->item(frame->closeIndex).bHover = 0;
             orvia::RefreshItem(w, frame->closeIndex);
             colours_.Back(RGB(255, 255, 255));
             force();
         }},
        {"status text refreshed alone, then the background fill",
         [&] {
             look.setup.statusText = "\xbf\xec\xb5\xdd";
             frame->item(frame->statusIndex).sText = look.setup.statusText;
             orvia::RefreshItem(w, frame->statusIndex);
             colours_.Back(RGB(0, 0, 0));
             force();
         }},
        {"a status text over several lines, the background fill, then lower",
         [&] {
             // Its lines stand out of the band into the client area, and its
             // measured ink is unbounded: it must be drawn again there.
             look.setup.statusText = longStatus;
             frame->item(frame->statusIndex).sText = look.setup.statusText;
             force();
             colours_.Back(RGB(40, 160, 90));
             force();
             size(look.setup.width, look.setup.height - 20);
         }},
        {"a short status text again",
         [&] {
             look.setup.statusText = "\xbf\xec\xb5\xdd";
             frame->item(frame->statusIndex).sText = look.setup.statusText;
             force();
         }},
        {"a button in the status band that stays where it is, then lower",
         [&] {
             look.helpTop = look.setup.height - 24;
             orvia::AddFrameItem(*frame->record(), orvia::kItemCaptionButton, orvia::kButtonHelp, 0, look.helpTop, 27,
                                 19, "");
             force();
             size(look.setup.width, look.setup.height - 30);
         }},
        {"the button leaves, then higher",
         [&] {
             look.helpTop = 0;
             orvia::FrameRecord& record = *frame->record();
             record.Items.pop_back();
             record.nItemCount = static_cast<std::int32_t>(record.Items.size());
             force();
             size(look.setup.width, look.setup.height + 30);
         }},
        {"a low caption band under the title, then the background fill",
         [&] {
             look.setup.banner = 26;
             prop(orvia::prop::kBannerHeight, 26);
             force();
             colours_.Back(RGB(250, 200, 0));
             force();
         }},
        {"a title over several lines, then the background fill",
         [&] {
             look.setup.title = L"Tovrin\nV1.0\nthird\nfourth\nfifth\nsixth";
             SetWindowTextW(w, look.setup.title);
             force();
             colours_.Back(RGB(0, 120, 250));
             force();
         }},
        {"a status band too low for the grip, then higher",
         [&] {
             look.setup.status = 8;
             prop(orvia::prop::kStatusHeight, 8);
             force();
             size(603, 470);
         }},
        {"no status band, then the background fill",
         [&] {
             // Without a band the status item keeps its last place; without
             // a text it draws nothing there, as in a frame made without one.
             look.setup.status = 0;
             look.setup.statusText = "";
             frame->item(frame->statusIndex).sText = "";
             prop(orvia::prop::kStatusHeight, 0);
             force();
             colours_.Back(RGB(30, 30, 30));
             force();
         }},
        {"a tiny window",
         [&] {
             look.setup.status = 26;
             prop(orvia::prop::kStatusHeight, 26);
             size(60, 50);
         }},
        {"tiny, lower", [&] { size(60, 44); }},
        {"back to a usual size, then lower and the fill",
         [&] {
             size(500, 400);
             colours_.Back(RGB(123, 45, 67));
             size(500, 360);
         }},
    };
    for (const Step& step : steps) {
        step.change();
        ExpectAsComposed(*frame, look, step.what);
    }
    // The same frame against itself composed from scratch.
    const auto cache = Surface(frame->cache(), w), back = Surface(frame->back(), w);
    orvia::ReleaseFrameSurfaces(w);
    orvia::RenderFrame(w);
    const SIZE s = SizeOf(w);
    EXPECT_EQ(render_test::DifferingPixels(Surface(frame->cache(), w), cache, 0, 0, s.cx, s.cy), 0);
    EXPECT_EQ(render_test::DifferingPixels(Surface(frame->back(), w), back, 0, 0, s.cx, s.cy), 0);
}

// The same through a frame's own window procedure and the skin object, as an
// application drives it: every render its messages and the object's methods
// start ends where composing the frame from scratch ends.
TEST(LayersOfAWindow, EveryRenderItsMessagesStartMatchesComposingFromScratch) {
    orvia::OrviaTheme& theme = *orvia::g_theme;
    const orvia::OrviaTheme saved = theme;
    const orvia::Skin skin(orvia::g_skin);
    harness::SkinnedFrame::Options o;
    o.rect = {20, 20, 532, 431};
    o.attach.sizable = true;
    o.attach.maximizeBox = true;
    harness::SkinnedFrame frame(o);
    const HWND w = frame.hwnd();
    SetWindowTextW(w, L"TovrinV1.0");
    skin.SetStatusText(w, "\xb7\xb5\xbb\xd8");
    harness::TestWindow::Options pageOptions;
    pageOptions.style = WS_CHILD;
    pageOptions.parent = w;
    harness::TestWindow page(pageOptions);
    skin.AddPage(w, "\xbf\xec\xb5\xdd", {}, page.hwnd(), std::nullopt);
    skin.SelectPage(w, "\xbf\xec\xb5\xdd");
    auto resize = [w](int width, int height) {
        SetWindowPos(w, nullptr, 0, 0, width, height, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    };
    const std::vector<std::uint8_t> picture = PatternBmp(420, 120, 5);
    struct Step {
        const char* what;
        std::function<void()> change;
    };
    const Step steps[] = {
        // The title and the status text above were set without a render.
        {"attached, then all frames redrawn", [&] { skin.RedrawAllFrames(); }},
        {"a picture", [&] { skin.SetImageFromBytes(picture); }},
        {"lower", [&] { resize(512, 371); }},
        {"narrower", [&] { resize(472, 371); }},
        {"larger both ways", [&] { resize(560, 430); }},
        {"maximized", [&] { ShowWindow(w, SW_MAXIMIZE); }},
        {"restored", [&] { ShowWindow(w, SW_RESTORE); }},
        {"minimized and restored, then lower",
         [&] {
             ShowWindow(w, SW_MINIMIZE);
             ShowWindow(w, SW_RESTORE);
             resize(560, 400);
         }},
        {"a background colour", [&] { skin.SetBackColor(RGB(10, 20, 250)); }},
        {"another background colour and higher",
         [&] {
             skin.SetBackColor(RGB(250, 250, 250));
             resize(560, 460);
         }},
        {"a status text, then a background colour",
         [&] {
             skin.SetStatusText(w, "\xbf\xec\xb5\xdd\xb2\xe9\xd1\xaf");
             skin.SetBackColor(RGB(90, 90, 90));
         }},
        {"a second page", [&] { skin.AddPage(w, "\xb2\xe9\xd1\xaf", {}, std::nullopt, std::nullopt); }},
        {"a skin colour", [&] { skin.SetSkinColor(RGB(160, 60, 40)); }},
        {"all frames redrawn", [&] { skin.RedrawAllFrames(); }},
    };
    for (const Step& step : steps) {
        step.change();
        harness::PumpMessages();
        const SIZE size = SizeOf(w);
        const HDC cache = orvia::SurfacesOf(w).cache, back = orvia::SurfacesOf(w).back;
        const harness::Pixels cached = Surface(cache, w), cachedBack = Surface(back, w);
        orvia::ReleaseFrameSurfaces(w);
        orvia::RenderFrame(w);
        const HDC fresh = orvia::SurfacesOf(w).cache, freshBack = orvia::SurfacesOf(w).back;
        EXPECT_EQ(render_test::DifferingPixels(Surface(fresh, w), cached, 0, 0, size.cx, size.cy), 0)
            << step.what << ": cache surface";
        EXPECT_EQ(render_test::DifferingPixels(Surface(freshBack, w), cachedBack, 0, 0, size.cx, size.cy), 0)
            << step.what << ": back surface";
        harness::PumpMessages();
    }
    skin.SetBackColor(saved.backColor);
    skin.SetSkinColor(0xD2B30E);
    theme.skinColor = saved.skinColor;
    theme.bannerImageWidth = saved.bannerImageWidth;
    theme.bannerImageHeight = saved.bannerImageHeight;
}

// Marks on the surfaces show what a render did not draw again.
class Kept : public Layers {
protected:
    Kept() {
        look_.setup.title = L"TovrinV1.0";
        look_.setup.statusText = "\xb7\xb5\xbb\xd8";
        look_.setup.sizable = true;
        frame_ = Make(look_);
    }
    void Mark(HDC dc, int x, int y) { SetPixel(dc, x, y, kMarker); }
    Look look_;
    std::unique_ptr<TestFrame> frame_;
};

TEST_F(Kept, ANewClientColourRedrawsTheClientAreaAlone) {
    const HWND w = frame_->hwnd();
    const int W = frame_->width();
    for (HDC dc : {frame_->cache(), frame_->back()}) Mark(dc, W / 2, 40);
    const COLORREF colour = RGB(10, 20, 250);
    colours_.Back(colour);
    orvia::RenderFrame(w, true);
    for (HDC dc : {frame_->cache(), frame_->back()}) {
        EXPECT_EQ(GetPixel(dc, W / 2, 40), kMarker) << "the caption band is kept";
        EXPECT_EQ(GetPixel(dc, W / 2, 200), colour) << "the client area has its new colour";
    }
}

TEST_F(Kept, ANewHeightMovesTheStatusBandAndKeepsTheCaptionBand) {
    const HWND w = frame_->hwnd();
    const int W = frame_->width(), H = frame_->height();
    for (HDC dc : {frame_->cache(), frame_->back()}) {
        Mark(dc, W / 2, 40);
        Mark(dc, W / 2, H - 10);
    }
    Resize(w, W, H - 40);
    orvia::RenderFrame(w, false);
    // The bitmaps are new: what they show of the marks was copied.
    for (HDC dc : {frame_->cache(), frame_->back()}) {
        EXPECT_EQ(GetPixel(dc, W / 2, 40), kMarker) << "the caption band is kept";
        EXPECT_EQ(GetPixel(dc, W / 2, H - 40 - 10), kMarker) << "the status band moved with the bottom edge";
        EXPECT_NE(GetPixel(dc, W / 2, H - 10), kMarker) << "and nothing stayed behind";
    }
}

TEST_F(Kept, AForcedRenderThatChangedNothingPutsTheWholeFrameRight) {
    const HWND w = frame_->hwnd();
    const harness::Pixels before = Surface(frame_->cache(), w);
    frame_->FillSurface(frame_->cache(), kMarker);
    orvia::RenderFrame(w, true);
    EXPECT_EQ(
        render_test::DifferingPixels(Surface(frame_->cache(), w), before, 0, 0, frame_->width(), frame_->height()), 0);
}

// The surfaces are kept and the region is left alone when the size is the
// same; a new size gets both anew.
TEST_F(Kept, SurfacesAndRegionFollowTheSizeOnly) {
    const HWND w = frame_->hwnd();
    auto bitmap = [&](const char* name) { return orvia::GetProperty(w, name); };
    const LONG_PTR cache = bitmap(orvia::prop::kCacheBitmap), back = bitmap(orvia::prop::kBackBitmap);
    SetWindowRgn(w, CreateRectRgn(0, 0, 10, 10), FALSE);
    auto regionRight = [&] {
        HRGN region = CreateRectRgn(0, 0, 0, 0);
        GetWindowRgn(w, region);
        RECT box{};
        GetRgnBox(region, &box);
        DeleteObject(region);
        return box.right;
    };
    {
        harness::MessageRecorder recorder(w);
        orvia::RenderFrame(w, true);
        EXPECT_TRUE(recorder.Only({WM_WINDOWPOSCHANGING, WM_WINDOWPOSCHANGED}).empty()) << "no region was set";
    }
    EXPECT_EQ(regionRight(), 10);
    EXPECT_EQ(bitmap(orvia::prop::kCacheBitmap), cache);
    EXPECT_EQ(bitmap(orvia::prop::kBackBitmap), back);

    Resize(w, 450, 350);
    orvia::RenderFrame(w, false);
    EXPECT_EQ(regionRight(), 450);
    EXPECT_NE(bitmap(orvia::prop::kCacheBitmap), cache);
    EXPECT_EQ(GetObjectType(reinterpret_cast<HGDIOBJ>(back)), 0u) << "the old back bitmap is deleted";
}

// Every DrawIconEx call the program makes while a count lives.
class IconCount {
public:
    IconCount() : patch_("user32.dll", "DrawIconEx", reinterpret_cast<void*>(&Counted)) {
        Self() = this;
        original_ = reinterpret_cast<decltype(&DrawIconEx)>(patch_.original());
    }
    ~IconCount() { Self() = nullptr; }
    IconCount(const IconCount&) = delete;
    IconCount& operator=(const IconCount&) = delete;
    bool active() const { return patch_.active(); }
    int calls() const { return calls_; }

private:
    static IconCount*& Self() {
        static IconCount* self = nullptr;
        return self;
    }
    static BOOL WINAPI Counted(HDC dc, int x, int y, HICON icon, int w, int h, UINT step, HBRUSH brush, UINT flags) {
        ++Self()->calls_;
        return Self()->original_(dc, x, y, icon, w, h, step, brush, flags);
    }
    harness::ImportPatch patch_;
    decltype(&DrawIconEx) original_ = nullptr;
    int calls_ = 0;
};

TEST_F(Layers, ItemsOutsideTheSurfaceAreNotDrawn) {
    TestFrame frame({.title = L"TovrinV1.0", .render = false});
    // Tabs side by side as adding pages places them: the first nine start
    // inside the 512-pixel window, the rest beyond its right edge.
    for (int i = 0; i < 20; ++i)
        orvia::AddFrameItem(*frame.record(), orvia::kItemPageTab, 0, 5 + 62 * i, 27, 60, 52, "\xbf\xec\xb5\xdd",
                            orvia::g_theme->defaultPageIcon);
    IconCount count;
    ASSERT_TRUE(count.active());
    orvia::RenderFrame(frame.hwnd(), true);
    EXPECT_EQ(count.calls(), (orvia::g_theme->appIcon ? 1 : 0) + 9) << "the caption icon and the tabs that can show";
}

// GDI+ draws a picture into a box of negative width or height mirrored, on
// the other side of the item's place: the frame shows such items as drawing
// them over the back surface gives them.
TEST_F(Layers, ItemsOfNegativeSizeShowMirrored) {
    TestFrame frame({.render = false});
    orvia::FrameRecord& record = *frame.record();
    // Help lies left of Minimize (413), at 386; it reaches 27 left and 19 up.
    const int help = orvia::AddFrameItem(record, orvia::kItemCaptionButton, orvia::kButtonHelp, 0, 60, -27, -19, "");
    const int tab = orvia::AddFrameItem(record, orvia::kItemPageTab, 0, 200, 100, -60, -52, "");
    frame.item(tab).bSelected = 1;
    orvia::RenderFrame(frame.hwnd(), true);
    const auto shown = frame.CachePixels(), back = frame.BackPixels();

    // Nothing else lies in their boxes: each drawn alone over the back surface.
    const HDC dc = frame.cache();
    BitBlt(dc, 0, 0, frame.width(), frame.height(), frame.back(), 0, 0, SRCCOPY);
    {
        const orvia::ScopedGraphics graphics(dc);
        for (int i : {help, tab}) orvia::DrawFrameItem(frame.item(i), dc, graphics.get());
    }
    const auto drawn = frame.CachePixels();
    const struct {
        const char* what;
        int x, y, width, height;
    } boxes[] = {{"the button", 359, 41, 27, 19}, {"the tab", 140, 48, 60, 52}};
    for (const auto& b : boxes) {
        EXPECT_GT(render_test::DifferingPixels(drawn, back, b.x, b.y, b.width, b.height), 20) << b.what << " is drawn";
        EXPECT_EQ(render_test::DifferingPixels(shown, drawn, b.x, b.y, b.width, b.height), 0) << b.what << " shows";
    }
}

// Every pixel a halo text changes lies inside the box HaloTextInk gives for
// it: texts of every kind the frame draws, ones that wrap, overflow or break
// their lines, and ones without a box.
TEST_F(Layers, HaloTextsStayInsideTheirMeasuredInk) {
    const orvia::OrviaTheme& t = *orvia::g_theme;
    struct Case {
        const wchar_t* text;
        gdip::GpFont* font;
        int x, y, width, height;
        gdip::GpStringFormat* format;
    };
    const Case cases[] = {
        {L"\x8fd4\x56de\x67e5\x8be2\x8bf7\x70b9\x53f3\x4e0a\x89d2", t.itemFont, 5, 300, 492, 26, t.leftFormat},
        {L"\x5feb\x9012gjpqy|", t.itemFont, 100, 40, 60, 16, t.centeredFormat},
        {L"TovrinV1.0 gjpqy", t.captionFont, 28, 9, 0, 0, nullptr},
        {L"Tovrin\nV1.0\nthird line", t.captionFont, 28, 9, 0, 0, nullptr},
        {L"a status text much longer than its narrow box, so that it wraps", t.itemFont, 200, 200, 80, 26,
         t.leftFormat},
        {L"\x5feb\x9012\x67e5\x8be2 wider than the tab", t.itemFont, 300, 100, 60, 16, t.centeredFormat},
        {L"no height", t.itemFont, 40, 350, 100, 0, t.leftFormat},
    };
    TestFrame frame;
    const HDC dc = frame.cache();
    const orvia::ScopedGraphics scoped(dc);
    gdip::GpGraphics* graphics = scoped.get();
    for (const Case& c : cases) {
        frame.FillSurface(dc, RGB(60, 120, 180));
        const auto before = harness::Pixels::FromDC(dc, 0, 0, 512, 411);
        orvia::DrawHaloText(graphics, c.text, c.font, c.x, c.y, c.width, c.height, c.format);
        const auto after = harness::Pixels::FromDC(dc, 0, 0, 512, 411);
        const orvia::InkBox ink = orvia::HaloTextInk(graphics, c.text, c.font, c.x, c.y, c.width, c.height, c.format);
        int changed = 0, outside = 0;
        for (int y = 0; y < 411; ++y)
            for (int x = 0; x < 512; ++x)
                if (after.At(x, y) != before.At(x, y)) {
                    ++changed;
                    if (!ink.Meets({x, y, x + 1, y + 1})) ++outside;
                }
        EXPECT_GT(changed, 20) << "something is drawn: " << c.x << ", " << c.y;
        EXPECT_EQ(outside, 0) << "ink outside the box of the text at " << c.x << ", " << c.y;
    }
}

// The outline drawn as four one-pixel lines of the pen's colour gives the
// pixels that the pen's rectangle gives, on any background and of any size.
TEST_F(Layers, TheOutlineLinesAreThePensRectangle) {
    const orvia::DrawRect rects[] = {{2, 80, 507, 302}, {2, 0, 1, 2}, {2, 26, 40, 2}, {0, 0, 13, 9}, {5, 7, 300, 500}};
    gdip::ARGB penColour = 0;
    gdip::GdipGetPenColor(orvia::g_theme->borderPen, &penColour);
    const orvia::ScopedSolidFill pen(penColour);
    TestFrame frame;  // a surface of the screen's format to draw on
    const HDC dc = frame.cache();
    const orvia::ScopedGraphics scoped(dc);
    gdip::GpGraphics* graphics = scoped.get();
    // Opaque, then the skin image over it: no two neighbours alike.
    auto background = [&] {
        frame.FillSurface(dc, RGB(40, 160, 90));
        orvia::DrawImagePart(graphics, orvia::g_theme->skinImage, 0, 0, 512, 411, 0, 0, 205, 260);
    };
    for (const orvia::DrawRect& r : rects) {
        const auto lines = orvia::OutlineLines(r);
        ASSERT_TRUE(lines) << r.width << " x " << r.height;
        background();
        gdip::GdipDrawRectangle(graphics, orvia::g_theme->borderPen, float(r.x), float(r.y), float(r.width),
                                float(r.height));
        const auto drawn = harness::Pixels::FromDC(dc, 0, 0, 512, 411);
        background();
        for (const orvia::DrawRect& line : *lines)
            gdip::GdipFillRectangle(graphics, pen.get(), float(line.x), float(line.y), float(line.width),
                                    float(line.height));
        EXPECT_EQ(render_test::DifferingPixels(harness::Pixels::FromDC(dc, 0, 0, 512, 411), drawn, 0, 0, 512, 411), 0)
            << r.x << ", " << r.y << ", " << r.width << " x " << r.height;
    }
}

}  // namespace
