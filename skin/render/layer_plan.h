// What a render can keep of the surfaces it made last time, worked out from
// the inputs of each layer alone: no window, no surface.
//
// The back surface is kept as long as its inputs are the same.  When only the
// height or only the client area's colour changed, the parts that do not
// depend on them are kept and the rest is drawn again; anything else composes
// it anew.  The cache surface is the back surface with the icon, the title
// and the items over it: where the back surface changed, only what could
// have been drawn there is drawn again, and everything is when any of them
// changed.
#pragma once

#include <windows.h>

#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "skin/render/frame_geometry.h"

namespace orvia {

// Everything the back surface's pixels are made from.  Handles stand for
// the pictures and resources they name; a picture also carries the serial
// that tells it from a later one at the same address.
struct BackgroundInputs {
    int width = 0, height = 0;
    int bannerHeight = 0, statusHeight = 0;
    bool sizeGrip = false;
    std::uint32_t skinFill = 0;  // ARGB of the base fill
    COLORREF fadeColor = 0;      // the colour the banner's fades run into
    std::uint32_t backFill = 0;  // ARGB of the client area
    const void* picture = nullptr;
    std::uint64_t pictureSerial = 0;
    int pictureWidth = 0, pictureHeight = 0;
    const void* skinImage = nullptr;
    const void* outlinePen = nullptr;
    bool operator==(const BackgroundInputs&) const = default;
};

// What a render does to the back surface.
enum class BackgroundWork {
    Keep,          // the inputs are the same: nothing
    RefillClient,  // only the client colour changed: the client area and the edges over it
    FollowHeight,  // only the height changed (and perhaps the client colour): the bands are moved, the rest drawn
    Compose,       // everything, from the base fill up
};

// The horizontal bands of a frame.  Above `captionEnd` lie the banner
// picture, its fades and the caption gloss; from `statusTop` down the status
// band, the outline's bottom row, the size grip and the bottom border.  In
// between the frame is the client fill with the outline and the side edges.
struct BackgroundBands {
    int captionEnd = 0;
    int statusTop = 0;
};
BackgroundBands BandsOf(const BackgroundInputs& in);

// Whether the frame's layers lie in those bands as they do for any usual
// frame, so that the bands can be kept while the rest is drawn again: the
// caption and status bands do not meet, the size grip stays inside the status
// band, the client fill is opaque and the side edges have room.  Other frames
// (tiny ones, very low status bands) are always composed anew.
bool HasSeparateBands(const BackgroundInputs& in);

// `previous` is what the back surface shows, or null when nothing usable is
// known (no surface yet, or one that was released).
BackgroundWork PlanBackground(const BackgroundInputs* previous, const BackgroundInputs& now);

// --- The cache surface -------------------------------------------------------

// A rectangle, unbounded to a side where its edge is at the integer range's
// end, for ink whose extent is not known in advance.
struct InkBox {
    int left = 0, top = 0, right = 0, bottom = 0;  // right and bottom exclusive
    bool operator==(const InkBox&) const = default;
    bool Empty() const { return right <= left || bottom <= top; }
    bool Meets(const InkBox& other) const;
};
// The pixels a box covers, whichever way its width and height run.
InkBox BoxOf(const PixelBox& box);
InkBox Intersection(const InkBox& a, const InkBox& b);

// `value` held to the integer range, for edges worked out beyond it (in
// doubles, which hold every sum of a few integers exactly).
int ClampToInt(double value);

// Where a text laid out in a box can leave ink: its lines are broken to the
// box's width, with halo passes a pixel to either side, but lines that do
// not fit its height may be drawn above and below it.  Without a width or
// height the text is aligned to its start from any side, and may lie
// anywhere.
InkBox TextReach(int left, int width, int height);

// Where the back surface holds nothing but the opaque client fill: inside the
// side edges and between the outline's top and bottom rows.  Empty for a
// frame whose bands are not separate.
InkBox ClientInside(const BackgroundInputs& in);

// Where a drawn item can leave ink: a caption button inside its rectangle
// (a pixel round it when its cell is stretched), a page tab inside its own
// and its icon's and its title's, a status text its title's.  A title's ink
// is `textInk` when it is known.  Otherwise it is the columns of its box with
// a pixel to either side for the halo, all the way up and down, since lines
// that do not fit the box's height may be drawn beyond it; a title laid out
// in a box of zero width or height is held to no side of its start, so its
// ink may lie anywhere.  Empty for an item that draws nothing.
InkBox ItemInk(const FrameItem& item, const std::optional<InkBox>& textInk = std::nullopt);

// Where the caption title can leave ink: from a little left of and above its
// start, up to `end` (where it is clipped) or the surface's right edge, and
// down `depth` rows, or to the surface's bottom when the depth is not known.
InkBox TitleInk(int left, int top, std::optional<int> end, std::optional<int> depth, int surfaceWidth,
                int surfaceHeight);

// Whether a text may be laid out on more than one line: it holds a line or
// paragraph break, or another control character but the tab.
bool MayBreakLines(std::wstring_view text);

// The elements drawn over the back surface, in drawing order, with their ink.
// Returns which of them must be drawn again after the back surface changed
// in `damage`: every element whose ink meets the damage, then every element
// whose ink meets one of those, and so on.  `damage` grows by the ink of the
// chosen elements, which is what must be copied from the back surface before
// they are drawn again.  `closer`, when given, is asked once for a tighter
// box of an element whose ink meets the damage, before it is chosen.
std::vector<bool> ElementsToRedraw(std::span<const InkBox> inks, std::vector<InkBox>& damage,
                                   const std::function<InkBox(std::size_t)>& closer = nullptr);

}  // namespace orvia
