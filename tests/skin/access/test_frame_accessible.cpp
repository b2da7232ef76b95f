// A skinned frame read and driven as a screen reader does, through
// AccessibleObjectFromWindow on real frames: children, roles, names, states
// and locations; default actions and selection; hit tests and navigation;
// objects kept after their frame has gone; and how WM_GETOBJECT is answered
// with and without COM on the frame's thread.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "skin/access/access_model.h"
#include "skin/frame/registry.h"
#include "tests/skin/access/access_fixture.h"

namespace {

using namespace access_test;
using orvia::kTabListChildId;

// "快递查询", "设置" and "正在查询" in code page 936.
constexpr char kQueryTitle[] = "\xbf\xec\xb5\xdd\xb2\xe9\xd1\xaf";
constexpr char kSettingsTitle[] = "\xc9\xe8\xd6\xc3";
constexpr char kStatusText[] = "\xd5\xfd\xd4\xda\xb2\xe9\xd1\xaf";

// What the frame's own window procedure saw, and a marker it answers
// WM_GETOBJECT with, so that a test sees when the skin passed the message on.
constexpr LRESULT kOwnObjectMarker = 0x5151;

std::vector<WPARAM>& SystemCommands() {
    static std::vector<WPARAM> commands;
    return commands;
}

LRESULT CALLBACK OwnFrameProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_SYSCOMMAND:
        // Recorded, not carried out: the frame must stay as it is.
        SystemCommands().push_back(wParam & 0xFFF0);
        return 0;
    case WM_GETOBJECT: return kOwnObjectMarker;
    default: return DefWindowProcW(window, message, wParam, lParam);
    }
}

harness::SkinnedFrame::Options OwnFrame() {
    harness::SkinnedFrame::Options o = FullFrame();
    o.className = harness::TestWindowClass(L"AccessFrame", OwnFrameProc);
    return o;
}

int g_routineCalls = 0;
void WINAPI CountingRoutine(std::int32_t, std::int32_t, std::int32_t) { ++g_routineCalls; }

// A page window holding one button, so that it has a tab stop.
struct Page {
    harness::TestWindow window{PageWindow()};
    HWND button = CreateWindowW(L"BUTTON", L"ok", WS_CHILD | WS_VISIBLE | WS_TABSTOP, 10, 10, 60, 20, window, nullptr,
                                nullptr, nullptr);
};

// A frame with every caption button, the status text and two pages.
class AccessibleFrame : public WithCom {
protected:
    void SetUp() override {
        WithCom::SetUp();
        SystemCommands().clear();
        g_routineCalls = 0;
        frame_.emplace(OwnFrame());
        ASSERT_TRUE(frame_->attached());
        SetWindowTextW(*frame_, L"TovrinV1.0");
        SetStatusText(*frame_, kStatusText);
        ASSERT_EQ(AddPage(*frame_, kQueryTitle, first_.window.hwnd(), &CountingRoutine), 1);
        ASSERT_EQ(AddPage(*frame_, kSettingsTitle, second_.window.hwnd(), &CountingRoutine), 1);
        ASSERT_EQ(SelectPage(*frame_, kQueryTitle), 1);
        harness::PumpMessages();
        object_ = ClientObject(*frame_);
        ASSERT_TRUE(object_);
    }
    void TearDown() override {
        object_.Reset();
        frame_.reset();
        WithCom::TearDown();
    }
    HWND frame() const { return frame_->hwnd(); }
    Ptr<IAccessible> TabList() {
        Ptr<IDispatch> dispatch;
        EXPECT_EQ(object_->get_accChild(Child(kTabListChildId), dispatch.out()), S_OK);
        return AsAccessible(dispatch.get());
    }
    // Item serials of this frame: Close 1, Maximize 2, Restore 3 (hidden),
    // Minimize 4, MainMenu 5, Help 6, status 7, tabs 8 and 9.
    static constexpr LONG kClose = 1, kMaximize = 2, kRestore = 3, kMinimize = 4, kMainMenu = 5, kHelp = 6, kStatus = 7,
                          kFirstTab = 8, kSecondTab = 9;

    Page first_, second_;
    std::optional<harness::SkinnedFrame> frame_;
    Ptr<IAccessible> object_;
};

