/*
 * skinned_dialog: an ordinary dialog from a resource template, skinned by
 * orvia_skin.dll.  Plain C; it needs nothing but orvia_skin.h, the import
 * library and the DLL.
 *
 *   skinned_dialog.exe [picture]
 *
 * With a picture file (PNG, JPEG, BMP, GIF) the skin's banner and colour come
 * from it; without one, or when it cannot be read, the frame has a plain
 * colour and the status band says so.  The program ends with the dialog's
 * result: IDOK (1) or IDCANCEL (2).
 */
#include <windows.h>

#include <stdio.h>
#include <stdlib.h>

#include "orvia_skin.h"
#include "resource.h"

#define PLAIN_SKIN_COLOUR RGB(0x2E, 0x6D, 0xA4)
#define GREEN_SKIN_COLOUR RGB(0x3C, 0x8C, 0x4A)
#define PAPER_COLOUR RGB(0xFA, 0xF5, 0xE8)

/* The status band holds the dialog's OK and Cancel buttons. */
enum { kStatusHeight = 36, kButtonWidth = 75, kButtonHeight = 23, kButtonGap = 8, kRightMargin = 18 };

static OrviaSkin* g_skin;
static HWND g_dialog;
static HWND g_general;
static const char* g_picture;
/* Whether the picture could be read the last time it was asked for. */
static BOOL g_pictureUsed;

/* The banner and skin colour from the picture, or the plain colour when
   there is none or it cannot be read.  TRUE when the picture was used. */
static BOOL ApplySkinColour(void) {
    g_pictureUsed = g_picture && g_skin->lpVtbl->SetImageFromFile(g_skin, g_picture);
    if (!g_pictureUsed) g_skin->lpVtbl->SetSkinColor(g_skin, PLAIN_SKIN_COLOUR);
    return g_pictureUsed;
}

/* The Help caption button's routine, written as WINAPI. */
static void WINAPI HelpClicked(INT32 x, INT32 y, INT32 zero) {
    (void)x;
    (void)y;
    (void)zero;
    MessageBoxA(g_dialog,
                "A dialog template skinned by orvia_skin.dll.\n\n"
                "Tab moves between the controls of the page, Enter is OK, Esc is Cancel.",
                "Skinned dialog - Help", MB_OK | MB_ICONINFORMATION);
}

/* The MainMenu caption button's routine, written with the C convention: the
   skin calls it correctly all the same. */
static void MainMenuClicked(INT32 x, INT32 y, INT32 zero) {
    HMENU menu = CreatePopupMenu();
    POINT at;
    UINT chosen;
    (void)x;
    (void)y;
    (void)zero;
    AppendMenuA(menu, MF_STRING, 1, "&Blue skin");
    AppendMenuA(menu, MF_STRING, 2, "&Green skin");
    AppendMenuA(menu, MF_STRING | (g_pictureUsed ? 0 : MF_GRAYED), 3, "Skin from the &picture");
    GetCursorPos(&at);
    chosen = (UINT)TrackPopupMenu(menu, TPM_RETURNCMD | TPM_RIGHTBUTTON, at.x, at.y, 0, g_dialog, NULL);
    DestroyMenu(menu);
    if (chosen == 1) g_skin->lpVtbl->SetSkinColor(g_skin, PLAIN_SKIN_COLOUR);
    if (chosen == 2) g_skin->lpVtbl->SetSkinColor(g_skin, GREEN_SKIN_COLOUR);
    if (chosen == 3) ApplySkinColour();
}

/* OK and Cancel sit at the right end of the status band, whatever the size. */
static void PlaceButtons(HWND dialog) {
    RECT rc;
    int top, cancelLeft;
    GetClientRect(dialog, &rc);
    top = rc.bottom - kStatusHeight + (kStatusHeight - kButtonHeight) / 2 - 1;
    cancelLeft = rc.right - kRightMargin - kButtonWidth;
    MoveWindow(GetDlgItem(dialog, IDCANCEL), cancelLeft, top, kButtonWidth, kButtonHeight, TRUE);
    MoveWindow(GetDlgItem(dialog, IDOK), cancelLeft - kButtonGap - kButtonWidth, top, kButtonWidth, kButtonHeight,
               TRUE);
}

/* The skin takes its text in code page 936, whatever the system's ANSI code
   page is, so the name is read as Unicode and converted to that. */
static void SayHello(void) {
    WCHAR name[64];
    char gbk[2 * 64], text[sizeof gbk + 32];
    GetDlgItemTextW(g_general, IDC_NAME, name, 64);
    if (!WideCharToMultiByte(936, 0, name, -1, gbk, (int)sizeof gbk, NULL, NULL)) gbk[0] = '\0';
    snprintf(text, sizeof text, "Hello, %s!", gbk[0] ? gbk : "whoever you are");
    g_skin->lpVtbl->SetStatusText(g_skin, g_dialog, text);
}

