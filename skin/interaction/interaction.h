// Mouse interaction with a frame's items, and its page windows.
#pragma once

#include <windows.h>

#include <cstdint>

#include "skin/skin_types.h"

namespace orvia {

// The mouse messages of a skinned frame (move, left button, double-click,
// leave, and the right button's release that opens the window menu).
LRESULT HandleFrameMouse(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

// The hover and press transitions of a move or button message at (x, y) with
// the message's key flags (MK_LBUTTON while the left button is held); on a
// completed click also the item's action.  True when the point lies on an
// item that counts as hit (the status text never does).
bool UpdateItemStates(HWND window, UINT message, std::int32_t x, std::int32_t y, WPARAM keys);
// The pointer has left the frame.
void ClearItemStates(HWND window);
// The frame was minimized, hidden or deactivated: no item stays hot or
// pressed, and the items that were are drawn normal again.
void DropItemStates(HWND window);
// Carries out the action of item `index`: a posted system command, an event
// routine, or a page switch.  An index that names no item does nothing.
void ClickItem(HWND window, std::int32_t index);
// Calls the routine whose address the window property `propertyName` holds, if any.
void FireFrameEvent(HWND window, const char* propertyName);
// Calls an application routine with three zero arguments; null is not called.
void CallRoutine(OrviaRoutine routine);

// Opens the frame's window menu (the entries of its system menu) at
// `screenPoint`, with the entries enabled as the frame allows them, and posts
// the chosen command to the frame as WM_SYSCOMMAND.  `trackButton` is
// TPM_LEFTBUTTON or TPM_RIGHTBUTTON.
void ShowWindowMenu(HWND window, POINT screenPoint, UINT trackButton);
// The window menu below the caption icon, where a system title bar opens it
// from its icon and from Alt+Space.
void ShowWindowMenuBelowIcon(HWND window);

// Whether `page` can be a page window of `frame`: a window other than the
// frame and none of the frame's ancestors.  Anything else is treated like a
// tab without a page window.
bool UsableAsPage(HWND page, HWND frame);
// Moves the frame's current page window into the area between its caption
// band and status band.  A page window that is the frame itself or one of its
// ancestors is never moved, adopted, shown or hidden (AddPage treats it like none).
void PlacePageWindow(HWND window);
// Makes the page window of tab `index` the frame's current one and hides the
// page windows of all other tabs.
void ShowPage(HWND window, std::int32_t index);
// Re-places the visible tabs from the left and redraws the tab strip.
void RelayoutTabs(HWND window);

// Every single-item redraw of this subsystem goes through this pointer
// (RefreshItem unless replaced), so that a test can see which items were
// redrawn and in which order.
using ItemRefresher = void (*)(HWND window, std::int32_t index);
extern ItemRefresher g_itemRefresher;

}  // namespace orvia