TEST_F(AccessibleFrame, TreeHasTheItemsRolesNamesStatesAndLocations) {
    ASSERT_EQ(SerialsOf(frame(), orvia::kItemCaptionButton),
              (std::vector<LONG>{kClose, kMaximize, kRestore, kMinimize, kMainMenu, kHelp}));

    const Info self = Read(object_.get(), CHILDID_SELF);
    EXPECT_EQ(self.role, ROLE_SYSTEM_CLIENT);
    EXPECT_EQ(self.name, L"TovrinV1.0");
    EXPECT_EQ(self.location.left, 100);
    EXPECT_EQ(self.location.bottom, 400);

    // The frame's own children (items by id, the tab list as an object of
    // the frame's window), then its child windows.
    const std::vector<ChildRef> children = Children(object_.get());
    std::vector<LONG> ids;
    std::vector<HWND> windows;
    for (const ChildRef& c : children) c.object ? windows.push_back(c.window) : ids.push_back(c.id);
    EXPECT_EQ(ids, (std::vector<LONG>{kClose, kMaximize, kMinimize, kMainMenu, kHelp, kStatus}));
    ASSERT_EQ(children.size(), 9u);
    ASSERT_TRUE(children[5].object);
    EXPECT_EQ(children[5].window, frame());
    EXPECT_EQ(Read(children[5].object.get(), CHILDID_SELF).role, ROLE_SYSTEM_PAGETABLIST);
    EXPECT_FALSE(children[6].object) << "the status text follows the tab list";
    windows.erase(windows.begin());

    // The child windows are the system's objects, in the system's order.
    Ptr<IAccessible> standard;
    ASSERT_EQ(CreateStdAccessibleObject(frame(), OBJID_CLIENT, __uuidof(IAccessible),
                                        reinterpret_cast<void**>(standard.out())),
              S_OK);
    std::vector<HWND> standardWindows;
    for (const ChildRef& c : Children(standard.get())) standardWindows.push_back(c.window);
    EXPECT_EQ(windows, standardWindows);
    EXPECT_EQ(windows.size(), 2u);
    EXPECT_NE(std::find(windows.begin(), windows.end(), first_.window.hwnd()), windows.end());

    const std::wstring press = L"\u6309\u4E0B";
    struct Expected {
        LONG id;
        Info info;
    };
    // Screen positions of a 400 x 300 frame at (100, 100): Close ends five
    // pixels from the right edge, each further button 27 pixels to its left;
    // the status text runs along the bottom band.
    const Expected expected[] = {
        {kClose, {ROLE_SYSTEM_PUSHBUTTON, L"\u5173\u95ED", 0, {455, 101, 495, 120}, press}},
        {kMaximize, {ROLE_SYSTEM_PUSHBUTTON, L"\u6700\u5927\u5316", 0, {428, 101, 455, 120}, press}},
        {kRestore, {ROLE_SYSTEM_PUSHBUTTON, L"\u8FD8\u539F", STATE_SYSTEM_INVISIBLE, {428, 101, 455, 120}, press}},
        {kMinimize, {ROLE_SYSTEM_PUSHBUTTON, L"\u6700\u5C0F\u5316", 0, {401, 101, 428, 120}, press}},
        {kMainMenu, {ROLE_SYSTEM_PUSHBUTTON, L"\u4E3B\u83DC\u5355", 0, {374, 101, 401, 120}, press}},
        {kHelp, {ROLE_SYSTEM_PUSHBUTTON, L"\u5E2E\u52A9", 0, {347, 101, 374, 120}, press}},
        {kStatus,
         {ROLE_SYSTEM_STATICTEXT, L"\u6B63\u5728\u67E5\u8BE2", STATE_SYSTEM_READONLY, {105, 371, 495, 397}, L""}},
        {kTabListChildId, {ROLE_SYSTEM_PAGETABLIST, L"", 0, {105, 127, 227, 179}, L""}},
    };
    for (const Expected& e : expected) {
        const Info got = Read(object_.get(), e.id);
        EXPECT_EQ(got.role, e.info.role) << e.id;
        EXPECT_EQ(got.name, e.info.name) << e.id;
        EXPECT_EQ(got.state, e.info.state) << e.id;
        EXPECT_TRUE(EqualRect(&got.location, &e.info.location))
            << e.id << ": " << got.location.left << "," << got.location.top << "," << got.location.right << ","
            << got.location.bottom;
        EXPECT_EQ(got.action, e.info.action) << e.id;
    }

    // The tab list is an object of its own whose children are the tabs.
    Ptr<IAccessible> list = TabList();
    ASSERT_TRUE(list);
    EXPECT_EQ(Read(list.get(), CHILDID_SELF).role, ROLE_SYSTEM_PAGETABLIST);
    std::vector<LONG> tabIds;
    for (const ChildRef& c : Children(list.get())) tabIds.push_back(c.object ? -100 : c.id);
    EXPECT_EQ(tabIds, (std::vector<LONG>{kFirstTab, kSecondTab}));
    constexpr LONG kTab = STATE_SYSTEM_SELECTABLE | STATE_SYSTEM_FOCUSABLE;
    const Info firstTab = Read(list.get(), kFirstTab);
    const Info secondTab = Read(list.get(), kSecondTab);
    EXPECT_EQ(firstTab, (Info{ROLE_SYSTEM_PAGETAB,
                              L"\u5FEB\u9012\u67E5\u8BE2",
                              kTab | STATE_SYSTEM_SELECTED,
                              {105, 127, 165, 179},
                              L"\u5207\u6362"}));
    EXPECT_EQ(secondTab, (Info{ROLE_SYSTEM_PAGETAB, L"\u8BBE\u7F6E", kTab, {167, 127, 227, 179}, L"\u5207\u6362"}));
    // The frame resolves the tabs' ids too, as events name them there.
    EXPECT_EQ(Read(object_.get(), kSecondTab), secondTab);

    VARIANT selection;
    EXPECT_EQ(list->get_accSelection(&selection), S_OK);
    EXPECT_EQ(selection.vt, VT_I4);
    EXPECT_EQ(selection.lVal, kFirstTab);

    Ptr<IDispatch> parent;
    ASSERT_EQ(list->get_accParent(parent.out()), S_OK);
    Ptr<IAccessible> parentObject = AsAccessible(parent.get());
    ASSERT_TRUE(parentObject);
    EXPECT_EQ(Read(parentObject.get(), kClose).name, L"\u5173\u95ED");
    HWND window = nullptr;
    EXPECT_EQ(WindowFromAccessibleObject(list.get(), &window), S_OK);
    EXPECT_EQ(window, frame());
}

