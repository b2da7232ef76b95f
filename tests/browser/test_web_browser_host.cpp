/*
 * Tests WebBrowserHost, which creates a browser control as a child of a container window, hands
 * DocumentComplete events to a callback, answers the control's site queries and offers keyboard
 * messages to the control's active object. The first tests use the real control that Create makes.
 * The HostWithStandIn tests use a StandInScope, whose last() yields the StandInControl that Create
 * made, so offers, handovers and reference counts can be watched. After Close the host must be
 * inert: no window or browser, Navigate false, late calls answered but reporting nothing. The
 * failure tests check that Create returns null and leaves no window or reference behind.
 */
#include <gtest/gtest.h>

#include <exdispid.h>
#include <ole2.h>
#include <olectl.h>

#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "browser/web_browser_host.h"
#include "tests/browser/browser_probe.h"
#include "tests/browser/stand_in_control.h"
#include "tests/forms/placement.h"
#include "tests/harness/harness.h"

namespace {

using browser::WebBrowserHost;
using test_browser::Offered;

// A top window with a container at (-8, 0), 512 × 304, the browser's place
// in the program.
struct Stage {
    // Members are built in order and destroyed in reverse, so top exists before container names it
    // as parent, and container is destroyed before top.
    harness::TestWindow top{{.x = 20, .y = 20, .width = 600, .height = 400,
                             .style = WS_POPUP | WS_VISIBLE | WS_CLIPCHILDREN}};
    harness::TestWindow container{{.x = -8, .y = 0, .width = 512, .height = 304,
                                   .style = WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN, .parent = top}};
};

// Left -144, top -32, width 840, height 448, so right is 696 and bottom 416. The control sticks
// out past every edge of the 512 × 304 container, while ExpectPlace still sees the full 840 × 448.
constexpr RECT kBounds{-144, -32, -144 + 840, -32 + 448};

// GetClassNameW truncates to 63 characters plus the terminator; the zeroed buffer yields an empty
// string if the call fails.
std::wstring ClassOf(HWND window) {
    wchar_t name[64] = {};
    GetClassNameW(window, name, 64);
    return name;
}

// Asks for both method and property-get, so a handler that accepts either one answers; only the
// HRESULT reaches the caller.
HRESULT Invoke(IDispatch* target, DISPID id) {
    DISPPARAMS none{};
    VARIANT result;
    VariantInit(&result);
    return target->Invoke(id, IID_NULL, LOCALE_USER_DEFAULT, DISPATCH_METHOD | DISPATCH_PROPERTYGET, &none, &result,
                          nullptr, nullptr);
}

TEST(WebBrowserHost, SitsCroppedInsideItsContainerAndNavigates) {
    Stage stage;
    auto host = WebBrowserHost::Create(stage.container, kBounds, nullptr);
    ASSERT_TRUE(host);
    HWND control = host->window();
    ASSERT_TRUE(IsWindow(control));
    EXPECT_EQ(ClassOf(control), L"Shell Embedding");
    EXPECT_EQ(GetParent(control), stage.container.hwnd());
    EXPECT_TRUE(IsWindowVisible(control));
    // The control keeps the bounds it was given relative to the container; they are not clamped to
    // the container's client area.
    test_place::ExpectPlace(control, stage.container, -144, -32, 840, 448);
    ASSERT_TRUE(host->browser());

    // Returns whether or not a document can ever be shown here.
    EXPECT_TRUE(host->Navigate(L"about:blank"));
    // Gives the control 100 ms of message pumping to carry out the navigation before the test
    // looks for its view window.
    harness::PumpFor(100);
    EXPECT_TRUE(FindWindowExW(control, nullptr, L"Shell DocObject View", nullptr))
        << "the document view lives in a child window of the control";

    // Close destroys the control's windows before it returns, so the checks that follow need no
    // pumping.
    host->Close();
    EXPECT_FALSE(IsWindow(control)) << "the control's windows go with it";
    EXPECT_EQ(host->window(), nullptr);
    EXPECT_EQ(host->browser(), nullptr);
    EXPECT_FALSE(host->Navigate(L"about:blank"));
    host->Close();  // again: nothing happens
}

TEST(WebBrowserHost, ReportsEveryDocumentCompleteUntilClosed) {
    Stage stage;
    int loaded = 0;
    auto host = WebBrowserHost::Create(stage.container, kBounds, [&] { ++loaded; });
    ASSERT_TRUE(host);
    // The test owns one reference to the sink and releases it at the end, so the sink stays
    // callable after Close.
    IDispatch* sink = test_browser::AdvisedSink(host->browser());
    ASSERT_TRUE(sink) << "an event sink is advised on DWebBrowserEvents2";

    // A page in two parts finishes twice; the other events report nothing.
    EXPECT_EQ(Invoke(sink, DISPID_DOCUMENTCOMPLETE), S_OK);
    EXPECT_EQ(Invoke(sink, DISPID_DOCUMENTCOMPLETE), S_OK);
    EXPECT_EQ(Invoke(sink, DISPID_BEFORENAVIGATE2), S_OK);
    EXPECT_EQ(Invoke(sink, DISPID_NAVIGATECOMPLETE2), S_OK);
    EXPECT_EQ(Invoke(sink, DISPID_NAVIGATEERROR), S_OK);
    // Only the two DocumentComplete calls count; the other three events return S_OK without
    // calling the callback.
    EXPECT_EQ(loaded, 2);

    host->Close();
    // The sink still answers S_OK after Close, but the callback stays at 2.
    EXPECT_EQ(Invoke(sink, DISPID_DOCUMENTCOMPLETE), S_OK);
    EXPECT_EQ(loaded, 2) << "a closed host reports nothing";
    sink->Release();
}

// The client site that the host gave the control, as the control holds it;
// AddRef'd, null when there is none.
IOleClientSite* SiteOf(IWebBrowser2* control) {
    // GetClientSite hands back an AddRef'd site. The IOleObject is released before returning, so
    // the caller owns only the site reference. If GetClientSite fails, site stays null.
    IOleObject* object = nullptr;
    if (!control || FAILED(control->QueryInterface(IID_IOleObject, reinterpret_cast<void**>(&object)))) return nullptr;
    IOleClientSite* site = nullptr;
    object->GetClientSite(&site);
    object->Release();
    return site;
}

TEST(WebBrowserHost, AnswersNoAmbientProperty) {
    Stage stage;
    auto host = WebBrowserHost::Create(stage.container, kBounds, nullptr);
    ASSERT_TRUE(host);
    IOleClientSite* site = SiteOf(host->browser());
    ASSERT_TRUE(site);
    IDispatch* ambient = nullptr;
    // The site's IDispatch answers ambient properties; DISP_E_MEMBERNOTFOUND for each one leaves
    // the control on its own defaults.
    ASSERT_EQ(site->QueryInterface(IID_IDispatch, reinterpret_cast<void**>(&ambient)), S_OK);
    for (DISPID id : {-5501 /* offline if not connected */, -5502 /* silent */, -5512 /* download control */,
                      DISPID_AMBIENT_USERMODE})
        EXPECT_EQ(Invoke(ambient, id), DISP_E_MEMBERNOTFOUND) << "ambient property " << id;
    ambient->Release();
    site->Release();
}

// The command group and command in which the control asks its host about a
// script error, spelled out here as the control knows them.
constexpr GUID kDocHostCommandHandler = {0xf38bc242, 0xb950, 0x11d1, {0x89, 0x18, 0x00, 0xc0, 0x4f, 0xc2, 0xc8, 0x36}};
constexpr DWORD kShowScriptError = 40;

TEST(WebBrowserHost, AnswersScriptErrorsItselfAndLeavesTheControlNotSilent) {
    Stage stage;
    auto host = WebBrowserHost::Create(stage.container, kBounds, nullptr);
    ASSERT_TRUE(host);
    IOleClientSite* site = SiteOf(host->browser());
    ASSERT_TRUE(site);
    IOleCommandTarget* commands = nullptr;
    ASSERT_EQ(site->QueryInterface(IID_IOleCommandTarget, reinterpret_cast<void**>(&commands)), S_OK);

    // Answered: no dialog, and the page's scripts go on running.
    VARIANT result;
    VariantInit(&result);
    // With a result variant, the host fills in VT_BOOL VARIANT_TRUE.
    EXPECT_EQ(commands->Exec(&kDocHostCommandHandler, kShowScriptError, 0, nullptr, &result), S_OK);
    EXPECT_EQ(result.vt, VT_BOOL);
    EXPECT_EQ(result.boolVal, VARIANT_TRUE);
    // A null result pointer is accepted as well.
    EXPECT_EQ(commands->Exec(&kDocHostCommandHandler, kShowScriptError, 0, nullptr, nullptr), S_OK);

    // Everything else is left to the control.
    struct Other {
        const GUID* group;
        DWORD command;
        HRESULT expected;
    };
    const GUID otherGroup = IID_IOleObject;
    // A null or foreign group gives OLECMDERR_E_UNKNOWNGROUP. The right group with any other
    // command gives OLECMDERR_E_NOTSUPPORTED.
    for (const Other& o : {Other{nullptr, kShowScriptError, OLECMDERR_E_UNKNOWNGROUP},
                           Other{&otherGroup, kShowScriptError, OLECMDERR_E_UNKNOWNGROUP},
                           Other{&kDocHostCommandHandler, OLECMDID_PRINT, OLECMDERR_E_NOTSUPPORTED},
                           Other{&kDocHostCommandHandler, 41, OLECMDERR_E_NOTSUPPORTED}}) {
        // Reset before each case, so VT_EMPTY afterwards shows that the host wrote nothing.
        VariantInit(&result);
        EXPECT_EQ(commands->Exec(o.group, o.command, 0, nullptr, &result), o.expected) << o.command;
        EXPECT_EQ(result.vt, VT_EMPTY) << "nothing answered for " << o.command;
    }
    // Only the script-error command is reported as supported and enabled; OLECMDID_PRINT in the
    // same group gets flags 0.
    OLECMD query[2] = {{kShowScriptError, 0}, {OLECMDID_PRINT, 0}};
    EXPECT_EQ(commands->QueryStatus(&kDocHostCommandHandler, 2, query, nullptr), S_OK);
    EXPECT_EQ(query[0].cmdf, static_cast<DWORD>(OLECMDF_SUPPORTED | OLECMDF_ENABLED));
    EXPECT_EQ(query[1].cmdf, 0u);
    EXPECT_EQ(commands->QueryStatus(nullptr, 2, query, nullptr), OLECMDERR_E_UNKNOWNGROUP);

    // Sign-in and certificate prompts must still reach the user.
    VARIANT_BOOL silent = VARIANT_TRUE;
    // The host leaves the control's Silent property false.
    ASSERT_EQ(host->browser()->get_Silent(&silent), S_OK);
    EXPECT_EQ(silent, VARIANT_FALSE);

    commands->Release();
    site->Release();
}

// Only hwnd, message and wParam are set; lParam, time and pt stay zero.
MSG Message(HWND window, UINT message, WPARAM wParam) {
    MSG m{};
    m.hwnd = window;
    m.message = message;
    m.wParam = wParam;
    return m;
}

// Wine's control shows no document, so it handles no key: every key offered
// to it goes on to its windows.  It never hands over an active object either;
// the host offers keys to the one it queried (WINEDEBUG=trace+ieframe shows
// InPlaceActiveObject_TranslateAccelerator for each).
TEST(WebBrowserHost, TheRealControlLeavesKeysItDoesNotHandleToItsWindowsAndTakesTheFocus) {
    Stage stage;
    auto host = WebBrowserHost::Create(stage.container, kBounds, nullptr);
    ASSERT_TRUE(host);
    ASSERT_TRUE(host->Navigate(L"about:blank"));
    harness::PumpFor(100);
    // The view is taken as the first child of the control's top window.
    HWND view = FindWindowExW(host->window(), nullptr, nullptr, nullptr);
    ASSERT_TRUE(view);
    for (WPARAM key : {WPARAM{'V'}, WPARAM{VK_TAB}, WPARAM{VK_RETURN}, WPARAM{VK_DELETE}}) {
        MSG m = Message(view, WM_KEYDOWN, key);
        EXPECT_FALSE(host->TranslateKeyboardMessage(m)) << key;
    }
    // Contains is true for the control's window and its descendants, and false for its parent
    // container and for null.
    EXPECT_TRUE(host->Contains(view));
    EXPECT_TRUE(host->Contains(host->window()));
    EXPECT_FALSE(host->Contains(stage.container));
    EXPECT_FALSE(host->Contains(nullptr));

    // The focus is moved to the top window first, so Focus has to move it into the control.
    SetForegroundWindow(stage.top);
    SetFocus(stage.top);
    host->Focus();
    EXPECT_TRUE(host->Contains(GetFocus())) << "the focus is in the control";
    host->Close();
    // Close destroyed the view, so it no longer counts as the host's.
    EXPECT_FALSE(host->Contains(view));
}

// The host with a stand-in control that handles the paste key and Tab and
// leaves every other key to its windows.
class HostWithStandIn : public ::testing::Test {
protected:
    void SetUp() override {
        host_ = WebBrowserHost::Create(stage_.container, kBounds, nullptr);
        ASSERT_TRUE(host_);
        // The StandInControl that Create just made; the keys set next are the ones it reports as
        // handled.
        control_ = scope_.last();
        ASSERT_TRUE(control_);
        control_->handledKeys = {'V', VK_TAB};
    }
    // Offers one message; the result says whether the control handled it.
    bool Offer(HWND window, UINT message, WPARAM wParam) {
        MSG m = Message(window, message, wParam);
        return host_->TranslateKeyboardMessage(m);
    }

