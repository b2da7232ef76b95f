// Built once per set of icon groups (icons_0x81.rc, icons_0x80.rc): the
// theme's program icon is the first of the groups 0x81, 0x80 and
// "DEFAULT_ICON" that the program carries; ORVIA_EXPECTED_ICON names it.
#include <gtest/gtest.h>
#include <windows.h>

#include "skin/theme/theme.h"

namespace {

TEST(BuildTheme, AppIconIsTheFirstOfGroups0x81Then0x80ThenDefaultIcon) {
    HMODULE module = GetModuleHandleA(nullptr);
    const HICON groups[] = {LoadIconA(module, MAKEINTRESOURCEA(0x81)), LoadIconA(module, MAKEINTRESOURCEA(0x80)),
                            LoadIconA(module, "DEFAULT_ICON")};
    const HICON expected = LoadIconA(module, MAKEINTRESOURCEA(ORVIA_EXPECTED_ICON));
    ASSERT_TRUE(expected);
    // Every other group that the program carries is another icon.
    for (HICON other : groups) {
        if (other && other != expected) {
            EXPECT_NE(orvia::g_theme->appIcon, other);
        }
    }
    EXPECT_TRUE(groups[2]) << "the program carries the later groups too";
    EXPECT_EQ(orvia::g_theme->appIcon, expected);
}

}  // namespace
