/*
 * Tests attaching the skin to top-level windows and the effect of SetSizable on frames that are
 * already attached. The main test walks a table of window styles and attach arguments. For each
 * case it checks the record that orvia::FindFrame returns: its items in order, their kinds, ids,
 * sizes and visibility. It also checks the window properties, the style bits and that the window
 * procedure is replaced. The other tests cover a window maximized before attach, a second attach,
 * rendering and repaint, refusal of handles that are not windows, a window subclassed beforehand,
 * and the global child-control switch. Several tests compare orvia::g_registryCount before and
 * after, so each attach is expected to add at most one registry entry.
 */
#include <gtest/gtest.h>
#include <windows.h>

#include <optional>
#include <string>
#include <vector>

#include "skin/frame/frame_window.h"
#include "skin/frame/registry.h"
#include "skin/object/orvia_skin.h"
#include "tests/harness/frame_fixture.h"
#include "tests/harness/harness.h"
#include "tests/skin/frame/frame_support.h"

namespace {

using namespace frame_test;
using harness::AttachArgs;
using orvia::FrameRecord;
namespace prop = orvia::prop;

// Zero stands for the status item in the id lists, so the test also expects the status item's nId
// to be 0.
constexpr std::int32_t kStatus = 0;  // the status item in the id lists below
constexpr std::int32_t kClose = orvia::kButtonClose, kRestore = orvia::kButtonRestore,
                       kMaximize = orvia::kButtonMaximize, kMinimize = orvia::kButtonMinimize,
                       kMainMenu = orvia::kButtonMainMenu, kHelp = orvia::kButtonHelp;

// Arguments that keep only the Minimize button among the optional buttons and turn off sizing; the
// table expects Close, Minimize and the status item, with a maximize-box property of 0 even on
// WS_OVERLAPPEDWINDOW.
AttachArgs ApplicationCall() {
    AttachArgs a;
    a.minimizeBox = true;
    a.maximizeBox = a.helpButton = a.mainMenuButton = a.sizable = false;
    return a;
}

// One row of the attach table: the window style and arguments going in, and the item layout and
// property values expected afterwards.
struct AttachCase {
    const char* name;
    DWORD style;
    AttachArgs args;
    // When true, SC_MAXIMIZE is greyed in the system menu before attaching, which is expected to
    // drop the Maximize and Restore pair.
    bool greySystemMaximize;
    std::vector<std::int32_t> ids;            // item ids in item order; kStatus for the status item
    std::vector<std::int32_t> visible;        // bVisible of each item
    std::int32_t banner, status;
    // Expected values of the kMaximizeBox, kSizeBox, kMinWidth and kMinHeight window properties.
    std::int32_t maximizeBox, sizeBox, minWidth, minHeight;
};

// Starts from default AttachArgs and applies one change; the captureless lambdas in the table
// convert to this function pointer.
AttachArgs With(void (*set)(AttachArgs&)) {
    AttachArgs a;
    set(a);
    return a;
}

// A popup with a system menu but neither minimize nor maximize box.
const DWORD kPopup = WS_POPUP | WS_SYSMENU;

// Banner heights below 26 are raised to 26 (10 and -40 both give 26), while 26 and 200 stay. A
// status height of 0 or a negative one removes the status item, but the negative value is still
// stored. Restore always follows Maximize and starts hidden.
const AttachCase kCases[] = {
    {"all defaults", WS_OVERLAPPEDWINDOW, {}, false,
     {kClose, kMaximize, kRestore, kMinimize, kStatus}, {1, 1, 0, 1, 1}, 80, 26, 1, 0, 150, 100},
    {"the application's own call", WS_OVERLAPPEDWINDOW, ApplicationCall(), false,
     {kClose, kMinimize, kStatus}, {1, 1, 1}, 80, 26, 0, 0, 150, 100},
    {"banner 10 becomes 26", WS_OVERLAPPEDWINDOW, With([](AttachArgs& a) { a.bannerHeight = 10; }), false,
     {kClose, kMaximize, kRestore, kMinimize, kStatus}, {1, 1, 0, 1, 1}, 26, 26, 1, 0, 150, 100},
    {"banner 26 stays", WS_OVERLAPPEDWINDOW, With([](AttachArgs& a) { a.bannerHeight = 26; }), false,
     {kClose, kMaximize, kRestore, kMinimize, kStatus}, {1, 1, 0, 1, 1}, 26, 26, 1, 0, 150, 100},
    {"a negative banner becomes 26", WS_OVERLAPPEDWINDOW, With([](AttachArgs& a) { a.bannerHeight = -40; }), false,
     {kClose, kMaximize, kRestore, kMinimize, kStatus}, {1, 1, 0, 1, 1}, 26, 26, 1, 0, 150, 100},
    {"a tall banner stays", WS_OVERLAPPEDWINDOW, With([](AttachArgs& a) { a.bannerHeight = 200; }), false,
     {kClose, kMaximize, kRestore, kMinimize, kStatus}, {1, 1, 0, 1, 1}, 200, 26, 1, 0, 150, 100},
    {"status 0: no status item", WS_OVERLAPPEDWINDOW, With([](AttachArgs& a) { a.statusHeight = 0; }), false,
     {kClose, kMaximize, kRestore, kMinimize}, {1, 1, 0, 1}, 80, 0, 1, 0, 150, 100},
    {"a negative status is stored as given", WS_OVERLAPPEDWINDOW,
     With([](AttachArgs& a) { a.statusHeight = -3; }), false,
     {kClose, kMaximize, kRestore, kMinimize}, {1, 1, 0, 1}, 80, -3, 1, 0, 150, 100},
    {"help and main menu", WS_OVERLAPPEDWINDOW,
     With([](AttachArgs& a) { a.helpButton = a.mainMenuButton = true; }), false,
     {kClose, kMaximize, kRestore, kMinimize, kMainMenu, kHelp, kStatus}, {1, 1, 0, 1, 1, 1, 1}, 80, 26, 1, 0,
     150, 100},
    {"sizable", WS_OVERLAPPEDWINDOW, With([](AttachArgs& a) { a.sizable = true; }), false,
     {kClose, kMaximize, kRestore, kMinimize, kStatus}, {1, 1, 0, 1, 1}, 80, 26, 1, 1, 150, 100},
    {"minimum size given", WS_OVERLAPPEDWINDOW, With([](AttachArgs& a) { a.minWidth = 320, a.minHeight = 240; }),
     false, {kClose, kMaximize, kRestore, kMinimize, kStatus}, {1, 1, 0, 1, 1}, 80, 26, 1, 0, 320, 240},
    {"minimum size given as 0", WS_OVERLAPPEDWINDOW, With([](AttachArgs& a) { a.minWidth = 0, a.minHeight = 0; }),
     false, {kClose, kMaximize, kRestore, kMinimize, kStatus}, {1, 1, 0, 1, 1}, 80, 26, 1, 0, 0, 0},
    {"minimize refused", WS_OVERLAPPEDWINDOW, With([](AttachArgs& a) { a.minimizeBox = false; }), false,
     {kClose, kMaximize, kRestore, kStatus}, {1, 1, 0, 1}, 80, 26, 1, 0, 150, 100},
    {"system-menu Maximize greyed", WS_OVERLAPPEDWINDOW, {}, true,
     {kClose, kMinimize, kStatus}, {1, 1, 1}, 80, 26, 0, 0, 150, 100},
    {"popup without boxes", kPopup, {}, false, {kClose, kStatus}, {1, 1}, 80, 26, 0, 0, 150, 100},
    {"maximize box alone does not give the pair", kPopup | WS_MAXIMIZEBOX, {}, false,
     {kClose, kStatus}, {1, 1}, 80, 26, 0, 0, 150, 100},
    {"pair asked for on a popup", kPopup, With([](AttachArgs& a) { a.maximizeBox = true; }), false,
     {kClose, kMaximize, kRestore, kStatus}, {1, 1, 0, 1}, 80, 26, 1, 0, 150, 100},
};

TEST(AttachSkin, ItemsPropertiesAndStylesFollowTheArguments) {
    for (const AttachCase& c : kCases) {
        SCOPED_TRACE(c.name);
        harness::TestWindow window({.style = c.style, .show = false});
        if (c.greySystemMaximize) EnableMenuItem(GetSystemMenu(window, FALSE), SC_MAXIMIZE, MF_BYCOMMAND | MF_GRAYED);
        // Taken before the attach so the test can require exactly one new registry entry.
        const std::int32_t before = orvia::g_registryCount;
        ASSERT_TRUE(harness::AttachThroughSkin(window, c.args));

        FrameRecord* record = orvia::FindFrame(window);
        ASSERT_NE(record, nullptr);
        EXPECT_EQ(orvia::g_registryCount, before + 1);
        // The window's index property is expected to equal the new count, i.e. the record's
        // position in the registry.
        EXPECT_EQ(Prop(window, prop::kDuiIndex), orvia::g_registryCount);
        EXPECT_EQ(record->hWnd, window.hwnd());
        ASSERT_EQ(record->nItemCount, static_cast<std::int32_t>(c.ids.size()));
        ASSERT_EQ(record->Items.size(), c.ids.size());
        // Stays 0 when the case has no status item; otherwise it becomes that item's 1-based
        // position.
        std::int32_t statusIndex = 0;
        for (std::size_t i = 0; i < c.ids.size(); ++i) {
            const orvia::FrameItem& item = record->Items[i];
            const bool isStatus = c.ids[i] == kStatus;
            // Item indices are 1-based, so in the default case the status item is fifth and
            // nStatusItem is 5.
            if (isStatus) statusIndex = static_cast<std::int32_t>(i + 1);
            EXPECT_EQ(item.nKind, isStatus ? orvia::kItemStatus : orvia::kItemCaptionButton) << "item " << i + 1;
            EXPECT_EQ(item.nId, c.ids[i]) << "item " << i + 1;
            EXPECT_EQ(item.nIndex, static_cast<std::int32_t>(i + 1));
            EXPECT_EQ(item.nSerial, static_cast<std::int32_t>(i + 1)) << "caption buttons and status have serials too";
            // The renderer lays the status item out anew; buttons keep their size.
            if (!isStatus) {
                // Close is 40 pixels wide and every other caption button 27, all 19 high.
                EXPECT_EQ(item.nWidth, c.ids[i] == kClose ? 40 : 27) << "item " << i + 1;
                EXPECT_EQ(item.nHeight, 19);
            }
            EXPECT_EQ(item.sText, "");
            EXPECT_EQ(item.bVisible, c.visible[i]) << "item " << i + 1;
        }
        EXPECT_EQ(record->nStatusItem, statusIndex);
        // A fresh frame has no hot or pressed item, marked by -1.
        EXPECT_EQ(record->nHotItem, -1);
        EXPECT_EQ(record->nPressedItem, -1);
        EXPECT_EQ(record->nNextTabLeft, 5);
        EXPECT_EQ(record->nPageCount, 0);

        EXPECT_EQ(Prop(window, prop::kBannerHeight), c.banner);
        EXPECT_EQ(Prop(window, prop::kStatusHeight), c.status);
        EXPECT_EQ(Prop(window, prop::kMaximizeBox), c.maximizeBox);
        EXPECT_EQ(Prop(window, prop::kSizeBox), c.sizeBox);
        EXPECT_EQ(Prop(window, prop::kMinWidth), c.minWidth);
        EXPECT_EQ(Prop(window, prop::kMinHeight), c.minHeight);
        EXPECT_EQ(Prop(window, prop::kMaximize), 0);

        // The system caption and thick frame are removed even in the sizable case, while
        // WS_SYSMENU and WS_MINIMIZEBOX are forced on.
        const LONG_PTR style = GetWindowLongPtrW(window, GWL_STYLE);
        EXPECT_EQ(style & WS_CAPTION, 0) << "no system caption";
        EXPECT_EQ(style & WS_THICKFRAME, 0) << "no system border, sizable or not";
        EXPECT_EQ(style & WS_SYSMENU, WS_SYSMENU);
        EXPECT_EQ(style & WS_MINIMIZEBOX, WS_MINIMIZEBOX) << "set with or without a Minimize button";
        // WS_MAXIMIZEBOX is only asserted when the pair was created; otherwise its state is left
        // unchecked.
        if (c.maximizeBox) {
            EXPECT_EQ(style & WS_MAXIMIZEBOX, WS_MAXIMIZEBOX);
        }
        EXPECT_EQ(style & WS_POPUP, static_cast<LONG_PTR>(c.style & WS_POPUP)) << "other bits are kept";

        // The frame procedure takes over and the replaced one is kept in the kWndProc property.
        EXPECT_EQ(GetWindowLongPtrW(window, GWLP_WNDPROC), reinterpret_cast<LONG_PTR>(&orvia::FrameWindowProc));
        EXPECT_NE(orvia::GetProperty(window, prop::kWndProc), 0);
    }
}

// The window is maximized before attaching, so the default layout (Close, Maximize, Restore, ...)
// is expected with Maximize hidden and Restore shown at items 1 and 2.
TEST(AttachSkin, AWindowMaximizedAtAttachShowsRestore) {
    harness::TestWindow window;
    ShowWindow(window, SW_MAXIMIZE);
    ASSERT_TRUE(IsZoomed(window));
    ASSERT_TRUE(harness::AttachThroughSkin(window));
    FrameRecord* record = orvia::FindFrame(window);
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(record->Items[1].bVisible, 0) << "Maximize hidden";
    EXPECT_EQ(record->Items[2].bVisible, 1) << "Restore shown";
    EXPECT_EQ(Prop(window, prop::kMaximize), 1);
}

// Reattaches an already skinned frame with every argument changed. Only the banner and status
// heights are expected to change; sizing, the buttons, the minimum width, the style and the
// procedure keep their first values.
TEST(AttachSkin, ASecondAttachOnlyChangesTheHeights) {
    harness::SkinnedFrame frame;
    FrameRecord* record = frame.record();
    ASSERT_NE(record, nullptr);
    const std::int32_t count = orvia::g_registryCount;
    const LONG_PTR style = GetWindowLongPtrW(frame, GWL_STYLE);
    const LONG_PTR procedure = GetWindowLongPtrW(frame, GWLP_WNDPROC);
    const LONG_PTR previous = orvia::GetProperty(frame, prop::kWndProc);

    AttachArgs again;
    again.bannerHeight = 120;
    again.statusHeight = 40;
    again.sizable = again.helpButton = true;
    again.minimizeBox = false;
    again.minWidth = 500;
    ASSERT_TRUE(harness::AttachThroughSkin(frame, again));
    EXPECT_EQ(Prop(frame, prop::kBannerHeight), 120);
    EXPECT_EQ(Prop(frame, prop::kStatusHeight), 40);
    EXPECT_EQ(orvia::g_registryCount, count) << "no second entry";
    EXPECT_EQ(frame.record(), record);
    EXPECT_EQ(record->nItemCount, 5) << "no second set of buttons";
    EXPECT_EQ(Prop(frame, prop::kSizeBox), 0);
    EXPECT_EQ(Prop(frame, prop::kMinWidth), 150);
    EXPECT_EQ(GetWindowLongPtrW(frame, GWL_STYLE), style);
    EXPECT_EQ(GetWindowLongPtrW(frame, GWLP_WNDPROC), procedure);
    EXPECT_EQ(orvia::GetProperty(frame, prop::kWndProc), previous) << "never subclassed twice";
}

// A render asks the window for its icon, so the question tells whether the
// attach rendered; a new banner height moves the client area's top.
TEST(AttachSkin, ChangedHeightsForceARenderAndUnchangedOnesDoNot) {
    harness::SkinnedFrame frame;
    // The cache DC is stored as a window property; a non-null value shows the first attach
    // rendered.
    const HDC cache = reinterpret_cast<HDC>(orvia::GetProperty(frame, prop::kCacheDC));
    ASSERT_TRUE(cache) << "attaching renders the frame";
    const int x = 200, y = 90;  // inside the client area below an 80-pixel band, inside a 100-pixel one
    const COLORREF client = GetPixel(cache, x, y);

    harness::MessageRecorder recorder(frame);
    ASSERT_TRUE(harness::AttachThroughSkin(frame));
    // Default arguments repeat the heights the frame already has, so no render is expected.
    EXPECT_TRUE(recorder.Only({WM_GETICON}).empty()) << "same heights, same size: no render";
    EXPECT_EQ(GetPixel(cache, x, y), client);
    AttachArgs taller;
    taller.bannerHeight = 100;
    // Only the banner height differs from the first attach.
    ASSERT_TRUE(harness::AttachThroughSkin(frame, taller));
    EXPECT_EQ(recorder.Only({WM_GETICON}).size(), 1u) << "a new banner height renders anew";
    EXPECT_NE(GetPixel(cache, x, y), client) << "the caption band reaches lower";
}

// Validating first means any update region afterwards comes from the attach itself, which is
// expected to invalidate exactly the whole client rectangle.
TEST(AttachSkin, LeavesTheWholeWindowToBeRepainted) {
    harness::TestWindow window;
    harness::PumpMessages();
    ValidateRect(window, nullptr);
    ASSERT_FALSE(GetUpdateRect(window, nullptr, FALSE));
    ASSERT_TRUE(harness::AttachThroughSkin(window));
    RECT update{}, client{};
    ASSERT_TRUE(GetUpdateRect(window, &update, FALSE));
    GetClientRect(window, &client);
    EXPECT_TRUE(EqualRect(&update, &client));
}

// Null, a handle value that names no window, and the handle of a destroyed window are all refused
// without adding registry entries.
TEST(AttachSkin, RefusesWhatIsNotAWindow) {
    const std::int32_t count = orvia::g_registryCount;
    EXPECT_FALSE(harness::AttachThroughSkin(nullptr));
    EXPECT_FALSE(harness::AttachThroughSkin(reinterpret_cast<HWND>(0x4321)));
    harness::TestWindow window;
    HWND gone = window.hwnd();
    window.Destroy();
    EXPECT_FALSE(harness::AttachThroughSkin(gone));
    EXPECT_EQ(orvia::g_registryCount, count);
}

// Forwards every message to the procedure that SubclassOnce replaced.
LRESULT CALLBACK ChildWalkProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    return orvia::CallPreviousProc(window, message, wParam, lParam);
}

