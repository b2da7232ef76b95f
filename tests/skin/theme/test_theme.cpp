/*
 * Unit tests for the skin theme built into the shared orvia::g_theme object: its brushes, pen,
 * fonts, string formats, icons, sprite DC and skin image, and the byte decoders and text
 * converters that build them. Most tests only read g_theme, so they need it built before they run.
 * Fonts are compared by the pixels they draw into an off-screen bitmap, and leaks by counting heap
 * blocks of an odd size. The decoders are fed the embedded files whole, cut short, empty and as
 * garbage.
 */
#include <gtest/gtest.h>
#include <windows.h>

#include <string>
#include <vector>

#include "skin/theme/embedded.h"
#include "skin/theme/theme.h"
#include "tests/harness/harness.h"

namespace {

using orvia::g_theme;

// COLORREF stores red in its low byte and ARGB stores blue there, so 0xD2B30E (red 0x0E, green
// 0xB3, blue 0xD2) with alpha 255 becomes 0xFF0EB3D2.
TEST(ColorToArgb, PutsAlphaOnTopAndSwapsRedAndBlue) {
    struct Case {
        COLORREF color;
        std::uint8_t alpha;
        std::uint32_t argb;
    };
    const Case cases[] = {
        {0x000000, 90, 0x5A000000}, {0xFFFFFF, 255, 0xFFFFFFFF}, {0x000000, 150, 0x96000000},
        {0xD2B30E, 255, 0xFF0EB3D2}, {0x0000FF, 0, 0x00FF0000},  {0x123456, 1, 0x01563412},
    };
    // On failure the input colour is printed in hex, so the failing case can be found.
    for (const Case& c : cases) EXPECT_EQ(orvia::ColorToArgb(c.color, c.alpha), c.argb) << std::hex << c.color;
}

// Reports a failed query as a test failure and still returns 0, so the caller's comparison fails
// too.
gdip::ARGB FillColor(gdip::GpSolidFill* brush) {
    gdip::ARGB argb = 0;
    EXPECT_EQ(gdip::GdipGetSolidFillColor(brush, &argb), gdip::Ok);
    return argb;
}

TEST(BuildTheme, BrushesAndPenHaveTheirColours) {
    ASSERT_TRUE(g_theme);
    EXPECT_EQ(FillColor(g_theme->textHaloBrush), 0x5A000000u);
    EXPECT_EQ(FillColor(g_theme->textBrush), 0xFFFFFFFFu);
    EXPECT_EQ(FillColor(g_theme->skinColorBrush), 0xFF0EB3D2u) << "the initial plain skin colour";
    gdip::ARGB pen = 0;
    gdip::REAL width = 0;
    gdip::GdipGetPenColor(g_theme->borderPen, &pen);
    gdip::GdipGetPenWidth(g_theme->borderPen, &width);
    EXPECT_EQ(pen, 0x96000000u);
    EXPECT_EQ(width, 1.0f);
}

// Alpha 90 (0x5A) and 150 (0x96) give the halo and border their translucency, as the first test's
// cases show.
TEST(BuildTheme, BackgroundFollowsTheButtonFace) {
    const COLORREF face = GetSysColor(COLOR_BTNFACE);
    EXPECT_EQ(g_theme->backColor, face);
    LOGBRUSH lb{};
    ASSERT_EQ(GetObjectW(g_theme->backBrush, sizeof lb, &lb), static_cast<int>(sizeof lb));
    EXPECT_EQ(lb.lbColor, face);
    EXPECT_EQ(FillColor(g_theme->backFill), orvia::ColorToArgb(face, 255));
    // A zero skin colour and zero banner size are the theme's state before any skin is loaded.
    EXPECT_EQ(g_theme->skinColor, 0u);
    EXPECT_EQ(g_theme->bannerImageWidth, 0);
    EXPECT_EQ(g_theme->bannerImageHeight, 0);
    EXPECT_EQ(g_theme->defaultControlFont, GetStockObject(OEM_FIXED_FONT));
}

TEST(BuildTheme, SkinImageIsTheEmbeddedPicture) {
    UINT w = 0, h = 0;
    ASSERT_TRUE(g_theme->skinImage);
    gdip::GdipGetImageWidth(g_theme->skinImage, &w);
    gdip::GdipGetImageHeight(g_theme->skinImage, &h);
    EXPECT_EQ(w, 205u);
    EXPECT_EQ(h, 260u);
}

TEST(BuildTheme, AppIconComesFromTheProgramsIconGroup) {
    HMODULE module = GetModuleHandleA(nullptr);
    // These checks show that the test program carries neither numbered group, which makes
    // "DEFAULT_ICON" the group the theme must pick.
    ASSERT_FALSE(LoadIconA(module, MAKEINTRESOURCEA(0x81)));
    ASSERT_FALSE(LoadIconA(module, MAKEINTRESOURCEA(0x80)));
    // LoadIcon hands back the same shared handle for the same resource, so handles can be compared
    // for equality.
    HICON own = LoadIconA(module, "DEFAULT_ICON");
    ASSERT_TRUE(own);
    EXPECT_EQ(g_theme->appIcon, own);
}

// Returns an empty string when the font has no family. The 32-character buffer is the usual
// face-name limit, and the family is deleted after its name is copied.
std::wstring FamilyOf(gdip::GpFont* font) {
    gdip::GpFontFamily* family = nullptr;
    if (gdip::GdipGetFamily(font, &family) != gdip::Ok) return L"";
    WCHAR name[32] = {};
    gdip::GdipGetFamilyName(family, name, 0x409);
    gdip::GdipDeleteFontFamily(family);
    return name;
}

// What `font` draws of a page title, black on white.
harness::Pixels Drawn(gdip::GpFont* font) {
    constexpr int kWidth = 120, kHeight = 30;
    HDC screen = GetDC(nullptr);
    HDC dc = CreateCompatibleDC(screen);
    HBITMAP bitmap = CreateCompatibleBitmap(screen, kWidth, kHeight);
    ReleaseDC(nullptr, screen);
    HGDIOBJ old = SelectObject(dc, bitmap);
    // Paints the whole bitmap white first, so that any pixel that is not white counts as ink.
    PatBlt(dc, 0, 0, kWidth, kHeight, WHITENESS);
    gdip::GpGraphics* graphics = nullptr;
    gdip::GdipCreateFromHDC(dc, &graphics);
    gdip::GpSolidFill* black = orvia::NewSolidFill(0xFF000000);
    const gdip::RectF layout{2, 2, kWidth - 4, kHeight - 4};
    gdip::GdipDrawString(graphics, L"快递查询", -1, font, &layout, nullptr, gdip::AsBrush(black));
    gdip::GdipDeleteBrush(gdip::AsBrush(black));
    // The graphics object is deleted before the pixels are read, so all GDI+ drawing on the DC has
    // finished.
    gdip::GdipDeleteGraphics(graphics);
    harness::Pixels pixels = harness::Pixels::FromDC(dc, 0, 0, kWidth, kHeight);
    SelectObject(dc, old);
    DeleteObject(bitmap);
    DeleteDC(dc);
    return pixels;
}

// Counts the pixels that are not pure white, which grows with stroke weight and glyph size.
int Ink(const harness::Pixels& p) {
    int ink = 0;
    for (int y = 0; y < p.height(); ++y)
        for (int x = 0; x < p.width(); ++x) ink += p.At(x, y) != RGB(255, 255, 255);
    return ink;
}

// Walks a's size and only then checks that both sizes agree, so the result is true only for equal
// sizes with every pixel the same.
bool Same(const harness::Pixels& a, const harness::Pixels& b) {
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            if (a.At(x, y) != b.At(x, y)) return false;
    return a.width() == b.width() && a.height() == b.height();
}

// Wine reports the style of the face it matched, bold for both fonts here, so
// the fonts are told apart by what they draw: the caption font as a bold
// 12-pixel 宋体, the item font as a regular one.
TEST(BuildTheme, FrameFontsDrawAsTwelvePixelSongtiInBoldAndRegular) {
    // The references below are built from the same face, so that only size and weight can differ
    // from the theme's fonts.
    ASSERT_TRUE(g_theme->captionFont);
    ASSERT_TRUE(g_theme->itemFont);
    using gdip::FontStyleBold, gdip::FontStyleRegular, gdip::UnitPixel;
    constexpr int kUnitPoint = 3;  // GDI+'s unit of points
    gdip::GpFont* bold = orvia::NewFont(orvia::kFrameFontFace, 12.0f, FontStyleBold, UnitPixel);
    gdip::GpFont* regular = orvia::NewFont(orvia::kFrameFontFace, 12.0f, FontStyleRegular, UnitPixel);
    // 12 points at 96 DPI are 12 × 96 / 72 = 16 pixels, so this font must draw more ink than the
    // 12-pixel bold one.
    gdip::GpFont* points = orvia::NewFont(orvia::kFrameFontFace, 12.0f, FontStyleBold, kUnitPoint);
    ASSERT_TRUE(bold && regular && points) << "the test prefix carries a face registered as 宋体";
    const harness::Pixels boldDrawn = Drawn(bold), regularDrawn = Drawn(regular), pointsDrawn = Drawn(points);
    ASSERT_GT(Ink(boldDrawn), Ink(regularDrawn)) << "bold draws heavier strokes";
    ASSERT_GT(Ink(pointsDrawn), Ink(boldDrawn)) << "12 points are 16 pixels at 96 DPI";

    // A pixel-for-pixel match shows the theme's fonts have the references' face, size, unit and
    // style.
    EXPECT_TRUE(Same(Drawn(g_theme->captionFont), boldDrawn)) << "the caption font is 12-pixel bold 宋体";
    EXPECT_TRUE(Same(Drawn(g_theme->itemFont), regularDrawn)) << "the item font is 12-pixel regular 宋体";
    for (gdip::GpFont* font : {bold, regular, points}) gdip::GdipDeleteFont(font);
    const std::wstring family = FamilyOf(g_theme->captionFont);
    // Either name passes, since the family may be reported by its English or its Chinese name.
    EXPECT_TRUE(family == L"SimSun" || family == L"宋体") << "got another family";
}

// NewFont gives null for an unknown face, while the fallback must succeed with a family that
// FallbackFontFamilies lists.
TEST(NewFont, MissingFaceGivesNullButTheFallbackFindsAChineseFamily) {
    EXPECT_EQ(orvia::NewFont("No Such Face 123", 12.0f, 0, gdip::UnitPixel), nullptr);
    gdip::GpFont* font = orvia::NewFontWithFallback("No Such Face 123", 12.0f, 0, gdip::UnitPixel);
    ASSERT_TRUE(font);
    const std::wstring family = FamilyOf(font);
    bool listed = false;
    for (const wchar_t* f : orvia::FallbackFontFamilies()) listed |= family == f;
    EXPECT_TRUE(listed) << "fell back to an unlisted family";
    gdip::GdipDeleteFont(font);
}

// Centred text is centred on both axes; left text sits at the near edge but is still centred
// vertically.
TEST(BuildTheme, StringFormatsAlignAsFrameTextsNeed) {
    gdip::StringAlignment align{}, line{};
    gdip::GdipGetStringFormatAlign(g_theme->centeredFormat, &align);
    gdip::GdipGetStringFormatLineAlign(g_theme->centeredFormat, &line);
    EXPECT_EQ(align, gdip::StringAlignmentCenter);
    EXPECT_EQ(line, gdip::StringAlignmentCenter);
    gdip::GdipGetStringFormatAlign(g_theme->leftFormat, &align);
    gdip::GdipGetStringFormatLineAlign(g_theme->leftFormat, &line);
    EXPECT_EQ(align, gdip::StringAlignmentNear);
    EXPECT_EQ(line, gdip::StringAlignmentCenter);
}

// GetIconInfo makes bitmap copies that the caller must delete. Icons without a colour bitmap are
// measured by their mask.
SIZE IconSize(HICON icon) {
    ICONINFO info{};
    if (!GetIconInfo(icon, &info)) return {0, 0};
    BITMAP bm{};
    GetObjectW(info.hbmColor ? info.hbmColor : info.hbmMask, sizeof bm, &bm);
    if (info.hbmColor) DeleteObject(info.hbmColor);
    if (info.hbmMask) DeleteObject(info.hbmMask);
    return {bm.bmWidth, bm.bmHeight};
}

// The width and height are reported through the out-parameters and also checked against the icon
// actually made.
TEST(IconFromIcoBytes, DefaultPageIconIs32By32) {
    std::int32_t w = -1, h = -1;
    HICON icon = orvia::IconFromIcoBytes(orvia::embedded::DefaultPageIco(), 0, &w, &h);
    ASSERT_TRUE(icon);
    EXPECT_EQ(w, 32);
    EXPECT_EQ(h, 32);
    EXPECT_EQ(IconSize(icon).cx, 32);
    EXPECT_EQ(IconSize(icon).cy, 32);
    DestroyIcon(icon);
    EXPECT_EQ(IconSize(g_theme->defaultPageIcon).cx, 32);
}

// Each refusal leaves the out-parameter untouched, which the -1 sentinel shows.
TEST(IconFromIcoBytes, RefusesWhatTheDirectoryDoesNotHold) {
    const auto ico = orvia::embedded::DefaultPageIco();
    std::int32_t w = -1;
    EXPECT_FALSE(orvia::IconFromIcoBytes(ico, 1, &w));
    EXPECT_EQ(w, -1) << "no size reported without an entry";
    // 22 bytes hold the 6-byte ICO header and one 16-byte directory entry but no image data. The
    // next call cuts only the final byte.
    EXPECT_FALSE(orvia::IconFromIcoBytes(ico.first(22), 0));
    EXPECT_FALSE(orvia::IconFromIcoBytes(ico.first(ico.size() - 1), 0));
    EXPECT_FALSE(orvia::IconFromIcoBytes({}, 0));
}

// The sprite sheet is read back through the bitmap selected into the theme's DC.
TEST(BitmapFromBmpBytes, SpriteSheetIs160By55WithMagentaWhereTransparent) {
    HGDIOBJ selected = GetCurrentObject(g_theme->spriteDC, OBJ_BITMAP);
    BITMAP bm{};
    ASSERT_TRUE(GetObjectW(selected, sizeof bm, &bm));
    EXPECT_EQ(bm.bmWidth, 160);
    EXPECT_EQ(bm.bmHeight, 55);

    constexpr COLORREF kMagenta = RGB(255, 0, 255);
    HDC dc = g_theme->spriteDC;
    // Rows 23 and 24 separate the upper buttons from the two rows of 15 × 15 cells at tops 25 and
    // 40. Eight cells fill x 0–119, leaving x 120–159 magenta.
    for (int y : {23, 24})
        for (int x = 0; x < 160; ++x) ASSERT_EQ(GetPixel(dc, x, y), kMagenta) << x << "," << y;
    for (int y = 25; y < 55; ++y)
        for (int x = 120; x < 160; ++x) ASSERT_EQ(GetPixel(dc, x, y), kMagenta) << x << "," << y;
    // Corners of every small cell lie outside its square or circle.
    for (int top : {25, 40})
        for (int cell = 0; cell < 8; ++cell)
            for (auto [dx, dy] : {std::pair{0, 0}, {14, 0}, {0, 14}, {14, 14}})
                EXPECT_EQ(GetPixel(dc, cell * 15 + dx, top + dy), kMagenta) << cell << " at " << top;
    // And the cells are not magenta throughout: a push-button face has its colour.
    EXPECT_NE(GetPixel(dc, 20, 11), kMagenta);
    // A pixel near the middle of the first small cell, checked so the corner test cannot pass on
    // an all-magenta cell.
    EXPECT_NE(GetPixel(dc, 7, 32), kMagenta);
}

// 28 bytes stop inside the headers, and 54 bytes are the 14-byte file header plus the 40-byte info
// header with no pixels. The length-1 cut drops the last byte.
TEST(BitmapFromBmpBytes, RefusesShortAndTruncatedFiles) {
    const auto bmp = orvia::embedded::SpriteSheetBmp();
    EXPECT_FALSE(orvia::BitmapFromBmpBytes({}));
    EXPECT_FALSE(orvia::BitmapFromBmpBytes(bmp.first(28)));
    EXPECT_FALSE(orvia::BitmapFromBmpBytes(bmp.first(54)));
    EXPECT_FALSE(orvia::BitmapFromBmpBytes(bmp.first(bmp.size() - 1)));
    HBITMAP whole = orvia::BitmapFromBmpBytes(bmp);
    EXPECT_TRUE(whole);
    DeleteObject(whole);
}

TEST(LoadImageFromBytes, MeasuresOnRequestAndRefusesNonImages) {
    std::int32_t w = 0, h = 0;
    gdip::GpImage* image = orvia::LoadImageFromBytes(orvia::embedded::SkinImagePng(), &w, &h);
    ASSERT_TRUE(image);
    EXPECT_EQ(w, 205);
    EXPECT_EQ(h, 260);
    gdip::GdipDisposeImage(image);

    // On failure the width pointer keeps its -7, and the height pointer may be omitted.
    const std::uint8_t garbage[] = {1, 2, 3, 4, 5, 6, 7, 8};
    w = -7;
    EXPECT_FALSE(orvia::LoadImageFromBytes(garbage, &w));
    EXPECT_EQ(w, -7);
    EXPECT_FALSE(orvia::LoadImageFromBytes({}));
    const auto png = orvia::embedded::SkinImagePng();
    EXPECT_FALSE(orvia::LoadImageFromBytes(png.first(64))) << "a truncated PNG";
}

// The warm-up keeps one-time decoder allocations out of the count.
TEST(LoadImageFromBytes, AFailedDecodeKeepsNoMemory) {
    // Blocks of a size that nothing else here uses.
    constexpr SIZE_T kOddSize = 23459;
    const std::vector<std::uint8_t> garbage(kOddSize, 0x5A);
    orvia::LoadImageFromBytes(garbage);  // warm up the decoders
    // The probe block checks that the counter sees fixed global blocks of this size. If it does
    // not, a zero difference would prove nothing, so the test stops.
    HGLOBAL probe = GlobalAlloc(GMEM_FIXED, kOddSize);
    const int withProbe = harness::HeapBlocksOfSize(kOddSize);
    GlobalFree(probe);
    const int before = harness::HeapBlocksOfSize(kOddSize);
    ASSERT_EQ(withProbe, before + 1) << "fixed global blocks cannot be counted here";

    // Twenty failed loads make a kept copy of the input show up as extra blocks of exactly this
    // size.
    for (int i = 0; i < 20; ++i) ASSERT_FALSE(orvia::LoadImageFromBytes(garbage));
    EXPECT_EQ(harness::HeapBlocksOfSize(kOddSize), before) << "a failed load keeps no copy of the bytes";
}

// The result is a zero-terminated wide vector. The current code page is printed on failure, since
// the conversion must not depend on it.
TEST(ToUtf16, ConvertsSkinTextsFromCodePage936WhateverTheSystemCodePage) {
    // Empty and null input both give just the terminating zero.
    EXPECT_EQ(orvia::ToUtf16("").size(), 1u) << "an empty text is its terminating zero";
    EXPECT_EQ(orvia::ToUtf16(nullptr).size(), 1u);
    EXPECT_EQ(std::wstring(orvia::ToUtf16("快递查询").data()), L"快递查询") << "ACP " << GetACP();
    EXPECT_EQ(std::wstring(orvia::ToUtf16(orvia::kFrameFontFace).data()), L"宋体");
    // A lone lead byte at the end is not a character, but must not run past the text.
    const std::vector<wchar_t> lone = orvia::ToUtf16("ab\xcb");
    EXPECT_EQ(lone.back(), L'\0');
    EXPECT_EQ(std::wstring(lone.data()).substr(0, 2), L"ab");
}

TEST(ToUtf16, FileNamesFollowTheSystemCodePage) {
    const char* name = "C:\\\xb2\xe2\xca\xd4.png";  // 测试 in code page 936
    wchar_t expected[64] = {};
    // The expectation comes from the system code page itself, so the test holds on any system; the
    // literal check runs only under code page 936.
    MultiByteToWideChar(CP_ACP, 0, name, -1, expected, 64);
    EXPECT_EQ(std::wstring(orvia::PathToUtf16(name).data()), expected);
    if (GetACP() == 936) {
        EXPECT_EQ(std::wstring(orvia::PathToUtf16(name).data()), L"C:\\测试.png");
    }
}

}  // namespace
