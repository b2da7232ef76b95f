/*
 * Tests the frame registry: adding items to a FrameRecord with positions and per-frame serial
 * numbers, writing window styles only on change, swapping the Maximize and Restore buttons,
 * subclassing with the previous procedure kept in a property, and finding frames by their
 * kDuiIndex property. Item and serial tests work on bare FrameRecord values; the rest use real
 * windows, some attached as skinned frames through the FrameTest fixture. Frames are numbered
 * 1..g_registryCount in attach order, and the last test checks that removing any frame closes the
 * gap.
 */
#include <gtest/gtest.h>
#include <windows.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "skin/frame/registry.h"
#include "skin/object/orvia_skin.h"
#include "tests/harness/frame_fixture.h"
#include "tests/harness/harness.h"
#include "tests/skin/frame/frame_support.h"

namespace {

using namespace frame_test;
using orvia::FrameItem;
using orvia::FrameRecord;
namespace prop = orvia::prop;

// The returned index is the item's 1-based position, and rcBounds is derived as left, top, left +
// width, top + height: 5 + 62 = 67 and 60 + 22 = 82.
TEST(AddFrameItem, AFourthItemGetsIndexFourAndOnlyTheGivenFields) {
    FrameRecord record;
    for (int i = 0; i < 3; ++i) orvia::AddFrameItem(record, orvia::kItemCaptionButton, i + 1, 0, 1, 27, 19, "");
    // Marks on earlier items so the test can show adding a fourth leaves them as they were.
    record.Items[0].bHover = 1;
    record.Items[1].hPage = reinterpret_cast<HWND>(0x10);
    const FrameRecord before = record;

    // A writable array, so the test can overwrite it after the call.
    char title[] = "\xbf\xec\xb5\xdd\xb2\xe9\xd1\xaf";  // 快递查询
    HICON icon = LoadIconW(nullptr, reinterpret_cast<LPCWSTR>(IDI_APPLICATION));
    orvia::OrviaSkin* skin = orvia::g_skin;
    const std::int32_t index =
        orvia::Skin(skin).AddFrameItem(record, orvia::kItemPageTab, 0, 5, 60, 62, 22, title, icon);
    title[0] = 'X';  // the item keeps its own copy

    EXPECT_EQ(index, 4);
    EXPECT_EQ(record.nItemCount, 4);
    ASSERT_EQ(record.Items.size(), 4u);
    const FrameItem& item = record.Items[3];
    EXPECT_EQ(item.nLeft, 5);
    EXPECT_EQ(item.nTop, 60);
    EXPECT_EQ(item.nWidth, 62);
    EXPECT_EQ(item.nHeight, 22);
    EXPECT_EQ(item.nKind, orvia::kItemPageTab);
    EXPECT_EQ(item.nId, 0);
    EXPECT_EQ(item.nIndex, 4);
    EXPECT_EQ(item.sText, "\xbf\xec\xb5\xdd\xb2\xe9\xd1\xaf");
    EXPECT_EQ(item.hIcon, icon);
    EXPECT_EQ(item.rcBounds.left, 5);
    EXPECT_EQ(item.rcBounds.top, 60);
    EXPECT_EQ(item.rcBounds.right, 67);
    EXPECT_EQ(item.rcBounds.bottom, 82);
    EXPECT_EQ(item.bVisible, 1);
    EXPECT_EQ(item.bHover, 0);
    EXPECT_EQ(item.bPressed, 0);
    EXPECT_EQ(item.bSelected, 0);
    EXPECT_EQ(item.hPage, nullptr);
    EXPECT_EQ(item.pfnOnClick, nullptr);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(record.Items[i].nIndex, i + 1) << "earlier items keep their places";
        EXPECT_EQ(record.Items[i].nId, before.Items[i].nId);
        EXPECT_EQ(record.Items[i].bHover, before.Items[i].bHover);
        EXPECT_EQ(record.Items[i].hPage, before.Items[i].hPage);
    }
    // The record's own counters are not items' business.
    EXPECT_EQ(record.nHotItem, -1);
    EXPECT_EQ(record.nPressedItem, -1);
    EXPECT_EQ(record.nNextTabLeft, 5);
    EXPECT_EQ(record.nStatusItem, 0);

    // A null text and an omitted icon are accepted; the item takes position 5.
    EXPECT_EQ(orvia::Skin(skin).AddFrameItem(record, orvia::kItemStatus, 0, 0, 1, 27, 19, nullptr, std::nullopt), 5);
    EXPECT_EQ(record.Items[4].sText, "") << "a null text is the empty text";
    EXPECT_EQ(record.Items[4].hIcon, nullptr) << "the icon defaults to none";
}

