/*
 * orvia_skin.h - the skin's interface for any Win32 program.
 *
 * The skin draws the frame of a top-level window itself: a caption band with
 * an optional banner picture, caption buttons (close, minimize,
 * maximize/restore, help, main menu) with hover and press looks, resizing by
 * the window's edges, page tabs with their page windows, a status band, and
 * skinned push buttons, check boxes and radio buttons inside the frame.
 *
 * It comes as orvia_skin.dll with the import library liborvia_skin.dll.a.
 * This header compiles as C (C99 and later) and as C++, and includes nothing
 * but <windows.h>.  Every function uses WINAPI (__stdcall on i686).
 *
 *     OrviaSkin *skin = OrviaCreateSkin();
 *     BOOL sizable = TRUE;
 *     skin->lpVtbl->AttachSkin(skin, window, NULL, NULL, NULL, NULL, NULL, NULL, &sizable, NULL, NULL);
 *     skin->lpVtbl->SkinAllChildControls(skin);
 *     ...
 *     OrviaFreeSkin(skin);
 *
 * Conventions for every slot
 * - Optional arguments are pointers: NULL means "omitted" and takes the
 *   slot's default; a pointer to 0 or FALSE means "given as 0 or false".
 *   A BOOL pointed to counts as true when it is not 0.
 * - Texts are 8-bit strings in code page 936 (GBK), ended by a zero, whatever
 *   the system's ANSI code page is; NULL reads as the empty text.  The one
 *   exception is slot 3's file name, a path in the system's ANSI code page as
 *   for every ANSI file function.
 * - Byte buffers are a pointer and a length; NULL with length 0 is the empty
 *   buffer.  The skin copies what it keeps.
 * - Colours are COLORREF values, 0x00BBGGRR.
 * - A window names a frame only while it is registered under its own handle
 *   (slot 7 registers it; its WM_DESTROY removes it).  NULL, a handle of
 *   another kind, a destroyed window, a child window that was not attached,
 *   an unregistered window and a window that has left the registry but lives
 *   on name none, also when they carry the skin's window properties; "no
 *   frame" below means any of these.
 * - Texts may have any length and any bytes: they are stored and compared
 *   byte for byte (a lead byte without its trail byte included) and drawn
 *   clipped to their item.
 * - Heights and sizes are 32-bit values of any sign; nothing that the skin
 *   computes from them wraps round.
 * - A buffer, text or option pointer must point to readable memory of the
 *   stated length; a pointer or length that claims more than there is cannot
 *   be detected.
 *
 * Objects, threads and lifetime
 * - The first OrviaCreateSkin creates the process-wide state (the theme, the
 *   banner picture and the registry of frames) and starts GDI+; later calls
 *   return new objects that share it.  The state lives until the process
 *   ends.  Objects have no state of their own.
 * - Everything runs on the thread that made the first object.  A call from
 *   any other thread returns the slot's failure value (NULL, 0 or FALSE) and
 *   changes nothing; OrviaSkinVersion alone answers every thread.
 * - The first OrviaCreateSkin pins the DLL: skinned windows keep running its
 *   code, so a FreeLibrary by the program does not unload it.
 * - No exception leaves a slot: a slot that cannot finish (out of memory,
 *   for instance) returns its failure value.
 * - `self` is the object the table was taken from, or an object of the
 *   caller's own whose table holds this DLL's slots.  Slots that rely on
 *   other slots (2, 3, 4, 6, 11 and 18) call them through self's table, so
 *   a slot replaced there is replaced everywhere.  A NULL self acts as an
 *   object with the DLL's own table.
 *
 * Application routines (OrviaRoutine) are called with three 32-bit
 * arguments, all 0 for the caption buttons and page tabs; their result is
 * ignored.  The skin restores the stack itself after the call, so a WINAPI
 * routine, a C-convention routine cast to OrviaRoutine, and a WINAPI routine
 * taking a different number of arguments all work.
 */
#ifndef ORVIA_SKIN_H
#define ORVIA_SKIN_H

#include <windows.h>

