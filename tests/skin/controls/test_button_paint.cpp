// Skinned buttons as they appear: pixels read back from the screen after the
// button's own repaint, and the drawing calls recorded in a metafile.
#include <memory>
#include <vector>

#include "tests/skin/controls/controls_fixture.h"

namespace {

using namespace controls_test;
using orvia::g_theme;

constexpr COLORREF kMagenta = RGB(255, 0, 255);

// Each test gets a fresh host window, created only after the base fixture's SetUp has run; the
// buttons are placed inside it and destroyed by the tests themselves.
class ButtonPaint : public ControlsTest {
protected:
    void SetUp() override {
        ControlsTest::SetUp();
        host_ = std::make_unique<harness::TestWindow>(HostOptions());
    }

    // A skinned button in the host, in draw state `drawState`.
    HWND Skinned(DWORD style, const wchar_t* text, int width, int height, int drawState = orvia::kDrawNormal,
                 LONG_PTR check = 0, bool enabled = true) {
        // The button sits at (10, 10) in the host. Skinning runs over the host's children only
        // after the button exists. The properties are set after that, so the values set here are
        // the ones the painter reads.
        HWND button = AddButton(*host_, style, text, 10, 10, width, height);
        orvia::SkinChildControls(*host_);
        orvia::SetProperty(button, orvia::prop::kDrawState, drawState);
        orvia::SetProperty(button, orvia::prop::kCheck, check);
        // Disabling is separate from the draw-state property. The cases below set both, to check
        // that disabled takes priority over hover and pressed.
        EnableWindow(button, enabled);
        return button;
    }

    // The pixels of such a button, which is gone again afterwards.
    harness::Pixels PaintedOnce(DWORD style, const wchar_t* text, int width, int height) {
        // The button is destroyed before returning, so a later call paints in the same spot
        // without overlap. That lets a labelled and a blank button of the same size be compared
        // pixel for pixel.
        HWND button = Skinned(style, text, width, height);
        harness::Pixels pixels = Repainted(button);
        DestroyWindow(button);
        return pixels;
    }

