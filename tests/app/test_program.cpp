/*
 * Runs tovrin::ProgramMain from start to end under several conditions and checks what the program
 * shows and the order of its start-up and shut-down steps. The Program fixture points
 * tovrin::g_lifecycleLog at a vector that collects step names, lets each test replace the
 * connection probe, start page and start-up steps, and restores them all in TearDown. Thread
 * timers are set before ProgramMain and fire inside its message loop or inside a modal dialog.
 * They wait for a window to exist, note what they see in globals, and post a close so the program
 * ends. A recording skin method table writes each skin call into the same log, then forwards the
 * call to the default method.
 */
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <type_traits>
#include <string>
#include <vector>

#include <ole2.h>

#include "app/browser_menu.h"
#include "app/connection_test.h"
#include "app/embedded_pictures.h"
#include "app/program.h"
#include "app/query_page.h"
#include "browser/web_browser_host.h"
#include "forms/form_layer.h"
#include "skin/image/image.h"
#include "skin/object/orvia_skin.h"
#include "skin/theme/theme.h"
#include "tests/forms/menu_probe.h"
#include "tests/harness/harness.h"

namespace {

// Filled by the timer callbacks while ProgramMain runs and read after it returns. SetUp resets it
// for each test.
struct Observed {
    bool sawDialog = false;
    std::wstring dialogText;
    int buttons = 0;
    bool hasOk = false;
    HWND dialogOwner = nullptr;
    bool mainVisibleDuringDialog = false;
    bool sawMain = false;
    RECT mainRect{};
    std::wstring mainCaption;
    bool mainVisible = false;
};
Observed g_seen;

// Counts only visible windows of class Button.
BOOL CALLBACK CountButton(HWND child, LPARAM) {
    wchar_t cls[32] = {};
    GetClassNameW(child, cls, 32);
    if (std::wstring(cls) == L"Button" && IsWindowVisible(child)) ++g_seen.buttons;
    return TRUE;
}

// #32770 is the dialog box class. The first such window with the offline caption is handed back
// through found, and returning FALSE stops the enumeration.
BOOL CALLBACK FindOfflineDialog(HWND window, LPARAM found) {
    wchar_t cls[32] = {}, caption[64] = {};
    GetClassNameW(window, cls, 32);
    GetWindowTextW(window, caption, 64);
    if (std::wstring(cls) != L"#32770" || std::wstring(caption) != tovrin::kOfflineCaption) return TRUE;
    *reinterpret_cast<HWND*>(found) = window;
    return FALSE;
}

// Returns at once until the dialog exists, leaving the timer alive so it tries again every 50 ms.
// Once the dialog is found, the timer is killed so its contents are noted only once.
void CALLBACK DismissOfflineMessage(HWND, UINT, UINT_PTR id, DWORD) {
    HWND dialog = nullptr;
    EnumThreadWindows(GetCurrentThreadId(), FindOfflineDialog, reinterpret_cast<LPARAM>(&dialog));
    if (!dialog) return;
    KillTimer(nullptr, id);
    g_seen.sawDialog = true;
    wchar_t text[128] = {};
    GetDlgItemTextW(dialog, 0xFFFF, text, 128);
    g_seen.dialogText = text;
    EnumChildWindows(dialog, CountButton, 0);
    g_seen.hasOk = GetDlgItem(dialog, IDOK) != nullptr;
    g_seen.dialogOwner = GetWindow(dialog, GW_OWNER);
    HWND main = forms::WindowHandle(L"MainWindow");
    // Read while the dialog is up, so the offline test can check that the main window is not
    // visible at that time.
    g_seen.mainVisibleDuringDialog = main && IsWindowVisible(main);
    PostMessageW(dialog, WM_COMMAND, IDOK, 0);
}

// Works like DismissOfflineMessage: it waits for the main window, notes its rectangle, caption and
// visibility, then posts WM_CLOSE so the program ends.
void CALLBACK CloseMainWindow(HWND, UINT, UINT_PTR id, DWORD) {
    HWND main = forms::WindowHandle(L"MainWindow");
    if (!main) return;
    KillTimer(nullptr, id);
    g_seen.sawMain = true;
    GetWindowRect(main, &g_seen.mainRect);
    wchar_t caption[64] = {};
    GetWindowTextW(main, caption, 64);
    g_seen.mainCaption = caption;
    g_seen.mainVisible = IsWindowVisible(main);
    PostMessageW(main, WM_CLOSE, 0, 0);
}

// A skin method table that notes each call the program makes, with its
// arguments, in the start-up log, then runs the skin's own method.
void Note(std::string call) {
    // A call is noted only while a log is set, so calls made outside a Program test are dropped.
    if (tovrin::g_lifecycleLog) tovrin::g_lifecycleLog->push_back(std::move(call));
}

// Names windows as the expected logs do. Any handle that is neither the main window nor the query
// page becomes "another window".
std::string Name(HWND window) {
    if (!window) return "null";
    if (window == forms::WindowHandle(L"MainWindow")) return "main";
    if (window == forms::WindowHandle(L"QueryPage")) return "page";
    return "another window";
}

// Pictures are recognised by identity, meaning the same pointer and the same size as an embedded
// resource. Anything else is written by its size, for example "12 bytes".
std::string Name(orvia::ByteSpan bytes) {
    const auto same = [bytes](orvia::ByteSpan other) {
        return bytes.data() == other.data() && bytes.size() == other.size();
    };
    if (same(orvia::embedded::BannerJpeg())) return "banner";
    if (same(orvia::embedded::PageHouseIco())) return "house icon";
    return std::to_string(bytes.size()) + " bytes";
}

// An optional argument as the interface passes it: "-" when omitted.
template <typename T>
std::string Name(const T* value) {
    if (!value) return "-";
    if constexpr (std::is_same_v<T, HWND>) return Name(*value);
    else if constexpr (std::is_same_v<T, orvia::OrviaRoutine>) return "routine";
    else return std::to_string(static_cast<long long>(*value));
}

// The default methods. Each recording method forwards to them, so the skin still does its work.
const OrviaSkinVtbl& Skin() { return orvia::DefaultSkinMethods(); }

BOOL WINAPI RecordSetImageFromBytes(OrviaSkin* self, const BYTE* bytes, UINT32 length) {
    Note("SetImageFromBytes(" + Name(orvia::ByteSpan(bytes, length)) + ")");
    return Skin().SetImageFromBytes(self, bytes, length);
}

BOOL WINAPI RecordAttachSkin(OrviaSkin* self, HWND window, const INT32* banner, const INT32* status,
                             const BOOL* minimize, const BOOL* maximize, const BOOL* help, const BOOL* mainMenu,
                             const BOOL* sizable, const INT32* minWidth, const INT32* minHeight) {
    // For the main window the expected line is "AttachSkin(main, -, -, 1, 0, 0, 0, 0, -, -)": no
    // banner or status value, minimize on, the other four flags off, and no minimum size.
    Note("AttachSkin(" + Name(window) + ", " + Name(banner) + ", " + Name(status) + ", " + Name(minimize) + ", " +
         Name(maximize) + ", " + Name(help) + ", " + Name(mainMenu) + ", " + Name(sizable) + ", " + Name(minWidth) +
         ", " + Name(minHeight) + ")");
    return Skin().AttachSkin(self, window, banner, status, minimize, maximize, help, mainMenu, sizable, minWidth,
                             minHeight);
}

void WINAPI RecordSkinAllChildControls(OrviaSkin* self) {
    Note("SkinAllChildControls()");
    Skin().SkinAllChildControls(self);
}

void WINAPI RecordSetStatusText(OrviaSkin* self, HWND window, const char* text) {
    Note("SetStatusText(" + Name(window) + ", " + (text ? text : "null") + ")");
    Skin().SetStatusText(self, window, text);
}

INT32 WINAPI RecordAddPage(OrviaSkin* self, HWND window, const char* title, const BYTE* icon, UINT32 iconLength,
                           const HWND* page, const OrviaRoutine* onClick) {
    Note("AddPage(" + Name(window) + ", " + (title ? title : "null") + ", " + Name(orvia::ByteSpan(icon, iconLength)) +
         ", " + Name(page) + ", " + Name(onClick) + ")");
    return Skin().AddPage(self, window, title, icon, iconLength, page, onClick);
}

INT32 WINAPI RecordSelectPage(OrviaSkin* self, HWND window, const char* title) {
    Note("SelectPage(" + Name(window) + ", " + (title ? title : "null") + ")");
    return Skin().SelectPage(self, window, title);
}

// Starts from the default table and replaces only the six methods whose calls the tests log.
OrviaSkinVtbl RecordingMethods() {
    OrviaSkinVtbl m = orvia::DefaultSkinMethods();
    m.SetImageFromBytes = RecordSetImageFromBytes;
    m.AttachSkin = RecordAttachSkin;
    m.SkinAllChildControls = RecordSkinAllChildControls;
    m.SetStatusText = RecordSetStatusText;
    m.AddPage = RecordAddPage;
    m.SelectPage = RecordSelectPage;
    return m;
}
// Built once, so the skin object can point at it for as long as the program runs.
const OrviaSkinVtbl g_recordingMethods = RecordingMethods();

class Program : public ::testing::Test {
protected:
    // Each setting that a test may overwrite is saved here and restored in TearDown.
    void SetUp() override {
        g_seen = {};
        tovrin::g_lifecycleLog = &log_;
        saved_ = tovrin::g_connectionProbe;
        savedStart_ = tovrin::g_browserStartPage;
        savedSteps_ = tovrin::g_startUpSteps;
        tovrin::g_browserStartPage = L"about:blank";  // no outside address
    }
    void TearDown() override {
        tovrin::g_lifecycleLog = nullptr;
        tovrin::g_connectionProbe = saved_;
        tovrin::g_browserStartPage = savedStart_;
        tovrin::g_startUpSteps = savedSteps_;
    }
    std::vector<std::string> log_;
    tovrin::ConnectionProbe saved_ = nullptr;
    const wchar_t* savedStart_ = nullptr;
    tovrin::StartUpSteps savedSteps_{};
};

// Runs `body` on a thread of its own and waits for it.  A body still running
// after 30 s (a program waiting in its message loop with no window) gets
// WM_QUIT posted to its thread, which ends any message loop; false then.
DWORD WINAPI RunBody(void* body) {
    (*static_cast<const std::function<void()>*>(body))();
    return 0;
}

// Returns false if the thread cannot be created or has not ended within 30 s. After a timeout it
// still waits, with no limit, for the posted WM_QUIT to end the thread before closing its handle.
bool RunOnOwnThread(const std::function<void()>& body) {
    DWORD id = 0;
    HANDLE thread = CreateThread(nullptr, 0, RunBody, const_cast<std::function<void()>*>(&body), 0, &id);
    if (!thread) return false;
    const bool ended = WaitForSingleObject(thread, 30000) == WAIT_OBJECT_0;
    if (!ended) {
        PostThreadMessageW(id, WM_QUIT, 0, 0);
        WaitForSingleObject(thread, INFINITE);
    }
    CloseHandle(thread);
    return ended;
}

TEST_F(Program, OfflineShowsTheMessageThenEndsWithZero) {
    tovrin::g_connectionProbe = [] { return false; };
    // The timer fires inside the offline message's modal loop, which dispatches this thread's
    // timer messages.
    const UINT_PTR timer = SetTimer(nullptr, 0, 50, DismissOfflineMessage);
    const int code = tovrin::ProgramMain(GetModuleHandleW(nullptr));
    KillTimer(nullptr, timer);

    EXPECT_EQ(code, 0);
    ASSERT_TRUE(g_seen.sawDialog);
    EXPECT_EQ(g_seen.dialogText, L"请先连接到网络!");
    EXPECT_EQ(g_seen.buttons, 1) << "OK only";
    EXPECT_TRUE(g_seen.hasOk);
    EXPECT_EQ(g_seen.dialogOwner, nullptr);
    EXPECT_FALSE(g_seen.mainVisibleDuringDialog) << "the main window is never shown offline";
    EXPECT_EQ(forms::WindowHandle(L"MainWindow"), nullptr);

    // Offline, the main window is loaded and destroyed without being shown, and the message loop
    // still runs. The objects are freed in the same order they were created, and OLE is
    // uninitialised last.
    const std::vector<std::string> expected = {
        "initialise window layer", "initialise OLE", "create skin object", "create theme", "create hook table",
        "create banner image", "create frame registry",
        "register exit clean-up",
        "build theme", "load main window", "connection test", "offline message", "destroy main window",
        "message loop", "free skin object", "free theme", "free hook table", "free banner image",
        "free frame registry", "uninitialise OLE",
    };
    EXPECT_EQ(log_, expected);
    // The exit clean-up also clears the global pointers.
    EXPECT_EQ(orvia::g_skin, nullptr);
    EXPECT_EQ(orvia::g_theme, nullptr);
    EXPECT_EQ(orvia::g_bannerImage, nullptr);
}

TEST_F(Program, OnlineSetsUpTheSkinAndKeepsTheMainWindowUntilItIsClosed) {
    // The probe runs first in the main window's "created" handler: the one
    // moment at which the test reaches the skin object that start-up made.
    tovrin::g_connectionProbe = [] {
        // From here on every skin call, starting with SetImageFromBytes, goes through the
        // recording methods and appears in the log.
        orvia::g_skin->lpVtbl = &g_recordingMethods;
        return true;
    };
    const UINT_PTR timer = SetTimer(nullptr, 0, 50, CloseMainWindow);
    const int code = tovrin::ProgramMain(GetModuleHandleW(nullptr));
    KillTimer(nullptr, timer);

    EXPECT_EQ(code, 0);
    ASSERT_TRUE(g_seen.sawMain);
    EXPECT_TRUE(g_seen.mainVisible);
    EXPECT_EQ(g_seen.mainCaption, L"TovrinV1.0");
    // The main window sits at screen position 50,50 and measures 512 by 411 pixels.
    EXPECT_EQ(g_seen.mainRect.left, 50);
    EXPECT_EQ(g_seen.mainRect.top, 50);
    EXPECT_EQ(g_seen.mainRect.right - g_seen.mainRect.left, 512);
    EXPECT_EQ(g_seen.mainRect.bottom - g_seen.mainRect.top, 411);

    // Online, the skin is set up before the query page is loaded. The page is then added and
    // selected, and the browser gets the focus, all before the message loop starts.
    const std::vector<std::string> expected = {
        "initialise window layer", "initialise OLE", "create skin object", "create theme", "create hook table",
        "create banner image", "create frame registry",
        "register exit clean-up",
        "build theme", "load main window", "connection test", "online",
        "SetImageFromBytes(banner)",
        "AttachSkin(main, -, -, 1, 0, 0, 0, 0, -, -)",
        "SkinAllChildControls()",
        "SetStatusText(main, 返回查询请点右上角选择公司按钮-Pindra出品,必属精品)",
        "load query page",
        "AddPage(main, 快递查询, house icon, page, -)",
        "SelectPage(main, 快递查询)",
        "focus browser",
        "message loop",
        "free skin object", "free theme", "free hook table", "free banner image", "free frame registry",
        "uninitialise OLE",
    };
    EXPECT_EQ(log_, expected);
    EXPECT_EQ(orvia::g_skin, nullptr);
    // Freeing the hook table also clears its global pointer.
    EXPECT_EQ(tovrin::g_hookTable, nullptr);
    EXPECT_EQ(forms::WindowHandle(L"QueryPage"), nullptr) << "the page window ends with the program";
}

// When the window layer fails, no other step runs: the log holds a single entry and ProgramMain
// returns kStartUpFailed. The test runs on its own thread so that a program stuck in its message
// loop ends after 30 s instead of hanging the test.
TEST_F(Program, AWindowLayerThatCannotStartEndsTheProgramAtOnce) {
    tovrin::g_startUpSteps.initialiseWindowLayer = [](HINSTANCE) { return false; };
    int code = 0;
    EXPECT_TRUE(RunOnOwnThread([&] { code = tovrin::ProgramMain(GetModuleHandleW(nullptr)); }));
    EXPECT_NE(code, 0);
    EXPECT_EQ(code, tovrin::kStartUpFailed);
    EXPECT_EQ(log_, std::vector<std::string>{"window layer failed"});
    EXPECT_EQ(orvia::g_skin, nullptr) << "nothing was made";
}

// CreateWindowEx refuses a top-level window with WS_CHILD: the main window
// cannot be made, and nothing would ever end the message loop.
HWND LoadAsChildWithoutParent(const forms::WindowLayout& layout, const forms::CreatedHandler& onCreated,
                              bool startWindow) {
    // Used as the loadWindow step, so the main window fails to be made while the other start-up
    // steps run as usual.
    forms::WindowLayout child = layout;
    child.style |= WS_CHILD;
    return forms::LoadWindow(child, onCreated, startWindow);
}

// After the main window fails, the program still runs its message loop and exit clean-up and
// returns kStartUpFailed. RunOnOwnThread returning true shows the program ended by itself, without
// the WM_QUIT that is posted after 30 s.
TEST_F(Program, AMainWindowThatCannotBeMadeEndsTheProgramAfterTheExitCleanUp) {
    tovrin::g_startUpSteps.loadWindow = LoadAsChildWithoutParent;
    int code = 0;
    EXPECT_TRUE(RunOnOwnThread([&] { code = tovrin::ProgramMain(GetModuleHandleW(nullptr)); }))
        << "the program ended by itself";
    EXPECT_EQ(code, tovrin::kStartUpFailed);
    const std::vector<std::string> expected = {
        "initialise window layer", "initialise OLE", "create skin object", "create theme", "create hook table",
        "create banner image", "create frame registry",
        "register exit clean-up",
        "build theme", "load main window", "main window failed",
        "message loop", "free skin object", "free theme", "free hook table", "free banner image",
        "free frame registry", "uninitialise OLE",
    };
    EXPECT_EQ(log_, expected);
    EXPECT_EQ(orvia::g_skin, nullptr);
    EXPECT_EQ(forms::WindowHandle(L"MainWindow"), nullptr);
}

struct MainWindowSeen {
    bool seen = false;
    LONG_PTR style = 0;
    bool pageShown = false;
    bool focusInBrowser = false;
    bool focusBackInBrowser = false;
    bool menuOpened = false;
    UINT maximizeState = 0, sizeState = 0, minimizeState = 0;
};
MainWindowSeen g_main;

// True when the focused window lies inside the browser control hosted on the page under
// kBrowserName, and false when the page has no such control.
bool FocusInBrowser(HWND page) {
    browser::WebBrowserHost* web = forms::BrowserControl(page, tovrin::kBrowserName);
    return web && web->Contains(GetFocus());
}

void CALLBACK LookAtMainWindow(HWND, UINT, UINT_PTR timer, DWORD) {
    HWND main = forms::WindowHandle(L"MainWindow");
    HWND page = forms::WindowHandle(tovrin::kQueryPageName);
    // Waits until the main window and the page both exist and the main window is visible.
    if (!main || !page || !IsWindowVisible(main)) return;
    KillTimer(nullptr, timer);
    // The display reports the first activation a little later; a menu open
    // by then would be closed by it.
    harness::PumpFor(200);
    g_main.seen = true;
    g_main.style = GetWindowLongPtrW(main, GWL_STYLE);
    g_main.pageShown = IsWindowVisible(page) && GetParent(page) == main;
    g_main.focusInBrowser = FocusInBrowser(page);

    // The window menu, as the taskbar or Alt+Space shows it.
    const UINT_PTR look = test_menu::WatchNextMenu();
    const POINT corner{80, 80};
    TrackPopupMenu(GetSystemMenu(main, FALSE), TPM_RIGHTBUTTON, corner.x, corner.y, 0, main, nullptr);
    KillTimer(nullptr, look);
    const test_menu::Seen menu = test_menu::LastSeen();
    g_main.menuOpened = menu.open && menu.menu == GetSystemMenu(main, FALSE);
    // The states are read from the menu that was actually shown, so they include any graying
    // applied when it opened.
    g_main.maximizeState = GetMenuState(menu.menu, SC_MAXIMIZE, MF_BYCOMMAND);
    g_main.sizeState = GetMenuState(menu.menu, SC_SIZE, MF_BYCOMMAND);
    g_main.minimizeState = GetMenuState(menu.menu, SC_MINIMIZE, MF_BYCOMMAND);

    // Alt+Tab away and back.
    harness::TestWindow elsewhere;
    // Activates another top-level window and then the main window again, with a pause after each,
    // so the focus has to be restored after reactivation.
    SetActiveWindow(elsewhere);
    harness::PumpFor(100);
    SetActiveWindow(main);
    harness::PumpFor(100);
    g_main.focusBackInBrowser = FocusInBrowser(page);
    PostMessageW(main, WM_CLOSE, 0, 0);
}

TEST_F(Program, TheMainWindowIsAFixedSizeFrameWithTheFocusInTheBrowser) {
    tovrin::g_connectionProbe = [] { return true; };
    g_main = {};
    const UINT_PTR timer = SetTimer(nullptr, 0, 50, LookAtMainWindow);
    EXPECT_EQ(tovrin::ProgramMain(GetModuleHandleW(nullptr)), 0);
    KillTimer(nullptr, timer);
    ASSERT_TRUE(g_main.seen);
    EXPECT_TRUE(g_main.pageShown);
    // Without the maximize box, thick frame and caption the window cannot be resized. The system
    // menu and minimize box stay, so the window can still be minimised.
    EXPECT_FALSE(g_main.style & WS_MAXIMIZEBOX);
    EXPECT_FALSE(g_main.style & WS_THICKFRAME);
    EXPECT_FALSE(g_main.style & WS_CAPTION) << "the skin draws the caption";
    EXPECT_TRUE(g_main.style & WS_MINIMIZEBOX);
    EXPECT_TRUE(g_main.style & WS_SYSMENU);
    ASSERT_TRUE(g_main.menuOpened);
    EXPECT_TRUE(g_main.maximizeState & MF_GRAYED) << "the window menu offers no Maximize";
    EXPECT_TRUE(g_main.sizeState & MF_GRAYED) << "and no Size";
    EXPECT_FALSE(g_main.minimizeState & MF_GRAYED) << "but Minimize";
    EXPECT_TRUE(g_main.focusInBrowser) << "keys typed go to the page";
    EXPECT_TRUE(g_main.focusBackInBrowser) << "also after the user comes back to the window";
}

// OLE cannot start on a thread that is already in the multi-threaded
// apartment: the program runs all the same, without the browser, and ends
// no OLE that it did not start.
struct PageSeen {
    bool page = false;
    // Starts true, so a run in which the callback never ran cannot pass the check that the browser
    // is missing.
    bool browser = true;
};
PageSeen g_page;

void CALLBACK LookAtPageThenClose(HWND, UINT, UINT_PTR timer, DWORD) {
    HWND main = forms::WindowHandle(L"MainWindow");
    if (!main) return;
    KillTimer(nullptr, timer);
    HWND page = forms::WindowHandle(tovrin::kQueryPageName);
    g_page.page = page != nullptr;
    g_page.browser = forms::ControlHandle(page, tovrin::kBrowserName) != nullptr;
    PostMessageW(main, WM_CLOSE, 0, 0);
}

TEST_F(Program, WithoutOleTheProgramRunsWithoutTheBrowser) {
    tovrin::g_connectionProbe = [] { return true; };
    g_page = {};
    int code = -1;
    EXPECT_TRUE(RunOnOwnThread([&] {
        // If the thread cannot enter the multi-threaded apartment, the body returns and code stays
        // -1, which fails the test. Otherwise the program's own OLE start fails, and log_[1]
        // records it.
        if (FAILED(CoInitializeEx(nullptr, COINIT_MULTITHREADED))) return;
        const UINT_PTR timer = SetTimer(nullptr, 0, 50, LookAtPageThenClose);
        code = tovrin::ProgramMain(GetModuleHandleW(nullptr));
        KillTimer(nullptr, timer);
        // The test leaves only the apartment it entered itself; ProgramMain must not leave it,
        // which is why the log ends before any OLE step.
        CoUninitialize();
    }));
    EXPECT_EQ(code, 0);
    EXPECT_TRUE(g_page.page) << "the page window is there";
    EXPECT_FALSE(g_page.browser) << "without its browser";
    ASSERT_GE(log_.size(), 2u);
    EXPECT_EQ(log_[1], "OLE failed");
    // Without OLE, the last clean-up step is freeing the frame registry; there is no "uninitialise
    // OLE" entry.
    EXPECT_EQ(log_.back(), "free frame registry") << "OLE that never started is not ended";
}

// The skin takes code page 936 texts; converted explicitly they are the
// program's texts whatever the system's own code page is.
TEST(ProgramTexts, SkinTextsAreCodePage936) {
    const auto decode = [](const char* text) {
        wchar_t wide[128] = {};
        // The conversion names code page 936 directly, so it does not depend on the system's ANSI
        // code page.
        MultiByteToWideChar(936, 0, text, -1, wide, 128);
        return std::wstring(wide);
    };
    EXPECT_EQ(decode(tovrin::kStatusText), L"返回查询请点右上角选择公司按钮-Pindra出品,必属精品");
    EXPECT_EQ(decode(tovrin::kPageTitle), L"快递查询");
    // The title is also checked byte for byte, not only after conversion.
    EXPECT_STREQ(tovrin::kPageTitle, "\xbf\xec\xb5\xdd\xb2\xe9\xd1\xaf");
}


}  // namespace
