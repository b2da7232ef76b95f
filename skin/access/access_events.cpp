/*
 * Raises MSAA WinEvents on a frame's client object, naming each drawn item by its serial number as
 * the child id. NotifyItemStateChange first finds the registered record and the item at the index.
 */
#include "skin/access/access_events.h"

#include "skin/access/access_model.h"
#include "skin/frame/registry.h"
#include "skin/interaction/item_logic.h"

namespace orvia {

void NotifyItemEvent(HWND window, DWORD event, std::int32_t serial) {
    // Only positive serials are sent: 0 would name the object itself and -1 the tab list.
    if (serial > 0) NotifyWinEvent(event, window, OBJID_CLIENT, serial);
}

void NotifyItemStateChange(HWND window, std::int32_t index) {
    const FrameRecord* record = FindFrame(window);
    const FrameItem* item = record ? ItemAt(*record, index) : nullptr;
    if (item) NotifyItemEvent(window, EVENT_OBJECT_STATECHANGE, item->nSerial);
}

void NotifyTabListEvent(HWND window, DWORD event) { NotifyWinEvent(event, window, OBJID_CLIENT, kTabListChildId); }

}  // namespace orvia
