// A second process that reads a window's accessible tree from outside, as a
// screen reader does:
//   access_reader <window handle in decimal, or window title> <output file>
// writes one line per object or child and per hit test (access_reading.h)
// and exits with 0; with 2 when the window gives no object, 1 on bad use.
// The title is taken in the system's ANSI code page.
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "tests/skin/access/access_reading.h"

int main(int argc, char** argv) {
    if (argc != 3) return 1;
    char* end = nullptr;
    const unsigned long long number = std::strtoull(argv[1], &end, 10);
    const HWND window =
        *argv[1] && *end == '\0' ? reinterpret_cast<HWND>(static_cast<INT_PTR>(number)) : FindWindowA(nullptr, argv[1]);
    if (FAILED(CoInitialize(nullptr))) return 1;
    int result = 2;
    {
        access_test::Ptr<IAccessible> root;
        if (SUCCEEDED(AccessibleObjectFromWindow(window, static_cast<DWORD>(OBJID_CLIENT), __uuidof(IAccessible),
                                                 reinterpret_cast<void**>(root.out()))) &&
            root) {
            std::vector<std::string> lines = access_test::DumpTree(root.get());
            for (std::string& line : access_test::HitLines(root.get())) lines.push_back(line);
            if (FILE* out = std::fopen(argv[2], "wb")) {
                for (const std::string& line : lines) std::fprintf(out, "%s\n", line.c_str());
                std::fclose(out);
                result = 0;
            }
        }
    }
    CoUninitialize();
    return result;
}
