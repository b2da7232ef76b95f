// What a skinned frame tells accessibility clients about the items it draws
// itself, worked out from its record alone: which children it has and in
// which order, and each item's role, name, state and default action.  The
// COM objects of frame_accessible.cpp put this on real windows; tests call
// it without one.
//
// Items are named by their serial numbers (FrameItem::nSerial), which stay
// the same for an item's whole life, so a client that keeps a child id, or
// gets one with an event, finds the same item again however the item list
// has changed in between.
#pragma once

#include <windows.h>

#include <cstdint>
#include <string>
#include <vector>

#include "skin/frame/frame_types.h"

namespace orvia {

// The child id of a frame's page-tab list.  Serial numbers are 1 and up and
// 0 is the object itself, so the list takes an id that no item can have.
inline constexpr LONG kTabListChildId = -1;

// The children that a frame's object describes itself, in order: the visible
// caption buttons, the page-tab list, then the status text when the frame
// has one.  The frame's child windows follow them; those are the system's.
std::vector<LONG> FrameChildIds(const FrameRecord& record);

// The children of the page-tab list: the visible page tabs, in order.
std::vector<LONG> TabChildIds(const FrameRecord& record);

// The 1-based index of the current page's tab: the last visible selected
// tab, whose page is the one shown.  -1 when no visible tab is selected.
std::int32_t CurrentTab(const FrameRecord& record);

// The 1-based index of the item whose serial number is `id`, when that item
// is one the frame describes: a caption button, a page tab, or the frame's
// status text (hidden ones too: they say so in their state).  -1 otherwise.
std::int32_t DescribedItemIndex(const FrameRecord& record, LONG id);

// What an item says about itself: an MSAA role, its name, its state bits and
// the name of its default action (empty when it has none).
struct ItemDescription {
    LONG role = 0;
    std::wstring name;
    LONG state = 0;
    std::wstring defaultAction;
};

// `item` must be one DescribedItemIndex accepts.  `frameEnabled` is false
// while the frame window is disabled (a modal dialog runs over it): its
// items are then unavailable.
ItemDescription DescribeItem(const FrameItem& item, bool frameEnabled);

// The page-tab list's own state: invisible while it holds no visible tab.
LONG TabListState(const FrameRecord& record, bool frameEnabled);

// The smallest rectangle holding every visible tab (window coordinates);
// empty when there is none.
RECT TabListBounds(const FrameRecord& record);

// The serial number of the item at (x, y) in window coordinates, as the
// frame's object reports it to a hit test: the caption button or tab that
// the mouse would hit there, or the status text.  0 (the frame itself) over
// anything else.
LONG AccessibleHitId(const FrameRecord& record, std::int32_t x, std::int32_t y);

}  // namespace orvia
