#include "skin/object/orvia_skin.h"

#include <algorithm>
#include <atomic>
#include <memory>
#include <vector>

#include "skin/frame/registry.h"
#include "skin/image/image.h"
#include "skin/object/slots.h"
#include "skin/theme/theme.h"

namespace orvia {

OrviaSkin* g_skin = nullptr;

namespace {

// The thread that made the first object; 0 before that.
std::atomic<DWORD> g_skinThread{0};

// Set once OrviaCreateSkin has made the process-wide objects.  They live until
// the process ends, together with the frames made on the skin's thread, so
// that thread stays the skin's for good.
bool g_libraryObjectsMade = false;

// Makes the calling thread the skin's thread unless another one already is.
bool ClaimSkinThread() {
    const DWORD me = GetCurrentThreadId();
    DWORD expected = 0;
    return g_skinThread.compare_exchange_strong(expected, me) || expected == me;
}

// The objects NewOrviaSkin made and nobody has freed, so that freeing
// anything else, or freeing twice, is recognised and ignored.
std::vector<OrviaSkin*>& LiveObjects() {
    static std::vector<OrviaSkin*> objects;
    return objects;
}

// Every slot runs through one of these: on another thread it answers with
// the slot's failure value at once, and no exception leaves it.
template <typename Result, typename Body>
Result Guarded(Result failure, Body body) noexcept {
    if (!OnSkinThread()) return failure;
    try {
        return body();
    } catch (...) {
        return failure;
    }
}

template <typename Body>
void Guarded(Body body) noexcept {
    if (!OnSkinThread()) return;
    try {
        body();
    } catch (...) {
    }
}

template <typename T>
std::optional<T> Optional(const T* value) {
    return value ? std::optional<T>(*value) : std::nullopt;
}

std::optional<bool> OptionalFlag(const BOOL* value) {
    return value ? std::optional<bool>(*value != FALSE) : std::nullopt;
}

// NULL with any length is the empty buffer: there is nothing to read.
ByteSpan Bytes(const BYTE* bytes, UINT32 length) { return bytes ? ByteSpan(bytes, length) : ByteSpan(); }

void SetRoutineProperty(HWND window, const char* name, OrviaRoutine routine) {
    SetPropA(window, name, reinterpret_cast<HANDLE>(reinterpret_cast<std::uintptr_t>(routine)));
}

// --- The slots, in table order --------------------------------------------------

void WINAPI Destroy(OrviaSkin*) {}

OrviaSkin* WINAPI Copy(OrviaSkin* self) {
    return Guarded<OrviaSkin*>(nullptr, [&] {
        OrviaSkin* copy = NewOrviaSkin();
        if (copy && self && self->lpVtbl) copy->lpVtbl = self->lpVtbl;
        return copy;
    });
}

BOOL WINAPI SetImageFromBytes(OrviaSkin* self, const BYTE* bytes, UINT32 length) {
    return Guarded<BOOL>(FALSE, [&] { return slots::SetImageFromBytes(self, Bytes(bytes, length)) ? TRUE : FALSE; });
}

BOOL WINAPI SetImageFromFile(OrviaSkin* self, const char* fileName) {
    return Guarded<BOOL>(FALSE, [&] { return slots::SetImageFromFile(self, fileName) ? TRUE : FALSE; });
}

void WINAPI ApplyImage(OrviaSkin* self) {
    Guarded([&] { slots::ApplyImage(self); });
}

COLORREF WINAPI SampleImageColor(OrviaSkin* self, void* gdiplusImage) {
    return Guarded<COLORREF>(0,
                             [&] { return slots::SampleImageColor(self, static_cast<gdip::GpImage*>(gdiplusImage)); });
}

BOOL WINAPI SetSkinColor(OrviaSkin* self, COLORREF color) {
    return Guarded<BOOL>(FALSE, [&] { return slots::SetSkinColor(self, color) ? TRUE : FALSE; });
}

BOOL WINAPI AttachSkin(OrviaSkin* self, HWND window, const INT32* bannerHeight, const INT32* statusHeight,
                       const BOOL* minimizeBox, const BOOL* maximizeBox, const BOOL* helpButton,
                       const BOOL* mainMenuButton, const BOOL* sizable, const INT32* minWidth, const INT32* minHeight) {
    return Guarded<BOOL>(FALSE, [&] {
        return slots::AttachSkin(self, window, Optional(bannerHeight), Optional(statusHeight),
                                 OptionalFlag(minimizeBox), OptionalFlag(maximizeBox), OptionalFlag(helpButton),
                                 OptionalFlag(mainMenuButton), OptionalFlag(sizable), Optional(minWidth),
                                 Optional(minHeight))
                   ? TRUE
                   : FALSE;
    });
}

void WINAPI SkinAllChildControls(OrviaSkin* self) {
    Guarded([&] { slots::SkinAllChildControls(self); });
}

void WINAPI RedrawAllFrames(OrviaSkin* self) {
    Guarded([&] { slots::RedrawAllFrames(self); });
}

void WINAPI SetStatusText(OrviaSkin* self, HWND window, const char* text) {
    Guarded([&] { slots::SetStatusText(self, window, text); });
}

INT32 WINAPI AddPage(OrviaSkin* self, HWND window, const char* title, const BYTE* iconBytes, UINT32 iconLength,
                     const HWND* page, const OrviaRoutine* onClick) {
    return Guarded<INT32>(0, [&] {
        return slots::AddPage(self, window, title, Bytes(iconBytes, iconLength), Optional(page), Optional(onClick));
    });
}

INT32 WINAPI SelectPage(OrviaSkin* self, HWND window, const char* title) {
    return Guarded<INT32>(0, [&] { return slots::SelectPage(self, window, title); });
}

INT32 WINAPI RemovePage(OrviaSkin* self, HWND window, const char* title) {
    return Guarded<INT32>(0, [&] { return slots::RemovePage(self, window, title); });
}

INT32 WINAPI AddFrameItem(OrviaSkin* self, OrviaFrameRecord* record, INT32 kind, INT32 id, INT32 left, INT32 top,
                          INT32 width, INT32 height, const char* text, const HICON* icon) {
    return Guarded<INT32>(0, [&] {
        if (!record) return 0;
        return slots::AddFrameItem(self, *FromOpaqueRecord(record), kind, id, left, top, width, height, text,
                                   Optional(icon));
    });
}

void WINAPI SetHelpClickRoutine(OrviaSkin*, HWND window, OrviaRoutine routine) {
    Guarded([&] { SetRoutineProperty(window, prop::kHelpClick, routine); });
}

void WINAPI SetMainMenuClickRoutine(OrviaSkin*, HWND window, OrviaRoutine routine) {
    Guarded([&] { SetRoutineProperty(window, prop::kMainMenuClick, routine); });
}

BOOL WINAPI SetSizable(OrviaSkin* self, HWND window, const INT32* minWidth, const INT32* minHeight) {
    return Guarded<BOOL>(
        FALSE, [&] { return slots::SetSizable(self, window, Optional(minWidth), Optional(minHeight)) ? TRUE : FALSE; });
}

void WINAPI SetBackColor(OrviaSkin* self, COLORREF color) {
    Guarded([&] {
        if (!g_theme) return;
        self = slots::CallTarget(self);
        if (color == CLR_INVALID) color = GetSysColor(COLOR_BTNFACE);
        OrviaTheme& t = *g_theme;
        if (color == t.backColor) return;
        t.backColor = color;
        if (t.backBrush) DeleteObject(t.backBrush);
        if (t.backFill) gdip::GdipDeleteBrush(gdip::AsBrush(t.backFill));
        t.backBrush = CreateSolidBrush(color);
        t.backFill = NewSolidFill(ColorToArgb(color, 255));
        self->lpVtbl->RedrawAllFrames(self);
    });
}

COLORREF WINAPI GetBackColor(OrviaSkin*) {
    return Guarded<COLORREF>(0, [] { return g_theme ? g_theme->backColor : GetSysColor(COLOR_BTNFACE); });
}

constexpr OrviaSkinVtbl kMethods = {
    Destroy,
    Copy,
    SetImageFromBytes,
    SetImageFromFile,
    ApplyImage,
    SampleImageColor,
    SetSkinColor,
    AttachSkin,
    SkinAllChildControls,
    RedrawAllFrames,
    SetStatusText,
    AddPage,
    SelectPage,
    RemovePage,
    AddFrameItem,
    SetHelpClickRoutine,
    SetMainMenuClickRoutine,
    SetSizable,
    SetBackColor,
    GetBackColor,
};

static_assert(sizeof(OrviaSkinVtbl) == 20 * sizeof(void*), "the skin interface has exactly 20 slots");

// Skinned windows and hooks keep running this module's code after the
// program lets go of it, so the module stays loaded until the process ends.
void PinThisModule() {
    HMODULE module = nullptr;
    GetModuleHandleExW(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_PIN,
                       reinterpret_cast<LPCWSTR>(&kMethods), &module);
}

}  // namespace

const OrviaSkinVtbl& DefaultSkinMethods() { return kMethods; }

OrviaSkin* slots::CallTarget(OrviaSkin* self) {
    static OrviaSkin fallback{&kMethods};
    return self ? self : &fallback;
}

bool OnSkinThread() {
    const DWORD owner = g_skinThread.load();
    return owner == 0 || owner == GetCurrentThreadId();
}

OrviaSkin* NewOrviaSkin() {
    if (!ClaimSkinThread()) return nullptr;
    auto skin = std::make_unique<OrviaSkin>(OrviaSkin{&kMethods});
    LiveObjects().push_back(skin.get());
    return skin.release();
}

void FreeOrviaSkin(OrviaSkin* skin) {
    if (!skin || !OnSkinThread()) return;
    auto& live = LiveObjects();
    const auto it = std::find(live.begin(), live.end(), skin);
    if (it == live.end()) return;
    live.erase(it);
    if (skin->lpVtbl && skin->lpVtbl->Destroy) skin->lpVtbl->Destroy(skin);
    delete skin;
    // A program that links the skin frees its objects at exit, after its
    // windows are gone: nothing of the skin is left on that thread, and a
    // later start-up on another thread may claim the skin again.
    if (live.empty() && !g_libraryObjectsMade) g_skinThread.store(0);
}

OrviaSkin* MakeSkinProcessObjects() {
    std::unique_ptr<OrviaSkin, void (*)(OrviaSkin*)> first(NewOrviaSkin(), FreeOrviaSkin);
    if (!first) return nullptr;
    NewTheme();
    NewBannerImage();
    NewFrameRegistry();
    BuildTheme();
    return first.release();
}

}  // namespace orvia

// --- The exported functions -------------------------------------------------------

extern "C" {

OrviaSkin* WINAPI OrviaCreateSkin(void) {
    using namespace orvia;
    if (!ClaimSkinThread()) return nullptr;
    try {
        if (g_libraryObjectsMade) return NewOrviaSkin();
        OrviaSkin* first = MakeSkinProcessObjects();
        if (!first) return nullptr;
        PinThisModule();
        g_libraryObjectsMade = true;
        return first;
    } catch (...) {
        return nullptr;
    }
}

void WINAPI OrviaFreeSkin(OrviaSkin* skin) {
    try {
        orvia::FreeOrviaSkin(skin);
    } catch (...) {
    }
}

UINT32 WINAPI OrviaSkinVersion(void) { return 0x00010000; }

}  // extern "C"