    std::unique_ptr<harness::TestWindow> host_;
};

// An off-screen bitmap of the given size, filled with green first. Any pixel a painter leaves
// alone then reads back as green rather than as uninitialised memory.
struct MemorySurface {
    MemorySurface(int width, int height) {
        HDC screen = GetDC(nullptr);
        dc = CreateCompatibleDC(screen);
        bitmap = CreateCompatibleBitmap(screen, width, height);
        ReleaseDC(nullptr, screen);
        // The default bitmap is kept here because the destructor must select it back before
        // deleting ours; GDI will not delete a bitmap that is still selected into a DC.
        previous = SelectObject(dc, bitmap);
        RECT all{0, 0, width, height};
        HBRUSH green = CreateSolidBrush(RGB(0, 200, 0));
        FillRect(dc, &all, green);
        DeleteObject(green);
        this->width = width;
        this->height = height;
    }
    ~MemorySurface() {
        SelectObject(dc, previous);
        DeleteObject(bitmap);
        DeleteDC(dc);
    }
    harness::Pixels Read() const { return harness::Pixels::FromDC(dc, 0, 0, width, height); }
    HDC dc;
    HBITMAP bitmap;
    HGDIOBJ previous;
    int width, height;
};

// Cells are 40×23 at x = 0, 40, 80 and 120 on the sheet's top row, the same size as the button, so
// the painting must equal the cell with no stretch. The cases fix the mapping: disabled always
// gives 120; a checked push-like box gives 80 even while hovered; a plain push button ignores its
// check value.
TEST_F(ButtonPaint, PushButtonOfCellSizeIsAnExactCopyOfItsCell) {
    struct Case {
        const char* name;
        DWORD style;
        LONG_PTR check;
        bool enabled;
        int drawState;
        int cellX;
    };
    const Case cases[] = {
        {"normal", BS_PUSHBUTTON, 0, true, orvia::kDrawNormal, 0},
        {"hover", BS_PUSHBUTTON, 0, true, orvia::kDrawHover, 40},
        {"pressed", BS_PUSHBUTTON, 0, true, orvia::kDrawPressed, 80},
        {"disabled", BS_PUSHBUTTON, 0, false, orvia::kDrawNormal, 120},
        {"disabled beats hover", BS_PUSHBUTTON, 0, false, orvia::kDrawHover, 120},
        {"disabled beats pressed", BS_PUSHBUTTON, 0, false, orvia::kDrawPressed, 120},
        {"a checked push button looks like any other", BS_PUSHBUTTON, 1, true, orvia::kDrawNormal, 0},
        {"push-like check box, checked, looks pressed", BS_AUTOCHECKBOX | BS_PUSHLIKE, 1, true, orvia::kDrawHover, 80},
        {"push-like radio button, unchecked, hover", BS_AUTORADIOBUTTON | BS_PUSHLIKE, 0, true, orvia::kDrawHover, 40},
        {"push-like, checked and disabled", BS_AUTOCHECKBOX | BS_PUSHLIKE, 1, false, orvia::kDrawNormal, 120},
    };
    for (const Case& c : cases) {
        HWND button = Skinned(c.style, L"", 40, 23, c.drawState, c.check, c.enabled);
        EXPECT_EQ(CompareBlock(Repainted(button), 0, 0, SpriteCell(c.cellX, 0, 40, 23), 0, 0, 40, 23), "") << c.name;
        DestroyWindow(button);
    }
}

TEST_F(ButtonPaint, WiderAndTallerButtonKeepsFivePixelBordersAndStretchesTheRest) {
    for (int cellX : {0, 80}) {
        // Only the normal cell (x 0) and the pressed cell (x 80) are tried here.
        HWND button = Skinned(BS_PUSHBUTTON, L"", 80, 30, cellX == 0 ? orvia::kDrawNormal : orvia::kDrawPressed);
        const harness::Pixels painted = Repainted(button);
        const harness::Pixels cell = SpriteCell(cellX, 0, 40, 23);
        // The cell's rows do not change between its side borders, so one
        // column stands for the whole stretched middle.
        for (int y = 0; y < 23; ++y)
            ASSERT_TRUE(cell.AllEqual(5, y, 30, 1, cell.At(5, y))) << "sprite row " << y << " is not uniform";

        EXPECT_EQ(CompareBlock(painted, 0, 0, cell, 0, 0, 5, 5), "") << "top-left corner";
        // The right corners start at 80 − 5 = 75 on the button and at 40 − 5 = 35 in the cell. The
        // bottom corners start at row 30 − 5 = 25 on the button and at row 23 − 5 = 18 in the
        // cell.
        EXPECT_EQ(CompareBlock(painted, 75, 0, cell, 35, 0, 5, 5), "") << "top-right corner";
        EXPECT_EQ(CompareBlock(painted, 0, 25, cell, 0, 18, 5, 5), "") << "bottom-left corner";
        EXPECT_EQ(CompareBlock(painted, 75, 25, cell, 35, 18, 5, 5), "") << "bottom-right corner";

        // Every painted row is one row of the cell: its 5-pixel sides 1:1 and
        // its middle widened.  Top and bottom borders keep their 5 rows; the
        // 13 middle rows of the cell stretch over 20, in order, first to last.
        auto rowMatches = [&](int y, int sourceRow) {
            return CompareBlock(painted, 0, y, cell, 0, sourceRow, 5, 1).empty() &&
                   CompareBlock(painted, 75, y, cell, 35, sourceRow, 5, 1).empty() &&
                   painted.AllEqual(5, y, 70, 1, cell.At(20, sourceRow));
        };
        for (int y = 0; y < 5; ++y) EXPECT_TRUE(rowMatches(y, y)) << "top border row " << y;
        // Bottom border rows 25..29 come from cell rows 18..22, an offset of 30 − 23 = 7.
        for (int y = 25; y < 30; ++y) EXPECT_TRUE(rowMatches(y, y - 7)) << "bottom border row " << y;
        // `source` only moves forward: each painted middle row must match the current cell row or
        // a later one. That accepts any stretch that repeats rows in order and rejects rows shown
        // out of order or skipped past 17.
        int source = 5;
        for (int y = 5; y < 25; ++y) {
            while (source <= 17 && !rowMatches(y, source)) ++source;
            ASSERT_LE(source, 17) << "row " << y << " is no middle row of the cell at or after the previous one";
            if (y == 5) {
                EXPECT_EQ(source, 5) << "the first middle row of the cell starts the stretch";
            }
        }
        EXPECT_EQ(source, 17) << "the last middle row of the cell ends the stretch";
        DestroyWindow(button);
    }
}

// Box cells are 15×15, at y 25 for check boxes and y 40 for radio buttons, with x stepping by 15
// per state. Magenta pixels in a cell must show the theme background. The other 45×20 and 15×5
// areas of the 60×20 button must be pure background, since the label is empty.
TEST_F(ButtonPaint, CheckBoxesAndRadioButtonsShowTheirCellOverTheBackground) {
    struct Case {
        const char* name;
        DWORD style;
        LONG_PTR check;
        bool enabled;
        int drawState;
        int cellX, cellY;
    };
    const Case cases[] = {
        {"check box", BS_AUTOCHECKBOX, 0, true, orvia::kDrawNormal, 0, 25},
        {"check box, hover", BS_CHECKBOX, 0, true, orvia::kDrawHover, 15, 25},
        {"check box, checked and pressed", BS_AUTOCHECKBOX, 1, true, orvia::kDrawPressed, 90, 25},
        {"check box, checked and disabled", BS_AUTOCHECKBOX, 1, false, orvia::kDrawHover, 105, 25},
        {"check box, disabled beats pressed", BS_3STATE, 0, false, orvia::kDrawPressed, 45, 25},
        {"radio button, selected", BS_AUTORADIOBUTTON, 1, true, orvia::kDrawNormal, 60, 40},
        {"radio button, hover", BS_RADIOBUTTON, 0, true, orvia::kDrawHover, 15, 40},
        {"radio button, selected and disabled", BS_AUTORADIOBUTTON, 1, false, orvia::kDrawNormal, 105, 40},
    };
    // The 160×55 block read from the sheet's origin covers every cell that the case table refers
    // to.
    const harness::Pixels sprite = SpriteCell(0, 0, 160, 55);
    for (const Case& c : cases) {
        HWND button = Skinned(c.style, L"", 60, 20, c.drawState, c.check, c.enabled);
        const harness::Pixels painted = Repainted(button);
        for (int y = 0; y < 15; ++y)
            for (int x = 0; x < 15; ++x) {
                const COLORREF source = sprite.At(c.cellX + x, c.cellY + y);
                // For example, a magenta sheet pixel at (x + 0, y + 25) in the first case is
                // expected as the theme's back colour, not as magenta.
                const COLORREF expected = source == kMagenta ? g_theme->backColor : source;
                ASSERT_EQ(painted.At(x, y), expected) << c.name << " at (" << x << ", " << y << ")";
            }
        EXPECT_TRUE(painted.AllEqual(15, 0, 45, 20, g_theme->backColor)) << c.name << ": right of the box";
        EXPECT_TRUE(painted.AllEqual(0, 15, 15, 5, g_theme->backColor)) << c.name << ": below the box";
        DestroyWindow(button);
    }
}

// The sprite sheet's pixel as it shows on the button: its transparent key
// lets the background through.
COLORREF Composed(const harness::Pixels& sprite, int x, int y) {
    const COLORREF source = sprite.At(x, y);
    return source == kMagenta ? g_theme->backColor : source;
}

TEST_F(ButtonPaint, ThirdStateOfACheckBoxShowsItsCheckMarkDimmed) {
    struct Case {
        const char* name;
        bool enabled;
        int drawState;
        int offset;  // cell widths from the unchecked normal cell
    };
    // The unchecked cell for a case is at 15 × offset and the checked one at 60 + 15 × offset,
    // both on row 25. For hover that is x 15 and x 75, the same cells the check-state table at the
    // end gives.
    const Case cases[] = {{"normal", true, orvia::kDrawNormal, 0},
                          {"hover", true, orvia::kDrawHover, 1},
                          {"pressed", true, orvia::kDrawPressed, 2},
                          {"disabled", false, orvia::kDrawHover, 3}};
    const harness::Pixels sprite = SpriteCell(0, 0, 160, 55);
    for (const Case& c : cases) {
        // Both three-state styles get check value BST_INDETERMINATE, and each must show the same
        // dimmed mark.
        for (DWORD style : {static_cast<DWORD>(BS_AUTO3STATE), static_cast<DWORD>(BS_3STATE)}) {
            HWND button = Skinned(style, L"", 60, 20, c.drawState, BST_INDETERMINATE, c.enabled);
            const harness::Pixels painted = Repainted(button);
            int mark = 0;
            for (int y = 0; y < 15; ++y)
                for (int x = 0; x < 15; ++x) {
                    const COLORREF empty = Composed(sprite, 15 * c.offset + x, 25 + y);
                    const COLORREF checked = Composed(sprite, 60 + 15 * c.offset + x, 25 + y);
                    const COLORREF got = painted.At(x, y);
                    // Where the unchecked and checked cells agree, the pixel is part of the box
                    // and must be copied unchanged. Only pixels that differ belong to the mark.
                    if (empty == checked) {
                        ASSERT_EQ(got, empty) << c.name << ": the box at (" << x << ", " << y << ")";
                        continue;
                    }
                    ++mark;
                    // Each channel is the truncated mean of the two cells. For example, 255 and 0
                    // give 127, and the drawn pixel may differ by up to 2 in total distance.
                    const COLORREF halfway =
                        RGB((GetRValue(empty) + GetRValue(checked)) / 2, (GetGValue(empty) + GetGValue(checked)) / 2,
                            (GetBValue(empty) + GetBValue(checked)) / 2);
                    ASSERT_LE(harness::ColorDistance(got, halfway), 2)
                        << c.name << ": the mark at (" << x << ", " << y << ")";
                }
            // More than 10 mark pixels must be seen; if the two cells barely differed, the
            // blending check above would test almost nothing.
            EXPECT_GT(mark, 10) << c.name << ": the third state differs from both others";
            DestroyWindow(button);
        }
    }
}

// The default button is the plain cell with a one-pixel black frame over its outermost ring. Only
// the inner 38×21 block, starting at (1, 1), is compared with the cell.
TEST_F(ButtonPaint, DefaultPushButtonHasADarkOutline) {
    struct Case {
        const char* name;
        bool enabled;
        int drawState;
        int cellX;
    };
    const Case cases[] = {{"normal", true, orvia::kDrawNormal, 0},
                          {"hover", true, orvia::kDrawHover, 40},
                          {"pressed", true, orvia::kDrawPressed, 80},
                          {"disabled", false, orvia::kDrawNormal, 120}};
    for (const Case& c : cases) {
        HWND button = Skinned(BS_DEFPUSHBUTTON, L"", 40, 23, c.drawState, 0, c.enabled);
        const harness::Pixels painted = Repainted(button);
        EXPECT_EQ(CompareBlock(painted, 1, 1, SpriteCell(c.cellX, 0, 40, 23), 1, 1, 38, 21), "") << c.name;
        EXPECT_TRUE(painted.AllEqual(0, 0, 40, 1, RGB(0, 0, 0))) << c.name << ": top";
        EXPECT_TRUE(painted.AllEqual(0, 22, 40, 1, RGB(0, 0, 0))) << c.name << ": bottom";
        EXPECT_TRUE(painted.AllEqual(0, 0, 1, 23, RGB(0, 0, 0))) << c.name << ": left";
        EXPECT_TRUE(painted.AllEqual(39, 0, 1, 23, RGB(0, 0, 0))) << c.name << ": right";
        DestroyWindow(button);
    }
}

TEST_F(ButtonPaint, PushButtonTextIsCentredInBlack) {
    const harness::Pixels small = PaintedOnce(BS_PUSHBUTTON, L"OK", 40, 23);
    const harness::Pixels smallBlank = PaintedOnce(BS_PUSHBUTTON, L"", 40, 23);
    const harness::Pixels large = PaintedOnce(BS_PUSHBUTTON, L"OK", 80, 30);
    const harness::Pixels largeBlank = PaintedOnce(BS_PUSHBUTTON, L"", 80, 30);
    // InkOf compares the labelled painting with the blank one of the same size, so only pixels the
    // label changed count as ink.
    const Ink a = InkOf(small, smallBlank);
    const Ink b = InkOf(large, largeBlank);
    ASSERT_TRUE(a.any && b.any);
    // Centred: 40 more pixels of width move the label by 20, 7 more of height by 3 or 4.
    EXPECT_NEAR(b.left - a.left, 20, 1);
    EXPECT_NEAR(b.top - a.top, 3.5, 1);
    EXPECT_EQ(b.right - b.left, a.right - a.left);
    // On the 40×23 button, the centre column is (0 + 39) / 2 = 19.5 and the centre row is (0 + 22)
    // / 2 = 11. The ink bounds are inclusive, so they are averaged the same way.
    EXPECT_NEAR((a.left + a.right) / 2.0, 19.5, 2);
    EXPECT_NEAR((a.top + a.bottom) / 2.0, 11, 2);
    bool black = false;
    for (int y = a.top; y <= a.bottom; ++y)
        for (int x = a.left; x <= a.right; ++x) black = black || (a.mask[y][x] && small.At(x, y) == RGB(0, 0, 0));
    EXPECT_TRUE(black) << "the label is drawn in black";
}

TEST_F(ButtonPaint, TooLongTextEndsInAnEllipsisOnOneLine) {
    TEXTMETRICW metrics{};
    HDC screen = GetDC(nullptr);
    // The theme's control font is selected into the screen DC only long enough to read its
    // metrics, and the previous object is put back before the DC is released.
    HGDIOBJ old = SelectObject(screen, g_theme->defaultControlFont);
    GetTextMetricsW(screen, &metrics);
    SelectObject(screen, old);
    ReleaseDC(nullptr, screen);
    // The control font is fixed-pitch, and which face the system gives for it
    // varies. A width that is a whole number of cells would let a cut label
    // fill it edge to edge; three pixels more leaves room on both sides.
    ASSERT_GT(metrics.tmAveCharWidth, 0);
    // For example, an average character width of 8 gives a button 83 pixels wide.
    const int width = 10 * metrics.tmAveCharWidth + 3;
    const harness::Pixels painted = PaintedOnce(BS_PUSHBUTTON, L"A label far too long for it", width, 23);
    const harness::Pixels blank = PaintedOnce(BS_PUSHBUTTON, L"", width, 23);
    const Ink ink = InkOf(painted, blank);
    ASSERT_TRUE(ink.any);
    // Cut to fit: the label leaves both side borders untouched...
    EXPECT_GE(ink.left, 1);
    // `right` is inclusive, so width − 2 keeps the last column (width − 1) free of ink, just as
    // left ≥ 1 keeps column 0 free.
    EXPECT_LE(ink.right, width - 2);
    // ...on a single line, no taller than the font...
    EXPECT_LE(ink.bottom - ink.top + 1, metrics.tmHeight);
    // ...and ending in three dots: small marks side by side on the same rows.
    const std::vector<InkRun> runs = InkRuns(ink);
    ASSERT_GE(runs.size(), 4u);
    // The last three ink runs are the dots. Right − left ≤ 2 allows each to be at most 3 pixels
    // wide and tall, and all three must start on the same row as the final one.
    for (std::size_t i = runs.size() - 3; i < runs.size(); ++i) {
        EXPECT_LE(runs[i].right - runs[i].left, 2) << "mark " << i;
        EXPECT_LE(runs[i].bottom - runs[i].top, 2) << "mark " << i;
        EXPECT_EQ(runs[i].top, runs.back().top) << "mark " << i;
    }
    // The run before the dots must start higher than they do; otherwise nothing shows the dots
    // follow letters.
    EXPECT_LT(runs[runs.size() - 4].top, runs.back().top) << "the dots follow taller letters";
}

TEST_F(ButtonPaint, ChineseLabelIsDrawnAsItsOwnCharactersOnANonChineseSystem) {
    // The tests run with ANSI code page 1252, where these characters do not
    // exist: read as 8-bit text they would all become question marks.
    ASSERT_NE(GetACP(), 936u);
    // A font built from a wide-character face name, with DEFAULT_CHARSET, is handed to each
    // button. The test relies on it to draw the characters.
    HFONT font = CreateFontW(-14, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, DEFAULT_CHARSET, 0, 0, 0, 0,
                             L"WenQuanYi Zen Hei");
    auto paint = [&](const wchar_t* text) {
        HWND button = Skinned(BS_PUSHBUTTON, text, 90, 23);
        // The font is sent with redraw FALSE. The explicit Repainted call that follows is what
        // paints.
        SendMessageW(button, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
        harness::Pixels pixels = Repainted(button);
        DestroyWindow(button);
        return pixels;
    };
    const harness::Pixels chinese = paint(L"\u5feb\u9012\u67e5\u8be2");  // 快递查询
    const harness::Pixels questionMarks = paint(L"????");
    const harness::Pixels blank = paint(L"");
    EXPECT_TRUE(InkOf(chinese, blank).any);
    EXPECT_NE(CompareBlock(chinese, 0, 0, questionMarks, 0, 0, 90, 23), "");
    // The font is deleted only after every button that used it has been destroyed inside `paint`.
    DeleteObject(font);
}

TEST_F(ButtonPaint, CheckBoxTextStartsRightOfTheBoxAndIsCentredVertically) {
    const harness::Pixels painted = PaintedOnce(BS_AUTOCHECKBOX, L"Tick", 80, 23);
    const harness::Pixels blank = PaintedOnce(BS_AUTOCHECKBOX, L"", 80, 23);
    const Ink ink = InkOf(painted, blank);
    ASSERT_TRUE(ink.any);
    // The 15-pixel box takes columns 0..14, so the label must begin 1 to 3 pixels past it.
    EXPECT_GE(ink.left, 16);
    EXPECT_LE(ink.left, 18) << "left-aligned next to the box";
    EXPECT_NEAR((ink.top + ink.bottom) / 2.0, 11, 2);
}

TEST_F(ButtonPaint, FocusCueFollowsTheOwnerDrawState) {
    for (DWORD style : {static_cast<DWORD>(BS_PUSHBUTTON), static_cast<DWORD>(BS_AUTOCHECKBOX)}) {
        HWND button = Skinned(style, L"Go", 60, 23);
        // WM_DRAWITEM is sent to the host, not the button. Each call gets a fresh green surface,
        // so the three paintings do not overlap, and the host must report that it handled the
        // message.
        auto paint = [&](UINT itemState) {
            MemorySurface surface(60, 23);
            DRAWITEMSTRUCT item{};
            item.CtlType = ODT_BUTTON;
            item.itemAction = ODA_DRAWENTIRE;
            item.itemState = itemState;
            item.hwndItem = button;
            item.hDC = surface.dc;
            GetClientRect(button, &item.rcItem);
            EXPECT_EQ(SendMessageW(*host_, WM_DRAWITEM, 0, reinterpret_cast<LPARAM>(&item)), TRUE);
            return surface.Read();
        };
        const harness::Pixels plain = paint(0);
        const harness::Pixels focused = paint(ODS_FOCUS);
        // ODS_NOFOCUSRECT suppresses the cue even though ODS_FOCUS is set, so this painting must
        // equal the unfocused one.
        const harness::Pixels cuesHidden = paint(ODS_FOCUS | ODS_NOFOCUSRECT);
        EXPECT_EQ(CompareBlock(cuesHidden, 0, 0, plain, 0, 0, 60, 23), "") << "style " << style;
        const Ink cue = InkOf(focused, plain);
        ASSERT_TRUE(cue.any) << "style " << style;
        if (style == BS_PUSHBUTTON) {
            // A dotted frame 3 pixels inside the edge, nothing elsewhere.
            EXPECT_EQ(cue.left, 3);
            EXPECT_EQ(cue.top, 3);
            // Three pixels in from each edge of 60×23: right 60 − 1 − 3 = 56 and bottom 23 − 1 − 3
            // = 19.
            EXPECT_EQ(cue.right, 56);
            EXPECT_EQ(cue.bottom, 19);
            // The centre pixel, at row 11 and column 30, must be unchanged, so the cue is a frame
            // and not a filled block.
            EXPECT_FALSE(cue.mask[11][30]);
        } else {
            EXPECT_GE(cue.left, 15) << "the cue surrounds the text, not the box";
        }
        DestroyWindow(button);
    }
}

// --- Drawing calls, recorded in an enhanced metafile ---------------------------

struct Copy {
    DWORD type;
    RECT destination;  // x, y, width, height
    RECT source;       // x, y, width, height (width and height 0 for BitBlt)
    bool operator==(const Copy& o) const {
        return type == o.type && EqualRect(&destination, &o.destination) && EqualRect(&source, &o.source);
    }
};

// Printing a Copy lets gtest show readable lists when the comparison in the tests fails.
std::ostream& operator<<(std::ostream& out, const Copy& c) {
    return out << (c.type == EMR_BITBLT ? "BitBlt" : c.type == EMR_STRETCHBLT ? "StretchBlt" : "other") << " ("
               << c.destination.left << ", " << c.destination.top << ", " << c.destination.right << ", "
               << c.destination.bottom << ") <- (" << c.source.left << ", " << c.source.top << ", "
               << c.source.right << ", " << c.source.bottom << ")";
}

// Header and end-of-file records frame every metafile and are skipped. Any other record type is
// kept with empty rectangles, so an unexpected call such as a fill or text output makes the
// expected list fail. Returning 1 continues the enumeration.
int CALLBACK CollectRecord(HDC, HANDLETABLE*, const ENHMETARECORD* record, int, LPARAM context) {
    auto& copies = *reinterpret_cast<std::vector<Copy>*>(context);
    if (record->iType == EMR_HEADER || record->iType == EMR_EOF) return 1;
    if (record->iType == EMR_BITBLT) {
        const auto* b = reinterpret_cast<const EMRBITBLT*>(record);
        copies.push_back({EMR_BITBLT, {b->xDest, b->yDest, b->cxDest, b->cyDest}, {b->xSrc, b->ySrc, 0, 0}});
    } else if (record->iType == EMR_STRETCHBLT) {
        const auto* s = reinterpret_cast<const EMRSTRETCHBLT*>(record);
        copies.push_back({EMR_STRETCHBLT, {s->xDest, s->yDest, s->cxDest, s->cyDest},
                          {s->xSrc, s->ySrc, s->cxSrc, s->cySrc}});
    } else {
        copies.push_back({record->iType, {}, {}});
    }
    return 1;
}

template <typename Draw>
std::vector<Copy> Recorded(Draw draw) {
    // A memory-based metafile with no reference DC uses the display as its reference. Every GDI
    // call the `draw` callback makes becomes a record.
    HDC metafile = CreateEnhMetaFileW(nullptr, nullptr, nullptr, nullptr);
    draw(metafile);
    HENHMETAFILE handle = CloseEnhMetaFile(metafile);
    std::vector<Copy> copies;
    // No target DC is given, so the records are only walked and collected, never played back.
    EnumEnhMetaFile(nullptr, handle, CollectRecord, &copies, nullptr);
    DeleteEnhMetaFile(handle);
    return copies;
}

TEST(NineGrid, CopiesNinePartsInRowOrder) {
    // Corners are copied 1:1 with BitBlt and edges and centre with StretchBlt, in row order: the
    // top three, the middle three, then the bottom three.
    constexpr DWORD B = EMR_BITBLT, S = EMR_STRETCHBLT;
    struct Case {
        RECT destination, outer, inner;
        std::vector<Copy> expected;
    };
    const Case cases[] = {
        {{0, 0, 80, 30}, {0, 0, 40, 23}, {5, 5, 35, 18},
         {{B, {0, 0, 5, 5}, {0, 0, 0, 0}},
          {S, {5, 0, 70, 5}, {5, 0, 30, 5}},
          {B, {75, 0, 5, 5}, {35, 0, 0, 0}},
          {S, {0, 5, 5, 20}, {0, 5, 5, 13}},
          {S, {5, 5, 70, 20}, {5, 5, 30, 13}},
          {S, {75, 5, 5, 20}, {35, 5, 5, 13}},
          {B, {0, 25, 5, 5}, {0, 18, 0, 0}},
          {S, {5, 25, 70, 5}, {5, 18, 30, 5}},
          {B, {75, 25, 5, 5}, {35, 18, 0, 0}}}},
        // Away from the origin, from the hover cell, with uneven borders.
        {{10, 20, 110, 60}, {40, 0, 80, 23}, {42, 3, 76, 19},
         {{B, {10, 20, 2, 3}, {40, 0, 0, 0}},
          {S, {12, 20, 94, 3}, {42, 0, 34, 3}},
          {B, {106, 20, 4, 3}, {76, 0, 0, 0}},
          {S, {10, 23, 2, 33}, {40, 3, 2, 16}},
          {S, {12, 23, 94, 33}, {42, 3, 34, 16}},
          {S, {106, 23, 4, 33}, {76, 3, 4, 16}},
          {B, {10, 56, 2, 4}, {40, 19, 0, 0}},
          {S, {12, 56, 94, 4}, {42, 19, 34, 4}},
          {B, {106, 56, 4, 4}, {76, 19, 0, 0}}}},
    };
    for (const Case& c : cases) {
        const auto copies = Recorded([&](HDC dc) { orvia::DrawNineGrid(dc, c.destination, c.outer, c.inner); });
        EXPECT_EQ(copies, c.expected);
    }
}

TEST(NineGrid, DestinationSmallerThanTheBordersLetsLaterCornersWin) {
    MemorySurface surface(8, 8);
    // An 8×8 target is smaller than two 5-pixel borders, so each corner is 5×5 at 0 or 8 − 5 = 3
    // and they overlap. The later corners overwrite the earlier ones.
    orvia::DrawNineGrid(surface.dc, {0, 0, 8, 8}, {0, 0, 40, 23}, {5, 5, 35, 18});
    const harness::Pixels painted = surface.Read();
    const harness::Pixels cell = SpriteCell(0, 0, 40, 23);
    EXPECT_EQ(CompareBlock(painted, 0, 0, cell, 0, 0, 3, 3), "") << "top-left";
    // Columns 3..7 of the top rows come from the top-right corner. Only rows 0..2 survive, because
    // the bottom corners drawn later cover rows 3..7.
    EXPECT_EQ(CompareBlock(painted, 3, 0, cell, 35, 0, 5, 3), "") << "top-right";
    EXPECT_EQ(CompareBlock(painted, 0, 3, cell, 0, 18, 3, 5), "") << "bottom-left";
    EXPECT_EQ(CompareBlock(painted, 3, 3, cell, 35, 18, 5, 5), "") << "bottom-right";
}

TEST_F(ButtonPaint, EachPaintCopiesToTheTargetOnce) {
    for (DWORD style : {static_cast<DWORD>(BS_PUSHBUTTON), static_cast<DWORD>(BS_AUTORADIOBUTTON)}) {
        HWND button = Skinned(style, L"Label", 80, 30, orvia::kDrawHover);
        // With a label and hover state, the target must still receive exactly one full-size BitBlt
        // and no other record. Whatever the painter composes, the text included, reaches the DC in
        // that single copy.
        const auto copies = Recorded([&](HDC dc) { orvia::PaintSkinnedButton(button, dc); });
        const std::vector<Copy> expected = {{EMR_BITBLT, {0, 0, 80, 30}, {0, 0, 0, 0}}};
        EXPECT_EQ(copies, expected) << "style " << style;
        DestroyWindow(button);
    }
}

TEST_F(ButtonPaint, NothingIsDrawnWithoutAWindowADCOrTheTheme) {
    HWND button = Skinned(BS_PUSHBUTTON, L"OK", 40, 23);
    MemorySurface surface(40, 23);
    const harness::Pixels before = surface.Read();
    orvia::PaintSkinnedButton(nullptr, surface.dc);
    // An arbitrary handle value that is not a window must be rejected just like a null one.
    orvia::PaintSkinnedButton(reinterpret_cast<HWND>(0x4321), surface.dc);
    orvia::PaintSkinnedButton(button, nullptr);
    orvia::DrawNineGrid(nullptr, {0, 0, 40, 23}, {0, 0, 40, 23}, {5, 5, 35, 18});
    orvia::OrviaTheme* theme = g_theme;
    // The global theme is cleared only around the two calls and restored before any check. The
    // fixture's later tests then see it intact, even when the comparison fails.
    g_theme = nullptr;
    orvia::PaintSkinnedButton(button, surface.dc);
    orvia::DrawNineGrid(surface.dc, {0, 0, 40, 23}, {0, 0, 40, 23}, {5, 5, 35, 18});
    g_theme = theme;
    EXPECT_EQ(CompareBlock(surface.Read(), 0, 0, before, 0, 0, 40, 23), "");
    // With the theme back the same call paints.
    orvia::PaintSkinnedButton(button, surface.dc);
    EXPECT_NE(CompareBlock(surface.Read(), 0, 0, before, 0, 0, 40, 23), "");
}

// A check box in its third state (check 2) gets its unchecked cell here; the
// painter draws the dimmed mark over it.
TEST(SpriteCells, ChosenByTypeCheckStateAndDrawState) {
    struct Case {
        int type;
        LONG_PTR check;
        bool enabled;
        int drawState;
        bool pushLike;
        int x, y, width, height;
    };
    // Type 5 gives 40×23 cells on the top row. Types 6 and 7 give 15×15 cells on rows 25 and 40. A
    // draw state of 7 falls back to the x 0 cell. Check value 2 with push-like gives x 0, and for
    // type 7 it also gives the unchecked cell at x 0.
    const Case cases[] = {
        {5, 0, true, 0, false, 0, 0, 40, 23},   {5, 0, true, 1, false, 40, 0, 40, 23},
        {5, 1, true, 2, false, 80, 0, 40, 23},  {5, 0, false, 2, false, 120, 0, 40, 23},
        {5, 1, true, 0, true, 80, 0, 40, 23},   {5, 2, true, 0, true, 0, 0, 40, 23},
        {5, 0, true, 7, false, 0, 0, 40, 23},   {6, 0, true, 0, false, 0, 25, 15, 15},
        {6, 1, true, 1, false, 75, 25, 15, 15}, {6, 1, false, 2, false, 105, 25, 15, 15},
        {6, 2, true, 1, false, 15, 25, 15, 15}, {7, 0, true, 2, false, 30, 40, 15, 15},
        {7, 1, true, 0, false, 60, 40, 15, 15}, {7, 2, true, 0, false, 0, 40, 15, 15},
    };
    for (const Case& c : cases) {
        const orvia::SpriteCell cell = orvia::ChooseSpriteCell(c.type, c.check, c.enabled, c.drawState, c.pushLike);
        EXPECT_EQ(cell.x, c.x) << "type " << c.type << " check " << c.check << " state " << c.drawState;
        EXPECT_EQ(cell.y, c.y) << "type " << c.type;
        EXPECT_EQ(cell.width, c.width) << "type " << c.type;
        EXPECT_EQ(cell.height, c.height) << "type " << c.type;
    }
}

}  // namespace
