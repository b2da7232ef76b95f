// The events a screen reader hears from a frame, recorded with an in-context
// WinEvent hook.  The hook looks each event's object up at once, as screen
// readers do, so every event must name its item at the frame and come when
// the change it reports is complete.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "skin/access/access_model.h"
#include "skin/frame/registry.h"
#include "tests/skin/access/access_fixture.h"

namespace {

using namespace access_test;
using orvia::kTabListChildId;

struct Event {
    DWORD event;
    LONG child;
    std::wstring name;  // what the event's object says at that moment
    LONG state;
    bool operator==(const Event&) const = default;
};

std::string Describe(const std::vector<Event>& events) {
    std::ostringstream out;
    for (const Event& e : events)
        out << "  0x" << std::hex << e.event << std::dec << " child " << e.child << " name " << Utf8(e.name)
            << " state 0x" << std::hex << e.state << std::dec << "\n";
    return out.str();
}

class EventLog {
public:
    explicit EventLog(HWND frame) {
        Watched() = frame;
        Events().clear();
        hook_ = SetWinEventHook(EVENT_OBJECT_CREATE, EVENT_OBJECT_NAMECHANGE, GetModuleHandleW(nullptr), &OnEvent,
                                GetCurrentProcessId(), GetCurrentThreadId(), WINEVENT_INCONTEXT);
    }
    ~EventLog() {
        if (hook_) UnhookWinEvent(hook_);
        Watched() = nullptr;
    }
    EventLog(const EventLog&) = delete;
    EventLog& operator=(const EventLog&) = delete;

