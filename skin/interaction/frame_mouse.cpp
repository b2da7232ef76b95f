// Hover, press and click of a frame's caption buttons and page tabs,
// dragging or maximizing the frame by its caption and status bands, and the
// window menu from its caption band and caption icon.
#include "skin/access/access_events.h"
#include "skin/frame/registry.h"
#include "skin/interaction/interaction.h"
#include "skin/interaction/item_logic.h"
#include "skin/object/routine_call.h"
#include "skin/render/frame_geometry.h"
#include "skin/render/render.h"

namespace orvia {

ItemRefresher g_itemRefresher = RefreshItem;

namespace {

// The last left-button press on any frame, for the frames whose class makes
// the system report no double-clicks.  One pointer, one record, as the
// system keeps it.
PressRecord g_lastPress;

// Every redraw of a transition shows a changed hot or pressed state, which
// accessibility clients hear of too.
ItemRedraw RedrawOn(HWND window) {
    return [window](std::int32_t index) {
        g_itemRefresher(window, index);
        NotifyItemStateChange(window, index);
    };
}

bool InBands(HWND window, std::int32_t y) {
    return InCaptionOrStatusBand(y, WindowSize(window).cy, GetIntProperty(window, prop::kBannerHeight),
                                 GetIntProperty(window, prop::kStatusHeight));
}

// Whether the system still has a leave notification pending for the frame.
// It can drop one without ever sending WM_MOUSELEAVE (the window was
// minimized or hidden under the pointer), so the property alone cannot tell.
bool LeaveTrackingArmed(HWND window) {
    TRACKMOUSEEVENT query{};
    query.cbSize = sizeof query;
    query.dwFlags = TME_QUERY;
    return TrackMouseEvent(&query) && (query.dwFlags & TME_LEAVE) != 0 && query.hwndTrack == window;
}

void ArmLeaveTracking(HWND window) {
    if (GetProperty(window, prop::kTracking) != 0 && LeaveTrackingArmed(window)) return;
    TRACKMOUSEEVENT track{};
    track.cbSize = sizeof track;
    track.dwFlags = TME_LEAVE;
    track.hwndTrack = window;
    track.dwHoverTime = 0;
    TrackMouseEvent(&track);
    SetProperty(window, prop::kTracking, 1);
}

LRESULT OnMouseMove(HWND window, WPARAM wParam, LPARAM lParam) {
    ArmLeaveTracking(window);
    const POINT p = MousePoint(lParam);
    if (UpdateItemStates(window, WM_MOUSEMOVE, p.x, p.y, wParam)) return 0;
    return CallPreviousProc(window, WM_MOUSEMOVE, wParam, lParam);
}

LRESULT OnMouseLeave(HWND window, WPARAM wParam, LPARAM lParam) {
    ClearItemStates(window);
    SetProperty(window, prop::kTracking, 0);
    return CallPreviousProc(window, WM_MOUSELEAVE, wParam, lParam);
}

// Whether p lies on the caption icon of a registered frame.
bool OnFrameIcon(HWND window, POINT p) {
    return FindFrame(window) && OnCaptionIcon(p.x, p.y, CaptionIcon(window) != nullptr);
}

POINT ToScreen(HWND window, POINT client) {
    ClientToScreen(window, &client);
    return client;
}

// The second click of a double-click at p: the caption icon closes the
// frame, a band toggles maximize and restore.  False when it does neither
// and the click is to be handled as it is.
bool DoubleClickActs(HWND window, POINT p) {
    const bool hit = UpdateItemStates(window, WM_LBUTTONDBLCLK, p.x, p.y, 0);
    if (!hit && OnFrameIcon(window, p)) {
        PostMessageA(window, WM_SYSCOMMAND, SC_CLOSE, 0);
        return true;
    }
    const WPARAM command =
        DoubleClickCommand(GetProperty(window, prop::kMaximizeBox), hit, InBands(window, p.y), IsZoomed(window) != 0);
    if (command == 0) return false;
    ReleaseCapture();
    PostMessageA(window, WM_SYSCOMMAND, command, 0);
    return true;
}

LRESULT OnDoubleClick(HWND window, WPARAM wParam, LPARAM lParam) {
    if (DoubleClickActs(window, MousePoint(lParam))) return 0;
    return CallPreviousProc(window, WM_LBUTTONDBLCLK, wParam, lParam);
}

// Without CS_DBLCLKS the system reports a double-click as a second press;
// the frame tells it apart itself.  Never changes the class style: other
// windows share it.
bool IsSecondPress(HWND window, POINT p) {
    if (!FindFrame(window) || (GetClassLongPtrW(window, GCL_STYLE) & CS_DBLCLKS)) return false;
    const PressRecord press{window, static_cast<DWORD>(GetMessageTime()), ToScreen(window, p)};
    const SIZE box{GetSystemMetrics(SM_CXDOUBLECLK), GetSystemMetrics(SM_CYDOUBLECLK)};
    const bool second = IsSecondClick(g_lastPress, press, GetDoubleClickTime(), box);
    // A third press starts a new double-click rather than ending another one.
    g_lastPress = second ? PressRecord{} : press;
    return second;
}

LRESULT OnButtonDown(HWND window, WPARAM wParam, LPARAM lParam) {
    const POINT p = MousePoint(lParam);
    const bool second = IsSecondPress(window, p);
    if (second && DoubleClickActs(window, p)) return 0;
    if (UpdateItemStates(window, WM_LBUTTONDOWN, p.x, p.y, wParam)) return 0;
    if (OnFrameIcon(window, p)) {
        ShowWindowMenuBelowIcon(window);
        return 0;
    }
    // The second press of a double-click never drags: the user meant the double-click.
    if (!second && PressDragsWindow(false, InBands(window, p.y), GetProperty(window, prop::kMaximize))) {
        // The system's move loop runs inside this call, until the button is released.
        ReleaseCapture();
        SendMessageA(window, WM_NCLBUTTONDOWN, HTCAPTION, 0);
        return 0;
    }
    return CallPreviousProc(window, WM_LBUTTONDOWN, wParam, lParam);
}

LRESULT OnButtonUp(HWND window, WPARAM wParam, LPARAM lParam) {
    const POINT p = MousePoint(lParam);
    // A click may have run application code that destroyed the frame: the
    // window is not touched again after a hit.
    if (UpdateItemStates(window, WM_LBUTTONUP, p.x, p.y, wParam)) return 0;
    return CallPreviousProc(window, WM_LBUTTONUP, wParam, lParam);
}

// On the caption band outside the items, as on every title bar, the right
// button opens the window menu where it is released.
LRESULT OnRightButtonUp(HWND window, WPARAM wParam, LPARAM lParam) {
    const POINT p = MousePoint(lParam);
    FrameRecord* record = FindFrame(window);
    if (record && p.y < GetIntProperty(window, prop::kBannerHeight) && HitTestItems(*record, p.x, p.y) == -1) {
        ShowWindowMenu(window, ToScreen(window, p), TPM_RIGHTBUTTON);
        return 0;
    }
    return CallPreviousProc(window, WM_RBUTTONUP, wParam, lParam);
}

void PostCommand(HWND window, WPARAM command) { PostMessageA(window, WM_SYSCOMMAND, command, 0); }

void ClickCaptionButton(HWND window, std::int32_t id) {
    switch (id) {
    case kButtonClose: PostCommand(window, SC_CLOSE); break;
    case kButtonMinimize: PostCommand(window, SC_MINIMIZE); break;
    case kButtonMaximize: PostCommand(window, SC_MAXIMIZE); break;
    case kButtonRestore: PostCommand(window, SC_RESTORE); break;
    case kButtonHelp: FireFrameEvent(window, prop::kHelpClick); break;
    case kButtonMainMenu: FireFrameEvent(window, prop::kMainMenuClick); break;
    default: break;
    }
}

// Selects tab `index`, shows its page and deselects the others, in index
// order.  ShowPage sends messages to page windows, whose code may change the
// frame, so the record is looked up again after it.
void SelectClickedTab(HWND window, std::int32_t index) {
    std::int32_t selected = 0;  // serial number of the clicked tab, once it becomes selected
    for (std::int32_t i = 1;; ++i) {
        FrameRecord* record = FindFrame(window);
        if (!record) return;
        FrameItem* item = ItemAt(*record, i);
        if (!item) break;
        if (item->nKind != kItemPageTab) continue;
        if (i == index) {
            if (!item->bSelected) selected = item->nSerial;
            item->bSelected = 1;
            g_itemRefresher(window, i);
            ShowPage(window, i);
        } else if (item->bSelected) {
            item->bSelected = 0;
            g_itemRefresher(window, i);
        }
    }
    NotifyItemEvent(window, EVENT_OBJECT_SELECTION, selected);
}

void ClickPageTab(HWND window, std::int32_t index) {
    FrameRecord* record = FindFrame(window);
    const FrameItem* tab = record ? ItemAt(*record, index) : nullptr;
    if (!tab) return;
    if (tab->pfnOnClick) {
        // The routine may destroy the frame or add and remove pages; the
        // record and the tab's position are found afresh afterwards.  A tab
        // removed by the routine is gone, even when an identical one took
        // its place.
        const std::int32_t serial = tab->nSerial;
        ReleaseCapture();
        CallRoutine(tab->pfnOnClick);
        record = FindFrame(window);
        if (!record) return;
        index = FindItemBySerial(*record, serial);
        tab = ItemAt(*record, index);
        if (!tab) return;
    }
    if (tab->hPage) SelectClickedTab(window, index);
}

}  // namespace

void ShowWindowMenuBelowIcon(HWND window) {
    ShowWindowMenu(window, ToScreen(window, {kCaptionIconX, kCaptionIconY + kCaptionIconSize}), TPM_LEFTBUTTON);
}

LRESULT HandleFrameMouse(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_MOUSEMOVE: return OnMouseMove(window, wParam, lParam);
    case WM_MOUSELEAVE: return OnMouseLeave(window, wParam, lParam);
    case WM_LBUTTONDBLCLK: return OnDoubleClick(window, wParam, lParam);
    case WM_LBUTTONDOWN: return OnButtonDown(window, wParam, lParam);
    case WM_LBUTTONUP: return OnButtonUp(window, wParam, lParam);
    case WM_RBUTTONUP: return OnRightButtonUp(window, wParam, lParam);
    default: return CallPreviousProc(window, message, wParam, lParam);
    }
}