    // Destroyed in reverse order: host_ goes first, then scope_ with its controls, and the stage's
    // windows last.
    Stage stage_;
    test_browser::StandInScope scope_;
    std::unique_ptr<WebBrowserHost> host_;
    test_browser::StandInControl* control_ = nullptr;
};

TEST_F(HostWithStandIn, OffersKeyboardMessagesForTheControlsWindowsToItsActiveObject) {
    ASSERT_EQ(host_->window(), control_->window);
    HWND page = control_->document;
    struct Case {
        HWND window;
        UINT message;
        WPARAM wParam;
        bool offered, handled;
    };
    // Only messages from WM_KEYFIRST to WM_KEYLAST aimed at the control's window or its
    // descendants are offered. Of those, only the keys 'V' and VK_TAB are handled, on both
    // key-down and key-up. WM_CHAR 'v' is not handled because lowercase 'v' differs from 'V'. The
    // last two rows test the edges of the key range.
    const Case cases[] = {
        {page,             WM_KEYDOWN,     'V',       true,  true},
        {page,             WM_KEYUP,       'V',       true,  true},
        {page,             WM_CHAR,        'v',       true,  false},
        {page,             WM_KEYDOWN,     VK_TAB,    true,  true},
        {page,             WM_KEYDOWN,     VK_DELETE, true,  false},
        {page,             WM_SYSKEYDOWN,  VK_F10,    true,  false},
        {page,             WM_SYSCHAR,     'x',       true,  false},
        {page,             WM_UNICHAR,     'v',       true,  false},
        {control_->window, WM_KEYDOWN,     'V',       true,  true},
        {stage_.container, WM_KEYDOWN,     'V',       false, false},
        {stage_.top,       WM_KEYDOWN,     VK_TAB,    false, false},
        {nullptr,          WM_KEYDOWN,     'V',       false, false},
        {page,             WM_LBUTTONDOWN, 'V',       false, false},
        {page,             WM_MOUSEWHEEL,  'V',       false, false},
        {page,             WM_COMMAND,     'V',       false, false},
        {page,             WM_KEYFIRST - 1, 'V',      false, false},
        {page,             WM_KEYLAST + 1, 'V',       false, false},
    };
    // Built in table order from the rows with offered set; it must match the control's log
    // exactly, in count and order.
    std::vector<Offered> expected;
    for (const Case& c : cases) {
        EXPECT_EQ(Offer(c.window, c.message, c.wParam), c.handled)
            << harness::MessageName(c.message) << " " << c.wParam;
        if (c.offered) expected.push_back({c.window, c.message, c.wParam});
    }
    EXPECT_EQ(control_->offered, expected);
}

TEST_F(HostWithStandIn, KeepsTheActiveObjectTheControlHandsOverUntilTheNextOneOrClose) {
    HWND page = control_->document;
    // The IOleInPlaceFrame the control got from its site; SetActiveObject on it is how a control
    // hands over an active object.
    IOleInPlaceFrame* frame = control_->frame;
    ASSERT_TRUE(frame) << "the control asked its site for the frame";
    frame->AddRef();  // held by the test as a control could hold it past Close
    test_browser::RecordingActiveObject first, second;
    first.handledKeys = {VK_RETURN};

    // Before any handover, the offer goes to the object queried from the control, which does not
    // handle VK_RETURN.
    Offer(page, WM_KEYDOWN, VK_RETURN);
    EXPECT_EQ(control_->offered.size(), 1u) << "before any handover: the object queried from the control";

    EXPECT_EQ(frame->SetActiveObject(&first, L"first"), S_OK);
    // Two references: the test's own and the one the host keeps.
    EXPECT_EQ(first.references(), 2u) << "kept";
    EXPECT_TRUE(Offer(page, WM_KEYDOWN, VK_RETURN));
    EXPECT_EQ(first.offered, (std::vector<Offered>{{page, WM_KEYDOWN, VK_RETURN}}));
    EXPECT_EQ(control_->offered.size(), 1u) << "the queried object is no longer offered anything";

    EXPECT_EQ(frame->SetActiveObject(&second, nullptr), S_OK);
    EXPECT_EQ(first.references(), 1u) << "released when replaced";
    EXPECT_EQ(second.references(), 2u);
    // second handles no keys, so the offer reaches it but returns false.
    EXPECT_FALSE(Offer(page, WM_KEYDOWN, VK_RETURN));
    EXPECT_EQ(second.offered.size(), 1u);

    EXPECT_EQ(frame->SetActiveObject(nullptr, nullptr), S_OK);
    EXPECT_EQ(second.references(), 1u) << "released when replaced by none";
    EXPECT_FALSE(Offer(page, WM_KEYDOWN, VK_RETURN));
    // One offer each to the control, first and second; the offer with no active object went
    // nowhere.
    EXPECT_EQ(first.offered.size() + second.offered.size() + control_->offered.size(), 3u) << "none: nothing offered";

    // After Close, SetActiveObject still returns S_OK but keeps no reference, and offers return
    // false.
    EXPECT_EQ(frame->SetActiveObject(&first, nullptr), S_OK);
    host_->Close();
    EXPECT_EQ(first.references(), 1u) << "released on Close";
    EXPECT_EQ(frame->SetActiveObject(&second, nullptr), S_OK);
    EXPECT_EQ(second.references(), 1u) << "a closed host keeps nothing";
    EXPECT_FALSE(Offer(page, WM_KEYDOWN, VK_RETURN));
    frame->Release();
}

TEST_F(HostWithStandIn, FocusActivatesTheControlForTheUserWhichTakesTheFocusIntoItsPage) {
    SetForegroundWindow(stage_.top);
    SetFocus(stage_.top);
    // Focus UI-activates the control once. The control then moves the focus to its document window
    // and hands over an object that handles 'V'.
    host_->Focus();
    EXPECT_EQ(control_->uiActivations, 1);
    EXPECT_EQ(GetFocus(), control_->document);
    EXPECT_TRUE(Offer(control_->document, WM_KEYDOWN, 'V')) << "the object the control handed over";
}

TEST_F(HostWithStandIn, SiteObjectsOutliveCloseForWhoeverStillHoldsThemAndHoldNothing) {
    int documents = 0;
    // The SetUp host is closed so that a host with a document callback can be made; scope_.last()
    // is then the second control.
    host_->Close();
    host_ = WebBrowserHost::Create(stage_.container, kBounds, [&documents] { ++documents; });
    ASSERT_TRUE(host_);
    test_browser::StandInControl* control = scope_.last();
    IOleClientSite* site = control->site;
    ASSERT_TRUE(site);
    site->AddRef();  // as a control that lets go late would
    IDispatch* events = nullptr;
    // The client site also answers IDispatch as the event sink: DocumentComplete invoked on it
    // reaches the callback.
    ASSERT_EQ(site->QueryInterface(IID_IDispatch, reinterpret_cast<void**>(&events)), S_OK);
    EXPECT_EQ(Invoke(events, DISPID_DOCUMENTCOMPLETE), S_OK);
    EXPECT_EQ(documents, 1);

    // Close closes the control, takes its site back, destroys its window and releases it, leaving
    // the scope's reference as the only one.
    host_->Close();
    EXPECT_TRUE(control->closed);
    EXPECT_EQ(control->site, nullptr) << "the host took its site back from the control";
    EXPECT_EQ(control->window, nullptr);
    EXPECT_EQ(control->references(), 1u) << "only the test's scope holds the control";

    // Calls that arrive late are answered and report nothing.
    EXPECT_EQ(Invoke(events, DISPID_DOCUMENTCOMPLETE), S_OK);
    EXPECT_EQ(documents, 1);
    IOleInPlaceSite* inPlace = nullptr;
    ASSERT_EQ(site->QueryInterface(IID_IOleInPlaceSite, reinterpret_cast<void**>(&inPlace)), S_OK);
    IOleInPlaceFrame* frame = nullptr;
    IOleInPlaceUIWindow* document = nullptr;
    RECT position{}, clip{};
    OLEINPLACEFRAMEINFO info{};
    // GetWindowContext still succeeds after Close and hands out a frame; SetActiveObject on that
    // frame then adds no reference.
    EXPECT_EQ(inPlace->GetWindowContext(&frame, &document, &position, &clip, &info), S_OK);
    ASSERT_TRUE(frame);
    test_browser::RecordingActiveObject late;
    frame->SetActiveObject(&late, nullptr);
    EXPECT_EQ(late.references(), 1u);
    inPlace->Release();
    events->Release();

    // Nothing but the test's own references is left: the last one frees each.
    EXPECT_EQ(site->Release(), 0u);
    EXPECT_EQ(frame->Release(), 0u);
}

TEST(WebBrowserHostFailure, AControlThatCannotBeMadeOrActivatedLeavesNothingBehind) {
    Stage stage;
    {
        test_browser::StandInScope scope;
        // The factory hands back a null object with REGDB_E_CLASSNOTREG, and Create must return
        // null.
        browser::g_controlFactory = [](IOleObject** out) -> HRESULT {
            *out = nullptr;
            return REGDB_E_CLASSNOTREG;
        };
        EXPECT_EQ(WebBrowserHost::Create(stage.container, kBounds, nullptr), nullptr);
    }
    // Alive counts live StandInControl objects. Comparing it after the next scope ends shows that
    // the failed activation leaked none.
    const int alive = test_browser::StandInControl::Alive();
    {
        test_browser::StandInScope scope;
        // Activation of the next control fails. Create must then close the control, take its site
        // back and release it.
        scope.FailNextActivation();
        EXPECT_EQ(WebBrowserHost::Create(stage.container, kBounds, nullptr), nullptr);
        ASSERT_TRUE(scope.last());
        EXPECT_TRUE(scope.last()->closed);
        EXPECT_EQ(scope.last()->site, nullptr) << "the site was taken back";
        EXPECT_EQ(scope.last()->references(), 1u) << "the host released the control";
    }
    EXPECT_EQ(test_browser::StandInControl::Alive(), alive);
    // The container has no child window left.
    EXPECT_EQ(FindWindowExW(stage.container, nullptr, nullptr, nullptr), nullptr) << "no window of a control is left";
}

// A thread whose OLE could not start (here: it is in the multi-threaded
// apartment, where OleInitialize fails) simply has no browser.  COM would
// otherwise make the control on a thread of its own, out of reach of the
// windows that hold it.
TEST(WebBrowserHostFailure, AThreadWithoutOleGetsNoBrowser) {
    // Every starting value makes the test fail if the thread leaves early: ole stays S_OK, and
    // created and windowLeft stay true.
    HRESULT ole = S_OK;
    bool created = true, windowLeft = true;
    std::thread other([&] {
        // Joining the multi-threaded apartment first makes OleInitialize fail with
        // RPC_E_CHANGED_MODE.
        if (FAILED(CoInitializeEx(nullptr, COINIT_MULTITHREADED))) return;
        ole = OleInitialize(nullptr);
        if (SUCCEEDED(ole)) OleUninitialize();
        {
            // The scope destroys the Stage's windows on this thread before CoUninitialize.
            Stage stage;
            created = WebBrowserHost::Create(stage.container, kBounds, nullptr) != nullptr;
            windowLeft = FindWindowExW(stage.container, nullptr, nullptr, nullptr) != nullptr;
        }
        CoUninitialize();
    });
    other.join();
    // Checks the premise: OLE really could not start on that thread.
    ASSERT_EQ(ole, RPC_E_CHANGED_MODE) << "OLE cannot start on this thread";
    EXPECT_FALSE(created);
    EXPECT_FALSE(windowLeft);
}

TEST(WebBrowserHost, NeedsAParentWindow) {
    EXPECT_EQ(WebBrowserHost::Create(nullptr, kBounds, nullptr), nullptr);
    EXPECT_EQ(WebBrowserHost::Create(reinterpret_cast<HWND>(0x1234), kBounds, nullptr), nullptr);
    Stage stage;
    auto host = WebBrowserHost::Create(stage.container, kBounds, nullptr);
    ASSERT_TRUE(host);
    // A null URL is refused even on a working host.
    EXPECT_FALSE(host->Navigate(nullptr));
}

}  // namespace
