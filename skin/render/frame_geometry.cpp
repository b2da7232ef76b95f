/*
 * Pure geometry for each layer of a skinned frame, computed from the window size, the band heights
 * and item fields, with no drawing. Image and fill placements come back as double-based
 * rectangles, and item and copy boxes as integer ones. Caption-button placement and the title's
 * right limit share one walk over the items, so the title always stops where the layout actually
 * put the buttons. The client fill, outline, base fill and side strips all use the same
 * status-height rule, so they agree when there is no status band.
 */
#include "skin/render/frame_geometry.h"

#include <algorithm>
#include <climits>

#include "skin/frame/registry.h"

namespace orvia {

namespace {

constexpr double kFadeWidth = 150;
constexpr double kFadeDepth = 10;
constexpr int kCloseRightGap = 45;  // Close is 40 wide and ends 5 pixels from the right
constexpr int kButtonStep = 27;

// A status height of 0 or less is no band at all.
int BandHeight(int statusHeight) { return std::max(statusHeight, 0); }

}  // namespace

// Example: a 500-wide picture in an 800-wide window gives srcX 0 and dstX 300. A 1000-wide picture
// gives srcX 200 and dstX 0. Equal widths take the else branch, giving 0 and 0.
BannerPlacement PlaceBanner(int windowWidth, int bannerHeight, int imageWidth, int imageHeight) {
    BannerPlacement p;
    if (imageWidth < windowWidth) {
        p.srcX = 0;
        p.dstX = static_cast<double>(windowWidth) - imageWidth;
    } else {
        p.srcX = static_cast<double>(imageWidth) - windowWidth;
        p.dstX = 0;
    }
    // A narrower picture is drawn whole; a wider one is cut to exactly the window's width.
    p.width = imageWidth - p.srcX;
    // Example: banner 60 and a 64-high picture give min(70, 64) = 64.
    p.height = std::min(static_cast<double>(bannerHeight) + kFadeDepth, static_cast<double>(imageHeight));
    return p;
}

ImagePart BannerPart(const BannerPlacement& p) {
    return {{p.dstX, 0, p.width, p.height}, {p.srcX, 0, p.width, p.height}};
}

std::optional<GradientBand> LeftFade(const BannerPlacement& p, int bannerHeight) {
    // dstX is 0 whenever the picture is at least as wide as the window, so there is no fade then.
    if (p.dstX <= 0) return std::nullopt;
    GradientBand band;
    // The fade runs as deep as the bottom fade reaches, from opaque skin colour at the picture's
    // left end to clear 150 pixels in.
    band.fill = {p.dstX, 0, kFadeWidth, bannerHeight + kFadeDepth};
    band.fromX = p.dstX;
    band.toX = p.dstX + kFadeWidth;
    band.fromAlpha = 255;
    band.toAlpha = 0;
    return band;
}

GradientBand BottomFade(int windowWidth, int bannerHeight) {
    GradientBand band;
    // The band starts at the caption band's bottom and is the full window width, so it also covers
    // the left fade's lower 10 rows.
    band.fill = {0, static_cast<double>(bannerHeight), static_cast<double>(windowWidth), kFadeDepth};
    band.fromY = bannerHeight;
    band.toY = bannerHeight + kFadeDepth;
    band.fromAlpha = 0;
    band.toAlpha = 255;
    return band;
}

ImagePart CaptionGloss(int windowWidth) {
    return {{0, 0, static_cast<double>(windowWidth), 90}, skin_region::kBannerGloss};
}

ImagePart StatusGloss(int windowWidth, int windowHeight, int statusHeight) {
    // Inset 2 pixels each side and ending 3 pixels above the bottom. A 400x300 window with status
    // 22 gives (2, 275, 396, 22), stretched from the 20x26 source.
    return {{2, static_cast<double>(windowHeight) - statusHeight - 3, static_cast<double>(windowWidth) - 4,
             static_cast<double>(statusHeight)},
            skin_region::kStatusGloss};
}

PixelBox StatusItemBox(int windowWidth, int windowHeight, int statusHeight, bool sizable) {
    // A sizable frame keeps the size grip's corner free of text.  The top in
    // 64 bits: a status band near the 32-bit limit over a tiny window must
    // not wrap round to the bottom.
    const auto top =
        static_cast<int>(std::max<long long>(static_cast<long long>(windowHeight) - statusHeight - 3, INT_MIN));
    // Example: width 400, sizable, gives left 5 and width 380; the same width not sizable gives
    // 390.
    return {5, top, windowWidth - 10 - (sizable ? 10 : 0), statusHeight};
}

bool ShowsSizeGrip(int statusHeight, bool sizable, bool maximized) { return statusHeight > 0 && sizable && !maximized; }

ImagePart SizeGrip(int windowWidth, int windowHeight) {
    // A 400x300 window gives (386, 286, 12, 12), leaving 2 pixels to the right and bottom edges.
    return {{static_cast<double>(windowWidth) - 14, static_cast<double>(windowHeight) - 14, 12, 12},
            skin_region::kSizeGrip};
}

DrawRect ClientFill(int windowWidth, int windowHeight, int bannerHeight, int statusHeight) {
    // Example: 400x300, banner 60, status 22 gives (3, 61, 394, 214). This is one pixel inside
    // ClientOutline's (2, 60, 395, 215), whose lines sit at columns 2 and 397 and rows 60 and 275.
    const int sh = BandHeight(statusHeight);
    return {3, static_cast<double>(bannerHeight) + 1, static_cast<double>(windowWidth) - 6,
            static_cast<double>(windowHeight) - bannerHeight - sh - 4};
}

DrawRect ClientOutline(int windowWidth, int windowHeight, int bannerHeight, int statusHeight) {
    const int sh = BandHeight(statusHeight);
    return {2, static_cast<double>(bannerHeight), static_cast<double>(windowWidth) - 5,
            static_cast<double>(windowHeight) - bannerHeight - sh - 3};
}

std::optional<std::array<DrawRect, 4>> OutlineLines(const DrawRect& r) {
    // The sides are height - 1 high and start below the top line, so each corner belongs to the
    // top or bottom line only. Top and bottom are width + 1 wide to reach the right column.
    if (r.width < 1 || r.height < 2) return std::nullopt;
    return std::array<DrawRect, 4>{{
        {r.x, r.y, r.width + 1, 1},
        {r.x, r.y + r.height, r.width + 1, 1},
        {r.x, r.y + 1, 1, r.height - 1},
        {r.x + r.width, r.y + 1, 1, r.height - 1},
    }};
}

std::vector<DrawRect> BaseFillAround(int windowWidth, int windowHeight, const DrawRect& c) {
    const double W = windowWidth, H = windowHeight;
    // A client fill that is empty or not wholly inside the window cannot be cut around, so the
    // whole window is filled.
    if (c.width <= 0 || c.height <= 0 || c.x < 0 || c.y < 0 || c.x + c.width > W || c.y + c.height > H)
        return {{0, 0, W, H}};
    std::vector<DrawRect> around;
    auto add = [&around](DrawRect r) {
        if (r.width > 0 && r.height > 0) around.push_back(r);
    };
    // For the fill (3, 61, 394, 214) in 400x300 this gives (0,0,400,61), (0,61,3,214),
    // (397,61,3,214) and (0,275,400,25). The add lambda drops any strip of zero size.
    add({0, 0, W, c.y});
    add({0, c.y, c.x, c.height});
    add({c.x + c.width, c.y, W - c.x - c.width, c.height});
    add({0, c.y + c.height, W, H - c.y - c.height});
    return around;
}

std::array<ImagePart, 8> FrameBorder(int windowWidth, int windowHeight) {
    const double W = windowWidth, H = windowHeight, c = skin_region::kBorderCell;
    const double gx = skin_region::kBorderGridX, gy = skin_region::kBorderGridY;
    // Far corner cells of the 60 x 52 grid.
    const double right = gx + 55, bottom = gy + 47;
    // Every source is one c x c cell; corners draw 1:1 and edges stretch their cell along W - 2c
    // or H - 2c.
    auto part = [c](double dx, double dy, double dw, double dh, double sx, double sy) {
        return ImagePart{{dx, dy, dw, dh}, {sx, sy, c, c}};
    };
    return {{
        part(0, 0, c, c, gx, gy),
        part(c, 0, W - 2 * c, c, gx + c, gy),
        part(W - c, 0, c, c, right, gy),
        part(0, c, c, H - 2 * c, gx, gy + c),
        part(W - c, c, c, H - 2 * c, right, gy + c),
        part(0, H - c, c, c, gx, bottom),
        part(c, H - c, W - 2 * c, c, gx + c, bottom),
        part(W - c, H - c, c, c, right, bottom),
    }};
}

// With an icon the title starts at 8 + 16 + 4 = 28.
int TitleLeft(bool hasIcon) { return hasIcon ? kCaptionIconX + kCaptionIconSize + 4 : kCaptionIconX; }

void PlaceItem(FrameItem& item, int left, int top, int width, int height) {
    item.nLeft = left;
    item.nTop = top;
    item.nWidth = width;
    item.nHeight = height;
    item.rcBounds = ItemBounds(left, top, width, height);
}

namespace {

// Calls place(item, left) for every caption button, with the left edge the
// layout gives it.
template <typename Item, typename Place>
void WalkCaptionButtons(std::span<Item> items, int windowWidth, Place place) {
    // Kept in 64 bits and clamped to INT_MIN when passed on, so many steps from a small width do
    // not wrap. Width 400 puts the first button at 355, so a 40-wide Close ends at 395.
    long long x = static_cast<long long>(windowWidth) - kCloseRightGap;
    for (Item& item : items) {
        // Other kinds take no step; hidden buttons are not skipped and still take theirs.
        if (item.nKind != kItemCaptionButton) continue;
        place(item, static_cast<int>(std::max<long long>(x, INT_MIN)));
        // Example: items in the order Close, Maximize, Restore, Minimize get lefts 355, 328, 328
        // and 301.
        if (item.nId != kButtonMaximize) x -= kButtonStep;
    }
}

}  // namespace

void LayoutCaptionButtons(std::span<FrameItem> items, int windowWidth) {
    // Only the left edge changes; top and size stay as they were.
    WalkCaptionButtons(items, windowWidth,
                       [](FrameItem& item, int left) { PlaceItem(item, left, item.nTop, item.nWidth, item.nHeight); });
}

std::optional<int> TitleRightEdge(std::span<const FrameItem> items, int windowWidth) {
    std::optional<int> edge;
    WalkCaptionButtons(items, windowWidth, [&edge](const FrameItem& item, int left) {
        // Hidden buttons do not limit the title, even though they hold places in the layout.
        if (item.bVisible && (!edge || left < *edge)) edge = left;
    });
    return edge;
}

DrawRect CaptionButtonSource(const FrameItem& item) {
    double x = 0;
    // Cells are 27 apart, as the buttons are on screen; Close's cell is 40 wide.
    switch (item.nId) {
        case kButtonClose: x = 162; break;
        case kButtonRestore: x = 135; break;
        case kButtonMaximize: x = 108; break;
        case kButtonMinimize: x = 81; break;
        case kButtonMainMenu: x = 54; break;
        case kButtonList: x = 27; break;
        default: x = 0; break;  // Help, and any id without a cell of its own
    }
    const double width = item.nId == kButtonClose ? 40 : 27;
    // A pressed button shows its pressed row even while hovered.
    double y = skin_region::kButtonRowNormal;
    if (item.bPressed)
        y = skin_region::kButtonRowPressed;
    else if (item.bHover)
        y = skin_region::kButtonRowHover;
    return {x, y, width, skin_region::kButtonHeight};
}

std::optional<double> TabBackgroundSourceX(const FrameItem& item) {
    // Selected tabs share the pressed look, and either one wins over hover.
    if (item.bPressed || item.bSelected) return skin_region::kTabDownX;
    if (item.bHover) return skin_region::kTabHotX;
    return std::nullopt;
}

POINT TabIconPosition(const FrameItem& item) {
    // Centres a 32-pixel icon: left 100 and width 75 give 121.5, which truncates to 121.
    const double x = item.nLeft + (item.nWidth - 32) / 2.0;
    return {static_cast<LONG>(x), item.nTop + 2};
}

PixelBox TabTitleBox(const FrameItem& item) { return {item.nLeft, item.nTop + item.nHeight - 16, item.nWidth, 16}; }

SideEdgeStrips SideEdges(int windowWidth, int windowHeight, int bannerHeight, int statusHeight) {
    // In 64 bits: two bands near the 32-bit limit must not wrap round into a
    // strip of positive height.
    const auto cy = static_cast<int>(std::clamp<long long>(
        static_cast<long long>(windowHeight) - bannerHeight - BandHeight(statusHeight), INT_MIN, INT_MAX));
    return {{0, bannerHeight, 3, cy}, {windowWidth - 3, bannerHeight, 3, cy}};
}

}  // namespace orvia
