// The skin object for C++ code inside this project: the public C interface
// (include/orvia_skin.h, where every slot and its answer to bad input is
// documented), this build's table, the program's one object, and `Skin`, a
// thin layer that lets C++ callers write optional arguments as std::optional
// and byte buffers as spans.  It calls the same table as every other caller;
// there is no second interface behind it.
#pragma once

#include <windows.h>

#include <cstdint>
#include <limits>
#include <optional>

#include "gdiplus/gdiplus_flat.h"
#include "include/orvia_skin.h"
#include "skin/frame/frame_types.h"
#include "skin/skin_types.h"

namespace orvia {

using ::OrviaSkin;
using ::OrviaSkinVtbl;

// The method table of this build, in slot order.
const OrviaSkinVtbl& DefaultSkinMethods();

// Slot 14's record is opaque to programs; inside the skin it is a FrameRecord.
inline OrviaFrameRecord* ToOpaqueRecord(FrameRecord* record) { return reinterpret_cast<OrviaFrameRecord*>(record); }
inline FrameRecord* FromOpaqueRecord(OrviaFrameRecord* record) { return reinterpret_cast<FrameRecord*>(record); }

// The program's one skin object, created first at start-up and freed first
// at exit.
extern OrviaSkin* g_skin;

// A new object with this build's table; the first one made also makes the
// calling thread the skin's thread.  Null from any other thread.
OrviaSkin* NewOrviaSkin();
// Calls slot 0, then frees the object.  Null, objects NewOrviaSkin did not
// make and calls from another thread are ignored.  When a program that links
// the skin frees its last object, the skin has no thread until the next
// object is made; the library keeps its first thread for good.
void FreeOrviaSkin(OrviaSkin* skin);

// The skin's process-wide objects, made in the program's start-up order: a
// first skin object (which claims the calling thread), the theme, the banner
// picture and the frame registry, then the theme is built.  Returns that
// object; null, with nothing made, from a thread other than the skin's.
OrviaSkin* MakeSkinProcessObjects();

// True on the skin's thread, and on any thread before a first object exists.
bool OnSkinThread();

// The slots of one object for C++ callers.  `Skin(object)` calls through the
// object's own table; `Skin(table, self)` calls a given table with any self,
// null included.
class Skin {
public:
    explicit Skin(OrviaSkin* object) : table_(object->lpVtbl), self_(object) {}
    Skin(const OrviaSkinVtbl& table, OrviaSkin* self) : table_(&table), self_(self) {}

    OrviaSkin* get() const { return self_; }

    void Destroy() const { table_->Destroy(self_); }
    OrviaSkin* Copy() const { return table_->Copy(self_); }
    bool SetImageFromBytes(ByteSpan bytes) const {
        return Fits(bytes) && table_->SetImageFromBytes(self_, bytes.data(), Length(bytes)) != FALSE;
    }
    bool SetImageFromFile(const char* fileName) const { return table_->SetImageFromFile(self_, fileName) != FALSE; }
    void ApplyImage() const { table_->ApplyImage(self_); }
    COLORREF SampleImageColor(gdip::GpImage* image) const { return table_->SampleImageColor(self_, image); }
    bool SetSkinColor(COLORREF color) const { return table_->SetSkinColor(self_, color) != FALSE; }
    bool AttachSkin(HWND window, std::optional<std::int32_t> bannerHeight, std::optional<std::int32_t> statusHeight,
                    std::optional<bool> minimizeBox, std::optional<bool> maximizeBox, std::optional<bool> helpButton,
                    std::optional<bool> mainMenuButton, std::optional<bool> sizable,
                    std::optional<std::int32_t> minWidth, std::optional<std::int32_t> minHeight) const {
        const Option<INT32> banner(bannerHeight), status(statusHeight), width(minWidth), height(minHeight);
        const Option<BOOL> minimize(minimizeBox), maximize(maximizeBox), help(helpButton), menu(mainMenuButton),
            size(sizable);
        return table_->AttachSkin(self_, window, banner, status, minimize, maximize, help, menu, size, width, height) !=
               FALSE;
    }
    void SkinAllChildControls() const { table_->SkinAllChildControls(self_); }
    void RedrawAllFrames() const { table_->RedrawAllFrames(self_); }
    void SetStatusText(HWND window, const char* text) const { table_->SetStatusText(self_, window, text); }
    std::int32_t AddPage(HWND window, const char* title, ByteSpan iconBytes, std::optional<HWND> page,
                         std::optional<OrviaRoutine> onClick) const {
        if (!Fits(iconBytes)) return 0;
        const Option<HWND> pageWindow(page);
        const Option<OrviaRoutine> routine(onClick);
        return table_->AddPage(self_, window, title, iconBytes.data(), Length(iconBytes), pageWindow, routine);
    }
    std::int32_t SelectPage(HWND window, const char* title) const { return table_->SelectPage(self_, window, title); }
    std::int32_t RemovePage(HWND window, const char* title) const { return table_->RemovePage(self_, window, title); }
    std::int32_t AddFrameItem(FrameRecord& record, std::int32_t kind, std::int32_t id, std::int32_t left,
                              std::int32_t top, std::int32_t width, std::int32_t height, const char* text,
                              std::optional<HICON> icon) const {
        const Option<HICON> itemIcon(icon);
        return table_->AddFrameItem(self_, ToOpaqueRecord(&record), kind, id, left, top, width, height, text, itemIcon);
    }
    void SetHelpClickRoutine(HWND window, OrviaRoutine routine) const {
        table_->SetHelpClickRoutine(self_, window, routine);
    }
    void SetMainMenuClickRoutine(HWND window, OrviaRoutine routine) const {
        table_->SetMainMenuClickRoutine(self_, window, routine);
    }
    bool SetSizable(HWND window, std::optional<std::int32_t> minWidth, std::optional<std::int32_t> minHeight) const {
        const Option<INT32> width(minWidth), height(minHeight);
        return table_->SetSizable(self_, window, width, height) != FALSE;
    }
    void SetBackColor(COLORREF color) const { table_->SetBackColor(self_, color); }
    COLORREF GetBackColor() const { return table_->GetBackColor(self_); }

private:
    // An optional argument as the interface takes it: a pointer to the value,
    // or null when it is omitted.
    template <typename T>
    class Option {
    public:
        template <typename U>
        explicit Option(const std::optional<U>& value) : given_(value.has_value()) {
            if (given_) value_ = static_cast<T>(*value);
        }
        operator const T*() const { return given_ ? &value_ : nullptr; }

    private:
        T value_{};
        bool given_;
    };

    // The interface counts bytes in 32 bits; a longer buffer is not offered.
    static bool Fits(ByteSpan bytes) { return bytes.size() <= std::numeric_limits<UINT32>::max(); }
    static UINT32 Length(ByteSpan bytes) { return static_cast<UINT32>(bytes.size()); }

    const OrviaSkinVtbl* table_;
    OrviaSkin* self_;
};

}  // namespace orvia
