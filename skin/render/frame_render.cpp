// Composing a whole frame into its cache and back surfaces.  A render keeps
// what the previous one made wherever the inputs of a layer are the same
// (layer_plan.h), and draws the rest exactly as composing from scratch would:
// the same calls with the same geometry, so that no pixel differs.
#include <algorithm>
#include <climits>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "skin/frame/registry.h"
#include "skin/object/slots.h"
#include "skin/render/banner_source.h"
#include "skin/render/frame_geometry.h"
#include "skin/render/gdi_scoped.h"
#include "skin/render/layer_plan.h"
#include "skin/render/render.h"
#include "skin/render/render_theme.h"

namespace orvia {

namespace {

// The border's width, and so the side edges'.
constexpr int kEdge = static_cast<int>(skin_region::kBorderCell);

// How a visible item looked when it was drawn.
struct ItemLook {
    std::int32_t kind = 0, id = 0, left = 0, top = 0, width = 0, height = 0;
    std::string text;
    HICON icon = nullptr;
    std::int32_t hover = 0, pressed = 0, selected = 0;
    bool operator==(const ItemLook&) const = default;
};

ItemLook LookOf(const FrameItem& item) {
    return {item.nKind, item.nId,   item.nLeft,  item.nTop,     item.nWidth,   item.nHeight,
            item.sText, item.hIcon, item.bHover, item.bPressed, item.bSelected};
}

// What the cache surface shows over the back surface: the icon, the title
// and the visible items, and the theme resources they were drawn with.
struct ItemLayer {
    HICON icon = nullptr;
    std::wstring title;
    std::optional<int> titleEnd;
    std::vector<ItemLook> items;
    std::vector<const void*> resources;
    bool operator==(const ItemLayer&) const = default;
};

}  // namespace

// The frame's layers between renders; owned through the window property
// OrviaLayers and deleted by ReleaseFrameSurfaces.
struct FrameLayers {
    // The inputs of what the back surface shows; none when it shows nothing usable.
    std::optional<BackgroundInputs> back;
    // The side edges (the left five columns, then the right five) as they
    // were before the border was drawn over them, as high as the window.
    std::unique_ptr<ScopedSurface> edges;
    // What the cache surface shows over the back surface; none after anything
    // else drew on it.
    std::optional<ItemLayer> items;
    // The ink of those elements as measured, where it was needed.
    std::vector<std::optional<InkBox>> measured;
};

namespace {

HDC PropertyDC(HWND window, const char* name) { return reinterpret_cast<HDC>(GetProperty(window, name)); }
HBITMAP PropertyBitmap(HWND window, const char* name) { return reinterpret_cast<HBITMAP>(GetProperty(window, name)); }
void SetHandleProperty(HWND window, const char* name, const void* value) {
    SetProperty(window, name, reinterpret_cast<LONG_PTR>(value));
}

FrameLayers* LayersOf(HWND window) { return reinterpret_cast<FrameLayers*>(GetProperty(window, prop::kLayers)); }

FrameLayers& EnsureLayers(HWND window) {
    if (FrameLayers* layers = LayersOf(window)) return *layers;
    auto* layers = new FrameLayers;
    SetHandleProperty(window, prop::kLayers, layers);
    return *layers;
}

SIZE BitmapSize(HBITMAP bitmap) {
    BITMAP info{};
    if (!bitmap || !GetObjectW(bitmap, sizeof info, &info)) return {-1, -1};
    return {info.bmWidth, info.bmHeight};
}

bool SameSize(SIZE a, SIZE b) { return a.cx == b.cx && a.cy == b.cy; }

// The two DCs live as long as the window; only their bitmaps follow its size.
// Both get the cache DC's settings, since either may be drawn on.
FrameSurfaces EnsureDCs(HWND window) {
    FrameSurfaces s = SurfacesOf(window);
    if (s.cache) return s;
    const ScopedWindowDC windowDC(window);
    s.cache = CreateCompatibleDC(windowDC.get());
    s.back = CreateCompatibleDC(windowDC.get());
    for (HDC dc : {s.cache, s.back}) {
        SetBkMode(dc, TRANSPARENT);
        SetStretchBltMode(dc, HALFTONE);
        SetBrushOrgEx(dc, 0, 0, nullptr);
    }
    SetHandleProperty(window, prop::kCacheDC, s.cache);
    SetHandleProperty(window, prop::kBackDC, s.back);
    return s;
}

// Puts the DC's original bitmap back and deletes the one the frame made.
void DropBitmap(HWND window, HDC dc, const char* bitmapName, const char* oldName) {
    HBITMAP bitmap = PropertyBitmap(window, bitmapName);
    if (!bitmap) return;
    if (dc) SelectObject(dc, PropertyBitmap(window, oldName));
    DeleteObject(bitmap);
    SetHandleProperty(window, bitmapName, nullptr);
}

// Selects `bitmap` into the DC as the surface named `bitmapName`; returns
// the surface's previous bitmap.  The DC's own first bitmap is kept in
// `oldName`.
ScopedBitmap GiveBitmap(HWND window, HDC dc, HBITMAP bitmap, const char* bitmapName, const char* oldName) {
    HBITMAP previous = PropertyBitmap(window, bitmapName);
    HGDIOBJ selected = SelectObject(dc, bitmap);
    if (!previous) SetHandleProperty(window, oldName, selected);
    SetHandleProperty(window, bitmapName, bitmap);
    return ScopedBitmap(previous);
}

struct PreparedSurfaces {
    FrameSurfaces dc;
    // The bitmaps were made by this render: nothing of an earlier one is on them.
    bool fresh = false;
    // The surfaces' previous bitmaps, while they are still needed.
    ScopedBitmap oldCache;
    ScopedBitmap oldBack;
};

// Both bitmaps are kept while they have the window's size; otherwise they
// are replaced, and the old ones are handed over so that what can be kept of
// them can be copied.  None when the new ones cannot be made: the surfaces
// are then left without bitmaps of the frame's, as after a release.
std::optional<PreparedSurfaces> PrepareSurfaces(HWND window, SIZE size) {
    PreparedSurfaces p;
    p.dc = EnsureDCs(window);
    HBITMAP cache = PropertyBitmap(window, prop::kCacheBitmap), back = PropertyBitmap(window, prop::kBackBitmap);
    if (cache && back && SameSize(BitmapSize(cache), size) && SameSize(BitmapSize(back), size)) return p;
    const ScopedWindowDC windowDC(window);
    ScopedBitmap newCache(windowDC.get(), size.cx, size.cy), newBack(windowDC.get(), size.cx, size.cy);
    if (!p.dc.cache || !p.dc.back || !newCache.get() || !newBack.get()) {
        DropBitmap(window, p.dc.cache, prop::kCacheBitmap, prop::kCacheOldBitmap);
        DropBitmap(window, p.dc.back, prop::kBackBitmap, prop::kBackOldBitmap);
        return std::nullopt;
    }
    p.oldCache = GiveBitmap(window, p.dc.cache, newCache.release(), prop::kCacheBitmap, prop::kCacheOldBitmap);
    p.oldBack = GiveBitmap(window, p.dc.back, newBack.release(), prop::kBackBitmap, prop::kBackOldBitmap);
    p.fresh = true;
    return p;
}

void Draw(gdip::GpGraphics* graphics, gdip::GpImage* image, const ImagePart& part) {
    DrawImagePart(graphics, image, static_cast<float>(part.dst.x), static_cast<float>(part.dst.y),
                  static_cast<float>(part.dst.width), static_cast<float>(part.dst.height),
                  static_cast<float>(part.src.x), static_cast<float>(part.src.y), static_cast<float>(part.src.width),
                  static_cast<float>(part.src.height));
}

void Fill(gdip::GpGraphics* graphics, gdip::GpBrush* brush, const DrawRect& r) {
    if (!brush || !graphics) return;
    gdip::GdipFillRectangle(graphics, brush, static_cast<float>(r.x), static_cast<float>(r.y),
                            static_cast<float>(r.width), static_cast<float>(r.height));
}

void FillGradient(gdip::GpGraphics* graphics, COLORREF color, const GradientBand& band) {
    const ScopedLineBrush brush({static_cast<float>(band.fromX), static_cast<float>(band.fromY)},
                                {static_cast<float>(band.toX), static_cast<float>(band.toY)},
                                ColorToArgb(color, band.fromAlpha), ColorToArgb(color, band.toAlpha));
    Fill(graphics, brush.get(), band.fill);
}

void Copy(HDC to, int x, int y, int width, int height, HDC from, int fromX, int fromY) {
    if (width > 0 && height > 0) BitBlt(to, x, y, width, height, from, fromX, fromY, SRCCOPY);
}

std::uint32_t FillColor(gdip::GpSolidFill* brush) {
    gdip::ARGB color = 0;
    if (brush) gdip::GdipGetSolidFillColor(brush, &color);
    return color;
}

BackgroundInputs ReadBackgroundInputs(HWND window, SIZE size) {
    const OrviaTheme& theme = RenderTheme();
    BackgroundInputs in;
    in.width = size.cx;
    in.height = size.cy;
    in.bannerHeight = GetIntProperty(window, prop::kBannerHeight);
    in.statusHeight = GetIntProperty(window, prop::kStatusHeight);
    in.sizeGrip = ShowsSizeGrip(in.statusHeight, GetIntProperty(window, prop::kSizeBox) == 1,
                                GetIntProperty(window, prop::kMaximize) != 0);
    in.skinFill = FillColor(theme.skinColorBrush);
    in.fadeColor = theme.skinColor;
    in.backFill = FillColor(theme.backFill);
    in.picture = BannerPicture();
    if (in.picture) {
        in.pictureSerial = BannerPictureSerial();
        in.pictureWidth = theme.bannerImageWidth;
        in.pictureHeight = theme.bannerImageHeight;
    }
    in.skinImage = theme.skinImage;
    in.outlinePen = theme.borderPen;
    return in;
}

// --- The back surface ---------------------------------------------------------

class BackgroundPainter {
public:
    BackgroundPainter(gdip::GpGraphics* graphics, const BackgroundInputs& in)
        : g_(graphics), in_(in), theme_(RenderTheme()) {}

