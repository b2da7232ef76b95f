// The program's start-up and exit order and the main window's handlers.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

#include "forms/form_layer.h"

namespace tovrin {

inline constexpr wchar_t kOfflineMessage[] = L"请先连接到网络!";
inline constexpr wchar_t kOfflineCaption[] = L"信息：";
// Texts handed to the skin are code page 936 (narrow literals compile to it).
inline constexpr char kStatusText[] = "返回查询请点右上角选择公司按钮-Pindra出品,必属精品";
inline constexpr char kPageTitle[] = "快递查询";

// The exit code of a program that could not start: its window layer could
// not be initialised, or its main window could not be created.
inline constexpr int kStartUpFailed = 1;

// The main window is a fixed-size frame with a minimize and a close button
// only, so its layout has neither WS_MAXIMIZEBOX nor WS_THICKFRAME: the
// window menu, Win+Up and the taskbar then offer no Maximize and no Size.
const forms::WindowLayout& MainWindowLayout();

// The window layer's start-up steps that can fail, as the program calls
// them: the layer's own in the program; tests put failing ones here.
struct StartUpSteps {
    bool (*initialiseWindowLayer)(HINSTANCE instance);
    HWND (*loadWindow)(const forms::WindowLayout& layout, const forms::CreatedHandler& onCreated, bool startWindow);
};
extern StartUpSteps g_startUpSteps;

// The process-wide objects, created in their fixed order before the theme is
// built, and freed at exit in the same order.
void CreateProcessObjects();
void ExitCleanup();

// The whole program: start-up, the message loop until the main window is
// destroyed, exit clean-up.  Returns 0, or kStartUpFailed when the window
// layer or the main window could not be made (the exit clean-up has run by
// then when the objects were made).  OLE is started for this thread with the
// window layer, before the theme is built (the shell's icon needs COM), and
// ended once, after the exit clean-up, when the control's windows are long
// gone.  Without OLE the program runs all the same, without the browser.
int ProgramMain(HINSTANCE instance);

// The main window's "created" handler.  Offline: the notice, then the window
// is destroyed.  Online: the skin is set up on the window, and the page
// window is loaded and becomes the frame's only page, with the keyboard
// focus in its browser.  Without a skin object (before start-up made it)
// nothing is set up.
void OnMainWindowCreated(HWND window);

// When set, each step of start-up and exit appends its name here, so that a
// test can compare the order with the one the program promises.
extern std::vector<std::string>* g_lifecycleLog;

}  // namespace tovrin
