// Switching pages from the keyboard: which key steps where (pure), and real
// key presses sent into frames, into windows inside their pages, into
// windows that keep Ctrl+Tab for themselves, and while menus, move loops and
// modal dialogs run.
#include <windows.h>
#include <commctrl.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "skin/access/page_keys.h"
#include "skin/frame/registry.h"
#include "tests/harness/harness.h"
#include "tests/skin/access/access_fixture.h"

namespace {

using namespace orvia;
using namespace access_test;

// Tabs as TabForStep sees them: which have a page window and which is selected.
struct TabSetup {
    bool page;
    bool selected;
};

// Builds a record whose first item is a close caption button, so the tabs get item indexes 2, 3, 4
// and so on in the order given. AddFrameItem's result is used as a 1-based index, so index - 1
// reaches the matching Items entry. With three tabs, the first tab is item 2 at left 5, and the
// last is item 4 at left 129.
FrameRecord Tabs(std::initializer_list<TabSetup> tabs) {
    FrameRecord r;
    AddFrameItem(r, kItemCaptionButton, kButtonClose, 355, 1, 40, 19, "");
    std::int32_t left = 5;
    for (const TabSetup& t : tabs) {
        const std::int32_t index = AddFrameItem(r, kItemPageTab, 0, left, 27, 60, 52, "t");
        // Each tab with a page gets its own non-null handle, such as 0x1002 for item 2. The tests
        // below only pass these handles to predicates that compare them against null.
        r.Items[static_cast<std::size_t>(index - 1)].hPage = t.page ? reinterpret_cast<HWND>(0x1000 + index) : nullptr;
        r.Items[static_cast<std::size_t>(index - 1)].bSelected = t.selected ? 1 : 0;
        left += 62;
    }
    return r;
}

// Each case gives the expected item index. In the first case, tab 2 is selected and tab 3 has no
// page, so kNext lands on tab 4. In the second case, kPrevious from tab 2 wraps round past the
// first tab to the last one, tab 4.
TEST(PageKeys, StepsWrapRoundAndSkipTabsWithoutAPage) {
    const auto hasPage = [](HWND page) { return page != nullptr; };
    struct Case {
        const char* what;
        FrameRecord record;
        PageStep step;
        std::int32_t tab;  // item index, -1 for none
    };
    const Case cases[] = {
        {"next skips the pageless tab", Tabs({{true, true}, {false, false}, {true, false}}), PageStep::kNext, 4},
        {"previous wraps to the last", Tabs({{true, true}, {false, false}, {true, false}}), PageStep::kPrevious, 4},
        {"next wraps to the first", Tabs({{true, false}, {true, false}, {true, true}}), PageStep::kNext, 2},
        {"previous from the middle", Tabs({{true, false}, {true, true}, {true, false}}), PageStep::kPrevious, 2},
        {"no other page", Tabs({{false, false}, {true, true}, {false, false}}), PageStep::kNext, -1},
        {"no tabs", Tabs({}), PageStep::kNext, -1},
        {"nothing selected: next is the first", Tabs({{true, false}, {true, false}}), PageStep::kNext, 2},
        {"nothing selected: previous is the last", Tabs({{true, false}, {true, false}}), PageStep::kPrevious, 3},
        {"the last selected tab is the current one", Tabs({{true, true}, {true, false}, {true, true}}), PageStep::kNext,
         3},
        {"no step", Tabs({{true, true}, {true, false}}), PageStep::kNone, -1},
    };
    // The case description is streamed into the failure message, so a failing row names itself.
    for (const Case& c : cases) EXPECT_EQ(TabForStep(c.record, c.step, hasPage), c.tab) << c.what;

    FrameRecord hidden = Tabs({{true, true}, {true, false}, {true, false}});
    // Items[2] is item index 3, the second tab. Hiding it makes kNext from tab 2 jump to tab 4
    // even though tab 3 has a page.
    hidden.Items[2].bVisible = 0;
    EXPECT_EQ(TabForStep(hidden, PageStep::kNext, hasPage), 4) << "a hidden tab is skipped";
    // With a predicate that accepts no page, no tab qualifies, even though every tab is visible.
    EXPECT_EQ(TabForStep(hidden, PageStep::kNext, [](HWND) { return false; }), -1);
}

// Ctrl+Tab and Ctrl+PageDown step forward, while Ctrl+Shift+Tab and Ctrl+PageUp step back. Alt
// with any of them gives kNone, as does Shift with PageDown, a missing Ctrl, or any other key.
TEST(PageKeys, OnlyControlTabAndControlPageKeysStep) {
    struct Case {
        WPARAM key;
        bool control, shift, alt;
        PageStep step;
    };
    const Case cases[] = {
        {VK_TAB, true, false, false, PageStep::kNext},  {VK_TAB, true, true, false, PageStep::kPrevious},
        {VK_NEXT, true, false, false, PageStep::kNext}, {VK_PRIOR, true, false, false, PageStep::kPrevious},
        {VK_TAB, false, false, false, PageStep::kNone}, {VK_TAB, false, true, false, PageStep::kNone},
        {VK_TAB, true, false, true, PageStep::kNone},   {VK_NEXT, false, false, false, PageStep::kNone},
        {VK_NEXT, true, true, false, PageStep::kNone},  {VK_PRIOR, true, false, true, PageStep::kNone},
        {'A', true, false, false, PageStep::kNone},     {VK_RIGHT, true, false, false, PageStep::kNone},
    };
    for (const Case& c : cases)
        EXPECT_EQ(PageKeyStep(c.key, c.control, c.shift, c.alt), c.step)
            << c.key << " ctrl " << c.control << " shift " << c.shift << " alt " << c.alt;
}

// A window keeps Ctrl+Tab when its dialog code has DLGC_WANTALLKEYS or DLGC_WANTTAB, or when its
// class is the tab control, matched without regard to case. The Internet Explorer_Server class
// gives false whatever its code, and a null class name gives false.
TEST(PageKeys, WindowsThatWantTabKeepControlTab) {
    EXPECT_FALSE(KeepsControlTab(L"Button", DLGC_BUTTON | DLGC_UNDEFPUSHBUTTON));
    EXPECT_FALSE(KeepsControlTab(L"Edit", DLGC_WANTCHARS | DLGC_HASSETSEL | DLGC_WANTARROWS));
    EXPECT_TRUE(KeepsControlTab(L"Edit", DLGC_WANTCHARS | DLGC_HASSETSEL | DLGC_WANTARROWS | DLGC_WANTALLKEYS));
    EXPECT_TRUE(KeepsControlTab(L"Custom", DLGC_WANTTAB));
    EXPECT_TRUE(KeepsControlTab(L"SysTabControl32", 0));
    EXPECT_TRUE(KeepsControlTab(L"systabcontrol32", 0));
    EXPECT_FALSE(KeepsControlTab(L"Internet Explorer_Server", DLGC_WANTALLKEYS | DLGC_WANTTAB))
        << "the web page's own keyboard handling comes after the frame's keys";
    EXPECT_FALSE(KeepsControlTab(nullptr, 0));
}

// --- Real key presses -------------------------------------------------------

// An application's message loop, with IsDialogMessage for `dialog` when
// given; `peekFirst` looks at each message without taking it before taking
// it, as some loops do (the keyboard hook then sees it twice).  Returns the
// keys of the key-downs seen at such looks.
std::vector<WPARAM> RunLoop(HWND dialog = nullptr, bool peekFirst = false, DWORD milliseconds = 80) {
    std::vector<WPARAM> looked;
    const DWORD end = GetTickCount() + milliseconds;
    MSG msg;
    // The signed difference keeps the deadline check correct when GetTickCount wraps past its
    // maximum.
    while (static_cast<LONG>(GetTickCount() - end) < 0) {
        if (peekFirst) {
            // PM_NOREMOVE leaves the message queued, so the same message is taken by the PM_REMOVE
            // call below.
            if (!PeekMessageW(&msg, nullptr, 0, 0, PM_NOREMOVE)) {
                Sleep(2);
                continue;
            }
            if (msg.message == WM_KEYDOWN) looked.push_back(msg.wParam);
        }
        if (!PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
            Sleep(2);
            continue;
        }
        // Messages that IsDialogMessage handles are neither translated nor dispatched again.
        if (dialog && IsDialogMessageW(dialog, &msg)) continue;
        TranslateMessage(&msg);
        DispatchMessageW(&msg);
    }
    return looked;
}

// Which tab routines ran, in order: one letter per tab.
std::string& Clicks() {
    // The log is shared by every test in the process, which is why SetUp clears it before each
    // test.
    static std::string clicks;
    return clicks;
}
// The three arguments are ignored; each routine only appends its tab's letter.
void WINAPI ClickA(std::int32_t, std::int32_t, std::int32_t) { Clicks() += 'A'; }
void WINAPI ClickB(std::int32_t, std::int32_t, std::int32_t) { Clicks() += 'B'; }
void WINAPI ClickC(std::int32_t, std::int32_t, std::int32_t) { Clicks() += 'C'; }

// Key-downs that reached a window's procedure.
std::vector<WPARAM>& KeysSeen() {
    static std::vector<WPARAM> keys;
    return keys;
}
// Records key-downs before default handling, so a test can tell which keys reached this window at
// all.
LRESULT CALLBACK KeyWatchingProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_KEYDOWN) KeysSeen().push_back(wParam);
    return DefWindowProcW(window, message, wParam, lParam);
}
// A stand-in for an embedded browser's document window, which asks for
// every key as a web page does.
LRESULT CALLBACK DocumentProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_GETDLGCODE) return DLGC_WANTALLKEYS | DLGC_WANTTAB | DLGC_WANTARROWS | DLGC_WANTCHARS;
    return KeyWatchingProc(window, message, wParam, lParam);
}

