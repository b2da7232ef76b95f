// The system's WebBrowser control, hosted in a minimal in-place OLE container
// of our own: a client site, an in-place site and frame, and an event sink on
// DWebBrowserEvents2.  The control keeps its documents in child windows of its
// own ("Shell Embedding" and below); the host only places it once, navigates,
// reports every finished document and hands keyboard messages to it.
//
// The host needs OLE on the calling thread (OleInitialize) and leaves it
// alone: the program starts OLE once for its user-interface thread and ends it
// after the last window is gone, because ending it unloads the control's DLLs
// at once.
#pragma once

#include <windows.h>

#include <exdisp.h>

#include <functional>
#include <memory>

namespace browser {

// How the host obtains the control: an OLE object that can be activated in
// place and answers IWebBrowser2.  The program uses CreateSystemWebBrowser;
// tests put a stand-in control here.
using ControlFactory = HRESULT (*)(IOleObject** control);
HRESULT CreateSystemWebBrowser(IOleObject** control);
extern ControlFactory g_controlFactory;

class WebBrowserHost {
public:
    // Runs for every DocumentComplete event of the control: for a page that
    // loads in several parts, once per part.  Never runs where no document
    // can be shown at all (a Wine without Gecko): nothing waits for it.
    using DocumentLoaded = std::function<void()>;

    // Creates the control as a child of `parent`, in-place active at `bounds`
    // (client coordinates of `parent`; they may lie partly outside it, which
    // crops the control).  Null when `parent` is not a window, OLE is not
    // running on this thread, or the control cannot be created or activated;
    // nothing of the control is left behind then.
    static std::unique_ptr<WebBrowserHost> Create(HWND parent, const RECT& bounds, DocumentLoaded onDocumentLoaded);

    // Closes the control (Close).
    ~WebBrowserHost();
    WebBrowserHost(const WebBrowserHost&) = delete;
    WebBrowserHost& operator=(const WebBrowserHost&) = delete;

    // The control's own top window; null once closed.
    HWND window() const { return window_; }
    // The control's automation interface, for callers that need more than
    // this class offers; null once closed.  Not AddRef'd.
    IWebBrowser2* browser() const { return browser_; }

    // Starts showing `url`.  True when the control accepted the request; where
    // and when the document arrives is reported by DocumentLoaded only.
    bool Navigate(const wchar_t* url);

    // The control sees the keys typed into its page (copy, paste, Tab between
    // fields, Enter) only when its host offers them before they are
    // translated and dispatched.  Offers `message` to the control's active
    // object when it is a keyboard message (WM_KEYFIRST to WM_KEYLAST) for
    // the control's window or a window below it.  True when the control
    // handled it: the caller then neither translates nor dispatches it.
    bool TranslateKeyboardMessage(MSG& message);

    // True when `window` is the control's window or lies below it.
    bool Contains(HWND window) const;

    // Puts the keyboard focus into the control: its page when it can take
    // part in the user interface, its window otherwise.
    void Focus();

    // Disconnects the events, deactivates and closes the control and releases
    // everything, the active object included.  The control's windows go with
    // it.  Safe to call again.  Call it while the parent window still exists
    // (at the latest from the parent's WM_DESTROY), as the control tears its
    // windows down itself.
    void Close();

private:
    class Site;
    class Frame;
    WebBrowserHost() = default;

    Site* site_ = nullptr;
    Frame* frame_ = nullptr;
    IOleObject* object_ = nullptr;
    IOleInPlaceObject* inPlace_ = nullptr;
    IWebBrowser2* browser_ = nullptr;
    IConnectionPoint* events_ = nullptr;
    DWORD cookie_ = 0;
    HWND window_ = nullptr;
    HWND parent_ = nullptr;
    RECT bounds_{};
};

}  // namespace browser
