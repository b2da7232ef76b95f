/*
 * Derives a frame's accessibility view from its FrameRecord alone: the child-id lists, the current
 * tab, hit tests and each item's role, name, state and default action. Only caption buttons, page
 * tabs and the record's own status item are described; any other item, found by serial or by
 * position, is rejected or reported as the frame itself.
 */
#include "skin/access/access_model.h"

#include <ole2.h>
#include <oleacc.h>

#include "skin/interaction/item_logic.h"
#include "skin/theme/theme.h"

namespace orvia {

namespace {

// The system's title bars name their buttons with the system's words; the
// program's texts are Chinese, so these are the Chinese ones.
const wchar_t* CaptionButtonName(std::int32_t id) {
    switch (id) {
    case kButtonClose: return L"关闭";
    case kButtonMinimize: return L"最小化";
    case kButtonMaximize: return L"最大化";
    case kButtonRestore: return L"还原";
    case kButtonHelp: return L"帮助";
    case kButtonMainMenu: return L"主菜单";
    // An unknown id gets an empty name instead of a null pointer, so DescribeItem can always
    // assign it.
    default: return L"";
    }
}

constexpr wchar_t kPressAction[] = L"按下";
constexpr wchar_t kSwitchAction[] = L"切换";

// The frame's status text, when its record has one; null otherwise.
const FrameItem* StatusItem(const FrameRecord& record) {
    const FrameItem* item = ItemAt(record, record.nStatusItem);
    // An index that names no item, or names an item of another kind, gives null.
    return item && item->nKind == kItemStatus ? item : nullptr;
}

bool IsDescribed(const FrameRecord& record, const FrameItem& item) {
    // The status item is compared by address, so no other status-kind item counts.
    return item.nKind == kItemCaptionButton || item.nKind == kItemPageTab || StatusItem(record) == &item;
}

// Texts of the skin are code page 936 whatever the system's code page is.
std::wstring FromCodePage936(const std::string& text) {
    const std::vector<wchar_t> wide = ToUtf16(text.c_str());
    // Built from the pointer, the name ends at the first zero in the converted buffer.
    return std::wstring(wide.data());
}

}  // namespace

std::vector<LONG> FrameChildIds(const FrameRecord& record) {
    std::vector<LONG> ids;
    for (const FrameItem& item : record.Items)
        if (item.nKind == kItemCaptionButton && item.bVisible && item.nSerial > 0) ids.push_back(item.nSerial);
    // The tab list is always a child, even with no tabs; TabListState then marks it invisible.
    ids.push_back(kTabListChildId);
    if (const FrameItem* status = StatusItem(record); status && status->nSerial > 0) ids.push_back(status->nSerial);
    return ids;
}

std::vector<LONG> TabChildIds(const FrameRecord& record) {
    std::vector<LONG> ids;
    for (const FrameItem& item : record.Items)
        if (item.nKind == kItemPageTab && item.bVisible && item.nSerial > 0) ids.push_back(item.nSerial);
    return ids;
}

std::int32_t CurrentTab(const FrameRecord& record) {
    std::int32_t current = -1;
    // Walks indexes to return a 1-based position, and later matches overwrite: with tabs 3 and 5
    // both selected, the result is 5.
    for (std::int32_t i = 1; i <= record.nItemCount; ++i) {
        const FrameItem* item = ItemAt(record, i);
        if (!item) break;
        if (item->nKind == kItemPageTab && item->bVisible && item->bSelected) current = i;
    }
    return current;
}

std::int32_t DescribedItemIndex(const FrameRecord& record, LONG id) {
    const std::int32_t index = FindItemBySerial(record, id);
    const FrameItem* item = ItemAt(record, index);
    return item && IsDescribed(record, *item) ? index : -1;
}

ItemDescription DescribeItem(const FrameItem& item, bool frameEnabled) {
    ItemDescription d;
    LONG common = 0;
    if (!item.bVisible) common |= STATE_SYSTEM_INVISIBLE;
    if (!frameEnabled) common |= STATE_SYSTEM_UNAVAILABLE;
    // Hot and pressed, as the frame draws them.
    LONG looks = 0;
    if (item.bHover) looks |= STATE_SYSTEM_HOTTRACKED;
    if (item.bPressed) looks |= STATE_SYSTEM_PRESSED;
    switch (item.nKind) {
    case kItemCaptionButton:
        d.role = ROLE_SYSTEM_PUSHBUTTON;
        d.name = CaptionButtonName(item.nId);
        d.state = common | looks;
        d.defaultAction = kPressAction;
        break;
    case kItemPageTab:
        d.role = ROLE_SYSTEM_PAGETAB;
        d.name = FromCodePage936(item.sText);
        // Several tabs can report SELECTED, since each follows its own bSelected.
        d.state = common | looks | STATE_SYSTEM_SELECTABLE | STATE_SYSTEM_FOCUSABLE |
                  (item.bSelected ? STATE_SYSTEM_SELECTED : 0);
        d.defaultAction = kSwitchAction;
        break;
    default:
        d.role = ROLE_SYSTEM_STATICTEXT;
        d.name = FromCodePage936(item.sText);
        d.state = common | STATE_SYSTEM_READONLY;
        break;
    }
    return d;
}

LONG TabListState(const FrameRecord& record, bool frameEnabled) {
    LONG state = frameEnabled ? 0 : STATE_SYSTEM_UNAVAILABLE;
    if (TabChildIds(record).empty()) state |= STATE_SYSTEM_INVISIBLE;
    return state;
}

RECT TabListBounds(const FrameRecord& record) {
    RECT bounds{};
    for (const FrameItem& item : record.Items)
        if (item.nKind == kItemPageTab && item.bVisible) UnionRect(&bounds, &bounds, &item.rcBounds);
    return bounds;
}

LONG AccessibleHitId(const FrameRecord& record, std::int32_t x, std::int32_t y) {
    const FrameItem* item = ItemAt(record, FirstItemAt(record, x, y));
    // Only the first item at the point is checked; if it is undescribed, the result is
    // CHILDID_SELF even with a described item beneath it.
    return item && IsDescribed(record, *item) ? item->nSerial : CHILDID_SELF;
}

}  // namespace orvia
