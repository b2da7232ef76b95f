// What a full render leaves on the cache and back surfaces, read back pixel
// by pixel.  Expected colours are the documented skin-image alphas composed
// over the colours the test gives the theme.
#include <gtest/gtest.h>

#include "tests/skin/render/render_support.h"

namespace {

using render_test::FrameSetup;
using render_test::kBlack;
using render_test::kWhite;
using render_test::Over;
using render_test::TestFrame;

// Skin colour the fixture gives the theme; the caption band, borders and status band are composed
// over it, so most expected colours are built from it.
constexpr COLORREF kSkin = RGB(30, 90, 160);
// Client fill colour; the AllEqual checks compare against it exactly, because nothing is composed
// over the client area.
constexpr COLORREF kBack = RGB(200, 220, 180);
// GDI+ composes in its own fixed-point arithmetic; one or two steps of
// difference per channel, no more.
constexpr int kTolerance = 2;

// Caption gloss alpha by row: flat 128 over the title rows, then an even fall
// from 114 at row 8 to 1 at row 88, clear below.
int GlossAlpha(int row) {
    // Rows 0 to 7 are the flat part; any row of 89 or more gets no gloss, which is why a taller
    // banner shows plain skin below row 88.
    if (row <= 7) return 128;
    if (row >= 89) return 0;
    // Worked values: row 40 gives lround(114 - 32 * 113 / 80.0) = lround(68.8) = 69, row 70 gives
    // 26, row 79 gives 14 and row 80 gives 12.
    return static_cast<int>(std::lround(114 - (row - 8) * 113 / 80.0));
}

// Alpha by row counted from the status band's top: 77 at row 0, falling to 77 - 59 = 18 at row 25,
// the band's last row; row 12 gives lround(48.68) = 49. Rows outside 0 to 25 are not clamped.
int StatusGlossAlpha(int row) { return static_cast<int>(std::lround(77 - row * 59 / 25.0)); }

// Each test starts with kSkin and kBack set in the theme, so expected values can be computed from
// these two constants.
class RenderPixels : public ::testing::Test {
protected:
    RenderPixels() {
        colours_.Skin(kSkin);
        colours_.Back(kBack);
    }
    render_test::ThemeColours colours_;
};

// Passes when the pixel lies within kTolerance of the expected colour by harness::ColorDistance,
// and prints both colours in hex when it fails; pixels, x and y are each evaluated more than once,
// so pass plain expressions.
#define EXPECT_COLOUR(pixels, x, y, expected)                                                              \
    EXPECT_LE(harness::ColorDistance((pixels).At(x, y), (expected)), kTolerance)                           \
        << "at (" << (x) << ", " << (y) << "): got 0x" << std::hex << (pixels).At(x, y) << ", expected 0x" \
        << (expected) << std::dec

TEST_F(RenderPixels, BaseFillShowsBetweenGlossAndClient) {
    // A 120-pixel banner makes the caption band taller than the 89 gloss rows, which leaves plain
    // skin fill between the gloss and the client.
    TestFrame frame({.banner = 120});
    const auto px = frame.CachePixels();
    // Rows 90 to 119 of a 120-pixel caption band are below the 90-pixel gloss.
    EXPECT_TRUE(px.AllEqual(5, 90, frame.width() - 10, 30, kSkin));
}

TEST_F(RenderPixels, GlossOverTheCaptionBand) {
    TestFrame frame;
    const auto px = frame.CachePixels();
    // Row 6 lies in the flat part at alpha 128 and row 8 at the start of the fall at 114; rows 40,
    // 70 and 79 lie along the fall at 69, 26 and 14.
    for (int row : {6, 8, 40, 70, 79}) {
        const COLORREF expected = Over(kSkin, kWhite, GlossAlpha(row));
        for (int x : {40, 256, 400}) EXPECT_COLOUR(px, x, row, expected);  // clear of icon and buttons
    }
}

TEST_F(RenderPixels, ClientFillAndOutline) {
    TestFrame frame;
    // bh is the caption band height and sh the status band height; the client outline runs along
    // row bh at the top, row H - sh - 3 at the bottom, and columns 2 and W - 3.
    const int W = frame.width(), H = frame.height(), bh = 80, sh = 26;
    const auto px = frame.CachePixels();
    // The fill spans x 3 to W - 4 and rows bh + 1 to H - 30, one row above the bottom outline at H
    // - 29, so the area is W - 6 by H - bh - sh - 4 pixels.
    EXPECT_TRUE(px.AllEqual(3, bh + 1, W - 6, H - bh - sh - 4, kBack)) << "client fill";
    // The outline is black at alpha 150. Where it crosses the caption gloss or the status gloss it
    // is composed over that gloss, as the next two probes show.
    const COLORREF line = Over(kSkin, kBlack, 150);
    EXPECT_COLOUR(px, 2, bh + 50, line);
    EXPECT_COLOUR(px, W - 3, bh + 50, line);
    // Row 80 of the caption band carries gloss alpha 12, so the top outline is black over
    // skin-plus-white there, not over plain skin.
    EXPECT_COLOUR(px, W / 2, bh, Over(Over(kSkin, kWhite, GlossAlpha(bh)), kBlack, 150));
    // The bottom outline lies on the status band's first row, where the status gloss is at 77.
    EXPECT_COLOUR(px, W / 2, H - sh - 3, Over(Over(kSkin, kWhite, StatusGlossAlpha(0)), kBlack, 150));
    // Nothing of the outline outside its rectangle.
    EXPECT_COLOUR(px, 3, bh + 50, kBack);
    EXPECT_COLOUR(px, W - 4, bh + 50, kBack);
}

TEST_F(RenderPixels, WithoutStatusBandTheClientReachesTheBottomBorder) {
    // Status height 0 removes the status band.
    TestFrame frame({.status = 0});
    const int W = frame.width(), H = frame.height();
    const auto px = frame.CachePixels();
    // The fill now runs from row 81 to row 81 + (H - 85) - 1 = H - 5.
    EXPECT_TRUE(px.AllEqual(3, 81, W - 6, H - 85, kBack));
    // The bottom outline moves down to row H - 3, with no status gloss under it.
    EXPECT_COLOUR(px, W / 2, H - 3, Over(kSkin, kBlack, 150));
    EXPECT_EQ(frame.record()->nStatusItem, 0);
}

TEST_F(RenderPixels, BorderCornersAndEdges) {
    TestFrame frame;
    const int W = frame.width(), H = frame.height();
    const auto px = frame.CachePixels();
    // Rows 0 and 1 lie in the flat part of the caption gloss, so the top border there composes
    // over skin-plus-white at alpha 128.
    const COLORREF top = Over(kSkin, kWhite, GlossAlpha(0));  // under the top corners
    const COLORREF topRow1 = Over(kSkin, kWhite, GlossAlpha(1));
    struct Probe {
        int x, y;
        COLORREF expected;
    };
    // Each probe is a border-image colour and alpha composed over what lies beneath it. The bottom
    // corners and the side edges at row 200 lie over plain skin.
    const Probe probes[] = {
        // Top-left corner, 1:1 from the grid.
        {0, 0, Over(top, kBlack, 6)},
        {1, 1, Over(topRow1, RGB(41, 41, 41), 99)},
        {2, 1, Over(topRow1, RGB(205, 205, 205), 109)},
        {0, 2, Over(Over(kSkin, kWhite, GlossAlpha(2)), kBlack, 102)},
        // Top-right corner mirrors it.
        {W - 1, 0, Over(top, kBlack, 6)},
        {W - 2, 1, Over(topRow1, RGB(41, 41, 41), 99)},
        // Bottom corners: below the status band only the base fill lies under them.
        {1, H - 2, Over(kSkin, RGB(40, 40, 40), 100)},
        {W - 2, H - 2, Over(kSkin, RGB(40, 40, 40), 100)},
        {2, H - 2, Over(kSkin, RGB(205, 205, 205), 109)},
        // Stretched edges: dark outer line, light inner line.
        {W / 2, 0, Over(top, kBlack, 102)},
        {W / 2, 1, Over(topRow1, kWhite, 128)},
        {W / 2, H - 1, Over(kSkin, kBlack, 102)},
        {W / 2, H - 2, Over(kSkin, kWhite, 128)},
        {0, 200, Over(kSkin, kBlack, 102)},
        {1, 200, Over(kSkin, kWhite, 128)},
        {W - 1, 200, Over(kSkin, kBlack, 102)},
        {W - 2, 200, Over(kSkin, kWhite, 128)},
    };
    for (const Probe& p : probes) EXPECT_COLOUR(px, p.x, p.y, p.expected);
}

TEST_F(RenderPixels, StatusBandGlossAndItem) {
    TestFrame frame;
    const int W = frame.width(), H = frame.height(), sh = 26;
    const auto px = frame.CachePixels();
    // Rows are counted from the band's top at H - sh - 3; row 25 is its last, so the gloss covers
    // the whole band, at alphas 75, 65, 49 and 18.
    for (int row : {1, 5, 12, 25})
        EXPECT_COLOUR(px, W / 2, H - sh - 3 + row, Over(kSkin, kWhite, StatusGlossAlpha(row)));
    // The status item fills the band less 5 pixels on each side: left 5 and width W - 10 give a
    // right bound of W - 5, and top H - 29 plus 26 rows give a bottom of H - 3.
    const orvia::FrameItem& status = frame.item(frame.statusIndex);
    EXPECT_EQ(status.nLeft, 5);
    EXPECT_EQ(status.nTop, H - sh - 3);
    EXPECT_EQ(status.nWidth, W - 10);
    EXPECT_EQ(status.nHeight, sh);
    EXPECT_EQ(status.rcBounds.right, W - 5);
    EXPECT_EQ(status.rcBounds.bottom, H - 3);
}

TEST_F(RenderPixels, SizeGripOnlyOnASizableFrameThatIsNotMaximized) {
    // A default frame without the options below is the reference; every case compares its whole
    // cache against it.
    TestFrame plain;
    const auto reference = plain.CachePixels();
    const int W = plain.width(), H = plain.height();
    struct Case {
        bool sizable, maximized, grip;
    };
    // Sizable and not maximized gets a grip. Sizable but maximized, and not sizable, get none, so
    // those caches must match the reference pixel for pixel.
    for (const Case c : {Case{true, false, true}, Case{true, true, false}, Case{false, true, false}}) {
        TestFrame frame({.sizable = c.sizable, .maximized = c.maximized});
        const auto px = frame.CachePixels();
        const int changed = render_test::DifferingPixels(px, reference, 0, 0, W, H);
        if (!c.grip) {
            EXPECT_EQ(changed, 0) << c.sizable << c.maximized;
            continue;
        }
        // Only the grip's 12 x 12 cell changes, and its stripes are a dark
        // line beside a light one.
        EXPECT_EQ(render_test::DifferingPixels(px, reference, W - 14, H - 14, 12, 12), changed);
        // On row H - 8, column W - 8 is a dark stripe pixel and W - 7 the light one beside it,
        // each at alpha 153 over the reference pixel.
        EXPECT_COLOUR(px, W - 8, H - 8, Over(reference.At(W - 8, H - 8), kBlack, 153));
        EXPECT_COLOUR(px, W - 7, H - 8, Over(reference.At(W - 7, H - 8), kWhite, 153));
        // W - 20 is ten pixels narrower than the W - 10 the status item has without a grip.
        EXPECT_EQ(frame.item(frame.statusIndex).nWidth, W - 20) << "the text keeps clear of the grip";
    }
}

TEST_F(RenderPixels, CaptionButtonsAreLaidOutFromTheRight) {
    TestFrame frame;
    const int W = frame.width();
    struct Expected {
        int index, left, width;
    };
    // Buttons pack leftward from a 5-pixel right margin: close from W - 45 to W - 5, maximize from
    // W - 72 to W - 45, minimize from W - 99 to W - 72. Restore shares maximize's cell.
    for (const Expected e : {Expected{frame.closeIndex, W - 45, 40}, Expected{frame.maximizeIndex, W - 72, 27},
                             Expected{frame.restoreIndex, W - 72, 27}, Expected{frame.minimizeIndex, W - 99, 27}}) {
        const orvia::FrameItem& item = frame.item(e.index);
        EXPECT_EQ(item.nLeft, e.left) << "item " << e.index;
        // Every button takes rows 1 to 19, so each bounds bottom is 1 + 19 = 20.
        EXPECT_EQ(item.nTop, 1);
        EXPECT_EQ(item.nWidth, e.width);
        EXPECT_EQ(item.nHeight, 19);
        EXPECT_EQ(item.rcBounds.left, e.left);
        EXPECT_EQ(item.rcBounds.right, e.left + e.width);
        EXPECT_EQ(item.rcBounds.bottom, 20);
    }
}

// A cell's background pixel (2, 2) shows the row: clear when normal, white
// at about 148 when hot and 81 when pressed, red at 122 behind Close in both.
TEST_F(RenderPixels, CaptionButtonRowsByState) {
    struct Case {
        const char* what;
        bool close, hover, pressed;
        COLORREF color;
        int alpha;
    };
    const Case cases[] = {
        {"normal", false, false, false, kWhite, 0},
        {"hover", false, true, false, kWhite, 148},
        {"pressed", false, false, true, kWhite, 81},
        {"pressed and hover", false, true, true, kWhite, 81},
        {"close normal", true, false, false, kWhite, 0},
        {"close hover", true, true, false, RGB(255, 0, 0), 122},
        {"close pressed", true, false, true, RGB(255, 0, 0), 122},
    };
    for (const Case& c : cases) {
        // With render false, the flags set below are already in place when the forced render draws
        // the frame.
        TestFrame frame({.render = false});
        orvia::FrameItem& item = frame.item(c.close ? frame.closeIndex : frame.minimizeIndex);
        item.bHover = c.hover;
        item.bPressed = c.pressed;
        orvia::RenderFrame(frame.hwnd(), true);
        const auto px = frame.CachePixels();
        const auto back = frame.BackPixels();
        // Pixel (2, 2) of the cell. With alpha 0 the expected colour is just the back-surface
        // pixel, so a normal cell must leave the caption band showing.
        const int x = item.nLeft + 2, y = item.nTop + 2;
        EXPECT_COLOUR(px, x, y, Over(back.At(x, y), c.color, c.alpha)) << c.what;
        // The dash glyph probe at (10, 12) is opaque white in every state; it is checked only for
        // minimize.
        if (!c.close) {
            EXPECT_EQ(px.At(item.nLeft + 10, item.nTop + 12), kWhite) << c.what << ": the dash glyph";
        }
    }
}

TEST_F(RenderPixels, HiddenButtonIsLaidOutButNotDrawn) {
    TestFrame frame;
    const auto px = frame.CachePixels();
    const auto back = frame.BackPixels();
    // Maximize is drawn where hidden Restore also sits: its square glyph, not
    // Restore's two squares.  Top row of the square: y 4 from x 8 to 18;
    // Restore has nothing at (8, 4).
    const orvia::FrameItem& maximize = frame.item(frame.maximizeIndex);
    EXPECT_EQ(px.At(maximize.nLeft + 8, 1 + 4), kWhite);
    // With maximize hidden as well, both buttons that share this cell are hidden, so the render
    // draws nothing in it.
    frame.item(frame.maximizeIndex).bVisible = 0;
    orvia::RenderFrame(frame.hwnd(), true);
    const auto empty = frame.CachePixels();
    // 27 by 19 at row 1 is the shared button cell.
    EXPECT_TRUE(render_test::SameRect(empty, back, maximize.nLeft, 1, 27, 19))
        << "no visible button there: the caption band shows through";
    // The first render did draw there, so the empty check above is not passed by a cell that is
    // never drawn.
    EXPECT_FALSE(render_test::SameRect(px, back, maximize.nLeft, 1, 27, 19));
}

TEST_F(RenderPixels, BackSurfaceHasNoItemsIconOrTitle) {
    // A title and a status text make the cache differ from the back surface in both places.
    TestFrame frame({.title = L"TovrinV1.0", .statusText = "\xbf\xec\xb5\xdd"});
    const auto px = frame.CachePixels();
    const auto back = frame.BackPixels();
    const int W = frame.width(), H = frame.height();
    // Rows 0 to 23 hold the icon, the title and the caption buttons.
    EXPECT_FALSE(render_test::SameRect(px, back, 0, 0, W, 24)) << "caption row differs";
    // Outside the caption row and the status item the two are the same picture.
    EXPECT_TRUE(render_test::SameRect(px, back, 0, 24, W, H - 29 - 24));
    // The status item's rectangle: (5, H - 29), W - 10 by 26.
    EXPECT_FALSE(render_test::SameRect(px, back, 5, H - 29, W - 10, 26)) << "status text";
}

// Counts the halo's dark pixels and the text's light ones against the back
// surface in a band.
struct TextInk {
    // leftmost starts beyond any real column, so a band with no changed pixel leaves it there.
    // light and dark count only the pixels that differ from the back surface.
    int light = 0, dark = 0, leftmost = 1 << 30;
};
TextInk InkIn(const harness::Pixels& px, const harness::Pixels& back, int x, int y, int w, int h) {
    TextInk ink;
    for (int j = y; j < y + h; ++j)
        for (int i = x; i < x + w; ++i) {
            const COLORREF a = px.At(i, j), b = back.At(i, j);
            if (a == b) continue;
            ink.leftmost = std::min(ink.leftmost, i);
            // A changed pixel counts as light when its channel sum exceeds the back pixel's sum,
            // and as dark otherwise, so an equal sum counts as dark.
            const int la = GetRValue(a) + GetGValue(a) + GetBValue(a);
            const int lb = GetRValue(b) + GetGValue(b) + GetBValue(b);
            (la > lb ? ink.light : ink.dark)++;
        }
    return ink;
}

// A solid square icon of one colour, 16 x 16 unless told otherwise.
HICON SolidIcon(COLORREF colour, int size = 16) {
    // A screen-compatible colour bitmap is filled with the colour, and a 1-bit mask is blackened.
    HDC screen = GetDC(nullptr);
    HBITMAP image = CreateCompatibleBitmap(screen, size, size);
    HBITMAP mask = CreateBitmap(size, size, 1, 1, nullptr);
    HDC mem = CreateCompatibleDC(screen);
    HGDIOBJ old = SelectObject(mem, image);
    HBRUSH brush = CreateSolidBrush(colour);
    const RECT all{0, 0, size, size};
    FillRect(mem, &all, brush);
    SelectObject(mem, mask);
    PatBlt(mem, 0, 0, size, size, BLACKNESS);  // opaque everywhere
    SelectObject(mem, old);
    ICONINFO info{TRUE, 0, 0, mask, image};
    HICON icon = CreateIconIndirect(&info);
    // CreateIconIndirect keeps its own copies of the bitmaps, so they and the brush can be freed
    // here. The caller owns the returned icon and must call DestroyIcon on it.
    DeleteDC(mem);
    DeleteObject(brush);
    DeleteObject(image);
    DeleteObject(mask);
    ReleaseDC(nullptr, screen);
    return icon;
}

TEST_F(RenderPixels, WindowsOwnSmallIconWinsOverTheProgramIcon) {
    TestFrame frame;
    const COLORREF iconColour = RGB(250, 20, 120);
    HICON icon = SolidIcon(iconColour);
    SendMessageW(frame.hwnd(), WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(icon));
    orvia::RenderFrame(frame.hwnd(), true);
    const auto px = frame.CachePixels();
    // The icon occupies (8, 6) to (23, 21). (7, 6) lies just left of it and (24, 21) just past its
    // right edge.
    EXPECT_TRUE(px.AllEqual(8, 6, 16, 16, iconColour));
    EXPECT_NE(px.At(7, 6), iconColour);
    EXPECT_NE(px.At(24, 21), iconColour);
    EXPECT_NE(frame.BackPixels().At(8, 6), iconColour) << "the back surface has no icon";
    // The small icon is cleared before its handle is destroyed, so the window never holds a
    // destroyed icon.
    SendMessageW(frame.hwnd(), WM_SETICON, ICON_SMALL, 0);
    DestroyIcon(icon);
}

TEST_F(RenderPixels, TitleIsWhiteWithADarkHaloAfterTheIcon) {
    struct Case {
        const char* what;
        bool icon;
        int firstInk;  // the halo reaches one pixel left of the text
    };
    // The title starts at x 28 after an icon and at x 8 without one; the halo's extra pixel makes
    // the first ink 27 or 7.
    for (const Case c : {Case{"with icon", true, 28 - 1}, Case{"no icon at all", false, 8 - 1}}) {
        HICON icon = c.icon ? SolidIcon(RGB(250, 20, 120)) : nullptr;
        // With the program icon cleared, the "no icon" case has neither a window icon nor a
        // program icon.
        orvia::g_theme->appIcon = nullptr;  // put back by the fixture
        TestFrame frame({.title = L"TovrinV1.0", .render = false});
        SendMessageW(frame.hwnd(), WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(icon));
        orvia::RenderFrame(frame.hwnd(), true);
        // With an icon the band starts at x 24, past the icon's last column at 23, so icon pixels
        // are not counted as ink.
        const int from = c.icon ? 24 : 0;
        const auto ink = InkIn(frame.CachePixels(), frame.BackPixels(), from, 0, 300 - from, 24);
        EXPECT_GT(ink.light, 20) << c.what;
        EXPECT_GT(ink.dark, 20) << c.what;
        // A glyph's first column may be blank: allow a few pixels of side bearing.
        EXPECT_GE(ink.leftmost, c.firstInk) << c.what;
        EXPECT_LE(ink.leftmost, c.firstInk + 3) << c.what;
        SendMessageW(frame.hwnd(), WM_SETICON, ICON_SMALL, 0);
        if (icon) DestroyIcon(icon);
    }
}

TEST_F(RenderPixels, TheProgramIconStandsInForAWindowWithoutASmallIcon) {
    const COLORREF programColour = RGB(20, 200, 90);
    HICON program = SolidIcon(programColour);
    orvia::g_theme->appIcon = program;  // put back by the fixture
    TestFrame frame({.title = L"TovrinV1.0"});
    // The window has no small icon of its own, so an icon drawn at (8, 6) can only be the program
    // icon.
    ASSERT_EQ(SendMessageW(frame.hwnd(), WM_GETICON, ICON_SMALL, 0), 0) << "the window has no small icon";
    const auto px = frame.CachePixels();
    EXPECT_TRUE(px.AllEqual(8, 6, 16, 16, programColour));
    EXPECT_NE(px.At(7, 6), programColour);
    EXPECT_NE(px.At(24, 21), programColour);
    // The title makes room for it, as for the window's own icon.
    const auto ink = InkIn(px, frame.BackPixels(), 24, 0, 276, 24);
    // The title's first ink lies at 27 to 30, the same place as after the window's own icon.
    EXPECT_GE(ink.leftmost, 28 - 1);
    EXPECT_LE(ink.leftmost, 28 - 1 + 3);
    DestroyIcon(program);
}

// --- The title against the caption buttons ----------------------------------

// The cache surface as composing it gives it without a stop for the title:
// the back surface, the icon, the whole title unclipped from its start, then
// every visible item.
harness::Pixels ComposedWithoutTitleStop(const TestFrame& frame, const wchar_t* title) {
    // The reference that RenderFrame's cache must equal wherever the title does not stop.
    const int W = frame.width(), H = frame.height();
    // Both the memory DC and the bitmap are made compatible with the screen; the screen DC is
    // released once both exist.
    HDC screen = GetDC(nullptr);
    HDC dc = CreateCompatibleDC(screen);
    HBITMAP bitmap = CreateCompatibleBitmap(screen, W, H);
    ReleaseDC(nullptr, screen);
    HGDIOBJ old = SelectObject(dc, bitmap);
    // Composition starts from the back surface, which already holds the frame without items, icon
    // or title.
    BitBlt(dc, 0, 0, W, H, frame.back(), 0, 0, SRCCOPY);
    const HICON icon = orvia::g_theme->appIcon;
    if (icon) DrawIconEx(dc, 8, 6, icon, 16, 16, 0, nullptr, DI_NORMAL);
    gdip::GpGraphics* graphics = nullptr;
    gdip::GdipCreateFromHDC(dc, &graphics);
    // An empty title draws nothing. The x position, 28 after the program icon and 8 without it, is
    // the title start that the icon tests check.
    if (*title) orvia::DrawHaloText(graphics, title, orvia::g_theme->captionFont, icon ? 28 : 8, 9, 0, 0, nullptr);
    // Visible items are drawn after the whole title, so where a button overlaps the title, the
    // button lies on top.
    for (const orvia::FrameItem& item : frame.record()->Items)
        if (item.bVisible) orvia::DrawFrameItem(item, dc, graphics);
    gdip::GdipDeleteGraphics(graphics);
    // The pixels are read out before the bitmap is deselected and deleted.
    const harness::Pixels pixels = harness::Pixels::FromDC(dc, 0, 0, W, H);
    SelectObject(dc, old);
    DeleteObject(bitmap);
    DeleteDC(dc);
    return pixels;
}

constexpr wchar_t kLongTitle[] =
    L"A window title long enough to run on under every caption button of this frame and out of it";

TEST_F(RenderPixels, ATitleThatEndsBeforeTheButtonsIsDrawnWhole) {
    for (const wchar_t* title : {L"TovrinV1.0", L"\x5feb\x9012\x67e5\x8be2", L""}) {
        TestFrame frame({.title = title});
        // Zero differences over the whole window: for these titles, including the empty one, the
        // render matches composition without a title stop.
        EXPECT_EQ(render_test::DifferingPixels(frame.CachePixels(), ComposedWithoutTitleStop(frame, title), 0, 0,
                                               frame.width(), frame.height()),
                  0);
    }
}

TEST_F(RenderPixels, ALongTitleStopsAtTheLeftmostVisibleCaptionButton) {
    struct Case {
        const char* what;
        bool maximizeBox, minimize, maximized;
        int edge;
    };
    // For a 512-pixel-wide frame, 413, 440 and 467 are W - 99, W - 72 and W - 45: the left of
    // minimize, of maximize or restore, or of close, whichever visible button is leftmost.
    const Case cases[] = {{"close, maximize, minimize", true, true, false, 413},
                          {"maximized: restore shows instead", true, true, true, 413},
                          {"close and minimize", false, true, false, 440},
                          {"close alone", false, false, false, 467}};
    for (const Case& c : cases) {
        TestFrame frame({.maximizeBox = c.maximizeBox, .minimize = c.minimize, .title = kLongTitle, .render = false});
        // The maximized look is set up by swapping visibility between maximize and restore before
        // the render.
        if (c.maximized) {
            frame.item(frame.maximizeIndex).bVisible = 0;
            frame.item(frame.restoreIndex).bVisible = 1;
        }
        orvia::RenderFrame(frame.hwnd(), true);
        const int W = frame.width(), H = frame.height();
        const auto cache = frame.CachePixels();
        const auto whole = ComposedWithoutTitleStop(frame, kLongTitle);
        const auto untitled = ComposedWithoutTitleStop(frame, L"");
        // Guard: the unclipped title must put more than 50 pixels to the right of the edge in the
        // caption rows; otherwise the two checks below would prove nothing.
        ASSERT_GT(render_test::DifferingPixels(whole, untitled, c.edge, 0, W - c.edge, 24), 50)
            << c.what << ": the title would reach under the buttons";
        EXPECT_EQ(render_test::DifferingPixels(cache, whole, 0, 0, c.edge, H), 0) << c.what << ": left of the buttons";
        // From the edge rightward the cache equals the untitled composition: the title is cut at
        // the edge, and the buttons are drawn as usual.
        EXPECT_EQ(render_test::DifferingPixels(cache, untitled, c.edge, 0, W - c.edge, H), 0)
            << c.what << ": from the buttons on, no title";
    }
}

TEST_F(RenderPixels, HoveringTheButtonsErasesNothingOfALongTitle) {
    TestFrame frame({.title = kLongTitle});
    const auto before = frame.CachePixels();
    // Each button is hovered and then unhovered, and redrawn through RefreshItem each time.
    // Afterwards the whole cache must equal the cache from before, so redrawing an item puts back
    // the title pixels under it.
    for (int index : {frame.minimizeIndex, frame.maximizeIndex, frame.closeIndex}) {
        orvia::FrameItem& button = frame.item(index);
        for (bool hover : {true, false}) {
            button.bHover = hover;
            orvia::RefreshItem(frame.hwnd(), index);
        }
        EXPECT_EQ(render_test::DifferingPixels(frame.CachePixels(), before, 0, 0, frame.width(), frame.height()), 0)
            << "item " << index;
    }
}

TEST_F(RenderPixels, EmptyTitleDrawsNoText) {
    orvia::g_theme->appIcon = nullptr;
    TestFrame frame;
    // With no icon and an empty title, the left 300 by 24 pixels of the caption row equal the back
    // surface.
    EXPECT_TRUE(render_test::SameRect(frame.CachePixels(), frame.BackPixels(), 0, 0, 300, 24));
}

// The title is UTF-16 and the skin's own texts are code page 936, whatever the
// system's ANSI code page: a Chinese text must not come out as the question
// marks that an ANSI round trip under code page 1252 makes of it.
TEST_F(RenderPixels, ChineseTextsAreNotQuestionMarks) {
    auto titleBand = [](const wchar_t* title) {
        TestFrame frame({.title = title});
        return frame.CachePixels();
    };
    const auto chinese = titleBand(L"\x5feb\x9012\x67e5\x8be2");
    const auto marks = titleBand(L"????");
    // 120 by 24 covers the start of the title; more than 50 differing pixels means the glyphs
    // differ from question marks.
    EXPECT_GT(render_test::DifferingPixels(chinese, marks, 0, 0, 120, 24), 50);

    auto statusBand = [](const char* text) {
        TestFrame frame({.statusText = text});
        return frame.CachePixels();
    };
    const auto chineseStatus = statusBand("\xbf\xec\xb5\xdd\xb2\xe9\xd1\xaf");  // 快递查询
    const auto marksStatus = statusBand("????");
    // The band starts at 411 - 29, which is H - 29, the status item's top, for a frame 411 pixels
    // high; it is 26 rows tall.
    EXPECT_GT(render_test::DifferingPixels(chineseStatus, marksStatus, 5, 411 - 29, 120, 26), 50);
}

TEST_F(RenderPixels, PageTabBackgroundFollowsItsState) {
    TestFrame frame({.render = false});
    orvia::FrameRecord* record = frame.record();
    // A tab at (5, 28), 60 by 52, with an empty title; AddFrameItem returns its index.
    const int tab = orvia::AddFrameItem(*record, orvia::kItemPageTab, 0, 5, 28, 60, 52, "");
    struct Case {
        const char* what;
        bool hover, pressed, selected;
        bool drawn;
    };
    const Case cases[] = {{"normal", false, false, false, false},
                          {"hover", true, false, false, true},
                          {"pressed", false, true, false, true},
                          {"selected", false, false, true, true}};
    harness::Pixels hot, down;
    for (const Case& c : cases) {
        orvia::FrameItem& item = frame.item(tab);
        item.bHover = c.hover;
        item.bPressed = c.pressed;
        item.bSelected = c.selected;
        orvia::RenderFrame(frame.hwnd(), true);
        const auto px = frame.CachePixels();
        const auto back = frame.BackPixels();
        // A normal tab leaves its rectangle equal to the back surface; hover, pressed and selected
        // each draw a background.
        EXPECT_EQ(render_test::SameRect(px, back, 5, 28, 60, 52), !c.drawn) << c.what;
        if (!c.drawn) continue;
        // Every tab look has the border grid's outline: dark outer line.
        EXPECT_COLOUR(px, 5, 28 + 20, Over(back.At(5, 48), kBlack, 102)) << c.what;
        if (c.hover) hot = px;
        if (c.selected) down = px;
    }
    // hot comes from the hover case and down from the selected case.
    EXPECT_FALSE(render_test::SameRect(hot, down, 5, 28, 60, 52)) << "hot and selected tabs look different";
}

TEST_F(RenderPixels, PageTabShowsItsIconAndItsTitleBelowIt) {
    const COLORREF iconColour = RGB(250, 20, 120);
    HICON icon = SolidIcon(iconColour, 32);
    TestFrame frame({.render = false});
    orvia::FrameRecord* record = frame.record();
    const char* title = "\xbf\xec\xb5\xdd";  // 快递
    // Three tabs 62 pixels apart: icon and title, title only, and icon only.
    const int withBoth = orvia::AddFrameItem(*record, orvia::kItemPageTab, 0, 5, 27, 60, 52, title, icon);
    const int titleOnly = orvia::AddFrameItem(*record, orvia::kItemPageTab, 0, 67, 27, 60, 52, title);
    const int iconOnly = orvia::AddFrameItem(*record, orvia::kItemPageTab, 0, 129, 27, 60, 52, "", icon);
    // Items are appended in order, so the three indexes are consecutive.
    ASSERT_EQ(iconOnly, withBoth + 2);
    ASSERT_EQ(titleOnly, withBoth + 1);
    orvia::RenderFrame(frame.hwnd(), true);
    const auto px = frame.CachePixels();
    const auto back = frame.BackPixels();

    // The icon, 32 x 32, centred at the top of the tab.
    for (int left : {5, 129}) {
        // The icon sits at x left + 14 = left + (60 - 32) / 2 and y 29, two rows below the tab's
        // top. left + 13, left + 46 and row 61 are the first pixels outside it.
        EXPECT_TRUE(px.AllEqual(left + 14, 29, 32, 32, iconColour)) << "tab at " << left;
        EXPECT_NE(px.At(left + 13, 40), iconColour);
        EXPECT_NE(px.At(left + 46, 40), iconColour);
        EXPECT_NE(px.At(left + 30, 61), iconColour);
    }
    // Rows 27 to 62 are the part above the title rows.
    EXPECT_TRUE(render_test::SameRect(px, back, 67, 27, 60, 36))
        << "a tab without an icon shows none, and its title stays in its rows";

    // The title: light text with a dark halo in the tab's bottom 16 rows,
    // centred; the halo reaches one pixel beyond them.
    for (int left : {5, 67}) {
        // Title rows 63 to 78 are the tab's bottom 16. The band is one pixel wider on every side
        // for the halo: x from left - 1, 62 wide, y from 62, 18 rows.
        const TextInk inside = InkIn(px, back, left - 1, 27 + 36 - 1, 62, 18);
        EXPECT_GT(inside.light, 10) << "tab at " << left;
        EXPECT_GT(inside.dark, 10) << "tab at " << left;
        // The mean x of the changed pixels in the title rows; a centred title puts it within 3 of
        // the tab's centre at left + 30.
        int sum = 0, count = 0;
        for (int y = 63; y < 79; ++y)
            for (int x = left; x < left + 60; ++x)
                if (px.At(x, y) != back.At(x, y)) {
                    sum += x;
                    ++count;
                }
        ASSERT_GT(count, 0);
        EXPECT_NEAR(static_cast<double>(sum) / count, left + 30, 3) << "centred, tab at " << left;
    }
    // The icon-only tab's title rows must equal the back surface.
    EXPECT_TRUE(render_test::SameRect(px, back, 129, 63, 60, 16)) << "an empty title draws nothing";
    DestroyIcon(icon);
}

TEST_F(RenderPixels, UnregisteredWindowGetsTheFrameWithoutItems) {
    orvia::g_theme->appIcon = nullptr;
    TestFrame frame({.registered = false});
    const auto px = frame.CachePixels();
    // An unregistered window gets no items: the whole cache equals the back surface, while the
    // client fill is still drawn.
    EXPECT_TRUE(render_test::SameRect(px, frame.BackPixels(), 0, 0, frame.width(), frame.height()));
    EXPECT_TRUE(px.AllEqual(3, 81, frame.width() - 6, 100, kBack));
}

TEST(RenderRegion, RoundedCornersOverTheWholeWindow) {
    for (bool maximized : {false, true}) {
        TestFrame frame({.maximized = maximized});
        const int W = frame.width(), H = frame.height();
        HRGN region = CreateRectRgn(0, 0, 0, 0);
        // GetWindowRgn copies the window's region into region; ERROR would mean there is none.
        ASSERT_NE(GetWindowRgn(frame.hwnd(), region), ERROR);
        RECT box{};
        GetRgnBox(region, &box);
        EXPECT_EQ(box.left, 0);
        EXPECT_EQ(box.top, 0);
        EXPECT_EQ(box.right, W);
        EXPECT_EQ(box.bottom, H);
        struct Point {
            int x, y;
            bool inside;
        };
        // The four outer corner pixels are cut away, while (1, 1), (W - 2, H - 2) and the
        // midpoints of all four edges stay in. x = W is outside because the region's right edge is
        // exclusive.
        for (const Point p :
             {Point{0, 0, false}, Point{W - 1, 0, false}, Point{0, H - 1, false}, Point{W - 1, H - 1, false},
              Point{1, 1, true}, Point{W - 2, H - 2, true}, Point{W / 2, 0, true}, Point{0, H / 2, true},
              Point{W - 1, H / 2, true}, Point{W / 2, H - 1, true}, Point{W, H / 2, false}})
            EXPECT_EQ(PtInRegion(region, p.x, p.y) != FALSE, p.inside) << p.x << ", " << p.y << " max " << maximized;
        DeleteObject(region);
    }
}

TEST(RenderRegion, NotAWindowIsIgnored) {
    // Neither null nor an arbitrary value that is not a window may leave GDI objects behind.
    const DWORD before = render_test::GdiObjectCount();
    orvia::RenderFrame(nullptr, true);
    orvia::RenderFrame(reinterpret_cast<HWND>(0x12345), true);
    EXPECT_EQ(render_test::GdiObjectCount(), before) << "no surfaces made for a handle that is not a window";
}

}  // namespace
