// Pages and the status text on real skinned frames: tab positions and
// selection, the page windows' parent, style, visibility and placement, the
// tab icons and who owns them, and what each change redraws.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "skin/frame/registry.h"
#include "skin/interaction/interaction.h"
#include "skin/interaction/item_logic.h"
#include "skin/object/orvia_skin.h"
#include "skin/theme/embedded.h"
#include "skin/theme/theme.h"
#include "tests/skin/interaction/interaction_util.h"

namespace {

using namespace interaction_test;
using orvia::ByteSpan;
using orvia::FrameItem;
using orvia::FrameRecord;
using orvia::OrviaRoutine;

// Each wrapper below builds an orvia::Skin around this global pointer for every call, so all
// frames in these tests go through the same skin object.
orvia::OrviaSkin* Skin() { return orvia::g_skin; }

std::int32_t AddPage(HWND frame, const char* title, std::optional<HWND> page = std::nullopt, ByteSpan icon = {},
                     std::optional<OrviaRoutine> onClick = std::nullopt) {
    // The wrapper takes its arguments in the order title, page, icon, routine and passes the icon
    // before the page. The result is 1 on success and 0 on failure, as the tests below expect.
    return orvia::Skin(Skin()).AddPage(frame, title, icon, page, onClick);
}
// Gives 1 when a tab carries the title and 0 when none does, as the strip cases check.
std::int32_t SelectPage(HWND frame, const char* title) { return orvia::Skin(Skin()).SelectPage(frame, title); }
std::int32_t RemovePage(HWND frame, const char* title) { return orvia::Skin(Skin()).RemovePage(frame, title); }
void SetStatusText(HWND frame, const char* text) { orvia::Skin(Skin()).SetStatusText(frame, text); }

// A 500 × 400 frame with a 24-pixel status band: Close, Maximize, Restore,
// Minimize and the status item are items 1 to 5, so tabs start at 6.
harness::SkinnedFrame::Options PageFrame(std::optional<std::int32_t> banner = std::nullopt) {
    // Only the banner and status heights are set, and every other attach argument keeps the
    // harness default.
    harness::AttachArgs a;
    a.bannerHeight = banner;
    // The 24 pixels come back in the page-area arithmetic below: 400 - 81 - 24 - 3 = 292.
    a.statusHeight = 24;
    // A screen rectangle from (100, 100) to (600, 500) gives the 500 × 400 frame.
    return FrameOptions(a, {100, 100, 600, 500});
}

// A page window as applications make them: a hidden top-level window with a caption.
harness::TestWindow::Options PageWindow() {
    harness::TestWindow::Options o;
    // Popup plus caption is exactly what adoption must strip, as the style checks after AddPage
    // show.
    o.style = WS_POPUP | WS_CAPTION;
    // The window starts hidden. AddingAdoptsAndHidesEveryPageWindow shows one of them on purpose
    // to prove that adding hides it again.
    o.show = false;
    o.width = 200;
    o.height = 150;
    return o;
}

// Keeps only page-tab items, in item order, so the fixed caption buttons and the status item drop
// out. The pointers point into record.Items, so tests fetch them again after the strip changes.
std::vector<const FrameItem*> Tabs(const FrameRecord& record) {
    std::vector<const FrameItem*> tabs;
    for (const FrameItem& item : record.Items)
        if (item.nKind == orvia::kItemPageTab) tabs.push_back(&item);
    return tabs;
}

// The page window's rectangle in the frame's coordinates.
RECT PlacedAt(HWND page, HWND frame) {
    // Zero-initialised so that a failed GetWindowRect yields an empty rectangle.
    RECT rc{};
    GetWindowRect(page, &rc);
    // A RECT is laid out as two POINTs, so mapping two points converts both corners from screen
    // coordinates to the frame's client coordinates.
    MapWindowPoints(HWND_DESKTOP, frame, reinterpret_cast<POINT*>(&rc), 2);
    return rc;
}

COLORREF CachePixel(HWND frame, int x, int y) {
    // Reads from the off-screen DC that the frame keeps under the OrviaCacheDC property, not from
    // the screen.
    return GetPixel(reinterpret_cast<HDC>(GetPropA(frame, "OrviaCacheDC")), x, y);
}
// Marks a pixel of the cache surface that only a full render paints over.
void MarkCache(HWND frame) {
    // CacheStillMarked compares against exactly this colour at this spot, so the two must change
    // together.
    SetPixel(reinterpret_cast<HDC>(GetPropA(frame, "OrviaCacheDC")), 250, 250, RGB(255, 0, 255));
}
bool CacheStillMarked(HWND frame) { return CachePixel(frame, 250, 250) == RGB(255, 0, 255); }

int IconWidth(HICON icon) {
    // GetIconInfo hands back copies of the icon's bitmaps, which the caller must delete. Both are
    // freed before returning.
    ICONINFO info{};
    if (!GetIconInfo(icon, &info)) return 0;
    BITMAP bm{};
    // The mask bitmap is measured because an icon may have no colour bitmap. If GetObjectW fails,
    // bm stays zeroed and the width comes out as 0.
    GetObjectW(info.hbmMask, sizeof bm, &bm);
    if (info.hbmColor) DeleteObject(info.hbmColor);
    if (info.hbmMask) DeleteObject(info.hbmMask);
    return bm.bmWidth;
}

bool IconAlive(HICON icon) {
    ICONINFO info{};
    // GetIconInfo fails on a destroyed icon handle, so its success serves as the liveness check.
    if (!GetIconInfo(icon, &info)) return false;
    // The bitmap copies are freed here too, so repeated liveness checks leak nothing.
    if (info.hbmColor) DeleteObject(info.hbmColor);
    if (info.hbmMask) DeleteObject(info.hbmMask);
    return true;
}

std::int32_t FindTabByTitleOf(HWND frame, const char* title) {
    // FindFrame's result is dereferenced unchecked, so the handle must be a skinned frame. The
    // index returned is 1-based, as Items[after - 1] and CentreOf show, and it is -1 when no tab
    // matches.
    return orvia::FindTabByTitle(*orvia::FindFrame(frame), title);
}

// Sequences of page operations and the tab strip they leave behind.
struct Op {
    // Any letter other than 'A' or 'S' falls through to RemovePage in the loop below.
    char kind;  // 'A' AddPage, 'S' SelectPage, 'R' RemovePage
    const char* title;
    // The value the operation must return: 1 when it found or added a tab, 0 when the title
    // matched nothing.
    std::int32_t result;
};
struct TabState {
    const char* title;
    // Tabs are 60 wide with a 2-pixel gap, so their left edges run 5, 67, 129, 191, each 62 past
    // the one before.
    std::int32_t left;
    bool selected;
};
struct StripCase {
    const char* what;
    std::vector<Op> ops;
    std::vector<TabState> tabs;
    // The left edge the next added tab would get: the last tab's left plus 62. It is 67 after one
    // tab, and 67 again when every tab was removed and one was added.
    std::int32_t nextTabLeft;
};

TEST(Pages, TabStripAfterSequencesOfOperations) {
    // Trace of the equal-titles removal: x lands at 5, y at 67 and the second x at 129. Removing x
    // drops only the tab at 5, y and the second x close up to 5 and 67, z lands at 129, and the
    // next left is 191. The removed x held the selection, and no other tab inherits it.
    const StripCase cases[] = {
        {"three pages: only the first is selected",
         {{'A', "one", 1}, {'A', "two", 1}, {'A', "three", 1}},
         {{"one", 5, true}, {"two", 67, false}, {"three", 129, false}},
         191},
        {"selecting moves the selection",
         {{'A', "one", 1}, {'A', "two", 1}, {'S', "two", 1}},
         {{"one", 5, false}, {"two", 67, true}},
         129},
        {"titles differing in case are different titles",
         {{'A', "one", 1}, {'A', "One", 1}, {'S', "One", 1}, {'R', "ONE", 0}},
         {{"one", 5, false}, {"One", 67, true}},
         129},
        {"unknown titles change nothing",
         {{'A', "one", 1}, {'S', "none", 0}, {'R', "none", 0}},
         {{"one", 5, true}},
         67},
        {"only the first of two equal titles goes; the rest close up, new tabs follow them",
         {{'A', "x", 1}, {'A', "y", 1}, {'A', "x", 1}, {'R', "x", 1}, {'A', "z", 1}},
         {{"y", 5, false}, {"x", 67, false}, {"z", 129, false}},
         191},
        {"after every page is gone the next page is not selected",
         {{'A', "a", 1}, {'R', "a", 1}, {'A', "b", 1}},
         {{"b", 5, false}},
         67},
        {"removing a middle tab",
         {{'A', "a", 1}, {'A', "b", 1}, {'A', "c", 1}, {'R', "b", 1}, {'A', "d", 1}},
         {{"a", 5, true}, {"c", 67, false}, {"d", 129, false}},
         191},
        {"equal titles are selected together",
         {{'A', "x", 1}, {'A', "y", 1}, {'A', "x", 1}, {'S', "y", 1}, {'S', "x", 1}},
         {{"x", 5, true}, {"y", 67, false}, {"x", 129, true}},
         191},
    };
    // Each case gets a fresh frame, so every strip starts empty at left 5 and no selection carries
    // over from an earlier case.
    for (const StripCase& c : cases) {
        harness::SkinnedFrame frame(PageFrame());
        ASSERT_TRUE(frame.attached());
        for (const Op& op : c.ops) {
            // Titles compare case by case, so in the third case 'R' "ONE" matches neither "one"
            // nor "One" and returns 0.
            const std::int32_t result = op.kind == 'A'   ? AddPage(frame, op.title)
                                        : op.kind == 'S' ? SelectPage(frame, op.title)
                                                         : RemovePage(frame, op.title);
            EXPECT_EQ(result, op.result) << c.what << ": " << op.kind << " " << op.title;
        }
        const FrameRecord* record = frame.record();
        const auto tabs = Tabs(*record);
        ASSERT_EQ(tabs.size(), c.tabs.size()) << c.what;
        for (std::size_t i = 0; i < tabs.size(); ++i) {
            const FrameItem& tab = *tabs[i];
            EXPECT_EQ(tab.sText, c.tabs[i].title) << c.what;
            EXPECT_EQ(tab.nLeft, c.tabs[i].left) << c.what << ", tab " << i;
            EXPECT_EQ(tab.bSelected, c.tabs[i].selected ? 1 : 0) << c.what << ", tab " << i;
            // Every tab is 60 × 52, running from y 27 to y 79, whatever its position.
            const RECT expected{c.tabs[i].left, 27, c.tabs[i].left + 60, 79};
            EXPECT_TRUE(EqualRect(&tab.rcBounds, &expected)) << c.what << ", tab " << i;
            EXPECT_EQ(tab.bVisible, 1);
        }
        // Checks the closing-up arithmetic: after removals the next left follows the remaining
        // tabs, not the removed ones.
        EXPECT_EQ(record->nNextTabLeft, c.nextTabLeft) << c.what;
        // nItemCount must always mirror the real size of Items.
        EXPECT_EQ(record->nItemCount, static_cast<std::int32_t>(record->Items.size()));
    }
}

TEST(Pages, AddingAdoptsAndHidesEveryPageWindow) {
    harness::SkinnedFrame frame(PageFrame());
    harness::TestWindow p1(PageWindow()), p2(PageWindow()), p3(PageWindow());
    ShowWindow(p1, SW_SHOWNOACTIVATE);  // even a visible page window is hidden
    RefreshLog log;
    // Each add returns 1 even though the windows differ in visibility.
    EXPECT_EQ(AddPage(frame, "one", p1.hwnd()), 1);
    EXPECT_EQ(AddPage(frame, "two", p2.hwnd()), 1);
    EXPECT_EQ(AddPage(frame, "three", p3.hwnd()), 1);
    // The log holds items 6, 7 and 8 because the five fixed items take 1 to 5.
    EXPECT_EQ(log.For(frame), (std::vector<std::int32_t>{6, 7, 8})) << "each new tab is drawn once, alone";

    for (HWND page : {p1.hwnd(), p2.hwnd(), p3.hwnd()}) {
        // GA_PARENT is used because GetParent can report an owner instead of a parent.
        EXPECT_EQ(GetAncestor(page, GA_PARENT), frame.hwnd());
        const LONG_PTR style = GetWindowLongPtrW(page, GWL_STYLE);
        EXPECT_TRUE(style & WS_CHILD);
        EXPECT_FALSE(style & WS_POPUP);
        // WS_CAPTION combines WS_BORDER and WS_DLGFRAME, so a masked value of 0 means both bits
        // are gone.
        EXPECT_EQ(style & WS_CAPTION, 0);
        EXPECT_FALSE(IsWindowVisible(page));
    }
    const auto tabs = Tabs(*frame.record());
    EXPECT_EQ(tabs[0]->hPage, p1.hwnd());
    EXPECT_EQ(tabs[2]->hPage, p3.hwnd());
    // Orvia_hWndChild holds the page currently shown, and no page is shown until one is selected.
    EXPECT_EQ(GetPropA(frame, "Orvia_hWndChild"), nullptr) << "adding shows no page";
    // nPageCount counts the tabs added.
    EXPECT_EQ(frame.record()->nPageCount, 3);
}

TEST(Pages, SelectingShowsOnePageBetweenTheBands) {
    harness::SkinnedFrame frame(PageFrame());
    harness::TestWindow p1(PageWindow()), p2(PageWindow());
    AddPage(frame, "one", p1.hwnd());
    AddPage(frame, "two", p2.hwnd());
    RefreshLog log;

    EXPECT_EQ(SelectPage(frame, "two"), 1);
    EXPECT_EQ(log.For(frame), (std::vector<std::int32_t>{7, 6})) << "the new selection first, then the old one";
    EXPECT_TRUE(IsWindowVisible(p2));
    EXPECT_FALSE(IsWindowVisible(p1));
    EXPECT_EQ(GetPropA(frame, "Orvia_hWndChild"), p2.hwnd());
    // The page area of the 500 × 400 frame starts at left 3 and top 81, two pixels below the tabs'
    // bottom at 79. It is 500 - 3 - 3 = 494 wide and 400 - 81 - 24 - 3 = 292 high.
    const RECT expected{3, 81, 3 + 494, 81 + 292};
    const RECT placed = PlacedAt(p2, frame);
    EXPECT_TRUE(EqualRect(&placed, &expected))
        << placed.left << "," << placed.top << " " << placed.right - placed.left << "x" << placed.bottom - placed.top;

    // The page follows the frame's size.
    SetWindowPos(frame, nullptr, 0, 0, 600, 450, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    // Pumping lets the frame handle the resize before the page is measured.
    harness::PumpMessages();
    const RECT resized = PlacedAt(p2, frame);
    // At 600 × 450 the same margins give 594 wide and 450 - 81 - 24 - 3 = 342 high.
    const RECT expectedResized{3, 81, 3 + 594, 81 + 450 - 81 - 24 - 3};
    EXPECT_TRUE(EqualRect(&resized, &expectedResized));
}

TEST(Pages, SelectingTheSelectedPageOnlyShowsItAgain) {
    harness::SkinnedFrame frame(PageFrame());
    harness::TestWindow p1(PageWindow()), p2(PageWindow());
    AddPage(frame, "one", p1.hwnd());
    AddPage(frame, "two", p2.hwnd());
    SelectPage(frame, "one");
    // Someone else moved and hid the page and showed the other one.
    MoveWindow(p1, 40, 120, 50, 50, TRUE);
    ShowWindow(p1, SW_HIDE);
    ShowWindow(p2, SW_SHOWNOACTIVATE);
    RefreshLog log;

    // Selecting the same title still runs the show-and-place step, which brings p1 back to (3, 81)
    // and hides p2, without redrawing any tab.
    EXPECT_EQ(SelectPage(frame, "one"), 1);
    EXPECT_TRUE(log.For(frame).empty()) << "no tab changed its look";
    EXPECT_TRUE(IsWindowVisible(p1));
    EXPECT_FALSE(IsWindowVisible(p2));
    const RECT placed = PlacedAt(p1, frame);
    EXPECT_EQ(placed.left, 3);
    EXPECT_EQ(placed.top, 81);

    // "ONE" matches no title, so SelectPage returns 0 and leaves the shown page and the selection
    // as they were.
    EXPECT_EQ(SelectPage(frame, "ONE"), 0);
    EXPECT_TRUE(IsWindowVisible(p1));
    EXPECT_EQ(Tabs(*frame.record())[0]->bSelected, 1);
}

TEST(Pages, EqualTitlesShowTheLastOfTheirPages) {
    harness::SkinnedFrame frame(PageFrame());
    harness::TestWindow p1(PageWindow()), p2(PageWindow()), p3(PageWindow());
    AddPage(frame, "x", p1.hwnd());
    AddPage(frame, "y", p2.hwnd());
    AddPage(frame, "x", p3.hwnd());
    // Both "x" tabs become selected, as in the strip cases, but the page shown is that of the
    // later tab, p3.
    EXPECT_EQ(SelectPage(frame, "x"), 1);
    EXPECT_FALSE(IsWindowVisible(p1));
    EXPECT_FALSE(IsWindowVisible(p2));
    EXPECT_TRUE(IsWindowVisible(p3));
    EXPECT_EQ(GetPropA(frame, "Orvia_hWndChild"), p3.hwnd());
}

TEST(Pages, ALowCaptionBandIsRaisedOnceWithAFullRender) {
    harness::SkinnedFrame frame(PageFrame(40));
    // The 40-pixel band is lower than the tab strip needs.
    ASSERT_EQ(reinterpret_cast<INT_PTR>(GetPropA(frame, "Orvia_BannerHeight")), 40);
    harness::TestWindow p1(PageWindow());
    MarkCache(frame);
    AddPage(frame, "one", p1.hwnd());
    // Raising the band changes the frame's layout, which is why the cache is composed again in
    // full.
    EXPECT_EQ(reinterpret_cast<INT_PTR>(GetPropA(frame, "Orvia_BannerHeight")), 80);
    EXPECT_FALSE(CacheStillMarked(frame)) << "the frame was composed again";
    SelectPage(frame, "one");

    // Attaching again lowers the band; the next page raises it and puts the
    // current page back in place.
    harness::AttachArgs lower;
    lower.bannerHeight = 40;
    lower.statusHeight = 24;
    // Re-attaching lowers the band while p1 is still the current page. Moving p1 away then shows
    // that the raise puts it back in place.
    ASSERT_TRUE(harness::AttachThroughSkin(frame, lower));
    MoveWindow(p1, 50, 50, 60, 60, TRUE);
    MarkCache(frame);
    // "two" has no page window, so only the raise can be what places p1 again.
    AddPage(frame, "two");
    EXPECT_FALSE(CacheStillMarked(frame));
    EXPECT_EQ(PlacedAt(p1, frame).top, 81);
    EXPECT_EQ(PlacedAt(p1, frame).left, 3);

    // With a high enough band nothing is rendered.
    MarkCache(frame);
    // The band is already 80, so no raise happens and the magenta mark survives.
    AddPage(frame, "three");
    EXPECT_TRUE(CacheStillMarked(frame));
    // A band of 100 is already high enough and is left as it is, never lowered to 80.
    harness::SkinnedFrame tall(PageFrame(100));
    AddPage(tall, "one");
    EXPECT_EQ(reinterpret_cast<INT_PTR>(GetPropA(tall, "Orvia_BannerHeight")), 100);
}

TEST(Pages, AChildOfTheFrameKeepsItsStyleAndItsControlsAreSkinned) {
    harness::SkinnedFrame frame(PageFrame());
    harness::TestWindow::Options o;
    o.parent = frame;
    o.style = WS_CHILD | WS_VISIBLE | WS_BORDER;
    o.x = 10;
    o.y = 100;
    harness::TestWindow page(o);
    harness::TestWindow::Options b;
    b.parent = page;
    b.className = L"Button";
    b.style = WS_CHILD | WS_VISIBLE | BS_PUSHBUTTON;
    b.width = 80;
    b.height = 24;
    harness::TestWindow button(b);
    // WS_VISIBLE is masked out because AddPage hides the page. Every other bit of a window that is
    // already the frame's child must stay the same.
    const LONG_PTR style = GetWindowLongPtrW(page, GWL_STYLE) & ~WS_VISIBLE;

    EXPECT_EQ(AddPage(frame, "child", page.hwnd()), 1);
    EXPECT_EQ(GetWindowLongPtrW(page, GWL_STYLE) & ~WS_VISIBLE, style);
    EXPECT_FALSE(IsWindowVisible(page));
    // The value 5 on the page's own button shows that the skin reached controls inside the adopted
    // page.
    EXPECT_EQ(reinterpret_cast<INT_PTR>(GetPropA(button, "Orvia_WindowType")), 5) << "the button was skinned";
}

TEST(Pages, APopupOwnedByTheFrameIsAdoptedLikeAnyOther) {
    // GetParent reports the owner of a popup, which must not pass for its parent.
    harness::SkinnedFrame frame(PageFrame());
    harness::TestWindow::Options o = PageWindow();
    o.parent = frame;  // owner
    harness::TestWindow page(o);
    // Confirms the setup: before adoption GetParent reports the frame as owner.
    ASSERT_EQ(GetParent(page), frame.hwnd());
    AddPage(frame, "owned", page.hwnd());
    EXPECT_TRUE(GetWindowLongPtrW(page, GWL_STYLE) & WS_CHILD);
    EXPECT_EQ(GetAncestor(page, GA_PARENT), frame.hwnd());
    SelectPage(frame, "owned");
    // Once selected, the adopted popup sits at the page area's top like any other page.
    EXPECT_EQ(PlacedAt(page, frame).top, 81);
}

// Making a hidden popup the frame's child must not make it the active
// window: the keyboard focus would sit in a window nobody sees.  Both with
// the frame active and with no window of the program active.
TEST(Pages, AdoptingAPopupMovesNeitherActivationNorFocus) {
    // The loop runs once with the frame active and focused, and once with no active window in the
    // program.
    for (bool frameActive : {true, false}) {
        harness::SkinnedFrame frame(PageFrame());
        if (frameActive) {
            SetForegroundWindow(frame);
            harness::PumpMessages();
            SetFocus(frame);
        } else {
            // Clears the thread's active window. The ASSERT below confirms that it took.
            SetActiveWindow(nullptr);
            harness::PumpMessages();
        }
        const HWND active = GetActiveWindow(), focus = GetFocus();
        ASSERT_EQ(active, frameActive ? frame.hwnd() : nullptr);
        harness::TestWindow page(PageWindow()), shown(PageWindow());
        // One visible and one hidden page window cover both adoption paths.
        ShowWindow(shown, SW_SHOWNOACTIVATE);
        AddPage(frame, "hidden", page.hwnd());
        AddPage(frame, "shown", shown.hwnd());
        // Pumping lets any activation messages caused by reparenting arrive before the comparison.
        harness::PumpMessages();
        EXPECT_EQ(GetActiveWindow(), active) << frameActive;
        EXPECT_EQ(GetFocus(), focus) << frameActive;
    }
}

TEST(Pages, TabIconsAndWhoOwnsThem) {
    // The theme's icon is used whenever the icon bytes yield no icon.
    const HICON fallback = orvia::g_theme->defaultPageIcon;
    ASSERT_NE(fallback, nullptr);
    const HICON callers = CopyIcon(fallback);
    // Only the low 32 bits of the handle are packed, least significant byte first. The test
    // expects four bytes to be taken as an icon handle.
    const auto raw = static_cast<std::uint32_t>(reinterpret_cast<std::uintptr_t>(callers));
    const std::uint8_t handleBytes[] = {static_cast<std::uint8_t>(raw), static_cast<std::uint8_t>(raw >> 8),
                                        static_cast<std::uint8_t>(raw >> 16), static_cast<std::uint8_t>(raw >> 24)};
    const std::uint8_t zeroHandle[4] = {};
    const std::uint8_t garbage[] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
    // The embedded .ico bytes make the skin build an icon of its own. The two tabs made from them
    // get distinct icons.
    const ByteSpan icoFile = orvia::embedded::DefaultPageIco();

    harness::SkinnedFrame frame(PageFrame());
    AddPage(frame, "handle", std::nullopt, handleBytes);
    AddPage(frame, "empty", std::nullopt, {});
    AddPage(frame, "zero", std::nullopt, zeroHandle);
    AddPage(frame, "garbage", std::nullopt, garbage);
    AddPage(frame, "file", std::nullopt, icoFile);
    AddPage(frame, "file2", std::nullopt, icoFile);
    auto tabs = Tabs(*frame.record());
    EXPECT_EQ(tabs[0]->hIcon, callers);
    EXPECT_EQ(tabs[1]->hIcon, fallback);
    EXPECT_EQ(tabs[2]->hIcon, fallback);
    EXPECT_EQ(tabs[3]->hIcon, fallback);
    const HICON made = tabs[4]->hIcon;
    const HICON made2 = tabs[5]->hIcon;
    EXPECT_NE(made, nullptr);
    EXPECT_NE(made, fallback);
    EXPECT_NE(made, made2);
    EXPECT_EQ(IconWidth(made), 32) << "drawn on the tab at 32 x 32";
    // Only an icon the skin created counts as owned. The caller's handle and the fallback are
    // borrowed.
    for (int i = 0; i < 4; ++i) EXPECT_EQ(tabs[i]->bOwnsIcon, 0) << i;
    EXPECT_EQ(tabs[4]->bOwnsIcon, 1);

    // A removed tab takes the icon the skin made along, and only that one.
    EXPECT_EQ(RemovePage(frame, "file"), 1);
    // Removing the tab destroys the icon it owned.
    EXPECT_FALSE(IconAlive(made));
    EXPECT_EQ(RemovePage(frame, "handle"), 1);
    EXPECT_EQ(RemovePage(frame, "empty"), 1);
    // Borrowed icons survive the removal of the tabs that used them.
    EXPECT_TRUE(IconAlive(callers));
    EXPECT_TRUE(IconAlive(fallback));

    // So does a destroyed frame.
    EXPECT_TRUE(IconAlive(made2));
    // Destroying the frame frees the icon owned by the remaining "file2" tab but leaves the
    // theme's icon.
    frame.Destroy();
    EXPECT_FALSE(IconAlive(made2));
    EXPECT_TRUE(IconAlive(fallback));
    // The test made this copy, so the test destroys it.
    DestroyIcon(callers);
}

TEST(Pages, RemovingAPageForgetsTheHotAndPressedItems) {
    harness::SkinnedFrame frame(PageFrame());
    RestPointerInside(frame);
    AddPage(frame, "a");
    AddPage(frame, "b");
    AddPage(frame, "c");
    FrameRecord* record = frame.record();
    // Tabs a, b and c are items 6, 7 and 8.
    const POINT c = CentreOf(*record, 8);
    const POINT b = CentreOf(*record, 7);
    Move(frame, c.x, c.y);
    Down(frame, b.x, b.y);  // a press without a move: "b" pressed, "c" hot
    ASSERT_EQ(record->nHotItem, 8);
    ASSERT_EQ(record->nPressedItem, 7);

    // Removing a shifts every later index down by one, so the old 7 and 8 would now name the wrong
    // items. Both markers are reset to -1 instead.
    EXPECT_EQ(RemovePage(frame, "a"), 1);
    EXPECT_EQ(record->nHotItem, -1);
    EXPECT_EQ(record->nPressedItem, -1);
    // No item may keep a hover or pressed flag after the removal.
    for (const FrameItem& item : record->Items) EXPECT_EQ(item.bHover + item.bPressed, 0);

    // A hot caption button is drawn normal again at once.
    const POINT close = CentreOf(*record, 1);
    Move(frame, close.x, close.y);
    // Items is 0-based, so Items[0] is item 1, the Close button.
    ASSERT_EQ(record->Items[0].bHover, 1);
    RefreshLog log;
    RemovePage(frame, "b");
    // Only the Close button appears in the log, redrawn because its hover state was cleared.
    EXPECT_EQ(log.For(frame), (std::vector<std::int32_t>{1}));
    EXPECT_EQ(record->Items[0].bHover, 0);
}

TEST(Pages, StatusTextIsRedrawnAlone) {
    harness::SkinnedFrame frame(PageFrame());
    // Pumping completes the first paint before the baseline capture.
    harness::PumpMessages();
    const FrameRecord* record = frame.record();
    const std::int32_t status = record->nStatusItem;
    ASSERT_EQ(status, 5);
    // Items is 0-based while item numbers start at 1, hence status - 1.
    const RECT box = record->Items[status - 1].rcBounds;
    const harness::Pixels before = harness::Pixels::FromWindow(frame);
    RefreshLog log;

    // Bytes beyond ASCII followed by plain text. The stored text must match byte for byte.
    SetStatusText(frame, "\xbf\xec\xb5\xdd status");
    EXPECT_EQ(log.For(frame), (std::vector<std::int32_t>{status}));
    EXPECT_EQ(record->Items[status - 1].sText, "\xbf\xec\xb5\xdd status");
    const harness::Pixels after = harness::Pixels::FromWindow(frame);
    int changedInside = 0, changedOutside = 0;
    for (int y = 0; y < before.height(); ++y)
        for (int x = 0; x < before.width(); ++x) {
            if (before.At(x, y) == after.At(x, y)) continue;
            // The box and the captured pixels are taken in the same coordinates, so the test can
            // split changes into inside and outside the status item.
            const bool inside = x >= box.left && x < box.right && y >= box.top && y < box.bottom;
            ++(inside ? changedInside : changedOutside);
        }
    EXPECT_GT(changedInside, 0) << "the text is on screen";
    EXPECT_EQ(changedOutside, 0);

    // A null text is stored as the empty string, and the band is drawn again with nothing on it.
    SetStatusText(frame, nullptr);
    EXPECT_EQ(record->Items[status - 1].sText, "");
    const harness::Pixels cleared = harness::Pixels::FromWindow(frame);
    bool restored = true;
    for (int y = box.top; y < box.bottom; ++y)
        for (int x = box.left; x < box.right; ++x) restored = restored && cleared.At(x, y) == before.At(x, y);
    EXPECT_TRUE(restored) << "no text draws the clean status band again";

    harness::AttachArgs noStatus;
    noStatus.statusHeight = 0;
    // A frame attached with a status height of 0 has no status item, so the text has nowhere to go
    // and nothing is redrawn.
    harness::SkinnedFrame bare(FrameOptions(noStatus));
    log.Clear();
    SetStatusText(bare, "ignored");
    EXPECT_TRUE(log.For(bare).empty());
    for (const FrameItem& item : bare.record()->Items) EXPECT_EQ(item.sText, "");
}

// Does nothing. It is only there so the test can check that the pointer is stored unchanged.
void WINAPI NoOp(std::int32_t, std::int32_t, std::int32_t) {}

TEST(Pages, BadInputHasADefinedResult) {
    harness::TestWindow plain;  // not a skinned frame
    EXPECT_EQ(AddPage(plain, "x"), 0);
    EXPECT_EQ(SelectPage(plain, "x"), 0);
    EXPECT_EQ(RemovePage(plain, "x"), 0);
    // Has no result. On an unskinned window it must simply return.
    SetStatusText(plain, "x");
    EXPECT_EQ(AddPage(nullptr, "x"), 0);
    EXPECT_EQ(AddPage(reinterpret_cast<HWND>(0x1234), "x"), 0);
    // These internal entry points must also return quietly for a null or unskinned window.
    orvia::PlacePageWindow(nullptr);
    orvia::ShowPage(plain, 1);
    orvia::RelayoutTabs(plain);

    harness::SkinnedFrame frame(PageFrame());
    const HWND notAWindow = reinterpret_cast<HWND>(0x1234);
    // A null title and a handle that names no window are still accepted, and both are stored as
    // given.
    EXPECT_EQ(AddPage(frame, nullptr, notAWindow, {}, NoOp), 1);
    const FrameItem& tab = *Tabs(*frame.record())[0];
    EXPECT_EQ(tab.sText, "");
    EXPECT_EQ(tab.hPage, notAWindow);
    EXPECT_EQ(tab.pfnOnClick, &NoOp);
    // A null title matches the tab whose stored title is "".
    EXPECT_EQ(SelectPage(frame, nullptr), 1) << "a missing title is the empty title";
    EXPECT_EQ(GetPropA(frame, "Orvia_hWndChild"), notAWindow);
    // 99 names no item, and showing it clears the current page.
    orvia::ShowPage(frame, 99);
    EXPECT_EQ(GetPropA(frame, "Orvia_hWndChild"), nullptr);
    EXPECT_EQ(RemovePage(frame, ""), 1);
    // Only the five fixed items remain.
    EXPECT_EQ(frame.record()->nItemCount, 5);

    // The frame as its own page: a tab that shows nothing; the frame stays a
    // visible top-level window where it was.
    RECT before{};
    GetWindowRect(frame, &before);
    // Adopting the frame into itself must not make it a child or move it, as the checks below
    // show.
    EXPECT_EQ(AddPage(frame, "self", frame.hwnd()), 1);
    EXPECT_EQ(SelectPage(frame, "self"), 1);
    EXPECT_TRUE(IsWindowVisible(frame));
    EXPECT_FALSE(GetWindowLongPtrW(frame, GWL_STYLE) & WS_CHILD);
    RECT after{};
    GetWindowRect(frame, &after);
    EXPECT_TRUE(EqualRect(&before, &after));
}

// A page window that paints itself in one colour (GWLP_USERDATA), so that
// the screen shows which page lies on top.
LRESULT CALLBACK ColouredPageProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    // Only WM_PAINT is handled, and every other message goes to DefWindowProcW.
    if (message != WM_PAINT) return DefWindowProcW(window, message, wParam, lParam);
    PAINTSTRUCT paint;
    HDC dc = BeginPaint(window, &paint);
    // The colour comes from GWLP_USERDATA as set by Colour. A brush is made and deleted on each
    // paint.
    HBRUSH brush = CreateSolidBrush(static_cast<COLORREF>(GetWindowLongPtrW(window, GWLP_USERDATA)));
    FillRect(dc, &paint.rcPaint, brush);
    DeleteObject(brush);
    EndPaint(window, &paint);
    return 0;
}

harness::TestWindow::Options ColouredPage() {
    harness::TestWindow::Options o = PageWindow();
    // Page windows of this class paint through ColouredPageProc but otherwise keep PageWindow's
    // settings.
    o.className = harness::TestWindowClass(L"ColouredPage", ColouredPageProc);
    return o;
}

// The colour is stored in GWLP_USERDATA, where ColouredPageProc reads it on each paint.
void Colour(HWND page, COLORREF colour) { SetWindowLongPtrW(page, GWLP_USERDATA, static_cast<LONG_PTR>(colour)); }

// The colour on screen at the middle of the frame's page area.
COLORREF PageAreaColour(HWND frame) {
    // Pumping first lets pending paints reach the screen.
    harness::PumpMessages();
    RECT rc{};
    GetWindowRect(frame, &rc);
    HDC screen = GetDC(nullptr);
    // Samples the screen at the centre of the window rectangle, which must be on screen and
    // uncovered for the colour to mean anything.
    const COLORREF colour = GetPixel(screen, (rc.left + rc.right) / 2, (rc.top + rc.bottom) / 2);
    ReleaseDC(nullptr, screen);
    return colour;
}

TEST(Pages, ARemovedPageNeverCoversThePageSelectedNext) {
    constexpr COLORREF kRed = RGB(220, 30, 30), kBlue = RGB(30, 30, 220);
    harness::SkinnedFrame frame(PageFrame());
    harness::TestWindow first(ColouredPage()), second(ColouredPage());
    Colour(first, kRed);
    Colour(second, kBlue);
    AddPage(frame, "first", first.hwnd());
    AddPage(frame, "second", second.hwnd());
    SelectPage(frame, "second");
    // The baseline: blue on top while "second" is selected.
    ASSERT_EQ(PageAreaColour(frame), kBlue);

    EXPECT_EQ(RemovePage(frame, "second"), 1);
    EXPECT_FALSE(IsWindowVisible(second)) << "the removed page is put away at once";
    EXPECT_EQ(GetPropA(frame, "Orvia_hWndChild"), nullptr) << "and is no longer the current page";
    EXPECT_EQ(GetAncestor(second, GA_PARENT), frame.hwnd()) << "adopted windows stay the frame's children";

    // The frame no longer moves it about.
    MoveWindow(second, 50, 120, 40, 40, FALSE);
    SetWindowPos(frame, nullptr, 0, 0, 560, 430, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    harness::PumpMessages();
    // Left 50 shows that the resize did not place the removed page.
    EXPECT_EQ(PlacedAt(second, frame).left, 50);

    EXPECT_EQ(SelectPage(frame, "first"), 1);
    EXPECT_TRUE(IsWindowVisible(first));
    EXPECT_FALSE(IsWindowVisible(second));
    // Red on screen shows that the removed blue window no longer covers the selected page.
    EXPECT_EQ(PageAreaColour(frame), kRed);
}

TEST(Pages, ARemovedTabsWindowThatAnotherTabShowsStaysAsItIs) {
    harness::SkinnedFrame frame(PageFrame());
    harness::TestWindow shared(PageWindow()), other(PageWindow());
    AddPage(frame, "a", shared.hwnd());
    // Tabs a and b share one window.
    AddPage(frame, "b", shared.hwnd());
    AddPage(frame, "c", other.hwnd());
    SelectPage(frame, "a");
    ASSERT_TRUE(IsWindowVisible(shared));

    // Removing a must not hide the shared window, because tab b still shows it.
    EXPECT_EQ(RemovePage(frame, "a"), 1);
    EXPECT_TRUE(IsWindowVisible(shared)) << "tab b still shows it";
    EXPECT_EQ(GetPropA(frame, "Orvia_hWndChild"), shared.hwnd());

    // Removing a tab whose page is not the current one leaves the current one alone.
    EXPECT_EQ(RemovePage(frame, "c"), 1);
    EXPECT_TRUE(IsWindowVisible(shared));
    EXPECT_EQ(GetPropA(frame, "Orvia_hWndChild"), shared.hwnd());
    EXPECT_FALSE(IsWindowVisible(other));

    // A tab without a page window: nothing is hidden, the current page stays.
    AddPage(frame, "none");
    EXPECT_EQ(RemovePage(frame, "none"), 1);
    EXPECT_TRUE(IsWindowVisible(shared));
    EXPECT_EQ(GetPropA(frame, "Orvia_hWndChild"), shared.hwnd());
}

TEST(Pages, TheStripIsRedrawnAfterARemovalAsIfTheRemovedTabHadNeverBeen) {
    // Parks the cursor outside both frames, which span 100 to 600 and 650 to 1150 across and 100
    // to 500 down, so no tab is drawn hot.
    SetCursorPos(1270, 1010);
    harness::SkinnedFrame removed(PageFrame());
    harness::SkinnedFrame::Options o = PageFrame();
    // Same size as the other frame, placed beside it so that both are fully on screen.
    o.rect = {650, 100, 1150, 500};
    harness::SkinnedFrame fresh(o);
    for (const char* title : {"a", "b", "c", "d"}) AddPage(removed, title);
    for (const char* title : {"a", "c", "d"}) AddPage(fresh, title);
    harness::PumpMessages();
    const int width = 500;
    auto strip = [width](HWND frame) {
        // Takes rows 27 to 79 of the cache DC, the tabs' vertical extent, across the full width.
        return harness::Pixels::FromDC(reinterpret_cast<HDC>(GetPropA(frame, "OrviaCacheDC")), 0, 27, width, 52);
    };
    // Before the removal, tab b makes the strips differ.
    ASSERT_NE(harness::DifferingPixels(strip(removed), strip(fresh)), 0) << "b is there before";

    EXPECT_EQ(RemovePage(removed, "b"), 1);
    EXPECT_EQ(harness::DifferingPixels(strip(removed), strip(fresh)), 0) << "the cache surface";
    const harness::Pixels screen = harness::Pixels::FromWindow(removed);
    int wrong = 0;
    const harness::Pixels expected = strip(fresh);
    for (int y = 0; y < 52; ++y)
        for (int x = 5; x < width - 5; ++x) wrong += screen.At(x, 27 + y) != expected.At(x, y);
    EXPECT_EQ(wrong, 0) << "the window";
}

// Tab routines that replace or move the clicked tab while the click is
// being handled.
struct ClickedTabCase {
    HWND frame = nullptr;
    // Routines get only three integers, so they find their frame and page window through this
    // global.
    HWND page = nullptr;
};
// Set before each click so that the routines act on the current case's frame.
ClickedTabCase g_clicked;

void WINAPI ReplaceTheClickedTabWithItsTwin(std::int32_t, std::int32_t, std::int32_t) {
    // The same title, page and routine come back on a new tab, so the title now finds a tab other
    // than the one clicked.
    RemovePage(g_clicked.frame, "clicked");
    AddPage(g_clicked.frame, "clicked", g_clicked.page, {}, ReplaceTheClickedTabWithItsTwin);
}

// With "first" gone, the clicked tab moves from item 7 to item 6.
void WINAPI RemoveTheFirstTab(std::int32_t, std::int32_t, std::int32_t) { RemovePage(g_clicked.frame, "first"); }

TEST(Pages, AfterItsRoutineTheClickedTabIsFoundByItsSerialNumber) {
    struct Case {
        const char* what;
        OrviaRoutine routine;
        bool selected;  // the clicked tab (or its twin) ends selected, its page shown
    };
    const Case cases[] = {
        {"a twin alike in all five fields is another tab", ReplaceTheClickedTabWithItsTwin, false},
        {"the clicked tab moved down one place", RemoveTheFirstTab, true},
    };
    for (const Case& c : cases) {
        harness::SkinnedFrame frame(PageFrame());
        RestPointerInside(frame);
        harness::TestWindow first(PageWindow()), clicked(PageWindow());
        g_clicked = {frame.hwnd(), clicked.hwnd()};
        AddPage(frame, "first", first.hwnd());
        AddPage(frame, "clicked", clicked.hwnd(), {}, c.routine);
        // "first" starts selected so that a move of the selection shows.
        SelectPage(frame, "first");
        const std::int32_t before = FindTabByTitleOf(frame, "clicked");
        const POINT at = CentreOf(*frame.record(), before);
        // With "first" at item 6, the clicked tab is item 7. In the twin case the new tab also
        // lands at 7 yet stays unselected. In the other case the tab now at 6 is selected and its
        // page is shown.
        Click(frame, at.x, at.y);

        const FrameRecord* record = frame.record();
        const std::int32_t after = FindTabByTitleOf(frame, "clicked");
        ASSERT_NE(after, -1) << c.what;
        EXPECT_EQ(record->Items[after - 1].bSelected, c.selected ? 1 : 0) << c.what;
        EXPECT_EQ(IsWindowVisible(clicked) != FALSE, c.selected) << c.what;
        EXPECT_EQ(GetPropA(frame, "Orvia_hWndChild") == clicked.hwnd(), c.selected) << c.what;
        if (!c.selected) {
            EXPECT_TRUE(IsWindowVisible(first)) << c.what << ": the selection stays";
        }
    }
}

}  // namespace
