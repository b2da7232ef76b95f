#include "skin/render/layer_plan.h"

#include <algorithm>
#include <climits>

namespace orvia {

namespace {

constexpr int kBorder = static_cast<int>(skin_region::kBorderCell);
constexpr int kNarrowest = 16;  // room for both side edges and the client area between them

InkBox Union(const InkBox& a, const InkBox& b) {
    if (a.Empty()) return b;
    if (b.Empty()) return a;
    return {std::min(a.left, b.left), std::min(a.top, b.top), std::max(a.right, b.right), std::max(a.bottom, b.bottom)};
}

}  // namespace

BackgroundBands BandsOf(const BackgroundInputs& in) {
    // The caption band ends below the gloss and below the banner's bottom
    // fade, which the picture and its left fade do not pass; the status band
    // starts at the outline's bottom row.
    const DrawRect gloss = CaptionGloss(in.width).dst, fade = BottomFade(in.width, in.bannerHeight).fill;
    const DrawRect outline = ClientOutline(in.width, in.height, in.bannerHeight, in.statusHeight);
    return {ClampToInt(std::max(gloss.y + gloss.height, fade.y + fade.height)), ClampToInt(outline.y + outline.height)};
}

bool HasSeparateBands(const BackgroundInputs& in) {
    const int status = std::max(in.statusHeight, 0);
    const BackgroundBands bands = BandsOf(in);
    // The client fill must start below the top border and end above the
    // bottom one, the grip must lie inside the status band, and only an
    // opaque client fill hides what lies below it.
    return in.width >= kNarrowest && in.bannerHeight >= kBorder && status >= 2 &&
           (!in.sizeGrip || SizeGrip(in.width, in.height).dst.y >= bands.statusTop) &&
           bands.captionEnd <= bands.statusTop && (in.backFill >> 24) == 0xFF;
}

InkBox ClientInside(const BackgroundInputs& in) {
    if (!HasSeparateBands(in)) return {};
    return {kBorder, in.bannerHeight + 1, in.width - kBorder, BandsOf(in).statusTop};
}

BackgroundWork PlanBackground(const BackgroundInputs* previous, const BackgroundInputs& now) {
    if (!previous) return BackgroundWork::Compose;
    if (*previous == now) return BackgroundWork::Keep;
    if (!HasSeparateBands(*previous) || !HasSeparateBands(now)) return BackgroundWork::Compose;
    BackgroundInputs same = *previous;
    same.backFill = now.backFill;
    if (same == now) return BackgroundWork::RefillClient;
    same.height = now.height;
    if (same == now) return BackgroundWork::FollowHeight;
    return BackgroundWork::Compose;
}

bool InkBox::Meets(const InkBox& other) const {
    return !Empty() && !other.Empty() && left < other.right && other.left < right && top < other.bottom &&
           other.top < bottom;
}

InkBox BoxOf(const PixelBox& box) {
    // A negative width or height runs left or up from the box's place, where
    // GDI+ draws a picture mirrored.
    const long long left = box.left, top = box.top, right = left + box.width, bottom = top + box.height;
    return {ClampToInt(std::min(left, right)), ClampToInt(std::min(top, bottom)), ClampToInt(std::max(left, right)),
            ClampToInt(std::max(top, bottom))};
}

int ClampToInt(double value) { return static_cast<int>(std::clamp<double>(value, INT_MIN, INT_MAX)); }

InkBox TextReach(int left, int width, int height) {
    if (width <= 0 || height <= 0) return {INT_MIN, INT_MIN, INT_MAX, INT_MAX};
    return {ClampToInt(left - 1LL), INT_MIN, ClampToInt(1LL + left + width), INT_MAX};
}

InkBox Intersection(const InkBox& a, const InkBox& b) {
    return {std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right), std::min(a.bottom, b.bottom)};
}

InkBox ItemInk(const FrameItem& item, const std::optional<InkBox>& textInk) {
    const InkBox rect = BoxOf({item.nLeft, item.nTop, item.nWidth, item.nHeight});
    switch (item.nKind) {
    case kItemCaptionButton: {
        // A cell drawn at its own size covers its rectangle exactly; a
        // stretched one gets a pixel of slack for the filter.
        const DrawRect cell = CaptionButtonSource(item);
        if (item.nWidth == cell.width && item.nHeight == cell.height) return rect;
        return {ClampToInt(rect.left - 1LL), ClampToInt(rect.top - 1LL), ClampToInt(rect.right + 1LL),
                ClampToInt(rect.bottom + 1LL)};
    }
    case kItemPageTab: {
        // The tab's background is its own size in the skin image.
        InkBox ink = rect;
        if (item.hIcon) {
            const POINT at = TabIconPosition(item);
            ink = Union(ink, BoxOf({at.x, at.y, 32, 32}));
        }
        if (!item.sText.empty()) {
            const PixelBox title = TabTitleBox(item);
            ink = Union(ink, textInk ? *textInk : TextReach(title.left, title.width, title.height));
        }
        return ink;
    }
    case kItemStatus:
        if (item.sText.empty()) return {};
        return textInk ? *textInk : TextReach(item.nLeft, item.nWidth, item.nHeight);
    default: return {};
    }
}

InkBox TitleInk(int left, int top, std::optional<int> end, std::optional<int> depth, int surfaceWidth,
                int surfaceHeight) {
    // Glyphs of an unclipped text may reach a little beyond its start.
    constexpr int kOverhang = 3;
    const long long bottom =
        depth ? std::min<long long>(static_cast<long long>(top) + *depth, surfaceHeight) : surfaceHeight;
    return {ClampToInt(static_cast<long long>(left) - kOverhang), ClampToInt(static_cast<long long>(top) - kOverhang),
            end ? std::min(*end, surfaceWidth) : surfaceWidth, ClampToInt(bottom)};
}

bool MayBreakLines(std::wstring_view text) {
    return std::any_of(text.begin(), text.end(),
                       [](wchar_t c) { return (c < 0x20 && c != L'\t') || c == 0x85 || c == 0x2028 || c == 0x2029; });
}

std::vector<bool> ElementsToRedraw(std::span<const InkBox> inks, std::vector<InkBox>& damage,
                                   const std::function<InkBox(std::size_t)>& closer) {
    std::vector<InkBox> ink(inks.begin(), inks.end());
    std::vector<bool> chosen(inks.size(), false), tightened(inks.size(), !closer);
    auto meets = [&](std::size_t i) {
        return std::any_of(damage.begin(), damage.end(), [&](const InkBox& d) { return ink[i].Meets(d); });
    };
    for (bool grew = true; grew;) {
        grew = false;
        for (std::size_t i = 0; i < ink.size(); ++i) {
            if (chosen[i] || !meets(i)) continue;
            if (!tightened[i]) {
                tightened[i] = true;
                ink[i] = closer(i);
                if (!meets(i)) continue;
            }
            chosen[i] = true;
            damage.push_back(ink[i]);
            grew = true;
        }
    }
    return chosen;
}

}  // namespace orvia