// Controls have no id and sit at x 10 with a fixed 120 by 24 size, so only y separates them inside
// a page.
HWND Control(const wchar_t* className, HWND parent, DWORD style, int y, const wchar_t* text = L"") {
    return CreateWindowW(className, text, WS_CHILD | WS_VISIBLE | style, 10, y, 120, 24, parent, nullptr, nullptr,
                         nullptr);
}

// A frame with three tabs: A and C have page windows, B has none.  Page A
// holds a button, a multi-line edit, a tab control and a web-page stand-in;
// page C a button.
class PageKeysOnFrames : public WithCom {
protected:
    // The order matters. COM comes first, then the common controls needed for WC_TABCONTROLW, then
    // the shared logs are cleared. Controls are created before AddPage registers their pages, and
    // each AddPage must return 1. Tab B is added with no page window. Page A is selected and the
    // messages are pumped before the focus is set. Every test starts from buttonA_ having the
    // focus.
    void SetUp() override {
        WithCom::SetUp();
        InitCommonControls();
        Clicks().clear();
        KeysSeen().clear();
        frame_.emplace(FullFrame());
        ASSERT_TRUE(frame_->attached());
        buttonA_ = Control(L"BUTTON", pageA_, WS_TABSTOP, 10, L"a");
        multiLine_ = Control(L"EDIT", pageA_, WS_TABSTOP | ES_MULTILINE | ES_WANTRETURN, 40);
        tabControl_ = Control(WC_TABCONTROLW, pageA_, WS_TABSTOP, 70);
        document_ = Control(harness::TestWindowClass(L"Internet Explorer_Server", DocumentProc), pageA_, 0, 100);
        buttonC_ = Control(L"BUTTON", pageC_, WS_TABSTOP, 10, L"c");
        ASSERT_EQ(AddPage(*frame_, "A", pageA_.hwnd(), &ClickA), 1);
        ASSERT_EQ(AddPage(*frame_, "B", std::nullopt, &ClickB), 1);
        ASSERT_EQ(AddPage(*frame_, "C", pageC_.hwnd(), &ClickC), 1);
        ASSERT_EQ(SelectPage(*frame_, "A"), 1);
        SetForegroundWindow(*frame_);
        harness::PumpMessages();
        SetFocus(buttonA_);
        ASSERT_EQ(GetFocus(), buttonA_);
    }
    void TearDown() override {
        // The frame is destroyed before WithCom::TearDown runs.
        frame_.reset();
        WithCom::TearDown();
    }
    HWND frame() const { return frame_->hwnd(); }
    bool Shows(HWND page) const { return IsWindowVisible(page) != FALSE; }

