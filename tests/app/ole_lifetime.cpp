// OLE on the program's user-interface thread, seen from a process of its own:
// no other thread here loads the browser control's DLL, so whether that DLL is
// still loaded tells whether OLE still runs on the thread.  Ending OLE unloads
// the DLL at once, which must not happen while the control's windows and
// messages may still exist.
#include <gtest/gtest.h>

#include <windows.h>

#include "app/connection_test.h"
#include "app/program.h"
#include "app/query_page.h"
#include "forms/form_layer.h"

namespace {

constexpr wchar_t kControlDll[] = L"ieframe.dll";

struct Seen {
    bool browserShown = false;
    bool dllLoadedWhileRunning = false;
    bool pageGoneAtExit = false;
    bool dllLoadedAtExit = false;
};
Seen g_seen;

void CALLBACK LookThenClose(HWND, UINT, UINT_PTR timer, DWORD) {
    HWND main = forms::WindowHandle(L"MainWindow");
    HWND page = forms::WindowHandle(tovrin::kQueryPageName);
    if (!main || !page) return;
    KillTimer(nullptr, timer);
    g_seen.browserShown = IsWindowVisible(forms::ControlHandle(page, tovrin::kBrowserName)) != FALSE;
    g_seen.dllLoadedWhileRunning = GetModuleHandleW(kControlDll) != nullptr;
    PostMessageW(main, WM_CLOSE, 0, 0);
}

TEST(OleLifetime, RunsFromStartUpUntilAfterTheExitCleanUp) {
    ASSERT_EQ(GetModuleHandleW(kControlDll), nullptr) << "nothing has loaded the control yet";
    tovrin::g_browserStartPage = L"about:blank";  // no outside address
    // The probe runs inside the program's start-up, after the exit clean-up
    // was registered: a handler registered now runs after it.
    tovrin::g_connectionProbe = [] {
        forms::OnExit([] {
            g_seen.pageGoneAtExit = forms::WindowHandle(tovrin::kQueryPageName) == nullptr;
            g_seen.dllLoadedAtExit = GetModuleHandleW(kControlDll) != nullptr;
        });
        return true;
    };
    const UINT_PTR timer = SetTimer(nullptr, 0, 50, LookThenClose);
    EXPECT_EQ(tovrin::ProgramMain(GetModuleHandleW(nullptr)), 0);
    KillTimer(nullptr, timer);

    EXPECT_TRUE(g_seen.browserShown);
    EXPECT_TRUE(g_seen.dllLoadedWhileRunning);
    EXPECT_TRUE(g_seen.pageGoneAtExit);
    EXPECT_TRUE(g_seen.dllLoadedAtExit) << "OLE still runs after the control's windows are gone and the exit "
                                           "clean-up has run";
    EXPECT_EQ(GetModuleHandleW(kControlDll), nullptr) << "OLE ended with the program";
}

}  // namespace
