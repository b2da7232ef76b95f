#include "skin/render/layer_plan.h"

#include <algorithm>
#include <climits>

namespace orvia {

namespace {

constexpr int kGlossHeight = 90;
constexpr int kFadeDepth = 10;
constexpr int kBorder = 5;
constexpr int kSizeGripReach = 14;  // the grip's top lies this far above the bottom edge
constexpr int kNarrowest = 16;      // room for both side edges and the client area between them

int Clamped(long long value) { return static_cast<int>(std::clamp<long long>(value, INT_MIN, INT_MAX)); }

// Ink of a text laid out in a box: clipped to the box, whose halo passes
// sit one pixel to either side, or unbounded toward the right and the
// bottom when the box has no width or height.
InkBox TextInk(int left, int top, int width, int height) {
    if (width <= 0 || height <= 0) return {Clamped(left - 1LL), Clamped(top - 1LL), INT_MAX, INT_MAX};
    return {Clamped(left - 1LL), Clamped(top - 1LL), Clamped(1LL + left + width), Clamped(1LL + top + height)};
}

InkBox Union(const InkBox& a, const InkBox& b) {
    if (a.Empty()) return b;
    if (b.Empty()) return a;
    return {std::min(a.left, b.left), std::min(a.top, b.top), std::max(a.right, b.right), std::max(a.bottom, b.bottom)};
}

}  // namespace

BackgroundBands BandsOf(const BackgroundInputs& in) {
    return {Clamped(std::max<long long>(kGlossHeight, static_cast<long long>(in.bannerHeight) + kFadeDepth)),
            Clamped(static_cast<long long>(in.height) - std::max(in.statusHeight, 0) - 3)};
}

bool HasSeparateBands(const BackgroundInputs& in) {
    const int status = std::max(in.statusHeight, 0);
    const BackgroundBands bands = BandsOf(in);
    // The client fill must start below the top border and end above the
    // bottom one, the grip must lie inside the status band, and only an
    // opaque client fill hides what lies below it.
    return in.width >= kNarrowest && in.bannerHeight >= kBorder && status >= 2 &&
           (!in.sizeGrip || status + 3 >= kSizeGripReach) && bands.captionEnd <= bands.statusTop &&
           (in.backFill >> 24) == 0xFF;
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
    return {box.left, box.top, Clamped(static_cast<long long>(box.left) + box.width),
            Clamped(static_cast<long long>(box.top) + box.height)};
}

InkBox ItemInk(const FrameItem& item) {
    // One pixel of slack round the images: they are drawn into the rectangle,
    // and a pixel more costs nothing but a larger copy.
    const InkBox rect{Clamped(item.nLeft - 1LL), Clamped(item.nTop - 1LL), Clamped(1LL + item.nLeft + item.nWidth),
                      Clamped(1LL + item.nTop + item.nHeight)};
    switch (item.nKind) {
    case kItemCaptionButton: return rect;
    case kItemPageTab: {
        InkBox ink = rect;
        if (item.hIcon) {
            const POINT at = TabIconPosition(item);
            ink = Union(ink, BoxOf({at.x, at.y, 32, 32}));
        }
        if (!item.sText.empty()) {
            const PixelBox title = TabTitleBox(item);
            ink = Union(ink, TextInk(title.left, title.top, title.width, title.height));
        }
        return ink;
    }
    case kItemStatus: return item.sText.empty() ? InkBox{} : TextInk(item.nLeft, item.nTop, item.nWidth, item.nHeight);
    default: return {};
    }
}

InkBox TitleInk(int left, int top, std::optional<int> end, std::optional<int> depth, int surfaceWidth,
                int surfaceHeight) {
    // Glyphs of an unclipped text may reach a little beyond its start.
    constexpr int kOverhang = 3;
    const long long bottom =
        depth ? std::min<long long>(static_cast<long long>(top) + *depth, surfaceHeight) : surfaceHeight;
    return {Clamped(static_cast<long long>(left) - kOverhang), Clamped(static_cast<long long>(top) - kOverhang),
            end ? std::min(*end, surfaceWidth) : surfaceWidth, Clamped(bottom)};
}

bool MayBreakLines(std::wstring_view text) {
    return std::any_of(text.begin(), text.end(),
                       [](wchar_t c) { return (c < 0x20 && c != L'\t') || c == 0x85 || c == 0x2028 || c == 0x2029; });
}

std::vector<bool> ElementsToRedraw(std::span<const InkBox> inks, std::vector<InkBox>& damage) {
    std::vector<bool> chosen(inks.size(), false);
    for (bool grew = true; grew;) {
        grew = false;
        for (std::size_t i = 0; i < inks.size(); ++i) {
            if (chosen[i]) continue;
            const bool meets =
                std::any_of(damage.begin(), damage.end(), [&](const InkBox& d) { return inks[i].Meets(d); });
            if (!meets) continue;
            chosen[i] = true;
            damage.push_back(inks[i]);
            grew = true;
        }
    }
    return chosen;
}

}  // namespace orvia
