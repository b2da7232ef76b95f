// Shared by the accessibility tests: COM on the test's thread, the skin
// calls that make pages and status texts, and frames to read.
#pragma once

#include <windows.h>
#include <ole2.h>
#include <oleacc.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "skin/object/orvia_skin.h"
#include "tests/harness/frame_fixture.h"
#include "tests/harness/harness.h"
#include "tests/skin/access/access_reading.h"

namespace access_test {

// COM on the test's thread for the test's duration, as an application that
// offers accessibility has it.  The skin itself never starts COM.
class WithCom : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(SUCCEEDED(CoInitialize(nullptr))); }
    void TearDown() override {
        harness::PumpMessages();
        CoUninitialize();
    }
};

// The skin's methods, through the skin object as an application calls them.
inline orvia::OrviaSkin* Skin() { return orvia::g_skin; }
inline std::int32_t AddPage(HWND frame, const char* title, std::optional<HWND> page = std::nullopt,
                            std::optional<orvia::OrviaRoutine> onClick = std::nullopt) {
    return orvia::Skin(Skin()).AddPage(frame, title, {}, page, onClick);
}
inline std::int32_t SelectPage(HWND frame, const char* title) { return orvia::Skin(Skin()).SelectPage(frame, title); }
inline std::int32_t RemovePage(HWND frame, const char* title) { return orvia::Skin(Skin()).RemovePage(frame, title); }
inline void SetStatusText(HWND frame, const char* text) { orvia::Skin(Skin()).SetStatusText(frame, text); }

// A 400 x 300 frame at (100, 100) with every caption button.
inline harness::SkinnedFrame::Options FullFrame() {
    harness::SkinnedFrame::Options o;
    o.attach.maximizeBox = true;
    o.attach.minimizeBox = true;
    o.attach.helpButton = true;
    o.attach.mainMenuButton = true;
    return o;
}

// A page window for AddPage: a hidden child-to-be.
inline harness::TestWindow::Options PageWindow(const wchar_t* className = nullptr) {
    harness::TestWindow::Options o;
    o.style = WS_POPUP;
    o.show = false;
    o.width = 100;
    o.height = 100;
    o.className = className;
    return o;
}

// Serial numbers of a frame's items by kind, in item order.
inline std::vector<LONG> SerialsOf(HWND frame, std::int32_t kind) {
    std::vector<LONG> out;
    if (const orvia::FrameRecord* record = orvia::FindFrame(frame))
        for (const orvia::FrameItem& item : record->Items)
            if (item.nKind == kind) out.push_back(item.nSerial);
    return out;
}

inline const orvia::FrameItem* ItemWithSerial(HWND frame, LONG serial) {
    if (const orvia::FrameRecord* record = orvia::FindFrame(frame))
        for (const orvia::FrameItem& item : record->Items)
            if (item.nSerial == serial) return &item;
    return nullptr;
}

}  // namespace access_test