static INT_PTR CALLBACK PageProc(HWND page, UINT message, WPARAM wParam, LPARAM lParam) {
    (void)lParam;
    switch (message) {
    case WM_INITDIALOG: CheckRadioButton(page, IDC_SYSTEM_COLOUR, IDC_PAPER_COLOUR, IDC_SYSTEM_COLOUR); return FALSE;
    case WM_COMMAND:
        if (HIWORD(wParam) != BN_CLICKED) return FALSE;
        if (LOWORD(wParam) == IDC_SYSTEM_COLOUR) g_skin->lpVtbl->SetBackColor(g_skin, CLR_INVALID);
        if (LOWORD(wParam) == IDC_PAPER_COLOUR) g_skin->lpVtbl->SetBackColor(g_skin, PAPER_COLOUR);
        if (LOWORD(wParam) == IDC_HELLO) SayHello();
        return TRUE;
    default: return FALSE;
    }
}

/* The resource's bytes, or none. */
static const BYTE* ResourceBytes(int id, UINT32* length) {
    HRSRC found = FindResourceA(NULL, MAKEINTRESOURCEA(id), (LPCSTR)RT_RCDATA);
    HGLOBAL loaded = found ? LoadResource(NULL, found) : NULL;
    *length = loaded ? (UINT32)SizeofResource(NULL, found) : 0;
    return loaded ? (const BYTE*)LockResource(loaded) : NULL;
}

static HWND AddPage(HWND dialog, int templateId, const char* title, const BYTE* icon, UINT32 iconLength) {
    HWND page = CreateDialogParamA(GetModuleHandleA(NULL), MAKEINTRESOURCEA(templateId), dialog, PageProc, 0);
    /* Pages before the buttons in the keyboard order. */
    SetWindowPos(page, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    g_skin->lpVtbl->AddPage(g_skin, dialog, title, icon, iconLength, &page, NULL);
    return page;
}

static void SkinTheDialog(HWND dialog) {
    const OrviaSkinVtbl* m = g_skin->lpVtbl;
    const INT32 statusHeight = kStatusHeight, minWidth = 380, minHeight = 300;
    const BOOL yes = TRUE;
    /* An icon handle travels as its 32-bit value in a 4-byte buffer. */
    const UINT32 aboutIcon = (UINT32)(UINT_PTR)LoadIconA(NULL, (LPCSTR)IDI_INFORMATION);
    const BYTE* generalIcon;
    UINT32 generalIconLength;
    BOOL fromPicture;

    g_dialog = dialog;
    fromPicture = ApplySkinColour();
    /* Banner height and the minimize and maximize buttons come from the
       defaults and the dialog's styles; help, main menu and sizing are asked for. */
    m->AttachSkin(g_skin, dialog, NULL, &statusHeight, NULL, NULL, &yes, &yes, &yes, &minWidth, &minHeight);
    m->SkinAllChildControls(g_skin);
    m->SetHelpClickRoutine(g_skin, dialog, HelpClicked);
    m->SetMainMenuClickRoutine(g_skin, dialog, (OrviaRoutine)(void (*)(void))MainMenuClicked);
    m->SetStatusText(g_skin, dialog, fromPicture ? "Skin colour from the picture" : "Plain skin colour");

    generalIcon = ResourceBytes(IDR_GENERAL_ICON, &generalIconLength);
    g_general = AddPage(dialog, IDD_PAGE_GENERAL, "General", generalIcon, generalIconLength);
    AddPage(dialog, IDD_PAGE_ABOUT, "About", (const BYTE*)&aboutIcon, sizeof aboutIcon);
    m->SelectPage(g_skin, dialog, "General");
    PlaceButtons(dialog);
}

static INT_PTR CALLBACK DialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    (void)lParam;
    switch (message) {
    case WM_INITDIALOG:
        SkinTheDialog(dialog);
        SetFocus(GetDlgItem(g_general, IDC_NAME));
        return FALSE; /* the focus is set */
    case WM_SIZE: PlaceButtons(dialog); return TRUE;
    case WM_COMMAND:
        if (LOWORD(wParam) == IDOK || LOWORD(wParam) == IDCANCEL) EndDialog(dialog, LOWORD(wParam));
        return TRUE;
    default: return FALSE;
    }
}

int WINAPI WinMain(HINSTANCE instance, HINSTANCE previous, LPSTR commandLine, int show) {
    INT_PTR result;
    (void)previous;
    (void)commandLine;
    (void)show;
    g_picture = __argc > 1 ? __argv[1] : NULL;
    g_skin = OrviaCreateSkin();
    if (!g_skin) {
        MessageBoxA(NULL, "The skin could not be set up.", "Skinned dialog", MB_OK | MB_ICONERROR);
        return 3;
    }
    result = DialogBoxParamA(instance, MAKEINTRESOURCEA(IDD_SKINNED_DIALOG), NULL, DialogProc, 0);
    OrviaFreeSkin(g_skin);
    return (int)result;
}
