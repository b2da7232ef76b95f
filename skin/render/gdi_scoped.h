// Owners for the GDI and GDI+ objects of the skin: those that one drawing
// call makes for itself, so that every path out of it releases them, and the
// off-screen surfaces that outlive a call inside an owner of their own.
#pragma once

#include <windows.h>

#include <utility>

#include "gdiplus/gdiplus_flat.h"

namespace orvia {

// A GDI+ graphics object drawing on a device context.
class ScopedGraphics {
public:
    explicit ScopedGraphics(HDC dc) {
        if (dc) gdip::GdipCreateFromHDC(dc, &graphics_);
    }
    ~ScopedGraphics() {
        if (graphics_) gdip::GdipDeleteGraphics(graphics_);
    }
    ScopedGraphics(const ScopedGraphics&) = delete;
    ScopedGraphics& operator=(const ScopedGraphics&) = delete;
    gdip::GpGraphics* get() const { return graphics_; }

private:
    gdip::GpGraphics* graphics_ = nullptr;
};

// A linear-gradient brush made for one fill.
class ScopedLineBrush {
public:
    ScopedLineBrush(gdip::PointF from, gdip::PointF to, gdip::ARGB fromColor, gdip::ARGB toColor) {
        gdip::GdipCreateLineBrush(&from, &to, fromColor, toColor, gdip::WrapModeTile, &brush_);
    }
    ~ScopedLineBrush() {
        if (brush_) gdip::GdipDeleteBrush(gdip::AsBrush(brush_));
    }
    ScopedLineBrush(const ScopedLineBrush&) = delete;
    ScopedLineBrush& operator=(const ScopedLineBrush&) = delete;
    gdip::GpBrush* get() const { return brush_ ? gdip::AsBrush(brush_) : nullptr; }

private:
    gdip::GpLineGradient* brush_ = nullptr;
};

// A solid GDI+ brush made for a few fills.
class ScopedSolidFill {
public:
    explicit ScopedSolidFill(gdip::ARGB color) { gdip::GdipCreateSolidFill(color, &brush_); }
    ~ScopedSolidFill() {
        if (brush_) gdip::GdipDeleteBrush(gdip::AsBrush(brush_));
    }
    ScopedSolidFill(const ScopedSolidFill&) = delete;
    ScopedSolidFill& operator=(const ScopedSolidFill&) = delete;
    gdip::GpBrush* get() const { return brush_ ? gdip::AsBrush(brush_) : nullptr; }

private:
    gdip::GpSolidFill* brush_ = nullptr;
};

// GetDC (client) or GetWindowDC (whole window) of a window, released on scope
// exit.  A null window gives the screen's DC.
class ScopedWindowDC {
public:
    enum Kind { Client, Whole };
    explicit ScopedWindowDC(HWND window, Kind kind = Client)
        : window_(window), dc_(kind == Whole ? GetWindowDC(window) : GetDC(window)) {}
    ~ScopedWindowDC() {
        if (dc_) ReleaseDC(window_, dc_);
    }
    ScopedWindowDC(const ScopedWindowDC&) = delete;
    ScopedWindowDC& operator=(const ScopedWindowDC&) = delete;
    HDC get() const { return dc_; }

private:
    HWND window_;
    HDC dc_;
};

// A memory device context, deleted on scope exit.
class ScopedMemoryDC {
public:
    explicit ScopedMemoryDC(HDC compatibleWith) : dc_(CreateCompatibleDC(compatibleWith)) {}
    ~ScopedMemoryDC() {
        if (dc_) DeleteDC(dc_);
    }
    ScopedMemoryDC(const ScopedMemoryDC&) = delete;
    ScopedMemoryDC& operator=(const ScopedMemoryDC&) = delete;
    HDC get() const { return dc_; }

private:
    HDC dc_;
};

// A bitmap in the format of a device context, deleted on scope exit.  No
// bitmap is made against a null DC: that would be a monochrome one.  It may
// also take over a bitmap made elsewhere, and hand its own over.
class ScopedBitmap {
public:
    ScopedBitmap(HDC compatibleWith, int width, int height)
        : bitmap_(compatibleWith ? CreateCompatibleBitmap(compatibleWith, width, height) : nullptr) {}
    ScopedBitmap() : bitmap_(nullptr) {}
    explicit ScopedBitmap(HBITMAP adopted) : bitmap_(adopted) {}
    ~ScopedBitmap() { Delete(); }
    ScopedBitmap(const ScopedBitmap&) = delete;
    ScopedBitmap& operator=(const ScopedBitmap&) = delete;
    ScopedBitmap(ScopedBitmap&& other) noexcept : bitmap_(other.release()) {}
    ScopedBitmap& operator=(ScopedBitmap&& other) noexcept {
        if (this != &other) {
            Delete();
            bitmap_ = other.release();
        }
        return *this;
    }
    HBITMAP get() const { return bitmap_; }
    // The bitmap, which the caller now owns.
    HBITMAP release() { return std::exchange(bitmap_, nullptr); }

private:
    void Delete() {
        if (bitmap_) DeleteObject(bitmap_);
    }
    HBITMAP bitmap_;
};

// Selects an object into a DC and puts the previous one back on scope exit.
class ScopedSelection {
public:
    ScopedSelection(HDC dc, HGDIOBJ object) : dc_(dc), previous_(dc && object ? SelectObject(dc, object) : nullptr) {}
    ~ScopedSelection() {
        if (previous_) SelectObject(dc_, previous_);
    }
    ScopedSelection(const ScopedSelection&) = delete;
    ScopedSelection& operator=(const ScopedSelection&) = delete;

private:
    HDC dc_;
    HGDIOBJ previous_;
};

// An off-screen surface: a memory DC with a bitmap of its own selected, both
// in the format of `compatibleWith`.  dc() is null when either could not be
// made, so that nothing is drawn on a bare memory DC's one-pixel bitmap.
class ScopedSurface {
public:
    ScopedSurface(HDC compatibleWith, int width, int height)
        : dc_(compatibleWith), bitmap_(compatibleWith, width, height), selection_(Usable(), bitmap_.get()) {}
    ScopedSurface(const ScopedSurface&) = delete;
    ScopedSurface& operator=(const ScopedSurface&) = delete;
    HDC dc() const { return Usable(); }
    HBITMAP bitmap() const { return bitmap_.get(); }

private:
    HDC Usable() const { return dc_.get() && bitmap_.get() ? dc_.get() : nullptr; }
    // Released in the reverse order: the selection is undone before the
    // bitmap and the DC are deleted.
    ScopedMemoryDC dc_;
    ScopedBitmap bitmap_;
    ScopedSelection selection_;
};

}  // namespace orvia
