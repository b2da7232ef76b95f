/* A C program linked against liborvia_skin.dll.a: the header's functions are
   found through the import library and the DLL is loaded at start.  Ends with
   0 when the skin works. */
#include <windows.h>

#include <stdio.h>

#include "orvia_skin.h"

int main(void) {
    OrviaSkin* skin;
    HWND window, page;
    const BOOL yes = TRUE;
    int failures = 0;

    if (OrviaSkinVersion() != 0x00010000u) {
        printf("FAILED: version %08x\n", (unsigned)OrviaSkinVersion());
        ++failures;
    }
    skin = OrviaCreateSkin();
    if (!skin) {
        printf("FAILED: no skin object\n");
        return 1;
    }
    window = CreateWindowExA(0, "STATIC", "linked from C", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 50, 50, 400, 300, NULL,
                             NULL, GetModuleHandleA(NULL), NULL);
    page = CreateWindowExA(0, "STATIC", "page", WS_POPUP, 0, 0, 10, 10, NULL, NULL, GetModuleHandleA(NULL), NULL);
    if (!skin->lpVtbl->AttachSkin(skin, window, NULL, NULL, NULL, NULL, NULL, NULL, &yes, NULL, NULL)) {
        printf("FAILED: AttachSkin\n");
        ++failures;
    }
    if (skin->lpVtbl->AddPage(skin, window, "page", NULL, 0, &page, NULL) != 1 ||
        skin->lpVtbl->SelectPage(skin, window, "page") != 1 || GetParent(page) != window || !IsWindowVisible(page)) {
        printf("FAILED: the page\n");
        ++failures;
    }
    DestroyWindow(window);
    OrviaFreeSkin(skin);
    if (failures == 0) printf("linked from C: the skin works\n");
    return failures == 0 ? 0 : 1;
}