    // These members are declared before frame_, so they are constructed before it and destroyed
    // after it.
    harness::TestWindow pageA_{PageWindow()}, pageC_{PageWindow()};
    HWND buttonA_ = nullptr, multiLine_ = nullptr, tabControl_ = nullptr, document_ = nullptr, buttonC_ = nullptr;
    std::optional<harness::SkinnedFrame> frame_;
};

TEST_F(PageKeysOnFrames, KeysStepThroughThePagesAsClicksWould) {
    harness::MessageRecorder button(buttonA_);
    // From page A, Ctrl+Tab skips B, which has no page window, so only ClickC runs.
    harness::PressKeys({VK_CONTROL, VK_TAB});
    RunLoop();
    EXPECT_EQ(Clicks(), "C") << "B has no page window";
    EXPECT_TRUE(Shows(pageC_));
    EXPECT_FALSE(Shows(pageA_));
    EXPECT_EQ(GetFocus(), buttonC_) << "the focus goes to the new page's first tab stop";
    // Only Tab key-downs and characters are checked; the Ctrl key-down may still reach the button.
    for (const harness::RecordedMessage& m : button.Only({WM_KEYDOWN, WM_CHAR}))
        EXPECT_NE(m.wParam, WPARAM{VK_TAB}) << "the key the frame took reaches nobody: " << m.message;

    struct Step {
        std::initializer_list<WORD> keys;
        const char* clicks;
        HWND* focus;
    };
    // The expected clicks are cumulative. Each row adds one letter when the keys step, and repeats
    // the previous string when they must not.
    const Step steps[] = {
        {{VK_CONTROL, VK_TAB}, "CA", &buttonA_},             // wraps round
        {{VK_CONTROL, VK_SHIFT, VK_TAB}, "CAC", &buttonC_},  // backwards, wrapping
        {{VK_CONTROL, VK_NEXT}, "CACA", &buttonA_},
        {{VK_CONTROL, VK_PRIOR}, "CACAC", &buttonC_},
        {{VK_TAB}, "CACAC", &buttonC_},  // plain Tab is not the frame's
        {{VK_CONTROL, VK_SHIFT, VK_NEXT}, "CACAC", &buttonC_},
        {{VK_CONTROL, VK_MENU, VK_TAB}, "CACAC", &buttonC_},
    };
    for (const Step& s : steps) {
        harness::PressKeys(s.keys);
        RunLoop();
        EXPECT_EQ(Clicks(), s.clicks);
        EXPECT_EQ(GetFocus(), *s.focus) << s.clicks;
    }
    const orvia::FrameRecord* record = frame_->record();
    ASSERT_NE(record, nullptr);
    // Items is 0-based, so nItemCount - 1 is the last item, which is tab C.
    EXPECT_TRUE(record->Items[static_cast<std::size_t>(record->nItemCount - 1)].bSelected) << "C is selected";
}