TEST(AttachSkin, AnAlreadySubclassedWindowIsRegisteredButKeepsItsProcedure) {
    harness::TestWindow window;
    // Installs this procedure before attaching, so the attach finds the window already subclassed.
    orvia::SubclassOnce(window, ChildWalkProc);
    ASSERT_TRUE(harness::AttachThroughSkin(window));
    EXPECT_NE(orvia::FindFrame(window), nullptr);
    EXPECT_EQ(GetWindowLongPtrW(window, GWLP_WNDPROC), reinterpret_cast<LONG_PTR>(&ChildWalkProc));
    // Without the frame procedure nothing takes it out of the registry.
    ASSERT_TRUE(orvia::RemoveFrame(window));
}

// Once the application has asked for skinned child controls, every frame
// attached afterwards gets them too.
TEST(AttachSkin, SkinsTheChildControlsWhileTheSwitchIsOn) {
    // The switch is global, so its value is saved here and restored after both passes.
    const bool saved = orvia::g_childControlSwitch;
    for (const bool on : {false, true}) {
        orvia::g_childControlSwitch = on;
        harness::TestWindow window;
        harness::TestWindow button({.style = WS_CHILD | WS_VISIBLE | BS_PUSHBUTTON,
                                    .parent = window.hwnd(),
                                    .className = L"Button",
                                    .text = L"OK"});
        ASSERT_TRUE(harness::AttachThroughSkin(window));
        // Only with the switch on does the child button get a stored procedure and the window-type
        // value 5.
        EXPECT_EQ(GetPropA(button, prop::kWndProc) != nullptr, on) << "switch " << on;
        EXPECT_EQ(Prop(button, prop::kWindowType), on ? 5 : 0) << "switch " << on;
        EXPECT_EQ(GetWindowLongPtrW(window, GWLP_WNDPROC), reinterpret_cast<LONG_PTR>(&orvia::FrameWindowProc))
            << "the frame keeps its own procedure";
    }
    orvia::g_childControlSwitch = saved;
}

