/*
 * Tests the forms layer. LoadWindow builds a top-level window from a WindowLayout: position,
 * caption, style, named controls placed in named parents, and popup menus whose items run
 * handlers. WindowHandle, ControlHandle, BrowserControl and MenuHandle find those windows,
 * controls and menus by name until DestroyFormWindow. Handlers record into the globals g_chosen
 * and g_documents, which SetUp clears after initialising the layer again. Other tests check that
 * RunMessageLoop ends with the start window and runs the OnExit handlers once, that it offers
 * browser keys to the control before dispatching them, and that a window restores its last focused
 * control when activated again.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "browser/web_browser_host.h"
#include "forms/form_layer.h"
#include "tests/browser/browser_probe.h"
#include "tests/browser/stand_in_control.h"
#include "tests/forms/menu_probe.h"
#include "tests/forms/placement.h"
#include "tests/harness/harness.h"

namespace {

// Name, x, y, width, height, caption and style. WS_VISIBLE makes LoadWindow show the window after
// its created handler has run.
const forms::WindowLayout kLayout = {L"Sample", 60, 70, 300, 200, L"Sample caption", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0};

// The menu item handlers append 1 or 2 in the order they run; the browser handler counts finished
// documents.
std::vector<int> g_chosen;
int g_documents = 0;

// A window like a page that holds a browser: a container, the browser in it
// at a negative offset, a control whose parent does not exist, and a menu.
forms::WindowLayout PageLayout() {
    // No WS_VISIBLE, so the window stays hidden. "web" sits in "box" at the same cropped place as
    // the host tests use. "orphan" names a parent that is no control, so it is not created. The
    // menu texts are read back with ItemTexts.
    return {
        L"Page", 30, 40, 508, 355, L"", WS_POPUP | WS_CLIPCHILDREN, 0,
        {
            {L"box", forms::ControlKind::Container, nullptr, -8, 0, 512, 304},
            {L"web", forms::ControlKind::Browser, L"box", -144, -32, 840, 448, L"about:blank", [] { ++g_documents; }},
            {L"orphan", forms::ControlKind::Container, L"nowhere", 0, 0, 10, 10},
            {L"inner", forms::ControlKind::Container, L"box", 10, 10, 50, 50},
        },
        {
            {L"menu", {{L"第一项", [] { g_chosen.push_back(1); }}, {L"第二项", [] { g_chosen.push_back(2); }}}},
        },
    };
}

using test_place::ExpectPlace;

// Reads each item's text by position, truncated to 63 characters.
std::vector<std::wstring> ItemTexts(HMENU menu) {
    std::vector<std::wstring> texts;
    for (int i = 0; i < GetMenuItemCount(menu); ++i) {
        wchar_t text[64] = {};
        GetMenuStringW(menu, i, text, 64, MF_BYPOSITION);
        texts.push_back(text);
    }
    return texts;
}

class FormLayer : public ::testing::Test {
protected:
    // Each test starts from a freshly initialised layer and empty globals, since handlers from
    // earlier tests append to them.
    void SetUp() override {
        ASSERT_TRUE(forms::Initialise(GetModuleHandleW(nullptr)));
        g_chosen.clear();
        g_documents = 0;
    }
};

TEST_F(FormLayer, LoadsTheLayoutAndRunsCreatedBeforeShowing) {
    bool visibleInHandler = true;
    HWND inHandler = nullptr;
    // The last argument false means this is not the start window that ends RunMessageLoop.
    HWND w = forms::LoadWindow(kLayout, [&](HWND h) {
        inHandler = h;
        visibleInHandler = IsWindowVisible(h);
    }, false);
    ASSERT_TRUE(w);
    EXPECT_EQ(inHandler, w);
    EXPECT_FALSE(visibleInHandler);
    EXPECT_TRUE(IsWindowVisible(w));
    ExpectPlace(w, nullptr, 60, 70, 300, 200);
    wchar_t text[64] = {};
    GetWindowTextW(w, text, 64);
    EXPECT_STREQ(text, L"Sample caption");
    EXPECT_TRUE(IsWindowUnicode(w));
    // Windows are found by layout name; a null or unknown name gives null, and so does a window
    // that has been destroyed.
    EXPECT_EQ(forms::WindowHandle(L"Sample"), w);
    EXPECT_EQ(forms::WindowHandle(L"Nothing"), nullptr);
    EXPECT_EQ(forms::WindowHandle(nullptr), nullptr);
    forms::DestroyFormWindow(w);
    EXPECT_EQ(forms::WindowHandle(L"Sample"), nullptr);
    forms::DestroyFormWindow(w);  // already gone: nothing happens
}

TEST_F(FormLayer, AHandlerThatDestroysTheWindowLeavesNothingShown) {
    // If the created handler destroys the window, LoadWindow returns null and the name is no
    // longer registered.
    HWND w = forms::LoadWindow(kLayout, [](HWND h) { DestroyWindow(h); }, false);
    EXPECT_EQ(w, nullptr);
    EXPECT_EQ(forms::WindowHandle(L"Sample"), nullptr);
}

TEST_F(FormLayer, PlacesControlsInTheirParentsAndGivesThemByName) {
    HWND w = forms::LoadWindow(PageLayout(), nullptr, false);
    ASSERT_TRUE(w);
    EXPECT_FALSE(IsWindowVisible(w)) << "loaded hidden without WS_VISIBLE";
    ExpectPlace(w, nullptr, 30, 40, 508, 355);

    HWND box = forms::ControlHandle(w, L"box");
    ASSERT_TRUE(box);
    EXPECT_EQ(GetParent(box), w);
    EXPECT_TRUE(IsWindowUnicode(box));
    // The negative x offset is kept relative to the parent, not clamped.
    ExpectPlace(box, w, -8, 0, 512, 304);

    HWND web = forms::ControlHandle(w, L"web");
    ASSERT_TRUE(web);
    EXPECT_EQ(GetParent(web), box);
    ExpectPlace(web, box, -144, -32, 840, 448);
    ASSERT_TRUE(forms::BrowserControl(w, L"web"));
    EXPECT_EQ(forms::BrowserControl(w, L"web")->window(), web);

    EXPECT_EQ(GetParent(forms::ControlHandle(w, L"inner")), box);
    EXPECT_EQ(forms::ControlHandle(w, L"orphan"), nullptr) << "its parent is no control of the window";

    struct Unknown {
        HWND window;
        const wchar_t* control;
    };
    // An unknown name, a null name and a null window each give null from both lookups.
    for (const Unknown& u : {Unknown{w, L"none"}, Unknown{w, nullptr}, Unknown{nullptr, L"box"}}) {
        EXPECT_EQ(forms::ControlHandle(u.window, u.control), nullptr);
        EXPECT_EQ(forms::BrowserControl(u.window, u.control), nullptr);
    }
    EXPECT_EQ(forms::BrowserControl(w, L"box"), nullptr) << "a container is no browser";

    forms::DestroyFormWindow(w);
    // Destroying the form takes the browser's window and the name lookups with it.
    EXPECT_FALSE(IsWindow(web));
    EXPECT_EQ(forms::ControlHandle(w, L"box"), nullptr);
}

TEST_F(FormLayer, KeepsMenusAsPopupsNotAsAMenuBar) {
    HWND w = forms::LoadWindow(PageLayout(), nullptr, false);
    ASSERT_TRUE(w);
    EXPECT_EQ(GetMenu(w), nullptr);
    HMENU menu = forms::MenuHandle(w, L"menu");
    ASSERT_TRUE(IsMenu(menu));
    EXPECT_EQ(ItemTexts(menu), (std::vector<std::wstring>{L"第一项", L"第二项"}));
    EXPECT_EQ(forms::MenuHandle(w, L"none"), nullptr);
    EXPECT_EQ(forms::MenuHandle(w, nullptr), nullptr);
    EXPECT_EQ(forms::MenuHandle(nullptr, L"menu"), nullptr);
    forms::DestroyFormWindow(w);
    EXPECT_FALSE(IsMenu(menu)) << "the menu goes with its window";
}

TEST_F(FormLayer, PopsUpAMenuWithItsCornerAtThePointAndRunsTheChosenItem) {
    HWND w = forms::LoadWindow(PageLayout(), nullptr, false);
    ASSERT_TRUE(w);

    // The watch records the next menu while PopUpMenu is tracking it and, with no keys given,
    // closes it with Esc.
    UINT_PTR timer = test_menu::WatchNextMenu();
    EXPECT_TRUE(forms::PopUpMenu(w, L"menu", {200, 150}));
    KillTimer(nullptr, timer);
    const test_menu::Seen seen = test_menu::LastSeen();
    ASSERT_TRUE(seen.open);
    // The menu's top-left corner is at the point passed to PopUpMenu.
    EXPECT_EQ(seen.rect.left, 200);
    EXPECT_EQ(seen.rect.top, 150);
    EXPECT_EQ(seen.menu, forms::MenuHandle(w, L"menu"));
    // Delivers anything the menu posted; since nothing was chosen, no handler runs.
    harness::PumpMessages();
    EXPECT_TRUE(g_chosen.empty()) << "closed with Esc: nothing chosen";

    // The first Down selects item one and the second selects item two; Return chooses it, so
    // handler 2 runs once.
    timer = test_menu::WatchNextMenu({VK_DOWN, VK_DOWN, VK_RETURN});
    EXPECT_TRUE(forms::PopUpMenu(w, L"menu", {210, 160}));
    KillTimer(nullptr, timer);
    harness::PumpMessages();
    EXPECT_EQ(g_chosen, (std::vector<int>{2}));

    // Commands that are no item of the window's menus run nothing.
    SendMessageW(w, WM_COMMAND, MAKEWPARAM(9999, 0), 0);
    SendMessageW(w, WM_COMMAND, MAKEWPARAM(GetMenuItemID(forms::MenuHandle(w, L"menu"), 0), 1), 0);
    EXPECT_EQ(g_chosen, (std::vector<int>{2}));

    // An unknown menu name or a null window returns false without showing anything.
    EXPECT_FALSE(forms::PopUpMenu(w, L"none", {200, 150}));
    EXPECT_FALSE(forms::PopUpMenu(nullptr, L"menu", {200, 150}));
    forms::DestroyFormWindow(w);
}

TEST_F(FormLayer, ABrowserReportsEveryFinishedDocumentToItsHandler) {
    HWND w = forms::LoadWindow(PageLayout(), nullptr, false);
    ASSERT_TRUE(w);
    browser::WebBrowserHost* web = forms::BrowserControl(w, L"web");
    ASSERT_TRUE(web);
    // Each delivery reaches the layout's "web" handler, so the count goes to 2.
    ASSERT_TRUE(test_browser::DeliverDocumentComplete(web->browser()));
    ASSERT_TRUE(test_browser::DeliverDocumentComplete(web->browser()));
    EXPECT_EQ(g_documents, 2);
    forms::DestroyFormWindow(w);
}

// Closes one window per tick of a thread timer, from inside the running
// loop, and notes after each tick whether the loop is still running.
struct Closer {
    // windows are closed in list order; next indexes the one to close at the next tick;
    // loopRanOnAfterClose gains one entry for each tick after the first.
    std::vector<HWND> windows;
    std::size_t next = 0;
    std::vector<bool> loopRanOnAfterClose;
};
Closer g_closer;

// Trace with two windows: tick 1 posts WM_CLOSE to other. Tick 2 records one entry and closes
// start. A tick 3 would record a second entry, so a size of 1 shows the loop ended with start.
void CALLBACK CloseNext(HWND, UINT, UINT_PTR timer, DWORD) {
    if (g_closer.next > 0) g_closer.loopRanOnAfterClose.push_back(true);
    if (g_closer.next == g_closer.windows.size()) {
        KillTimer(nullptr, timer);
        return;
    }
    PostMessageW(g_closer.windows[g_closer.next++], WM_CLOSE, 0, 0);
}

TEST_F(FormLayer, LoopEndsWithTheStartWindowAndRunsExitHandlersOnceInOrder) {
    std::vector<int> order;
    // This window is never closed by the timer; the loop must destroy it before the exit handlers
    // run.
    HWND leftOpen = forms::LoadWindow(PageLayout(), nullptr, false);
    bool leftOpenGoneAtExit = false;
    // Exit handlers run in the order they were registered.
    forms::OnExit([&] {
        order.push_back(1);
        leftOpenGoneAtExit = !IsWindow(leftOpen) && !forms::WindowHandle(L"Page");
    });
    forms::OnExit([&] { order.push_back(2); });
    // true marks the start window, whose closing ends RunMessageLoop.
    HWND start = forms::LoadWindow(kLayout, nullptr, true);
    HWND other = forms::LoadWindow({L"Other", 0, 0, 100, 100, L"", WS_OVERLAPPED, 0}, nullptr, false);
    ASSERT_TRUE(start && other && leftOpen);
    // Another window closing inside the loop does not end it; the start window's closing does.
    g_closer = Closer{};
    g_closer.windows = {other, start};
    // A thread timer with no window: the loop dispatches it every 30 ms.
    const UINT_PTR timer = SetTimer(nullptr, 0, 30, CloseNext);
    EXPECT_EQ(forms::RunMessageLoop(), 0);
    KillTimer(nullptr, timer);
    EXPECT_EQ(g_closer.next, 2u);
    EXPECT_EQ(g_closer.loopRanOnAfterClose.size(), 1u) << "the loop ran on after the other window closed, and ended "
                                                          "with the start window";
    EXPECT_EQ(order, (std::vector<int>{1, 2}));
    EXPECT_FALSE(IsWindow(start));
    EXPECT_FALSE(IsWindow(other));
    EXPECT_TRUE(leftOpenGoneAtExit) << "windows still open go before the exit handlers run";
    // Handlers ran once: a later loop runs none of them again.
    HWND again = forms::LoadWindow(kLayout, nullptr, true);
    PostMessageW(again, WM_CLOSE, 0, 0);
    forms::RunMessageLoop();
    EXPECT_EQ(order.size(), 2u);
}

TEST_F(FormLayer, ControlIdsAndMenuCommandsNeverMeet) {
    HWND w = forms::LoadWindow(PageLayout(), nullptr, false);
    ASSERT_TRUE(w);
    HMENU menu = forms::MenuHandle(w, L"menu");
    for (const wchar_t* name : {L"box", L"inner"}) {
        // Each control gets a nonzero id that differs from every menu item id; a WM_COMMAND
        // carrying that id with lParam 0 still runs no menu handler.
        const UINT id = static_cast<UINT>(GetDlgCtrlID(forms::ControlHandle(w, name)));
        ASSERT_NE(id, 0u) << "controls have ids";
        for (int i = 0; i < GetMenuItemCount(menu); ++i) EXPECT_NE(id, GetMenuItemID(menu, i));
        // A control's notification with no window in lParam is still no menu choice.
        SendMessageW(w, WM_COMMAND, MAKEWPARAM(id, 0), 0);
    }
    EXPECT_TRUE(g_chosen.empty());
    forms::DestroyFormWindow(w);
}

// A visible window with two controls that can hold the focus.
const forms::WindowLayout kFocusLayout = {
    L"Focus", 40, 40, 300, 200, L"Focus", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0,
    {
        {L"box", forms::ControlKind::Container, nullptr, 0, 0, 200, 100},
        {L"inner", forms::ControlKind::Container, L"box", 10, 10, 50, 50},
    },
};

TEST_F(FormLayer, AWindowActivatedAgainGivesTheFocusBackToTheControlThatHadIt) {
    HWND w = forms::LoadWindow(kFocusLayout, nullptr, false);
    ASSERT_TRUE(w);
    HWND inner = forms::ControlHandle(w, L"inner");
    SetForegroundWindow(w);
    SetFocus(inner);
    // TestWindow's default window, used here as a window of another program to switch to.
    harness::TestWindow elsewhere;  // Alt+Tab to another program's window, then back
    SetActiveWindow(elsewhere);
    EXPECT_EQ(GetFocus(), elsewhere.hwnd());
    SetActiveWindow(w);
    EXPECT_EQ(GetFocus(), inner) << "not the top-level window";

    // The user moves the focus; the last one wins.
    HWND box = forms::ControlHandle(w, L"box");
    SetFocus(box);
    SetActiveWindow(elsewhere);
    SetActiveWindow(w);
    EXPECT_EQ(GetFocus(), box);

    // A control that has gone leaves the focus to the window itself.
    SetFocus(inner);
    SetActiveWindow(elsewhere);
    // inner is destroyed while the window is inactive, so activation gives the focus to the window
    // itself.
    DestroyWindow(inner);
    SetActiveWindow(w);
    EXPECT_EQ(GetFocus(), w);
    forms::DestroyFormWindow(w);
}

TEST_F(FormLayer, AControlGivenTheFocusInTheCreatedHandlerHasItOnceTheWindowShows) {
    // FocusControl is called while the window is still hidden; it takes effect once the window is
    // shown and active.
    HWND w = forms::LoadWindow(kFocusLayout, [](HWND h) { forms::FocusControl(h, L"inner"); }, false);
    ASSERT_TRUE(w);
    // Lets the showing and activation messages settle before the checks.
    harness::PumpMessages();
    EXPECT_EQ(GetActiveWindow(), w);
    EXPECT_EQ(GetFocus(), forms::ControlHandle(w, L"inner"));
    harness::TestWindow elsewhere;
    SetActiveWindow(elsewhere);
    SetActiveWindow(w);
    EXPECT_EQ(GetFocus(), forms::ControlHandle(w, L"inner"));

    forms::FocusControl(w, L"none");  // unknown: nothing changes
    // A null window is ignored as well.
    forms::FocusControl(nullptr, L"inner");
    EXPECT_EQ(GetFocus(), forms::ControlHandle(w, L"inner"));
    forms::DestroyFormWindow(w);
}

// The loop offers keys typed into a browser's windows to the control first;
// the control here handles the paste key and Tab, as a page with a text field
// does, and leaves F5 to its windows.  Keys for other windows are not offered.
TEST_F(FormLayer, TheLoopOffersKeysForABrowserToItAndDispatchesOnlyWhatItLeaves) {
    test_browser::StandInScope scope;
    // Under the scope, the layout's browser is a StandInControl; as the start window, w ends the
    // loop when it closes.
    HWND w = forms::LoadWindow(PageLayout(), nullptr, true);
    ASSERT_TRUE(w);
    test_browser::StandInControl* control = scope.last();
    ASSERT_TRUE(control);
    ASSERT_EQ(forms::ControlHandle(w, L"web"), control->window);
    control->handledKeys = {'V', VK_TAB};
    HWND page = control->document;
    HWND box = forms::ControlHandle(w, L"box");
    harness::MessageRecorder pageSaw(page);
    harness::MessageRecorder boxSaw(box);

    const std::pair<HWND, WPARAM> keys[] = {{page, 'V'}, {page, VK_F5}, {page, VK_TAB}, {box, 'V'}};
    // Four key-downs with a repeat count of 1, then WM_CLOSE, are all queued before the loop
    // starts, so they are processed in that order.
    for (auto [window, key] : keys) PostMessageW(window, WM_KEYDOWN, key, 1);
    PostMessageW(w, WM_CLOSE, 0, 0);
    forms::RunMessageLoop();

    const std::vector<test_browser::Offered> offered = {
        {page, WM_KEYDOWN, 'V'}, {page, WM_KEYDOWN, VK_F5}, {page, WM_KEYDOWN, VK_TAB}};
    // Only the three keys aimed at the page were offered; the key aimed at box was not.
    EXPECT_EQ(control->offered, offered);
    // Only filters each recording to WM_KEYDOWN. Of the page's keys, only F5, which the control
    // left, was dispatched; box got its 'V' as usual.
    EXPECT_EQ(harness::CompareMessages(pageSaw.Only({WM_KEYDOWN}), {{WM_KEYDOWN, VK_F5}}), "")
        << "handled keys are neither translated nor dispatched";
    EXPECT_EQ(harness::CompareMessages(boxSaw.Only({WM_KEYDOWN}), {{WM_KEYDOWN, 'V'}}), "");
}

}  // namespace