TEST_F(PageKeysOnFrames, KeysWorkFromTheFrameAndFromAnyWindowInIt) {
    // The frame itself holds the focus here, with no child focused.
    SetFocus(frame());
    harness::PressKeys({VK_CONTROL, VK_NEXT});
    RunLoop();
    EXPECT_EQ(Clicks(), "C");
    EXPECT_EQ(GetFocus(), buttonC_);

    // From the web page, which asks for every key: the frame's keys come first.
    ASSERT_EQ(SelectPage(frame(), "A"), 1);
    SetFocus(document_);
    harness::PressKeys({VK_CONTROL, VK_TAB});
    RunLoop();
    EXPECT_EQ(Clicks(), "CC");
    // Ctrl is pressed before Tab, so the document may log its VK_CONTROL key-down but nothing
    // after it.
    EXPECT_TRUE(KeysSeen().empty() || KeysSeen() == std::vector<WPARAM>{VK_CONTROL}) << "the web page never sees the Tab the frame took";

    // A page with no tab stop takes the focus itself.
    SetWindowLongPtrW(buttonC_, GWL_STYLE, GetWindowLongPtrW(buttonC_, GWL_STYLE) & ~WS_TABSTOP);
    ASSERT_EQ(SelectPage(frame(), "A"), 1);
    SetFocus(buttonA_);
    harness::PressKeys({VK_CONTROL, VK_TAB});
    RunLoop();
    EXPECT_EQ(GetFocus(), pageC_.hwnd());
}

