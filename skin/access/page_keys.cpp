#include "skin/access/page_keys.h"

#include <commctrl.h>

#include <iterator>

#include "skin/access/access_model.h"
#include "skin/access/item_action.h"
#include "skin/frame/registry.h"
#include "skin/interaction/interaction.h"
#include "skin/interaction/item_logic.h"

namespace orvia {

namespace {

HHOOK g_pageKeyHook = nullptr;

bool IsDown(int key) { return GetKeyState(key) < 0; }

// Menus and the move and size loops run their own message loops, which take
// keys from the queue too; the keys are theirs then.
bool InModalLoop() {
    GUITHREADINFO info{};
    info.cbSize = sizeof info;
    if (!GetGUIThreadInfo(GetCurrentThreadId(), &info)) return false;
    return (info.flags & (GUI_INMENUMODE | GUI_INMOVESIZE | GUI_POPUPMENUMODE | GUI_SYSTEMMENUMODE)) != 0;
}

// The registered frame that `window` is, or lies inside; null when none.
HWND FrameAround(HWND window) {
    for (HWND w = window; w; w = GetAncestor(w, GA_PARENT))
        if (FindFrame(w)) return w;
    return nullptr;
}

bool FocusKeepsControlTab(HWND focus, WPARAM key, LPARAM keyData) {
    wchar_t className[64]{};
    GetClassNameW(focus, className, static_cast<int>(std::size(className)));
    MSG msg{focus, WM_KEYDOWN, key, keyData, 0, {}};
    const LRESULT code = SendMessageW(focus, WM_GETDLGCODE, key, reinterpret_cast<LPARAM>(&msg));
    return KeepsControlTab(className, code);
}

// Whether the frame takes this key press; when it does, the switch is on its way.
bool TakePageKey(WPARAM key, LPARAM keyData) {
    // Key presses only, auto-repeat included; never a release.
    if (keyData & 0x80000000) return false;
    const PageStep step = PageKeyStep(key, IsDown(VK_CONTROL), IsDown(VK_SHIFT), IsDown(VK_MENU));
    if (step == PageStep::kNone || InModalLoop()) return false;
    const HWND focus = GetFocus();
    const HWND frame = FrameAround(focus);
    // A frame that a modal dialog has disabled, or that cannot be seen, switches nothing.
    if (!frame || !IsWindowEnabled(frame) || !IsWindowVisible(frame) || IsIconic(frame)) return false;
    if (key == VK_TAB && FocusKeepsControlTab(focus, key, keyData)) return false;
    // The dialog code went to application code: look the frame up afresh.
    const FrameRecord* record = FindFrame(frame);
    if (!record) return false;
    const std::int32_t target = TabForStep(*record, step, [frame](HWND page) { return UsableAsPage(page, frame); });
    const FrameItem* tab = ItemAt(*record, target);
    return tab && PostItemAction(frame, tab->nSerial, kItemActionFocusPage);
}

LRESULT CALLBACK PageKeyHook(int code, WPARAM wParam, LPARAM lParam) {
    bool taken = false;
    try {
        taken = code == HC_ACTION && TakePageKey(wParam, lParam);
    } catch (...) {
        // Nothing may leave a hook; a key that could not be handled passes on.
    }
    return taken ? 1 : CallNextHookEx(nullptr, code, wParam, lParam);
}

}  // namespace

PageStep PageKeyStep(WPARAM key, bool control, bool shift, bool alt) {
    if (!control || alt) return PageStep::kNone;
    switch (key) {
    case VK_TAB: return shift ? PageStep::kPrevious : PageStep::kNext;
    case VK_NEXT: return shift ? PageStep::kNone : PageStep::kNext;
    case VK_PRIOR: return shift ? PageStep::kNone : PageStep::kPrevious;
    default: return PageStep::kNone;
    }
}

std::int32_t TabForStep(const FrameRecord& record, PageStep step, const std::function<bool(HWND)>& hasPage) {
    if (step == PageStep::kNone) return -1;
    std::vector<std::int32_t> tabs;
    const std::int32_t currentTab = CurrentTab(record);
    std::int32_t current = -1;  // position in `tabs` of the current tab
    for (std::int32_t i = 1; i <= record.nItemCount; ++i) {
        const FrameItem* item = ItemAt(record, i);
        if (!item) break;
        if (item->nKind != kItemPageTab || !item->bVisible) continue;
        if (i == currentTab) current = static_cast<std::int32_t>(tabs.size());
        tabs.push_back(i);
    }
    const auto count = static_cast<std::int32_t>(tabs.size());
    const std::int32_t delta = step == PageStep::kNext ? 1 : count - 1;
    // Without a selected tab, the first step lands on the first or the last tab.
    std::int32_t position = current != -1 ? current : (step == PageStep::kNext ? count - 1 : 0);
    for (std::int32_t n = 0; n < count; ++n) {
        position = (position + delta) % count;
        const FrameItem* item = ItemAt(record, tabs[static_cast<std::size_t>(position)]);
        if (!item->bSelected && hasPage(item->hPage)) return tabs[static_cast<std::size_t>(position)];
    }
    return -1;
}

bool KeepsControlTab(const wchar_t* className, LRESULT dialogCode) {
    if (className && lstrcmpiW(className, L"Internet Explorer_Server") == 0) return false;
    if (className && lstrcmpiW(className, WC_TABCONTROLW) == 0) return true;
    return (dialogCode & (DLGC_WANTTAB | DLGC_WANTALLKEYS)) != 0;
}

void SyncPageKeyHook() {
    const bool wanted = g_registryCount > 0;
    if (wanted && !g_pageKeyHook) {
        g_pageKeyHook = SetWindowsHookExW(WH_KEYBOARD, PageKeyHook, nullptr, GetCurrentThreadId());
    } else if (!wanted && g_pageKeyHook) {
        UnhookWindowsHookEx(g_pageKeyHook);
        g_pageKeyHook = nullptr;
    }
}

}  // namespace orvia