    bool hooked() const { return hook_ != nullptr; }
    // The events so far, cleared.
    std::vector<Event> Take() {
        std::vector<Event> out;
        out.swap(Events());
        return out;
    }

private:
    static HWND& Watched() {
        static HWND window = nullptr;
        return window;
    }
    static std::vector<Event>& Events() {
        static std::vector<Event> events;
        return events;
    }
    static void CALLBACK OnEvent(HWINEVENTHOOK, DWORD event, HWND window, LONG object, LONG child, DWORD, DWORD) {
        // The frame's own items only: the system reports the windows themselves.
        if (window != Watched() || object != OBJID_CLIENT || child == CHILDID_SELF) return;
        Event e{event, child, L"", 0};
        IAccessible* found = nullptr;
        VARIANT which;
        VariantInit(&which);
        if (SUCCEEDED(AccessibleObjectFromEvent(window, object, child, &found, &which)) && found) {
            BSTR name = nullptr;
            if (found->get_accName(which, &name) == S_OK) e.name = TakeText(name);
            VARIANT state;
            VariantInit(&state);
            if (SUCCEEDED(found->get_accState(which, &state)) && state.vt == VT_I4) e.state = state.lVal;
            found->Release();
        }
        VariantClear(&which);
        Events().push_back(e);
    }
    HWINEVENTHOOK hook_ = nullptr;
};

// Empty when the events are the expected ones; otherwise both lists.
std::string Mismatch(const std::vector<Event>& got, const std::vector<Event>& want) {
    if (got == want) return {};
    return "got:\n" + Describe(got) + "want:\n" + Describe(want);
}

void WINAPI NoRoutine(std::int32_t, std::int32_t, std::int32_t) {}

class AccessEvents : public WithCom {};

constexpr LONG kTab = STATE_SYSTEM_SELECTABLE | STATE_SYSTEM_FOCUSABLE;

TEST_F(AccessEvents, PagesStatusTextAndTabsAreAnnounced) {
    harness::SkinnedFrame frame(FullFrame());
    harness::TestWindow first(PageWindow()), second(PageWindow());
    EventLog log(frame);
    ASSERT_TRUE(log.hooked());
    // Close 1, Maximize 2, Restore 3, Minimize 4, MainMenu 5, Help 6, status 7.
    constexpr LONG kStatus = 7, kFirst = 8, kSecond = 9;

    SetStatusText(frame, "busy");
    EXPECT_EQ(Mismatch(log.Take(), {{EVENT_OBJECT_NAMECHANGE, kStatus, L"busy", STATE_SYSTEM_READONLY}}), "");
    SetStatusText(frame, "busy");
    EXPECT_EQ(Mismatch(log.Take(), {}), "") << "an unchanged text is no change";

    AddPage(frame, "one", first.hwnd(), &NoRoutine);
    // The first page is created selected.
    EXPECT_EQ(Mismatch(log.Take(), {{EVENT_OBJECT_CREATE, kFirst, L"one", kTab | STATE_SYSTEM_SELECTED},
                                    {EVENT_OBJECT_SELECTION, kFirst, L"one", kTab | STATE_SYSTEM_SELECTED}}),
              "");
    AddPage(frame, "two", second.hwnd(), &NoRoutine);
    EXPECT_EQ(Mismatch(log.Take(), {{EVENT_OBJECT_CREATE, kSecond, L"two", kTab}}), "");

    SelectPage(frame, "two");
    EXPECT_EQ(Mismatch(log.Take(), {{EVENT_OBJECT_SELECTION, kSecond, L"two", kTab | STATE_SYSTEM_SELECTED}}), "");
    SelectPage(frame, "two");
    EXPECT_EQ(Mismatch(log.Take(), {}), "") << "already selected";

    // A click on the first tab: hot, pressed, released, then selected.
    const LPARAM onFirst = MAKELPARAM(30, 50);
    SendMessageW(frame, WM_MOUSEMOVE, 0, onFirst);
    SendMessageW(frame, WM_LBUTTONDOWN, MK_LBUTTON, onFirst);
    SendMessageW(frame, WM_LBUTTONUP, 0, onFirst);
    constexpr LONG kHot = STATE_SYSTEM_HOTTRACKED;
    EXPECT_EQ(Mismatch(log.Take(), {{EVENT_OBJECT_STATECHANGE, kFirst, L"one", kTab | kHot},
                                    {EVENT_OBJECT_STATECHANGE, kFirst, L"one", kTab | kHot | STATE_SYSTEM_PRESSED},
                                    {EVENT_OBJECT_STATECHANGE, kFirst, L"one", kTab | kHot},
                                    {EVENT_OBJECT_SELECTION, kFirst, L"one", kTab | kHot | STATE_SYSTEM_SELECTED}}),
              "");
    SendMessageW(frame, WM_MOUSELEAVE, 0, 0);
    log.Take();

    ASSERT_EQ(RemovePage(frame, "two"), 1);
    // The removed tab's id names nothing any more; the list says it changed.
    EXPECT_EQ(Mismatch(log.Take(),
                       {{EVENT_OBJECT_DESTROY, kSecond, L"", 0}, {EVENT_OBJECT_REORDER, kTabListChildId, L"", 0}}),
              "");
}

TEST_F(AccessEvents, CaptionButtonsAnnounceTheirStateChanges) {
    harness::SkinnedFrame frame(FullFrame());
    EventLog log(frame);
    constexpr LONG kClose = 1, kMinimize = 4;
    const std::wstring close = L"\u5173\u95ED", minimize = L"\u6700\u5C0F\u5316";
    // Close is 40 x 19 at (355, 1), Minimize 27 x 19 at (301, 1).
    const LPARAM onClose = MAKELPARAM(370, 10), onMinimize = MAKELPARAM(310, 10);

    SendMessageW(frame, WM_MOUSEMOVE, 0, onClose);
    SendMessageW(frame, WM_LBUTTONDOWN, MK_LBUTTON, onClose);
    EXPECT_EQ(Mismatch(log.Take(),
                       {{EVENT_OBJECT_STATECHANGE, kClose, close, STATE_SYSTEM_HOTTRACKED},
                        {EVENT_OBJECT_STATECHANGE, kClose, close, STATE_SYSTEM_HOTTRACKED | STATE_SYSTEM_PRESSED}}),
              "");
    // Released over Minimize: no click, Close is released and Minimize lights up.
    SendMessageW(frame, WM_LBUTTONUP, 0, onMinimize);
    EXPECT_EQ(Mismatch(log.Take(), {{EVENT_OBJECT_STATECHANGE, kClose, close, STATE_SYSTEM_HOTTRACKED},
                                    {EVENT_OBJECT_STATECHANGE, kClose, close, 0},
                                    {EVENT_OBJECT_STATECHANGE, kMinimize, minimize, STATE_SYSTEM_HOTTRACKED}}),
              "");
    SendMessageW(frame, WM_MOUSELEAVE, 0, 0);
    EXPECT_EQ(Mismatch(log.Take(), {{EVENT_OBJECT_STATECHANGE, kMinimize, minimize, 0}}), "");
    // A move within the same button changes nothing and says nothing.
    SendMessageW(frame, WM_MOUSEMOVE, 0, onClose);
    log.Take();
    SendMessageW(frame, WM_MOUSEMOVE, 0, MAKELPARAM(371, 11));
    EXPECT_EQ(Mismatch(log.Take(), {}), "");
}

}  // namespace
