// The accessible object of a skinned frame (MSAA, which UI Automation also
// reads): the caption buttons, page tabs and status text that the frame draws
// itself become objects a screen reader can find, read and press.
//
// The frame's client object has these children, in order: each visible
// caption button, one page-tab list (an object of its own, child id
// kTabListChildId, whose children are the tabs), the status text, and then
// the frame's child windows as the system's own objects for them.  Items are
// named by their serial numbers, resolved at the frame on every call, so that
// events raised as (frame, OBJID_CLIENT, serial) find their item there.
// Everything the frame does not describe itself (its own state, location,
// parent, focus) comes from the system's standard client object.
//
// The objects keep only the frame's window handle: every call looks the frame
// up in the registry afresh, and once the frame has gone every call answers
// CO_E_OBJNOTCONNECTED.  They are apartment-threaded: a call from any thread
// but the frame's answers RPC_E_WRONG_THREAD.
//
// While the frame is disabled (a modal dialog runs over it) its items are
// unavailable, and accDoDefaultAction and accSelect, on any child or on the
// object itself, answer E_FAIL and do nothing: a mouse user cannot press
// anything on the frame then either.  A request made before the frame was
// disabled and delivered after is dropped as well.
#pragma once

#include <windows.h>

namespace orvia {

// WM_GETOBJECT on a skinned frame.  For OBJID_CLIENT (lParam compared as a
// 32-bit value: on x86_64 it arrives sign-extended) the frame's object,
// handed over with LresultFromObject.  That needs a single-threaded COM
// apartment on the frame's thread, which the skin never creates itself: on a
// thread without one, and whenever the object cannot be handed over, the
// message goes to the previous window procedure (and from there to the
// system's standard object).
LRESULT HandleGetObject(HWND window, WPARAM wParam, LPARAM lParam);

}  // namespace orvia
