// A C++ program linked against liborvia_skin.dll.a through the same header:
// its extern "C" block gives C++ callers the same plain names.  Ends with 0
// when the skin works.
#include <windows.h>

#include <cstdio>
#include <memory>

#include "orvia_skin.h"

namespace {

// Deleter that hands the object back through the library's own free function, so the unique_ptr
// releases it on every return path of main.
struct FreeSkin {
    void operator()(OrviaSkin* skin) const { OrviaFreeSkin(skin); }
};

}  // namespace

int main() {
    const std::unique_ptr<OrviaSkin, FreeSkin> skin(OrviaCreateSkin());
    // Either failure ends the program with 1; the unique_ptr frees anything that was created.
    if (!skin || OrviaSkinVersion() != 0x00010000u) {
        std::printf("FAILED: no skin object or another version\n");
        return 1;
    }
    // Methods are reached through the object's function table, with the object as the first
    // argument, just as from C.
    const OrviaSkinVtbl& m = *skin->lpVtbl;
    HWND window = CreateWindowExW(0, L"STATIC", L"linked from C++", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 50, 50, 400, 300,
                                  nullptr, nullptr, GetModuleHandleW(nullptr), nullptr);
    const INT32 banner = 40;
    const BOOL no = FALSE;
    // Only the banner height and the minimize-box flag are given; each null pointer omits its
    // argument.
    const bool attached = m.AttachSkin(skin.get(), window, &banner, nullptr, nullptr, &no, nullptr, nullptr, nullptr,
                                       nullptr, nullptr) != FALSE;
    // The check expects the given 40 and 26 for the status height that was left null.
    const bool heights = GetPropA(window, "Orvia_BannerHeight") == reinterpret_cast<HANDLE>(40) &&
                         GetPropA(window, "Orvia_StatusHeight") == reinterpret_cast<HANDLE>(26);
    m.SetBackColor(skin.get(), RGB(10, 20, 30));
    const bool color = m.GetBackColor(skin.get()) == RGB(10, 20, 30);
    // The window is destroyed before the outcome is printed; the skin object is freed when skin
    // goes out of scope.
    DestroyWindow(window);
    if (!attached || !heights || !color) {
        std::printf("FAILED: attached %d, heights %d, colour %d\n", attached, heights, color);
        return 1;
    }
    std::printf("linked from C++: the skin works\n");
    return 0;
}
