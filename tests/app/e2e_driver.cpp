// Starts the shipped program as a user would and checks what it shows.
//   e2e_driver offline <program.exe>
// expects the offline notice, answers it with OK, and expects the program to
// end with 0 having shown no other window.
//   e2e_driver online <program.exe>
// expects the main window at its place, skinned (its styles, its rounded
// region, the page tab and the status text drawn on screen), the page window
// with the browser in the frame's page area and the keyboard focus in the
// browser, and no notice; closes the main window and expects the program to
// end with 0.
#include <windows.h>

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

namespace {

struct Search {
    DWORD process;
    HWND dialog = nullptr;
    bool otherVisible = false;
};

BOOL CALLBACK Inspect(HWND window, LPARAM param) {
    auto* s = reinterpret_cast<Search*>(param);
    DWORD pid = 0;
    GetWindowThreadProcessId(window, &pid);
    if (pid != s->process || !IsWindowVisible(window)) return TRUE;
    wchar_t cls[32] = {}, caption[64] = {};
    GetClassNameW(window, cls, 32);
    GetWindowTextW(window, caption, 64);
    if (std::wstring(cls) == L"#32770" && std::wstring(caption) == L"信息：")
        s->dialog = window;
    else
        s->otherVisible = true;
    return TRUE;
}

int Fail(const char* what) {
    std::printf("FAILED: %s\n", what);
    return 1;
}

bool Start(wchar_t* program, PROCESS_INFORMATION& pi) {
    STARTUPINFOW si{};
    si.cb = sizeof si;
    return CreateProcessW(program, nullptr, nullptr, nullptr, FALSE, 0, nullptr, nullptr, &si, &pi) != FALSE;
}

// Waits for the program to end after `cause` and expects exit code 0.
int ExpectEndWithZero(PROCESS_INFORMATION& pi, const char* cause, const char* success) {
    const bool ended = WaitForSingleObject(pi.hProcess, 30000) == WAIT_OBJECT_0;
    DWORD code = 1;
    GetExitCodeProcess(pi.hProcess, &code);
    CloseHandle(pi.hThread);
    CloseHandle(pi.hProcess);
    if (!ended) return Fail((std::string("the program did not end after ") + cause).c_str());
    if (code != 0) return Fail("the program's exit code is not 0");
    std::printf("%s\n", success);
    return 0;
}

int Offline(wchar_t* program) {
    PROCESS_INFORMATION pi{};
    if (!Start(program, pi)) return Fail("the program did not start");

    Search s{pi.dwProcessId};
    for (int i = 0; i < 600 && !s.dialog; ++i) {
        if (WaitForSingleObject(pi.hProcess, 0) == WAIT_OBJECT_0) return Fail("the program ended without a notice");
        Sleep(50);
        s.otherVisible = false;
        EnumWindows(Inspect, reinterpret_cast<LPARAM>(&s));
    }
    if (!s.dialog) return Fail("no offline notice within 30 s");
    if (s.otherVisible) return Fail("another window of the program is visible beside the notice");

    wchar_t text[128] = {};
    GetDlgItemTextW(s.dialog, 0xFFFF, text, 128);
    if (std::wstring(text) != L"请先连接到网络!") return Fail("the notice has the wrong text");
    if (!GetDlgItem(s.dialog, IDOK) || GetDlgItem(s.dialog, IDCANCEL)) return Fail("the notice must have OK only");

    PostMessageW(s.dialog, WM_COMMAND, IDOK, 0);
    return ExpectEndWithZero(pi, "OK", "offline notice shown, answered, program ended with 0");
}

struct OnlineSearch {
    DWORD process;
    HWND main = nullptr;
    HWND notice = nullptr;
    HWND browser = nullptr;
    bool otherVisible = false;
};

BOOL CALLBACK FindBrowser(HWND window, LPARAM param) {
    wchar_t cls[32] = {};
    GetClassNameW(window, cls, 32);
    if (std::wstring(cls) != L"Shell Embedding") return TRUE;
    reinterpret_cast<OnlineSearch*>(param)->browser = window;
    return FALSE;
}

BOOL CALLBACK InspectOnline(HWND window, LPARAM param) {
    auto* s = reinterpret_cast<OnlineSearch*>(param);
    DWORD pid = 0;
    GetWindowThreadProcessId(window, &pid);
    if (pid != s->process) return TRUE;
    wchar_t cls[32] = {}, caption[64] = {};
    GetClassNameW(window, cls, 32);
    GetWindowTextW(window, caption, 64);
    if (std::wstring(cls) == L"#32770" && std::wstring(caption) == L"信息：") s->notice = window;
    if (std::wstring(caption) == L"TovrinV1.0" && IsWindowVisible(window))
        s->main = window;
    else if (IsWindowVisible(window))
        s->otherVisible = true;
    // The page window is a top-level window of its own until the frame adopts it.
    if (!s->browser) EnumChildWindows(window, FindBrowser, param);
    return TRUE;
}

bool Placed(HWND window, HWND reference, int x, int y, int width, int height) {
    RECT rc{};
    GetWindowRect(window, &rc);
    MapWindowPoints(nullptr, reference, reinterpret_cast<POINT*>(&rc), 2);
    return rc.left == x && rc.top == y && rc.right - rc.left == width && rc.bottom - rc.top == height;
}

// The frame's window region: the full window with corners rounded by
// ellipses 3 pixels wide and high.
bool HasRoundedRegion(HWND window) {
    RECT rc{};
    GetWindowRect(window, &rc);
    HRGN actual = CreateRectRgn(0, 0, 0, 0);
    HRGN expected = CreateRoundRectRgn(0, 0, rc.right - rc.left + 1, rc.bottom - rc.top + 1, 3, 3);
    const bool same = GetWindowRgn(window, actual) != ERROR && EqualRgn(actual, expected);
    DeleteObject(actual);
    DeleteObject(expected);
    return same;
}

// The window's pixels as they are on screen, 0x00RRGGBB, row by row.
struct Screen {
    int width = 0, height = 0;
    std::vector<std::uint32_t> pixels;

