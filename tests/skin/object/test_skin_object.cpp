/*
 * Tests of the skin object's method table and of its background colour. The first tests check that
 * the twenty slots sit at fixed pointer-sized offsets, that Copy makes a distinct instance sharing
 * the same table, and that the click routines are stored as window properties. The BackColor
 * fixture swaps slot 9 for a counter, so the tests can see how often SetBackColor redraws through
 * the table. SetUp and TearDown put the colour back on CLR_INVALID, which reads back as the system
 * button face. The last test paints a real skinned frame and reads its pixels and WM_CTLCOLOR*
 * brushes before and after a colour change.
 */
#include <gtest/gtest.h>

#include <cstddef>

#include "skin/controls/child_controls.h"
#include "skin/object/orvia_skin.h"
#include "skin/theme/theme.h"
#include "tests/harness/frame_fixture.h"
#include "tests/harness/harness.h"

namespace {

using orvia::OrviaSkin;
using orvia::OrviaSkinVtbl;

TEST(SkinObject, SlotsLieInTheirFixedOrder) {
    struct Slot {
        std::size_t offset;
        int slot;
    };
    const Slot slots[] = {
        {offsetof(OrviaSkinVtbl, Destroy), 0},
        {offsetof(OrviaSkinVtbl, Copy), 1},
        {offsetof(OrviaSkinVtbl, SetImageFromBytes), 2},
        {offsetof(OrviaSkinVtbl, SetImageFromFile), 3},
        {offsetof(OrviaSkinVtbl, ApplyImage), 4},
        {offsetof(OrviaSkinVtbl, SampleImageColor), 5},
        {offsetof(OrviaSkinVtbl, SetSkinColor), 6},
        {offsetof(OrviaSkinVtbl, AttachSkin), 7},
        {offsetof(OrviaSkinVtbl, SkinAllChildControls), 8},
        {offsetof(OrviaSkinVtbl, RedrawAllFrames), 9},
        {offsetof(OrviaSkinVtbl, SetStatusText), 10},
        {offsetof(OrviaSkinVtbl, AddPage), 11},
        {offsetof(OrviaSkinVtbl, SelectPage), 12},
        {offsetof(OrviaSkinVtbl, RemovePage), 13},
        {offsetof(OrviaSkinVtbl, AddFrameItem), 14},
        {offsetof(OrviaSkinVtbl, SetHelpClickRoutine), 15},
        {offsetof(OrviaSkinVtbl, SetMainMenuClickRoutine), 16},
        {offsetof(OrviaSkinVtbl, SetSizable), 17},
        {offsetof(OrviaSkinVtbl, SetBackColor), 18},
        {offsetof(OrviaSkinVtbl, GetBackColor), 19},
    };
    // Each slot is one function pointer, so slot n starts at n * sizeof(void*): with 8-byte
    // pointers, slot 10 starts at 80.
    for (const Slot& s : slots) EXPECT_EQ(s.offset, s.slot * sizeof(void*)) << "slot " << s.slot;
    // Reads the default table as a flat pointer array, which is valid only because the offsets
    // checked above are contiguous.
    const auto* table = reinterpret_cast<void* const*>(&orvia::DefaultSkinMethods());
    // 20 is the number of slots listed above; an empty entry would crash a C caller that goes
    // through the table.
    for (int i = 0; i < 20; ++i) EXPECT_NE(table[i], nullptr) << "slot " << i << " is empty";
}

TEST(SkinObject, CopyMakesANewInstanceWithTheSameTable) {
    OrviaSkin* skin = orvia::NewOrviaSkin();
    OrviaSkin* copy = orvia::Skin(skin).Copy();
    ASSERT_TRUE(copy);
    EXPECT_NE(copy, skin);
    EXPECT_EQ(copy->lpVtbl, skin->lpVtbl);
    orvia::FreeOrviaSkin(copy);
    orvia::FreeOrviaSkin(skin);
    // Freeing null is exercised too; the test only requires it to return without crashing.
    orvia::FreeOrviaSkin(nullptr);
}

void WINAPI RoutineA(std::int32_t, std::int32_t, std::int32_t) {}
void WINAPI RoutineB(std::int32_t, std::int32_t, std::int32_t) {}

TEST(SkinObject, ClickRoutinesAreStoredOnAnyWindow) {
    harness::TestWindow plain;  // not skinned: the property is set all the same
    OrviaSkin* skin = orvia::g_skin;
    orvia::Skin(skin).SetHelpClickRoutine(plain, RoutineA);
    orvia::Skin(skin).SetMainMenuClickRoutine(plain, RoutineB);
    EXPECT_EQ(GetPropA(plain, "Orvia_Event_HelpClick"), reinterpret_cast<HANDLE>(&RoutineA));
    EXPECT_EQ(GetPropA(plain, "Orvia_Event_MainMenuClick"), reinterpret_cast<HANDLE>(&RoutineB));
    // A null routine clears only its own property; the main-menu property set above must survive.
    orvia::Skin(skin).SetHelpClickRoutine(plain, nullptr);
    EXPECT_EQ(GetPropA(plain, "Orvia_Event_HelpClick"), nullptr);
    EXPECT_EQ(GetPropA(plain, "Orvia_Event_MainMenuClick"), reinterpret_cast<HANDLE>(&RoutineB));
    // A handle that names no window changes nothing and does not crash.
    orvia::Skin(skin).SetHelpClickRoutine(reinterpret_cast<HWND>(0x1234), RoutineA);
    // A null window is tried as well, under the same rule as the bad handle above.
    orvia::Skin(skin).SetHelpClickRoutine(nullptr, RoutineA);
}

// A skin whose redraw slot counts its calls, to see that the background
// colour reaches slot 9 through the table and not directly.
int g_redraws = 0;
void WINAPI CountRedraw(OrviaSkin*) { ++g_redraws; }
// Copies the default table and replaces only slot 9, so every other slot behaves as usual.
OrviaSkinVtbl CountingMethods() {
    OrviaSkinVtbl m = orvia::DefaultSkinMethods();
    m.RedrawAllFrames = CountRedraw;
    return m;
}

class BackColor : public ::testing::Test {
protected:
    void SetUp() override {
        g_redraws = 0;
        orvia::Skin(&skin_).SetBackColor(CLR_INVALID);
        // Resets the counter again after the call above, since that call redraws if an earlier
        // test left another colour.
        g_redraws = 0;
    }
    // Restores the system colour so that this test's colour does not carry over, through the
    // shared theme, into later tests.
    void TearDown() override { orvia::Skin(&skin_).SetBackColor(CLR_INVALID); }
    OrviaSkinVtbl methods_ = CountingMethods();
    // methods_ is declared before skin_, so it is built first and skin_ can take its address.
    OrviaSkin skin_{&methods_};
};

TEST_F(BackColor, SystemColourOnAFreshThemeChangesAndRedrawsNothing) {
    // Keeps the handles to show that setting the system colour again on an unchanged theme creates
    // no new brushes.
    HBRUSH brush = orvia::g_theme->backBrush;
    gdip::GpSolidFill* fill = orvia::g_theme->backFill;
    orvia::Skin(&skin_).SetBackColor(CLR_INVALID);
    EXPECT_EQ(g_redraws, 0);
    EXPECT_EQ(orvia::g_theme->backBrush, brush);
    EXPECT_EQ(orvia::g_theme->backFill, fill);
    EXPECT_EQ(orvia::Skin(&skin_).GetBackColor(), GetSysColor(COLOR_BTNFACE));
}

TEST_F(BackColor, ANewColourReplacesBothBrushesAndRedrawsOnce) {
    orvia::Skin(&skin_).SetBackColor(0x123456);
    EXPECT_EQ(g_redraws, 1);
    EXPECT_EQ(orvia::Skin(&skin_).GetBackColor(), 0x123456u);
    LOGBRUSH lb{};
    GetObjectW(orvia::g_theme->backBrush, sizeof lb, &lb);
    EXPECT_EQ(lb.lbColor, 0x123456u);
    gdip::ARGB argb = 0;
    gdip::GdipGetSolidFillColor(orvia::g_theme->backFill, &argb);
    // COLORREF 0x123456 holds R=0x56, G=0x34, B=0x12, so the opaque ARGB value is 0xFF, 0x56,
    // 0x34, 0x12.
    EXPECT_EQ(argb, 0xFF563412u);

    orvia::Skin(&skin_).SetBackColor(0x123456);
    EXPECT_EQ(g_redraws, 1) << "the same colour again redraws nothing";
    orvia::Skin(&skin_).SetBackColor(CLR_INVALID);
    // Going back to the system colour counts as a change, so it makes the second redraw.
    EXPECT_EQ(g_redraws, 2);
    EXPECT_EQ(orvia::Skin(&skin_).GetBackColor(), GetSysColor(COLOR_BTNFACE));
}

// What a new background colour changes on screen: the client area of a
// frame, the background of a skinned check box, and the brush that the frame
// gives its dialog-like children.
TEST(BackColorSeen, ANewColourShowsInTheClientAreaTheControlsAndTheirBrush) {
    const orvia::Skin skin(orvia::g_skin);
    skin.SetBackColor(CLR_INVALID);
    harness::SkinnedFrame frame;  // 400 × 300: an 80-pixel banner, a 26-pixel status band
    HWND check = CreateWindowExW(0, L"Button", L"", WS_CHILD | WS_VISIBLE | BS_AUTOCHECKBOX, 20, 120, 100, 20, frame,
                                 nullptr, GetModuleHandleW(nullptr), nullptr);
    orvia::SkinChildControls(frame);
    harness::PumpMessages();
    const COLORREF face = GetSysColor(COLOR_BTNFACE);
    const COLORREF color = RGB(0x21, 0x87, 0x43);
    // The comparisons below prove nothing if the chosen colour equals the button face.
    ASSERT_NE(face, color);
    struct Seen {
        COLORREF client, control;
        std::vector<COLORREF> brushes;
    };
    const auto look = [&] {
        // RDW_UPDATENOW with RDW_ALLCHILDREN makes the frame and the check box paint before their
        // pixels are read.
        RedrawWindow(frame, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
        harness::PumpMessages();
        // (250, 200) lies in the client area, below the 80-pixel banner and above the status band
        // that starts at 300 - 26 = 274; (90, 10) lies inside the 100 × 20 check box.
        Seen seen{harness::Pixels::FromWindow(frame).At(250, 200), harness::Pixels::FromWindow(check).At(90, 10), {}};
        HDC dc = GetDC(check);
        // Each message returns the brush that the frame hands a child of that kind; its LOGBRUSH
        // colour is recorded.
        for (UINT message : {WM_CTLCOLORSTATIC, WM_CTLCOLORBTN, WM_CTLCOLORDLG, WM_CTLCOLORMSGBOX}) {
            LOGBRUSH brush{};
            GetObjectW(reinterpret_cast<HBRUSH>(
                           SendMessageW(frame, message, reinterpret_cast<WPARAM>(dc), reinterpret_cast<LPARAM>(check))),
                       sizeof brush, &brush);
            seen.brushes.push_back(brush.lbColor);
        }
        ReleaseDC(check, dc);
        return seen;
    };

    const Seen before = look();
    EXPECT_EQ(before.client, face);
    EXPECT_EQ(before.control, face);
    EXPECT_EQ(before.brushes, std::vector<COLORREF>(4, face));

    skin.SetBackColor(color);
    const Seen after = look();
    EXPECT_EQ(after.client, color);
    EXPECT_EQ(after.control, color);
    EXPECT_EQ(after.brushes, std::vector<COLORREF>(4, color));

    skin.SetBackColor(CLR_INVALID);
    // Only the client pixel is checked after going back to the system colour.
    EXPECT_EQ(look().client, face) << "the system colour again";
}

}  // namespace
