// What a frame tells accessibility clients, worked out from its record
// alone: its children and their order, each item's role, name, state and
// default action, and what lies under a point.
#include <gtest/gtest.h>

#include <ole2.h>
#include <oleacc.h>

#include <string>
#include <vector>

#include "skin/access/access_model.h"
#include "skin/frame/registry.h"

namespace {

using namespace orvia;

// "快递查询" and "设置" in code page 936, as the skin stores texts.
constexpr char kQueryTitle[] = "\xbf\xec\xb5\xdd\xb2\xe9\xd1\xaf";
constexpr char kSettingsTitle[] = "\xc9\xe8\xd6\xc3";

// Close, Maximize, Restore (hidden, sharing Maximize's place), Minimize, Help,
// the status text, then three tabs: serial numbers 1 to 8.
FrameRecord SampleFrame() {
    FrameRecord r;
    AddFrameItem(r, kItemCaptionButton, kButtonClose, 355, 1, 40, 19, "");
    AddFrameItem(r, kItemCaptionButton, kButtonMaximize, 328, 1, 27, 19, "");
    AddFrameItem(r, kItemCaptionButton, kButtonRestore, 328, 1, 27, 19, "");
    r.Items[2].bVisible = 0;
    AddFrameItem(r, kItemCaptionButton, kButtonMinimize, 301, 1, 27, 19, "");
    AddFrameItem(r, kItemCaptionButton, kButtonHelp, 274, 1, 27, 19, "");
    r.nStatusItem = AddFrameItem(r, kItemStatus, 0, 10, 280, 200, 19, "ready");
    AddFrameItem(r, kItemPageTab, 0, 5, 27, 60, 52, kQueryTitle);
    AddFrameItem(r, kItemPageTab, 0, 67, 27, 60, 52, kSettingsTitle);
    AddFrameItem(r, kItemPageTab, 0, 129, 27, 60, 52, "third");
    r.Items[6].bSelected = 1;
    return r;
}

TEST(AccessModel, ChildrenAreTheVisibleButtonsTheTabListAndTheStatusTextInOrder) {
    FrameRecord r = SampleFrame();
    EXPECT_EQ(FrameChildIds(r), (std::vector<LONG>{1, 2, 4, 5, kTabListChildId, 6}));
    EXPECT_EQ(TabChildIds(r), (std::vector<LONG>{7, 8, 9}));

    // Maximized: Restore takes Maximize's place in the list.
    r.Items[1].bVisible = 0;
    r.Items[2].bVisible = 1;
    EXPECT_EQ(FrameChildIds(r), (std::vector<LONG>{1, 3, 4, 5, kTabListChildId, 6}));

    // Removing a tab moves the items behind it, but their ids stay.
    r.Items.erase(r.Items.begin() + 7);
    r.nItemCount = static_cast<std::int32_t>(r.Items.size());
    EXPECT_EQ(TabChildIds(r), (std::vector<LONG>{7, 9}));
    EXPECT_EQ(DescribedItemIndex(r, 9), 8);
    EXPECT_EQ(DescribedItemIndex(r, 8), -1) << "a removed item's id names nothing, not the item now in its place";

    FrameRecord noStatus;
    AddFrameItem(noStatus, kItemCaptionButton, kButtonClose, 0, 0, 40, 19, "");
    EXPECT_EQ(FrameChildIds(noStatus), (std::vector<LONG>{1, kTabListChildId}));
    EXPECT_TRUE(TabChildIds(noStatus).empty());
    EXPECT_EQ(TabListState(noStatus, true), STATE_SYSTEM_INVISIBLE) << "an empty tab list is not shown";
}

// The tab whose page is shown: selection reports it, and the page keys step from it.
TEST(AccessModel, TheCurrentTabIsTheLastVisibleSelectedTab) {
    FrameRecord r = SampleFrame();
    EXPECT_EQ(CurrentTab(r), 7);
    // Tabs that share a title are selected together; the last one's page is shown.
    r.Items[8].bSelected = 1;
    EXPECT_EQ(CurrentTab(r), 9);
    r.Items[8].bVisible = 0;
    EXPECT_EQ(CurrentTab(r), 7) << "a hidden tab is not the current one";
    r.Items[6].bSelected = 0;
    EXPECT_EQ(CurrentTab(r), -1);
    EXPECT_EQ(CurrentTab(FrameRecord{}), -1);
}

TEST(AccessModel, OnlyTheFramesOwnItemsAreDescribed) {
    FrameRecord r = SampleFrame();
    // A second status-kind item added through the method table is not the
    // frame's status text, and an item of an unknown kind is nothing.
    AddFrameItem(r, kItemStatus, 0, 0, 0, 10, 10, "extra");
    AddFrameItem(r, 7, 0, 0, 0, 10, 10, "odd");
    EXPECT_EQ(DescribedItemIndex(r, 10), -1);
    EXPECT_EQ(DescribedItemIndex(r, 11), -1);
    for (LONG id : {0L, -1L, 12L, -5L, 0x7FFFFFFFL}) EXPECT_EQ(DescribedItemIndex(r, id), -1) << id;
    for (LONG id = 1; id <= 9; ++id) EXPECT_EQ(DescribedItemIndex(r, id), id) << "hidden items too: " << id;
}

struct DescriptionCase {
    std::int32_t item;  // 0-based position in SampleFrame
    LONG role;
    std::wstring name;
    LONG state;
    std::wstring action;
};

TEST(AccessModel, EachItemHasItsRoleNameStateAndAction) {
    const FrameRecord r = SampleFrame();
    const std::wstring press = L"\u6309\u4E0B";  // 按下
    const std::wstring swap = L"\u5207\u6362";   // 切换
    constexpr LONG kTab = STATE_SYSTEM_SELECTABLE | STATE_SYSTEM_FOCUSABLE;
    const DescriptionCase cases[] = {
        {0, ROLE_SYSTEM_PUSHBUTTON, L"\u5173\u95ED", 0, press},                       // 关闭
        {1, ROLE_SYSTEM_PUSHBUTTON, L"\u6700\u5927\u5316", 0, press},                 // 最大化
        {2, ROLE_SYSTEM_PUSHBUTTON, L"\u8FD8\u539F", STATE_SYSTEM_INVISIBLE, press},  // 还原
        {3, ROLE_SYSTEM_PUSHBUTTON, L"\u6700\u5C0F\u5316", 0, press},                 // 最小化
        {4, ROLE_SYSTEM_PUSHBUTTON, L"\u5E2E\u52A9", 0, press},                       // 帮助
        {5, ROLE_SYSTEM_STATICTEXT, L"ready", STATE_SYSTEM_READONLY, L""},
        {6, ROLE_SYSTEM_PAGETAB, L"\u5FEB\u9012\u67E5\u8BE2", kTab | STATE_SYSTEM_SELECTED, swap},  // 快递查询
        {7, ROLE_SYSTEM_PAGETAB, L"\u8BBE\u7F6E", kTab, swap},                                      // 设置
        {8, ROLE_SYSTEM_PAGETAB, L"third", kTab, swap},
    };
    for (const DescriptionCase& c : cases) {
        const ItemDescription d = DescribeItem(r.Items[static_cast<std::size_t>(c.item)], true);
        EXPECT_EQ(d.role, c.role) << c.item;
        EXPECT_EQ(d.name, c.name) << c.item;
        EXPECT_EQ(d.state, c.state) << c.item;
        EXPECT_EQ(d.defaultAction, c.action) << c.item;
    }

    FrameItem mainMenu;
    mainMenu.nKind = kItemCaptionButton;
    mainMenu.nId = kButtonMainMenu;
    mainMenu.bVisible = 1;
    EXPECT_EQ(DescribeItem(mainMenu, true).name, L"\u4E3B\u83DC\u5355");  // 主菜单
}

TEST(AccessModel, StatesFollowTheLooksTheFrameDraws) {
    FrameRecord r = SampleFrame();
    FrameItem& close = r.Items[0];
    FrameItem& tab = r.Items[7];
    close.bHover = 1;
    EXPECT_EQ(DescribeItem(close, true).state, STATE_SYSTEM_HOTTRACKED);
    close.bPressed = 1;
    EXPECT_EQ(DescribeItem(close, true).state, STATE_SYSTEM_HOTTRACKED | STATE_SYSTEM_PRESSED);
    close.bHover = 0;
    EXPECT_EQ(DescribeItem(close, true).state, STATE_SYSTEM_PRESSED);
    EXPECT_EQ(DescribeItem(close, false).state, STATE_SYSTEM_PRESSED | STATE_SYSTEM_UNAVAILABLE)
        << "a frame under a modal dialog cannot be pressed";
    tab.bHover = 1;
    EXPECT_EQ(DescribeItem(tab, true).state,
              STATE_SYSTEM_SELECTABLE | STATE_SYSTEM_FOCUSABLE | STATE_SYSTEM_HOTTRACKED);
    tab.bSelected = 1;
    EXPECT_TRUE(DescribeItem(tab, true).state & STATE_SYSTEM_SELECTED);
    EXPECT_EQ(TabListState(r, true), 0);
    EXPECT_EQ(TabListState(r, false), STATE_SYSTEM_UNAVAILABLE);
}

TEST(AccessModel, TextsAreReadAsCodePage936WhateverTheSystemsCodePage) {
    FrameItem tab;
    tab.nKind = kItemPageTab;
    tab.bVisible = 1;
    // Bytes that mean different things in the ANSI code pages 936 and 1252.
    tab.sText = kQueryTitle;
    EXPECT_EQ(DescribeItem(tab, true).name, L"\u5FEB\u9012\u67E5\u8BE2");
    tab.sText = "ab\326\320cd";  // "ab中cd"
    EXPECT_EQ(DescribeItem(tab, true).name, L"ab\u4E2Dcd");
    tab.sText = "";
    EXPECT_EQ(DescribeItem(tab, true).name, L"");
}

TEST(AccessModel, HitTestFindsWhatTheMouseWouldHitAndTheStatusText) {
    FrameRecord r = SampleFrame();
    // A caption-kind item overlapping the status text is hit where it lies
    // first in the list; the status text hides what lies below it.
    AddFrameItem(r, kItemCaptionButton, kButtonClose, 150, 275, 20, 20, "");
    struct Case {
        std::int32_t x, y;
        LONG id;
    };
    const Case cases[] = {
        {375, 10, 1},              // Close
        {341, 10, 2},              // Maximize, lying over the hidden Restore
        {314, 10, 4},              // Minimize
        {35, 53, 7},               // first tab
        {129, 27, 9},              // third tab's top-left pixel
        {189, 79, CHILDID_SELF},   // just outside the third tab
        {100, 285, 6},             // status text
        {155, 285, 6},             // status text over the later button
        {200, 150, CHILDID_SELF},  // the page area
        {-5, -5, CHILDID_SELF},
    };
    for (const Case& c : cases) EXPECT_EQ(AccessibleHitId(r, c.x, c.y), c.id) << c.x << "," << c.y;

    const RECT list = TabListBounds(r);
    EXPECT_EQ(list.left, 5);
    EXPECT_EQ(list.top, 27);
    EXPECT_EQ(list.right, 189);
    EXPECT_EQ(list.bottom, 79);
}

}  // namespace