#ifdef __cplusplus
extern "C" {
#endif

typedef struct OrviaSkin OrviaSkin;
typedef struct OrviaFrameRecord OrviaFrameRecord; /* opaque; only slot 14 takes it */
/* An application routine: receives three 32-bit integers, result ignored. The skin calls it so
   that a WINAPI routine and a C-convention routine (cast to this type) both work on i686. */
typedef void(WINAPI* OrviaRoutine)(INT32, INT32, INT32);

typedef struct OrviaSkinVtbl {
    /* 0: nothing to release; OrviaFreeSkin calls it before it frees the
     *    object.  Any self, NULL included, does nothing. */
    void(WINAPI* Destroy)(OrviaSkin* self);

    /* 1: a new object sharing the process-wide state (there is nothing to
     *    copy); free it with OrviaFreeSkin.  A NULL self gives an object with
     *    the DLL's table, any other self an object with self's table.  NULL
     *    when no memory is left. */
    OrviaSkin*(WINAPI* Copy)(OrviaSkin* self);

    /* 2: the banner picture from encoded image bytes (PNG, JPEG, BMP, GIF);
     *    the skin colour is then sampled from it and every frame redrawn.
     *    TRUE when the bytes decode.
     *    Bad input: FALSE, and the picture, its sizes, the skin colour and no
     *    frame change, for NULL or length 0, 1-3 bytes, garbage, a picture cut
     *    short, and one whose header declares a size too large to decode. */
    BOOL(WINAPI* SetImageFromBytes)(OrviaSkin* self, const BYTE* bytes, UINT32 length);

    /* 3: the banner picture from an image file (a path in the ANSI code
     *    page), as slot 2.  TRUE when the file was read and decoded.
     *    Bad input: FALSE and nothing changed, as in slot 2, for NULL or an
     *    empty name, a missing file, a folder, a name longer than MAX_PATH,
     *    one ending in a lone lead byte, and a file whose bytes do not decode. */
    BOOL(WINAPI* SetImageFromFile)(OrviaSkin* self, const char* fileName);

    /* 4: the skin colour and the sizes from the banner picture, then every
     *    frame redrawn.  Without a picture (after slot 6) it runs all the
     *    same: the sizes stay those of the last picture, and the skin colour
     *    becomes 0, what sampling no picture gives. */
    void(WINAPI* ApplyImage)(OrviaSkin* self);

    /* 5: the colour of a GDI+ image (a GpImage*) scaled down to one pixel.
     *    NULL gives 0 and changes nothing.  Anything but NULL or a live GDI+
     *    image cannot be detected. */
    COLORREF(WINAPI* SampleImageColor)(OrviaSkin* self, void* gdiplusImage);

    /* 6: drops the banner picture; the frames' base colour becomes `color`
     *    and every frame is redrawn.  Always TRUE.
     *    Any value is taken; the fill uses its low three bytes (CLR_INVALID
     *    gives white).  The sampled colour and the sizes stay. */
    BOOL(WINAPI* SetSkinColor)(OrviaSkin* self, COLORREF color);

    /* 7: makes a top-level window a skinned frame.  FALSE only when `window`
     *    is not a window.  Defaults for omitted options: banner height 80
     *    (given values below 26 become 26), status height 26, minimize button
     *    when the window has WS_MINIMIZEBOX, maximize/restore buttons when it
     *    has WS_MINIMIZEBOX and an enabled Maximize entry in its system menu,
     *    no help button, no main-menu button, not sizable, minimum size
     *    150 x 100.  Attaching a frame a second time changes only its two
     *    heights.  Child controls are skinned too once slot 8 has run.
     *    Bad input: NULL, a handle of another kind and a destroyed window give
     *    FALSE and change nothing.  Any other window is attached: a child
     *    window (its parent stays as it was) and a window that has left the
     *    registry (it gets an entry of its own).  A banner below 26, down to
     *    INT32_MIN, is 26; every other value is stored as given.  A status
     *    height of 0 or less gives no status item and no status band; bands
     *    taller than the window leave the page window no height; minimum sizes
     *    go to the system as they are (negative counts as none). */
    BOOL(WINAPI* AttachSkin)
    (OrviaSkin* self, HWND window, const INT32* bannerHeight, const INT32* statusHeight, const BOOL* minimizeBox,
     const BOOL* maximizeBox, const BOOL* helpButton, const BOOL* mainMenuButton, const BOOL* sizable,
     const INT32* minWidth, const INT32* minHeight);

    /* 8: skins the child windows of every frame and of its page windows,
     *    now and in every frame attached later: push buttons, check boxes and
     *    radio buttons take the skin's look, other child windows its
     *    background colour.  A frame whose window is gone is passed over. */
    void(WINAPI* SkinAllChildControls)(OrviaSkin* self);

    /* 9: renders every frame again and invalidates it.  A frame whose window
     *    is gone is passed over. */
    void(WINAPI* RedrawAllFrames)(OrviaSkin* self);

    /* 10: replaces the frame's status text.
     *     No frame, or a frame without a status band: nothing changes.  Any
     *     text is stored (NULL as empty); an empty one draws nothing. */
    void(WINAPI* SetStatusText)(OrviaSkin* self, HWND window, const char* text);

    /* 11: adds a page tab titled `title` to the frame, with its page window
     *     and the routine run when the tab is clicked.  The tab's icon comes
     *     from a 4-byte buffer holding an HICON (which stays the caller's),
     *     from .ico file bytes, or else is the skin's default page icon.  The
     *     first page added to a frame is selected; adding a page never shows
     *     its window (slot 12 or a click on the tab does).  The page window
     *     becomes a borderless child of the frame, and its child controls are
     *     skinned.  1 when the tab was added, 0 otherwise.
     *     Bad input: no frame gives 0, and no tab, no icon and no change to
     *     the page window.  Any title is stored (NULL as empty).  The default
     *     page icon stands in for every buffer that makes no icon: NULL or
     *     empty (also NULL with a length), 1-3 bytes, 4 bytes that name no
     *     live icon, an .ico cut short, without images or whose image lies
     *     outside the buffer, and image bytes that are not an icon.  A page
     *     window that cannot be one (NULL or omitted, the frame itself or one
     *     of its ancestors, a handle that is no window, a destroyed window)
     *     gives a tab without a page: clicking it runs only its routine, and
     *     selecting it hides the other pages and shows nothing.  The routine
     *     is stored unchecked; NULL or omitted means none. */
    INT32(WINAPI* AddPage)
    (OrviaSkin* self, HWND window, const char* title, const BYTE* iconBytes, UINT32 iconLength, const HWND* page,
     const OrviaRoutine* onClick);

    /* 12: selects the page(s) titled `title` and shows the page window of
     *     the last of them.  1 when a tab has that title, else 0.
     *     No frame, or a title that no tab has byte for byte (its start,
     *     another letter case, a trailing space or lone lead byte): 0 and
     *     nothing changes.  A NULL title finds the tabs titled "". */
    INT32(WINAPI* SelectPage)(OrviaSkin* self, HWND window, const char* title);

    /* 13: removes the first page tab titled `title`; its page window is not
     *     destroyed and stays the caller's.  1 when a tab was removed, else 0.
     *     Bad input as in slot 12: 0 and nothing changes. */
    INT32(WINAPI* RemovePage)(OrviaSkin* self, HWND window, const char* title);

    /* 14: appends an item to a frame record and returns its 1-based index.
     *     The skin's own slots use it; a program has no record to give.
     *     A NULL record gives 0.  Kind, id, geometry, text and icon are taken
     *     as given (an omitted icon is none); the icon is not checked and
     *     stays the caller's.  The bounds stop at the ends of the 32-bit
     *     range instead of wrapping, and an item of negative size is never
     *     hit.  Every item gets the record's next serial number, unique
     *     within its frame and never reused; a record that has given out
     *     every serial number takes no further item: 0. */
    INT32(WINAPI* AddFrameItem)
    (OrviaSkin* self, OrviaFrameRecord* record, INT32 kind, INT32 id, INT32 left, INT32 top, INT32 width, INT32 height,
     const char* text, const HICON* icon);

    /* 15: the routine run when the frame's Help caption button is clicked
     *     (NULL: none).  Any window takes it, registered or not, and keeps it
     *     when it is attached later; a handle that is no window takes none;
     *     no other window changes. */
    void(WINAPI* SetHelpClickRoutine)(OrviaSkin* self, HWND window, OrviaRoutine routine);

    /* 16: the routine run when the MainMenu caption button is clicked.  Bad
     *     input as in slot 15. */
    void(WINAPI* SetMainMenuClickRoutine)(OrviaSkin* self, HWND window, OrviaRoutine routine);

    /* 17: makes a frame resizable by its edges, with a minimum size
     *     (omitted: 150 x 100).  TRUE on a frame.
     *     No frame: FALSE and nothing changes.  Sizes are stored as given (see
     *     slot 7). */
    BOOL(WINAPI* SetSizable)(OrviaSkin* self, HWND window, const INT32* minWidth, const INT32* minHeight);

    /* 18: the background colour of frames and skinned controls; CLR_INVALID
     *     means the system's button-face colour.  Redraws every frame when the
     *     colour changes.  Any other value is kept as given (slot 19 returns
     *     it); the fill uses its low three bytes. */
    void(WINAPI* SetBackColor)(OrviaSkin* self, COLORREF color);

    /* 19: the current background colour; 0 when called from another thread. */
    COLORREF(WINAPI* GetBackColor)(OrviaSkin* self);
} OrviaSkinVtbl;

struct OrviaSkin {
    const OrviaSkinVtbl* lpVtbl;
};

/* A new skin object; the first call also sets up the process-wide state and
   makes the calling thread the skin's thread.  NULL from any other thread, or
   when memory runs out. */
OrviaSkin* WINAPI OrviaCreateSkin(void);

/* Calls slot 0 through the object's table, then frees it.  NULL, an object
   that OrviaCreateSkin or slot 1 did not make (or that was freed already) and
   a call from another thread do nothing.  The process-wide state stays. */
void WINAPI OrviaFreeSkin(OrviaSkin* skin);

/* The interface version: 0x00010000 for 1.0 (major in the high word). */
UINT32 WINAPI OrviaSkinVersion(void);

#ifdef __cplusplus
}
#endif

#endif /* ORVIA_SKIN_H */
