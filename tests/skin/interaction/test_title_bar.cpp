// The frame's caption band behaves as a title bar: the window menu from a
// right-click or the caption icon, the keyboard's Alt+Space and Alt+F4, and
// double-clicks also on windows whose class reports none.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "skin/frame/registry.h"
#include "skin/interaction/interaction.h"
#include "skin/object/orvia_skin.h"
#include "skin/render/render.h"
#include "tests/skin/interaction/interaction_util.h"

namespace {

using namespace interaction_test;
using orvia::FrameRecord;

harness::AttachArgs Buttons(bool maximizeBox, bool sizable) {
    harness::AttachArgs a;
    a.minimizeBox = true;
    a.maximizeBox = maximizeBox;
    a.helpButton = true;
    a.sizable = sizable;
    return a;
}

constexpr UINT kEntries[] = {SC_RESTORE, SC_MOVE, SC_SIZE, SC_MINIMIZE, SC_MAXIMIZE, SC_CLOSE};

// What the user saw of the window menu while it was open.
struct SeenMenu {
    bool open = false;
    RECT rect{};
    std::map<UINT, bool> enabled;
};

// The menu shown in the open menu window.
HMENU ShownMenu() {
    HWND window = OpenMenuWindow();
    return window ? reinterpret_cast<HMENU>(SendMessageW(window, MN_GETHMENU, 0, 0)) : nullptr;
}

SeenMenu Look() {
    SeenMenu seen;
    HWND window = OpenMenuWindow();
    HMENU menu = ShownMenu();
    seen.open = window && menu;
    if (!seen.open) return seen;
    GetWindowRect(window, &seen.rect);
    for (UINT entry : kEntries) {
        const UINT state = GetMenuState(menu, entry, MF_BYCOMMAND);
        seen.enabled[entry] = state != static_cast<UINT>(-1) && (state & (MF_GRAYED | MF_DISABLED)) == 0;
    }
    return seen;
}

// Looks at the menu that `open` leads to, then closes it.  Waits at most
// `patience` milliseconds for one to open.
SeenMenu SeeAndClose(const std::function<void()>& open, DWORD patience = 2000) {
    SeenMenu seen;
    DuringLoop during([&] {
        if (!OpenMenuWindow()) return false;
        seen = Look();
        EndMenu();
        return true;
    });
    open();
    for (DWORD waited = 0; !seen.open && waited < patience; waited += 20) harness::PumpFor(20);
    harness::PumpMessages();
    return seen;
}

std::string Entries(const SeenMenu& m) {
    std::string out;
    const char* names[] = {"Restore", "Move", "Size", "Minimize", "Maximize", "Close"};
    for (std::size_t i = 0; i < std::size(kEntries); ++i)
        if (m.enabled.count(kEntries[i]) && m.enabled.at(kEntries[i])) out += std::string(names[i]) + " ";
    return out;
}

POINT Screen(HWND window, int x, int y) {
    POINT p{x, y};
    ClientToScreen(window, &p);
    return p;
}

class TitleBar : public ::testing::Test {
protected:
    void SetUp() override { PassedOn().clear(); }
};

// Releasing the right button on the caption band outside the items opens
// the window menu at the pointer; its entries follow the frame, not the
// window's styles (a sizable frame has no WS_THICKFRAME, every frame has
// WS_MINIMIZEBOX).
TEST_F(TitleBar, ARightClickOnTheCaptionOpensTheWindowMenu) {
    struct Case {
        const char* name;
        bool pair, sizable, maximized;
        const char* entries;
    };
    const Case cases[] = {
        {"sizable, with Maximize", true, true, false, "Move Size Minimize Maximize Close "},
        {"the same, maximized", true, true, true, "Restore Minimize Close "},
        {"fixed, without Maximize", false, false, false, "Move Minimize Close "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        harness::SkinnedFrame frame(FrameOptions(Buttons(c.pair, c.sizable)));
        if (c.maximized) ShowWindow(frame, SW_MAXIMIZE);
        harness::PumpMessages();
        RestPointerInside(frame);
        harness::MessageRecorder recorder(frame);
        PassedOn().clear();
        const SeenMenu seen = SeeAndClose([&] { Mouse(frame, WM_RBUTTONUP, 150, 40); });
        ASSERT_TRUE(seen.open) << "no menu";
        const POINT at = Screen(frame, 150, 40);
        EXPECT_EQ(seen.rect.left, at.x);
        EXPECT_EQ(seen.rect.top, at.y);
        EXPECT_EQ(Entries(seen), c.entries);
        EXPECT_TRUE(recorder.Only({WM_SYSCOMMAND}).empty()) << "closed without a choice";
        EXPECT_TRUE(PassedOn().empty()) << "the frame kept the release";
    }
}

TEST_F(TitleBar, TheChosenEntryIsPostedAsASystemCommand) {
    harness::SkinnedFrame frame(FrameOptions(Buttons(true, false)));
    RestPointerInside(frame);
    harness::MessageRecorder recorder(frame);
    DuringLoop during([&] {
        HMENU shown = ShownMenu();
        if (!shown) return false;
        for (int i = 0; i < GetMenuItemCount(shown); ++i) {
            if (GetMenuItemID(shown, i) != SC_MINIMIZE) continue;
            RECT item{};
            GetMenuItemRect(nullptr, shown, static_cast<UINT>(i), &item);
            harness::SendMouse(MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE, (item.left + item.right) / 2,
                               (item.top + item.bottom) / 2);
            harness::SendMouse(MOUSEEVENTF_LEFTDOWN);
            harness::SendMouse(MOUSEEVENTF_LEFTUP);
        }
        return true;
    });
    Mouse(frame, WM_RBUTTONUP, 150, 40);
    for (int waited = 0; !IsIconic(frame) && waited < 2000; waited += 20) harness::PumpFor(20);
    EXPECT_EQ(harness::CompareMessages(recorder.Only({WM_SYSCOMMAND}), {{WM_SYSCOMMAND, SC_MINIMIZE, 0}}), "");
    EXPECT_TRUE(IsIconic(frame));
    EXPECT_EQ(GetPropA(frame, "Orvia_bMinimize"), reinterpret_cast<HANDLE>(1)) << "the frame's own handling ran";
}

TEST_F(TitleBar, ARightClickElsewhereIsTheWindowsOwn) {
    harness::SkinnedFrame frame(FrameOptions(Buttons(true, false)));
    RestPointerInside(frame);
    const FrameRecord* record = frame.record();
    const POINT close = CentreOf(*record, 1);
    const POINT status = CentreOf(*record, record->nStatusItem);
    const POINT points[] = {close, {150, 80}, {150, 150}, status, {150, 295}};
    for (const POINT& p : points) {
        PassedOn().clear();
        // Handled within the posting's pump: a menu would be open by its end.
        const SeenMenu seen = SeeAndClose([&] { Mouse(frame, WM_RBUTTONUP, p.x, p.y); }, 100);
        EXPECT_FALSE(seen.open) << p.x << "," << p.y;
        EXPECT_EQ(PassedOn().size(), 1u) << p.x << "," << p.y << ": passed on";
    }
}

// As on a system title bar, the caption icon opens the window menu below
// itself; a press there drags nothing.
TEST_F(TitleBar, ThePressOnTheCaptionIconOpensTheWindowMenuBelowIt) {
    harness::SkinnedFrame frame(FrameOptions(Buttons(true, false)));
    RestPointerInside(frame);
    ASSERT_NE(orvia::CaptionIcon(frame), nullptr) << "the frame draws the program icon";
    Interceptor catcher(frame, {WM_NCLBUTTONDOWN});
    const SeenMenu seen = SeeAndClose([&] {
        Mouse(frame, WM_LBUTTONDOWN, 12, 10, MK_LBUTTON);
        Mouse(frame, WM_LBUTTONUP, 12, 10);
    });
    ASSERT_TRUE(seen.open);
    const POINT below = Screen(frame, 8, 22);
    EXPECT_EQ(seen.rect.left, below.x);
    EXPECT_EQ(seen.rect.top, below.y);
    EXPECT_TRUE(catcher.caught().empty()) << "the icon started a drag";

    // Next to the icon the caption band drags as before.
    Mouse(frame, WM_LBUTTONDOWN, 30, 10, MK_LBUTTON);
    EXPECT_EQ(harness::CompareMessages(catcher.caught(), {{WM_NCLBUTTONDOWN, HTCAPTION, 0}}), "");
}

// A real double-click, the first press of which opens the menu: the second
// closes the menu and the window, whether or not the class reports
// double-clicks.
TEST_F(TitleBar, DoubleClickingTheCaptionIconCloses) {
    for (const wchar_t* className : {OwnClass(), OwnClassWithoutDoubleClicks()}) {
        harness::SkinnedFrame frame(FrameOptions(Buttons(true, false), {100, 100, 500, 400}, className));
        const HWND window = frame.hwnd();
        RestPointerInside(window);
        const POINT icon = Screen(window, 14, 12);
        harness::SendMouse(MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE, icon.x, icon.y);
        harness::PumpFor(30);
        // The first press opens the menu; one still open after the second
        // press would be a fault, closed here so that the test goes on.
        bool menuLeftOpen = false;
        const DWORD start = GetTickCount();
        DuringLoop safety([&] {
            if (GetTickCount() - start < 1000) return false;
            menuLeftOpen = OpenMenuWindow() != nullptr;
            EndMenu();
            return true;
        });
        harness::SendMouse(MOUSEEVENTF_LEFTDOWN);
        harness::SendMouse(MOUSEEVENTF_LEFTUP);
        harness::SendMouse(MOUSEEVENTF_LEFTDOWN);
        harness::SendMouse(MOUSEEVENTF_LEFTUP);
        for (int waited = 0; IsWindow(window) && waited < 1000; waited += 50) harness::PumpFor(50);
        EXPECT_FALSE(IsWindow(window)) << (className == OwnClass() ? "with" : "without") << " CS_DBLCLKS";
        EXPECT_FALSE(menuLeftOpen) << "the second click left a menu open";
    }
}

// The keyboard's ways to the window menu and to closing keep working on a
// frame without a system caption.
TEST_F(TitleBar, AltSpaceOpensTheWindowMenuAndAltF4Closes) {
    // Sizable without the Maximize button: the system would take the entries
    // from the styles (no WS_THICKFRAME, so no Size) and get both wrong.
    harness::SkinnedFrame frame(FrameOptions(Buttons(false, true)));
    const HWND window = frame.hwnd();
    SetForegroundWindow(window);
    SetFocus(window);
    harness::PumpMessages();
    ASSERT_EQ(GetFocus(), window);
    harness::MessageRecorder recorder(window);
    const SeenMenu seen = SeeAndClose([] { harness::PressKeys({VK_MENU, VK_SPACE}); });
    EXPECT_TRUE(seen.open) << "Alt+Space opened no menu";
    EXPECT_EQ(Entries(seen), "Move Size Minimize Close ");
    const POINT below = Screen(window, 8, 22);  // below the caption icon, as from a click on it
    EXPECT_EQ(seen.rect.left, below.x);
    EXPECT_EQ(seen.rect.top, below.y);
    const auto commands = recorder.Only({WM_SYSCOMMAND});
    ASSERT_FALSE(commands.empty());
    EXPECT_EQ(commands.front().wParam & 0xFFF0, static_cast<WPARAM>(SC_KEYMENU));
    EXPECT_TRUE(IsWindow(window));

    SetForegroundWindow(window);
    SetFocus(window);
    harness::PumpMessages();
    harness::PressKeys({VK_MENU, VK_F4});
    for (int waited = 0; IsWindow(window) && waited < 1000; waited += 50) harness::PumpFor(50);
    EXPECT_FALSE(IsWindow(window)) << "Alt+F4 did not close the frame";
}

// Without CS_DBLCLKS the system reports a double-click as a second press.
// The frame recognises it itself: close in time and place, on the same
// window; the second press never drags.  Presses are posted here, each at
// the time of its posting; the drags they start are caught.
TEST_F(TitleBar, AFrameWhoseClassReportsNoDoubleClicksStillGetsThem) {
    struct Press {
        int x, y;
        DWORD pauseBefore;  // milliseconds
    };
    struct Case {
        const char* name;
        const wchar_t* className;
        bool pair;
        std::vector<Press> presses;
        std::size_t drags;
        std::vector<WPARAM> commands;
    };
    const DWORD late = GetDoubleClickTime() + 60;
    const int box = GetSystemMetrics(SM_CXDOUBLECLK);
    const Case cases[] = {
        {"two presses on the caption band", OwnClassWithoutDoubleClicks(), true, {{150, 40, 0}, {150, 40, 0}}, 1,
         {SC_MAXIMIZE}},
        {"on the status band, a pixel apart", OwnClassWithoutDoubleClicks(), true, {{150, 290, 0}, {150, 291, 0}}, 1,
         {SC_MAXIMIZE}},
        {"too far apart", OwnClassWithoutDoubleClicks(), true, {{150, 40, 0}, {150 + box, 40, 0}}, 2, {}},
        {"too late", OwnClassWithoutDoubleClicks(), true, {{150, 40, 0}, {150, 40, late}}, 2, {}},
        {"without the Maximize button: no toggle, and still no drag", OwnClassWithoutDoubleClicks(), false,
         {{150, 40, 0}, {150, 40, 0}}, 1, {}},
        {"a third press starts anew", OwnClassWithoutDoubleClicks(), false,
         {{150, 40, 0}, {150, 40, 0}, {150, 40, 0}}, 2, {}},
        {"a class with CS_DBLCLKS is left to the system", OwnClass(), true, {{150, 40, 0}, {150, 40, 0}}, 2, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        harness::SkinnedFrame frame(FrameOptions(Buttons(c.pair, false), {100, 100, 500, 400}, c.className));
        RestPointerInside(frame);
        const ULONG_PTR classStyle = GetClassLongPtrW(frame, GCL_STYLE);
        harness::MessageRecorder recorder(frame);
        Interceptor catcher(frame, {WM_NCLBUTTONDOWN});
        for (const Press& p : c.presses) {
            if (p.pauseBefore) Sleep(p.pauseBefore);
            Mouse(frame, WM_LBUTTONDOWN, p.x, p.y, MK_LBUTTON);
            Mouse(frame, WM_LBUTTONUP, p.x, p.y);
        }
        EXPECT_EQ(catcher.caught().size(), c.drags);
        std::vector<harness::ExpectedMessage> expected;
        for (WPARAM command : c.commands) expected.push_back({WM_SYSCOMMAND, command, 0});
        EXPECT_EQ(harness::CompareMessages(recorder.Only({WM_SYSCOMMAND}), expected), "");
        EXPECT_EQ(GetClassLongPtrW(frame, GCL_STYLE), classStyle) << "the class style was changed";
    }
}

int g_helpCalls = 0;
void WINAPI CountHelpCall(std::int32_t, std::int32_t, std::int32_t) { ++g_helpCalls; }

// A second press on an item is a press like any other: both clicks count.
TEST_F(TitleBar, TwoQuickClicksOnAButtonAreTwoClicks) {
    int& calls = g_helpCalls;
    calls = 0;
    harness::SkinnedFrame frame(
        FrameOptions(Buttons(true, false), {100, 100, 500, 400}, OwnClassWithoutDoubleClicks()));
    RestPointerInside(frame);
    orvia::Skin(orvia::g_skin).SetHelpClickRoutine(frame, CountHelpCall);
    const FrameRecord* record = frame.record();
    std::int32_t helpIndex = 0;
    for (const orvia::FrameItem& item : record->Items)
        if (item.nKind == orvia::kItemCaptionButton && item.nId == orvia::kButtonHelp) helpIndex = item.nIndex;
    ASSERT_NE(helpIndex, 0);
    const POINT help = CentreOf(*record, helpIndex);
    Click(frame, help.x, help.y);
    Click(frame, help.x, help.y);
    EXPECT_EQ(calls, 2);
    EXPECT_FALSE(IsZoomed(frame));
}

// A real double-click on the caption band of a frame whose class reports
// none: the first press runs the system's move loop, the second maximizes.
TEST_F(TitleBar, ARealDoubleClickOnTheCaptionMaximizesAFrameWithoutDoubleClicks) {
    harness::SkinnedFrame frame(
        FrameOptions(Buttons(true, false), {100, 100, 500, 400}, OwnClassWithoutDoubleClicks()));
    RestPointerInside(frame);
    const POINT band = Screen(frame, 150, 40);
    harness::SendMouse(MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE, band.x, band.y);
    harness::PumpFor(30);
    harness::SendMouse(MOUSEEVENTF_LEFTDOWN);
    harness::SendMouse(MOUSEEVENTF_LEFTUP);
    harness::SendMouse(MOUSEEVENTF_LEFTDOWN);
    harness::SendMouse(MOUSEEVENTF_LEFTUP);
    for (int waited = 0; !IsZoomed(frame) && waited < 1000; waited += 50) harness::PumpFor(50);
    EXPECT_TRUE(IsZoomed(frame));
}

}  // namespace