TEST_F(PageKeysOnFrames, WindowsThatWantTabAndTabControlsKeepControlTab) {
    // Neither window lets the frame step, so Clicks stays empty over both passes and page A stays
    // shown.
    for (HWND keeper : {multiLine_, tabControl_}) {
        SetFocus(keeper);
        harness::MessageRecorder seen(keeper);
        harness::PressKeys({VK_CONTROL, VK_TAB});
        RunLoop();
        EXPECT_EQ(Clicks(), "");
        EXPECT_TRUE(Shows(pageA_));
        EXPECT_EQ(GetFocus(), keeper);
        std::vector<WPARAM> keys;
        for (const harness::RecordedMessage& m : seen.Only({WM_KEYDOWN})) keys.push_back(m.wParam);
        EXPECT_NE(std::find(keys.begin(), keys.end(), WPARAM{VK_TAB}), keys.end()) << "the Tab reached it";
    }
    // Ctrl+PageDown is not Ctrl+Tab: the edit does not keep it.
    SetFocus(multiLine_);
    harness::PressKeys({VK_CONTROL, VK_NEXT});
    RunLoop();
    EXPECT_EQ(Clicks(), "C");
}

TEST_F(PageKeysOnFrames, AKeyIsTakenOnlyWhenTheLoopTakesIt) {
    harness::PressKeys({VK_CONTROL, VK_TAB});
    // The loop looks at every message before taking it, so the Tab key-down is seen once at a look
    // and once when taken.
    const std::vector<WPARAM> looked = RunLoop(nullptr, true);
    EXPECT_NE(std::find(looked.begin(), looked.end(), WPARAM{VK_TAB}), looked.end())
        << "a look at the queue leaves the key where it is";
    EXPECT_EQ(Clicks(), "C") << "one step per press, not one per look";
}

TEST_F(PageKeysOnFrames, WindowsOutsideFramesKeepTheirKeys) {
    harness::TestWindow::Options o;
    o.className = harness::TestWindowClass(L"KeyWatcher", KeyWatchingProc);
    // This window is not attached to any frame, so the frame's page keys must pass through to it
    // unchanged.
    harness::TestWindow other(o);
    SetForegroundWindow(other);
    SetFocus(other);
    harness::PumpMessages();
    ASSERT_EQ(GetFocus(), other.hwnd());
    KeysSeen().clear();
    harness::PressKeys({VK_CONTROL, VK_TAB});
    harness::PressKeys({VK_CONTROL, VK_NEXT});
    RunLoop();
    EXPECT_EQ(Clicks(), "");
    // All four key-downs arrive in press order, with nothing taken by the frame.
    EXPECT_EQ(KeysSeen(), (std::vector<WPARAM>{VK_CONTROL, VK_TAB, VK_CONTROL, VK_NEXT}));
}

void CALLBACK PressControlTabThenEscape(HWND, UINT, UINT_PTR id, DWORD) {
    // The thread timer is killed first, so the callback runs once. It presses the keys while the
    // menu or move loop is running.
    KillTimer(nullptr, id);
    harness::PressKeys({VK_CONTROL, VK_TAB});
    harness::PressKeys({VK_ESCAPE});
}

// Ends a menu or a move loop that the keys above did not end, so that a
// failure shows as a failure rather than a test that never returns.
void CALLBACK EndAnyLoop(HWND, UINT, UINT_PTR id, DWORD) {
    KillTimer(nullptr, id);
    // Each step ends a loop that may still be running: the menu, a capture-based move, then a
    // plain Escape.
    EndMenu();
    ReleaseCapture();
    harness::PressKeys({VK_ESCAPE});
}

