// Runs the skinned-dialog sample as a user would and checks what it does.
//   skinned_dialog_driver <scenario> <skinned_dialog.exe> [picture]
// Scenarios:
//   enter   Enter in the name box ends the dialog with IDOK
//   escape  Esc ends it with IDCANCEL
//   help    a click on the Help caption button shows the help message (the
//           sample's WINAPI routine); after it is closed, Esc ends with IDCANCEL
//   tab     Tab walks from the name box to the check box and on to the radio
//           group; Esc then ends with IDCANCEL
//   arrows  in the radio group, Down selects the next radio button and Up the
//           one before
//   missing with a picture file that cannot be read, the status band reads as
//           it does in a run without a picture; Esc ends both with IDCANCEL
// Every scenario first checks that the dialog is shown skinned: no system
// caption, registered with the skin, its two pages inside it.
#include <windows.h>

#include <cstdio>
#include <string>

#include "samples/skinned_dialog/resource.h"
#include "tests/harness/harness.h"

namespace {

int Fail(const std::string& what) {
    std::printf("FAILED: %s\n", what.c_str());
    return 1;
}

struct Sample {
    PROCESS_INFORMATION pi{};
    HWND dialog = nullptr;

    ~Sample() {
        if (!pi.hProcess) return;
        if (WaitForSingleObject(pi.hProcess, 0) == WAIT_TIMEOUT) TerminateProcess(pi.hProcess, 99);
        CloseHandle(pi.hThread);
        CloseHandle(pi.hProcess);
    }
};

struct Search {
    DWORD process;
    const wchar_t* caption;
    HWND found = nullptr;
};

BOOL CALLBACK FindByCaption(HWND window, LPARAM param) {
    auto* s = reinterpret_cast<Search*>(param);
    DWORD pid = 0;
    GetWindowThreadProcessId(window, &pid);
    wchar_t caption[64] = {};
    GetWindowTextW(window, caption, 64);
    if (pid != s->process || !IsWindowVisible(window) || std::wstring(caption) != s->caption) return TRUE;
    s->found = window;
    return FALSE;
}

// A visible top-level window of the sample with this caption, waited for.
HWND WaitForWindow(const Sample& sample, const wchar_t* caption) {
    for (int i = 0; i < 400; ++i) {
        Search s{sample.pi.dwProcessId, caption};
        EnumWindows(FindByCaption, reinterpret_cast<LPARAM>(&s));
        if (s.found) return s.found;
        if (WaitForSingleObject(sample.pi.hProcess, 50) == WAIT_OBJECT_0) return nullptr;
    }
    return nullptr;
}

// The window that has the keyboard focus in the sample's thread.
HWND Focus(const Sample& sample) {
    GUITHREADINFO info{};
    info.cbSize = sizeof info;
    if (!GetGUIThreadInfo(sample.pi.dwThreadId, &info)) return nullptr;
    return info.hwndFocus;
}

// A key pressed and released where the focus is, through the sample's own
// message loop (the dialog manager sees it there).
void PressKey(const Sample& sample, WPARAM key) {
    HWND target = Focus(sample);
    if (!target) target = sample.dialog;
    const UINT scan = MapVirtualKeyW(static_cast<UINT>(key), MAPVK_VK_TO_VSC);
    PostMessageW(target, WM_KEYDOWN, key, 1 | (scan << 16));
    PostMessageW(target, WM_KEYUP, key, 1 | (scan << 16) | 0xC0000000u);
    Sleep(300);
}

int FocusedId(const Sample& sample) {
    HWND focus = Focus(sample);
    return focus ? GetDlgCtrlID(focus) : 0;
}

BOOL CALLBACK CountPages(HWND child, LPARAM count) {
    wchar_t cls[16] = {};
    GetClassNameW(child, cls, 16);
    if (std::wstring(cls) == L"#32770" && GetParent(child) == GetAncestor(child, GA_ROOT))
        ++*reinterpret_cast<int*>(count);
    return TRUE;
}

const char* Start(Sample& sample, wchar_t* commandLine) {
    STARTUPINFOW si{};
    si.cb = sizeof si;
    if (!CreateProcessW(nullptr, commandLine, nullptr, nullptr, FALSE, 0, nullptr, nullptr, &si, &sample.pi))
        return "the sample did not start";
    sample.dialog = WaitForWindow(sample, L"Skinned dialog");
    if (!sample.dialog) return "no visible dialog \"Skinned dialog\" within 20 s";
    Sleep(300);  // the dialog's initial focus and first paint
    if (GetWindowLongPtrW(sample.dialog, GWL_STYLE) & WS_CAPTION) return "the dialog keeps its system caption";
    if (!GetPropA(sample.dialog, "Orvia_DUIIndex")) return "the dialog is not a skinned frame";
    int pages = 0;
    EnumChildWindows(sample.dialog, CountPages, reinterpret_cast<LPARAM>(&pages));
    if (pages != 2) return "the dialog does not hold its two pages";
    if (FocusedId(sample) != IDC_NAME) return "the name box does not have the focus";
    return nullptr;
}

// Waits for the sample to end and compares its result; null when it matches.
std::string ResultProblem(Sample& sample, DWORD expected) {
    if (WaitForSingleObject(sample.pi.hProcess, 20000) != WAIT_OBJECT_0) return "the dialog did not end";
    DWORD code = 0;
    GetExitCodeProcess(sample.pi.hProcess, &code);
    if (code != expected)
        return "the dialog ended with " + std::to_string(code) + ", expected " + std::to_string(expected);
    return {};
}

int ExpectResult(Sample& sample, DWORD expected, const char* success) {
    if (const std::string problem = ResultProblem(sample, expected); !problem.empty()) return Fail(problem);
    std::printf("%s\n", success);
    return 0;
}

// The left half of the dialog's status band as the screen shows it: the
// status text is there, OK and Cancel sit at the right end.
harness::Pixels StatusTextPixels(HWND dialog) {
    constexpr int kStatusHeight = 36;  // the sample's status band
    RECT rc{};
    GetWindowRect(dialog, &rc);
    HDC screen = GetDC(nullptr);
    harness::Pixels band =
        harness::Pixels::FromDC(screen, rc.left, rc.bottom - kStatusHeight, (rc.right - rc.left) / 2, kStatusHeight);
    ReleaseDC(nullptr, screen);
    return band;
}

// The status band of a run without a picture, then of the run that was given
// a picture it cannot read: the same plain colour and the same status text.
int MissingPicture(Sample& sample, const std::wstring& program) {
    const harness::Pixels unreadable = StatusTextPixels(sample.dialog);
    PressKey(sample, VK_ESCAPE);
    if (const std::string problem = ResultProblem(sample, IDCANCEL); !problem.empty()) return Fail(problem);

    Sample plain;
    std::wstring commandLine = L"\"" + program + L"\"";
    if (const char* problem = Start(plain, commandLine.data())) return Fail(problem);
    const harness::Pixels expected = StatusTextPixels(plain.dialog);
    if (expected.width() == 0 || unreadable.width() != expected.width())
        return Fail("the status bands could not be read from the screen");
    if (harness::DifferingPixels(unreadable, expected) != 0)
        return Fail("with a picture it cannot read, the status band does not read as it does without a picture");
    PressKey(plain, VK_ESCAPE);
    return ExpectResult(plain, IDCANCEL,
                        "a picture that cannot be read leaves the plain colour and says so; Esc ended both dialogs");
}

void Click(HWND window, int x, int y) {
    const LPARAM at = MAKELPARAM(x, y);
    PostMessageW(window, WM_MOUSEMOVE, 0, at);
    PostMessageW(window, WM_LBUTTONDOWN, MK_LBUTTON, at);
    PostMessageW(window, WM_LBUTTONUP, 0, at);
}

int Help(Sample& sample) {
    // Caption buttons from the right edge: Close (40 wide, ending 5 pixels
    // from it), Maximize/Restore, Minimize, MainMenu, Help, 27 pixels apart.
    RECT rc{};
    GetWindowRect(sample.dialog, &rc);
    Click(sample.dialog, (rc.right - rc.left) - 45 - 4 * 27 + 13, 10);
    HWND help = WaitForWindow(sample, L"Skinned dialog - Help");
    if (!help) return Fail("the Help button showed no help message");
    PostMessageW(help, WM_COMMAND, IDOK, 0);
    Sleep(300);
    PressKey(sample, VK_ESCAPE);
    return ExpectResult(sample, IDCANCEL, "Help ran its routine; Esc then ended the dialog with IDCANCEL");
}

// Tab from the name box to the check box and on to the radio group.
const char* TabToRadioGroup(const Sample& sample) {
    PressKey(sample, VK_TAB);
    if (FocusedId(sample) != IDC_REMEMBER) return "Tab from the name box does not reach the check box";
    PressKey(sample, VK_TAB);
    if (FocusedId(sample) != IDC_SYSTEM_COLOUR) return "Tab from the check box does not reach the radio group";
    return nullptr;
}

int Tab(Sample& sample) {
    if (const char* problem = TabToRadioGroup(sample)) return Fail(problem);
    PressKey(sample, VK_ESCAPE);
    return ExpectResult(sample, IDCANCEL, "Tab moved through the page; Esc ended the dialog with IDCANCEL");
}

int Arrows(Sample& sample) {
    if (const char* problem = TabToRadioGroup(sample)) return Fail(problem);
    HWND page = GetParent(Focus(sample));
    PressKey(sample, VK_DOWN);
    if (FocusedId(sample) != IDC_PAPER_COLOUR) return Fail("Down does not move to the next radio button");
    if (SendMessageW(GetDlgItem(page, IDC_PAPER_COLOUR), BM_GETCHECK, 0, 0) != BST_CHECKED ||
        SendMessageW(GetDlgItem(page, IDC_SYSTEM_COLOUR), BM_GETCHECK, 0, 0) != BST_UNCHECKED)
        return Fail("Down moves the focus but does not select the next radio button");
    PressKey(sample, VK_UP);
    if (SendMessageW(GetDlgItem(page, IDC_SYSTEM_COLOUR), BM_GETCHECK, 0, 0) != BST_CHECKED)
        return Fail("Up does not select the radio button before");
    PressKey(sample, VK_ESCAPE);
    return ExpectResult(sample, IDCANCEL, "the arrow keys select within the radio group; Esc ended the dialog");
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
    if (argc < 3) {
        std::printf(
            "usage: skinned_dialog_driver enter|escape|help|tab|arrows|missing <skinned_dialog.exe> [picture]\n");
        return 2;
    }
    const std::wstring scenario = argv[1];
    std::wstring commandLine = L"\"" + std::wstring(argv[2]) + L"\"";
    if (argc > 3) commandLine += L" \"" + std::wstring(argv[3]) + L"\"";

    Sample sample;
    if (const char* problem = Start(sample, commandLine.data())) return Fail(problem);
    if (scenario == L"enter") {
        PressKey(sample, VK_RETURN);
        return ExpectResult(sample, IDOK, "Enter in the name box ended the dialog with IDOK");
    }
    if (scenario == L"escape") {
        PressKey(sample, VK_ESCAPE);
        return ExpectResult(sample, IDCANCEL, "Esc ended the dialog with IDCANCEL");
    }
    if (scenario == L"help") return Help(sample);
    if (scenario == L"tab") return Tab(sample);
    if (scenario == L"arrows") return Arrows(sample);
    if (scenario == L"missing") return MissingPicture(sample, argv[2]);
    return Fail("unknown scenario");
}