TEST_F(AccessibleFrame, ChildrenFollowTheFrameAsItChanges) {
    // Maximized, Restore takes Maximize's place; a removed tab leaves the
    // list and the remaining one keeps its id.
    orvia::SyncMaximizeButtons(frame(), true);
    std::vector<LONG> ids;
    for (const ChildRef& c : Children(object_.get()))
        if (!c.object) ids.push_back(c.id);
    EXPECT_EQ(ids, (std::vector<LONG>{kClose, kRestore, kMinimize, kMainMenu, kHelp, kStatus}));
    EXPECT_EQ(Read(object_.get(), kMaximize).state, STATE_SYSTEM_INVISIBLE);

    ASSERT_EQ(RemovePage(frame(), kQueryTitle), 1);
    Ptr<IAccessible> list = TabList();
    std::vector<LONG> tabs;
    for (const ChildRef& c : Children(list.get())) tabs.push_back(c.id);
    EXPECT_EQ(tabs, (std::vector<LONG>{kSecondTab}));
    BSTR name = nullptr;
    EXPECT_EQ(object_->get_accName(Child(kFirstTab), &name), E_INVALIDARG) << "the removed tab's id names nothing";
    EXPECT_EQ(name, nullptr);
    const Info moved = Read(list.get(), kSecondTab);
    EXPECT_EQ(moved.name, L"\u8BBE\u7F6E");
    EXPECT_EQ(moved.location.left, 105) << "laid out again at the first place";

    SetStatusText(frame(), "done");
    EXPECT_EQ(Read(object_.get(), kStatus).name, L"done");
}

TEST_F(AccessibleFrame, TheEnumeratorWalksTheChildren) {
    Ptr<IEnumVARIANT> walker;
    ASSERT_EQ(object_->QueryInterface(__uuidof(IEnumVARIANT), reinterpret_cast<void**>(walker.out())), S_OK);
    long count = 0;
    ASSERT_EQ(object_->get_accChildCount(&count), S_OK);
    EXPECT_EQ(count, 9) << "five buttons, the tab list, the status text, two page windows";

    VARIANT items[3];
    ULONG fetched = 0;
    ASSERT_EQ(walker->Next(3, items, &fetched), S_OK);
    EXPECT_EQ(fetched, 3u);
    EXPECT_EQ(items[0].lVal, kClose);
    EXPECT_EQ(items[2].lVal, kMinimize);
    EXPECT_EQ(walker->Skip(2), S_OK);
    Ptr<IEnumVARIANT> copy;
    ASSERT_EQ(walker->Clone(copy.out()), S_OK);
    ASSERT_EQ(copy->Next(1, items, nullptr), S_OK);
    ASSERT_EQ(items[0].vt, VT_DISPATCH) << "a clone goes on where its original stood: the tab list";
    EXPECT_EQ(Read(AsAccessible(items[0].pdispVal).get(), CHILDID_SELF).role, ROLE_SYSTEM_PAGETABLIST);
    VariantClear(&items[0]);
    ASSERT_EQ(walker->Next(3, items, &fetched), S_OK);
    EXPECT_EQ(items[0].vt, VT_DISPATCH);
    EXPECT_EQ(items[1].lVal, kStatus);
    EXPECT_EQ(items[2].vt, VT_DISPATCH);
    for (VARIANT& v : items) VariantClear(&v);
    EXPECT_EQ(walker->Next(3, items, &fetched), S_FALSE);
    EXPECT_EQ(fetched, 1u) << "the last page window";
    VariantClear(&items[0]);
    EXPECT_EQ(walker->Skip(1), S_FALSE);
    EXPECT_EQ(walker->Reset(), S_OK);
    ASSERT_EQ(walker->Next(1, items, nullptr), S_OK);
    EXPECT_EQ(items[0].lVal, kClose);
}

TEST_F(AccessibleFrame, DefaultActionsDoWhatAClickDoesOnceTheFrameGetsToIt) {
    orvia::Skin(Skin()).SetHelpClickRoutine(frame(), &CountingRoutine);
    struct Case {
        LONG id;
        WPARAM command;  // posted system command, 0 for none
        int routineCalls;
    };
    const Case cases[] = {
        {kClose, SC_CLOSE, 0}, {kMinimize, SC_MINIMIZE, 0}, {kMaximize, SC_MAXIMIZE, 0},
        {kHelp, 0, 1},         {kMainMenu, 0, 0},  // no routine set
    };
    for (const Case& c : cases) {
        SystemCommands().clear();
        g_routineCalls = 0;
        EXPECT_EQ(object_->accDoDefaultAction(Child(c.id)), S_OK) << c.id;
        // Nothing runs inside the client's call: a routine that opened a
        // dialog would keep a screen reader waiting.
        EXPECT_EQ(g_routineCalls, 0) << c.id;
        harness::PumpMessages();
        const std::vector<WPARAM> commands = c.command ? std::vector<WPARAM>{c.command} : std::vector<WPARAM>{};
        EXPECT_EQ(SystemCommands(), commands) << c.id;
        EXPECT_EQ(g_routineCalls, c.routineCalls) << c.id;
    }
    EXPECT_EQ(object_->accDoDefaultAction(Child(kStatus)), DISP_E_MEMBERNOTFOUND);
    EXPECT_EQ(object_->accDoDefaultAction(Child(kTabListChildId)), DISP_E_MEMBERNOTFOUND);
    EXPECT_EQ(object_->accDoDefaultAction(Child(99)), E_INVALIDARG);
    harness::PumpMessages();
    EXPECT_TRUE(SystemCommands().empty());
}

