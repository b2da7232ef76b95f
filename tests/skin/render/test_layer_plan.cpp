// What a render may keep, as plain functions: which work the back surface
// needs for a change of its inputs, where items and the title can leave ink,
// and which of them a change of the back surface makes draw again.
#include <gtest/gtest.h>

#include <climits>
#include <functional>
#include <vector>

#include "skin/render/frame_geometry.h"
#include "skin/render/layer_plan.h"

namespace {

using orvia::BackgroundInputs;
using orvia::BackgroundWork;
using orvia::InkBox;

// The program's frame: 512 x 411, an 80-pixel caption band, a 26-pixel status
// band with a size grip, an opaque client fill and a banner picture.
BackgroundInputs Usual() {
    // Every other test starts from these inputs and changes one or two fields.
    BackgroundInputs in;
    in.width = 512;
    in.height = 411;
    in.bannerHeight = 80;
    in.statusHeight = 26;
    in.sizeGrip = true;
    in.skinFill = 0xFF0EB3D2;
    in.fadeColor = 0x00D2B30E;
    in.backFill = 0xFFF0F0F0;
    in.picture = reinterpret_cast<const void*>(0x1000);
    in.pictureSerial = 7;
    in.pictureWidth = 406;
    in.pictureHeight = 205;
    in.skinImage = reinterpret_cast<const void*>(0x2000);
    in.outlinePen = reinterpret_cast<const void*>(0x3000);
    return in;
}

// Only the client colour changing allows a refill, and a height change alone (even with a new
// colour) follows the height. Any other change, a translucent fill, a height below the bands, or
// no earlier inputs means a full compose.
TEST(PlanBackground, EachChangeGetsTheLeastWorkThatDrawsIt) {
    struct Case {
        const char* what;
        std::function<void(BackgroundInputs&)> change;
        BackgroundWork expected;
    };
    const Case cases[] = {
        {"nothing", [](BackgroundInputs&) {}, BackgroundWork::Keep},
        {"client colour", [](BackgroundInputs& in) { in.backFill = 0xFF102030; }, BackgroundWork::RefillClient},
        {"height", [](BackgroundInputs& in) { in.height = 371; }, BackgroundWork::FollowHeight},
        {"height and client colour",
         [](BackgroundInputs& in) {
             in.height = 500;
             in.backFill = 0xFF102030;
         },
         BackgroundWork::FollowHeight},
        {"width", [](BackgroundInputs& in) { in.width = 472; }, BackgroundWork::Compose},
        {"width and height",
         [](BackgroundInputs& in) {
             in.width = 472;
             in.height = 371;
         },
         BackgroundWork::Compose},
        {"banner height", [](BackgroundInputs& in) { in.bannerHeight = 100; }, BackgroundWork::Compose},
        {"status height", [](BackgroundInputs& in) { in.statusHeight = 40; }, BackgroundWork::Compose},
        {"size grip", [](BackgroundInputs& in) { in.sizeGrip = false; }, BackgroundWork::Compose},
        {"skin colour", [](BackgroundInputs& in) { in.skinFill = 0xFF123456; }, BackgroundWork::Compose},
        {"fade colour", [](BackgroundInputs& in) { in.fadeColor = 0x00123456; }, BackgroundWork::Compose},
        {"picture", [](BackgroundInputs& in) { in.picture = nullptr; }, BackgroundWork::Compose},
        {"another picture at the same address", [](BackgroundInputs& in) { in.pictureSerial = 8; },
         BackgroundWork::Compose},
        {"picture size", [](BackgroundInputs& in) { in.pictureWidth = 800; }, BackgroundWork::Compose},
        {"skin image", [](BackgroundInputs& in) { in.skinImage = nullptr; }, BackgroundWork::Compose},
        {"outline pen", [](BackgroundInputs& in) { in.outlinePen = nullptr; }, BackgroundWork::Compose},
        {"a translucent client colour", [](BackgroundInputs& in) { in.backFill = 0x80102030; },
         BackgroundWork::Compose},
        {"lower than the bands allow", [](BackgroundInputs& in) { in.height = 118; }, BackgroundWork::Compose},
    };
    const BackgroundInputs before = Usual();
    for (const Case& c : cases) {
        BackgroundInputs now = before;
        c.change(now);
        // The earlier inputs come in by pointer so that nullptr can mean nothing has been drawn
        // yet.
        EXPECT_EQ(orvia::PlanBackground(&before, now), c.expected) << c.what;
    }
    EXPECT_EQ(orvia::PlanBackground(nullptr, before), BackgroundWork::Compose) << "nothing known yet";
}

// Bands are separate while the caption end, 90 here (80 + 10), does not pass the status top, H -
// 26 - 3. At H = 119 that top is 90 and they touch; at 118 it is 89. A grip drawn at H - 14 must
// also lie inside the status band, which holds for height 11 (top 397) but not for 10 (top 398).
TEST(PlanBackground, OnlyFramesWithSeparateBandsKeepParts) {
    struct Case {
        const char* what;
        std::function<void(BackgroundInputs&)> change;
        bool separate;
    };
    const Case cases[] = {
        {"the usual frame", [](BackgroundInputs&) {}, true},
        {"just high enough: caption end 90 meets the status band at 90",
         [](BackgroundInputs& in) { in.height = 90 + 26 + 3; }, true},
        {"one row lower", [](BackgroundInputs& in) { in.height = 90 + 26 + 2; }, false},
        {"a grip in an 11-pixel status band", [](BackgroundInputs& in) { in.statusHeight = 11; }, true},
        {"a grip sticking out of a 10-pixel status band", [](BackgroundInputs& in) { in.statusHeight = 10; }, false},
        {"no grip in a 2-pixel status band",
         [](BackgroundInputs& in) {
             in.statusHeight = 2;
             in.sizeGrip = false;
         },
         true},
        {"no status band: the client fill runs under the bottom border",
         [](BackgroundInputs& in) {
             in.statusHeight = 0;
             in.sizeGrip = false;
         },
         false},
        {"a caption band reaching into the top border", [](BackgroundInputs& in) { in.bannerHeight = 4; }, false},
        {"a tall caption band", [](BackgroundInputs& in) { in.bannerHeight = 250; }, true},
        {"narrower than both edges and a client area", [](BackgroundInputs& in) { in.width = 15; }, false},
        {"a translucent client fill", [](BackgroundInputs& in) { in.backFill = 0xFE000000; }, false},
        {"a banner height at the integer limit", [](BackgroundInputs& in) { in.bannerHeight = INT_MAX; }, false},
    };
    for (const Case& c : cases) {
        BackgroundInputs in = Usual();
        c.change(in);
        EXPECT_EQ(orvia::HasSeparateBands(in), c.separate) << c.what;
        // Only the colour differs from the case's inputs, so a refill is expected exactly where
        // the bands were reported separate.
        BackgroundInputs refilled = in;
        refilled.backFill = 0xFF000000;
        if (c.separate)
            EXPECT_EQ(orvia::PlanBackground(&in, refilled), BackgroundWork::RefillClient) << c.what;
        else
            EXPECT_EQ(orvia::PlanBackground(&in, refilled), BackgroundWork::Compose) << c.what;
    }
}

TEST(ClientInside, BetweenTheSideEdgesAndTheOutlinesTopAndBottomRows) {
    BackgroundInputs in = Usual();
    // The box runs from past the side edge (5) and the outline's top row (81) to x 507 and the
    // status top 382.
    EXPECT_EQ(orvia::ClientInside(in), (InkBox{5, 81, 507, 382}));
    in.statusHeight = 10;  // the grip sticks out of the status band
    EXPECT_TRUE(orvia::ClientInside(in).Empty());
    in = Usual();
    in.backFill = 0x80FFFFFF;  // what lies below shows through
    EXPECT_TRUE(orvia::ClientInside(in).Empty());
}

TEST(BandsOf, CaptionEndsBelowGlossAndFadesStatusStartsAtTheOutline) {
    BackgroundInputs in = Usual();
    // The caption ends at the larger of the 90-pixel gloss and the banner plus its 10-pixel bottom
    // fade: 120 + 10 = 130.
    EXPECT_EQ(orvia::BandsOf(in).captionEnd, 90) << "the 90-pixel gloss";
    EXPECT_EQ(orvia::BandsOf(in).statusTop, 411 - 26 - 3);
    in.bannerHeight = 120;
    in.statusHeight = -5;
    EXPECT_EQ(orvia::BandsOf(in).captionEnd, 130) << "the bottom fade";
    // A negative status height counts as none, so the status top falls to H - 3.
    EXPECT_EQ(orvia::BandsOf(in).statusTop, 411 - 3) << "no status band";
}

// Used as the right or bottom of an ink box that may reach anywhere below or to the right.
constexpr int kUnbounded = INT_MAX;

// Fills only the fields ItemInk reads; nId keeps its default unless a test sets it.
orvia::FrameItem Item(int kind, int left, int top, int width, int height, const char* text = "", HICON icon = nullptr) {
    orvia::FrameItem item;
    item.nKind = kind;
    item.nLeft = left;
    item.nTop = top;
    item.nWidth = width;
    item.nHeight = height;
    item.sText = text;
    item.hIcon = icon;
    return item;
}

// Close with its id is drawn at cell size, so its ink is its bounds. Without that id the same
// button is stretched and its ink grows one pixel on every side. A status text gains a one-pixel
// halo sideways and has no vertical bound.
TEST(ItemInk, CoversWhatEachKindDraws) {
    const HICON icon = reinterpret_cast<HICON>(0x1234);
    orvia::FrameItem close = Item(orvia::kItemCaptionButton, 467, 1, 40, 19);
    close.nId = orvia::kButtonClose;
    struct Case {
        const char* what;
        orvia::FrameItem item;
        InkBox expected;
    };
    // A 32-pixel icon centred on a 20-wide tab at 100 starts at 100 + (20 - 32) / 2 = 94. Negative
    // sizes are mirrored: the button at 386 with -27 x -19 covers 359 to 386 and 41 to 60 before
    // its one-pixel stretch.
    const Case cases[] = {
        {"a caption button drawn at its cell's size", close, {467, 1, 507, 20}},
        {"a caption button stretched from its cell",
         Item(orvia::kItemCaptionButton, 467, 1, 40, 19),
         {466, 0, 508, 21}},
        {"a status text: its halo a pixel to the sides, and lines that do not fit above and below",
         Item(orvia::kItemStatus, 5, 382, 492, 26, "x"),
         {4, INT_MIN, 498, kUnbounded}},
        {"an empty status text", Item(orvia::kItemStatus, 5, 382, 492, 26), {}},
        {"a status text in a box without width may lie anywhere",
         Item(orvia::kItemStatus, 5, 382, 0, 26, "x"),
         {INT_MIN, INT_MIN, kUnbounded, kUnbounded}},
        {"a tab without icon or title", Item(orvia::kItemPageTab, 5, 27, 60, 52), {5, 27, 65, 79}},
        {"a narrow tab's icon reaches out of it",
         Item(orvia::kItemPageTab, 100, 27, 20, 52, "", icon),
         {94, 27, 126, 79}},
        {"a short tab's icon hangs below it, its title's lines anywhere up and down",
         Item(orvia::kItemPageTab, 5, 27, 60, 10, "x", icon),
         {4, INT_MIN, 66, kUnbounded}},
        {"a tab at the end of the integer range",
         Item(orvia::kItemPageTab, INT_MAX - 10, 27, 60, 52),
         {INT_MAX - 10, 27, kUnbounded, 79}},
        {"a caption button of negative size, mirrored to the left of and above its place",
         Item(orvia::kItemCaptionButton, 386, 60, -27, -19),
         {358, 40, 387, 61}},
        {"a tab of negative size, mirrored likewise",
         Item(orvia::kItemPageTab, 200, 100, -60, -52),
         {140, 48, 200, 100}},
        {"a tab running left past the integer range",
         Item(orvia::kItemPageTab, INT_MIN + 10, 27, -60, 52),
         {INT_MIN, 27, INT_MIN + 10, 79}},
        {"another kind draws nothing", Item(5, 5, 5, 50, 50, "x"), {}},
    };
    for (const Case& c : cases) EXPECT_EQ(orvia::ItemInk(c.item), c.expected) << c.what;

    // A title's measured ink stands for its box.
    const InkBox measured{20, 390, 80, 402};
    EXPECT_EQ(orvia::ItemInk(Item(orvia::kItemStatus, 5, 382, 492, 26, "x"), measured), measured);
    EXPECT_EQ(orvia::ItemInk(Item(orvia::kItemStatus, 5, 382, 492, 26), measured), InkBox{}) << "no text, no ink";
    EXPECT_EQ(orvia::ItemInk(Item(orvia::kItemPageTab, 5, 27, 60, 52, "x"), InkBox{15, 64, 55, 78}),
              (InkBox{5, 27, 65, 79}));
}

// The box starts 3 pixels above and left of the title's origin (25, 6). It runs right to the
// buttons' edge or the width, and down to the origin plus the depth (9 + 37 = 46), or to the
// height when the depth is unknown. A right edge left of 25 leaves nothing.
TEST(TitleInk, RunsToTheButtonsOrTheEdgeAndDownItsDepth) {
    EXPECT_EQ(orvia::TitleInk(28, 9, 413, 37, 512, 411), (InkBox{25, 6, 413, 46}));
    EXPECT_EQ(orvia::TitleInk(28, 9, std::nullopt, 37, 512, 411), (InkBox{25, 6, 512, 46}));
    EXPECT_EQ(orvia::TitleInk(28, 9, 413, std::nullopt, 512, 411), (InkBox{25, 6, 413, 411})) << "depth unknown";
    EXPECT_EQ(orvia::TitleInk(28, 9, 600, 37, 512, 30), (InkBox{25, 6, 512, 30})) << "inside the surface";
    EXPECT_TRUE(orvia::TitleInk(28, 9, 20, 37, 512, 411).Empty()) << "clipped before it starts";
}

// Tabs and ordinary characters never break a line, but line feeds, carriage returns, form and
// vertical feeds, the next-line and line and paragraph separators, and other control characters
// may.
TEST(MayBreakLines, LineBreaksAndControlCharactersButNotTabs) {
    EXPECT_FALSE(orvia::MayBreakLines(L"TovrinV1.0"));
    EXPECT_FALSE(orvia::MayBreakLines(L"\x5feb\x9012\tquery"));
    for (const wchar_t* text : {L"a\nb", L"a\rb", L"a\x0b", L"\x0c", L"a\x85", L"a\x2028", L"a\x2029", L"\x01"})
        EXPECT_TRUE(orvia::MayBreakLines(text)) << static_cast<int>(text[1]);
}

// An element is chosen when its ink meets the damage, and its ink is then added, so whatever meets
// a chosen element is chosen too. Here the damage's rows 50 to 382 catch the title, the tab and
// the status text's row 381. Through the tab, the left strip also reaches the title.
TEST(ElementsToRedraw, WhatMeetsTheChangeAndWhatMeetsThat) {
    // A title over the client area's top, a button beside it, a tab that
    // overlaps the title, and a status text far below.
    const std::vector<InkBox> inks = {
        {25, 6, 413, 60},    // title
        {466, 0, 508, 21},   // button
        {4, 26, 66, 80},     // tab, overlapping the title
        {4, 381, 498, 409},  // status text
        {},                  // draws nothing
    };
    std::vector<InkBox> damage = {{3, 50, 509, 382}};  // the client area, up into the title's rows
    const std::vector<bool> chosen = orvia::ElementsToRedraw(inks, damage);
    EXPECT_EQ(chosen, (std::vector<bool>{true, false, true, true, false}));
    ASSERT_EQ(damage.size(), 4u) << "the change and the three chosen elements' ink";

    std::vector<InkBox> below = {{3, 100, 509, 300}};
    EXPECT_EQ(orvia::ElementsToRedraw(inks, below), (std::vector<bool>(5, false)));
    EXPECT_EQ(below.size(), 1u);

    // Through the tab only: the tab meets the change, the title meets the tab.
    std::vector<InkBox> left = {{0, 70, 5, 75}};
    EXPECT_EQ(orvia::ElementsToRedraw(inks, left), (std::vector<bool>{true, false, true, false, false}));
}

// Only an element whose coarse box meets the damage is asked for a tighter box, and only once. The
// decision and the copied ink both use that answer. The status text's 386..404 and the title's
// 6..30 both miss the client area, so nothing is chosen and the damage stays at one box.
TEST(ElementsToRedraw, AskForATighterBoxOnceBeforeChoosing) {
    const std::vector<InkBox> inks = {
        {4, 381, 498, 409},  // a status text's box, meeting the client area's last row
        {25, 6, 413, 411},   // a title whose depth is not known
        {5, 27, 65, 79},     // a tab
    };
    const std::vector<InkBox> tighter = {{20, 386, 90, 404}, {25, 6, 120, 30}, {5, 27, 65, 79}};
    std::vector<int> asked(inks.size(), 0);
    std::vector<InkBox> damage = {{3, 81, 509, 382}};
    const std::vector<bool> chosen = orvia::ElementsToRedraw(inks, damage, [&](std::size_t i) {
        ++asked[i];
        return tighter[i];
    });
    EXPECT_EQ(chosen, (std::vector<bool>{false, false, false})) << "none of them reaches the client area";
    EXPECT_EQ(asked, (std::vector<int>{1, 1, 0})) << "the tab never met the change";
    EXPECT_EQ(damage.size(), 1u);

    std::vector<InkBox> status = {{30, 395, 40, 397}};
    EXPECT_EQ(orvia::ElementsToRedraw(inks, status, [&](std::size_t i) { return tighter[i]; }),
              (std::vector<bool>{true, false, false}));
    ASSERT_EQ(status.size(), 2u);
    EXPECT_EQ(status[1], tighter[0]) << "what is copied is the tighter box";
}

// The rectangle's width and height reach the far line, so the top and bottom rows are 507 + 1 =
// 508 long, at y 80 and 80 + 302 = 382. The sides fill only the 301 rows between them, so corners
// are not drawn twice.
TEST(OutlineLines, TheRectanglesFourSidesEachPixelOnce) {
    const auto lines = orvia::OutlineLines({2, 80, 507, 302});
    ASSERT_TRUE(lines);
    const std::array<orvia::DrawRect, 4> expected{{
        {2, 80, 508, 1},
        {2, 382, 508, 1},
        {2, 81, 1, 301},
        {509, 81, 1, 301},
    }};
    EXPECT_EQ(*lines, expected);
    // Degenerate rectangles give no lines at all rather than partial ones.
    EXPECT_FALSE(orvia::OutlineLines({2, 80, 0, 302})) << "no width";
    EXPECT_FALSE(orvia::OutlineLines({2, 80, 10, 1})) << "top and bottom would meet";
    EXPECT_FALSE(orvia::OutlineLines({2, 80, 10, -3})) << "upside down";
}

// Four strips cover the window around the fill: everything above row 81, a 3-pixel column on each
// side (the right one from 3 + 506 = 509), and everything from 81 + 300 = 381 down. An empty,
// negative or out-of-window fill leaves the whole window as one rectangle.
TEST(BaseFillAround, TheWindowButTheClientFill) {
    using orvia::DrawRect;
    EXPECT_EQ(orvia::BaseFillAround(512, 411, {3, 81, 506, 300}),
              (std::vector<DrawRect>{{0, 0, 512, 81}, {0, 81, 3, 300}, {509, 81, 3, 300}, {0, 381, 512, 30}}));
    const std::vector<DrawRect> whole{{0, 0, 512, 411}};
    EXPECT_EQ(orvia::BaseFillAround(512, 411, {3, 81, 506, 0}), whole) << "no client fill";
    EXPECT_EQ(orvia::BaseFillAround(512, 411, {3, 81, 506, -40}), whole) << "a negative one";
    EXPECT_EQ(orvia::BaseFillAround(512, 411, {3, 81, 600, 300}), whole) << "one reaching out of the window";
    EXPECT_EQ(orvia::BaseFillAround(6, 411, {3, 81, 0, 300}), (std::vector<DrawRect>{{0, 0, 6, 411}}));
}

}  // namespace
