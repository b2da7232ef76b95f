// The skinned button's window procedure: hover tracking, draw states, the
// check state it keeps for the owner-drawn control, and clicks as the
// parent sees them (BN_CLICKED).
#include <functional>
#include <memory>

#include "tests/skin/controls/controls_fixture.h"

namespace {

using namespace controls_test;
namespace prop = orvia::prop;

// At packs client coordinates the way mouse messages carry them; the cast to WORD keeps only the
// low 16 bits, so -20 travels as 0xFFEC and reads back as -20 when taken as a signed coordinate.
LPARAM At(int x, int y) { return MAKELPARAM(static_cast<WORD>(x), static_cast<WORD>(y)); }
// Press and Release use SendMessageW, so the button's procedure runs before the call returns and
// its state can be checked at once; the default point (5, 5) lies inside the 80x24 button that
// Skinned creates.
void Press(HWND b, int x = 5, int y = 5) { SendMessageW(b, WM_LBUTTONDOWN, MK_LBUTTON, At(x, y)); }
void Release(HWND b, int x = 5, int y = 5) { SendMessageW(b, WM_LBUTTONUP, 0, At(x, y)); }
void Click(HWND b) {
    Press(b);
    Release(b);
}
// Focus is set first, as a real key press would only reach the focused button; the key-up lParam
// has its top two bits set, which mark a key that was down and is now released.
void Space(HWND b) {
    SetFocus(b);
    SendMessageW(b, WM_KEYDOWN, VK_SPACE, 0x00390001);
    SendMessageW(b, WM_KEYUP, VK_SPACE, 0xC0390001);
}
LONG_PTR Check(HWND b) { return orvia::GetProperty(b, prop::kCheck); }
LONG_PTR DrawState(HWND b) { return orvia::GetProperty(b, prop::kDrawState); }
// With a null rectangle GetUpdateRect only reports whether an update region exists, so after a
// ValidateRect it tells whether the step since then invalidated the button.
bool Invalidated(HWND b) { return GetUpdateRect(b, nullptr, FALSE) != FALSE; }
// The count covers every BN_CLICKED recorded from the button since the last
// Notifications().clear(), so cases clear the list before the action they measure.
size_t Clicks(HWND b) { return NotificationsFrom(b, BN_CLICKED).size(); }

// TME_QUERY fills the structure with the tracking the system currently holds for the calling
// thread; a null hwndTrack means nothing is tracked.
TRACKMOUSEEVENT TrackingNow() {
    TRACKMOUSEEVENT query{};
    query.cbSize = sizeof query;
    query.dwFlags = TME_QUERY;
    TrackMouseEvent(&query);
    return query;
}

// Pumps in 10 ms steps for at most 200 rounds, about two seconds, then evaluates once more so that
// a condition met in the last round still counts.
bool WaitFor(const std::function<bool()>& condition) {
    for (int i = 0; i < 200 && !condition(); ++i) harness::PumpFor(10);
    return condition();
}

class ButtonProc : public ControlsTest {
protected:
    // Each test gets a fresh host window from the fixture's options; the unique_ptr destroys it
    // with the fixture, so nothing carries over between tests.
    void SetUp() override {
        ControlsTest::SetUp();
        host_ = std::make_unique<harness::TestWindow>(HostOptions());
    }
    // The walk runs over the whole host each time, so buttons added by earlier calls are walked
    // again; a second walk leaves already skinned windows unchanged.
    HWND Skinned(DWORD style, int x = 10, int y = 10) {
        HWND button = AddButton(*host_, style, L"Button", x, y, 80, 24);
        orvia::SkinChildControls(*host_);
        return button;
    }
    // The real cursor is moved, after converting client to screen coordinates, because the
    // system's hover and leave tracking follow the true pointer position, not the coordinates in
    // sent messages.
    void PointAt(HWND button, int x, int y) {
        POINT point{x, y};
        ClientToScreen(button, &point);
        SetCursorPos(point.x, point.y);
    }
    std::unique_ptr<harness::TestWindow> host_;
};

TEST_F(ButtonProc, MouseTrackingIsArmedOnTheFirstMoveAndAgainOnlyAfterTheMouseLeft) {
    HWND button = Skinned(BS_PUSHBUTTON);
    // The system tracks only a window that is under the pointer.
    PointAt(button, 30, 12);
    // Cancels hover and leave tracking for the button so that no WM_MOUSEHOVER or WM_MOUSELEAVE
    // posted from the real cursor arrives in a later step or test.
    auto cancel = [&] {
        TRACKMOUSEEVENT stop{};
        stop.cbSize = sizeof stop;
        stop.dwFlags = TME_CANCEL | TME_HOVER | TME_LEAVE;
        stop.hwndTrack = button;
        TrackMouseEvent(&stop);
    };

    // The first move arms tracking: the kTrackMouseEvent property becomes 1, and the system
    // reports hover and leave tracking on the button with a hover time of 5 ms.
    SendMessageW(button, WM_MOUSEMOVE, 0, At(30, 12));
    EXPECT_EQ(orvia::GetProperty(button, prop::kTrackMouseEvent), 1);
    TRACKMOUSEEVENT tracking = TrackingNow();
    EXPECT_EQ(tracking.hwndTrack, button);
    EXPECT_EQ(tracking.dwFlags & (TME_HOVER | TME_LEAVE), static_cast<DWORD>(TME_HOVER | TME_LEAVE));
    EXPECT_EQ(tracking.dwHoverTime, 5u);

    // With tracking armed a second move does not ask for it again: take it
    // away behind the button's back and see that the move does not restore it.
    cancel();
    // ASSERT rather than EXPECT, since the check that follows means nothing if the cancel did not
    // take effect.
    ASSERT_EQ(TrackingNow().hwndTrack, nullptr);
    // Clears any pending paint so the Invalidated check below reflects this move alone.
    ValidateRect(button, nullptr);
    SendMessageW(button, WM_MOUSEMOVE, 0, At(31, 12));
    EXPECT_EQ(TrackingNow().hwndTrack, nullptr);
    EXPECT_FALSE(Invalidated(button)) << "mouse moves alone never repaint";

    // A leave clears the flag, so the next move arms tracking again; the query then names the
    // button once more.
    SendMessageW(button, WM_MOUSELEAVE, 0, 0);
    EXPECT_EQ(orvia::GetProperty(button, prop::kTrackMouseEvent), 0);
    SendMessageW(button, WM_MOUSEMOVE, 0, At(32, 12));
    EXPECT_EQ(TrackingNow().hwndTrack, button);
    EXPECT_EQ(orvia::GetProperty(button, prop::kTrackMouseEvent), 1);
    // Cancelled again at the end so no tracking outlives the button.
    cancel();
}

TEST_F(ButtonProc, RestingPointerHoversTheButtonUntilItLeaves) {
    HWND button = Skinned(BS_AUTOCHECKBOX);
    // Here the hover and leave messages come from the system, not from SendMessageW: the cursor
    // rests on the button until the hover time passes, and WaitFor pumps so the posted messages
    // get dispatched.
    PointAt(button, 30, 12);
    SendMessageW(button, WM_MOUSEMOVE, 0, At(30, 12));
    EXPECT_TRUE(WaitFor([&] { return DrawState(button) == orvia::kDrawHover; }));
    // A screen point taken to be outside the button; moving there makes the system post
    // WM_MOUSELEAVE, which returns the button to normal and clears the tracking flag.
    SetCursorPos(1270, 1010);
    EXPECT_TRUE(WaitFor([&] { return DrawState(button) == orvia::kDrawNormal; }));
    EXPECT_EQ(orvia::GetProperty(button, prop::kTrackMouseEvent), 0);
}

TEST_F(ButtonProc, DrawStateFollowsHoverPressReleaseAndLeave) {
    HWND button = Skinned(BS_PUSHBUTTON);
    // One row per message: the draw state expected afterwards, and whether the button must be
    // invalidated.
    struct Step {
        const char* name;
        UINT message;
        WPARAM wParam;
        LPARAM lParam;
        int drawState;
        bool repaint;
    };
    // The repeated hover and the repeated leave expect no repaint because the draw state does not
    // change; release goes back to hover, not normal, because the pointer is taken to be still
    // over the button.
    const Step steps[] = {
        {"hover", WM_MOUSEHOVER, 0, At(5, 5), orvia::kDrawHover, true},
        {"hover again", WM_MOUSEHOVER, 0, At(6, 5), orvia::kDrawHover, false},
        {"press", WM_LBUTTONDOWN, MK_LBUTTON, At(5, 5), orvia::kDrawPressed, true},
        {"release", WM_LBUTTONUP, 0, At(5, 5), orvia::kDrawHover, true},
        {"leave", WM_MOUSELEAVE, 0, 0, orvia::kDrawNormal, true},
        {"leave again", WM_MOUSELEAVE, 0, 0, orvia::kDrawNormal, false},
    };
    for (const Step& step : steps) {
        // Paint queued by earlier steps is pumped and then validated, so each row's repaint check
        // sees only its own message.
        harness::PumpMessages();
        ValidateRect(button, nullptr);
        SendMessageW(button, step.message, step.wParam, step.lParam);
        EXPECT_EQ(DrawState(button), step.drawState) << step.name;
        EXPECT_EQ(Invalidated(button), step.repaint) << step.name;
    }
    EXPECT_EQ(Check(button), 1) << "a click on a button whose check state was 0 leaves it 1";
}

TEST_F(ButtonProc, SetDrawStateRepaintsOnlyOnAChange) {
    HWND button = Skinned(BS_PUSHBUTTON);
    harness::PumpMessages();
    ValidateRect(button, nullptr);
    // Starting from normal, setting normal is no change, so nothing is invalidated.
    orvia::SetDrawState(button, orvia::kDrawNormal);  // an absent state reads as normal
    EXPECT_FALSE(Invalidated(button));
    // A change from normal to pressed stores the new state and invalidates; setting pressed again
    // does neither.
    orvia::SetDrawState(button, orvia::kDrawPressed);
    EXPECT_TRUE(Invalidated(button));
    EXPECT_EQ(DrawState(button), orvia::kDrawPressed);
    ValidateRect(button, nullptr);
    orvia::SetDrawState(button, orvia::kDrawPressed);
    EXPECT_FALSE(Invalidated(button));
}

TEST_F(ButtonProc, CheckStateIsKeptForTheOwnerDrawnControl) {
    struct Case {
        const char* name;
        DWORD style;
        WPARAM set;
        LONG_PTR kept;
    };
    // Worked rows: a two-state check box given BST_INDETERMINATE keeps 1, a 3-state given 7 keeps
    // 2, and a push button keeps the 2 it is given.
    const Case cases[] = {
        {"check box", BS_AUTOCHECKBOX, BST_CHECKED, 1},
        {"check box, indeterminate is more than it has", BS_CHECKBOX, BST_INDETERMINATE, 1},
        {"3-state, indeterminate", BS_AUTO3STATE, BST_INDETERMINATE, 2},
        {"3-state, out of range", BS_3STATE, 7, 2},
        {"radio button", BS_RADIOBUTTON, BST_CHECKED, 1},
        {"push button keeps what it is given", BS_PUSHBUTTON, BST_INDETERMINATE, 2},
    };
    // Each case destroys its button at the end, so the next one, created at the same default
    // position, is the only skinned button there.
    for (const Case& c : cases) {
        HWND button = Skinned(c.style);
        harness::PumpMessages();
        ValidateRect(button, nullptr);
        SendMessageW(button, BM_SETCHECK, c.set, 0);
        // The kept state is read three ways: BM_GETCHECK, the kCheck property, and the low two
        // bits of BM_GETSTATE, which carry the check state for the system's button as well.
        EXPECT_EQ(SendMessageW(button, BM_GETCHECK, 0, 0), c.kept) << c.name;
        EXPECT_EQ(Check(button), c.kept) << c.name;
        EXPECT_EQ(SendMessageW(button, BM_GETSTATE, 0, 0) & 3, c.kept) << c.name;
        EXPECT_TRUE(Invalidated(button)) << c.name << ": a new check state is repainted";
        ValidateRect(button, nullptr);
        // Setting the same value again must not invalidate the button.
        SendMessageW(button, BM_SETCHECK, c.set, 0);
        EXPECT_FALSE(Invalidated(button)) << c.name << ": the same state again is not";
        DestroyWindow(button);
    }
}

TEST_F(ButtonProc, CheckStateSetByTheApplicationShowsOnScreen) {
    HWND radio = Skinned(BS_RADIOBUTTON);
    // The reference colours are single pixels read from two sprite cells; the ASSERT_NE makes sure
    // pixel (7, 7) can tell the two states apart.
    const COLORREF unselected = SpriteCell(7, 47, 1, 1).At(0, 0);
    const COLORREF selected = SpriteCell(67, 47, 1, 1).At(0, 0);
    ASSERT_NE(unselected, selected);
    EXPECT_EQ(Repainted(radio).At(7, 7), unselected);
    SendMessageW(radio, BM_SETCHECK, BST_CHECKED, 0);
    // UpdateWindow forces WM_PAINT before returning, so the pixel read below sees the newly set
    // state.
    UpdateWindow(radio);
    EXPECT_EQ(harness::Pixels::FromWindow(radio).At(7, 7), selected);
}

TEST_F(ButtonProc, ClicksChangeTheCheckStateAsTheSystemButtonWould) {
    enum Action { kClick, kReleasedElsewhere, kReleaseOnly, kSpace, kBmClick, kDoubleClick, kDisabledClick, kDisabledSpace };
    struct Case {
        const char* name;
        DWORD style;
        WPARAM initial;
        Action action;
        LONG_PTR check;
        size_t clicks;
    };
    // Worked rows: auto 3-state cycles 0 to 1 to 2 and back to 0; plain check box, plain 3-state
    // and plain radio notify but keep their state; a double-click on an auto check box toggles
    // twice, 0 to 1 to 0, and notifies twice.
    const Case cases[] = {
        {"auto check box", BS_AUTOCHECKBOX, 0, kClick, 1, 1},
        {"auto check box, checked", BS_AUTOCHECKBOX, 1, kClick, 0, 1},
        {"released elsewhere", BS_AUTOCHECKBOX, 0, kReleasedElsewhere, 0, 0},
        {"released over it after a press elsewhere", BS_AUTOCHECKBOX, 0, kReleaseOnly, 0, 0},
        {"space bar", BS_AUTOCHECKBOX, 0, kSpace, 1, 1},
        {"BM_CLICK", BS_AUTOCHECKBOX, 0, kBmClick, 1, 1},
        {"double click counts twice", BS_AUTOCHECKBOX, 0, kDoubleClick, 0, 2},
        {"disabled, clicked", BS_AUTOCHECKBOX, 0, kDisabledClick, 0, 0},
        {"disabled, space bar", BS_AUTOCHECKBOX, 0, kDisabledSpace, 0, 0},
        {"plain check box leaves it to the application", BS_CHECKBOX, 0, kClick, 0, 1},
        {"auto 3-state, unchecked", BS_AUTO3STATE, 0, kClick, 1, 1},
        {"auto 3-state, checked, goes to its third state", BS_AUTO3STATE, 1, kClick, 2, 1},
        {"auto 3-state, indeterminate", BS_AUTO3STATE, 2, kClick, 0, 1},
        {"auto 3-state, space bar", BS_AUTO3STATE, 1, kSpace, 2, 1},
        {"plain 3-state", BS_3STATE, 1, kClick, 1, 1},
        {"auto radio button", BS_AUTORADIOBUTTON, 0, kClick, 1, 1},
        {"auto radio button stays selected", BS_AUTORADIOBUTTON, 1, kClick, 1, 1},
        {"plain radio button", BS_RADIOBUTTON, 0, kSpace, 0, 1},
        {"plain radio button, double click is one click", BS_RADIOBUTTON, 0, kDoubleClick, 0, 1},
        {"push-like auto check box", BS_AUTOCHECKBOX | BS_PUSHLIKE, 0, kClick, 1, 1},
        {"push button", BS_PUSHBUTTON, 0, kClick, 1, 1},
        {"push button with BS_NOTIFY, double click is one click", BS_PUSHBUTTON | BS_NOTIFY, 0, kDoubleClick, 1, 1},
    };
    for (const Case& c : cases) {
        HWND button = Skinned(c.style);
        // The initial state is set before the notifications are cleared, so the set-up is never
        // counted as a click.
        SendMessageW(button, BM_SETCHECK, c.initial, 0);
        Notifications().clear();
        switch (c.action) {
        case kClick: Click(button); break;
        case kReleasedElsewhere:
            Press(button);
            // The release lands 20 pixels left of the button, so the press ends without a click.
            Release(button, -20, 5);
            break;
        // A release with no press before it has no capture to end and must not click.
        case kReleaseOnly: Release(button); break;
        case kSpace: Space(button); break;
        case kBmClick: SendMessageW(button, BM_CLICK, 0, 0); break;
        case kDoubleClick:
            Click(button);
            // WM_LBUTTONDBLCLK takes the place of the second WM_LBUTTONDOWN, as the system sends
            // it to a class with CS_DBLCLKS.
            SendMessageW(button, WM_LBUTTONDBLCLK, MK_LBUTTON, At(5, 5));
            Release(button);
            break;
        case kDisabledClick:
            EnableWindow(button, FALSE);
            Click(button);
            break;
        case kDisabledSpace:
            EnableWindow(button, FALSE);
            Space(button);
            break;
        }
        EXPECT_EQ(Check(button), c.check) << c.name;
        EXPECT_EQ(Clicks(button), c.clicks) << c.name;
        if (c.clicks) {
            // checkSeen is the check state recorded with the notification, so the state must
            // already be updated when BN_CLICKED reaches the parent.
            EXPECT_EQ(NotificationsFrom(button, BN_CLICKED).back().checkSeen, c.check) << c.name << ": seen by the parent";
        }
        // Every action, including disabled ones and releases elsewhere, must leave the mouse
        // capture released.
        EXPECT_NE(GetCapture(), button) << c.name;
        DestroyWindow(button);
    }
}

// A disabled button ignores the press and stays normal; its repaint must match the top-left 5x5
// pixels of the sprite block at (120, 0).
TEST_F(ButtonProc, DisabledButtonKeepsItsLook) {
    HWND button = Skinned(BS_PUSHBUTTON);
    EnableWindow(button, FALSE);
    Press(button);
    EXPECT_EQ(DrawState(button), orvia::kDrawNormal);
    EXPECT_EQ(CompareBlock(Repainted(button), 0, 0, SpriteCell(120, 0, 5, 5), 0, 0, 5, 5), "");
}

// The press takes the mouse capture, which is why moves and the release outside the button still
// reach it.
TEST_F(ButtonProc, ReleaseAwayFromTheButtonEndsThePressWithoutAClick) {
    HWND button = Skinned(BS_AUTOCHECKBOX);
    Press(button);
    ASSERT_EQ(GetCapture(), button);
    // While held, the look says whether letting go would click.
    SendMessageW(button, WM_MOUSEMOVE, MK_LBUTTON, At(-10, 5));
    EXPECT_EQ(DrawState(button), orvia::kDrawNormal);
    SendMessageW(button, WM_MOUSEMOVE, MK_LBUTTON, At(10, 5));
    EXPECT_EQ(DrawState(button), orvia::kDrawPressed);
    // The release at x 200 is beyond the 80-pixel width, so the press ends in the normal state
    // with no toggle and no notification.
    SendMessageW(button, WM_MOUSEMOVE, MK_LBUTTON, At(200, 5));
    Release(button, 200, 5);
    EXPECT_EQ(DrawState(button), orvia::kDrawNormal);
    EXPECT_EQ(Check(button), 0);
    EXPECT_EQ(Clicks(button), 0u);

    // Coming back over it before letting go still clicks.
    Press(button);
    SendMessageW(button, WM_MOUSEMOVE, MK_LBUTTON, At(-10, 5));
    SendMessageW(button, WM_MOUSEMOVE, MK_LBUTTON, At(10, 5));
    Release(button, 10, 5);
    EXPECT_EQ(Check(button), 1);
    EXPECT_EQ(Clicks(button), 1u);
}

// ReleaseCapture sends WM_CAPTURECHANGED to the button, which must drop the press; the later
// release then finds no press to complete.
TEST_F(ButtonProc, LosingThePointerCancelsThePress) {
    HWND button = Skinned(BS_AUTOCHECKBOX);
    Press(button);
    ReleaseCapture();
    EXPECT_EQ(DrawState(button), orvia::kDrawNormal);
    Release(button);
    EXPECT_EQ(Check(button), 0);
    EXPECT_EQ(Clicks(button), 0u);
}

// WS_GROUP on r1 and on r4 starts two groups: r1, r2, r3 and plain form the first, r4 and system
// the second.
TEST_F(ButtonProc, AutoRadioButtonClearsTheOthersOfItsGroupOnly) {
    HWND r1 = Skinned(BS_AUTORADIOBUTTON | WS_GROUP, 10, 10);
    HWND r2 = Skinned(BS_AUTORADIOBUTTON, 10, 40);
    HWND r3 = Skinned(BS_AUTORADIOBUTTON, 10, 70);
    HWND plain = Skinned(BS_RADIOBUTTON, 10, 100);
    HWND r4 = Skinned(BS_AUTORADIOBUTTON | WS_GROUP, 100, 10);
    // Created after the walk: the system's own radio button in the second group.
    HWND system = AddButton(*host_, BS_AUTORADIOBUTTON, L"System", 100, 40, 80, 24);
    SendMessageW(r1, BM_SETCHECK, BST_CHECKED, 0);
    SendMessageW(plain, BM_SETCHECK, BST_CHECKED, 0);
    SendMessageW(r4, BM_SETCHECK, BST_CHECKED, 0);
    SendMessageW(system, BM_SETCHECK, BST_CHECKED, 0);
    auto checks = [&] {
        return std::vector<LRESULT>{SendMessageW(r1, BM_GETCHECK, 0, 0), SendMessageW(r2, BM_GETCHECK, 0, 0),
                                    SendMessageW(r3, BM_GETCHECK, 0, 0), SendMessageW(plain, BM_GETCHECK, 0, 0),
                                    SendMessageW(r4, BM_GETCHECK, 0, 0), SendMessageW(system, BM_GETCHECK, 0, 0)};
    };

    Click(r2);
    // Order is r1, r2, r3, plain, r4, system: the click clears only r1 and r3; the plain radio in
    // the same group keeps the 1 the application gave it.
    EXPECT_EQ(checks(), (std::vector<LRESULT>{0, 1, 0, 1, 1, 1}));
    ASSERT_EQ(Clicks(r2), 1u);
    EXPECT_EQ(NotificationsFrom(r2, BN_CLICKED)[0].checkSeen, 1);
    // The cleared r1 must also be repainted, so its pixel matches the unselected sprite cell.
    UpdateWindow(r1);
    EXPECT_EQ(harness::Pixels::FromWindow(r1).At(7, 7), SpriteCell(7, 47, 1, 1).At(0, 0)) << "r1 shows unselected";

    Click(r2);
    EXPECT_EQ(checks(), (std::vector<LRESULT>{0, 1, 0, 1, 1, 1})) << "clicking the selected one keeps it";

    SendMessageW(r3, BM_SETCHECK, BST_CHECKED, 0);
    EXPECT_EQ(checks(), (std::vector<LRESULT>{0, 0, 1, 1, 1, 1})) << "the application's choice clears the group too";

    // Clicking r4 clears the system radio, so the clearing also reaches a button the skin does not
    // drive.
    Click(r4);
    EXPECT_EQ(checks(), (std::vector<LRESULT>{0, 0, 1, 1, 1, 0})) << "the second group, system radio included";
}

TEST_F(ButtonProc, DialogCodeFollowsTheTypeTheButtonStandsFor) {
    struct Case {
        const char* name;
        DWORD style;
        LRESULT code;
    };
    const Case cases[] = {
        {"push button", BS_PUSHBUTTON, DLGC_BUTTON | DLGC_UNDEFPUSHBUTTON},
        {"default push button", BS_DEFPUSHBUTTON, DLGC_BUTTON | DLGC_DEFPUSHBUTTON},
        {"auto radio button", BS_AUTORADIOBUTTON, DLGC_BUTTON | DLGC_RADIOBUTTON},
        {"radio button", BS_RADIOBUTTON, DLGC_BUTTON | DLGC_RADIOBUTTON},
        {"push-like radio button", BS_RADIOBUTTON | BS_PUSHLIKE, DLGC_BUTTON | DLGC_RADIOBUTTON},
        {"check box", BS_AUTOCHECKBOX, DLGC_BUTTON},
        {"three-state check box", BS_AUTO3STATE, DLGC_BUTTON},
    };
    for (const Case& c : cases) {
        // Created just before the skinned one with the same style, so both buttons' answers can be
        // compared for every row.
        HWND system = AddButton(*host_, c.style, L"System", 100, 10, 80, 24);
        HWND button = Skinned(c.style);
        EXPECT_EQ(SendMessageW(button, WM_GETDLGCODE, 0, 0), c.code) << c.name;
        EXPECT_EQ(SendMessageW(system, WM_GETDLGCODE, 0, 0), c.code) << c.name << ": the system's answer";
        DestroyWindow(button);
        DestroyWindow(system);
    }
}

// What the dialog manager does when the focus moves among push buttons.
TEST_F(ButtonProc, SetStyleKeepsTheButtonSkinnedAndMovesTheDefaultOutline) {
    HWND button = Skinned(BS_PUSHBUTTON);
    // The default outline is judged by one pixel at the top edge, (40, 0), being black.
    auto outlined = [&] {
        harness::PumpMessages();
        return harness::Pixels::FromWindow(button).At(40, 0) == RGB(0, 0, 0);
    };
    Repainted(button);
    ASSERT_FALSE(outlined());

    // The requested style goes to the kButtonStyle property while the window's type field stays
    // BS_OWNERDRAW; lParam TRUE asks for a redraw.
    SendMessageW(button, BM_SETSTYLE, BS_DEFPUSHBUTTON, TRUE);
    EXPECT_EQ(GetWindowLongPtrW(button, GWL_STYLE) & BS_TYPEMASK, BS_OWNERDRAW);
    EXPECT_EQ(orvia::GetProperty(button, prop::kButtonStyle), BS_DEFPUSHBUTTON);
    EXPECT_EQ(orvia::GetProperty(button, prop::kWindowType), orvia::kPushButtonType);
    EXPECT_EQ(SendMessageW(button, WM_GETDLGCODE, 0, 0), DLGC_BUTTON | DLGC_DEFPUSHBUTTON);
    EXPECT_TRUE(outlined()) << "redrawn as the default button";

    ValidateRect(button, nullptr);
    SendMessageW(button, BM_SETSTYLE, BS_PUSHBUTTON, FALSE);
    EXPECT_EQ(SendMessageW(button, WM_GETDLGCODE, 0, 0), DLGC_BUTTON | DLGC_UNDEFPUSHBUTTON);
    EXPECT_FALSE(Invalidated(button)) << "without lParam nothing is redrawn, as with the system's button";
    EXPECT_EQ(GetWindowLongPtrW(button, GWL_STYLE) & BS_TYPEMASK, BS_OWNERDRAW);
    // Setting the same style again with TRUE does redraw, and the outline is gone.
    SendMessageW(button, BM_SETSTYLE, BS_PUSHBUTTON, TRUE);
    EXPECT_FALSE(outlined());

    // Other style bits than the type field stay as they are.
    EXPECT_TRUE(GetWindowLongPtrW(button, GWL_STYLE) & WS_VISIBLE);
}

// A parent that draws owner-drawn buttons itself, as an application does.
std::vector<HWND>& DrawnByTheApplication() {
    // A window procedure has no context of its own, so the handles it records go to a
    // function-local static shared by every test; users clear it before reading.
    static std::vector<HWND> drawn;
    return drawn;
}

// WM_DRAWITEM records which button asked to be drawn; WM_COMMAND records the code with the state
// read by BM_GETCHECK at that moment, which is what checkSeen compares.
LRESULT CALLBACK ApplicationDrawingProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_DRAWITEM:
        DrawnByTheApplication().push_back(reinterpret_cast<const DRAWITEMSTRUCT*>(lParam)->hwndItem);
        return TRUE;
    case WM_COMMAND: {
        const HWND from = reinterpret_cast<HWND>(lParam);
        Notifications().push_back({from, HIWORD(wParam), SendMessageW(from, BM_GETCHECK, 0, 0)});
        return 0;
    }
    default: return DefWindowProcW(window, message, wParam, lParam);
    }
}

