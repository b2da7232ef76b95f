// Switching a frame's pages from the keyboard: Ctrl+Tab and Ctrl+PageDown
// select the next page, Ctrl+Shift+Tab and Ctrl+PageUp the previous one.
//
// The skin does not own the application's message loop, so the keys are
// taken by a keyboard hook on the thread of the frames (WH_KEYBOARD, called
// as the loop takes each key message from the queue, before the message is
// translated, handed to a dialog or dispatched, and before an embedded web
// page's own keyboard handling sees it).  The hook is installed while frames
// are registered and removed with the last of them.  It acts only on key
// presses whose focus window is a registered frame or lies inside one, and
// passes every other key on untouched.  A taken key selects the page as a
// click on its tab would (see item_action.h) and puts the focus into it.
#pragma once

#include <windows.h>

#include <cstdint>
#include <functional>

#include "skin/frame/frame_types.h"

namespace orvia {

enum class PageStep { kNone, kNext, kPrevious };

// The step a key press asks for, from its virtual key and the modifier keys
// held with it.  Only exactly these: Ctrl+Tab, Ctrl+Shift+Tab,
// Ctrl+PageDown, Ctrl+PageUp, never with Alt.
PageStep PageKeyStep(WPARAM key, bool control, bool shift, bool alt);

// The 1-based index of the tab that a step selects: the next or previous
// visible tab after the current one (the last selected tab), in tab order,
// wrapping round, skipping tabs for which `hasPage` is false and tabs that
// are selected already.  -1 when there is no such tab: the key then stays
// with the window that has the focus.
std::int32_t TabForStep(const FrameRecord& record, PageStep step, const std::function<bool(HWND)>& hasPage);

// Whether the focus window keeps Ctrl+Tab for itself: a window that asks for
// Tab or for all keys in its WM_GETDLGCODE answer (a multi-line edit), and a
// tab control, which switches its own tabs.  An embedded browser's document
// window is the exception: the frame's keys reach the frame before the web
// page's own keyboard handling.
bool KeepsControlTab(const wchar_t* className, LRESULT dialogCode);

// Installs the hook while at least one frame is registered and removes it
// when none is.  RefreshRegistryCount calls it whenever the registry changes.
void SyncPageKeyHook();

}  // namespace orvia
