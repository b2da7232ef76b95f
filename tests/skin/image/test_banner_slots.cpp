/*
 * Tests of the banner picture slots of a skin's method table. SetUp copies the default table and
 * puts counting functions into its redraw and sampling slots. Pictures go in as bytes or as a
 * temporary file through Counted(), and the tests check the theme's sizes, skin colour, brush and
 * the counters. Default() reads through the untouched table, so its calls add nothing to the
 * counts. The theme and banner are globals shared by every test, so TearDown puts them back.
 */
#include <gtest/gtest.h>
#include <windows.h>

#include <vector>

#include "skin/image/image.h"
#include "skin/object/orvia_skin.h"
#include "skin/theme/theme.h"
#include "tests/harness/harness.h"
#include "tests/skin/image/image_support.h"

namespace {

using orvia::g_bannerImage;
using orvia::g_theme;
using orvia::OrviaSkin;
using orvia::OrviaSkinVtbl;
using namespace image_test;

// Counters live in globals because a slot is a plain function pointer with no context to carry
// them; SetUp zeroes both.
int g_redraws = 0;
int g_samples = 0;

void WINAPI CountRedraw(OrviaSkin*) { ++g_redraws; }
// Delegates to the default sampler, so the skin colour stays what an unchanged table would give
// and only the count is added.
COLORREF WINAPI CountSample(OrviaSkin* self, void* image) {
    ++g_samples;
    return orvia::DefaultSkinMethods().SampleImageColor(self, image);
}
// A constant result lets a test see that the skin colour and brush come from this slot and not
// from the picture's pixels.
COLORREF WINAPI FixedSample(OrviaSkin*, void*) { return 0x00112233; }

gdip::ARGB FillColor(gdip::GpSolidFill* brush) {
    // Stays 0 if GDI+ cannot read the brush, so a missing brush fails the comparison instead of
    // reading garbage.
    gdip::ARGB argb = 0;
    gdip::GdipGetSolidFillColor(brush, &argb);
    return argb;
}

// A skin whose redraw slot only counts, and whose sampling slot counts and
// then samples as usual, so that the tests see what goes through the table.
class BannerSlots : public ::testing::Test {
protected:
    void SetUp() override {
        // A fresh copy for each test, so a slot that one test replaces never reaches the next.
        methods_ = orvia::DefaultSkinMethods();
        methods_.RedrawAllFrames = CountRedraw;
        methods_.SampleImageColor = CountSample;
        g_redraws = g_samples = 0;
    }
    // Back to the start-up look: no picture, the plain initial colour.
    void TearDown() override {
        // Goes through the default table so the counters are not touched; a plain colour drops the
        // picture, and the theme fields are then zeroed by hand.
        Default().SetSkinColor(0xD2B30E);
        g_theme->skinColor = 0;
        g_theme->bannerImageWidth = g_theme->bannerImageHeight = 0;
    }
    bool FromBytes(orvia::ByteSpan bytes) { return Counted().SetImageFromBytes(bytes); }
    // Through the counting table, and through the default one.
    orvia::Skin Counted() { return orvia::Skin(&skin_); }
    orvia::Skin Default() { return orvia::Skin(orvia::DefaultSkinMethods(), &skin_); }
    gdip::GpImage* BannerPicture() const { return g_bannerImage->methods->GetImage(g_bannerImage); }