bool UpdateItemStates(HWND window, UINT message, std::int32_t x, std::int32_t y, WPARAM keys) {
    FrameRecord* record = FindFrame(window);
    if (!record || record->nItemCount < 1) return false;
    const std::int32_t hit = HitTestItems(*record, x, y);
    const std::int32_t clicked =
        ApplyMouseTransition(*record, message, hit, (keys & MK_LBUTTON) != 0, RedrawOn(window));
    if (clicked != -1) ClickItem(window, clicked);
    return hit != -1;
}

void ClearItemStates(HWND window) {
    FrameRecord* record = FindFrame(window);
    if (!record || record->nItemCount < 1) return;
    ApplyLeave(*record, RedrawOn(window));
}

void DropItemStates(HWND window) {
    FrameRecord* record = FindFrame(window);
    if (!record) return;
    ForgetHotAndPressed(*record, RedrawOn(window));
}

void ClickItem(HWND window, std::int32_t index) {
    FrameRecord* record = FindFrame(window);
    const FrameItem* item = record ? ItemAt(*record, index) : nullptr;
    if (!item) return;
    switch (item->nKind) {
    case kItemCaptionButton: ClickCaptionButton(window, item->nId); break;
    case kItemPageTab: ClickPageTab(window, index); break;
    default: break;
    }
}

void FireFrameEvent(HWND window, const char* propertyName) {
    const LONG_PTR address = GetProperty(window, propertyName);
    if (address != 0) CallRoutine(reinterpret_cast<OrviaRoutine>(address));
}

void CallRoutine(OrviaRoutine routine) { CallApplicationRoutine(routine, 0, 0, 0); }

}  // namespace orvia
