// Start-up as a user sees it: from the moment a program is started to its
// first painted frame, for the program (its build that counts itself online)
// and for a minimal Win32 program that shows one window.  Run without a
// network: the program's browser then fails its fixed start page at once
// instead of waiting on the outside world.
//
// "First painted" is seen from this parent process, the way a user would see
// it: the program's main window is visible, the page window that holds the
// browser is visible inside it, no window of the frame has anything left to
// paint (GetUpdateRect), and the screen shows the frame's own pixels where
// the desktop was before (the caption and status bands).  The minimal
// program's window counts once it is visible with nothing left to paint and
// the screen shows its fill colour where the desktop did not show it before.
//   bench_startup <program.exe> <minimal_window.exe> [runs, at least 30, default 30]
#include "bench/bench_support.h"
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <cwchar>
#include <string>
#include <vector>

namespace {

using bench_support::Median;
using bench_support::NowMs;

constexpr double kGiveUpMs = 30000;
constexpr COLORREF kMinimalFill = RGB(0, 128, 255);  // minimal_window.cpp's fill
// Both programs put their main window at (50, 50), 512 x 411.
constexpr POINT kCaptionProbe = {50 + 256, 50 + 40};
constexpr POINT kStatusProbe = {50 + 256, 50 + 411 - 12};
constexpr POINT kMinimalProbe = {50 + 256, 50 + 200};

struct Found {
    DWORD process = 0;
    const wchar_t* title = nullptr;
    HWND main = nullptr;
    HWND browser = nullptr;
};

BOOL CALLBACK FindBrowser(HWND window, LPARAM param) {
    wchar_t cls[32] = {};
    GetClassNameW(window, cls, 32);
    if (std::wstring(cls) != L"Shell Embedding") return TRUE;
    reinterpret_cast<Found*>(param)->browser = window;
    return FALSE;
}

BOOL CALLBACK FindMain(HWND window, LPARAM param) {
    auto* f = reinterpret_cast<Found*>(param);
    DWORD pid = 0;
    GetWindowThreadProcessId(window, &pid);
    if (pid != f->process || !IsWindowVisible(window)) return TRUE;
    wchar_t caption[64] = {};
    GetWindowTextW(window, caption, 64);
    if (std::wcscmp(caption, f->title) != 0) return TRUE;
    f->main = window;
    EnumChildWindows(window, FindBrowser, param);
    return FALSE;
}

bool NothingToPaint(HWND window) {
    RECT update{};
    return !GetUpdateRect(window, &update, FALSE);
}

// Every window from `window` up to the main window has been painted.
bool PaintedUpTo(HWND window, HWND main) {
    for (HWND w = window; w; w = GetParent(w)) {
        if (!NothingToPaint(w)) return false;
        if (w == main) return true;
    }
    return false;
}

COLORREF ScreenPixel(POINT p) {
    HDC screen = GetDC(nullptr);
    const COLORREF c = GetPixel(screen, p.x, p.y);
    ReleaseDC(nullptr, screen);
    return c;
}

struct Program {
    std::wstring path;
    const wchar_t* title;
    bool skinned;
};

struct Desktop {
    COLORREF caption, status, middle;
};

bool FirstPainted(const Program& program, Found& f, const Desktop& before) {
    f.main = nullptr;
    f.browser = nullptr;
    EnumWindows(FindMain, reinterpret_cast<LPARAM>(&f));
    if (!f.main || !NothingToPaint(f.main)) return false;
    // A desktop that already showed the fill there proves nothing.
    if (!program.skinned) return before.middle != kMinimalFill && ScreenPixel(kMinimalProbe) == kMinimalFill;
    if (!f.browser || !IsWindowVisible(f.browser) || !PaintedUpTo(GetParent(f.browser), f.main)) return false;
    return ScreenPixel(kCaptionProbe) != before.caption && ScreenPixel(kStatusProbe) != before.status;
}

// Milliseconds from CreateProcess to the first painted frame; negative when
// the program never got there.
double StartOnce(const Program& program) {
    const Desktop before{ScreenPixel(kCaptionProbe), ScreenPixel(kStatusProbe), ScreenPixel(kMinimalProbe)};
    STARTUPINFOW si{};
    si.cb = sizeof si;
    PROCESS_INFORMATION pi{};
    std::wstring command = L"\"" + program.path + L"\"";
    const double start = NowMs();
    if (!CreateProcessW(program.path.c_str(), command.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &si, &pi))
        return -1;
    Found f{pi.dwProcessId, program.title};
    double elapsed = -1;
    while (NowMs() - start < kGiveUpMs) {
        if (FirstPainted(program, f, before)) {
            elapsed = NowMs() - start;
            break;
        }
        if (WaitForSingleObject(pi.hProcess, 1) == WAIT_OBJECT_0) break;
    }
    if (f.main) PostMessageW(f.main, WM_CLOSE, 0, 0);
    if (WaitForSingleObject(pi.hProcess, 10000) != WAIT_OBJECT_0) {
        TerminateProcess(pi.hProcess, 1);
        WaitForSingleObject(pi.hProcess, 5000);
    }
    CloseHandle(pi.hThread);
    CloseHandle(pi.hProcess);
    return elapsed;
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
    if (argc < 3) {
        std::printf("usage: bench_startup <program.exe> <minimal_window.exe> [runs]\n");
        return 2;
    }
    const int runs = argc > 3 ? std::max(30, _wtoi(argv[3])) : 30;
    const Program programs[2] = {{argv[1], L"TovrinV1.0", true}, {argv[2], L"MinimalWindow", false}};
    bench_support::PrintLoad("at the start");
    // The first starts fill the system's caches; they are not counted.
    for (const Program& p : programs)
        for (int i = 0; i < 2; ++i) StartOnce(p);
    std::vector<double> times[2];
    int failures[2] = {0, 0};
    for (int i = 0; i < runs; ++i)
        for (int k = 0; k < 2; ++k) {
            const double t = StartOnce(programs[k]);
            if (t < 0)
                ++failures[k];
            else
                times[k].push_back(t);
        }
    std::printf("\nStart-up until the first painted frame (%d runs each, alternating, no network)\n", runs);
    std::printf("| program | median | best | worst | not painted within %.0f s |\n|---|---|---|---|---|\n",
                kGiveUpMs / 1000);
    const char* names[2] = {"the program (online test build)", "minimal Win32 window"};
    for (int k = 0; k < 2; ++k) {
        const auto& t = times[k];
        if (t.empty()) {
            std::printf("| %s | - | - | - | %d |\n", names[k], failures[k]);
            continue;
        }
        std::printf("| %s | %.0f ms | %.0f ms | %.0f ms | %d |\n", names[k], Median(t),
                    *std::min_element(t.begin(), t.end()), *std::max_element(t.begin(), t.end()), failures[k]);
    }
    if (!times[0].empty() && !times[1].empty())
        std::printf("ratio of the medians: %.2f x\n", Median(times[0]) / Median(times[1]));
    bench_support::PrintLoad("at the end");
    return failures[0] + failures[1] == 0 ? 0 : 1;
}
