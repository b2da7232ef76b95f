// The mouse on real skinned frames: mouse messages are posted to the frame
// and go through its window procedure; what is redrawn (and in which order),
// posted, called and passed on is recorded.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "skin/frame/registry.h"
#include "skin/interaction/interaction.h"
#include "skin/object/orvia_skin.h"
#include "tests/skin/interaction/interaction_util.h"

namespace {

using namespace interaction_test;
using harness::ExpectedMessage;
using orvia::FrameItem;
using orvia::FrameRecord;
using orvia::OrviaRoutine;

// The skin these tests act on is the global g_skin, wrapped in orvia::Skin for each call.
orvia::OrviaSkin* Skin() { return orvia::g_skin; }

// 400 × 300 with every caption button: Close 1, Maximize 2, Restore 3
// (hidden), Minimize 4, MainMenu 5, Help 6, the status item 7.
harness::AttachArgs AllButtons() {
    // All four optional caption buttons are switched on, so the item indexes below, up to kStatus,
    // hold for every frame built from these options.
    harness::AttachArgs a;
    a.minimizeBox = true;
    a.maximizeBox = true;
    a.helpButton = true;
    a.mainMenuButton = true;
    return a;
}
// Item indexes are one-based, as FrameRecord reports them, so Items[] is read at index - 1
// throughout.
constexpr std::int32_t kClose = 1, kMaximize = 2, kRestore = 3, kMinimize = 4, kMainMenu = 5, kHelp = 6,
                       kStatus = 7;

// Gives a braced list the vector type so that EXPECT_EQ can compare it with what RefreshLog::For
// returns.
std::vector<std::int32_t> Items(std::initializer_list<std::int32_t> items) { return items; }

// The messages of one kind that reached the frame's own procedure, that is, those the skin passed
// on instead of finishing them itself.
std::vector<harness::RecordedMessage> PassedOnOnly(UINT message) {
    std::vector<harness::RecordedMessage> out;
    for (const auto& m : PassedOn())
        if (m.message == message) out.push_back(m);
    return out;
}

// A picture of item `index` as the window shows it.
std::vector<COLORREF> Look(HWND frame, std::int32_t index) {
    // Reads the item's bounds from the registry and every pixel inside them from the window, row
    // by row, so two looks compare equal only when each pixel of the item matches.
    const RECT rc = orvia::FindFrame(frame)->Items[index - 1].rcBounds;
    const harness::Pixels p = harness::Pixels::FromWindow(frame);
    std::vector<COLORREF> look;
    for (int y = rc.top; y < rc.bottom; ++y)
        for (int x = rc.left; x < rc.right; ++x) look.push_back(p.At(x, y));
    return look;
}

// Routines the application would hand to the skin; they record their calls.
struct Call {
    std::string what;
    std::int32_t a, b, c;
    // Whether no window had the mouse captured at the moment the routine ran.
    bool captureReleased;
    // How many redraws of g_frame the log held when the routine ran, or 0 without a log; this lets
    // a test tell which redraws came before the call.
    std::size_t redrawsBefore;
};
std::vector<Call>& Calls() {
    static std::vector<Call> calls;
    return calls;
}
// Set by a test before a click so that Record and ChangingRoutine know the frame; TearDown resets
// both globals, because the log and the frame end with the test.
HWND g_frame = nullptr;
RefreshLog* g_log = nullptr;
void Record(const char* what, std::int32_t a, std::int32_t b, std::int32_t c) {
    Calls().push_back({what, a, b, c, GetCapture() == nullptr, g_log ? g_log->For(g_frame).size() : 0});
}
// The three routines differ only in the name they record.
void WINAPI HelpRoutine(std::int32_t a, std::int32_t b, std::int32_t c) { Record("help", a, b, c); }
void WINAPI MenuRoutine(std::int32_t a, std::int32_t b, std::int32_t c) { Record("menu", a, b, c); }
void WINAPI TabRoutine(std::int32_t a, std::int32_t b, std::int32_t c) { Record("tab", a, b, c); }

// A page window or click routine left out is passed as nullopt, so a tab can be given either, both
// or neither.
std::int32_t AddPage(HWND frame, const char* title, std::optional<HWND> page = std::nullopt,
                     std::optional<OrviaRoutine> onClick = std::nullopt) {
    return orvia::Skin(Skin()).AddPage(frame, title, {}, page, onClick);
}

// Hidden popups, so whether the skin shows or hides a page can be read with IsWindowVisible.
harness::TestWindow::Options PageWindow() {
    harness::TestWindow::Options o;
    o.style = WS_POPUP;
    o.show = false;
    return o;
}

class FrameMouse : public ::testing::Test {
protected:
    // The passed-on messages and the calls are process-wide statics, so each test starts with both
    // empty.
    void SetUp() override {
        PassedOn().clear();
        Calls().clear();
    }
    void TearDown() override {
        g_frame = nullptr;
        g_log = nullptr;
    }
};

// The pointer goes over Close, moves within Close, then goes to Minimize and to the status text;
// the log shows one redraw per change of state, with the old item drawn before the new one.
TEST_F(FrameMouse, HoverRedrawsTheOldItemNormalThenTheNewOneHot) {
    harness::SkinnedFrame frame(FrameOptions(AllButtons()));
    RestPointerInside(frame);
    FrameRecord* record = frame.record();
    // Captured before any hover, as the reference for Close drawn normal.
    const std::vector<COLORREF> normal = Look(frame, kClose);
    PassedOn().clear();
    // Created after the frame is drawn, so only redraws caused by the moves are logged.
    RefreshLog log;

    const POINT close = CentreOf(*record, kClose);
    Move(frame, close.x, close.y);
    EXPECT_EQ(log.For(frame), Items({kClose}));
    EXPECT_NE(Look(frame, kClose), normal) << "the hot look is on screen";
    // A move of 3 by 2 pixels stays inside Close and must redraw nothing.
    Move(frame, close.x + 3, close.y + 2);
    EXPECT_EQ(log.For(frame), Items({kClose})) << "moving within the button redraws nothing";

    const POINT minimize = CentreOf(*record, kMinimize);
    Move(frame, minimize.x, minimize.y);
    // Close, Close, Minimize: the first entry is Close going hot, then Close goes normal before
    // Minimize goes hot.
    EXPECT_EQ(log.For(frame), Items({kClose, kClose, kMinimize}));
    EXPECT_EQ(Look(frame, kClose), normal);
    EXPECT_TRUE(PassedOnOnly(WM_MOUSEMOVE).empty()) << "moves over items are finished by the skin";

    // The status text is never hot: it clears the hot item and the move goes on.
    const POINT status = CentreOf(*record, kStatus);
    Move(frame, status.x, status.y);
    // Leaving Minimize for the status text adds one redraw of Minimize, drawn normal, and none of
    // the status item.
    EXPECT_EQ(log.For(frame), Items({kClose, kClose, kMinimize, kMinimize}));
    EXPECT_EQ(record->nHotItem, -1);
    EXPECT_EQ(record->Items[kStatus - 1].bHover, 0);
    // Only the move over the status text reaches the frame's own procedure, and it arrives with
    // its coordinates unchanged.
    ASSERT_EQ(PassedOnOnly(WM_MOUSEMOVE).size(), 1u);
    EXPECT_EQ(PassedOnOnly(WM_MOUSEMOVE)[0].lParam, MAKELPARAM(status.x, status.y));
}

// Whether the system will tell `window` when the pointer leaves it.
bool LeaveTracked(HWND window) {
    // TME_QUERY fills the structure with the thread's current tracking request; it counts only
    // when a leave is requested and for this window.
    TRACKMOUSEEVENT query{};
    query.cbSize = sizeof query;
    query.dwFlags = TME_QUERY;
    return TrackMouseEvent(&query) && (query.dwFlags & TME_LEAVE) && query.hwndTrack == window;
}

void CancelLeaveTracking(HWND window) {
    TRACKMOUSEEVENT cancel{};
    cancel.cbSize = sizeof cancel;
    cancel.dwFlags = TME_LEAVE | TME_CANCEL;
    cancel.hwndTrack = window;
    TrackMouseEvent(&cancel);
}

TEST_F(FrameMouse, LeaveTrackingIsRequestedOncePerVisit) {
    harness::SkinnedFrame frame(FrameOptions(AllButtons()));
    RestPointerInside(frame);
    FrameRecord* record = frame.record();
    // Both the property and the system's request are cleared, so the next move is a fresh visit;
    // the property must then read 1 once the skin asks for the leave and go back to null on the
    // leave.
    SetPropA(frame, "Orvia_bTracking", nullptr);
    CancelLeaveTracking(frame);
    ASSERT_FALSE(LeaveTracked(frame));
    RefreshLog log;
    const POINT help = CentreOf(*record, kHelp);
    Move(frame, help.x, help.y);
    EXPECT_TRUE(LeaveTracked(frame)) << "the system was asked for the leave";
    EXPECT_EQ(GetPropA(frame, "Orvia_bTracking"), reinterpret_cast<HANDLE>(1));
    PassedOn().clear();
    // The leave adds a second redraw of Help (hot, then normal), clears the hot item, and is still
    // passed on to the frame.
    Leave(frame);
    EXPECT_EQ(GetPropA(frame, "Orvia_bTracking"), nullptr);
    EXPECT_EQ(log.For(frame), Items({kHelp, kHelp}));
    EXPECT_EQ(record->nHotItem, -1);
    EXPECT_EQ(record->Items[kHelp - 1].bHover, 0);
    EXPECT_EQ(PassedOnOnly(WM_MOUSELEAVE).size(), 1u) << "the leave goes on to the window";
    CancelLeaveTracking(frame);
    // 150,150 lies away from every item, yet the move still renews the request.
    Move(frame, 150, 150);
    EXPECT_TRUE(LeaveTracked(frame)) << "asked again on the next visit";
    EXPECT_EQ(GetPropA(frame, "Orvia_bTracking"), reinterpret_cast<HANDLE>(1));

    // The system can drop the request without a leave (the frame was
    // minimized or hidden under the pointer); the next move asks again.
    CancelLeaveTracking(frame);
    // The property still reads 1 here while the system holds no request, so only a move that
    // checks the system's own state can renew it.
    ASSERT_EQ(GetPropA(frame, "Orvia_bTracking"), reinterpret_cast<HANDLE>(1));
    Move(frame, help.x, help.y);
    EXPECT_TRUE(LeaveTracked(frame)) << "the dropped request was not renewed";
}

// The frame learns nothing from the system when it is minimized, hidden or
// deactivated under the pointer: it drops the hot and pressed looks itself,
// so no button stays lit when the frame comes back.
TEST_F(FrameMouse, MinimizingHidingOrDeactivatingLeavesNothingHotOrPressed) {
    // The window that takes the foreground in the deactivation case, placed away from the frame.
    harness::TestWindow other({.x = 700, .y = 500, .width = 200, .height = 150});
    struct Case {
        const char* name;
        std::int32_t hot, pressed;  // items made hot and pressed first
        std::function<void(HWND)> away, back;
    };
    // Minimize hot and then clicked so the frame minimizes itself; Close hot and pressed before
    // the frame is hidden; Help hot with MainMenu pressed before another window takes the
    // foreground.
    const Case cases[] = {
        {"minimized with its own button, restored from outside", kMinimize, -1,
         [](HWND w) {
             const POINT p = CentreOf(*orvia::FindFrame(w), kMinimize);
             Down(w, p.x, p.y);
             Up(w, p.x, p.y);
             ASSERT_TRUE(IsIconic(w));
         },
         [](HWND w) { ShowWindow(w, SW_RESTORE); }},
        {"hidden while pressed, shown again", kClose, kClose, [](HWND w) { ShowWindow(w, SW_HIDE); },
         [](HWND w) { ShowWindow(w, SW_SHOWNOACTIVATE); }},
        {"another window activated", kHelp, kMainMenu,
         [&other](HWND w) {
             ASSERT_EQ(GetActiveWindow(), w);
             SetForegroundWindow(other);
             ASSERT_NE(GetActiveWindow(), w);
         },
         [](HWND) {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        harness::SkinnedFrame frame(FrameOptions(AllButtons()));
        // The frame is made foreground first, since the deactivation case asserts that it is the
        // active window before switching away.
        SetForegroundWindow(frame);
        harness::PumpMessages();
        RestPointerInside(frame);
        FrameRecord* record = frame.record();
        // Taken before the hover, as the normal look of the item that will be made hot.
        const std::vector<COLORREF> hotNormal = Look(frame, c.hot);
        const POINT hot = CentreOf(*record, c.hot);
        Move(frame, hot.x, hot.y);
        // A pressed value of -1 means nothing is pressed beforehand; the Minimize case makes its
        // click inside its away step instead.
        if (c.pressed != -1) {
            const POINT pressed = CentreOf(*record, c.pressed);
            Down(frame, pressed.x, pressed.y);
            ASSERT_EQ(record->nPressedItem, c.pressed);
        }
        ASSERT_EQ(record->nHotItem, c.hot);
        c.away(frame);
        // Pumping after each step lets the skin handle the minimize, hide or deactivation before
        // the checks run.
        harness::PumpMessages();
        c.back(frame);
        harness::PumpMessages();
        EXPECT_EQ(record->nHotItem, -1);
        EXPECT_EQ(record->nPressedItem, -1);
        // The sum is 0 only when both flags are 0, so one check covers hover and press for every
        // item.
        for (const FrameItem& item : record->Items) EXPECT_EQ(item.bHover + item.bPressed, 0) << item.nIndex;
        EXPECT_EQ(Look(frame, c.hot), hotNormal) << "still drawn lit";
        if (c.pressed != -1) {
            EXPECT_EQ(record->Items[c.pressed - 1].bPressed, 0);
        }
    }
}

// While maximized a sizable frame's edges are no sizing zones: the top rows
// of Close, where users throw the pointer, close the window.
TEST_F(FrameMouse, AMaximizedFrameClosesFromTheTopRowOfItsCloseButton) {
    // Sizable, so the frame would have sizing zones on its edges when it is not maximized.
    harness::AttachArgs sizable = AllButtons();
    sizable.sizable = true;
    harness::SkinnedFrame frame(FrameOptions(sizable));
    const HWND window = frame.hwnd();
    ShowWindow(window, SW_MAXIMIZE);
    SetForegroundWindow(window);
    harness::PumpMessages();
    ASSERT_TRUE(IsZoomed(window));
    RECT rc{};
    GetWindowRect(window, &rc);
    const RECT close = frame.record()->Items[kClose - 1].rcBounds;
    ASSERT_EQ(close.top, 1);
    // Client bounds shifted by the window origin give a screen point on Close's top row, three
    // pixels in from its right edge.
    const POINT at{rc.left + close.right - 3, rc.top + close.top};  // in the old top-right sizing corner
    // Real input through SendMouse, unlike the posted messages elsewhere, so the system's own hit
    // testing decides where the click lands.
    harness::SendMouse(MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE, at.x, at.y);
    harness::PumpFor(50);
    harness::SendMouse(MOUSEEVENTF_LEFTDOWN);
    harness::PumpFor(50);
    harness::SendMouse(MOUSEEVENTF_LEFTUP);
    // Waits up to about a second, 50 ms at a time, for the close to go through.
    for (int waited = 0; IsWindow(window) && waited < 1000; waited += 50) harness::PumpFor(50);
    EXPECT_FALSE(IsWindow(window)) << "the click on Close did not close the window";
}

// A press on Close released over Minimize: Close stays drawn pressed while the held pointer
// wanders, and the release clicks nothing.
TEST_F(FrameMouse, AReleaseElsewhereDoesNothingAndMovesTheHotLook) {
    harness::SkinnedFrame frame(FrameOptions(AllButtons()));
    RestPointerInside(frame);
    FrameRecord* record = frame.record();
    harness::MessageRecorder recorder(frame);
    RefreshLog log;
    const POINT close = CentreOf(*record, kClose);
    const POINT minimize = CentreOf(*record, kMinimize);
    Move(frame, close.x, close.y);
    Down(frame, close.x, close.y);
    MoveHeld(frame, minimize.x, minimize.y);
    MoveHeld(frame, 150, 150);
    EXPECT_EQ(log.For(frame), Items({kClose, kClose})) << "drawn pressed until the release";
    EXPECT_EQ(record->Items[kClose - 1].bPressed, 1);
    Up(frame, minimize.x, minimize.y);
    // The release adds two more redraws of Close and one of Minimize, leaving Minimize hot,
    // nothing pressed, and no system command sent.
    EXPECT_EQ(log.For(frame), Items({kClose, kClose, kClose, kClose, kMinimize}));
    EXPECT_EQ(record->nHotItem, kMinimize);
    EXPECT_EQ(record->nPressedItem, -1);
    EXPECT_TRUE(recorder.Only({WM_SYSCOMMAND}).empty()) << "no action";
    EXPECT_TRUE(IsWindow(frame));
}

// A press on Minimize survives a leave: the leave draws Minimize normal but keeps the press, and a
// release back over Minimize after held moves still minimizes.
TEST_F(FrameMouse, AButtonHeldWhileThePointerLeavesStillClicksOnItsReturn) {
    harness::SkinnedFrame frame(FrameOptions(AllButtons()));
    RestPointerInside(frame);
    FrameRecord* record = frame.record();
    harness::MessageRecorder recorder(frame);
    const std::vector<COLORREF> normal = Look(frame, kMinimize);
    RefreshLog log;
    const POINT minimize = CentreOf(*record, kMinimize);
    const POINT close = CentreOf(*record, kClose);
    Move(frame, minimize.x, minimize.y);
    Down(frame, minimize.x, minimize.y);
    Leave(frame);
    // Minimize three times: hot, pressed, then normal at the leave.
    EXPECT_EQ(log.For(frame), Items({kMinimize, kMinimize, kMinimize}));
    EXPECT_EQ(Look(frame, kMinimize), normal) << "drawn normal after the leave";
    log.Clear();
    MoveHeld(frame, close.x, close.y);
    MoveHeld(frame, minimize.x, minimize.y);
    EXPECT_TRUE(log.For(frame).empty()) << "nothing lights up while the button is held";
    Up(frame, minimize.x, minimize.y);
    // Released and hot; then, minimized, no longer hot.
    EXPECT_EQ(log.For(frame), Items({kMinimize, kMinimize, kMinimize}));
    // CompareMessages returns an empty string when the recorded list matches the expected one.
    EXPECT_EQ(harness::CompareMessages(recorder.Only({WM_SYSCOMMAND}), {{WM_SYSCOMMAND, SC_MINIMIZE, 0}}), "");
    EXPECT_TRUE(IsIconic(frame));
    EXPECT_EQ(record->nHotItem, -1);
}

// The frame does not capture the mouse: a release outside the window never
// reaches it.  The first move that comes back without the button ends the
// press, and the buttons light up under the pointer again.
TEST_F(FrameMouse, AReleaseOutsideTheWindowEndsThePressAtTheNextMove) {
    harness::SkinnedFrame frame(FrameOptions(AllButtons()));
    RestPointerInside(frame);
    FrameRecord* record = frame.record();
    harness::MessageRecorder recorder(frame);
    const std::vector<COLORREF> normal = Look(frame, kMinimize);
    const POINT close = CentreOf(*record, kClose);
    const POINT minimize = CentreOf(*record, kMinimize);
    Move(frame, close.x, close.y);
    Down(frame, close.x, close.y);
    Leave(frame);  // the button is released out there
    // The log starts after the leave, so it shows only what the first move without the button
    // does.
    RefreshLog log;
    Move(frame, minimize.x, minimize.y);
    EXPECT_EQ(log.For(frame), Items({kClose, kMinimize})) << "Close let go, Minimize lit";
    EXPECT_EQ(record->nPressedItem, -1);
    EXPECT_EQ(record->nHotItem, kMinimize);
    EXPECT_NE(Look(frame, kMinimize), normal) << "the hot look is on screen";
    // The press already ended at the move above, so this release over Close posts nothing.
    Up(frame, close.x, close.y);
    EXPECT_TRUE(recorder.Only({WM_SYSCOMMAND}).empty()) << "a later release over Close is no click";
    EXPECT_TRUE(IsWindow(frame));
}

TEST_F(FrameMouse, LeavingClearsAHotItemThatIsNotThePressedOne) {
    harness::SkinnedFrame frame(FrameOptions(AllButtons()));
    RestPointerInside(frame);
    FrameRecord* record = frame.record();
    const std::vector<COLORREF> normal = Look(frame, kClose);
    RefreshLog log;
    const POINT close = CentreOf(*record, kClose);
    const POINT help = CentreOf(*record, kHelp);
    Move(frame, close.x, close.y);
    Down(frame, help.x, help.y);  // a press that no move announced
    ASSERT_EQ(record->nHotItem, kClose);
    ASSERT_EQ(record->nPressedItem, kHelp);
    log.Clear();
    Leave(frame);
    // The leave redraws the pressed Help first, then the hot Close.
    EXPECT_EQ(log.For(frame), Items({kHelp, kClose}));
    EXPECT_EQ(record->Items[kClose - 1].bHover, 0);
    EXPECT_EQ(record->Items[kHelp - 1].bPressed, 0);
    EXPECT_EQ(Look(frame, kClose), normal) << "no hot look stays behind";
}

TEST_F(FrameMouse, CaptionButtonsPostTheirSystemCommands) {
    {
        harness::SkinnedFrame frame(FrameOptions(AllButtons()));
        RestPointerInside(frame);
        harness::MessageRecorder recorder(frame);
        const POINT maximize = CentreOf(*frame.record(), kMaximize);
        Click(frame, maximize.x, maximize.y);
        EXPECT_EQ(harness::CompareMessages(recorder.Only({WM_SYSCOMMAND}), {{WM_SYSCOMMAND, SC_MAXIMIZE, 0}}), "");
        ASSERT_TRUE(IsZoomed(frame));
        // Restore has taken Maximize's place.
        const POINT restore = CentreOf(*frame.record(), kRestore);
        EXPECT_EQ(frame.record()->Items[kRestore - 1].bVisible, 1);
        recorder.Clear();
        Click(frame, restore.x, restore.y);
        EXPECT_EQ(harness::CompareMessages(recorder.Only({WM_SYSCOMMAND}), {{WM_SYSCOMMAND, SC_RESTORE, 0}}), "");
        EXPECT_FALSE(IsZoomed(frame));
    }
    {
        harness::SkinnedFrame frame(FrameOptions(AllButtons()));
        RestPointerInside(frame);
        const HWND window = frame.hwnd();
        harness::MessageRecorder recorder(window);
        // g_registryCount drops by one once the closed frame leaves the registry.
        const std::int32_t frames = orvia::g_registryCount;
        const POINT close = CentreOf(*frame.record(), kClose);
        Click(window, close.x, close.y);
        EXPECT_EQ(harness::CompareMessages(recorder.Only({WM_SYSCOMMAND}), {{WM_SYSCOMMAND, SC_CLOSE, 0}}), "");
        EXPECT_FALSE(IsWindow(window)) << "the close went through";
        EXPECT_EQ(orvia::g_registryCount, frames - 1);
    }
}

TEST_F(FrameMouse, HelpAndMainMenuCallTheirRoutinesOncePerClick) {
    harness::SkinnedFrame frame(FrameOptions(AllButtons()));
    RestPointerInside(frame);
    harness::MessageRecorder recorder(frame);
    const POINT help = CentreOf(*frame.record(), kHelp);
    const POINT menu = CentreOf(*frame.record(), kMainMenu);
    Click(frame, help.x, help.y);
    Click(frame, menu.x, menu.y);
    EXPECT_TRUE(Calls().empty()) << "no routine set: nothing to call";

    // Routines are set per frame; each click then calls its routine exactly once with all three
    // arguments 0, and no system command is posted.
    orvia::Skin(Skin()).SetHelpClickRoutine(frame, HelpRoutine);
    orvia::Skin(Skin()).SetMainMenuClickRoutine(frame, MenuRoutine);
    Click(frame, help.x, help.y);
    Click(frame, menu.x, menu.y);
    Click(frame, help.x, help.y);
    ASSERT_EQ(Calls().size(), 3u);
    const char* order[] = {"help", "menu", "help"};
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(Calls()[i].what, order[i]);
        EXPECT_EQ(Calls()[i].a, 0);
        EXPECT_EQ(Calls()[i].b, 0);
        EXPECT_EQ(Calls()[i].c, 0);
    }
    EXPECT_TRUE(recorder.Only({WM_SYSCOMMAND}).empty());
}

TEST_F(FrameMouse, ClickingATabRunsItsRoutineThenSwitchesPages) {
    harness::SkinnedFrame frame(FrameOptions());  // tabs are items 6, 7 and 8
    RestPointerInside(frame);
    harness::TestWindow p1(PageWindow()), p2(PageWindow());
    AddPage(frame, "one", p1.hwnd(), TabRoutine);
    AddPage(frame, "two", p2.hwnd(), TabRoutine);
    AddPage(frame, "routine only", std::nullopt, TabRoutine);
    orvia::Skin(Skin()).SelectPage(frame, "one");
    FrameRecord* record = frame.record();
    RefreshLog log;
    // Lets Record store how many redraws came before the tab routine ran.
    g_log = &log;
    g_frame = frame;

    const POINT two = CentreOf(*record, 7);
    Move(frame, two.x, two.y);
    Down(frame, two.x, two.y);
    // Capture is taken by hand so the test can see that the skin released it before calling the
    // routine.
    SetCapture(frame);
    Up(frame, two.x, two.y);
    // Hot, pressed, released; then, in index order, "one" deselected and "two" selected.
    EXPECT_EQ(log.For(frame), Items({7, 7, 7, 6, 7}));
    ASSERT_EQ(Calls().size(), 1u);
    EXPECT_TRUE(Calls()[0].captureReleased);
    // Three redraws before the call, the hot, pressed and released states of tab 7; the deselect
    // of 6 and the select of 7 come after it.
    EXPECT_EQ(Calls()[0].redrawsBefore, 3u) << "the routine runs before the selection changes";
    EXPECT_TRUE(IsWindowVisible(p2));
    EXPECT_FALSE(IsWindowVisible(p1));
    EXPECT_EQ(record->Items[5].bSelected, 0);
    EXPECT_EQ(record->Items[6].bSelected, 1);

    // The selected tab ignores clicks: no routine, no page shown.
    ShowWindow(p2, SW_HIDE);
    log.Clear();
    Down(frame, two.x, two.y);
    Up(frame, two.x, two.y);
    // Only the pressed and released states of tab 7 are drawn; selection and page stay as they
    // were.
    EXPECT_EQ(log.For(frame), Items({7, 7}));
    EXPECT_EQ(Calls().size(), 1u);
    EXPECT_FALSE(IsWindowVisible(p2));

    // A tab without a page window only runs its routine.
    log.Clear();
    Click(frame, CentreOf(*record, 8).x, CentreOf(*record, 8).y);
    EXPECT_EQ(Calls().size(), 2u);
    // Tab 7 loses its hot look, then tab 8 is drawn hot, pressed and released; with no page window
    // the selection stays on tab 7.
    EXPECT_EQ(log.For(frame), Items({7, 8, 8, 8}));
    EXPECT_EQ(record->Items[6].bSelected, 1);
    EXPECT_EQ(record->Items[7].bSelected, 0);
}

// Routines that change the frame under the click that runs them.
enum class Change { DestroyFrame, RemoveEarlierTab, RemoveClickedTab, AddManyTabs };
// Chosen by each case before the click; the routine reads it through a global because routines
// receive only three integers.
Change g_change;
void WINAPI ChangingRoutine(std::int32_t, std::int32_t, std::int32_t) {
    Record("changing", 0, 0, 0);
    switch (g_change) {
    case Change::DestroyFrame: DestroyWindow(g_frame); break;
    case Change::RemoveEarlierTab: orvia::Skin(Skin()).RemovePage(g_frame, "one"); break;
    case Change::RemoveClickedTab: orvia::Skin(Skin()).RemovePage(g_frame, "two"); break;
    case Change::AddManyTabs:
        // Enough to move the item list to new memory.
        for (int i = 0; i < 16; ++i) orvia::Skin(Skin()).AddPage(g_frame, "more", {}, std::nullopt, std::nullopt);
        break;
    }
}

// Each case clicks tab two, whose routine changes the frame; afterwards the frame lives or not as
// listed, exactly one tab is selected, no item is left pressed, and p2 is shown only where listed.
TEST_F(FrameMouse, ARoutineThatChangesTheFrameLeavesNothingDangling) {
    struct Case {
        Change change;
        bool frameLives;
        const char* selectedTitle;  // the one selected tab afterwards
        bool pageShown;
    };
    const Case cases[] = {
        {Change::DestroyFrame, false, "", false},
        {Change::RemoveEarlierTab, true, "two", true},
        {Change::RemoveClickedTab, true, "one", false},
        {Change::AddManyTabs, true, "two", true},
    };
    for (const Case& c : cases) {
        Calls().clear();
        harness::SkinnedFrame frame(FrameOptions());
        RestPointerInside(frame);
        const HWND window = frame.hwnd();
        harness::TestWindow p1(PageWindow()), p2(PageWindow());
        AddPage(window, "one", p1.hwnd());
        AddPage(window, "two", p2.hwnd(), ChangingRoutine);
        orvia::Skin(Skin()).SelectPage(window, "one");
        g_frame = window;
        g_change = c.change;
        const std::int32_t frames = orvia::g_registryCount;
        // The address of the item storage before the click; in the AddManyTabs case it must
        // change, so any pointer into the old list kept across the routine would point at freed
        // memory.
        const FrameItem* itemsBefore = frame.record()->Items.data();
        const POINT two = CentreOf(*frame.record(), 7);
        Click(window, two.x, two.y);

        const int which = static_cast<int>(c.change);
        ASSERT_EQ(Calls().size(), 1u) << which;
        // IsWindow returns a BOOL, so it is turned into bool before the comparison.
        EXPECT_EQ(IsWindow(window) != FALSE, c.frameLives) << which;
        EXPECT_EQ(orvia::g_registryCount, c.frameLives ? frames : frames - 1) << which;
        // A destroyed frame has no record left to inspect.
        if (!c.frameLives) continue;
        const FrameRecord* record = frame.record();
        if (c.change == Change::AddManyTabs) {
            EXPECT_NE(record->Items.data(), itemsBefore) << "the items moved";
        }
        std::vector<std::string> selected;
        for (const FrameItem& item : record->Items)
            if (item.nKind == orvia::kItemPageTab && item.bSelected) selected.push_back(item.sText);
        EXPECT_EQ(selected, std::vector<std::string>({c.selectedTitle})) << which;
        EXPECT_EQ(IsWindowVisible(p2) != FALSE, c.pageShown) << which;
        for (const FrameItem& item : record->Items) EXPECT_EQ(item.bPressed, 0) << which;
    }
}

// The same destroying routine, reached through Help instead of a tab; only one call is expected,
// and the window must be gone.
TEST_F(FrameMouse, ARoutineThatDestroysTheFrameFromHelp) {
    harness::SkinnedFrame frame(FrameOptions(AllButtons()));
    RestPointerInside(frame);
    const HWND window = frame.hwnd();
    g_frame = window;
    g_change = Change::DestroyFrame;
    orvia::Skin(Skin()).SetHelpClickRoutine(window, ChangingRoutine);
    const POINT help = CentreOf(*frame.record(), kHelp);
    Click(window, help.x, help.y);
    EXPECT_EQ(Calls().size(), 1u);
    EXPECT_FALSE(IsWindow(window));
}

// The frame's move loop would wait for a real button: the drag request is caught.
TEST_F(FrameMouse, PressingTheBandsDragsTheFrame) {
    harness::SkinnedFrame frame(FrameOptions(AllButtons()));  // 300 high, bands 80 and 26
    RestPointerInside(frame);
    // Swallows WM_NCLBUTTONDOWN so the system's move loop never starts; the caught message is the
    // drag request the skin sends.
    Interceptor catcher(frame, {WM_NCLBUTTONDOWN});
    struct Case {
        int x, y;
        bool drags;
    };
    // Pairs straddle each band edge: at the top 79 drags and 80 does not, at the bottom 274 does
    // not and 275 does.
    const Case cases[] = {
        {150, 40, true},  {150, 79, true},  {150, 80, false}, {150, 150, false},
        {150, 274, false}, {150, 275, true}, {150, 299, true},
        {CentreOf(*frame.record(), kHelp).x, CentreOf(*frame.record(), kHelp).y, false},  // an item
        {CentreOf(*frame.record(), kStatus).x, 290, true},  // the status text is no item
    };
    for (const Case& c : cases) {
        catcher.Clear();
        PassedOn().clear();
        // Capture is set before each press so the test can see that a drag releases it.
        SetCapture(frame);
        Down(frame, c.x, c.y);
        Up(frame, c.x, c.y);
        if (c.drags) {
            EXPECT_EQ(harness::CompareMessages(catcher.caught(), {{WM_NCLBUTTONDOWN, HTCAPTION, 0}}), "")
                << c.x << "," << c.y;
            EXPECT_EQ(GetCapture(), nullptr);
            // A press that starts a drag is not also passed on to the frame's procedure.
            EXPECT_TRUE(PassedOnOnly(WM_LBUTTONDOWN).empty());
        } else {
            EXPECT_TRUE(catcher.caught().empty()) << c.x << "," << c.y;
            // A press that does not drag leaves the capture in place, so it is released here
            // before the next case.
            ReleaseCapture();
        }
    }

    // Not while the skin has the frame maximized.
    SetCapture(nullptr);
    // A maximize through the skin sets Orvia_Maximize to 1; after that, a press on the top band
    // must be passed on instead of starting a drag.
    PostMessageW(frame, WM_SYSCOMMAND, SC_MAXIMIZE, 0);
    harness::PumpMessages();
    ASSERT_EQ(GetPropA(frame, "Orvia_Maximize"), reinterpret_cast<HANDLE>(1));
    catcher.Clear();
    PassedOn().clear();
    Down(frame, 150, 40);
    EXPECT_TRUE(catcher.caught().empty());
    EXPECT_EQ(PassedOnOnly(WM_LBUTTONDOWN).size(), 1u);
}

TEST_F(FrameMouse, DoubleClickingABandTogglesMaximize) {
    harness::SkinnedFrame frame(FrameOptions(AllButtons()));
    RestPointerInside(frame);
    harness::MessageRecorder recorder(frame);
    // Mouse posts the double-click directly, so the class's CS_DBLCLKS style plays no part here.
    Mouse(frame, WM_LBUTTONDBLCLK, 150, 40);
    EXPECT_EQ(harness::CompareMessages(recorder.Only({WM_SYSCOMMAND}), {{WM_SYSCOMMAND, SC_MAXIMIZE, 0}}), "");
    ASSERT_TRUE(IsZoomed(frame));

    RECT rc{};
    GetWindowRect(frame, &rc);
    recorder.Clear();
    // rc.bottom - rc.top is the maximized height; subtracting 26 and adding 1 lands on the first
    // row of the status band, for example 275 in a 300-high frame.
    Mouse(frame, WM_LBUTTONDBLCLK, 150, rc.bottom - rc.top - 26 + 1);  // status band, first row
    EXPECT_EQ(harness::CompareMessages(recorder.Only({WM_SYSCOMMAND}), {{WM_SYSCOMMAND, SC_RESTORE, 0}}), "");
    EXPECT_FALSE(IsZoomed(frame));

    // Off the bands, or on an item, the double-click only goes on.
    recorder.Clear();
    PassedOn().clear();
    const POINT close = CentreOf(*frame.record(), kClose);
    Mouse(frame, WM_LBUTTONDBLCLK, 150, 150);
    // 300 - 26 = 274 on the restored frame is the row just above the bottom band.
    Mouse(frame, WM_LBUTTONDBLCLK, 150, 300 - 26);
    Mouse(frame, WM_LBUTTONDBLCLK, close.x, close.y);
    EXPECT_TRUE(recorder.Only({WM_SYSCOMMAND}).empty());
    // All three double-clicks are passed on, and none of them presses an item.
    EXPECT_EQ(PassedOnOnly(WM_LBUTTONDBLCLK).size(), 3u);
    EXPECT_EQ(frame.record()->nPressedItem, -1);
    EXPECT_EQ(frame.record()->Items[kClose - 1].bHover, 0) << "a double-click changes no item";

    // A frame without the Maximize/Restore pair never toggles.
    harness::AttachArgs noMaximize = AllButtons();
    // Without the Maximize/Restore pair, a double-click on the top band posts nothing and is
    // passed on once.
    noMaximize.maximizeBox = false;
    harness::SkinnedFrame plain(FrameOptions(noMaximize));
    harness::MessageRecorder plainRecorder(plain);
    PassedOn().clear();
    Mouse(plain, WM_LBUTTONDBLCLK, 150, 40);
    EXPECT_TRUE(plainRecorder.Only({WM_SYSCOMMAND}).empty());
    EXPECT_EQ(PassedOnOnly(WM_LBUTTONDBLCLK).size(), 1u);
}

// A pixel painted into the frame's cache DC survives only if hovering over, and pressing, every
// visible item three times never renders the whole frame; the update region must also stay empty.
TEST_F(FrameMouse, HoverAndPressNeverRenderOrInvalidateTheFrame) {
    harness::SkinnedFrame frame(FrameOptions(AllButtons()));
    RestPointerInside(frame);
    AddPage(frame, "one");
    AddPage(frame, "two");
    FrameRecord* record = frame.record();
    harness::PumpMessages();
    // Pending paints are handled and the window is validated first, so any invalid region found
    // later comes from the mouse.
    ValidateRect(frame, nullptr);
    // A full render would paint over this pixel of the client area.
    const HDC cache = reinterpret_cast<HDC>(GetPropA(frame, "OrviaCacheDC"));
    SetPixel(cache, 200, 200, RGB(255, 0, 255));
    for (int round = 0; round < 3; ++round)
        for (std::int32_t i = 1; i <= record->nItemCount; ++i) {
            // Hidden items are skipped, so the hidden Restore button is never hovered.
            if (!record->Items[i - 1].bVisible) continue;
            const POINT p = CentreOf(*record, i);
            Move(frame, p.x, p.y);
            if (record->Items[i - 1].nKind == orvia::kItemPageTab) {
                Down(frame, p.x, p.y);
                Up(frame, p.x + 60, p.y);  // released off the tab: no click
            }
        }
    EXPECT_EQ(GetPixel(cache, 200, 200), RGB(255, 0, 255)) << "the frame was rendered again";
    RECT update{};
    EXPECT_FALSE(GetUpdateRect(frame, &update, FALSE)) << "the window was invalidated";
}

// A window that is not a registered frame carries the Brelin_WndProc property set to OwnProc, so
// the messages HandleFrameMouse passes on show up in PassedOn; each message must be passed on and
// nothing else done.
TEST_F(FrameMouse, AWindowThatIsNotAFrameGetsEveryMessagePassedOn) {
    harness::TestWindow::Options o;
    o.className = OwnClass();
    harness::TestWindow plain(o);
    SetPropA(plain, "Brelin_WndProc", reinterpret_cast<HANDLE>(&OwnProc));
    PassedOn().clear();
    // Where a frame would have its caption buttons, and its caption icon; a
    // menu opened by mistake is closed again and noted.
    bool menuOpened = false;
    // Checks for a popup menu every 40 ms and closes one if it opens, so a menu opened by mistake
    // cannot block the test; menuOpened records that it happened.
    DuringLoop safety([&] {
        if (!OpenMenuWindow()) return false;
        menuOpened = true;
        EndMenu();
        return true;
    });
    const UINT messages[] = {WM_MOUSEMOVE, WM_LBUTTONDOWN, WM_LBUTTONUP, WM_LBUTTONDBLCLK, WM_RBUTTONUP, WM_MOUSELEAVE};
    const LPARAM points[] = {MAKELPARAM(380, 5), MAKELPARAM(12, 10)};
    for (LPARAM at : points)
        for (UINT m : messages) orvia::HandleFrameMouse(plain, m, 0, at);
    // Two quick presses at each point add four more passed-on messages.
    for (LPARAM at : points) {
        orvia::HandleFrameMouse(plain, WM_LBUTTONDOWN, MK_LBUTTON, at);  // a quick second press
        orvia::HandleFrameMouse(plain, WM_LBUTTONDOWN, MK_LBUTTON, at);
    }
    EXPECT_FALSE(menuOpened);
    // 2 points times 6 messages gives 12, plus 4 presses gives 16; the first 12 must arrive in the
    // order they were sent.
    ASSERT_EQ(PassedOn().size(), 2 * std::size(messages) + 4);
    for (std::size_t i = 0; i < 2 * std::size(messages); ++i)
        EXPECT_EQ(PassedOn()[i].message, messages[i % std::size(messages)]);
    // The helper entry points must also accept a window that is not a frame and a null routine
    // without acting.
    EXPECT_FALSE(orvia::UpdateItemStates(plain, WM_MOUSEMOVE, 380, 5, 0));
    orvia::ClearItemStates(plain);
    orvia::ClickItem(plain, 1);
    orvia::FireFrameEvent(plain, "Orvia_Event_HelpClick");
    orvia::CallRoutine(nullptr);

    harness::SkinnedFrame frame(FrameOptions(AllButtons()));
    harness::MessageRecorder recorder(frame);
    // On a real frame, item indexes -1, 0 and 99 lie outside the one-based item range and must
    // post no system command.
    for (std::int32_t index : {-1, 0, 99}) orvia::ClickItem(frame, index);
    harness::PumpMessages();
    EXPECT_TRUE(recorder.Only({WM_SYSCOMMAND}).empty());
}

}  // namespace