    // Everything below the border, from the base fill up.
    void UnderBorder() const {
        const int W = in_.width, H = in_.height;
        const DrawRect client = Client();
        if ((in_.backFill >> 24) == 0xFF) {
            for (const DrawRect& r : BaseFillAround(W, H, client)) Fill(g_, gdip::AsBrush(theme_.skinColorBrush), r);
        } else {
            Fill(g_, gdip::AsBrush(theme_.skinColorBrush), {0, 0, static_cast<double>(W), static_cast<double>(H)});
        }
        Banner();
        Draw(g_, theme_.skinImage, CaptionGloss(W));
        if (in_.statusHeight > 0) {
            Draw(g_, theme_.skinImage, StatusGloss(W, H, in_.statusHeight));
            if (in_.sizeGrip) Draw(g_, theme_.skinImage, SizeGrip(W, H));
        }
        Fill(g_, gdip::AsBrush(theme_.backFill), client);
        Outline();
    }

    void Border() const {
        for (const ImagePart& part : FrameBorder(in_.width, in_.height)) Draw(g_, theme_.skinImage, part);
    }

    // The left and right edges of the border alone.
    void SideEdges() const {
        const auto border = FrameBorder(in_.width, in_.height);
        Draw(g_, theme_.skinImage, border[3]);
        Draw(g_, theme_.skinImage, border[4]);
    }