// Serial numbers count up from 1 in a per-record counter, independently of positions.
TEST(AddFrameItem, EveryItemGetsASerialNumberNeverGivenBefore) {
    FrameRecord record;
    std::vector<std::int32_t> serials;
    auto add = [&](const char* text) {
        const std::int32_t index = orvia::AddFrameItem(record, orvia::kItemPageTab, 0, 5, 27, 60, 52, text);
        serials.push_back(record.Items[static_cast<std::size_t>(index - 1)].nSerial);
        return index;
    };
    add("a");
    add("b");
    add("c");
    EXPECT_EQ(serials, (std::vector<std::int32_t>{1, 2, 3}));
    // Removing an item frees its position, not its serial number: the next
    // item takes position 3 again but a new number, and the others keep theirs.
    record.Items.erase(record.Items.begin() + 1);
    record.nItemCount = 2;
    // Position is nItemCount + 1 = 3, while the serial continues from the counter: 4, leaving
    // nNextSerial at 5.
    EXPECT_EQ(add("b again"), 3);
    EXPECT_EQ(serials.back(), 4);
    EXPECT_EQ(record.Items[0].nSerial, 1);
    EXPECT_EQ(record.Items[1].nSerial, 3);
    EXPECT_EQ(record.nNextSerial, 5);

    // Serial numbers are per frame.
    FrameRecord other;
    orvia::AddFrameItem(other, orvia::kItemStatus, 0, 0, 1, 27, 19, "");
    EXPECT_EQ(other.Items[0].nSerial, 1);

    // The last number there is, and then no more items: numbers are never
    // given twice, and 0 is none.
    record.nNextSerial = INT32_MAX;
    EXPECT_EQ(add("last"), 4);
    EXPECT_EQ(serials.back(), INT32_MAX);
    EXPECT_EQ(record.nNextSerial, 0);
    EXPECT_EQ(orvia::AddFrameItem(record, orvia::kItemPageTab, 0, 5, 27, 60, 52, "one too many"), 0);
    EXPECT_EQ(record.nItemCount, 4);
    EXPECT_EQ(record.Items.size(), 4u);
    record.nNextSerial = -7;
    EXPECT_EQ(orvia::AddFrameItem(record, orvia::kItemPageTab, 0, 5, 27, 60, 52, "bad counter"), 0);
    EXPECT_EQ(record.Items.size(), 4u);
}

class ChangeWindowStyle : public FrameTest {};

// The new style is (old & ~clear) | set, with an omitted mask acting as 0; the style is written,
// and true returned, only when that differs from the current style, as with clearing and setting
// WS_SYSMENU together, which gives the old style back.
TEST_F(ChangeWindowStyle, WritesOnlyWhenTheStyleChanges) {
    harness::TestWindow window;
    const LONG_PTR initial = GetWindowLongPtrW(window, GWL_STYLE);
    ASSERT_TRUE(initial & WS_CAPTION);
    ASSERT_FALSE(initial & WS_HSCROLL);
    struct Case {
        const char* name;
        std::optional<LONG_PTR> clear, set;
        bool writes;
        LONG_PTR style;
    };
    // Cases run in order on one window, so the last three build on each other: the caption is
    // removed, put back, then WS_THICKFRAME is swapped for WS_HSCROLL.
    const Case cases[] = {
        {"both omitted", std::nullopt, std::nullopt, false, initial},
        {"clearing an absent bit", WS_HSCROLL, std::nullopt, false, initial},
        {"setting a present bit", std::nullopt, WS_CAPTION, false, initial},
        {"clearing and setting the same bit", WS_SYSMENU, WS_SYSMENU, false, initial},
        {"zero masks", 0, 0, false, initial},
        {"clearing the caption", WS_CAPTION, std::nullopt, true, initial & ~WS_CAPTION},
        {"setting it again", std::nullopt, WS_CAPTION, true, initial},
        {"both at once", WS_THICKFRAME, WS_HSCROLL, true, (initial & ~WS_THICKFRAME) | WS_HSCROLL},
    };
    harness::MessageRecorder recorder(window);
    for (const Case& c : cases) {
        recorder.Clear();
        EXPECT_EQ(orvia::ChangeWindowStyle(window, c.clear, c.set), c.writes) << c.name;
        EXPECT_EQ(GetWindowLongPtrW(window, GWL_STYLE), c.style) << c.name;
        const auto writes = recorder.Only({WM_STYLECHANGING, WM_STYLECHANGED});
        // Each write produces one WM_STYLECHANGING and one WM_STYLECHANGED, hence two messages or
        // none.
        EXPECT_EQ(writes.size(), c.writes ? 2u : 0u) << c.name << ": the style is written only when it changes";
    }
}

