#include "skin/access/item_action.h"

#include "skin/frame/registry.h"
#include "skin/interaction/interaction.h"
#include "skin/interaction/item_logic.h"

namespace orvia {

namespace {

UINT ItemActionMessage() {
    static const UINT message = RegisterWindowMessageW(L"Orvia_ItemAction");
    return message;
}

// The system's dialog class: its own focus handling (default button, the
// selection of an edit's text) runs when the focus is moved through it.
bool IsDialog(HWND window) { return GetClassLongPtrW(window, GCW_ATOM) == 32770; }

bool CanTakeFocus(HWND window) { return IsWindowVisible(window) && IsWindowEnabled(window); }

// The first tab stop inside `page` that can take the focus, or null.
HWND FirstTabStop(HWND page) {
    const HWND first = GetNextDlgTabItem(page, nullptr, FALSE);
    if (!first || first == page || !IsChild(page, first) || !CanTakeFocus(first)) return nullptr;
    if ((GetWindowLongPtrW(first, GWL_STYLE) & WS_TABSTOP) == 0) return nullptr;
    return first;
}

void MoveFocus(HWND frame, HWND target) {
    if (IsDialog(frame))
        SendMessageW(frame, WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(target), TRUE);
    else
        SetFocus(target);
}

}  // namespace

bool PostItemAction(HWND window, std::int32_t serial, LPARAM flags) {
    const UINT message = ItemActionMessage();
    return message != 0 && serial > 0 && PostMessageW(window, message, static_cast<WPARAM>(serial), flags) != FALSE;
}

bool IsItemActionMessage(UINT message) { return message != 0 && message == ItemActionMessage(); }

LRESULT HandleItemAction(HWND window, WPARAM serial, LPARAM flags) {
    FrameRecord* record = FindFrame(window);
    if (!record || serial > static_cast<WPARAM>(INT32_MAX)) return 0;
    const std::int32_t index = FindItemBySerial(*record, static_cast<std::int32_t>(serial));
    const FrameItem* item = ItemAt(*record, index);
    // A modal dialog that disabled the frame since the request was made
    // keeps the frame's items from the mouse; from this too.
    if (!item || !item->bVisible || !IsWindowEnabled(window)) return 0;
    if (ClickTakesEffect(*item)) ClickItem(window, index);
    if ((flags & kItemActionFocusPage) && IsWindow(window)) FocusCurrentPage(window);
    return 0;
}

void FocusCurrentPage(HWND window) {
    const HWND page = reinterpret_cast<HWND>(GetProperty(window, prop::kChildWindow));
    if (page && IsChild(window, page) && CanTakeFocus(page)) {
        const HWND first = FirstTabStop(page);
        MoveFocus(window, first ? first : page);
    }
    const HWND focus = GetFocus();
    if (!focus || !IsWindowVisible(focus)) SetFocus(window);
}

}  // namespace orvia
