// The window menu of a skinned frame: the system menu that every title bar
// offers, opened from the skin's own caption band.
#include <array>

#include "skin/frame/registry.h"
#include "skin/interaction/interaction.h"
#include "skin/interaction/item_logic.h"

namespace orvia {

namespace {

// The frame's own copy of its system menu: the same entries, including any
// an application added, with the states that the frame allows.  The system
// menu itself is not shown: while it is open the system sets its entries
// from the window styles, which a skinned frame does not carry as a system
// frame would (a sizable frame need not carry WS_THICKFRAME, as AttachSkin's
// sizable frames don't; WS_MINIMIZEBOX on every one).  Submenus stay the
// system menu's and are detached before the copy goes.
class WindowMenuCopy {
public:
    explicit WindowMenuCopy(HWND window) : menu_(CreatePopupMenu()) {
        HMENU system = GetSystemMenu(window, FALSE);
        if (!menu_ || !system) return;
        const int count = GetMenuItemCount(system);
        for (int i = 0; i < count; ++i) {
            std::array<wchar_t, 256> text{};
            MENUITEMINFOW item{};
            item.cbSize = sizeof item;
            item.fMask = MIIM_FTYPE | MIIM_ID | MIIM_STATE | MIIM_STRING | MIIM_BITMAP | MIIM_SUBMENU | MIIM_DATA;
            item.dwTypeData = text.data();
            item.cch = static_cast<UINT>(text.size());
            if (!GetMenuItemInfoW(system, static_cast<UINT>(i), TRUE, &item)) continue;
            InsertMenuItemW(menu_, static_cast<UINT>(GetMenuItemCount(menu_)), TRUE, &item);
        }
    }
    ~WindowMenuCopy() {
        if (!menu_) return;
        for (int i = GetMenuItemCount(menu_) - 1; i >= 0; --i)
            if (GetSubMenu(menu_, i)) RemoveMenu(menu_, static_cast<UINT>(i), MF_BYPOSITION);
        DestroyMenu(menu_);
    }
    WindowMenuCopy(const WindowMenuCopy&) = delete;
    WindowMenuCopy& operator=(const WindowMenuCopy&) = delete;
    HMENU get() const { return menu_; }

private:
    HMENU menu_;
};

void EnableEntry(HMENU menu, UINT command, bool enabled) {
    EnableMenuItem(menu, command, MF_BYCOMMAND | (enabled ? MF_ENABLED : MF_GRAYED));
}

void SetWindowMenuEntries(HWND window, HMENU menu) {
    const WindowMenuEntries e = WindowMenuEntriesOf(GetProperty(window, prop::kSizeBox),
                                                    GetProperty(window, prop::kMaximizeBox), IsZoomed(window) != 0);
    EnableEntry(menu, SC_RESTORE, e.restore);
    EnableEntry(menu, SC_MOVE, e.move);
    EnableEntry(menu, SC_SIZE, e.size);
    EnableEntry(menu, SC_MINIMIZE, e.minimize);
    EnableEntry(menu, SC_MAXIMIZE, e.maximize);
    EnableEntry(menu, SC_CLOSE, e.close);
}

}  // namespace

void ShowWindowMenu(HWND window, POINT screenPoint, UINT trackButton) {
    UINT command = 0;
    {
        const WindowMenuCopy menu(window);
        if (!menu.get() || GetMenuItemCount(menu.get()) <= 0) return;
        SetWindowMenuEntries(window, menu.get());
        command =
            static_cast<UINT>(TrackPopupMenu(menu.get(), TPM_RETURNCMD | TPM_LEFTALIGN | TPM_TOPALIGN | trackButton,
                                             screenPoint.x, screenPoint.y, 0, window, nullptr));
    }
    // Posted, as the system posts a command chosen from the window menu, so
    // that the frame's own handling of it (the minimized flag, the
    // Maximize/Restore pair) runs.
    if (command != 0 && IsWindow(window)) PostMessageA(window, WM_SYSCOMMAND, command, 0);
}

}  // namespace orvia