TEST_F(PageKeysOnFrames, MenusAndMoveLoopsKeepTheKeys) {
    // The popup menu's loop takes the keys from the queue; Escape ends it.
    HMENU menu = CreatePopupMenu();
    AppendMenuW(menu, MF_STRING, 1, L"one");
    // The first timer fires inside the menu loop, since TrackPopupMenu does not return until the
    // menu closes. The 1500 ms timer only ends a loop that Escape left running.
    SetTimer(nullptr, 0, 50, PressControlTabThenEscape);
    UINT_PTR safety = SetTimer(nullptr, 0, 1500, EndAnyLoop);
    TrackPopupMenu(menu, TPM_RETURNCMD, 150, 150, 0, frame(), nullptr);
    KillTimer(nullptr, safety);
    DestroyMenu(menu);
    // The later RunLoop dispatches anything still queued after the menu, so a late step would
    // still show up in Clicks.
    RunLoop();
    EXPECT_EQ(Clicks(), "") << "inside a menu";
    EXPECT_TRUE(Shows(pageA_));

    // The keyboard move loop, as from the window menu's Move.
    SetTimer(nullptr, 0, 50, PressControlTabThenEscape);
    safety = SetTimer(nullptr, 0, 1500, EndAnyLoop);
    // SendMessageW does not return until the keyboard move loop ends, so the timers fire inside
    // that loop.
    SendMessageW(frame(), WM_SYSCOMMAND, SC_MOVE, 0);
    KillTimer(nullptr, safety);
    RunLoop();
    EXPECT_EQ(Clicks(), "") << "inside a move loop";
    EXPECT_TRUE(Shows(pageA_));
}

// The dialog result of 1 lets the test confirm the dialog was ended by this timer.
void CALLBACK EndModal(HWND dialog, UINT, UINT_PTR, DWORD) { EndDialog(dialog, 1); }

INT_PTR CALLBACK ModalProc(HWND dialog, UINT message, WPARAM, LPARAM) {
    switch (message) {
    // Timer 1 has no callback, so its WM_TIMER reaches this procedure inside the modal loop.
    case WM_INITDIALOG: SetTimer(dialog, 1, 50, nullptr); return TRUE;
    case WM_TIMER:
        KillTimer(dialog, 1);
        // Ctrl+Tab is pressed while the dialog's modal loop is running. Timer 2 ends the dialog 80
        // ms later, after the loop has had the chance to process the keys.
        harness::PressKeys({VK_CONTROL, VK_TAB});
        SetTimer(dialog, 2, 80, EndModal);
        return TRUE;
    default: return FALSE;
    }
}

TEST_F(PageKeysOnFrames, AModalDialogOverTheFrameKeepsTheKeys) {
    struct {
        // The template has style, extended style, no controls, origin 0,0 and size 120 by 60
        // dialog units. The three zero WORDs after it give no menu, the default dialog class and
        // an empty title.
        DLGTEMPLATE t{WS_POPUP | WS_CAPTION | WS_VISIBLE | DS_MODALFRAME, 0, 0, 0, 0, 120, 60};
        WORD menu = 0, cls = 0, title = 0;
    } dialog;
    EXPECT_EQ(DialogBoxIndirectParamW(GetModuleHandleW(nullptr), &dialog.t, frame(), ModalProc, 0), 1);
    RunLoop();
    EXPECT_EQ(Clicks(), "");
    EXPECT_TRUE(Shows(pageA_));
}

// --- A skinned dialog whose pages are child dialogs ---------------------------