TEST_F(AccessibleFrame, ATabsDefaultActionAndSelectionShowItsPage) {
    Ptr<IAccessible> list = TabList();
    ASSERT_TRUE(IsWindowVisible(first_.window));
    EXPECT_EQ(list->accDoDefaultAction(Child(kSecondTab)), S_OK);
    harness::PumpMessages();
    EXPECT_EQ(g_routineCalls, 1) << "the tab's routine, as on a click";
    EXPECT_TRUE(IsWindowVisible(second_.window));
    EXPECT_FALSE(IsWindowVisible(first_.window));
    EXPECT_EQ(Read(list.get(), kSecondTab).state & STATE_SYSTEM_SELECTED, STATE_SYSTEM_SELECTED);
    EXPECT_EQ(Read(list.get(), kFirstTab).state & STATE_SYSTEM_SELECTED, 0);

    // A click on the selected tab does nothing; neither does its default action.
    EXPECT_EQ(list->accDoDefaultAction(Child(kSecondTab)), S_OK);
    harness::PumpMessages();
    EXPECT_EQ(g_routineCalls, 1);

    SetFocus(frame());
    EXPECT_EQ(object_->accSelect(SELFLAG_TAKESELECTION, Child(kFirstTab)), S_OK);
    harness::PumpMessages();
    EXPECT_TRUE(IsWindowVisible(first_.window));
    EXPECT_FALSE(IsWindowVisible(second_.window));
    EXPECT_EQ(GetFocus(), frame()) << "taking the selection leaves the focus where it is";

    EXPECT_EQ(list->accSelect(SELFLAG_TAKEFOCUS, Child(kSecondTab)), S_OK);
    harness::PumpMessages();
    EXPECT_TRUE(IsWindowVisible(second_.window));
    EXPECT_EQ(GetFocus(), second_.button) << "taking the focus moves it into the page";

    for (long flags : {0L, long{SELFLAG_ADDSELECTION}, long{SELFLAG_TAKESELECTION | SELFLAG_EXTENDSELECTION}, 0x40L})
        EXPECT_EQ(list->accSelect(flags, Child(kFirstTab)), E_INVALIDARG) << flags;
    EXPECT_EQ(object_->accSelect(SELFLAG_TAKESELECTION, Child(kClose)), DISP_E_MEMBERNOTFOUND);
    EXPECT_EQ(list->accSelect(SELFLAG_TAKESELECTION, Child(kClose)), E_INVALIDARG) << "not a child of the tab list";
    harness::PumpMessages();
    EXPECT_TRUE(IsWindowVisible(second_.window));
}

// While a modal dialog has disabled the frame, a mouse user can press
// nothing on it; neither can a client.  Close would otherwise go to the
// system, which closes even a disabled window, and with it the owner of the
// running dialog.
TEST_F(AccessibleFrame, NothingIsPressedWhileTheFrameIsDisabled) {
    orvia::Skin(Skin()).SetHelpClickRoutine(frame(), &CountingRoutine);
    orvia::Skin(Skin()).SetMainMenuClickRoutine(frame(), &CountingRoutine);
    Ptr<IAccessible> list = TabList();
    const auto expectNothingHappened = [&](const char* when) {
        EXPECT_TRUE(IsWindow(frame())) << when;
        EXPECT_TRUE(SystemCommands().empty()) << when;
        EXPECT_EQ(g_routineCalls, 0) << when << ": no Help or tab routine";
        EXPECT_TRUE(IsWindowVisible(first_.window)) << when;
        EXPECT_FALSE(IsWindowVisible(second_.window)) << when;
        EXPECT_EQ(Read(list.get(), kFirstTab).state & STATE_SYSTEM_SELECTED, STATE_SYSTEM_SELECTED) << when;
        EXPECT_EQ(Read(list.get(), kSecondTab).state & STATE_SYSTEM_SELECTED, 0) << when;
    };

    EnableWindow(frame(), FALSE);
    for (LONG id : {kClose, kHelp, kMainMenu, kSecondTab})
        EXPECT_EQ(object_->accDoDefaultAction(Child(id)), E_FAIL) << id;
    EXPECT_EQ(list->accDoDefaultAction(Child(kSecondTab)), E_FAIL);
    EXPECT_EQ(list->accSelect(SELFLAG_TAKESELECTION, Child(kSecondTab)), E_FAIL);
    EXPECT_EQ(object_->accSelect(SELFLAG_TAKEFOCUS, Child(kSecondTab)), E_FAIL);
    harness::PumpMessages();
    expectNothingHappened("asked while disabled");

    // Asked while the frame could act, delivered after a dialog disabled it.
    EnableWindow(frame(), TRUE);
    for (LONG id : {kClose, kHelp, kMainMenu, kSecondTab})
        EXPECT_EQ(object_->accDoDefaultAction(Child(id)), S_OK) << id;
    EXPECT_EQ(list->accSelect(SELFLAG_TAKEFOCUS, Child(kSecondTab)), S_OK);
    EnableWindow(frame(), FALSE);
    harness::PumpMessages();
    expectNothingHappened("delivered while disabled");

    // Nothing was kept back to happen once the dialog has gone.
    EnableWindow(frame(), TRUE);
    harness::PumpMessages();
    expectNothingHappened("enabled again");
}

