/*
 * Frame items are addressed by 1-based index, and the record's nHotItem and nPressedItem hold such
 * indexes, with -1 for none. Mouse messages go through the hit test and then ApplyMouseTransition
 * or ApplyLeave, which move the hover and pressed flags through MoveFlag and report each changed
 * item to the caller's redraw callback. A completed click is returned rather than run, so the
 * caller acts only after the state has settled. The other helpers are pure arithmetic on band
 * heights, press records, menu entries, tab positions and the page area, plus lookups by serial
 * number or tab title.
 */
#include "skin/interaction/item_logic.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "skin/frame/registry.h"
#include "skin/render/frame_geometry.h"

namespace orvia {

FrameItem* ItemAt(FrameRecord& record, std::int32_t index) {
    // Both bounds are checked because nItemCount and Items.size() can disagree; with a count of 5
    // and 3 stored items, index 4 gives null.
    if (index < 1 || index > record.nItemCount || static_cast<std::size_t>(index) > record.Items.size())
        return nullptr;
    return &record.Items[static_cast<std::size_t>(index - 1)];
}

const FrameItem* ItemAt(const FrameRecord& record, std::int32_t index) {
    // The non-const overload only reads, so casting away const here writes nothing.
    return ItemAt(const_cast<FrameRecord&>(record), index);
}

POINT MousePoint(LPARAM lParam) {
    const auto value = static_cast<std::uint32_t>(lParam);
    // Example: 0xFFFE0010 gives x 16 (low word, 0 to 65535) and y -2 (the arithmetic shift keeps
    // the high word's sign).
    return POINT{static_cast<LONG>(value & 0xFFFF), static_cast<LONG>(static_cast<std::int32_t>(value) >> 16)};
}

std::int32_t FirstItemAt(const FrameRecord& record, std::int32_t x, std::int32_t y) {
    const POINT point{x, y};
    for (std::int32_t i = 1; i <= record.nItemCount; ++i) {
        const FrameItem* item = ItemAt(record, i);
        // The scan ends at the first index that ItemAt rejects, so items past Items.size() are
        // never tested.
        if (!item) break;
        if (item->bVisible && PtInRect(&item->rcBounds, point)) return i;
    }
    return -1;
}

std::int32_t HitTestItems(const FrameRecord& record, std::int32_t x, std::int32_t y) {
    const std::int32_t first = FirstItemAt(record, x, y);
    const FrameItem* item = ItemAt(record, first);
    // A miss gives -1, ItemAt(-1) is null, and the result stays -1; a status item on top also
    // gives -1 even when another item lies under it.
    return item && item->nKind != kItemStatus ? first : -1;
}

namespace {

// The shared shape of "set hot" and "set pressed": the old item loses the
// flag and is redrawn, then the new one gains it and is redrawn.
void MoveFlag(FrameRecord& record, std::int32_t& current, std::int32_t FrameItem::*flag, std::int32_t index,
              const ItemRedraw& redraw) {
    // The old index is redrawn even when it no longer names an item, so the redraw callback must
    // accept such an index.
    if (current != -1) {
        if (FrameItem* old = ItemAt(record, current)) old->*flag = 0;
        redraw(current);
    }
    // The index changes before the new item is redrawn, so the callback already sees the new
    // state; callers skip the call when the index is unchanged, which would otherwise clear and
    // set the same item with two redraws.
    current = index;
    if (index != -1) {
        if (FrameItem* item = ItemAt(record, index)) item->*flag = 1;
        redraw(index);
    }
}

}  // namespace

void SetHotItem(FrameRecord& record, std::int32_t index, const ItemRedraw& redraw) {
    MoveFlag(record, record.nHotItem, &FrameItem::bHover, index, redraw);
}

void SetPressedItem(FrameRecord& record, std::int32_t index, const ItemRedraw& redraw) {
    MoveFlag(record, record.nPressedItem, &FrameItem::bPressed, index, redraw);
}

bool ClickTakesEffect(const FrameItem& item) { return !(item.nKind == kItemPageTab && item.bSelected); }

std::int32_t ApplyMouseTransition(FrameRecord& record, UINT message, std::int32_t hit, bool leftButtonDown,
                                  const ItemRedraw& redraw) {
    switch (message) {
    case WM_MOUSEMOVE:
        // The button went up where the frame could not see it: the press is over.
        if (record.nPressedItem != -1 && !leftButtonDown) SetPressedItem(record, -1, redraw);
        // While a button is held on an item nothing else lights up.
        if (hit != record.nHotItem && record.nPressedItem == -1) SetHotItem(record, hit, redraw);
        return -1;
    case WM_LBUTTONDOWN:
        if (hit != record.nPressedItem) SetPressedItem(record, hit, redraw);
        return -1;
    case WM_LBUTTONUP: {
        // Example: with item 3 pressed, a release at 3 returns 3 unless it is the selected tab; a
        // release at 4 returns -1 and makes 4 hot.
        const std::int32_t pressed = record.nPressedItem;
        if (pressed == -1) return -1;
        FrameItem* item = ItemAt(record, pressed);
        if (item) item->bPressed = 0;
        redraw(pressed);
        const bool click = hit == pressed && item && ClickTakesEffect(*item);
        // The press is cleared before the hot item moves, so the next move can light items again.
        record.nPressedItem = -1;
        if (hit != record.nHotItem) SetHotItem(record, hit, redraw);
        return click ? pressed : -1;
    }
    default:
        return -1;
    }
}

void ApplyLeave(FrameRecord& record, const ItemRedraw& redraw) {
    const std::int32_t pressed = record.nPressedItem;
    const std::int32_t hot = record.nHotItem;
    if (pressed != -1) {
        if (FrameItem* item = ItemAt(record, pressed)) {
            item->bPressed = 0;
            // When the pressed item is also the hot one, this single redraw covers both flags.
            if (pressed == hot) item->bHover = 0;
        }
        redraw(pressed);
        // A different hot item would otherwise stay drawn hot with nothing
        // left to clear it.
        if (hot != -1 && hot != pressed) {
            if (FrameItem* item = ItemAt(record, hot)) item->bHover = 0;
            redraw(hot);
        }
        record.nHotItem = -1;
    } else if (hot != -1) {
        if (FrameItem* item = ItemAt(record, hot)) item->bHover = 0;
        redraw(hot);
        record.nHotItem = -1;
    }
}

void ForgetHotAndPressed(FrameRecord& record, const ItemRedraw& redraw) {
    const std::int32_t hot = record.nHotItem;
    const std::int32_t pressed = record.nPressedItem;
    // Both indexes are reset before any redraw, so the callback never sees a stale hot or pressed
    // index.
    record.nHotItem = -1;
    record.nPressedItem = -1;
    FrameItem* hotItem = ItemAt(record, hot);
    FrameItem* pressedItem = ItemAt(record, pressed);
    if (hotItem) hotItem->bHover = 0;
    if (pressedItem) pressedItem->bPressed = 0;
    if (hotItem) redraw(hot);
    // An item that was both hot and pressed is redrawn once.
    if (pressedItem && pressed != hot) redraw(pressed);
}

bool InCaptionOrStatusBand(std::int32_t y, std::int32_t windowHeight, std::int32_t bannerHeight,
                           std::int32_t statusHeight) {
    // In 64 bits: a status height near the 32-bit limit must not wrap the
    // band's top edge round to the other end of the range.
    return y < bannerHeight || y > static_cast<std::int64_t>(windowHeight) - statusHeight;
}

bool PressDragsWindow(bool hitItem, bool inBand, LONG_PTR maximizedProperty) {
    // Any nonzero maximized value blocks the drag, not just 1.
    return !hitItem && inBand && maximizedProperty == 0;
}

WPARAM DoubleClickCommand(LONG_PTR maximizeBoxProperty, bool hitItem, bool inBand, bool zoomed) {
    // Only the exact value 1 enables the command; any other maximize-box value passes the
    // double-click on.
    if (maximizeBoxProperty != 1 || hitItem || !inBand) return 0;
    return zoomed ? SC_RESTORE : SC_MAXIMIZE;
}

bool IsSecondClick(const PressRecord& previous, const PressRecord& press, UINT doubleClickTime, SIZE box) {
    if (!previous.window || previous.window != press.window) return false;
    // Unsigned, so that a tick count that wrapped round in between still measures right.
    if (static_cast<DWORD>(press.time - previous.time) > doubleClickTime) return false;
    // The differences are taken in 64 bits so that screen coordinates far apart cannot overflow.
    const std::int64_t dx = static_cast<std::int64_t>(press.screen.x) - previous.screen.x;
    const std::int64_t dy = static_cast<std::int64_t>(press.screen.y) - previous.screen.y;
    // Example: with a 4 × 4 box, a move of 1 pixel passes (2 < 4) and a move of 2 fails (4 < 4 is
    // false).
    return 2 * std::abs(dx) < box.cx && 2 * std::abs(dy) < box.cy;
}

bool OnCaptionIcon(std::int32_t x, std::int32_t y, bool hasIcon) {
    // The square is half-open: its left and top edges count as inside, its right and bottom edges
    // do not.
    return hasIcon && x >= kCaptionIconX && x < kCaptionIconX + kCaptionIconSize && y >= kCaptionIconY &&
           y < kCaptionIconY + kCaptionIconSize;
}

WindowMenuEntries WindowMenuEntriesOf(LONG_PTR sizeBoxProperty, LONG_PTR maximizeBoxProperty, bool zoomed) {
    const bool pair = maximizeBoxProperty == 1;
    WindowMenuEntries e{};
    // Example: sizable with a maximize box and not zoomed gives every entry except restore; zoomed
    // gives restore, minimize and close.
    e.restore = pair && zoomed;
    e.move = !zoomed;
    e.size = sizeBoxProperty == 1 && !zoomed;
    e.minimize = true;
    e.maximize = pair && !zoomed;
    e.close = true;
    return e;
}

void LayOutTabs(FrameRecord& record) {
    // Example: three visible tabs get left edges 5, 67 and 129, and nNextTabLeft ends at 191.
    record.nNextTabLeft = kTabFirstLeft;
    for (std::int32_t i = 1; i <= record.nItemCount; ++i) {
        FrameItem* item = ItemAt(record, i);
        if (!item) break;
        // Hidden tabs keep their old position and bounds.
        if (item->nKind != kItemPageTab || !item->bVisible) continue;
        item->nLeft = record.nNextTabLeft;
        record.nNextTabLeft += kTabStep;
        // The bounds are rebuilt so that hit testing follows the tab to its new place.
        item->rcBounds = ItemBounds(item->nLeft, item->nTop, item->nWidth, item->nHeight);
    }
}

PageArea PageAreaOf(std::int32_t width, std::int32_t height, std::int32_t bannerHeight, std::int32_t statusHeight) {
    // In 64 bits, so that band heights near the 32-bit limits cannot wrap.
    const std::int64_t status = std::max<std::int32_t>(statusHeight, 0);
    const std::int64_t top = static_cast<std::int64_t>(bannerHeight) + 1;
    // Example: a 300 × 400 frame with caption 80 and status 20 gives x 3, y 81, width 294 and
    // height 296.
    const std::int64_t room = static_cast<std::int64_t>(height) - top - status - 3;
    return PageArea{3, static_cast<std::int32_t>(std::min<std::int64_t>(top, INT32_MAX)),
                    std::max<std::int32_t>(width - 6, 0),
                    static_cast<std::int32_t>(std::clamp<std::int64_t>(room, 0, INT32_MAX))};
}

HICON IconHandleFromBytes(ByteSpan bytes) {
    if (bytes.size() != 4) return nullptr;
    // The bytes are little-endian; all four at 0xFF make -1, which the int32 step sign-extends to
    // an all-ones handle on 64-bit builds.
    const std::uint32_t raw = static_cast<std::uint32_t>(bytes[0]) | static_cast<std::uint32_t>(bytes[1]) << 8 |
                              static_cast<std::uint32_t>(bytes[2]) << 16 | static_cast<std::uint32_t>(bytes[3]) << 24;
    const auto value = static_cast<std::intptr_t>(static_cast<std::int32_t>(raw));
    return reinterpret_cast<HICON>(value);
}

std::int32_t FindItemBySerial(const FrameRecord& record, std::int32_t serial) {
    // 0 is no serial: an item that never went through AddFrameItem has it.
    if (serial < 1) return -1;
    for (std::int32_t i = 1; i <= record.nItemCount; ++i) {
        const FrameItem* item = ItemAt(record, i);
        if (!item) break;
        // Serials are compared in index order, so the lowest-indexed match wins.
        if (item->nSerial == serial) return i;
    }
    return -1;
}

std::int32_t FindTabByTitle(const FrameRecord& record, const char* title, std::int32_t from) {
    // A null title matches tabs whose title is empty.
    const char* wanted = title ? title : "";
    // A start below 1 is raised to 1, so SelectPage can pass the index after its last match.
    for (std::int32_t i = std::max<std::int32_t>(from, 1); i <= record.nItemCount; ++i) {
        const FrameItem* item = ItemAt(record, i);
        if (!item) break;
        if (item->nKind == kItemPageTab && item->sText == wanted) return i;
    }
    return -1;
}

}  // namespace orvia
