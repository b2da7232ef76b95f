// Telling accessibility clients that something the frame draws has changed,
// so that screen readers can speak it.  Every event names the frame's client
// object and the item's serial number as the child id, which the frame's
// object resolves (see frame_accessible.h).
//
// Events are raised once a change is complete: a client's in-context hook
// runs inside the call and reads the frame at once.
#pragma once

#include <windows.h>

#include <cstdint>

namespace orvia {

// `event` (an EVENT_OBJECT_* value) for the item with serial `serial`.
void NotifyItemEvent(HWND window, DWORD event, std::int32_t serial);

// EVENT_OBJECT_STATECHANGE for the item at 1-based `index`: its hot or
// pressed look has just changed.  Nothing for an index that names no item.
void NotifyItemStateChange(HWND window, std::int32_t index);

// `event` for the frame's page-tab list.
void NotifyTabListEvent(HWND window, DWORD event);

}  // namespace orvia