TEST_F(AccessibleFrame, HitTestAtEachItemsCentreGivesThatItem) {
    Ptr<IAccessible> list = TabList();
    const auto centre = [](const Info& info) {
        return POINT{(info.location.left + info.location.right) / 2, (info.location.top + info.location.bottom) / 2};
    };
    for (LONG id : {kClose, kMaximize, kMinimize, kMainMenu, kHelp, kStatus, kFirstTab, kSecondTab}) {
        const POINT p = centre(Read(object_.get(), id));
        VARIANT hit;
        ASSERT_EQ(object_->accHitTest(p.x, p.y, &hit), S_OK) << id;
        EXPECT_EQ(hit.vt, VT_I4) << id;
        EXPECT_EQ(hit.lVal, id);
        if (id == kFirstTab || id == kSecondTab) {
            ASSERT_EQ(list->accHitTest(p.x, p.y, &hit), S_OK);
            EXPECT_EQ(hit.lVal, id) << "the tab list finds its tabs";
        }
    }
    // The selected page window lies over the page area: its own object.
    RECT page{};
    GetWindowRect(first_.window, &page);
    VARIANT hit;
    ASSERT_EQ(object_->accHitTest(page.left + 80, page.top + 80, &hit), S_OK);
    ASSERT_EQ(hit.vt, VT_DISPATCH);
    Ptr<IAccessible> pageObject = AsAccessible(hit.pdispVal);
    VariantClear(&hit);
    HWND window = nullptr;
    WindowFromAccessibleObject(pageObject.get(), &window);
    EXPECT_EQ(window, first_.window.hwnd());
    // The caption band between the tabs and the buttons is the frame itself.
    ASSERT_EQ(object_->accHitTest(300, 150, &hit), S_OK);
    EXPECT_EQ(hit.vt, VT_I4);
    EXPECT_EQ(hit.lVal, CHILDID_SELF);
    EXPECT_EQ(list->accHitTest(300, 150, &hit), S_FALSE) << "outside the tab list";
    EXPECT_EQ(hit.vt, VT_EMPTY);
    EXPECT_EQ(object_->accHitTest(50, 50, &hit), S_FALSE) << "outside the frame";
    EXPECT_EQ(hit.vt, VT_EMPTY);
}

TEST_F(AccessibleFrame, NavigationFollowsTheChildOrder) {
    // Items come as ids, the tab list as its object: from there the frame
    // goes on by the list's id.
    const auto idOf = [&](VARIANT& v) {
        if (v.vt == VT_I4) return v.lVal;
        const bool list =
            v.vt == VT_DISPATCH && Read(AsAccessible(v.pdispVal).get(), CHILDID_SELF).role == ROLE_SYSTEM_PAGETABLIST;
        VariantClear(&v);
        return list ? kTabListChildId : LONG{-100};
    };
    std::vector<LONG> forward;
    VARIANT at;
    ASSERT_EQ(object_->accNavigate(NAVDIR_FIRSTCHILD, Child(CHILDID_SELF), &at), S_OK);
    for (LONG id = idOf(at); id != -100; id = idOf(at)) {
        forward.push_back(id);
        if (object_->accNavigate(NAVDIR_NEXT, Child(id), &at) != S_OK) break;
    }
    EXPECT_EQ(forward, (std::vector<LONG>{kClose, kMaximize, kMinimize, kMainMenu, kHelp, kTabListChildId, kStatus}));
    ASSERT_EQ(object_->accNavigate(NAVDIR_NEXT, Child(kStatus), &at), S_OK);
    EXPECT_EQ(at.vt, VT_DISPATCH) << "after the status text come the child windows";
    VariantClear(&at);

    std::vector<LONG> backward;
    for (LONG id = kStatus; object_->accNavigate(NAVDIR_PREVIOUS, Child(id), &at) == S_OK;) {
        id = idOf(at);
        backward.push_back(id);
    }
    EXPECT_EQ(backward, (std::vector<LONG>{kTabListChildId, kHelp, kMainMenu, kMinimize, kMaximize, kClose}));
    EXPECT_EQ(at.vt, VT_EMPTY);

    ASSERT_EQ(object_->accNavigate(NAVDIR_LASTCHILD, Child(CHILDID_SELF), &at), S_OK);
    EXPECT_EQ(at.vt, VT_DISPATCH);
    VariantClear(&at);

    // Tabs are each other's neighbours, whether asked through the list or the frame.
    Ptr<IAccessible> list = TabList();
    ASSERT_EQ(list->accNavigate(NAVDIR_FIRSTCHILD, Child(CHILDID_SELF), &at), S_OK);
    EXPECT_EQ(at.lVal, kFirstTab);
    ASSERT_EQ(list->accNavigate(NAVDIR_NEXT, Child(kFirstTab), &at), S_OK);
    EXPECT_EQ(at.lVal, kSecondTab);
    EXPECT_EQ(object_->accNavigate(NAVDIR_NEXT, Child(kSecondTab), &at), S_FALSE);
    ASSERT_EQ(object_->accNavigate(NAVDIR_PREVIOUS, Child(kSecondTab), &at), S_OK);
    EXPECT_EQ(at.lVal, kFirstTab);

    EXPECT_EQ(object_->accNavigate(NAVDIR_FIRSTCHILD, Child(kClose), &at), E_INVALIDARG);
    EXPECT_EQ(object_->accNavigate(NAVDIR_LEFT, Child(kClose), &at), DISP_E_MEMBERNOTFOUND);
    EXPECT_EQ(object_->accNavigate(NAVDIR_NEXT, Child(kRestore), &at), S_FALSE) << "hidden: in no list";
}