    DrawRect Client() const { return ClientFill(in_.width, in_.height, in_.bannerHeight, in_.statusHeight); }

    void FillClient() const { Fill(g_, gdip::AsBrush(theme_.backFill), Client()); }

    // What lies below the side edges between the caption and status bands:
    // the base fill beside the client area and the outline's sides.
    void BetweenBands(int top, int bottom) const {
        const double W = in_.width, y = top, h = bottom - top;
        Fill(g_, gdip::AsBrush(theme_.skinColorBrush), {0, y, 3, h});
        Fill(g_, gdip::AsBrush(theme_.skinColorBrush), {W - 3, y, 3, h});
        FillClient();
        const auto lines = OutlineLines(ClientOutline(in_.width, in_.height, in_.bannerHeight, in_.statusHeight));
        if (!lines) return;
        const ScopedSolidFill pen(PenColor());
        Fill(g_, pen.get(), {(*lines)[2].x, y, 1, h});
        Fill(g_, pen.get(), {(*lines)[3].x, y, 1, h});
    }

private:
    void Banner() const {
        gdip::GpImage* picture = BannerPicture();
        if (!picture) return;
        const BannerPlacement placement =
            PlaceBanner(in_.width, in_.bannerHeight, theme_.bannerImageWidth, theme_.bannerImageHeight);
        Draw(g_, picture, BannerPart(placement));
        if (const auto fade = LeftFade(placement, in_.bannerHeight)) FillGradient(g_, theme_.skinColor, *fade);
        FillGradient(g_, theme_.skinColor, BottomFade(in_.width, in_.bannerHeight));
    }

    gdip::ARGB PenColor() const {
        gdip::ARGB color = 0;
        gdip::GdipGetPenColor(theme_.borderPen, &color);
        return color;
    }

    // A one-pixel pen's rectangle costs a pass over its whole inside; its
    // four lines, filled with the pen's colour, are the same pixels.
    void Outline() const {
        if (!theme_.borderPen || !g_) return;
        const DrawRect r = ClientOutline(in_.width, in_.height, in_.bannerHeight, in_.statusHeight);
        float width = 0;
        gdip::GdipGetPenWidth(theme_.borderPen, &width);
        const auto lines = OutlineLines(r);
        if (width == 1.0f && lines) {
            const ScopedSolidFill pen(PenColor());
            for (const DrawRect& line : *lines) Fill(g_, pen.get(), line);
            return;
        }
        gdip::GdipDrawRectangle(g_, theme_.borderPen, static_cast<float>(r.x), static_cast<float>(r.y),
                                static_cast<float>(r.width), static_cast<float>(r.height));
    }