// Passing no minimum size gives the 150 by 100 defaults. It also sets kSizeBox and WS_THICKFRAME,
// and WM_GETMINMAXINFO then reports the stored minimum as the minimum tracking size.
TEST(SetSizable, DefaultsGiveTheFrameAMinimumSizeAndAThickFrame) {
    harness::SkinnedFrame frame;
    orvia::OrviaSkin* skin = orvia::g_skin;
    ASSERT_TRUE(orvia::Skin(skin).SetSizable(frame, std::nullopt, std::nullopt));
    EXPECT_EQ(Prop(frame, prop::kSizeBox), 1);
    EXPECT_EQ(Prop(frame, prop::kMinWidth), 150);
    EXPECT_EQ(Prop(frame, prop::kMinHeight), 100);
    EXPECT_TRUE(GetWindowLongPtrW(frame, GWL_STYLE) & WS_THICKFRAME);

    MINMAXINFO info{};
    SendMessageW(frame, WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&info));
    EXPECT_EQ(info.ptMinTrackSize.x, 150);
    EXPECT_EQ(info.ptMinTrackSize.y, 100);

    // An explicit 0 is kept as 0, unlike an absent value, which takes the default.
    ASSERT_TRUE(orvia::Skin(skin).SetSizable(frame, 640, 0));
    EXPECT_EQ(Prop(frame, prop::kMinWidth), 640);
    EXPECT_EQ(Prop(frame, prop::kMinHeight), 0) << "a given 0 is not the default";
}