// An application may place an item anywhere; its location, moved to the
// screen, stays at the 32-bit range's end instead of wrapping round.
TEST_F(AccessibleFrame, AnItemPlacedFarOutHasItsLocationAtTheRangesEnd) {
    orvia::FrameRecord* record = orvia::FindFrame(frame());
    ASSERT_TRUE(record);
    ASSERT_GT(orvia::Skin(Skin()).AddFrameItem(*record, orvia::kItemCaptionButton, orvia::kButtonHelp, INT32_MAX - 5,
                                               INT32_MAX - 7, 100, 100, "", std::nullopt),
              0);
    const LONG farOut = kSecondTab + 1;
    long left = 0, top = 0, width = 0, height = 0;
    ASSERT_EQ(object_->accLocation(&left, &top, &width, &height, Child(farOut)), S_OK);
    EXPECT_EQ(left, INT32_MAX) << "window left 100 added";
    EXPECT_EQ(top, INT32_MAX);
    EXPECT_EQ(width, 5) << "up to the range's end";
    EXPECT_EQ(height, 7);
}

TEST_F(AccessibleFrame, BadInputHasADefinedResult) {
    VARIANT text;
    VariantInit(&text);
    text.vt = VT_BSTR;
    text.bstrVal = nullptr;
    BSTR name = reinterpret_cast<BSTR>(1);
    EXPECT_EQ(object_->get_accName(text, &name), E_INVALIDARG);
    EXPECT_EQ(name, nullptr);
    for (LONG id : {-2L, 0x7FFFFFFFL, 10L, -0x7FFFFFFFL - 1}) {
        EXPECT_EQ(object_->get_accName(Child(id), &name), E_INVALIDARG) << id;
        VARIANT role;
        EXPECT_EQ(object_->get_accRole(Child(id), &role), E_INVALIDARG) << id;
        EXPECT_EQ(role.vt, VT_EMPTY);
    }
    EXPECT_EQ(object_->get_accName(Child(kClose), nullptr), E_POINTER);
    EXPECT_EQ(object_->get_accRole(Child(kClose), nullptr), E_POINTER);
    EXPECT_EQ(object_->get_accChildCount(nullptr), E_POINTER);
    EXPECT_EQ(object_->accHitTest(0, 0, nullptr), E_POINTER);
    EXPECT_EQ(object_->accNavigate(NAVDIR_NEXT, Child(kClose), nullptr), E_POINTER);
    long x = 0;
    EXPECT_EQ(object_->accLocation(&x, nullptr, &x, &x, Child(kClose)), E_POINTER);
    Ptr<IDispatch> dispatch;
    EXPECT_EQ(object_->get_accChild(Child(CHILDID_SELF), dispatch.out()), E_INVALIDARG);
    EXPECT_EQ(object_->get_accChild(Child(kClose), dispatch.out()), S_FALSE) << "a simple element";
    EXPECT_FALSE(dispatch);
    EXPECT_EQ(TabList()->get_accChild(Child(kClose), dispatch.out()), E_INVALIDARG);
    EXPECT_EQ(object_->put_accName(Child(kClose), nullptr), E_NOTIMPL);

    Ptr<IEnumVARIANT> walker;
    ASSERT_EQ(object_->QueryInterface(__uuidof(IEnumVARIANT), reinterpret_cast<void**>(walker.out())), S_OK);
    VARIANT items[2];
    EXPECT_EQ(walker->Next(2, items, nullptr), E_POINTER) << "more than one needs a count";
    EXPECT_EQ(walker->Next(1, nullptr, nullptr), E_POINTER);
    Ptr<IUnknown> unknown;
    EXPECT_EQ(object_->QueryInterface(__uuidof(IStream), reinterpret_cast<void**>(unknown.out())), E_NOINTERFACE);
}

