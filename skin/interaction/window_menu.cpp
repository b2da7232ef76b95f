// The window menu of a skinned frame: the system menu that every title bar
// offers, opened from the skin's own caption band.
#include "skin/frame/registry.h"
#include "skin/interaction/interaction.h"
#include "skin/interaction/item_logic.h"

namespace orvia {

namespace {

void EnableEntry(HMENU menu, UINT command, bool enabled) {
    EnableMenuItem(menu, command, MF_BYCOMMAND | (enabled ? MF_ENABLED : MF_GRAYED));
}

}  // namespace

void SetWindowMenuEntries(HWND window, HMENU menu) {
    if (!menu) return;
    const WindowMenuEntries e = WindowMenuEntriesOf(GetProperty(window, prop::kSizeBox),
                                                    GetProperty(window, prop::kMaximizeBox), IsZoomed(window) != 0);
    EnableEntry(menu, SC_RESTORE, e.restore);
    EnableEntry(menu, SC_MOVE, e.move);
    EnableEntry(menu, SC_SIZE, e.size);
    EnableEntry(menu, SC_MINIMIZE, e.minimize);
    EnableEntry(menu, SC_MAXIMIZE, e.maximize);
    EnableEntry(menu, SC_CLOSE, e.close);
}

void ShowWindowMenu(HWND window, POINT screenPoint, UINT trackButton) {
    HMENU menu = GetSystemMenu(window, FALSE);
    if (!menu) return;
    SetWindowMenuEntries(window, menu);
    const UINT command = static_cast<UINT>(TrackPopupMenu(menu, TPM_RETURNCMD | TPM_LEFTALIGN | TPM_TOPALIGN | trackButton,
                                                          screenPoint.x, screenPoint.y, 0, window, nullptr));
    // Posted, as a system command from the menu would be, so that the frame's
    // own handling of it (the minimized flag, the Maximize/Restore pair) runs.
    if (command != 0 && IsWindow(window)) PostMessageA(window, WM_SYSCOMMAND, command, 0);
}

}  // namespace orvia