TEST_F(ButtonProc, SetStyleToAnotherKindOfButtonChangesWhatIsDrawnAndHowItClicks) {
    harness::TestWindow::Options o = HostOptions();
    o.className = harness::TestWindowClass(L"ApplicationDrawing", ApplicationDrawingProc);
    harness::TestWindow parent(o);
    HWND button = AddButton(parent, BS_PUSHBUTTON, L"Button", 10, 10, 80, 24);
    orvia::SkinChildControls(parent);

    // The three clicks take the check state from 0 to 1 to 0 to 1.
    SendMessageW(button, BM_SETSTYLE, BS_AUTOCHECKBOX, TRUE);
    EXPECT_EQ(orvia::GetProperty(button, prop::kWindowType), orvia::kCheckBoxType);
    EXPECT_EQ(GetWindowLongPtrW(button, GWL_STYLE) & BS_TYPEMASK, BS_OWNERDRAW);
    Click(button);
    Click(button);
    Click(button);
    EXPECT_EQ(Check(button), 1) << "toggles as a check box";
    // The last release leaves the button in hover, so the draw state is reset to normal before the
    // repaint is compared with the checked box cell.
    orvia::SetProperty(button, prop::kDrawState, orvia::kDrawNormal);
    EXPECT_EQ(Repainted(button).At(7, 7), SpriteCell(67, 32, 1, 1).At(0, 0)) << "drawn from the checked box cell";

    // A type the skin does not draw hands the button back to the system.
    DrawnByTheApplication().clear();
    // BS_OWNERDRAW is not a type the skin draws, so the button becomes kNotSkinnedType and, once
    // messages are pumped, the parent's WM_DRAWITEM is called for it exactly once.
    SendMessageW(button, BM_SETSTYLE, BS_OWNERDRAW, TRUE);
    EXPECT_EQ(orvia::GetProperty(button, prop::kWindowType), orvia::kNotSkinnedType);
    EXPECT_EQ(GetWindowLongPtrW(button, GWL_STYLE) & BS_TYPEMASK, BS_OWNERDRAW);
    harness::PumpMessages();
    EXPECT_EQ(DrawnByTheApplication(), std::vector<HWND>{button}) << "the application draws its own button";
    Notifications().clear();
    SendMessageW(button, WM_LBUTTONDOWN, MK_LBUTTON, At(5, 5));
    EXPECT_EQ(DrawState(button), orvia::kDrawNormal) << "no skin states any more";
    Release(button);
    EXPECT_EQ(Clicks(button), 1u) << "the system's own click";

    // And a type it draws takes the button over again.
    SendMessageW(button, BM_SETSTYLE, BS_PUSHBUTTON, TRUE);
    EXPECT_EQ(orvia::GetProperty(button, prop::kWindowType), orvia::kPushButtonType);
    EXPECT_EQ(orvia::GetProperty(button, prop::kButtonStyle), BS_PUSHBUTTON);
    EXPECT_EQ(GetWindowLongPtrW(button, GWL_STYLE) & BS_TYPEMASK, BS_OWNERDRAW);
    DrawnByTheApplication().clear();
    harness::PumpMessages();
    EXPECT_TRUE(DrawnByTheApplication().empty()) << "the skin draws it again";
}

