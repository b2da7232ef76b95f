/*
 * Calls the GDI+ flat entry points without an import library. A single X-macro list drives three
 * expansions: one gives Api a function-pointer slot for each entry, one fills every slot from
 * gdiplus.dll the first time Resolve runs, and one defines a wrapper of the same name in gdip that
 * calls through its slot. Every wrapper and IsAvailable go through Resolve, so the DLL is loaded
 * on whichever of them is called first and each name is looked up only once. A slot whose export
 * is absent stays null, and its wrapper returns NotLoaded instead of calling.
 */
#include "gdiplus/gdiplus_flat.h"

namespace gdip {
namespace {

// One line per entry point: name, parameter list, argument list.  The table
// below and the forwarding wrappers are both generated from it so that a
// signature is written exactly once.
#define GDIP_FUNCTIONS(X)                                                                         \
    X(GdiplusStartup, (ULONG_PTR * a, const StartupInput* b, void* c), (a, b, c))                 \
    X(GdipCreateSolidFill, (ARGB a, GpSolidFill * *b), (a, b))                                    \
    X(GdipDeleteBrush, (GpBrush * a), (a))                                                        \
    X(GdipCreateLineBrush,                                                                        \
      (const PointF* a, const PointF* b, ARGB c, ARGB d, WrapMode e, GpLineGradient** f),         \
      (a, b, c, d, e, f))                                                                         \
    X(GdipCreatePen1, (ARGB a, REAL b, Unit c, GpPen * *d), (a, b, c, d))                         \
    X(GdipDeletePen, (GpPen * a), (a))                                                            \
    X(GdipCreateFontFamilyFromName, (const WCHAR* a, GpFontCollection* b, GpFontFamily** c),      \
      (a, b, c))                                                                                  \
    X(GdipDeleteFontFamily, (GpFontFamily * a), (a))                                              \
    X(GdipGetFamilyName, (const GpFontFamily* a, WCHAR* b, LANGID c), (a, b, c))                  \
    X(GdipCreateFont, (const GpFontFamily* a, REAL b, int c, int d, GpFont** e), (a, b, c, d, e)) \
    X(GdipDeleteFont, (GpFont * a), (a))                                                          \
    X(GdipGetFamily, (GpFont * a, GpFontFamily * *b), (a, b))                                     \
    X(GdipGetFontStyle, (GpFont * a, int* b), (a, b))                                             \
    X(GdipGetFontSize, (GpFont * a, REAL * b), (a, b))                                            \
    X(GdipCreateStringFormat, (int a, LANGID b, GpStringFormat** c), (a, b, c))                   \
    X(GdipDeleteStringFormat, (GpStringFormat * a), (a))                                          \
    X(GdipSetStringFormatAlign, (GpStringFormat * a, StringAlignment b), (a, b))                  \
    X(GdipSetStringFormatLineAlign, (GpStringFormat * a, StringAlignment b), (a, b))              \
    X(GdipGetStringFormatAlign, (GpStringFormat * a, StringAlignment * b), (a, b))                \
    X(GdipGetStringFormatLineAlign, (GpStringFormat * a, StringAlignment * b), (a, b))            \
    X(GdipLoadImageFromStream, (IStream * a, GpImage * *b), (a, b))                               \
    X(GdipLoadImageFromFile, (const WCHAR* a, GpImage** b), (a, b))                               \
    X(GdipGetImageWidth, (GpImage * a, UINT * b), (a, b))                                         \
    X(GdipGetImageHeight, (GpImage * a, UINT * b), (a, b))                                        \
    X(GdipDisposeImage, (GpImage * a), (a))                                                       \
    X(GdipCreateFromHDC, (HDC a, GpGraphics * *b), (a, b))                                        \
    X(GdipDeleteGraphics, (GpGraphics * a), (a))                                                  \
    X(GdipDrawImageRect, (GpGraphics * a, GpImage * b, REAL c, REAL d, REAL e, REAL f),           \
      (a, b, c, d, e, f))                                                                         \
    X(GdipDrawImageRectRect,                                                                      \
      (GpGraphics * a, GpImage * b, REAL c, REAL d, REAL e, REAL f, REAL g, REAL h, REAL i,       \
       REAL j, Unit k, const GpImageAttributes* l, void* m, void* n),                             \
      (a, b, c, d, e, f, g, h, i, j, k, l, m, n))                                                 \
    X(GdipFillRectangle, (GpGraphics * a, GpBrush * b, REAL c, REAL d, REAL e, REAL f),           \
      (a, b, c, d, e, f))                                                                         \
    X(GdipDrawRectangle, (GpGraphics * a, GpPen * b, REAL c, REAL d, REAL e, REAL f),             \
      (a, b, c, d, e, f))                                                                         \
    X(GdipDrawString,                                                                             \
      (GpGraphics * a, const WCHAR* b, int c, const GpFont* d, const RectF* e,                    \
       const GpStringFormat* f, const GpBrush* g),                                                \
      (a, b, c, d, e, f, g))                                                                      \
    X(GdipMeasureString,                                                                          \
      (GpGraphics * a, const WCHAR* b, int c, const GpFont* d, const RectF* e,                    \
       const GpStringFormat* f, RectF* g, INT* h, INT* i),                                        \
      (a, b, c, d, e, f, g, h, i))                                                                \
    X(GdipGetSolidFillColor, (GpSolidFill * a, ARGB * b), (a, b))                                 \
    X(GdipGetPenColor, (GpPen * a, ARGB * b), (a, b))                                             \
    X(GdipGetPenWidth, (GpPen * a, REAL * b), (a, b))                                             \
    X(GdipSetClipRectI, (GpGraphics * a, INT b, INT c, INT d, INT e, CombineMode f),              \
      (a, b, c, d, e, f))                                                                         \
    X(GdipResetClip, (GpGraphics * a), (a))

// Holds the result of loading: whether the DLL was found, and one pointer for each listed entry
// point. A pointer is null until it is resolved, and stays null when its export is missing.
struct Api {
    bool loaded = false;
// For X(GdipDeletePen, (GpPen * a), (a)) this yields Status(WINAPI* GdipDeletePen)(GpPen * a) =
// nullptr, a slot with the wrapper's name and parameter list plus the WINAPI calling convention of
// the DLL's exports.
#define DECLARE_SLOT(name, params, args) Status(WINAPI* name) params = nullptr;
    GDIP_FUNCTIONS(DECLARE_SLOT)
#undef DECLARE_SLOT
};

// Resolved on first use; the DLL stays loaded for the life of the process,
// as GDI+ objects made from it are never all released.
const Api& Resolve() {
    // A function-local static is initialised once, on the first call, and the language makes that
    // happen exactly once even when threads call at the same time. A failed load is therefore
    // never tried again.
    static const Api api = [] {
        Api a;
        HMODULE dll = LoadLibraryW(L"gdiplus.dll");
        // This is set from the library handle alone, so an entry point may still be missing when
        // it is true.
        a.loaded = dll != nullptr;
        if (dll) {
// The name is stringised from the macro argument so that it matches the exported symbol.
// GetProcAddress returns null for an export it cannot find, which leaves that slot null. The cast
// goes through void* to turn FARPROC into the slot's own type.
#define RESOLVE_SLOT(name, params, args) \
    a.name = reinterpret_cast<decltype(a.name)>(reinterpret_cast<void*>(GetProcAddress(dll, #name)));
            GDIP_FUNCTIONS(RESOLVE_SLOT)
#undef RESOLVE_SLOT
        }
        return a;
    }();
    return api;
}

}  // namespace

// Reports only whether gdiplus.dll loaded, not whether every entry point was found. The first call
// to this function, or to any wrapper, does the loading.
bool IsAvailable() { return Resolve().loaded; }

// Each wrapper passes its arguments on unchanged and returns GDI+'s own status. With no slot it
// returns NotLoaded, so a caller that only compares the result with Ok treats a missing entry
// point as a failed call. For example, GdipDeletePen(pen) becomes fn ? fn(pen) : NotLoaded.
#define DEFINE_WRAPPER(name, params, args)            \
    Status name params {                              \
        auto fn = Resolve().name;                     \
        return fn ? fn args : NotLoaded;              \
    }
// This expansion defines the functions declared in the header, so each entry in the list must keep
// the same parameter types as its declaration there. If they differ, the wrapper becomes a new
// overload and the declared function is left without a definition.
GDIP_FUNCTIONS(DEFINE_WRAPPER)
#undef DEFINE_WRAPPER

}  // namespace gdip
