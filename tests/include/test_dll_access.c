/*
 * A frame skinned through orvia_skin.dll as a C program's users meet it: a
 * screen reader reading and pressing its items, and the keyboard switching
 * its pages.  The skin must leave COM alone on the program's thread.
 *   test_dll_access [path of orvia_skin.dll]
 * Prints one line per failed check and ends with 0 only when none failed.
 */
#define COBJMACROS
#include <windows.h>
#include <ole2.h>
#include <oleacc.h>

#include <stdio.h>
#include <string.h>

#include "orvia_skin.h"

static int g_failures = 0;
static int g_checks = 0;

#define CHECK(condition, what)                                                       \
    do {                                                                             \
        ++g_checks;                                                                  \
        if (!(condition)) {                                                          \
            ++g_failures;                                                            \
            printf("FAILED %s:%d: %s (%s)\n", __FILE__, __LINE__, what, #condition); \
        }                                                                            \
    } while (0)

typedef OrviaSkin*(WINAPI* CreateSkinFn)(void);

/* IID_IAccessible, spelt out: the library's exported datum is reached
   through an import thunk whose address is not the id. */
static const IID kIAccessible = {0x618736e0, 0x3c3d, 0x11cf, {0x81, 0x0c, 0x00, 0xaa, 0x00, 0x38, 0x9b, 0x71}};

static const char kClass[] = "OrviaDllAccessTest";

static void PumpFor(DWORD milliseconds) {
    const DWORD end = GetTickCount() + milliseconds;
    MSG msg;
    do {
        while (PeekMessageA(&msg, NULL, 0, 0, PM_REMOVE)) {
            TranslateMessage(&msg);
            DispatchMessageA(&msg);
        }
        Sleep(5);
    } while ((LONG)(GetTickCount() - end) < 0);
}

/* Shown without activation: the system's input-method support starts COM
   on a thread whose window first takes the focus, and the checks below are
   about what the skin does. */
static HWND NewWindow(DWORD style, int x, int y, int show) {
    HWND window = CreateWindowExA(0, kClass, "access", style, x, y, 400, 300, NULL, NULL, GetModuleHandleA(NULL), NULL);
    if (show) ShowWindow(window, SW_SHOWNOACTIVATE);
    return window;
}

static int ComIsOff(void) {
    APTTYPE type;
    APTTYPEQUALIFIER qualifier;
    return CoGetApartmentType(&type, &qualifier) == CO_E_NOTINITIALIZED;
}

static VARIANT Child(LONG id) {
    VARIANT v;
    VariantInit(&v);
    v.vt = VT_I4;
    v.lVal = id;
    return v;
}

static void ControlTab(void) {
    INPUT keys[4];
    memset(keys, 0, sizeof keys);
    keys[0].type = keys[1].type = keys[2].type = keys[3].type = INPUT_KEYBOARD;
    keys[0].ki.wVk = keys[3].ki.wVk = VK_CONTROL;
    keys[1].ki.wVk = keys[2].ki.wVk = VK_TAB;
    keys[2].ki.dwFlags = keys[3].ki.dwFlags = KEYEVENTF_KEYUP;
    SendInput(4, keys, sizeof keys[0]);
}

int main(int argc, char** argv) {
    const char* path = argc > 1 ? argv[1] : "orvia_skin.dll";
    WNDCLASSA wc;
    HMODULE dll;
    CreateSkinFn createSkin;
    OrviaSkin* skin;
    const OrviaSkinVtbl* m;
    HWND frame, first, second, button;
    IAccessible* object = NULL;
    long count = 0;
    BSTR name = NULL;

    memset(&wc, 0, sizeof wc);
    wc.lpfnWndProc = DefWindowProcA;
    wc.hInstance = GetModuleHandleA(NULL);
    wc.hCursor = LoadCursor(NULL, IDC_ARROW);
    wc.lpszClassName = kClass;
    RegisterClassA(&wc);

    dll = LoadLibraryA(path);
    createSkin = dll ? (CreateSkinFn)(void (*)(void))GetProcAddress(dll, "OrviaCreateSkin") : NULL;
    skin = createSkin ? createSkin() : NULL;
    if (!skin) {
        printf("FAILED: no skin from %s\n", path);
        return 1;
    }
    m = skin->lpVtbl;

    /* A frame with two pages; the first page holds a button. */
    CHECK(ComIsOff(), "COM is off when the skin starts");
    frame = NewWindow(WS_OVERLAPPEDWINDOW, 100, 100, 1);
    first = NewWindow(WS_POPUP, 0, 0, 0);
    second = NewWindow(WS_POPUP, 0, 0, 0);
    button =
        CreateWindowExA(0, "BUTTON", "ok", WS_CHILD | WS_VISIBLE | WS_TABSTOP, 10, 10, 60, 20, first, NULL, NULL, NULL);
    CHECK(m->AttachSkin(skin, frame, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL), "attach");
    CHECK(m->AddPage(skin, frame, "first", NULL, 0, &first, NULL) == 1, "first page");
    CHECK(m->AddPage(skin, frame, "second", NULL, 0, &second, NULL) == 1, "second page");
    CHECK(m->SelectPage(skin, frame, "first") == 1, "first page shown");
    PumpFor(50);

    /* Without COM on the thread the frame has no object of its own to give:
       the message goes to the window's own procedure, and COM stays off. */
    CHECK(ComIsOff(), "attaching and adding pages left COM off");
    CHECK(SendMessageA(frame, WM_GETOBJECT, 0, (LPARAM)(LONG)OBJID_CLIENT) == 0, "passed on without COM");
    CHECK(ComIsOff(), "the skin did not start COM on the program's thread");

    /* With COM, the frame's own object: Close first, named in Chinese. */
    CHECK(SUCCEEDED(CoInitialize(NULL)), "COM started by the program");
    CHECK(SUCCEEDED(AccessibleObjectFromWindow(frame, (DWORD)OBJID_CLIENT, &kIAccessible, (void**)&object)) &&
              object != NULL,
          "the frame's object");
    if (object) {
        CHECK(IAccessible_get_accChildCount(object, &count) == S_OK && count == 7,
              "Close, Maximize, Minimize, the tab list, the status text and the two page windows");
        CHECK(IAccessible_get_accName(object, Child(1), &name) == S_OK && name && name[0] == 0x5173 &&
                  name[1] == 0x95ED && name[2] == 0,
              "Close is called 关闭");
        SysFreeString(name);
        /* Tab serials follow Close, Maximize, Restore, Minimize and the status text. */
        CHECK(IAccessible_accDoDefaultAction(object, Child(7)) == S_OK, "the second tab's default action");
        PumpFor(50);
        CHECK(IsWindowVisible(second) && !IsWindowVisible(first), "the second page is shown");
        IAccessible_Release(object);
    }

    /* Ctrl+Tab from inside the first page. */
    CHECK(m->SelectPage(skin, frame, "first") == 1, "first page again");
    SetForegroundWindow(frame);
    PumpFor(50);
    SetFocus(button);
    ControlTab();
    PumpFor(100);
    CHECK(IsWindowVisible(second) && !IsWindowVisible(first), "Ctrl+Tab shows the next page");
    CHECK(GetFocus() == second, "and the focus follows it into the page");

    DestroyWindow(frame);
    PumpFor(20);
    CoUninitialize();
    printf("%d checks, %d failed\n", g_checks, g_failures);
    return g_failures == 0 ? 0 : 1;
}