// The size grip appears on screen, not only on the cache surface: a render at
// an unchanged size sets no region, whose redraw would otherwise have shown it.
TEST(SetSizable, TheSizeGripShowsOnScreen) {
    harness::SkinnedFrame frame;
    const SIZE size = orvia::WindowSize(frame);
    // The grip's cell is 12 by 12 pixels, starting 14 pixels in from the right and bottom edges.
    const int x = size.cx - 14, y = size.cy - 14;  // the grip's cell
    const auto before = harness::Pixels::FromWindow(frame);
    ASSERT_TRUE(orvia::Skin(orvia::g_skin).SetSizable(frame, std::nullopt, std::nullopt));
    harness::PumpMessages();
    const HDC cache = reinterpret_cast<HDC>(orvia::GetProperty(frame, prop::kCacheDC));
    const auto drawn = harness::Pixels::FromDC(cache, 0, 0, size.cx, size.cy);
    const auto screen = harness::Pixels::FromWindow(frame);
    int grip = 0, shown = 0;
    // Over the 144 cell pixels, grip counts those the cache changed from before and shown counts
    // screen pixels matching the cache.
    for (int j = y; j < y + 12; ++j)
        for (int i = x; i < x + 12; ++i) {
            grip += drawn.At(i, j) != before.At(i, j);
            shown += screen.At(i, j) == drawn.At(i, j);
        }
    // More than 20 changed pixels shows the grip was drawn; all 144 must then match on screen.
    ASSERT_GT(grip, 20) << "the cache surface has the grip";
    EXPECT_EQ(shown, 144) << "and so has the screen";
}

// A window never attached is refused and gets no size properties or thick frame. So are a null
// handle and a frame destroyed after attaching.
TEST(SetSizable, AnUnregisteredWindowIsRefusedAndLeftAlone) {
    orvia::OrviaSkin* skin = orvia::g_skin;
    harness::TestWindow plain({.style = WS_POPUP | WS_SYSMENU});
    EXPECT_FALSE(orvia::Skin(skin).SetSizable(plain, std::nullopt, std::nullopt));
    EXPECT_FALSE(orvia::Skin(skin).SetSizable(nullptr, 200, 200));
    EXPECT_EQ(GetPropA(plain, prop::kSizeBox), nullptr);
    EXPECT_EQ(GetPropA(plain, prop::kMinWidth), nullptr);
    EXPECT_FALSE(GetWindowLongPtrW(plain, GWL_STYLE) & WS_THICKFRAME);

    harness::SkinnedFrame frame;
    HWND gone = frame.hwnd();
    frame.Destroy();
    EXPECT_FALSE(orvia::Skin(skin).SetSizable(gone, std::nullopt, std::nullopt)) << "a destroyed frame";
}

}  // namespace
