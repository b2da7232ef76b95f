/*
 * Keeps the process-wide list of skinned frames and the window properties that link each frame
 * window to its place in it. A frame's 1-based place is stored in its DUI index property.
 * FindFrame uses that index only after checking that the record there holds the same handle, and
 * RemoveFrame rewrites every remaining index after an erase. g_registryCount mirrors the list size
 * and is refreshed on creation, free, append and removal, and each refresh also runs
 * SyncPageKeyHook. The remaining helpers build items, switch the maximize/restore pair, change
 * styles, subclass once and read a window's size and text.
 */
#include "skin/frame/registry.h"

#include <algorithm>
#include <utility>

#include "skin/access/page_keys.h"

namespace orvia {

// The sum is formed in 64 bits, where it cannot overflow, and then clamped; origin INT32_MAX - 10
// with extent 100 gives INT32_MAX instead of a wrapped negative value.
LONG SaturatedSum(std::int32_t origin, std::int32_t extent) {
    return static_cast<LONG>(
        std::clamp<std::int64_t>(static_cast<std::int64_t>(origin) + extent, INT32_MIN, INT32_MAX));
}

// A saturated edge keeps the rectangle from being turned inside out.
RECT ItemBounds(std::int32_t left, std::int32_t top, std::int32_t width, std::int32_t height) {
    return {left, top, SaturatedSum(left, width), SaturatedSum(top, height)};
}

// Null before NewFrameRegistry and after FreeFrameRegistry; while it is null, every lookup and
// change below finds or does nothing.
FrameRegistry* g_frameRegistry = nullptr;
std::int32_t g_registryCount = 0;
bool g_childControlSwitch = false;

LONG_PTR GetProperty(HWND window, const char* name) {
    return reinterpret_cast<LONG_PTR>(GetPropA(window, name));
}

void SetProperty(HWND window, const char* name, LONG_PTR value) {
    SetPropA(window, name, reinterpret_cast<HANDLE>(value));
}

// A second call keeps the existing registry, but the count is refreshed either way.
void NewFrameRegistry() {
    if (!g_frameRegistry) g_frameRegistry = new FrameRegistry;
    RefreshRegistryCount();
}

void FreeFrameRegistry() {
    // The records go with the registry through their unique_ptrs; deleting null does nothing.
    delete g_frameRegistry;
    g_frameRegistry = nullptr;
    RefreshRegistryCount();
}

void RefreshRegistryCount() {
    g_registryCount = g_frameRegistry ? static_cast<std::int32_t>(g_frameRegistry->records.size()) : 0;
    SyncPageKeyHook();
}

FrameRecord* FindFrame(HWND window) {
    if (!window || !g_frameRegistry) return nullptr;
    // An absent property reads as 0 and fails the range check below.
    const std::int32_t index = GetIntProperty(window, prop::kDuiIndex);
    // The check uses g_registryCount, not the vector size, so the count must be current; index 3
    // with two frames registered returns null before the vector is touched.
    if (index < 1 || index > g_registryCount) return nullptr;
    FrameRecord* record = g_frameRegistry->records[static_cast<std::size_t>(index - 1)].get();
    // A window that left the registry without being destroyed keeps its old
    // index, which by now may name another frame's place.
    return record->hWnd == window ? record : nullptr;
}

// Linear search that returns the first match; positions start at 1 so that 0 can mean not found.
std::int32_t FindFrameByHandle(HWND window) {
    if (!g_frameRegistry) return 0;
    auto& records = g_frameRegistry->records;
    for (std::size_t i = 0; i < records.size(); ++i)
        if (records[i]->hWnd == window) return static_cast<std::int32_t>(i + 1);
    return 0;
}

// Takes ownership, so a record refused here is destroyed with the argument; on success the
// returned count is the new record's 1-based position.
std::int32_t AppendFrame(std::unique_ptr<FrameRecord> record) {
    if (!g_frameRegistry || !record) return 0;
    g_frameRegistry->records.push_back(std::move(record));
    RefreshRegistryCount();
    return g_registryCount;
}

bool RemoveFrame(HWND window) {
    RefreshRegistryCount();
    const std::int32_t position = FindFrameByHandle(window);
    if (position == 0) return false;
    auto& records = g_frameRegistry->records;
    // Tab icons that the skin made from bytes go with their frame; icons
    // handed in as handles stay their owners'.
    for (const FrameItem& item : records[static_cast<std::size_t>(position - 1)]->Items)
        if (item.bOwnsIcon && item.hIcon) DestroyIcon(item.hIcon);
    // Erasing shifts every later record down by one. For example, removing position 2 of 4 moves
    // the old 3 and 4 to 2 and 3, so every index is rewritten below. The removed window's own
    // property is left stale.
    records.erase(records.begin() + (position - 1));
    RefreshRegistryCount();
    for (std::size_t i = 0; i < records.size(); ++i)
        SetProperty(records[i]->hWnd, prop::kDuiIndex, static_cast<LONG_PTR>(i + 1));
    return true;
}

std::int32_t AddFrameItem(FrameRecord& record, std::int32_t kind, std::int32_t id, std::int32_t left,
                          std::int32_t top, std::int32_t width, std::int32_t height, const char* text,
                          std::optional<HICON> icon) {
    // Serial numbers are never given twice: once the last one is out, no
    // further item can be added to this frame.
    if (record.nNextSerial < 1) return 0;
    FrameItem item;
    item.nSerial = record.nNextSerial;
    // The serial after INT32_MAX becomes 0, which the check above then refuses for good.
    record.nNextSerial = record.nNextSerial == INT32_MAX ? 0 : record.nNextSerial + 1;
    item.nLeft = left;
    item.nTop = top;
    item.nWidth = width;
    item.nHeight = height;
    item.nKind = kind;
    item.nId = id;
    // Null text is stored as an empty string.
    item.sText = text ? text : "";
    item.hIcon = icon.value_or(nullptr);
    item.rcBounds = ItemBounds(left, top, width, height);
    item.bVisible = 1;
    record.Items.push_back(std::move(item));
    record.nItemCount = static_cast<std::int32_t>(record.Items.size());
    // The item's 1-based position, equal to the new count, set once the item is in the vector.
    record.Items.back().nIndex = record.nItemCount;
    return record.nItemCount;
}

bool ChangeWindowStyle(HWND window, std::optional<LONG_PTR> clearBits, std::optional<LONG_PTR> setBits) {
    const LONG_PTR old = GetWindowLongPtrW(window, GWL_STYLE);
    const LONG_PTR style = (old & ~clearBits.value_or(0)) | setBits.value_or(0);
    if (style == old) return false;
    SetWindowLongPtrW(window, GWL_STYLE, style);
    return true;
}

void SyncMaximizeButtons(HWND window, std::optional<bool> maximized) {
    // Only a MaximizeBox value of exactly 1 counts; any other value leaves the items untouched.
    if (GetProperty(window, prop::kMaximizeBox) != 1) return;
    FrameRecord* record = FindFrame(window);
    if (!record || record->Items.size() < 3) return;
    const bool zoomed = maximized.has_value() ? *maximized : IsZoomed(window) != FALSE;
    // The pair is chosen by position in Items, not by id.
    FrameItem& maximize = record->Items[1];
    FrameItem& restore = record->Items[2];
    if (zoomed) {
        maximize.bVisible = 0;
        restore.bVisible = 1;
        // Maximize records the state that the buttons now show; the mouse code reads it to decide
        // whether a press drags the frame.
        SetProperty(window, prop::kMaximize, 1);
    } else {
        SetProperty(window, prop::kMaximize, 0);
        restore.bVisible = 0;
        maximize.bVisible = 1;
    }
}

void SubclassOnce(HWND window, WNDPROC procedure) {
    // The stored previous procedure also serves as the marker: with it set, a second call would
    // otherwise store the skin's own procedure as the previous one and chain it to itself.
    if (GetProperty(window, prop::kWndProc) != 0) return;
    const LONG_PTR previous = SetWindowLongPtrW(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(procedure));
    SetProperty(window, prop::kWndProc, previous);
}

LRESULT CallPreviousProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    const LONG_PTR previous = GetProperty(window, prop::kWndProc);
    if (!previous) return DefWindowProcW(window, message, wParam, lParam);
    return CallWindowProcW(reinterpret_cast<WNDPROC>(previous), window, message, wParam, lParam);
}

SIZE WindowSize(HWND window) {
    RECT rc{};
    // A failed GetWindowRect gives 0 × 0.
    if (!GetWindowRect(window, &rc)) return {0, 0};
    return {rc.right - rc.left, rc.bottom - rc.top};
}

std::wstring WindowText(HWND window) {
    const int length = GetWindowTextLengthW(window);
    if (length <= 0) return {};
    // One extra slot for the terminator that GetWindowTextW writes.
    std::wstring text(static_cast<std::size_t>(length) + 1, L'\0');
    const int copied = GetWindowTextW(window, text.data(), length + 1);
    // The length reported beforehand can exceed what is actually copied, so the string is cut to
    // the copied count, and to empty when that count is 0 or less.
    text.resize(static_cast<std::size_t>(copied > 0 ? copied : 0));
    return text;
}

}  // namespace orvia
