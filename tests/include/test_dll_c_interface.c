/*
 * orvia_skin.dll as a C program sees it: loaded with LoadLibrary, reached
 * through GetProcAddress and the header alone.
 *   test_dll_c_interface [path of orvia_skin.dll]
 * Prints one line per failed check and ends with 0 only when none failed.
 */
#include <windows.h>

#include <stdint.h>
#include <stdio.h>
#include <string.h>

#include "orvia_skin.h"

static int g_failures = 0;
static int g_checks = 0;

/* Counts every evaluation, and on a false condition prints the file, the line, the description and
   the condition as written; the do/while(0) wrapper lets the macro stand as one statement, even
   before an else. */
#define CHECK(condition, what)                                                       \
    do {                                                                             \
        ++g_checks;                                                                  \
        if (!(condition)) {                                                          \
            ++g_failures;                                                            \
            printf("FAILED %s:%d: %s (%s)\n", __FILE__, __LINE__, what, #condition); \
        }                                                                            \
    } while (0)

/* Pointer types for the three exports that main fetches with GetProcAddress; they are called with
   the WINAPI convention, so these types must match the one the header declares. */
typedef OrviaSkin*(WINAPI* CreateSkinFn)(void);
typedef void(WINAPI* FreeSkinFn)(OrviaSkin*);
typedef UINT32(WINAPI* SkinVersionFn)(void);

/* Filled once in main before any test runs; every later test calls the DLL through them. */
static CreateSkinFn CreateSkin;
static FreeSkinFn FreeSkin;
static SkinVersionFn SkinVersion;

/* Class that main registers with DefWindowProcA, so a test window does nothing of its own until
   the skin is attached to it. */
static const char kClass[] = "OrviaCInterfaceTest";

/* --- Windows and messages ---------------------------------------------------- */

static void Pump(void) {
    MSG msg;
    /* Dispatches every queued message without waiting for new ones, so posted paints and other
       queued work are done before a check reads their results. */
    while (PeekMessageA(&msg, NULL, 0, 0, PM_REMOVE)) {
        TranslateMessage(&msg);
        DispatchMessageA(&msg);
    }
}

static HWND NewWindow(DWORD style, int x, int y, int width, int height) {
    /* Top-level window of the class registered in main, with no parent and no menu; showing it
       without activation, updating it and pumping lets it paint before the caller attaches
       anything. */
    HWND window =
        CreateWindowExA(0, kClass, "C interface", style, x, y, width, height, NULL, NULL, GetModuleHandleA(NULL), NULL);
    ShowWindow(window, SW_SHOWNOACTIVATE);
    UpdateWindow(window);
    Pump();
    return window;
}

/* GetPropA gives NULL for a property that was never set, so an absent property reads as 0 here;
   the skin's integer properties are compared through this cast. */
static LONG_PTR Property(HWND window, const char* name) { return (LONG_PTR)GetPropA(window, name); }

static void Click(HWND frame, int x, int y) {
    /* MAKELPARAM puts x in the low word and y in the high word, in client coordinates. SendMessage
       runs the frame's handler synchronously, so the click is complete when Click returns; the
       move comes first, the way a real pointer arrives, and is followed by the press and the
       release. */
    const LPARAM at = MAKELPARAM(x, y);
    SendMessageA(frame, WM_MOUSEMOVE, 0, at);
    SendMessageA(frame, WM_LBUTTONDOWN, MK_LBUTTON, at);
    SendMessageA(frame, WM_LBUTTONUP, 0, at);
}

/* The centre of the n-th page tab (0-based): tabs are 60 x 52 at y 27, 62 apart from x 5. */
static void ClickTab(HWND frame, int n) { Click(frame, 5 + 62 * n + 30, 27 + 26); }

/* Caption buttons are laid out from the right edge: Close (40 wide) ends 5
   pixels from it, every further button sits 27 pixels to the left of the one
   before; Maximize and Restore share a place. */
static void ClickCaptionButton(HWND frame, int placeFromRight) {
    /* The window rectangle's width stands in for the client width, which matches a frame whose
       system caption and border the skin removed (see the style check in TestAttachOptions). For a
       600-wide frame and place 0, x = 600 - 45 + 13 = 568: 13 pixels into Close, which spans 555
       to 595. */
    RECT rc;
    GetWindowRect(frame, &rc);
    Click(frame, (rc.right - rc.left) - 45 - 27 * placeFromRight + 13, 10);
}

/* --- Routines of both conventions and of other argument counts ----------------- */

enum { kStdcall, kCdecl, kOneArgument, kFiveArguments, kRoutineKinds };
/* Indexed by the enum above; kRoutineKinds sizes every per-kind array, and these texts appear only
   in check messages. */
static const char* const kRoutineNames[kRoutineKinds] = {"WINAPI", "C convention", "WINAPI with one argument",
                                                         "WINAPI with five arguments"};
/* One counter of each kind, written by routines the skin calls back during a click and read by
   TestRoutines after its clicks; volatile keeps each update as a real memory access. */
static volatile LONG g_calls[kRoutineKinds];
static volatile LONG g_nonZeroArguments[kRoutineKinds];

/* Counts every call, and separately every call whose first three arguments are not all zero;
   TestRoutines expects that second count to stay 0. */
static void Called(int kind, INT32 a, INT32 b, INT32 c) {
    ++g_calls[kind];
    if (a != 0 || b != 0 || c != 0) ++g_nonZeroArguments[kind];
}

/* Has exactly the OrviaRoutine type and needs no cast; the other three differ in convention or
   arity and go through AsRoutine. */
static void WINAPI StdcallRoutine(INT32 a, INT32 b, INT32 c) { Called(kStdcall, a, b, c); }
/* Under the C convention the caller removes the arguments, whereas under WINAPI the callee does;
   TestRoutines uses StackMarker to check that the skin's calls leave the stack where they found
   it. */
static void __cdecl CdeclRoutine(INT32 a, INT32 b, INT32 c) { Called(kCdecl, a, b, c); }
/* Declares fewer parameters than the three the skin passes, so under WINAPI it removes fewer
   argument bytes than a three-argument routine would. */
static void WINAPI OneArgumentRoutine(INT32 a) { Called(kOneArgument, a, 0, 0); }
/* Reads two arguments beyond the three it is given, and writes them, as a
   compiler may do with the stack words of its own arguments. */
static void WINAPI FiveArgumentRoutine(INT32 a, INT32 b, INT32 c, volatile INT32 d, volatile INT32 e) {
    Called(kFiveArguments, a, b, c);
    /* The volatile parameters keep these stores from being dropped as dead writes. */
    d = 0x7777;
    e = 0x9999;
    (void)d;
    (void)e;
}

/* Casts any function through the plain void(*)(void) form; every routine whose type differs from
   OrviaRoutine is converted this way. */
static OrviaRoutine AsRoutine(void (*routine)(void)) { return (OrviaRoutine)routine; }

/* Maps a kind to its routine; any kind past kOneArgument falls to the five-argument routine. */
static OrviaRoutine RoutineOf(int kind) {
    switch (kind) {
    case kStdcall: return StdcallRoutine;
    case kCdecl: return AsRoutine((void (*)(void))CdeclRoutine);
    case kOneArgument: return AsRoutine((void (*)(void))OneArgumentRoutine);
    default: return AsRoutine((void (*)(void))FiveArgumentRoutine);
    }
}

/* Each routine adds 1 for a (0, 0, 0) call and 1000 for any other call. A total of exactly 1000
   after 1000 clicks therefore means every call had zero arguments, whereas a single nonzero call
   among them would give 999 + 1000 = 1999. */
static volatile LONG g_helpCalls, g_menuCalls;
static void WINAPI HelpRoutine(INT32 a, INT32 b, INT32 c) { g_helpCalls += (a == 0 && b == 0 && c == 0) ? 1 : 1000; }
static void __cdecl MenuRoutine(INT32 a, INT32 b, INT32 c) { g_menuCalls += (a == 0 && b == 0 && c == 0) ? 1 : 1000; }

/* The address of a local variable of a fresh frame: equal before and after a
   run of calls when the stack pointer came back to where it was. */
static uintptr_t __attribute__((noinline)) StackMarker(void) {
    /* Being volatile, the variable gets a real stack slot; noinline keeps a frame of its own, so
       two calls made at the same stack depth give the same address. */
    volatile char here = 0;
    return (uintptr_t)&here;
}

/* --- The tests ------------------------------------------------------------------ */

static void TestExports(HMODULE dll) {
    /* GetProcAddress matches the exact export name, so these lookups succeed only for undecorated
       names. */
    CHECK(GetProcAddress(dll, "OrviaCreateSkin") != NULL, "OrviaCreateSkin is exported undecorated");
    CHECK(GetProcAddress(dll, "OrviaFreeSkin") != NULL, "OrviaFreeSkin is exported undecorated");
    CHECK(GetProcAddress(dll, "OrviaSkinVersion") != NULL, "OrviaSkinVersion is exported undecorated");
    /* "_Name@4" is the stdcall decoration for a function taking 4 bytes of arguments, with and
       without the leading underscore. */
    CHECK(GetProcAddress(dll, "_OrviaFreeSkin@4") == NULL && GetProcAddress(dll, "OrviaFreeSkin@4") == NULL,
          "no decorated names");
    /* Compared against one exact value, so any other version fails. */
    CHECK(SkinVersion() == 0x00010000u, "version 1.0");
}

static void TestObjects(OrviaSkin* skin) {
    /* The second object and the copy are made and freed here, while the first object stays with
       main until the end of the run. */
    OrviaSkin* second = CreateSkin();
    OrviaSkin* copy;
    CHECK(skin != NULL && skin->lpVtbl != NULL, "the first object");
    CHECK(second != NULL && second != skin, "a later call gives a new object");
    CHECK(second != NULL && second->lpVtbl == skin->lpVtbl, "with the same table");
    /* Slot 1 is called through the table like any other method, with the object as its first
       argument. */
    copy = skin->lpVtbl->Copy(skin);
    CHECK(copy != NULL && copy != skin && copy->lpVtbl == skin->lpVtbl, "slot 1 gives a new object");
    FreeSkin(copy);
    FreeSkin(second);
}

static void TestAttachOptions(OrviaSkin* skin) {
    const OrviaSkinVtbl* m = skin->lpVtbl;
    /* Three windows at separate places: one attached with every option omitted, one with every
       option given, and a popup without WS_MINIMIZEBOX. */
    HWND omitted = NewWindow(WS_OVERLAPPEDWINDOW, 40, 40, 400, 300);
    HWND given = NewWindow(WS_OVERLAPPEDWINDOW, 460, 40, 400, 300);
    HWND plain = NewWindow(WS_POPUP | WS_SYSMENU, 40, 380, 300, 200);
    /* Options go in by pointer, and NULL means omitted, so these locals give each value an
       address. A banner of 10 tests the lower limit, and a status of 0 tells "given as 0" apart
       from "omitted". */
    const INT32 banner = 10, status = 0, minWidth = 300, minHeight = 200, zero = 0;
    const BOOL yes = TRUE, no = FALSE;
    MINMAXINFO info;
    LONG_PTR style;

    /* As the checks read them, the first two pointers are the banner and status heights and the
       last two are the minimum width and height. */
    CHECK(m->AttachSkin(skin, omitted, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL), "attach, all omitted");
    CHECK(Property(omitted, "Orvia_BannerHeight") == 80, "omitted banner height is 80");
    CHECK(Property(omitted, "Orvia_StatusHeight") == 26, "omitted status height is 26");
    CHECK(Property(omitted, "Orvia_MaximizeBox") == 1, "maximize buttons from the window's styles");
    CHECK(Property(omitted, "Orvia_bSizeBox") == 0, "not sizable unless asked");
    CHECK(Property(omitted, "Orvia_MinWidth") == 150 && Property(omitted, "Orvia_MinHeight") == 100,
          "omitted minimum size is 150 x 100");
    /* The registration index is 1 or more for an attached frame, and 0 (no property) for a window
       that was never attached. */
    CHECK(Property(omitted, "Orvia_DUIIndex") >= 1, "registered");
    /* Attaching rewrites the window's own style bits, as the next two checks read them. */
    style = GetWindowLongPtrA(omitted, GWL_STYLE);
    CHECK((style & WS_CAPTION) == 0 && (style & WS_THICKFRAME) == 0, "no system caption or border");
    CHECK((style & WS_SYSMENU) != 0 && (style & WS_MINIMIZEBOX) != 0, "system menu and minimize bit");
    memset(&info, 0, sizeof info);
    /* Sent directly to the handler; zeroing info first means a 150 x 100 result can come only from
       the skin. */
    SendMessageA(omitted, WM_GETMINMAXINFO, 0, (LPARAM)&info);
    CHECK(info.ptMinTrackSize.x == 150 && info.ptMinTrackSize.y == 100, "the system gets the minimum size");

    CHECK(m->AttachSkin(skin, given, &banner, &status, &no, &no, &yes, &yes, &yes, &minWidth, &minHeight),
          "attach, all given");
    CHECK(Property(given, "Orvia_BannerHeight") == 26, "a banner below 26 becomes 26");
    CHECK(Property(given, "Orvia_StatusHeight") == 0, "a status height given as 0 is 0, not the default");
    CHECK(Property(given, "Orvia_MaximizeBox") == 0, "maximize given as FALSE");
    CHECK(Property(given, "Orvia_bSizeBox") == 1, "sizable given as TRUE");
    CHECK(Property(given, "Orvia_MinWidth") == 300 && Property(given, "Orvia_MinHeight") == 200, "given minimum size");
    memset(&info, 0, sizeof info);
    SendMessageA(given, WM_GETMINMAXINFO, 0, (LPARAM)&info);
    CHECK(info.ptMinTrackSize.x == 300 && info.ptMinTrackSize.y == 200, "the system gets the given minimum size");

    /* The popup has WS_SYSMENU but no WS_MINIMIZEBOX, and its status height is given as 0. */
    CHECK(m->AttachSkin(skin, plain, NULL, &zero, NULL, NULL, NULL, NULL, &no, NULL, NULL), "attach a popup");
    CHECK(Property(plain, "Orvia_MaximizeBox") == 0, "no minimize bit: no maximize buttons by default");
    CHECK(Property(plain, "Orvia_StatusHeight") == 0, "status given as 0");
    /* Width omitted and height given on an attached frame: the width falls back to 150, and the
       height becomes 200. */
    CHECK(m->SetSizable(skin, plain, NULL, &minHeight), "slot 17 on a frame");
    CHECK(Property(plain, "Orvia_bSizeBox") == 1 && Property(plain, "Orvia_MinWidth") == 150 &&
              Property(plain, "Orvia_MinHeight") == 200,
          "slot 17: omitted width 150, given height");

    /* Attaching again changes only the heights. */
    CHECK(m->AttachSkin(skin, omitted, &minWidth, NULL, &no, &no, NULL, NULL, &yes, &zero, &zero), "attach again");
    /* Only the address of an INT32 is passed, so minWidth (300) serves here as the banner height,
       and the sizable and minimum-size options given in this call are expected to be ignored. */
    CHECK(Property(omitted, "Orvia_BannerHeight") == 300, "the new banner height");
    CHECK(Property(omitted, "Orvia_bSizeBox") == 0 && Property(omitted, "Orvia_MinWidth") == 150,
          "options of a second attach are not taken");

    /* Destroying each window and then pumping clears everything before the next test makes its own
       frames. */
    DestroyWindow(omitted);
    DestroyWindow(given);
    DestroyWindow(plain);
    Pump();
}

/* A frame with a first page (selected, so that clicks on the others never
   select them) and one tab per routine kind without a page window: a click
   on such a tab only runs its routine. */
static HWND NewRoutineFrame(OrviaSkin* skin) {
    const OrviaSkinVtbl* m = skin->lpVtbl;
    const BOOL yes = TRUE;
    HWND frame = NewWindow(WS_OVERLAPPEDWINDOW, 60, 60, 600, 400);
    int kind;
    /* Minimize, maximize, help and main-menu buttons are switched on here, because TestRoutines
       clicks the Help and MainMenu caption buttons by their places from the right. */
    m->AttachSkin(skin, frame, NULL, NULL, &yes, &yes, &yes, &yes, NULL, NULL, NULL);
    /* AddPage gives 1 on success. "home" has no page window and no routine, and being first it
       stays selected. */
    CHECK(m->AddPage(skin, frame, "home", NULL, 0, NULL, NULL) == 1, "the first page");
    for (kind = 0; kind < kRoutineKinds; ++kind) {
        /* A local, so that its address can be passed as the optional routine argument. The tabs
           follow "home" in kind order, so ClickTab(frame, 1 + kind) lands on the tab of that kind. */
        const OrviaRoutine routine = RoutineOf(kind);
        CHECK(m->AddPage(skin, frame, kRoutineNames[kind], NULL, 0, NULL, &routine) == 1, "a routine tab");
    }
    /* The Help routine is a WINAPI function passed as it is, while the C-convention MainMenu
       routine needs the cast. */
    m->SetHelpClickRoutine(skin, frame, HelpRoutine);
    m->SetMainMenuClickRoutine(skin, frame, AsRoutine((void (*)(void))MenuRoutine));
    Pump();
    return frame;
}

static void TestRoutines(OrviaSkin* skin, HWND frame) {
    /* A volatile local of this frame that the clicks must leave untouched; the stack marker is
       taken before any click. */
    volatile UINT32 canary = 0x5AFEC0DE;
    const uintptr_t before = StackMarker();
    int kind, i;
    for (kind = 0; kind < kRoutineKinds; ++kind) {
        char what[96];
        /* Each click is sent synchronously, so after this loop the counter holds exactly the
           number of routine calls. */
        for (i = 0; i < 1000; ++i) ClickTab(frame, 1 + kind);
        sprintf(what, "%s routine called once per click, 1000 times", kRoutineNames[kind]);
        CHECK(g_calls[kind] == 1000, what);
        sprintf(what, "%s routine called with (0, 0, 0) every time", kRoutineNames[kind]);
        CHECK(g_nonZeroArguments[kind] == 0, what);
    }
    /* Help is third from the right after Close, Maximize/Restore, Minimize, MainMenu. */
    for (i = 0; i < 1000; ++i) ClickCaptionButton(frame, 4);
    CHECK(g_helpCalls == 1000, "WINAPI Help routine called 1000 times with (0, 0, 0)");
    /* Place 3 is MainMenu: on the 600-wide frame, x = 600 - 45 - 81 + 13 = 487. Help at place 4
       was 600 - 45 - 108 + 13 = 460. */
    for (i = 0; i < 1000; ++i) ClickCaptionButton(frame, 3);
    CHECK(g_menuCalls == 1000, "C-convention MainMenu routine called 1000 times with (0, 0, 0)");

    /* Equal addresses mean that, across all the mismatched routines, the calls removed exactly the
       argument bytes they pushed. */
    CHECK(StackMarker() == before, "the stack pointer is where it was");
    CHECK(canary == 0x5AFEC0DE, "the caller's frame is intact");
    CHECK(skin->lpVtbl->SelectPage(skin, frame, "home") == 1, "the skin still answers");
    /* A single click after the 5000 earlier ones shows the skin still calls routines. */
    ClickTab(frame, 1 + kStdcall);
    CHECK(g_calls[kStdcall] == 1001, "and still calls routines");
}

static void TestBackColor(OrviaSkin* skin, HWND frame) {
    const OrviaSkinVtbl* m = skin->lpVtbl;
    HDC dc;
    COLORREF seen;
    /* RGB packs red in the low byte, then green and blue, which is the layout GetPixel gives back. */
    m->SetBackColor(skin, RGB(0x33, 0x66, 0x99));
    CHECK(m->GetBackColor(skin) == RGB(0x33, 0x66, 0x99), "slot 19 gives what slot 18 set");
    /* RDW_UPDATENOW paints before the call returns, and RDW_ALLCHILDREN includes any child
       windows. */
    RedrawWindow(frame, NULL, NULL, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
    Pump();
    dc = GetDC(frame);
    /* (300, 200) lies in the middle of the 600 x 400 frame, where the selected "home" page has no
       window of its own over the background. */
    seen = GetPixel(dc, 300, 200);
    ReleaseDC(frame, dc);
    CHECK(seen == RGB(0x33, 0x66, 0x99), "the frame's client area shows the new colour");
    /* CLR_INVALID is expected to read back as the system's button-face colour, not as CLR_INVALID
       itself. */
    m->SetBackColor(skin, CLR_INVALID);
    CHECK(m->GetBackColor(skin) == GetSysColor(COLOR_BTNFACE), "CLR_INVALID is the button-face colour");
}

/* --- Bad input --------------------------------------------------------------------- */

static const BYTE kGarbage[32] = {0x42, 0x4D, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10};

/* Results that the worker thread stores; TestBadInput zeroes the struct before starting the thread
   and reads it only after waiting for it, so any field the thread never sets reads as 0. */
struct ThreadCalls {
    OrviaSkin* skin;
    HWND frame, plain;
    OrviaSkin *created, *copied;
    BOOL attached, sizable, colourSet;
    INT32 added, selected, removed;
    COLORREF backColor;
    UINT32 version;
};

/* Calls every kind of entry on a thread other than the one that made the skin and the windows,
   storing each result for TestBadInput; it ends by freeing an object that the main thread created. */
static DWORD WINAPI CallFromAnotherThread(LPVOID parameter) {
    struct ThreadCalls* t = (struct ThreadCalls*)parameter;
    const OrviaSkinVtbl* m = t->skin->lpVtbl;
    t->created = CreateSkin();
    t->copied = m->Copy(t->skin);
    t->attached = m->AttachSkin(t->skin, t->plain, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL);
    t->sizable = m->SetSizable(t->skin, t->frame, NULL, NULL);
    t->colourSet = m->SetSkinColor(t->skin, RGB(9, 9, 9));
    t->added = m->AddPage(t->skin, t->frame, "thread", NULL, 0, NULL, NULL);
    t->selected = m->SelectPage(t->skin, t->frame, "home");
    t->removed = m->RemovePage(t->skin, t->frame, "home");
    m->SetStatusText(t->skin, t->frame, "thread");
    m->SetBackColor(t->skin, RGB(1, 2, 3));
    m->SetHelpClickRoutine(t->skin, t->plain, HelpRoutine);
    t->backColor = m->GetBackColor(t->skin);
    t->version = SkinVersion();
    FreeSkin(t->skin);
    return 0;
}

static void TestBadInput(OrviaSkin* skin, HWND frame) {
    const OrviaSkinVtbl* m = skin->lpVtbl;
    /* plain is never attached, and gone is destroyed at once below, leaving a handle that names no
       window. */
    HWND plain = NewWindow(WS_OVERLAPPEDWINDOW, 700, 400, 200, 150);
    HWND gone = NewWindow(WS_OVERLAPPEDWINDOW, 700, 600, 200, 150);
    /* A real GDI handle cast to HWND: a handle that exists but is no window. */
    HWND brush = (HWND)CreateSolidBrush(RGB(1, 2, 3));
    const HWND notAWindow = (HWND)(UINT_PTR)0x12340;
    /* An object owned by the caller on the stack, with only its table pointer set below. */
    OrviaSkin mine;
    OrviaSkin* copy;
    struct ThreadCalls t;
    HANDLE thread;
    /* Taken before any bad input, so later checks can show that the background colour never
       changed. */
    const COLORREF back = m->GetBackColor(skin);
    DestroyWindow(gone);

    /* Windows that name no frame. */
    CHECK(!m->AttachSkin(skin, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL), "7: NULL window");
    CHECK(!m->AttachSkin(skin, brush, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL), "7: a brush handle");
    CHECK(!m->AttachSkin(skin, gone, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL), "7: a destroyed window");
    /* Besides the FALSE result, no property may have been set on the window. */
    CHECK(!m->SetSizable(skin, plain, NULL, NULL) && Property(plain, "Orvia_bSizeBox") == 0,
          "17: an unregistered window");
    CHECK(!m->SetSizable(skin, NULL, NULL, NULL), "17: NULL");
    CHECK(m->AddPage(skin, plain, "x", NULL, 0, NULL, NULL) == 0, "11: an unregistered window");
    CHECK(m->AddPage(skin, notAWindow, "x", NULL, 0, NULL, NULL) == 0, "11: no window");
    CHECK(m->SelectPage(skin, NULL, "home") == 0, "12: NULL window");
    CHECK(m->RemovePage(skin, plain, "home") == 0, "13: an unregistered window");
    /* These entries give no result; they are expected to return quietly, and the check below shows
       they registered nothing. */
    m->SetStatusText(skin, NULL, "x");
    m->SetStatusText(skin, brush, NULL);
    m->SetHelpClickRoutine(skin, notAWindow, HelpRoutine);
    CHECK(Property(plain, "Orvia_DUIIndex") == 0, "nothing registered the plain window");

    /* Texts, titles and buffers. */
    CHECK(m->SelectPage(skin, frame, "Home") == 0, "12: titles differ in letter case");
    CHECK(m->SelectPage(skin, frame, "home ") == 0, "12: a trailing space");
    CHECK(m->RemovePage(skin, frame, "nope") == 0, "13: a title no tab has");
    CHECK(m->SelectPage(skin, frame, NULL) == 0, "12: NULL reads as the empty title, which no tab has");
    /* The length 5 comes with NULL icon bytes, so there is nothing to read. */
    CHECK(m->AddPage(skin, frame, NULL, NULL, 5, NULL, NULL) == 1, "11: NULL title and NULL bytes with a length");
    CHECK(m->SelectPage(skin, frame, "") == 1, "12: the tab added with a NULL title is titled \"\"");
    CHECK(m->RemovePage(skin, frame, NULL) == 1, "13: and goes again");
    /* The page argument points at a handle that names no window. */
    CHECK(m->AddPage(skin, frame, "bad icon", kGarbage, sizeof kGarbage, &notAWindow, NULL) == 1,
          "11: garbage icon bytes and a page that is no window still give a tab");
    CHECK(m->RemovePage(skin, frame, "bad icon") == 1, "13: removed");
    m->SetStatusText(skin, frame, NULL);
    CHECK(!m->SetImageFromBytes(skin, NULL, 0), "2: the empty buffer");
    CHECK(!m->SetImageFromBytes(skin, NULL, 100), "2: NULL with a length");
    CHECK(!m->SetImageFromBytes(skin, kGarbage, 3), "2: three bytes");
    CHECK(!m->SetImageFromBytes(skin, kGarbage, sizeof kGarbage), "2: garbage");
    CHECK(!m->SetImageFromFile(skin, NULL), "3: NULL name");
    CHECK(!m->SetImageFromFile(skin, ""), "3: empty name");
    CHECK(!m->SetImageFromFile(skin, "Z:\\no\\such\\picture.jpg"), "3: a missing file");
    CHECK(m->SampleImageColor(skin, NULL) == 0, "5: NULL image");
    CHECK(m->AddFrameItem(skin, NULL, 2, 0, 0, 0, 10, 10, "x", NULL) == 0, "14: NULL record");

    /* A NULL self acts as an object with the DLL's table. */
    copy = m->Copy(NULL);
    /* The copy carries the same table as the real objects. */
    CHECK(copy != NULL && copy->lpVtbl == m, "1: NULL self");
    FreeSkin(copy);
    FreeSkin(copy); /* freed already: ignored */
    CHECK(m->SelectPage(NULL, frame, "home") == 1, "12: NULL self");
    m->Destroy(NULL);

    /* Objects the DLL did not make are not freed. */
    mine.lpVtbl = m;
    FreeSkin(&mine);
    FreeSkin(NULL);
    CHECK(m->GetBackColor(&mine) == back, "an object of the caller's own works with the DLL's table");

    /* Another thread: every slot gives its failure value and changes nothing. */
    memset(&t, 0, sizeof t);
    t.skin = CreateSkin();
    t.frame = frame;
    t.plain = plain;
    thread = CreateThread(NULL, 0, CallFromAnotherThread, &t, 0, NULL);
    /* A wait of up to 30 seconds; a timeout or a failed CreateThread fails this one check. */
    CHECK(thread != NULL && WaitForSingleObject(thread, 30000) == WAIT_OBJECT_0, "the thread ran");
    CloseHandle(thread);
    CHECK(t.created == NULL, "another thread: OrviaCreateSkin gives NULL");
    CHECK(t.copied == NULL, "another thread: slot 1 gives NULL");
    CHECK(!t.attached && Property(plain, "Orvia_DUIIndex") == 0, "another thread: slot 7 attaches nothing");
    /* The frame's sizable property stays at the 0 it got when NewRoutineFrame attached it. */
    CHECK(!t.sizable && Property(frame, "Orvia_bSizeBox") == 0, "another thread: slot 17 changes nothing");
    CHECK(!t.colourSet, "another thread: slot 6, always TRUE on the skin's thread, gives FALSE");
    CHECK(t.added == 0 && t.selected == 0 && t.removed == 0, "another thread: page slots give 0");
    CHECK(m->SelectPage(skin, frame, "home") == 1 && m->SelectPage(skin, frame, "thread") == 0,
          "another thread: the pages are as they were");
    CHECK(Property(plain, "Orvia_Event_HelpClick") == 0, "another thread: slot 15 sets nothing");
    CHECK(t.backColor == 0, "another thread: slot 19 gives 0");
    CHECK(m->GetBackColor(skin) == back, "another thread: slot 18 changes nothing");
    CHECK(t.version == 0x00010000u, "OrviaSkinVersion answers every thread");
    /* The object the thread tried to free still answers on the thread that made it, and it is
       freed on that thread below. */
    CHECK(t.skin->lpVtbl->GetBackColor(t.skin) == back, "another thread's OrviaFreeSkin frees nothing");
    FreeSkin(t.skin);

    DestroyWindow(plain);
    DeleteObject((HGDIOBJ)brush);
    Pump();
}

/* The program lets go of the DLL while a frame still runs its code. */
static void TestFreeLibrary(HMODULE dll, const char* path, HWND frame) {
    int i;
    /* Calls counted so far, so that the check below counts only the clicks made after FreeLibrary. */
    const LONG calls = g_calls[kStdcall];
    CHECK(FreeLibrary(dll), "FreeLibrary");
    /* The module is looked up both by the path that was loaded and by its bare file name, and
       either one counts. */
    CHECK(GetModuleHandleA(path) != NULL || GetModuleHandleA("orvia_skin.dll") != NULL, "the DLL stays loaded");
    for (i = 0; i < 100; ++i) ClickTab(frame, 1 + kStdcall);
    CHECK(g_calls[kStdcall] == calls + 100, "clicks still run their routines");
    /* Moves, activation, hit testing, mouse-leave and a full repaint all run the frame's window
       procedure after the program let go of the DLL. */
    SetWindowPos(frame, NULL, 80, 80, 640, 420, SWP_NOZORDER | SWP_NOACTIVATE);
    SendMessageA(frame, WM_ACTIVATE, WA_ACTIVE, 0);
    SendMessageA(frame, WM_NCHITTEST, 0, MAKELPARAM(82, 82));
    SendMessageA(frame, WM_MOUSELEAVE, 0, 0);
    RedrawWindow(frame, NULL, NULL, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW | RDW_ALLCHILDREN);
    Sleep(150); /* the frame's repaint timer */
    Pump();
    CHECK(IsWindow(frame), "the frame lives on");
    DestroyWindow(frame);
    Pump();
    CHECK(!IsWindow(frame), "and goes when destroyed");
}

int main(int argc, char** argv) {
    /* Without an argument, the DLL is looked up by the plain file name through the usual search
       order. */
    const char* path = argc > 1 ? argv[1] : "orvia_skin.dll";
    HMODULE dll;
    OrviaSkin* skin;
    HWND frame;
    WNDCLASSA wc;

    memset(&wc, 0, sizeof wc);
    wc.style = CS_DBLCLKS;
    wc.lpfnWndProc = DefWindowProcA;
    wc.hInstance = GetModuleHandleA(NULL);
    wc.hCursor = LoadCursor(NULL, IDC_ARROW);
    wc.lpszClassName = kClass;
    /* Registered before any NewWindow call, since every test window uses this class. */
    RegisterClassA(&wc);

    dll = LoadLibraryA(path);
    if (!dll) {
        printf("FAILED: cannot load %s (error %lu)\n", path, (unsigned long)GetLastError());
        return 1;
    }
    /* GetProcAddress gives FARPROC; casting it first to a plain function pointer and then to the
       typed one avoids a direct conversion between incompatible function types. */
    CreateSkin = (CreateSkinFn)(void (*)(void))GetProcAddress(dll, "OrviaCreateSkin");
    FreeSkin = (FreeSkinFn)(void (*)(void))GetProcAddress(dll, "OrviaFreeSkin");
    SkinVersion = (SkinVersionFn)(void (*)(void))GetProcAddress(dll, "OrviaSkinVersion");
    if (!CreateSkin || !FreeSkin || !SkinVersion) {
        printf("FAILED: the three functions are not exported by their plain names\n");
        return 1;
    }
    TestExports(dll);
    skin = CreateSkin();
    if (!skin) {
        printf("FAILED: OrviaCreateSkin gave NULL\n");
        return 1;
    }
    /* The order matters: NewRoutineFrame makes the frame with "home" that the routine, colour and
       bad-input tests rely on, and TestFreeLibrary comes last because it destroys that frame and
       frees the DLL. */
    TestObjects(skin);
    TestAttachOptions(skin);
    frame = NewRoutineFrame(skin);
    TestRoutines(skin, frame);
    TestBackColor(skin, frame);
    TestBadInput(skin, frame);
    TestFreeLibrary(dll, path, frame);
    /* Called after FreeLibrary, which relies on the module staying loaded, as TestFreeLibrary
       checked. */
    FreeSkin(skin);

    printf("%d checks, %d failed\n", g_checks, g_failures);
    return g_failures == 0 ? 0 : 1;
}
