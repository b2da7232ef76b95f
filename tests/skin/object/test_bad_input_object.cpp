// Every slot called without an object (a null self): it acts as it does on
// an object with the default table.
#include <gtest/gtest.h>

#include "skin/image/image.h"
#include "tests/skin/image/image_support.h"
#include "tests/skin/object/test_bad_input_support.h"

namespace {

// Every call below pairs this default table with a null self, so each slot is reached through the
// table without any object behind it.
const orvia::OrviaSkinVtbl& M() { return orvia::DefaultSkinMethods(); }

// The routine does nothing; only its address matters, as slots 15 and 16 are checked by the window
// property that holds it.
void WINAPI Routine(std::int32_t, std::int32_t, std::int32_t) {}

// Reads the ARGB of the skin-colour brush; argb stays 0 if the getter writes nothing.
gdip::ARGB SkinFill() {
    gdip::ARGB argb = 0;
    gdip::GdipGetSolidFillColor(orvia::g_theme->skinColorBrush, &argb);
    return argb;
}

TEST(NullObject, EverySlotActsAsOnTheDefaultTable) {
    // Restore takes the child-control switch when it is built and, on leaving by any path, puts
    // back the skin colour, the button-face back colour and that switch, so later tests start from
    // the defaults.
    bad_input::ParkPointer();
    struct Restore {
        bool childSwitch = orvia::g_childControlSwitch;
        ~Restore() {
            orvia::Skin(M(), orvia::g_skin).SetSkinColor(0xD2B30E);
            orvia::Skin(M(), orvia::g_skin).SetBackColor(CLR_INVALID);
            orvia::g_childControlSwitch = childSwitch;
        }
    } restore;
    harness::SkinnedFrame frame;
    harness::TestWindow plain;
    // Red 4 × 4 in memory and blue 6 × 6 on disk, so each load can be told apart by its width and
    // sampled colour.
    const std::vector<std::uint8_t> red = image_test::SolidBmp(4, 4, RGB(200, 0, 0));
    const image_test::TempFile blue("orvia-null-object.bmp", image_test::SolidBmp(6, 6, RGB(0, 0, 200)));

    orvia::Skin(M(), nullptr).Destroy();  // 0: nothing to release

    // A copy made from a null self still gets the default table, and FreeOrviaSkin releases it.
    orvia::OrviaSkin* copy = orvia::Skin(M(), nullptr).Copy();  // 1
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->lpVtbl, &M());
    orvia::FreeOrviaSkin(copy);

    // 2, 3, 4 and 5: the picture, its sizes and its colour.
    EXPECT_TRUE(orvia::Skin(M(), nullptr).SetImageFromBytes(red));
    EXPECT_EQ(orvia::g_theme->bannerImageWidth, 4);
    EXPECT_EQ(orvia::g_theme->skinColor, RGB(200, 0, 0));
    EXPECT_TRUE(orvia::Skin(M(), nullptr).SetImageFromFile(blue.path()));
    EXPECT_EQ(orvia::g_theme->bannerImageWidth, 6);
    EXPECT_EQ(orvia::g_theme->skinColor, RGB(0, 0, 200));
    // Zeroing the colour first shows that ApplyImage samples the current picture again, giving
    // back RGB(0, 0, 200).
    orvia::g_theme->skinColor = 0;
    orvia::Skin(M(), nullptr).ApplyImage();
    EXPECT_EQ(orvia::g_theme->skinColor, RGB(0, 0, 200));
    EXPECT_EQ(orvia::Skin(M(), nullptr).SampleImageColor(orvia::g_bannerImage->image), RGB(0, 0, 200));

    // 0x00FF00 in 0x00BBGGRR is green, so the fill is 0xFF00FF00 with full alpha; setting a colour
    // drops the picture.
    EXPECT_TRUE(orvia::Skin(M(), nullptr).SetSkinColor(0x00FF00));  // 6
    EXPECT_EQ(SkinFill(), 0xFF00FF00u);
    EXPECT_EQ(orvia::g_bannerImage->image, nullptr);

    harness::TestWindow other;  // 7
    EXPECT_TRUE(orvia::Skin(M(), nullptr)
                    .AttachSkin(other, std::nullopt, std::nullopt, std::nullopt, std::nullopt, std::nullopt,
                                std::nullopt, std::nullopt, std::nullopt, std::nullopt));
    EXPECT_NE(orvia::FindFrame(other), nullptr);

    orvia::Skin(M(), nullptr).SkinAllChildControls();  // 8
    EXPECT_TRUE(orvia::g_childControlSwitch);

    // The pixel written into the cache surface must be painted over; the handle is read again so
    // the check looks at the surface the frame holds after the redraw.
    HDC cache = reinterpret_cast<HDC>(orvia::GetProperty(frame, orvia::prop::kCacheDC));  // 9
    SetPixel(cache, 200, 150, RGB(1, 2, 3));
    orvia::Skin(M(), nullptr).RedrawAllFrames();
    cache = reinterpret_cast<HDC>(orvia::GetProperty(frame, orvia::prop::kCacheDC));
    EXPECT_NE(GetPixel(cache, 200, 150), RGB(1, 2, 3));

    orvia::FrameRecord& record = *frame.record();
    orvia::Skin(M(), nullptr).SetStatusText(frame, "状态");  // 10
    // nStatusItem counts from 1, hence the minus one.
    EXPECT_EQ(record.Items[static_cast<std::size_t>(record.nStatusItem - 1)].sText, "状态");
    EXPECT_EQ(orvia::Skin(M(), nullptr).AddPage(frame, "甲", {}, std::nullopt, std::nullopt), 1);  // 11
    EXPECT_EQ(orvia::Skin(M(), nullptr).AddPage(frame, "乙", {}, std::nullopt, std::nullopt), 1);
    EXPECT_EQ(orvia::Skin(M(), nullptr).SelectPage(frame, "乙"), 1);  // 12
    EXPECT_EQ(record.Items.back().bSelected, 1);
    // With "甲" gone, "乙" is the last item.
    EXPECT_EQ(orvia::Skin(M(), nullptr).RemovePage(frame, "甲"), 1);  // 13
    EXPECT_EQ(record.Items.back().sText, "乙");
    const std::int32_t count = record.nItemCount;
    // AddFrameItem returns the new item count, one more than before.
    EXPECT_EQ(orvia::Skin(M(), nullptr).AddFrameItem(record, orvia::kItemPageTab, 0, 5, 27, 60, 52, "丙", std::nullopt),
              count + 1);  // 14

    orvia::Skin(M(), nullptr).SetHelpClickRoutine(plain, Routine);      // 15
    orvia::Skin(M(), nullptr).SetMainMenuClickRoutine(plain, Routine);  // 16
    EXPECT_EQ(GetPropA(plain, orvia::prop::kHelpClick), reinterpret_cast<HANDLE>(&Routine));
    EXPECT_EQ(GetPropA(plain, orvia::prop::kMainMenuClick), reinterpret_cast<HANDLE>(&Routine));

    // With both options left out, the frame becomes sizable and its size-box property reads 1.
    EXPECT_TRUE(orvia::Skin(M(), nullptr).SetSizable(frame, std::nullopt, std::nullopt));  // 17
    EXPECT_EQ(orvia::GetIntProperty(frame, orvia::prop::kSizeBox), 1);

    orvia::Skin(M(), nullptr).SetBackColor(0x123456);  // 18 and 19
    EXPECT_EQ(orvia::Skin(M(), nullptr).GetBackColor(), 0x123456u);
}

}  // namespace