TEST_F(ButtonProc, AnAutoRadioButtonSelectsItselfWhenTheFocusComesFromTheKeyboard) {
    HWND r1 = Skinned(BS_AUTORADIOBUTTON | WS_GROUP, 10, 10);
    HWND r2 = Skinned(BS_AUTORADIOBUTTON, 10, 40);
    HWND plain = Skinned(BS_RADIOBUTTON, 10, 70);
    HWND box = Skinned(BS_AUTOCHECKBOX, 10, 100);
    SendMessageW(r1, BM_SETCHECK, BST_CHECKED, 0);
    Notifications().clear();

    // Keyboard focus on an unselected auto radio button selects it, clears r1 and sends one
    // BN_CLICKED that already shows the new state.
    SetFocus(r2);
    EXPECT_EQ(Check(r2), 1);
    EXPECT_EQ(Check(r1), 0) << "the rest of the group is cleared";
    ASSERT_EQ(Clicks(r2), 1u);
    EXPECT_EQ(NotificationsFrom(r2, BN_CLICKED)[0].checkSeen, 1);

    SetFocus(box);
    SetFocus(r2);
    EXPECT_EQ(Clicks(r2), 1u) << "focus on the selected one clicks nothing";

    // Neither the plain radio button nor the check box changes state when it gains focus.
    SetFocus(plain);
    SetFocus(box);
    EXPECT_EQ(Check(plain), 0) << "a plain radio button is the application's to select";
    EXPECT_EQ(Clicks(plain), 0u);
    EXPECT_EQ(Check(box), 0);

    // Focus taken by a press: the release decides, and a press moved away
    // selects nothing.
    Notifications().clear();
    // The press gives r1 no selection and no click yet; only a release over it would, and this one
    // lands 20 pixels to the left.
    Press(r1);
    EXPECT_EQ(Check(r1), 0);
    EXPECT_EQ(Clicks(r1), 0u);
    Release(r1, -20, 5);
    EXPECT_EQ(Check(r1), 0);
    EXPECT_EQ(Clicks(r1), 0u);
}

}  // namespace