TEST_F(AccessibleFrame, StatesFollowHoverAndPress) {
    const Info close = Read(object_.get(), kClose);
    const LPARAM at = MAKELPARAM(close.location.left - 100 + 5, close.location.top - 100 + 5);
    SendMessageW(frame(), WM_MOUSEMOVE, 0, at);
    EXPECT_EQ(Read(object_.get(), kClose).state, STATE_SYSTEM_HOTTRACKED);
    SendMessageW(frame(), WM_LBUTTONDOWN, MK_LBUTTON, at);
    EXPECT_EQ(Read(object_.get(), kClose).state, STATE_SYSTEM_HOTTRACKED | STATE_SYSTEM_PRESSED);
    SendMessageW(frame(), WM_MOUSELEAVE, 0, 0);
    EXPECT_EQ(Read(object_.get(), kClose).state, 0);

    EnableWindow(frame(), FALSE);
    EXPECT_EQ(Read(object_.get(), kClose).state, STATE_SYSTEM_UNAVAILABLE) << "under a modal dialog";
    EnableWindow(frame(), TRUE);
}

// Every method of every object, once its frame has gone.
void ExpectDisconnected(IAccessible* object, const char* which) {
    const HRESULT gone = CO_E_OBJNOTCONNECTED;
    VARIANT v;
    BSTR text = nullptr;
    long n = 0, x = 0, y = 0, w = 0, h = 0;
    IDispatch* dispatch = nullptr;
    EXPECT_EQ(object->get_accParent(&dispatch), gone) << which;
    EXPECT_EQ(object->get_accChildCount(&n), gone) << which;
    EXPECT_EQ(object->get_accChild(Child(1), &dispatch), gone) << which;
    EXPECT_EQ(object->get_accName(Child(CHILDID_SELF), &text), gone) << which;
    EXPECT_EQ(object->get_accName(Child(1), &text), gone) << which;
    EXPECT_EQ(object->get_accValue(Child(CHILDID_SELF), &text), gone) << which;
    EXPECT_EQ(object->get_accDescription(Child(CHILDID_SELF), &text), gone) << which;
    EXPECT_EQ(object->get_accRole(Child(1), &v), gone) << which;
    EXPECT_EQ(object->get_accState(Child(CHILDID_SELF), &v), gone) << which;
    EXPECT_EQ(object->get_accHelp(Child(CHILDID_SELF), &text), gone) << which;
    EXPECT_EQ(object->get_accHelpTopic(&text, Child(CHILDID_SELF), &n), gone) << which;
    EXPECT_EQ(object->get_accKeyboardShortcut(Child(CHILDID_SELF), &text), gone) << which;
    EXPECT_EQ(object->get_accFocus(&v), gone) << which;
    EXPECT_EQ(object->get_accSelection(&v), gone) << which;
    EXPECT_EQ(object->get_accDefaultAction(Child(1), &text), gone) << which;
    EXPECT_EQ(object->accSelect(SELFLAG_TAKESELECTION, Child(8)), gone) << which;
    EXPECT_EQ(object->accLocation(&x, &y, &w, &h, Child(CHILDID_SELF)), gone) << which;
    EXPECT_EQ(object->accNavigate(NAVDIR_FIRSTCHILD, Child(CHILDID_SELF), &v), gone) << which;
    EXPECT_EQ(object->accHitTest(150, 150, &v), gone) << which;
    EXPECT_EQ(object->accDoDefaultAction(Child(1)), gone) << which;
    EXPECT_EQ(dispatch, nullptr);
    EXPECT_EQ(text, nullptr);

    Ptr<IEnumVARIANT> walker;
    ASSERT_EQ(object->QueryInterface(__uuidof(IEnumVARIANT), reinterpret_cast<void**>(walker.out())), S_OK);
    ULONG fetched = 7;
    EXPECT_EQ(walker->Next(1, &v, &fetched), gone) << which;
    EXPECT_EQ(fetched, 0u);
    EXPECT_EQ(walker->Skip(1), gone) << which;
    IEnumVARIANT* copy = nullptr;
    EXPECT_EQ(walker->Clone(&copy), gone) << which;
    EXPECT_EQ(copy, nullptr);
    HWND window = reinterpret_cast<HWND>(1);
    Ptr<IOleWindow> ole;
    ASSERT_EQ(object->QueryInterface(__uuidof(IOleWindow), reinterpret_cast<void**>(ole.out())), S_OK);
    EXPECT_EQ(ole->GetWindow(&window), gone) << which;
}

TEST_F(AccessibleFrame, ObjectsKeptAfterTheFrameIsDestroyedAnswerNotConnected) {
    Ptr<IAccessible> list = TabList();
    Ptr<IEnumVARIANT> walker;
    ASSERT_EQ(object_->QueryInterface(__uuidof(IEnumVARIANT), reinterpret_cast<void**>(walker.out())), S_OK);
    frame_->Destroy();
    ExpectDisconnected(object_.get(), "frame");
    ExpectDisconnected(list.get(), "tab list");

    // A new frame, possibly in the old one's place in the registry, is not
    // reached through the old objects.
    harness::SkinnedFrame other(FullFrame());
    ASSERT_TRUE(other.attached());
    long count = 0;
    EXPECT_EQ(object_->get_accChildCount(&count), CO_E_OBJNOTCONNECTED);
    walker.Reset();
    list.Reset();
    object_.Reset();
}