    gdip::GpGraphics* g_;
    const BackgroundInputs& in_;
    const OrviaTheme& theme_;
};

// Keeps the side edges' pixels from below the border: the left five columns
// and the right five, as high as the window.
std::unique_ptr<ScopedSurface> KeepSideEdges(HDC back, const BackgroundInputs& in) {
    auto edges = std::make_unique<ScopedSurface>(back, 2 * kEdge, in.height);
    Copy(edges->dc(), 0, 0, kEdge, in.height, back, 0, 0);
    Copy(edges->dc(), kEdge, 0, kEdge, in.height, back, in.width - kEdge, 0);
    return edges;
}

// Puts rows [top, bottom) of the kept side edges back on the back surface,
// from rows [top + shift, bottom + shift) of the kept ones.
void RestoreSideEdges(HDC back, int width, const ScopedSurface& edges, int top, int bottom, int shift = 0) {
    Copy(back, 0, top, kEdge, bottom - top, edges.dc(), 0, top + shift);
    Copy(back, width - kEdge, top, kEdge, bottom - top, edges.dc(), kEdge, top + shift);
}

void Compose(HDC back, gdip::GpGraphics* graphics, const BackgroundInputs& in, FrameLayers& layers) {
    const BackgroundPainter paint(graphics, in);
    paint.UnderBorder();
    layers.edges = HasSeparateBands(in) ? KeepSideEdges(back, in) : nullptr;
    paint.Border();
}

// The caption band and the status band are kept (the latter moved with the
// bottom edge), so is what lies below the side edges there; the rest is
// drawn again.
void FollowHeight(HDC back, gdip::GpGraphics* graphics, HBITMAP oldBack, const BackgroundInputs& was,
                  const BackgroundInputs& in, FrameLayers& layers) {
    const ScopedMemoryDC old(back);
    const ScopedSelection oldSelected(old.get(), oldBack);
    const BackgroundBands before = BandsOf(was), now = BandsOf(in);
    const int W = in.width, statusRows = in.height - now.statusTop, shift = before.statusTop - now.statusTop;
    Copy(back, 0, 0, W, now.captionEnd, old.get(), 0, 0);
    Copy(back, 0, now.statusTop, W, statusRows, old.get(), 0, before.statusTop);
    RestoreSideEdges(back, W, *layers.edges, kEdge, now.captionEnd);
    RestoreSideEdges(back, W, *layers.edges, now.statusTop, in.height - kEdge, shift);
    const BackgroundPainter paint(graphics, in);
    paint.BetweenBands(now.captionEnd, now.statusTop);
    layers.edges = KeepSideEdges(back, in);
    paint.SideEdges();
}

// Only the client colour changed: the client area is filled again, and the
// side edges are drawn again over what they cover of it.
void RefillClient(HDC back, gdip::GpGraphics* graphics, const BackgroundInputs& in, FrameLayers& layers) {
    const BackgroundPainter paint(graphics, in);
    paint.FillClient();
    {
        // The kept edges' columns 3 and 4 and the right ones' first two lie
        // over the client area, side by side.
        const ScopedGraphics edges(layers.edges->dc());
        const DrawRect client = paint.Client();
        Fill(edges.get(), gdip::AsBrush(RenderTheme().backFill), {3, client.y, 4, client.height});
    }
    RestoreSideEdges(back, in.width, *layers.edges, kEdge, in.height - kEdge);
    paint.SideEdges();
}

// --- The cache surface --------------------------------------------------------

// The caption's icon and title as the window gives them.  Asking runs the
// window's own procedures.
struct Caption {
    HICON icon = nullptr;
    std::wstring title;
};

Caption AskCaption(HWND window) {
    HICON icon = CaptionIcon(window);
    return {icon, WindowText(window)};
}

// Where this render's caption buttons will start, read before the title and
// icon queries run the window's own code.
std::optional<int> TitleEnd(HWND window, SIZE size) {
    const FrameRecord* record = FindFrame(window);
    if (!record) return std::nullopt;
    const auto count = static_cast<std::size_t>(std::max(record->nItemCount, 0));
    return TitleRightEdge(std::span<const FrameItem>(record->Items.data(), std::min(count, record->Items.size())),
                          size.cx);
}

std::span<FrameItem> ItemsOf(FrameRecord* record) {
    if (!record) return {};
    const auto count = static_cast<std::size_t>(std::max(record->nItemCount, 0));
    return {record->Items.data(), std::min(count, record->Items.size())};
}

void PlaceStatusItem(HWND window, const BackgroundInputs& in) {
    FrameRecord* record = FindFrame(window);
    if (!record || in.statusHeight <= 0) return;
    const std::int32_t i = record->nStatusItem;
    if (i < 1 || i > record->nItemCount || i > static_cast<std::int32_t>(record->Items.size())) return;
    const PixelBox box =
        StatusItemBox(in.width, in.height, in.statusHeight, GetIntProperty(window, prop::kSizeBox) == 1);
    PlaceItem(record->Items[static_cast<std::size_t>(i - 1)], box.left, box.top, box.width, box.height);
}

// The icon, the title and the visible items in drawing order, each with the
// ink it can leave.
class CaptionAndItems {
public:
    CaptionAndItems(const Caption& caption, std::optional<int> titleEnd, std::span<const FrameItem> items, SIZE size)
        : caption_(caption), titleEnd_(titleEnd), size_(size) {
        const OrviaTheme& theme = RenderTheme();
        layer_.icon = caption.icon;
        layer_.title = caption.title;
        layer_.titleEnd = titleEnd;
        layer_.resources = {theme.skinImage,  theme.captionFont, theme.itemFont,     theme.centeredFormat,
                            theme.leftFormat, theme.textBrush,   theme.textHaloBrush};
        if (caption.icon) inks_.push_back(BoxOf({kCaptionIconX, kCaptionIconY, kCaptionIconSize, kCaptionIconSize}));
        if (!caption.title.empty()) inks_.push_back(TitleInkOf(theme));
        for (const FrameItem& item : items) {
            if (!item.bVisible) continue;
            items_.push_back(&item);
            layer_.items.push_back(LookOf(item));
            inks_.push_back(ItemInk(item));
        }
    }

