// The window-free rules of the frame's items: hit testing, the hot/pressed
// state machine, the drag and double-click bands, tab layout, the page area.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "skin/frame/registry.h"
#include "skin/interaction/item_logic.h"

namespace {

using namespace orvia;

// A 400 × 300 frame as attaching lays it out: Close, Maximize, Restore
// (hidden), Minimize, Help, the status item, then two page tabs.
FrameRecord SampleFrame() {
    FrameRecord r;
    AddFrameItem(r, kItemCaptionButton, kButtonClose, 355, 1, 40, 19, "");
    AddFrameItem(r, kItemCaptionButton, kButtonMaximize, 328, 1, 27, 19, "");
    AddFrameItem(r, kItemCaptionButton, kButtonRestore, 328, 1, 27, 19, "");
    // Items is zero-based while the indexes AddFrameItem returns and HitTestItems reports start at
    // 1, so Items[2] is the third item, Restore, which shares Maximize's rectangle and is hidden
    // here.
    r.Items[2].bVisible = 0;
    AddFrameItem(r, kItemCaptionButton, kButtonMinimize, 301, 1, 27, 19, "");
    AddFrameItem(r, kItemCaptionButton, kButtonHelp, 274, 1, 27, 19, "");
    // AddFrameItem returns the new item's one-based index; the status item gets 6, and storing it
    // in nStatusItem is what lets hit testing treat that item apart from the others.
    r.nStatusItem = AddFrameItem(r, kItemStatus, 0, 5, 271, 390, 26, "status");
    // The two tabs are 60 wide with a 2-pixel gap: tab 7 covers x 5 to 64 and tab 8 covers x 67 to
    // 126, both on rows 27 to 78.
    AddFrameItem(r, kItemPageTab, 0, 5, 27, 60, 52, "one");
    AddFrameItem(r, kItemPageTab, 0, 67, 27, 60, 52, "two");
    return r;
}

// MousePoint reads x from the low 16 bits as unsigned and y from the next 16 bits as signed. For
// example, 0xFFFF0005 gives x 5 and y -1, and 0x8000FFFE gives x 65534 and y -32768.
TEST(ItemLogic, MousePointTakesXUnsignedAndYSigned) {
    struct Case {
        LPARAM lParam;
        LONG x, y;
    };
    const Case cases[] = {
        {MAKELPARAM(10, 20), 10, 20},
        {static_cast<LPARAM>(0xFFFF0005u), 5, -1},
        {static_cast<LPARAM>(0x0000FFFFu), 65535, 0},
        {static_cast<LPARAM>(0x8000FFFEu), 65534, -32768},
        // Bits above the low 32 are not part of the position.
        {static_cast<LPARAM>(0x1234567800070009ull), 9, 7},
    };
    for (const Case& c : cases) {
        const POINT p = MousePoint(c.lParam);
        // The lParam is printed in hex on failure so the two halves can be read off directly.
        EXPECT_EQ(p.x, c.x) << std::hex << c.lParam;
        EXPECT_EQ(p.y, c.y) << std::hex << c.lParam;
    }
}

// Rectangles are half-open: left and top are inside, left+width and top+height are not. Close at
// 355 with width 40 therefore covers x 355 to 394.
TEST(ItemLogic, HitTestFindsTheFirstVisibleItemExceptTheStatusText) {
    FrameRecord r = SampleFrame();
    // An item laid over the status text: the status text still hides it.
    AddFrameItem(r, kItemCaptionButton, kButtonClose, 5, 271, 40, 19, "");
    struct Case {
        int x, y, hit;
        const char* what;
    };
    const Case cases[] = {
        {355, 1, 1, "Close, top-left corner"},
        {394, 19, 1, "Close, bottom-right pixel"},
        {395, 10, -1, "right edge is outside"},
        {355, 20, -1, "bottom edge is outside"},
        {340, 10, 2, "Maximize, not the hidden Restore at the same place"},
        {280, 5, 5, "Help"},
        {10, 280, -1, "status text is never a hit and hides the item below"},
        {5, 27, 7, "first tab"},
        {126, 78, 8, "second tab, last pixel"},
        {65, 40, -1, "gap between tabs"},
        {200, 150, -1, "client area"},
    };
    for (const Case& c : cases) EXPECT_EQ(HitTestItems(r, c.x, c.y), c.hit) << c.what;

    // Lower indices win where visible items overlap; a hidden one is skipped.
    r.Items[1].bVisible = 0;
    r.Items[2].bVisible = 1;
    EXPECT_EQ(HitTestItems(r, 340, 10), 3);
    // A default FrameRecord has no items, so every point misses.
    EXPECT_EQ(HitTestItems(FrameRecord{}, 0, 0), -1);
}

// Whether the message says the left button is held (MK_LBUTTON): presses
// and moves during a press do, releases and free moves do not.
constexpr bool kHeld = true, kFree = false;

// One step of the state machine: the message, hit index and button state,
// and what must follow: the redraws in order, the new hot and pressed
// indexes, the click.
struct Step {
    UINT message;
    // The index a hit test would give for this message's position, or -1 for none.
    std::int32_t hit;
    bool held;
    // Every index passed to the redraw callback, in call order and with repeats, so a doubled
    // redraw is checked too.
    std::vector<std::int32_t> redraws;
    // For all three, -1 means none; click is the value ApplyMouseTransition returns.
    std::int32_t hot, pressed, click;
    const char* what;
};

// `pressedLook`: whether the pressed item is expected to look pressed (it does
// not after the pointer left the window).
void RunSteps(FrameRecord& r, const std::vector<Step>& steps, bool pressedLook = true) {
    // All steps run on the same record, so each step starts from the hot and pressed state the
    // previous one left.
    for (const Step& s : steps) {
        std::vector<std::int32_t> redraws;
        // The lambda collects each redraw index; the returned value is the clicked item's index,
        // or -1 when the message was no click.
        const std::int32_t click =
            ApplyMouseTransition(r, s.message, s.hit, s.held, [&](std::int32_t i) { redraws.push_back(i); });
        EXPECT_EQ(redraws, s.redraws) << s.what;
        EXPECT_EQ(r.nHotItem, s.hot) << s.what;
        EXPECT_EQ(r.nPressedItem, s.pressed) << s.what;
        EXPECT_EQ(click, s.click) << s.what;
        // The flags follow the indexes: only the hot item is drawn hot and
        // only the pressed item pressed.
        for (std::int32_t i = 1; i <= r.nItemCount; ++i) {
            EXPECT_EQ(r.Items[i - 1].bHover, i == r.nHotItem ? 1 : 0) << s.what << ", item " << i;
            EXPECT_EQ(r.Items[i - 1].bPressed, pressedLook && i == r.nPressedItem ? 1 : 0) << s.what << ", item " << i;
        }
    }
}

TEST(ItemLogic, HoverMovesFromItemToItem) {
    FrameRecord r = SampleFrame();
    // When the hover moves, the old hot item is redrawn before the new one. Moving within the same
    // item, or staying off all items, redraws nothing.
    RunSteps(r, {
                    {WM_MOUSEMOVE, 1, kFree, {1}, 1, -1, -1, "onto Close"},
                    {WM_MOUSEMOVE, 1, kFree, {}, 1, -1, -1, "within Close"},
                    {WM_MOUSEMOVE, 2, kFree, {1, 2}, 2, -1, -1, "old normal first, then new hot"},
                    {WM_MOUSEMOVE, -1, kFree, {2}, -1, -1, -1, "off every item"},
                    {WM_MOUSEMOVE, -1, kFree, {}, -1, -1, -1, "still off"},
                    {WM_MOUSEMOVE, 4, kHeld, {4}, 4, -1, -1, "a held button pressed nothing here: hover as usual"},
                    {WM_LBUTTONDBLCLK, 2, kHeld, {}, 4, -1, -1, "double-click changes nothing"},
                });
}

TEST(ItemLogic, PressAndReleaseOnTheSameItemClicks) {
    FrameRecord r = SampleFrame();
    // A press redraws only the item under the pointer and leaves hot alone. The release over that
    // same item redraws it once, even though it stays hot, and returns its index.
    RunSteps(r, {
                    {WM_MOUSEMOVE, 4, kFree, {4}, 4, -1, -1, "hover Minimize"},
                    {WM_LBUTTONDOWN, 4, kHeld, {4}, 4, 4, -1, "press"},
                    {WM_MOUSEMOVE, 4, kHeld, {}, 4, 4, -1, "held within it"},
                    {WM_LBUTTONDOWN, 4, kHeld, {}, 4, 4, -1, "second press on it: not redrawn"},
                    {WM_LBUTTONUP, 4, kFree, {4}, 4, -1, 4, "release: redrawn once, click"},
                    {WM_LBUTTONUP, 4, kFree, {}, 4, -1, -1, "release with nothing pressed"},
                });
}

TEST(ItemLogic, ReleaseElsewhereDoesNotClickAndMovesTheHotItem) {
    FrameRecord r = SampleFrame();
    // On the release elsewhere, item 1 is redrawn twice (first to drop the pressed look, then to
    // drop the hover) before Help is redrawn as the new hot item. The return is -1.
    RunSteps(r, {
                    {WM_MOUSEMOVE, 1, kFree, {1}, 1, -1, -1, "hover Close"},
                    {WM_LBUTTONDOWN, 1, kHeld, {1}, 1, 1, -1, "press Close"},
                    {WM_MOUSEMOVE, 5, kHeld, {}, 1, 1, -1, "held moves change nothing while pressed"},
                    {WM_MOUSEMOVE, -1, kHeld, {}, 1, 1, -1, "not even off all items"},
                    {WM_LBUTTONUP, 5, kFree, {1, 1, 5}, 5, -1, -1, "unpressed, unhovered, Help hot"},
                    {WM_LBUTTONDOWN, -1, kHeld, {}, 5, -1, -1, "press on nothing"},
                    {WM_LBUTTONUP, -1, kFree, {}, 5, -1, -1, "release on nothing"},
                });
}

// The release happened outside the window, where the frame cannot see it:
// the first move without the button ends the press as a release elsewhere
// would, without a click.
TEST(ItemLogic, AMoveWithoutTheButtonEndsAPressWhoseReleaseWasMissed) {
    // Each case starts from a fresh SampleFrame so that its steps do not inherit state.
    struct Case {
        const char* what;
        std::vector<Step> steps;
    };
    const Case cases[] = {
        {"back over another item",
         {{WM_MOUSEMOVE, 1, kFree, {1}, 1, -1, -1, "hover Close"},
          {WM_LBUTTONDOWN, 1, kHeld, {1}, 1, 1, -1, "press Close"},
          {WM_MOUSEMOVE, 4, kFree, {1, 1, 4}, 4, -1, -1, "unpressed, unhovered, Minimize hot"},
          {WM_LBUTTONUP, 1, kFree, {}, 4, -1, -1, "a later release over Close is no click"}}},
        {"back over the pressed item",
         {{WM_MOUSEMOVE, 1, kFree, {1}, 1, -1, -1, "hover Close"},
          {WM_LBUTTONDOWN, 1, kHeld, {1}, 1, 1, -1, "press Close"},
          {WM_MOUSEMOVE, 1, kFree, {1}, 1, -1, -1, "unpressed, still hot"},
          {WM_MOUSEMOVE, 2, kFree, {1, 2}, 2, -1, -1, "the hover follows the pointer again"}}},
        {"back over no item",
         {{WM_LBUTTONDOWN, 5, kHeld, {5}, -1, 5, -1, "press Help"},
          {WM_MOUSEMOVE, -1, kFree, {5}, -1, -1, -1, "unpressed"}}},
    };
    for (const Case& c : cases) {
        // SCOPED_TRACE adds the case name to every failure raised inside RunSteps.
        SCOPED_TRACE(c.what);
        FrameRecord r = SampleFrame();
        RunSteps(r, c.steps);
    }
}

TEST(ItemLogic, ASelectedTabIgnoresClicks) {
    FrameRecord r = SampleFrame();
    // Items[6] is item 7, the first tab. It still draws pressed and is redrawn on release, but the
    // release returns -1.
    r.Items[6].bSelected = 1;
    RunSteps(r, {
                    {WM_MOUSEMOVE, 7, kFree, {7}, 7, -1, -1, "hover the selected tab"},
                    {WM_LBUTTONDOWN, 7, kHeld, {7}, 7, 7, -1, "press draws it pressed"},
                    {WM_LBUTTONUP, 7, kFree, {7}, 7, -1, -1, "release redraws it, no click"},
                    {WM_MOUSEMOVE, 8, kFree, {7, 8}, 8, -1, -1, "the other tab"},
                    {WM_LBUTTONDOWN, 8, kHeld, {8}, 8, 8, -1, ""},
                    {WM_LBUTTONUP, 8, kFree, {8}, 8, -1, 8, "an unselected tab clicks"},
                });
}

TEST(ItemLogic, PressWithoutAPrecedingMoveLeavesTheHotItemAlone) {
    FrameRecord r = SampleFrame();
    // Hot stays at 1 through both presses. The second press redraws the old pressed item before
    // the new one. The release redraws 5 (unpressed), 1 (no longer hot), then 5 (now hot), and
    // returns 5.
    RunSteps(r, {
                    {WM_MOUSEMOVE, 1, kFree, {1}, 1, -1, -1, "hover Close"},
                    {WM_LBUTTONDOWN, 4, kHeld, {4}, 1, 4, -1, "a press elsewhere"},
                    {WM_LBUTTONDOWN, 5, kHeld, {4, 5}, 1, 5, -1, "another press moves the pressed look"},
                    {WM_LBUTTONUP, 5, kFree, {5, 1, 5}, 5, -1, 5, "release clicks and takes the hot look along"},
                });
}

// hot and pressed are set before ApplyLeave; -1 leaves that one unset; redraws are the indexes
// ApplyLeave must report, in order.
struct LeaveCase {
    std::int32_t hot, pressed;
    std::vector<std::int32_t> redraws;
    const char* what;
};

// The cases show the pressed item redrawn before the hot one, and an item that is both redrawn
// once. Keeping the pressed index is what lets the later release still click.
TEST(ItemLogic, LeavingClearsEveryLookButKeepsThePressedIndex) {
    const LeaveCase cases[] = {
        {-1, -1, {}, "nothing to clear"},
        {2, -1, {2}, "hot only"},
        {2, 2, {2}, "pressed and hot"},
        {-1, 4, {4}, "pressed only"},
        {1, 4, {4, 1}, "pressed and a different hot item: both are cleared"},
    };
    for (const LeaveCase& c : cases) {
        FrameRecord r = SampleFrame();
        // No-op callbacks because only the resulting state matters here, not the redraws of the
        // setup.
        if (c.hot != -1) SetHotItem(r, c.hot, [](std::int32_t) {});
        if (c.pressed != -1) SetPressedItem(r, c.pressed, [](std::int32_t) {});
        std::vector<std::int32_t> redraws;
        ApplyLeave(r, [&](std::int32_t i) { redraws.push_back(i); });
        EXPECT_EQ(redraws, c.redraws) << c.what;
        EXPECT_EQ(r.nHotItem, -1) << c.what;
        EXPECT_EQ(r.nPressedItem, c.pressed) << c.what;
        for (const FrameItem& item : r.Items) {
            EXPECT_EQ(item.bHover, 0) << c.what;
            EXPECT_EQ(item.bPressed, 0) << c.what;
        }
    }
}

TEST(ItemLogic, AfterLeavingWithAPressedItemOnlyItsReleaseCounts) {
    FrameRecord r = SampleFrame();
    RunSteps(r, {
                    {WM_MOUSEMOVE, 1, kFree, {1}, 1, -1, -1, "hover Close"},
                    {WM_LBUTTONDOWN, 1, kHeld, {1}, 1, 1, -1, "press Close"},
                });
    ApplyLeave(r, [](std::int32_t) {});
    // After leaving, held moves neither set hot nor restore the pressed look. That is why these
    // steps pass false: bPressed stays 0 although nPressedItem is still 1.
    RunSteps(r, {
                    {WM_MOUSEMOVE, 4, kHeld, {}, -1, 1, -1, "back in, held, over Minimize: nothing lights up"},
                    {WM_MOUSEMOVE, 1, kHeld, {}, -1, 1, -1, "over Close: still nothing"},
                },
             false);
    // The release redraws Close twice (pressed look dropped, hover gained) and clicks it.
    RunSteps(r, {{WM_LBUTTONUP, 1, kFree, {1, 1}, 1, -1, 1, "release over Close clicks it"}});
}

TEST(ItemLogic, StaleIndexesAreRedrawnButTouchNoItem) {
    FrameRecord r = SampleFrame();
    // Both indexes are out of range: 42 is past nItemCount and 0 is below the first one-based
    // index.
    r.nHotItem = 42;  // names an item that no longer exists
    r.nPressedItem = 0;
    std::vector<std::int32_t> redraws;
    ApplyLeave(r, [&](std::int32_t i) { redraws.push_back(i); });
    // ApplyLeave still hands both to the redraw callback, pressed first, without touching any
    // Items entry.
    EXPECT_EQ(redraws, (std::vector<std::int32_t>{0, 42}));
    // A release over nothing with pressed 0 yields no click and resets pressed to -1.
    EXPECT_EQ(ApplyMouseTransition(r, WM_LBUTTONUP, -1, kFree, [](std::int32_t) {}), -1);
    EXPECT_EQ(r.nPressedItem, -1);
}

TEST(ItemLogic, ForgettingHotAndPressedClearsTheirLooks) {
    struct Case {
        std::int32_t hot, pressed;
        std::vector<std::int32_t> redraws;
    };
    // Unlike ApplyLeave with 42, the out-of-range 30 here is not redrawn. An item that is both hot
    // and pressed is redrawn once, and distinct ones are redrawn hot first, then pressed.
    const Case cases[] = {{-1, -1, {}}, {7, -1, {7}}, {7, 7, {7}}, {5, 8, {5, 8}}, {30, -1, {}}};
    for (const Case& c : cases) {
        FrameRecord r = SampleFrame();
        // The if skips setting a flag when ItemAt gives null, as it must for -1 and 30, since the
        // loop below sees no flag left set.
        if (FrameItem* hot = ItemAt(r, c.hot)) hot->bHover = 1;
        if (FrameItem* pressed = ItemAt(r, c.pressed)) pressed->bPressed = 1;
        r.nHotItem = c.hot;
        r.nPressedItem = c.pressed;
        std::vector<std::int32_t> redraws;
        ForgetHotAndPressed(r, [&](std::int32_t i) { redraws.push_back(i); });
        EXPECT_EQ(redraws, c.redraws) << c.hot << "/" << c.pressed;
        EXPECT_EQ(r.nHotItem, -1);
        EXPECT_EQ(r.nPressedItem, -1);
        for (const FrameItem& item : r.Items) EXPECT_EQ(item.bHover + item.bPressed, 0);
    }
}

TEST(ItemLogic, BandsExcludeTheirInnerEdges) {
    // A 400-high frame with an 80-pixel caption band and a 26-pixel status band.
    struct Case {
        std::int32_t y;
        bool inBand;
    };
    // With height 400, caption 80 and status 26: rows below 80 (negative ones included) are in the
    // caption band, and rows after 400-26=374 are in the status band. So 80 and 374 are both
    // outside.
    const Case cases[] = {{-5, true}, {0, true}, {79, true}, {80, false}, {200, false},
                          {374, false}, {375, true}, {399, true}};
    for (const Case& c : cases) EXPECT_EQ(InCaptionOrStatusBand(c.y, 400, 80, 26), c.inBand) << "y " << c.y;
    // Without a status band no row of the window lies in it.
    EXPECT_FALSE(InCaptionOrStatusBand(399, 400, 80, 0));
    EXPECT_FALSE(InCaptionOrStatusBand(400, 400, 80, 0));
}

TEST(ItemLogic, PressesDragAndDoubleClicksToggleOnlyOffItemsInABand) {
    // A press drags the window only with no item hit, inside a band, and 0 as the third argument;
    // each other combination shown is false.
    EXPECT_TRUE(PressDragsWindow(false, true, 0));
    EXPECT_FALSE(PressDragsWindow(true, true, 0));
    EXPECT_FALSE(PressDragsWindow(false, false, 0));
    EXPECT_FALSE(PressDragsWindow(false, true, 1));

    struct Case {
        LONG_PTR maximizeBox;
        bool hit, inBand, zoomed;
        WPARAM command;
    };
    // A double-click yields SC_MAXIMIZE, or SC_RESTORE when zoomed, only with maximizeBox exactly
    // 1, no hit and inside a band; otherwise 0.
    const Case cases[] = {
        {1, false, true, false, SC_MAXIMIZE}, {1, false, true, true, SC_RESTORE}, {1, true, true, false, 0},
        {1, false, false, false, 0},          {0, false, true, false, 0},         {2, false, true, false, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(DoubleClickCommand(c.maximizeBox, c.hit, c.inBand, c.zoomed), c.command)
            << c.maximizeBox << c.hit << c.inBand << c.zoomed;
}

TEST(ItemLogic, ASecondPressCloseInTimeAndPlaceIsADoubleClick) {
    // Two arbitrary distinct handle values; the cases only need them to compare unequal.
    HWND a = reinterpret_cast<HWND>(0x100), b = reinterpret_cast<HWND>(0x200);
    const SIZE box{4, 6};  // within 1 pixel across and 2 down of the first press
    const PressRecord first{a, 1000, {-500, 300}};
    struct Case {
        PressRecord second;
        bool doubleClick;
        const char* what;
    };
    // Time counts up to 500 ms inclusive: 1500 passes and 1501 fails. The box bounds the offset:
    // -501 and 302 pass, while -502 and 297 fail.
    const Case cases[] = {
        {{a, 1000, {-500, 300}}, true, "same place, same time"},
        {{a, 1500, {-501, 302}}, true, "at the limits of time and box"},
        {{a, 1501, {-500, 300}}, false, "one millisecond too late"},
        {{a, 1200, {-502, 300}}, false, "two pixels across"},
        {{a, 1200, {-500, 297}}, false, "three pixels up"},
        {{b, 1200, {-500, 300}}, false, "another window"},
        {{a, 999, {-500, 300}}, false, "earlier than the first: the clock wrapped a whole round"},
    };
    for (const Case& c : cases) EXPECT_EQ(IsSecondClick(first, c.second, 500, box), c.doubleClick) << c.what;
    // Both windows are null and time and place agree, yet this is no double-click.
    EXPECT_FALSE(IsSecondClick(PressRecord{}, {nullptr, 0, {0, 0}}, 500, box)) << "no first press";
    // The message clock wraps round after 49.7 days.
    EXPECT_TRUE(IsSecondClick({a, 0xFFFFFF00u, {0, 0}}, {a, 0x40, {0, 0}}, 500, box));
}

TEST(ItemLogic, TheCaptionIconIsASixteenPixelSquare) {
    struct Case {
        std::int32_t x, y;
        bool on;
    };
    // The icon covers x 8 to 23 and y 6 to 21 inclusive, so 24 and 22 are the first columns and
    // rows outside it.
    const Case cases[] = {{8, 6, true}, {23, 21, true}, {15, 14, true}, {7, 10, false},
                          {24, 10, false}, {12, 5, false}, {12, 22, false}};
    for (const Case& c : cases) {
        EXPECT_EQ(OnCaptionIcon(c.x, c.y, true), c.on) << c.x << "," << c.y;
        // With the last argument false, no point is on the icon.
        EXPECT_FALSE(OnCaptionIcon(c.x, c.y, false)) << "no icon drawn: " << c.x << "," << c.y;
    }
}

TEST(ItemLogic, WindowMenuEntriesFollowTheFrame) {
    struct Case {
        LONG_PTR sizeBox, maximizeBox;
        bool zoomed;
        WindowMenuEntries entries;  // restore, move, size, minimize, maximize, close
        const char* what;
    };
    // In these cases, restore needs zoomed with both flags at 1. Move needs not zoomed. Size and
    // maximize need their flag at 1 and not zoomed. Minimize and close are on in every row.
    const Case cases[] = {
        {1, 1, false, {false, true, true, true, true, true}, "sizable with the pair"},
        {1, 1, true, {true, false, false, true, false, true}, "the same, maximized"},
        {0, 0, false, {false, true, false, true, false, true}, "fixed, no pair"},
        {0, 0, true, {false, false, false, true, false, true}, "fixed, no pair, maximized by someone else"},
        {2, 2, false, {false, true, false, true, false, true}, "flags other than 1 count as unset"},
    };
    for (const Case& c : cases) EXPECT_EQ(WindowMenuEntriesOf(c.sizeBox, c.maximizeBox, c.zoomed), c.entries) << c.what;
}

TEST(ItemLogic, TabsCloseUpFromTheLeft) {
    FrameRecord r = SampleFrame();
    AddFrameItem(r, kItemPageTab, 0, 300, 27, 60, 52, "three");
    // Items[7] is tab "two"; its stray left must not survive the layout.
    r.Items[7].nLeft = 999;  // wherever the tabs were, they start again at 5
    LayOutTabs(r);
    // Tabs are packed at 60 + 2 = 62 pixels apart starting from 5: 5, 67, 129.
    const std::int32_t lefts[] = {5, 67, 129};
    for (int t = 0; t < 3; ++t) {
        const FrameItem& tab = r.Items[6 + t];
        EXPECT_EQ(tab.nLeft, lefts[t]);
        // LayOutTabs rebuilds rcBounds from nLeft, nTop and the size, not just nLeft.
        EXPECT_EQ(tab.rcBounds.left, lefts[t]);
        EXPECT_EQ(tab.rcBounds.right, lefts[t] + 60);
        EXPECT_EQ(tab.rcBounds.top, 27);
        EXPECT_EQ(tab.rcBounds.bottom, 79);
    }
    // The next tab would start after the last one plus the gap: 129 + 60 + 2 = 191.
    EXPECT_EQ(r.nNextTabLeft, 191);
    EXPECT_EQ(r.Items[0].nLeft, 355) << "caption buttons stay where they are";
    EXPECT_EQ(r.Items[5].nLeft, 5) << "so does the status item";

    FrameRecord none;
    none.nNextTabLeft = 77;
    LayOutTabs(none);
    // With no tabs, the next position resets to the start column 5.
    EXPECT_EQ(none.nNextTabLeft, 5);
}

TEST(ItemLogic, PageAreaLiesBetweenTheBands) {
    struct Case {
        std::int32_t w, h, b, s;
        PageArea area;
    };
    const Case cases[] = {
        {500, 400, 80, 24, {3, 81, 494, 292}},
        {500, 400, 80, 26, {3, 81, 494, 290}},
        {500, 400, 80, 0, {3, 81, 494, 316}},
        {500, 400, 80, -40, {3, 81, 494, 316}},  // a negative status band is none
        {4, 60, 80, 26, {3, 81, 0, 0}},          // too small for any page
    };
    for (const Case& c : cases) {
        const PageArea a = PageAreaOf(c.w, c.h, c.b, c.s);
        EXPECT_EQ(a.x, c.area.x);
        EXPECT_EQ(a.y, c.area.y);
        EXPECT_EQ(a.width, c.area.width) << c.w << "x" << c.h << " s " << c.s;
        EXPECT_EQ(a.height, c.area.height) << c.w << "x" << c.h << " s " << c.s;
    }
}

TEST(ItemLogic, FourIconBytesAreASignExtendedHandle) {
    const std::uint8_t positive[] = {0x78, 0x56, 0x34, 0x12};
    const std::uint8_t negative[] = {0xFE, 0xFF, 0xFF, 0xFF};
    const std::uint8_t five[] = {1, 2, 3, 4, 5};
    // Exactly four bytes are read little-endian and sign-extended to pointer width: 78 56 34 12
    // gives 0x12345678, and FE FF FF FF gives -2.
    EXPECT_EQ(reinterpret_cast<std::intptr_t>(IconHandleFromBytes(positive)), 0x12345678);
    EXPECT_EQ(reinterpret_cast<std::intptr_t>(IconHandleFromBytes(negative)), -2);
    // Any other length, whether 3, 5 or 0 bytes, gives nullptr.
    EXPECT_EQ(IconHandleFromBytes(ByteSpan(positive, 3)), nullptr);
    EXPECT_EQ(IconHandleFromBytes(five), nullptr);
    EXPECT_EQ(IconHandleFromBytes(ByteSpan{}), nullptr);
}

// An empty routine whose signature fits pfnOnClick, so the tab carries a routine for its copy to
// share.
void WINAPI RoutineA(std::int32_t, std::int32_t, std::int32_t) {}

TEST(ItemLogic, AnItemIsFoundAgainByItsSerialNumberAfterTheListChanged) {
    FrameRecord r = SampleFrame();
    r.Items[7].pfnOnClick = RoutineA;
    r.Items[7].hPage = reinterpret_cast<HWND>(0x40);
    // The serial comes from AddFrameItem; FindItemBySerial maps it back to the item's current
    // one-based index.
    const std::int32_t two = r.Items[7].nSerial;
    EXPECT_EQ(FindItemBySerial(r, two), 8);

    // The first tab goes: "two" moves down one place and is still found.
    FrameRecord moved = r;
    moved.Items.erase(moved.Items.begin() + 6);
    // The test edits Items directly, so nItemCount has to be brought back in step with the vector
    // by hand.
    moved.nItemCount = static_cast<std::int32_t>(moved.Items.size());
    EXPECT_EQ(FindItemBySerial(moved, two), 7);

    // "two" goes and a tab alike in all five fields (position number, title,
    // icon, page and routine) takes its place: it is another tab.
    const FrameItem gone = r.Items[7];
    r.Items.erase(r.Items.begin() + 7);
    r.nItemCount = static_cast<std::int32_t>(r.Items.size());
    // The same type, position, size, title and icon are passed in again, yet AddFrameItem hands
    // out a fresh serial.
    const std::int32_t index = AddFrameItem(r, kItemPageTab, 0, gone.nLeft, gone.nTop, gone.nWidth, gone.nHeight,
                                            gone.sText.c_str(), gone.hIcon);
    ASSERT_EQ(index, 8);
    FrameItem& twin = r.Items[7];
    twin.pfnOnClick = gone.pfnOnClick;
    twin.hPage = gone.hPage;
    // The position number matches too, so only the serial separates the new tab from the one that
    // was removed.
    EXPECT_EQ(twin.nIndex, gone.nIndex);
    EXPECT_EQ(FindItemBySerial(r, two), -1);
    EXPECT_EQ(FindItemBySerial(r, twin.nSerial), 8);

    EXPECT_EQ(FindItemBySerial(r, 0), -1) << "0 is no serial number";
    EXPECT_EQ(FindItemBySerial(r, -1), -1);
    // Even an item whose serial really is 0 is not found by 0.
    r.Items[0].nSerial = 0;  // an item that did not come through AddFrameItem
    EXPECT_EQ(FindItemBySerial(r, 0), -1);
}

TEST(ItemLogic, TitlesCompareByteForByte) {
    FrameRecord r = SampleFrame();
    AddFrameItem(r, kItemPageTab, 0, 129, 27, 60, 52, "One");
    AddFrameItem(r, kItemPageTab, 0, 191, 27, 60, 52, "");
    // The match is case-sensitive: "one" finds tab 7 and "One" finds tab 9.
    EXPECT_EQ(FindTabByTitle(r, "one"), 7);
    EXPECT_EQ(FindTabByTitle(r, "One"), 9);
    // Passing 8 leaves tab 7 out of the search, and no tab after it is titled "one".
    EXPECT_EQ(FindTabByTitle(r, "one", 8), -1);
    // A null title matches the tab whose title is empty.
    EXPECT_EQ(FindTabByTitle(r, nullptr), 10);
    EXPECT_EQ(FindTabByTitle(r, "status"), -1) << "only page tabs have titles";
}

}  // namespace