class SyncMaximizeButtons : public FrameTest {};

// With a value the buttons follow it; with none they follow the window, which is not maximized at
// the fourth step, so Maximize shows again, and after ShowWindow it is maximized, so Restore
// shows.
TEST_F(SyncMaximizeButtons, SwapsTheTwoButtonsBothWays) {
    harness::SkinnedFrame frame;  // all defaults: Close, Maximize, Restore, Minimize, Status
    FrameRecord* record = frame.record();
    ASSERT_NE(record, nullptr);
    ASSERT_EQ(Prop(frame, prop::kMaximizeBox), 1);
    struct Step {
        std::optional<bool> maximized;
        std::int32_t maximizeVisible, restoreVisible, flag;
    };
    const Step steps[] = {{true, 0, 1, 1}, {false, 1, 0, 0}, {true, 0, 1, 1}, {std::nullopt, 1, 0, 0}};
    for (const Step& s : steps) {
        orvia::SyncMaximizeButtons(frame, s.maximized);
        EXPECT_EQ(record->Items[1].bVisible, s.maximizeVisible);
        EXPECT_EQ(record->Items[2].bVisible, s.restoreVisible);
        EXPECT_EQ(Prop(frame, prop::kMaximize), s.flag);
        EXPECT_EQ(record->Items[0].bVisible, 1) << "Close is never touched";
        EXPECT_EQ(record->Items[3].bVisible, 1) << "Minimize is never touched";
    }
    ShowWindow(frame, SW_MAXIMIZE);
    orvia::SyncMaximizeButtons(frame);  // omitted: the window's own state
    EXPECT_EQ(record->Items[2].bVisible, 1);
    EXPECT_EQ(Prop(frame, prop::kMaximize), 1);
}

// Three ways to be left alone: a frame attached without the maximize box has no pair, a
// kMaximizeBox property of 2 counts as none, and a window that is not registered is skipped even
// with the property at 1; in each case no kMaximize property is set.
TEST_F(SyncMaximizeButtons, DoesNothingWithoutThePairOrTheRegistration) {
    harness::AttachArgs appCall;
    appCall.minimizeBox = true;
    appCall.maximizeBox = appCall.helpButton = appCall.mainMenuButton = appCall.sizable = false;
    harness::SkinnedFrame frame({.attach = appCall});
    FrameRecord* record = frame.record();
    ASSERT_NE(record, nullptr);
    orvia::SyncMaximizeButtons(frame, true);
    for (const FrameItem& item : record->Items) EXPECT_EQ(item.bVisible, 1);
    EXPECT_EQ(GetPropA(frame, prop::kMaximize), nullptr);

    // A pair flag of another value than 1 counts as no pair.
    SetPropA(frame, prop::kMaximizeBox, reinterpret_cast<HANDLE>(2));
    orvia::SyncMaximizeButtons(frame, true);
    EXPECT_EQ(GetPropA(frame, prop::kMaximize), nullptr);

    harness::TestWindow plain;
    SetPropA(plain, prop::kMaximizeBox, reinterpret_cast<HANDLE>(1));
    orvia::SyncMaximizeButtons(plain, true);
    EXPECT_EQ(GetPropA(plain, prop::kMaximize), nullptr) << "an unregistered window is left alone";
}

// Answers one message itself and sends the rest to CallPreviousProc, which calls the procedure
// saved in the kWndProc property.
LRESULT CALLBACK OtherProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_USER + 7) return 0x5151;
    return orvia::CallPreviousProc(window, message, wParam, lParam);
}
// Installed second only to show that a window already subclassed keeps its first replacement.
LRESULT CALLBACK ThirdProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    return DefWindowProcW(window, message, wParam, lParam);
}

class Subclassing : public FrameTest {};

// SubclassOnce saves the current procedure in kWndProc and installs the new one; a second call
// changes neither, and the window stays Unicode.
TEST_F(Subclassing, InstallsOnceAndPassesOnToThePreviousProcedure) {
    harness::TestWindow window({.className = SpyClass()});
    const LONG_PTR original = GetWindowLongPtrW(window, GWLP_WNDPROC);

    orvia::SubclassOnce(window, OtherProc);
    EXPECT_EQ(GetWindowLongPtrW(window, GWLP_WNDPROC), reinterpret_cast<LONG_PTR>(&OtherProc));
    EXPECT_EQ(orvia::GetProperty(window, prop::kWndProc), original);
    orvia::SubclassOnce(window, ThirdProc);
    EXPECT_EQ(GetWindowLongPtrW(window, GWLP_WNDPROC), reinterpret_cast<LONG_PTR>(&OtherProc))
        << "a window is never subclassed twice";
    EXPECT_EQ(orvia::GetProperty(window, prop::kWndProc), original);
    EXPECT_TRUE(IsWindowUnicode(window));

    EXPECT_EQ(SendMessageW(window, WM_USER + 7, 0, 0), 0x5151);
    EXPECT_FALSE(Spy().Saw(window, WM_USER + 7));
    Spy().answers[WM_USER + 8] = 0x4242;
    // Messages the new procedure does not handle reach the spy with wParam and lParam unchanged,
    // and its answer comes back.
    EXPECT_EQ(SendMessageW(window, WM_USER + 8, 3, 4), 0x4242);
    EXPECT_EQ(harness::CompareMessages(Spy().Of(window, {WM_USER + 8}), {{WM_USER + 8, 3, 4}}), "");
}