    static Screen Of(HWND window) {
        Screen s;
        RECT rc{};
        GetWindowRect(window, &rc);
        s.width = rc.right - rc.left;
        s.height = rc.bottom - rc.top;
        BITMAPINFO info{};
        info.bmiHeader.biSize = sizeof info.bmiHeader;
        info.bmiHeader.biWidth = s.width;
        info.bmiHeader.biHeight = -s.height;
        info.bmiHeader.biPlanes = 1;
        info.bmiHeader.biBitCount = 32;
        HDC screen = GetDC(nullptr);
        HDC memory = CreateCompatibleDC(screen);
        void* bits = nullptr;
        HBITMAP bitmap = CreateDIBSection(screen, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
        HGDIOBJ old = SelectObject(memory, bitmap);
        BitBlt(memory, 0, 0, s.width, s.height, screen, rc.left, rc.top, SRCCOPY);
        GdiFlush();
        const auto* p = static_cast<const std::uint32_t*>(bits);
        s.pixels.assign(p, p + s.width * s.height);
        SelectObject(memory, old);
        DeleteObject(bitmap);
        DeleteDC(memory);
        ReleaseDC(nullptr, screen);
        return s;
    }

    // Pixels of (x, y, w, h) that are pure white: the frame draws its texts
    // in white over a dark halo, and nothing else of the frame is pure white.
    int WhiteIn(int x, int y, int w, int h) const {
        int count = 0;
        for (int row = y; row < y + h && row < height; ++row)
            for (int col = x; col < x + w && col < width; ++col)
                count += (pixels[row * width + col] & 0xFFFFFF) == 0xFFFFFF;
        return count;
    }
};

// The page tab "快递查询" at (5, 27), 60 × 52, its title in the bottom 16
// rows; the status text from (5, 382) in the 26-pixel band, about 330 pixels
// long, so the band's right end holds none of it.
struct Drawn {
    int tabTitle, statusText, statusRightEnd;
    bool ok() const { return tabTitle >= 20 && statusText >= 200 && statusRightEnd == 0; }
};

Drawn TextsDrawn(HWND main) {
    const Screen screen = Screen::Of(main);
    return {screen.WhiteIn(5, 63, 60, 16), screen.WhiteIn(5, 382, 330, 26), screen.WhiteIn(420, 382, 85, 26)};
}

// The window that has the keyboard focus in the program's thread.
HWND FocusOf(HWND window) {
    GUITHREADINFO info{};
    info.cbSize = sizeof info;
    return GetGUIThreadInfo(GetWindowThreadProcessId(window, nullptr), &info) ? info.hwndFocus : nullptr;
}

// What is wrong with the windows of a program that has started online, or null.
const char* OnlineProblem(const OnlineSearch& s) {
    if (!s.main) return "no visible main window \"TovrinV1.0\" within 30 s";
    if (s.notice) return "the offline notice is shown";
    if (s.otherVisible) return "another top-level window of the program is visible";
    if (!Placed(s.main, nullptr, 50, 50, 512, 411)) return "the main window is not at 50,50 with 512 x 411";
    const LONG_PTR style = GetWindowLongPtrW(s.main, GWL_STYLE);
    if (style & (WS_CAPTION | WS_THICKFRAME | WS_MAXIMIZEBOX))
        return "the main window has a system caption, a sizing border or a maximize box";
    if ((style & (WS_SYSMENU | WS_MINIMIZEBOX)) != (WS_SYSMENU | WS_MINIMIZEBOX))
        return "the main window has no window menu or no minimize box";
    if (!HasRoundedRegion(s.main)) return "the main window's region is not the frame's rounded rectangle";
    if (!s.browser) return "the program holds no browser control";
    HWND container = GetParent(s.browser);
    HWND page = GetParent(container);
    if (!Placed(s.browser, container, -144, -32, 840, 448))
        return "the browser is not at -144,-32 with 840 x 448 in its container";
    if (!Placed(container, page, -8, 0, 512, 304)) return "the browser's container is not at -8,0 with 512 x 304";
    if (GetParent(page) != s.main || !(GetWindowLongPtrW(page, GWL_STYLE) & WS_CHILD))
        return "the page window is not a child of the frame";
    if (!IsWindowVisible(page)) return "the page window is not visible";
    if (!Placed(page, s.main, 3, 81, 506, 301)) return "the page window is not at 3,81 with 506 x 301 in the frame";
    HWND focus = FocusOf(s.main);
    if (focus != s.browser && !IsChild(s.browser, focus)) return "the keyboard focus is not in the browser";
    return nullptr;
}

int Online(wchar_t* program) {
    PROCESS_INFORMATION pi{};
    if (!Start(program, pi)) return Fail("the program did not start");

    OnlineSearch s{pi.dwProcessId};
    for (int i = 0; i < 600 && !(s.main && s.browser); ++i) {
        if (WaitForSingleObject(pi.hProcess, 0) == WAIT_OBJECT_0) return Fail("the program ended by itself");
        Sleep(50);
        s = OnlineSearch{pi.dwProcessId};
        EnumWindows(InspectOnline, reinterpret_cast<LPARAM>(&s));
    }
    const char* problem = OnlineProblem(s);
    // The frame is drawn once the program's first messages have been handled.
    Drawn drawn{};
    for (int i = 0; i < 100 && !problem && !(drawn = TextsDrawn(s.main)).ok(); ++i) Sleep(50);
    if (!problem && !drawn.ok()) {
        std::printf("white pixels: tab title %d, status text %d, right end of the status band %d\n", drawn.tabTitle,
                    drawn.statusText, drawn.statusRightEnd);
        problem = "the page tab's title or the status text is not drawn";
    }
    if (problem) {
        TerminateProcess(pi.hProcess, 1);
        CloseHandle(pi.hThread);
        CloseHandle(pi.hProcess);
        return Fail(problem);
    }
    std::printf("white pixels: tab title %d, status text %d\n", drawn.tabTitle, drawn.statusText);
    PostMessageW(s.main, WM_CLOSE, 0, 0);
    return ExpectEndWithZero(pi, "WM_CLOSE",
                             "skinned main window shown at its place with the browser page and the focus in it, "
                             "closed, program ended with 0");
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
    if (argc == 3 && std::wstring(argv[1]) == L"offline") return Offline(argv[2]);
    if (argc == 3 && std::wstring(argv[1]) == L"online") return Online(argv[2]);
    std::printf("usage: e2e_driver offline|online <program.exe>\n");
    return 2;
}