// A dialog template in memory: the dialog and its controls, one per row.
class Template {
public:
    // Writes the header as style, extended style, item count, x, y, width, and a height of 20 + 16
    // per control, then zero menu, class and title words. Each item is padded to a 4-byte
    // boundary, since words_ holds 2-byte entries. Items are placed 16 units apart starting at y
    // 4, with id 100 + y. So the first control gets id 104 and the second id 120. Each item
    // carries the class name, the title "text" and a zero creation-data size.
    Template(DWORD style, std::initializer_list<std::pair<const wchar_t*, DWORD>> controls) {
        PutDword(style);
        PutDword(0);
        Put(static_cast<WORD>(controls.size()));
        Put(0), Put(0), Put(160), Put(static_cast<WORD>(20 + 16 * controls.size()));
        Put(0), Put(0), Put(0);
        short y = 4;
        for (const auto& [className, controlStyle] : controls) {
            while (words_.size() % 2) Put(0);
            PutDword(WS_CHILD | WS_VISIBLE | controlStyle);
            PutDword(0);
            Put(4), Put(static_cast<WORD>(y)), Put(100), Put(12), Put(static_cast<WORD>(100 + y));
            for (const wchar_t* c = className; *c; ++c) Put(*c);
            Put(0);
            for (const wchar_t* c = L"text"; *c; ++c) Put(*c);
            Put(0), Put(0);
            y = static_cast<short>(y + 16);
        }
    }
    // The pointer refers into words_, so it is valid only while this Template lives.
    const DLGTEMPLATE* get() const { return reinterpret_cast<const DLGTEMPLATE*>(words_.data()); }

private:
    void Put(WORD w) { words_.push_back(w); }
    void PutDword(DWORD d) { Put(LOWORD(d)), Put(HIWORD(d)); }
    std::vector<WORD> words_;
};

// Returns TRUE only for WM_INITDIALOG, so the dialog manager sets the initial focus itself.
INT_PTR CALLBACK PlainDialogProc(HWND, UINT message, WPARAM, LPARAM) { return message == WM_INITDIALOG; }

TEST_F(PageKeysOnFrames, ASkinnedDialogMovesTheFocusTheDialogsWay) {
    // This test builds its own dialog, so the fixture's frame is destroyed first.
    frame_.reset();
    const Template outer(WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_VISIBLE, {{L"BUTTON", WS_TABSTOP}});
    // Both pages come from this template, so each page has its own untabbed button 104 and
    // tab-stop edit 120.
    const Template inner(WS_CHILD | DS_CONTROL, {{L"BUTTON", 0}, {L"EDIT", WS_TABSTOP | WS_BORDER}});
    const HWND dialog = CreateDialogIndirectParamW(GetModuleHandleW(nullptr), outer.get(), nullptr, PlainDialogProc, 0);
    ASSERT_NE(dialog, nullptr);
    ASSERT_TRUE(harness::AttachThroughSkin(dialog));
    const HWND first = CreateDialogIndirectParamW(GetModuleHandleW(nullptr), inner.get(), dialog, PlainDialogProc, 0);
    const HWND second = CreateDialogIndirectParamW(GetModuleHandleW(nullptr), inner.get(), dialog, PlainDialogProc, 0);
    AddPage(dialog, "first", first);
    AddPage(dialog, "second", second);
    SelectPage(dialog, "first");
    SetForegroundWindow(dialog);
    RunLoop(dialog);
    // Id 120 is the second control of the inner template, the edit, looked up in the second page.
    const HWND edit = GetDlgItem(second, 120);
    ASSERT_NE(edit, nullptr);
    SetWindowTextW(edit, L"some text");
    // Id 104 in the outer dialog is its only control, a button.
    SetFocus(GetDlgItem(dialog, 104));

    harness::PressKeys({VK_CONTROL, VK_TAB});
    RunLoop(dialog);
    EXPECT_TRUE(IsWindowVisible(second));
    EXPECT_EQ(GetFocus(), edit) << "the first tab stop of the new page";
    // The start and end values are preset to a reversed selection, so unchanged values would fail
    // both checks.
    DWORD from = 1, to = 0;
    SendMessageW(edit, EM_GETSEL, reinterpret_cast<WPARAM>(&from), reinterpret_cast<LPARAM>(&to));
    EXPECT_EQ(from, 0u);
    // "some text" has 9 characters, so a fully selected text gives 0 to 9.
    EXPECT_EQ(to, 9u) << "reached as a dialog reaches it: its text selected";
    DestroyWindow(dialog);
    harness::PumpMessages();
}

}  // namespace