    const ItemLayer& layer() const { return layer_; }
    std::span<const InkBox> inks() const { return inks_; }

    // Where element `i` can leave ink, measured: its texts as GDI+ lays
    // them out; the rest as inks() has it.
    InkBox MeasuredInk(std::size_t i, gdip::GpGraphics* graphics) const {
        const OrviaTheme& theme = RenderTheme();
        if (caption_.icon && i-- == 0) return inks_[0];
        if (!caption_.title.empty() && i-- == 0) {
            const InkBox ink = HaloTextInk(graphics, caption_.title.c_str(), theme.captionFont,
                                           TitleLeft(caption_.icon != nullptr), kTitleY, 0, 0, nullptr);
            return titleEnd_ ? Intersection(ink, {INT_MIN, INT_MIN, *titleEnd_, INT_MAX}) : ink;
        }
        const FrameItem& item = *items_[i];
        if (item.sText.empty()) return ItemInk(item);
        if (item.nKind == kItemStatus)
            return ItemInk(item, HaloTextInk(graphics, item.sText.c_str(), theme.itemFont, item.nLeft, item.nTop,
                                             item.nWidth, item.nHeight, theme.leftFormat));
        if (item.nKind == kItemPageTab) {
            const PixelBox box = TabTitleBox(item);
            return ItemInk(item, HaloTextInk(graphics, item.sText.c_str(), theme.itemFont, box.left, box.top, box.width,
                                             box.height, theme.centeredFormat));
        }
        return ItemInk(item);
    }

    // Draws element `i` (the order of inks()) on the cache surface.
    void DrawElement(std::size_t i, HDC cache, gdip::GpGraphics* graphics) const {
        if (caption_.icon && i-- == 0) {
            DrawIconEx(cache, kCaptionIconX, kCaptionIconY, caption_.icon, kCaptionIconSize, kCaptionIconSize, 0,
                       nullptr, DI_NORMAL);
            return;
        }
        if (!caption_.title.empty() && i-- == 0) {
            DrawTitle(graphics);
            return;
        }
        DrawFrameItem(*items_[i], cache, graphics);
    }

private:
    InkBox TitleInkOf(const OrviaTheme& theme) const {
        // A title without line breaks is one line of the caption font, well
        // inside three times its height.
        float em = 0;
        if (theme.captionFont) gdip::GdipGetFontSize(theme.captionFont, &em);
        std::optional<int> depth;
        if (!MayBreakLines(caption_.title) && em > 0) depth = static_cast<int>(3 * em) + 1;
        return TitleInk(TitleLeft(caption_.icon != nullptr), kTitleY, titleEnd_, depth, size_.cx, size_.cy);
    }

    void DrawTitle(gdip::GpGraphics* graphics) const {
        // A long title stops at the caption buttons, as on system title bars.
        if (titleEnd_ && graphics)
            gdip::GdipSetClipRectI(graphics, 0, 0, std::max(*titleEnd_, 0), size_.cy, gdip::CombineModeReplace);
        DrawHaloText(graphics, caption_.title.c_str(), RenderTheme().captionFont, TitleLeft(caption_.icon != nullptr),
                     kTitleY, 0, 0, nullptr);
        if (titleEnd_ && graphics) gdip::GdipResetClip(graphics);
    }

