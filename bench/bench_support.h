// Small pieces every benchmark program needs: a millisecond clock, a message
// pump, medians and the machine's load.
#pragma once

#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

namespace bench_support {

inline double NowMs() {
    static const double frequency = [] {
        LARGE_INTEGER f;
        QueryPerformanceFrequency(&f);
        return static_cast<double>(f.QuadPart);
    }();
    LARGE_INTEGER t;
    QueryPerformanceCounter(&t);
    return static_cast<double>(t.QuadPart) * 1000.0 / frequency;
}

// Handles everything queued for this thread until the queue is empty.
inline void Pump() {
    MSG msg;
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
        TranslateMessage(&msg);
        DispatchMessageW(&msg);
    }
}

inline double Median(std::vector<double> values) {
    if (values.empty()) return 0;
    std::sort(values.begin(), values.end());
    const std::size_t n = values.size();
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

// The host's load average as /proc/loadavg gives it (through Wine's view of
// the host's file system), or "unknown" on a system without it.  Timings
// taken under a high load say little, so every benchmark prints it.
inline std::string LoadAverage() {
    HANDLE file = CreateFileW(L"Z:\\proc\\loadavg", GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                              OPEN_EXISTING, 0, nullptr);
    if (file == INVALID_HANDLE_VALUE) return "unknown";
    char text[128] = {};
    DWORD read = 0;
    ReadFile(file, text, sizeof text - 1, &read, nullptr);
    CloseHandle(file);
    std::string load(text, read);
    // The three averages only.
    std::size_t end = 0;
    for (int fields = 0; fields < 3 && end != std::string::npos; ++fields) end = load.find(' ', end + (fields ? 1 : 0));
    return end == std::string::npos ? load : load.substr(0, end);
}

inline void PrintLoad(const char* when) { std::printf("load average %s: %s\n", when, LoadAverage().c_str()); }

}  // namespace bench_support