    OrviaSkinVtbl methods_{};
    // skin_ holds the address of methods_, so a slot changed after construction is seen by every
    // later call through Counted().
    OrviaSkin skin_{&methods_};
};

TEST_F(BannerSlots, TheBannerJpegSetsSizesColourAndBrushThenRedrawsOnce) {
    ASSERT_TRUE(FromBytes(orvia::embedded::TestBannerJpeg()));
    ASSERT_NE(BannerPicture(), nullptr);
    EXPECT_EQ(g_theme->bannerImageWidth, kBannerWidth);
    EXPECT_EQ(g_theme->bannerImageHeight, kBannerHeight);
    EXPECT_EQ(g_samples, 1);
    EXPECT_EQ(g_theme->skinColor, Default().SampleImageColor(BannerPicture()))
        << "the skin colour is the picture's one-pixel colour";
    EXPECT_EQ(FillColor(g_theme->skinColorBrush), orvia::ColorToArgb(g_theme->skinColor, 255));
    EXPECT_EQ(g_redraws, 1);
}

TEST_F(BannerSlots, TheSkinColourComesFromTheSamplingSlot) {
    methods_.SampleImageColor = FixedSample;
    ASSERT_TRUE(FromBytes(SolidBmp(8, 8, 0xFFFFFF)));
    EXPECT_EQ(g_theme->skinColor, 0x00112233u);
    // COLORREF keeps blue, green, red from high to low (0x00112233 is red 0x33, green 0x22, blue
    // 0x11), so the opaque ARGB is 0xFF332211.
    EXPECT_EQ(FillColor(g_theme->skinColorBrush), 0xFF332211u);
    EXPECT_EQ(g_theme->bannerImageWidth, 8);
}

TEST_F(BannerSlots, BytesThatAreNoImageChangeNothingAndRedrawNothing) {
    ASSERT_TRUE(FromBytes(SolidBmp(5, 6, 0x0000FF)));
    // Cleared after the valid load, so only the refused inputs below could count a redraw.
    g_redraws = 0;
    const COLORREF color = g_theme->skinColor;
    gdip::GpSolidFill* brush = g_theme->skinColorBrush;
    gdip::GpImage* picture = BannerPicture();

    const std::vector<std::uint8_t> garbage(300, 0xEE);
    EXPECT_FALSE(FromBytes(garbage));
    EXPECT_FALSE(FromBytes({}));
    EXPECT_FALSE(Counted().SetImageFromFile("Z:\\missing\\banner.jpg"));
    EXPECT_FALSE(Counted().SetImageFromFile(nullptr));
    EXPECT_EQ(g_redraws, 0);
    EXPECT_EQ(BannerPicture(), picture);
    EXPECT_EQ(g_theme->skinColor, color);
    EXPECT_EQ(g_theme->skinColorBrush, brush);
    // The sizes are still those of the 5 × 6 picture loaded first.
    EXPECT_EQ(g_theme->bannerImageWidth, 5);
    EXPECT_EQ(g_theme->bannerImageHeight, 6);
}

TEST_F(BannerSlots, APictureFileWorksLikeItsBytes) {
    TempFile file("orvia_banner_test.bmp", SolidBmp(12, 10, 0x00FF00));
    ASSERT_TRUE(Counted().SetImageFromFile(file.path()));
    EXPECT_EQ(g_theme->bannerImageWidth, 12);
    EXPECT_EQ(g_theme->bannerImageHeight, 10);
    EXPECT_EQ(g_theme->skinColor, 0x00FF00u);
    EXPECT_EQ(g_redraws, 1);
    // Releasing the picture lets TempFile's destructor delete the file.
    g_bannerImage->methods->Release(g_bannerImage);  // lets go of the file
}

// Both picture slots apply the new picture through the table's ApplyImage
// slot (4), so that a skin that replaces it takes part.
int g_applied = 0;
OrviaSkin* g_appliedOn = nullptr;
void WINAPI CountApplyImage(OrviaSkin* self) {
    ++g_applied;
    g_appliedOn = self;
}

TEST_F(BannerSlots, ANewPictureIsAppliedThroughTheTablesApplyImageSlot) {
    g_applied = 0;
    g_appliedOn = nullptr;
    methods_.ApplyImage = CountApplyImage;
    ASSERT_TRUE(FromBytes(orvia::embedded::TestBannerJpeg()));
    EXPECT_EQ(g_applied, 1);
    EXPECT_EQ(g_appliedOn, &skin_) << "on the skin whose table it is";
    EXPECT_EQ(g_theme->bannerImageWidth, 0) << "only the replaced slot ran: the theme was not touched";
    EXPECT_EQ(g_redraws, 0);
    EXPECT_EQ(g_samples, 0);

    TempFile file("orvia_apply_test.bmp", SolidBmp(6, 4, 0x0000FF));
    // Called straight from the table rather than through the Skin wrapper, and still routed
    // through ApplyImage.
    ASSERT_TRUE(methods_.SetImageFromFile(&skin_, file.path()));
    EXPECT_EQ(g_applied, 2);
    g_bannerImage->methods->Release(g_bannerImage);  // lets go of the file

    EXPECT_FALSE(FromBytes({}));
    EXPECT_EQ(g_applied, 2) << "nothing to apply when the picture was refused";
}

TEST_F(BannerSlots, SamplingAPlainPictureGivesItsColour) {
    // Values are COLORREFs, so 0x0000FF is red and 0xFF0000 is blue.
    for (COLORREF color : {0x0000FFu, 0x00FF00u, 0xFF0000u, 0x336699u, 0xFFFFFFu, 0x000000u}) {
        gdip::GpImage* image = orvia::LoadImageFromBytes(SolidBmp(9, 5, color));
        ASSERT_NE(image, nullptr);
        EXPECT_EQ(Default().SampleImageColor(image), color) << std::hex << color;
        gdip::GdipDisposeImage(image);
    }
    // A null picture samples as 0.
    EXPECT_EQ(Default().SampleImageColor(nullptr), 0u);
}

TEST_F(BannerSlots, APlainColourDropsThePictureButKeepsItsSizes) {
    ASSERT_TRUE(FromBytes(orvia::embedded::TestBannerJpeg()));
    const COLORREF sampled = g_theme->skinColor;
    const COLORREF back = Counted().GetBackColor();
    g_redraws = 0;

    EXPECT_TRUE(Counted().SetSkinColor(0x0080FF));
    EXPECT_EQ(BannerPicture(), nullptr);
    EXPECT_EQ(g_bannerImage->memory, nullptr);
    // 0x0080FF as a COLORREF is red 0xFF, green 0x80, blue 0, so the brush is 0xFFFF8000.
    EXPECT_EQ(FillColor(g_theme->skinColorBrush), 0xFFFF8000u);
    // Only the brush takes the plain colour; skinColor keeps the value sampled from the picture.
    EXPECT_EQ(g_theme->skinColor, sampled);
    EXPECT_EQ(g_theme->bannerImageWidth, kBannerWidth);
    EXPECT_EQ(g_theme->bannerImageHeight, kBannerHeight);
    EXPECT_EQ(g_redraws, 1);
    EXPECT_EQ(Counted().GetBackColor(), back);

    EXPECT_TRUE(Counted().SetSkinColor(0x000000)) << "also without a picture";
    EXPECT_EQ(FillColor(g_theme->skinColorBrush), 0xFF000000u);
    EXPECT_EQ(g_redraws, 2);
}

}  // namespace
