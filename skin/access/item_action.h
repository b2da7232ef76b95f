// Items acted on from outside the mouse: an accessibility client's default
// action or selection, and the keyboard's page switching.  The request is
// posted to the frame and carried out when the frame's message loop
// delivers it, exactly as a click on the item would be, so that application
// routines never run inside a client's call (a screen reader would wait for
// a dialog the routine opens) or inside a keyboard hook.
#pragma once

#include <windows.h>

#include <cstdint>

namespace orvia {

enum ItemActionFlags : LPARAM {
    kItemActionClick = 0,
    // After the click, the keyboard focus goes into the page it showed.
    kItemActionFocusPage = 1,
};

// Posts the request for the item with serial number `serial`.  False when
// it could not be posted.
bool PostItemAction(HWND window, std::int32_t serial, LPARAM flags);

// Whether `message` is such a request (a message registered at run time).
bool IsItemActionMessage(UINT message);

// Carries a request out: the item, found again by its serial number, is
// clicked as the mouse would click it; a selected tab, which a click leaves
// alone, is not.  Nothing happens for an item that has gone or is hidden,
// nor while the frame is disabled (a modal dialog runs over it).  Returns 0.
LRESULT HandleItemAction(HWND window, WPARAM serial, LPARAM flags);

// Moves the keyboard focus into the frame's current page window: to its
// first tab stop, or to the page window itself when it has none.  The focus
// never stays in a hidden window: without a visible page it goes to the frame.
void FocusCurrentPage(HWND window);

}  // namespace orvia