struct CallsElsewhere {
    IAccessible* object;
    HRESULT count = S_OK, name = S_OK;
};

DWORD WINAPI CallElsewhere(void* parameter) {
    auto* c = static_cast<CallsElsewhere*>(parameter);
    long n = 0;
    c->count = c->object->get_accChildCount(&n);
    BSTR text = nullptr;
    c->name = c->object->get_accName(Child(1), &text);
    SysFreeString(text);
    return 0;
}

// The registry belongs to the frame's thread.  A client that hands the
// object's raw pointer to another thread, against COM's rules, gets an error
// there instead of a read of the registry racing the frame's own thread.
TEST_F(AccessibleFrame, CallsFromAnotherThreadAreRefused) {
    CallsElsewhere calls{object_.get()};
    const HANDLE other = CreateThread(nullptr, 0, CallElsewhere, &calls, 0, nullptr);
    ASSERT_NE(other, nullptr);
    // Served while it runs: an object that did answer there would send
    // messages to the frame's windows, which belong to this thread.
    const DWORD deadline = GetTickCount() + 10000;
    while (MsgWaitForMultipleObjects(1, &other, FALSE, 50, QS_ALLINPUT) != WAIT_OBJECT_0 &&
           static_cast<LONG>(GetTickCount() - deadline) < 0)
        harness::PumpMessages();
    ASSERT_EQ(WaitForSingleObject(other, 5000), WAIT_OBJECT_0);
    CloseHandle(other);
    EXPECT_EQ(calls.count, RPC_E_WRONG_THREAD);
    EXPECT_EQ(calls.name, RPC_E_WRONG_THREAD);
    long n = 0;
    EXPECT_EQ(object_->get_accChildCount(&n), S_OK) << "and still answers on its own";
}

TEST_F(AccessibleFrame, ObjIdClientIsComparedAsAThirtyTwoBitValue) {
    const auto sent = [&](LPARAM lParam) { return SendMessageW(frame(), WM_GETOBJECT, 0, lParam); };
    // As a 64-bit process receives it (sign-extended), and zero-extended.
    const LPARAM signExtended = static_cast<LPARAM>(static_cast<LONG>(OBJID_CLIENT));
    const LPARAM zeroExtended = static_cast<LPARAM>(static_cast<DWORD>(OBJID_CLIENT));
    for (LPARAM lParam : {signExtended, zeroExtended}) {
        const LRESULT result = sent(lParam);
        EXPECT_GT(result, 0);
        EXPECT_NE(result, kOwnObjectMarker) << "the frame answers OBJID_CLIENT itself";
        // Take the object, so that nothing stays marshalled.
        Ptr<IAccessible> taken;
        EXPECT_EQ(ObjectFromLresult(result, __uuidof(IAccessible), 0, reinterpret_cast<void**>(taken.out())), S_OK);
        EXPECT_TRUE(taken);
    }
    for (LONG other : {OBJID_WINDOW, OBJID_VSCROLL, OBJID_CARET, 1L})
        EXPECT_EQ(sent(static_cast<LPARAM>(other)), kOwnObjectMarker) << "passed on: " << other;
}

LRESULT WINAPI FailingLresultFromObject(REFIID, WPARAM, LPUNKNOWN) { return static_cast<LRESULT>(E_OUTOFMEMORY); }

TEST_F(AccessibleFrame, AnObjectThatCannotBeHandedOverLeavesTheMessageToThePreviousProcedure) {
    harness::ImportPatch failing("oleacc.dll", "LresultFromObject", reinterpret_cast<void*>(&FailingLresultFromObject));
    ASSERT_TRUE(failing.active());
    EXPECT_EQ(SendMessageW(frame(), WM_GETOBJECT, 0, static_cast<LPARAM>(static_cast<LONG>(OBJID_CLIENT))),
              kOwnObjectMarker);
}

// Without a single-threaded apartment on the frame's thread the frame cannot
// hand an object over; it passes the message on and starts no COM itself.
TEST(AccessibleFrameWithoutCom, TheMessageIsPassedOnAndComStaysOff) {
    APTTYPE type{};
    APTTYPEQUALIFIER qualifier{};
    ASSERT_EQ(CoGetApartmentType(&type, &qualifier), CO_E_NOTINITIALIZED);
    harness::SkinnedFrame frame(OwnFrame());
    ASSERT_TRUE(frame.attached());
    EXPECT_EQ(SendMessageW(frame, WM_GETOBJECT, 0, static_cast<LPARAM>(static_cast<LONG>(OBJID_CLIENT))),
              kOwnObjectMarker);
    EXPECT_EQ(CoGetApartmentType(&type, &qualifier), CO_E_NOTINITIALIZED) << "the skin started COM";

    // A multi-threaded apartment would bring calls on other threads.
    ASSERT_TRUE(SUCCEEDED(CoInitializeEx(nullptr, COINIT_MULTITHREADED)));
    EXPECT_EQ(SendMessageW(frame, WM_GETOBJECT, 0, static_cast<LPARAM>(static_cast<LONG>(OBJID_CLIENT))),
              kOwnObjectMarker);
    CoUninitialize();
}

}  // namespace