// The window was never subclassed, so there is no saved procedure and CallPreviousProc falls back
// to DefWindowProcW: the length of "seven!!" is 7, and the spy's 99 is never consulted.
TEST_F(Subclassing, WithoutAPreviousProcedureTheDefaultAnswers) {
    harness::TestWindow window({.className = SpyClass(), .text = L"seven!!"});
    Spy().answers[WM_GETTEXTLENGTH] = 99;
    EXPECT_EQ(orvia::CallPreviousProc(window, WM_GETTEXTLENGTH, 0, 0), 7);
    EXPECT_FALSE(Spy().Saw(window, WM_GETTEXTLENGTH));
}

// FindFrame reads kDuiIndex and accepts only 1..g_registryCount; 0, -1 and one past the count all
// give null.
TEST(FrameLookup, OnlyIndexesWithinTheRegistryCountFindARecord) {
    harness::SkinnedFrame frame;
    ASSERT_NE(frame.record(), nullptr);
    EXPECT_EQ(frame.record()->hWnd, frame.hwnd());
    const std::int32_t index = Prop(frame, prop::kDuiIndex);
    for (LONG_PTR bad : {0L, -1L, static_cast<long>(orvia::g_registryCount) + 1}) {
        orvia::SetProperty(frame, prop::kDuiIndex, bad);
        EXPECT_EQ(orvia::FindFrame(frame), nullptr) << bad;
    }
    // The real index is put back so the frame is registered as before for the rest of the test.
    orvia::SetProperty(frame, prop::kDuiIndex, index);
    EXPECT_EQ(orvia::FindFrame(nullptr), nullptr);
    // An unknown handle is not found and cannot be removed.
    EXPECT_EQ(orvia::FindFrameByHandle(reinterpret_cast<HWND>(0x1234)), 0);
    EXPECT_FALSE(orvia::RemoveFrame(reinterpret_cast<HWND>(0x1234)));
}

// Three frames attached in order; destroying them in the given order must
// leave the survivors numbered 1, 2, ... in attach order after every step.
TEST(Renumbering, SurvivorsAreNumberedInAttachOrderAfterEveryDestroy) {
    // Five destroy orders over three frames, each starting from three fresh frames.
    const std::vector<std::vector<int>> orders = {{0, 1, 2}, {1, 0, 2}, {2, 1, 0}, {1, 2, 0}, {2, 0, 1}};
    // Frames registered before this test keep positions 1..baseline, so the new ones are numbered
    // from baseline + 1.
    const std::int32_t baseline = orvia::g_registryCount;
    for (const auto& order : orders) {
        std::vector<std::unique_ptr<harness::SkinnedFrame>> frames;
        for (int i = 0; i < 3; ++i) {
            harness::SkinnedFrame::Options o;
            o.rect = {100 + 30 * i, 100, 400 + 30 * i, 300};
            frames.push_back(std::make_unique<harness::SkinnedFrame>(o));
        }
        std::vector<int> alive = {0, 1, 2};
        for (int victim : order) {
            frames[victim]->Destroy();
            std::erase(alive, victim);
            ASSERT_EQ(orvia::g_registryCount, baseline + static_cast<std::int32_t>(alive.size()));
            for (std::size_t pos = 0; pos < alive.size(); ++pos) {
                HWND window = frames[alive[pos]]->hwnd();
                // After each destroy the survivors' indexes are baseline + 1, baseline + 2, ... in
                // attach order, and records[index - 1] names that same window.
                const std::int32_t expected = baseline + static_cast<std::int32_t>(pos) + 1;
                EXPECT_EQ(Prop(window, prop::kDuiIndex), expected)
                    << "frame " << alive[pos] << " after destroying " << victim;
                EXPECT_EQ(orvia::g_frameRegistry->records[expected - 1]->hWnd, window);
            }
        }
    }
    // Once all three are destroyed the registry is back to its starting count.
    EXPECT_EQ(orvia::g_registryCount, baseline);
}

}  // namespace