    const Caption& caption_;
    std::optional<int> titleEnd_;
    SIZE size_;
    ItemLayer layer_;
    std::vector<const FrameItem*> items_;
    std::vector<InkBox> inks_;
};

void CopyBox(HDC to, HDC from, const InkBox& box, SIZE size) {
    const int left = std::max(box.left, 0), top = std::max(box.top, 0);
    const int right = std::min<int>(box.right, size.cx), bottom = std::min<int>(box.bottom, size.cy);
    Copy(to, left, top, right - left, bottom - top, from, left, top);
}

// Brings `box` of the cache surface back to what the back surface shows
// there.  Inside the client area the back surface holds the client fill
// alone, which is filled again rather than copied: a fill costs half a copy.
void RestoreFromBack(const FrameSurfaces& s, gdip::GpGraphics* cache, const InkBox& box, const InkBox& inside,
                     SIZE size) {
    const InkBox fill = Intersection(box, inside);
    if (fill.Empty() || !cache) {
        CopyBox(s.cache, s.back, box, size);
        return;
    }
    Fill(cache, gdip::AsBrush(RenderTheme().backFill),
         {static_cast<double>(fill.left), static_cast<double>(fill.top), static_cast<double>(fill.right - fill.left),
          static_cast<double>(fill.bottom - fill.top)});
    CopyBox(s.cache, s.back, {box.left, box.top, box.right, fill.top}, size);
    CopyBox(s.cache, s.back, {box.left, fill.bottom, box.right, box.bottom}, size);
    CopyBox(s.cache, s.back, {box.left, fill.top, fill.left, fill.bottom}, size);
    CopyBox(s.cache, s.back, {fill.right, fill.top, box.right, fill.bottom}, size);
}

// What a render did to the back surface.
struct BackgroundChange {
    BackgroundWork work = BackgroundWork::Compose;
    // Where the back surface changed, for RefillClient.
    std::vector<InkBox> damage;
    // What it showed before, for FollowHeight.
    std::optional<BackgroundInputs> was;
};

// The measured ink of element `i`, kept for as long as the cache shows the
// same elements.
InkBox Measured(std::size_t i, const CaptionAndItems& over, FrameLayers& layers, gdip::GpGraphics* graphics) {
    if (layers.measured.size() != over.inks().size()) layers.measured.assign(over.inks().size(), std::nullopt);
    if (!layers.measured[i]) layers.measured[i] = over.MeasuredInk(i, graphics);
    return *layers.measured[i];
}

// Copies `damage` from the back surface, widened by the ink of every element
// that meets it, and draws those elements again.
void RedrawWhereChanged(const FrameSurfaces& s, const BackgroundInputs& in, const CaptionAndItems& over,
                        std::vector<InkBox> damage, FrameLayers& layers) {
    const SIZE size{in.width, in.height};
    const ScopedGraphics graphics(s.cache);
    const std::vector<bool> redraw =
        ElementsToRedraw(over.inks(), damage, [&](std::size_t i) { return Measured(i, over, layers, graphics.get()); });
    for (const InkBox& box : damage) RestoreFromBack(s, graphics.get(), box, ClientInside(in), size);
    for (std::size_t i = 0; i < redraw.size(); ++i)
        if (redraw[i]) over.DrawElement(i, s.cache, graphics.get());
}

// After a change of height alone, whether the old cache surface's caption
// band and status band can be kept: the same elements, the status item moved
// with the bottom edge by `shift` and nothing else moved, none of the others
// leaving ink in the status band at either height, nor the status item in the
// caption band.  The status item is measured again at its new place: its
// measured ink may be unbounded, and such a box cannot be moved.
bool CanFollowHeight(const ItemLayer& was, const CaptionAndItems& over, FrameLayers& layers, int shift,
                     const BackgroundBands& before, const BackgroundBands& now, gdip::GpGraphics* graphics) {
    const ItemLayer& is = over.layer();
    if (was.icon != is.icon || was.title != is.title || was.titleEnd != is.titleEnd || was.resources != is.resources ||
        was.items.size() != is.items.size())
        return false;
    const std::size_t count = over.inks().size(), first = count - is.items.size();
    std::vector<bool> moved(count, false);
    for (std::size_t i = first; i < count; ++i) {
        ItemLook look = was.items[i - first];
        const ItemLook& shown = is.items[i - first];
        moved[i] = look.top != shown.top;
        look.top += shift;
        if (moved[i] ? !(look == shown) || shown.kind != kItemStatus : !(was.items[i - first] == shown)) return false;
    }
    if (layers.measured.size() != count) layers.measured.assign(count, std::nullopt);
    for (std::size_t i = 0; i < count; ++i)
        if (moved[i]) layers.measured[i].reset();
    for (std::size_t i = 0; i < count; ++i) {
        const InkBox ink = Measured(i, over, layers, graphics);
        if (ink.Empty()) continue;
        const bool fits = moved[i]
                              ? std::min<long long>(ink.top, static_cast<long long>(ink.top) - shift) >= now.captionEnd
                              : ink.bottom <= std::min(before.statusTop, now.statusTop);
        if (!fits) return false;
    }
    return true;
}

// The cache surface is the back surface with the caption and the items over
// it.  Where a render kept parts of the back surface and nothing drawn over
// them changed, those parts of the cache surface are kept too and only what
// meets the rest is drawn again.  Otherwise all of it is made again from the
// back surface, as composing it would: a forced render that changed nothing
// also puts the whole frame right again.
void UpdateCache(const PreparedSurfaces& s, const BackgroundInputs& in, const CaptionAndItems& over,
                 const BackgroundChange& change, FrameLayers& layers) {
    const SIZE size{in.width, in.height};
    const bool sameItems = layers.items && *layers.items == over.layer();
    if (!sameItems && change.work != BackgroundWork::FollowHeight) layers.measured.clear();
    if (change.work == BackgroundWork::RefillClient && sameItems) {
        RedrawWhereChanged(s.dc, in, over, change.damage, layers);
        return;
    }
    if (change.work == BackgroundWork::FollowHeight && s.oldCache.get() && layers.items && change.was) {
        const BackgroundBands before = BandsOf(*change.was), now = BandsOf(in);
        const int shift = now.statusTop - before.statusTop;
        bool follows = false;
        {
            const ScopedGraphics measuring(s.dc.cache);
            follows = CanFollowHeight(*layers.items, over, layers, shift, before, now, measuring.get());
        }
        if (follows) {
            const ScopedMemoryDC old(s.dc.cache);
            const ScopedSelection oldSelected(old.get(), s.oldCache.get());
            const int W = size.cx, H = size.cy;
            Copy(s.dc.cache, 0, 0, W, now.captionEnd, old.get(), 0, 0);
            Copy(s.dc.cache, 0, now.statusTop, W, H - now.statusTop, old.get(), 0, before.statusTop);
            // The rest was drawn again on the back surface: the client area
            // (its colour may be new) and what lies between the bands, and
            // the side edges all down.
            RedrawWhereChanged(s.dc, in, over,
                               {{0, in.bannerHeight + 1, W, now.statusTop},
                                {0, kEdge, kEdge, H - kEdge},
                                {W - kEdge, kEdge, W, H - kEdge}},
                               layers);
            return;
        }
    }
    layers.measured.clear();
    const ScopedGraphics graphics(s.dc.cache);
    RestoreFromBack(s.dc, graphics.get(), {0, 0, size.cx, size.cy}, ClientInside(in), size);
    // Nothing of an element entirely outside the surface could show.
    const InkBox surface{0, 0, size.cx, size.cy};
    const std::span<const InkBox> inks = over.inks();
    for (std::size_t i = 0; i < inks.size(); ++i)
        if (inks[i].Meets(surface)) over.DrawElement(i, s.dc.cache, graphics.get());
}

void SetRoundedRegion(HWND window, SIZE size) {
    HRGN region = CreateRoundRectRgn(0, 0, size.cx + 1, size.cy + 1, 3, 3);
    // On success the window owns the region; on failure nobody would.
    if (region && !SetWindowRgn(window, region, TRUE)) DeleteObject(region);
}

// Brings the back surface up to `in` and says what it did.
BackgroundChange UpdateBackground(const PreparedSurfaces& s, const BackgroundInputs& in, FrameLayers& layers) {
    BackgroundChange change;
    // What the back surface (or, after a size change, its old bitmap) shows.
    change.was = layers.back;
    std::optional<BackgroundInputs>& was = change.was;
    if (was && s.fresh && (!s.oldBack.get() || !SameSize(BitmapSize(s.oldBack.get()), {was->width, was->height})))
        was.reset();
    BackgroundWork work = PlanBackground(was ? &*was : nullptr, in);
    // Keeping parts of the surface needs the side edges kept with it.
    const bool edgesFit = layers.edges && was && BitmapSize(layers.edges->bitmap()).cy == was->height;
    if ((work == BackgroundWork::RefillClient || work == BackgroundWork::FollowHeight) && !edgesFit)
        work = BackgroundWork::Compose;
    if (s.fresh && work != BackgroundWork::FollowHeight) work = BackgroundWork::Compose;
    const ScopedGraphics graphics(s.dc.back);
    switch (work) {
    case BackgroundWork::Keep: break;
    case BackgroundWork::RefillClient: {
        RefillClient(s.dc.back, graphics.get(), in, layers);
        const DrawRect c = ClientFill(in.width, in.height, in.bannerHeight, in.statusHeight);
        change.damage.push_back(BoxOf(
            {static_cast<int>(c.x), static_cast<int>(c.y), static_cast<int>(c.width), static_cast<int>(c.height)}));
        break;
    }
    case BackgroundWork::FollowHeight:
        FollowHeight(s.dc.back, graphics.get(), s.oldBack.get(), *was, in, layers);
        break;
    case BackgroundWork::Compose: Compose(s.dc.back, graphics.get(), in, layers); break;
    }
    layers.back = in;
    change.work = work;
    return change;
}

}  // namespace

HICON CaptionIcon(HWND window) {
    auto icon = reinterpret_cast<HICON>(SendMessageW(window, WM_GETICON, ICON_SMALL, 0));
    return icon ? icon : RenderTheme().appIcon;
}

FrameSurfaces SurfacesOf(HWND window) {
    return {PropertyDC(window, prop::kCacheDC), PropertyDC(window, prop::kBackDC)};
}

void RenderFrame(HWND window, bool force) {
    if (!IsWindow(window)) return;
    const SIZE size = WindowSize(window);
    const bool resized =
        size.cx != GetIntProperty(window, prop::kWidth) || size.cy != GetIntProperty(window, prop::kHeight);
    if (!force && !resized) return;
    // Stored first, so that a render set off by our own calls (the region
    // change sends messages) finds nothing to do.
    SetProperty(window, prop::kWidth, size.cx);
    SetProperty(window, prop::kHeight, size.cy);
    SetProperty(window, prop::kRenderedMaximize, GetIntProperty(window, prop::kMaximize) != 0 ? 1 : 0);

    const BackgroundInputs in = ReadBackgroundInputs(window, size);
    PlaceStatusItem(window, in);
    const std::optional<int> titleEnd = TitleEnd(window, size);
    // The window's own code runs here; it may even destroy the window.
    const Caption caption = AskCaption(window);
    if (!IsWindow(window)) return;

    FrameLayers& layers = EnsureLayers(window);
    if (std::optional<PreparedSurfaces> surfaces = PrepareSurfaces(window, size)) {
        const BackgroundChange change = UpdateBackground(*surfaces, in, layers);
        surfaces->oldBack = ScopedBitmap();

        // Looked up afresh: the caption queries above ran the window's own
        // code, which may have changed the registry.
        const std::span<FrameItem> items = ItemsOf(FindFrame(window));
        LayoutCaptionButtons(items, size.cx);
        const CaptionAndItems over(caption, titleEnd, items, size);
        UpdateCache(*surfaces, in, over, change, layers);
        layers.items = over.layer();
    } else {
        // Nothing is kept: the next render starts from scratch.
        layers = FrameLayers();
    }

    // Last: it runs the window's own code.  The region follows the size only.
    if (resized) SetRoundedRegion(window, size);
}

void NoteCacheDrawn(HWND window) {
    if (FrameLayers* layers = LayersOf(window)) {
        layers->items.reset();
        layers->measured.clear();
    }
}

void ReleaseFrameSurfaces(HWND window) {
    const FrameSurfaces s = SurfacesOf(window);
    DropBitmap(window, s.cache, prop::kCacheBitmap, prop::kCacheOldBitmap);
    DropBitmap(window, s.back, prop::kBackBitmap, prop::kBackOldBitmap);
    if (s.cache) DeleteDC(s.cache);
    if (s.back) DeleteDC(s.back);
    delete LayersOf(window);
    // Zero rather than removed: nothing may blit from a handle that GDI could
    // hand out again, and a later render starts from scratch.
    for (const char* name : {prop::kCacheDC, prop::kBackDC, prop::kCacheOldBitmap, prop::kBackOldBitmap, prop::kWidth,
                             prop::kHeight, prop::kLayers})
        SetProperty(window, name, 0);
}

namespace slots {

void RedrawAllFrames(OrviaSkin*) {
    const std::int32_t count = g_registryCount;
    for (std::int32_t i = 1; i <= count; ++i) {
        // A render runs the window's procedures, which may destroy frames.
        if (!g_frameRegistry || i > g_registryCount) break;
        HWND window = g_frameRegistry->records[static_cast<std::size_t>(i - 1)]->hWnd;
        RenderFrame(window, true);
        InvalidateRect(window, nullptr, TRUE);
    }
}

}  // namespace slots
}  // namespace orvia
