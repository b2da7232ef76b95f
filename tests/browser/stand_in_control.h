// A stand-in for the browser control: an in-process OLE object with the
// interfaces the host uses (IOleObject, IOleInPlaceObject,
// IOleInPlaceActiveObject, IWebBrowser2) that records what its host offers
// it.  Activated in place it makes a window of its own with one child, as the
// real control keeps its document in a child window; activated for the user
// interface it hands itself over as the active object (SetActiveObject) and
// takes the focus into that child, as a control with a document does.
//
//   test_browser::StandInScope scope;          // the host now creates stand-ins
//   auto host = browser::WebBrowserHost::Create(parent, bounds, nullptr);
//   test_browser::StandInControl* control = scope.last();
#pragma once

#include <windows.h>

#include <exdisp.h>
#include <ole2.h>

#include <algorithm>
#include <string>
#include <vector>

#include "browser/web_browser_host.h"

namespace test_browser {

// One message offered to TranslateAccelerator; the defaulted == lets tests compare whole vectors.
struct Offered {
    HWND window;
    UINT message;
    WPARAM wParam;
    bool operator==(const Offered&) const = default;
};

// An active object of its own, for controls that hand over another one.
class RecordingActiveObject : public IOleInPlaceActiveObject {
public:
    // Every message offered to TranslateAccelerator, in order, including those it declines.
    std::vector<Offered> offered;
    // Keys (wParam) that it handles; every other message is left to the host.
    std::vector<WPARAM> handledKeys;

    // Lets a test check that the host balanced its AddRef and Release calls.
    ULONG references() const { return references_; }

    // IUnknown
    STDMETHODIMP QueryInterface(REFIID iid, void** out) override {
        // IUnknown, IOleWindow and IOleInPlaceActiveObject all map to the same pointer; any other
        // interface gets E_NOINTERFACE and a null out.
        if (!out) return E_POINTER;
        *out = nullptr;
        if (iid == IID_IUnknown || iid == IID_IOleWindow || iid == IID_IOleInPlaceActiveObject)
            *out = static_cast<IOleInPlaceActiveObject*>(this);
        if (!*out) return E_NOINTERFACE;
        AddRef();
        return S_OK;
    }
    STDMETHODIMP_(ULONG) AddRef() override { return ++references_; }
    // Release only counts down and never deletes, so the count can reach 0 while the object still
    // lives.
    STDMETHODIMP_(ULONG) Release() override { return --references_; }  // owned by the test

    // IOleWindow
    STDMETHODIMP GetWindow(HWND* window) override {
        // Has no window: it always fails and returns a null handle.
        if (window) *window = nullptr;
        return E_FAIL;
    }
    STDMETHODIMP ContextSensitiveHelp(BOOL) override { return E_NOTIMPL; }

    // IOleInPlaceActiveObject
    STDMETHODIMP TranslateAccelerator(LPMSG message) override {
        if (!message) return E_INVALIDARG;
        offered.push_back({message->hwnd, message->message, message->wParam});
        // Only wParam is compared, whatever the message. A WM_CHAR with the same code counts as
        // handled too. S_FALSE tells the host to process the message itself.
        return std::find(handledKeys.begin(), handledKeys.end(), message->wParam) != handledKeys.end() ? S_OK : S_FALSE;
    }
    STDMETHODIMP OnFrameWindowActivate(BOOL) override { return S_OK; }
    STDMETHODIMP OnDocWindowActivate(BOOL) override { return S_OK; }
    STDMETHODIMP ResizeBorder(LPCRECT, IOleInPlaceUIWindow*, BOOL) override { return S_OK; }
    STDMETHODIMP EnableModeless(BOOL) override { return S_OK; }

private:
    // Starts at 1, the reference held by the creator.
    ULONG references_ = 1;
};

// A COM object that is deleted when its own count reaches 0. Its destructor is private, so Release
// is the only way to free it.
class StandInControl final : public IOleObject,
                             public IOleInPlaceObject,
                             public RecordingActiveObject,
                             public IWebBrowser2 {
public:
    // Behaviour, set before the host creates it.
    bool failActivation = false;

    // What the host did.
    IOleClientSite* site = nullptr;     // the client site it was given (AddRef'd)
    // Filled by GetWindowContext during in-place activation, which gives it a reference; released
    // and cleared in InPlaceDeactivate.
    IOleInPlaceFrame* frame = nullptr;  // the frame, while active in place (AddRef'd)
    // Created in ActivateInPlace as a child of the parent given to DoVerb; null while inactive.
    HWND window = nullptr;              // its window while active in place
    HWND document = nullptr;            // the child of that window
    // Counts only OLEIVERB_UIACTIVATE verbs that got past activation.
    int uiActivations = 0;
    // Set by Close after the control has been deactivated.
    bool closed = false;

    // How many stand-ins are alive.
    static int& Alive() {
        // A function-local static shared by all instances: the constructor raises it and the
        // destructor lowers it, so a test can check that none leaked.
        static int alive = 0;
        return alive;
    }

    StandInControl() { ++Alive(); }

    ULONG references() const { return references_; }

    // IUnknown
    STDMETHODIMP QueryInterface(REFIID iid, void** out) override {
        // IOleWindow maps to the in-place object, so GetWindow reports the control's window rather
        // than the active object's null. IDispatch and every IWebBrowser interface map to
        // IWebBrowser2.
        if (!out) return E_POINTER;
        *out = nullptr;
        if (iid == IID_IUnknown || iid == IID_IOleObject)
            *out = static_cast<IOleObject*>(this);
        else if (iid == IID_IOleWindow || iid == IID_IOleInPlaceObject)
            *out = static_cast<IOleInPlaceObject*>(this);
        else if (iid == IID_IOleInPlaceActiveObject)
            *out = static_cast<IOleInPlaceActiveObject*>(this);
        else if (iid == IID_IDispatch || iid == IID_IWebBrowser || iid == IID_IWebBrowserApp || iid == IID_IWebBrowser2)
            *out = static_cast<IWebBrowser2*>(this);
        if (!*out) return E_NOINTERFACE;
        AddRef();
        return S_OK;
    }
    STDMETHODIMP_(ULONG) AddRef() override { return ++references_; }
    STDMETHODIMP_(ULONG) Release() override {
        // The count is read before a possible delete, so the object is never touched after it is
        // freed.
        const ULONG left = --references_;
        if (left == 0) delete this;
        return left;
    }

    // IOleObject
    STDMETHODIMP SetClientSite(IOleClientSite* newSite) override {
        // The new site is AddRef'd before the old one is released, so passing the same site again
        // cannot free it in between.
        if (newSite) newSite->AddRef();
        if (site) site->Release();
        site = newSite;
        return S_OK;
    }
    STDMETHODIMP GetClientSite(IOleClientSite** out) override {
        // With no site it still succeeds and hands back null.
        if (!out) return E_POINTER;
        *out = site;
        if (site) site->AddRef();
        return S_OK;
    }
    STDMETHODIMP SetHostNames(LPCOLESTR, LPCOLESTR) override { return S_OK; }
    STDMETHODIMP Close(DWORD) override {
        // Deactivates first, so the window and frame are gone before closed is set.
        InPlaceDeactivate();
        closed = true;
        return S_OK;
    }
    STDMETHODIMP SetMoniker(DWORD, IMoniker*) override { return E_NOTIMPL; }
    STDMETHODIMP GetMoniker(DWORD, DWORD, IMoniker**) override { return E_NOTIMPL; }
    STDMETHODIMP InitFromData(IDataObject*, BOOL, DWORD) override { return E_NOTIMPL; }
    STDMETHODIMP GetClipboardData(DWORD, IDataObject**) override { return E_NOTIMPL; }
    // failActivation is checked before anything else, so the control then creates no window. Any
    // verb activates in place when there is no window yet, and any failure there becomes E_FAIL.
    // Only the UI-activate verb goes on to the steps below.
    STDMETHODIMP DoVerb(LONG verb, LPMSG, IOleClientSite* activeSite, LONG, HWND parent, LPCRECT place) override {
        if (failActivation) return E_FAIL;
        if (!window && FAILED(ActivateInPlace(activeSite, parent, place))) return E_FAIL;
        if (verb == OLEIVERB_UIACTIVATE) {
            ++uiActivations;
            // Registering itself as the active object is what makes the frame route keys to
            // TranslateAccelerator.
            if (frame) frame->SetActiveObject(static_cast<IOleInPlaceActiveObject*>(this), L"stand-in");
            // Focus goes to the child, not to the control's own window, as it would with a real
            // document.
            SetFocus(document);
        }
        return S_OK;
    }
    STDMETHODIMP EnumVerbs(IEnumOLEVERB**) override { return E_NOTIMPL; }
    STDMETHODIMP Update() override { return S_OK; }
    STDMETHODIMP IsUpToDate() override { return S_OK; }
    STDMETHODIMP GetUserClassID(CLSID*) override { return E_NOTIMPL; }
    STDMETHODIMP GetUserType(DWORD, LPOLESTR*) override { return E_NOTIMPL; }
    STDMETHODIMP SetExtent(DWORD, SIZEL*) override { return E_NOTIMPL; }
    STDMETHODIMP GetExtent(DWORD, SIZEL*) override { return E_NOTIMPL; }
    STDMETHODIMP Advise(IAdviseSink*, DWORD*) override { return E_NOTIMPL; }
    STDMETHODIMP Unadvise(DWORD) override { return E_NOTIMPL; }
    STDMETHODIMP EnumAdvise(IEnumSTATDATA**) override { return E_NOTIMPL; }
    STDMETHODIMP GetMiscStatus(DWORD, DWORD*) override { return E_NOTIMPL; }
    STDMETHODIMP SetColorScheme(LOGPALETTE*) override { return E_NOTIMPL; }

    // IOleWindow, for both in-place interfaces
    STDMETHODIMP GetWindow(HWND* out) override {
        if (!out) return E_POINTER;
        *out = window;
        // Fails with a null handle while inactive.
        return window ? S_OK : E_FAIL;
    }
    STDMETHODIMP ContextSensitiveHelp(BOOL) override { return E_NOTIMPL; }

    // IOleInPlaceObject
    STDMETHODIMP InPlaceDeactivate() override {
        // Does nothing without a window, so calling it from Close and again from the destructor
        // tears down only once.
        if (!window) return S_OK;
        // The active object is cleared on the frame before the site is told to deactivate, UI
        // first and then in place.
        if (frame) frame->SetActiveObject(nullptr, nullptr);
        IOleInPlaceSite* inPlaceSite = InPlaceSite();
        if (inPlaceSite) {
            inPlaceSite->OnUIDeactivate(FALSE);
            inPlaceSite->OnInPlaceDeactivate();
            inPlaceSite->Release();
        }
        // Destroying the window also destroys its document child, so both handles are cleared.
        DestroyWindow(window);
        window = document = nullptr;
        if (frame) frame->Release();
        frame = nullptr;
        return S_OK;
    }
    STDMETHODIMP UIDeactivate() override { return S_OK; }
    // Moves and resizes the window to the given place; the clip rectangle is ignored, and a null
    // place changes nothing.
    STDMETHODIMP SetObjectRects(LPCRECT place, LPCRECT) override {
        if (place)
            SetWindowPos(window, nullptr, place->left, place->top, place->right - place->left,
                         place->bottom - place->top, SWP_NOZORDER | SWP_NOACTIVATE);
        return S_OK;
    }
    STDMETHODIMP ReactivateAndUndo() override { return E_NOTIMPL; }

    // IOleInPlaceActiveObject: RecordingActiveObject records and answers.
    STDMETHODIMP TranslateAccelerator(LPMSG message) override {
        // Records into offered and answers from handledKeys, as the base does.
        return RecordingActiveObject::TranslateAccelerator(message);
    }

    // IDispatch
    STDMETHODIMP GetTypeInfoCount(UINT* count) override {
        // Reports no type information, so callers cannot look members up through it.
        if (count) *count = 0;
        return S_OK;
    }
    STDMETHODIMP GetTypeInfo(UINT, LCID, ITypeInfo**) override { return E_NOTIMPL; }
    STDMETHODIMP GetIDsOfNames(REFIID, LPOLESTR*, UINT, LCID, DISPID*) override { return E_NOTIMPL; }
    STDMETHODIMP Invoke(DISPID, REFIID, LCID, WORD, DISPPARAMS*, VARIANT*, EXCEPINFO*, UINT*) override {
        // Every dispatch call fails, so events and properties sent through Invoke are ignored.
        return DISP_E_MEMBERNOTFOUND;
    }

    // IWebBrowser2: the host only navigates; the rest is not offered.
    std::vector<std::wstring> navigations;
    STDMETHODIMP Navigate(BSTR url, VARIANT*, VARIANT*, VARIANT*, VARIANT*) override {
        // The other navigation arguments are ignored.
        navigations.push_back(url ? url : L"");
        return S_OK;
    }
    STDMETHODIMP GoBack() override { return E_NOTIMPL; }
    STDMETHODIMP GoForward() override { return E_NOTIMPL; }
    STDMETHODIMP GoHome() override { return E_NOTIMPL; }
    STDMETHODIMP GoSearch() override { return E_NOTIMPL; }
    STDMETHODIMP Refresh() override { return E_NOTIMPL; }
    STDMETHODIMP Refresh2(VARIANT*) override { return E_NOTIMPL; }
    STDMETHODIMP Stop() override { return E_NOTIMPL; }
    STDMETHODIMP get_Application(IDispatch**) override { return E_NOTIMPL; }
    STDMETHODIMP get_Parent(IDispatch**) override { return E_NOTIMPL; }
    STDMETHODIMP get_Container(IDispatch**) override { return E_NOTIMPL; }
    STDMETHODIMP get_Document(IDispatch**) override { return E_NOTIMPL; }
    STDMETHODIMP get_TopLevelContainer(VARIANT_BOOL*) override { return E_NOTIMPL; }
    STDMETHODIMP get_Type(BSTR*) override { return E_NOTIMPL; }
    STDMETHODIMP get_Left(LONG*) override { return E_NOTIMPL; }
    STDMETHODIMP put_Left(LONG) override { return E_NOTIMPL; }
    STDMETHODIMP get_Top(LONG*) override { return E_NOTIMPL; }
    STDMETHODIMP put_Top(LONG) override { return E_NOTIMPL; }
    STDMETHODIMP get_Width(LONG*) override { return E_NOTIMPL; }
    STDMETHODIMP put_Width(LONG) override { return E_NOTIMPL; }
    STDMETHODIMP get_Height(LONG*) override { return E_NOTIMPL; }
    STDMETHODIMP put_Height(LONG) override { return E_NOTIMPL; }
    STDMETHODIMP get_LocationName(BSTR*) override { return E_NOTIMPL; }
    STDMETHODIMP get_LocationURL(BSTR*) override { return E_NOTIMPL; }
    STDMETHODIMP get_Busy(VARIANT_BOOL*) override { return E_NOTIMPL; }
    STDMETHODIMP Quit() override { return E_NOTIMPL; }
    STDMETHODIMP ClientToWindow(int*, int*) override { return E_NOTIMPL; }
    STDMETHODIMP PutProperty(BSTR, VARIANT) override { return E_NOTIMPL; }
    STDMETHODIMP GetProperty(BSTR, VARIANT*) override { return E_NOTIMPL; }
    STDMETHODIMP get_Name(BSTR*) override { return E_NOTIMPL; }
    STDMETHODIMP get_HWND(SHANDLE_PTR*) override { return E_NOTIMPL; }
    STDMETHODIMP get_FullName(BSTR*) override { return E_NOTIMPL; }
    STDMETHODIMP get_Path(BSTR*) override { return E_NOTIMPL; }
    STDMETHODIMP get_Visible(VARIANT_BOOL*) override { return E_NOTIMPL; }
    STDMETHODIMP put_Visible(VARIANT_BOOL) override { return E_NOTIMPL; }
    STDMETHODIMP get_StatusBar(VARIANT_BOOL*) override { return E_NOTIMPL; }
    STDMETHODIMP put_StatusBar(VARIANT_BOOL) override { return E_NOTIMPL; }
    STDMETHODIMP get_StatusText(BSTR*) override { return E_NOTIMPL; }
    STDMETHODIMP put_StatusText(BSTR) override { return E_NOTIMPL; }
    STDMETHODIMP get_ToolBar(int*) override { return E_NOTIMPL; }
    STDMETHODIMP put_ToolBar(int) override { return E_NOTIMPL; }
    STDMETHODIMP get_MenuBar(VARIANT_BOOL*) override { return E_NOTIMPL; }
    STDMETHODIMP put_MenuBar(VARIANT_BOOL) override { return E_NOTIMPL; }
    STDMETHODIMP get_FullScreen(VARIANT_BOOL*) override { return E_NOTIMPL; }
    STDMETHODIMP put_FullScreen(VARIANT_BOOL) override { return E_NOTIMPL; }
    STDMETHODIMP Navigate2(VARIANT*, VARIANT*, VARIANT*, VARIANT*, VARIANT*) override { return E_NOTIMPL; }
    STDMETHODIMP QueryStatusWB(OLECMDID, OLECMDF*) override { return E_NOTIMPL; }
    STDMETHODIMP ExecWB(OLECMDID, OLECMDEXECOPT, VARIANT*, VARIANT*) override { return E_NOTIMPL; }
    STDMETHODIMP ShowBrowserBar(VARIANT*, VARIANT*, VARIANT*) override { return E_NOTIMPL; }
    STDMETHODIMP get_ReadyState(READYSTATE*) override { return E_NOTIMPL; }
    STDMETHODIMP get_Offline(VARIANT_BOOL*) override { return E_NOTIMPL; }
    STDMETHODIMP put_Offline(VARIANT_BOOL) override { return E_NOTIMPL; }
    STDMETHODIMP get_Silent(VARIANT_BOOL*) override { return E_NOTIMPL; }
    STDMETHODIMP put_Silent(VARIANT_BOOL) override { return E_NOTIMPL; }
    STDMETHODIMP get_RegisterAsBrowser(VARIANT_BOOL*) override { return E_NOTIMPL; }
    STDMETHODIMP put_RegisterAsBrowser(VARIANT_BOOL) override { return E_NOTIMPL; }
    STDMETHODIMP get_RegisterAsDropTarget(VARIANT_BOOL*) override { return E_NOTIMPL; }
    STDMETHODIMP put_RegisterAsDropTarget(VARIANT_BOOL) override { return E_NOTIMPL; }
    STDMETHODIMP get_TheaterMode(VARIANT_BOOL*) override { return E_NOTIMPL; }
    STDMETHODIMP put_TheaterMode(VARIANT_BOOL) override { return E_NOTIMPL; }
    STDMETHODIMP get_AddressBar(VARIANT_BOOL*) override { return E_NOTIMPL; }
    STDMETHODIMP put_AddressBar(VARIANT_BOOL) override { return E_NOTIMPL; }
    STDMETHODIMP get_Resizable(VARIANT_BOOL*) override { return E_NOTIMPL; }
    STDMETHODIMP put_Resizable(VARIANT_BOOL) override { return E_NOTIMPL; }

private:
    // Private so the object is freed only by Release. It deactivates in place, drops the site and
    // lowers Alive.
    ~StandInControl() {
        InPlaceDeactivate();
        if (site) site->Release();
        --Alive();
    }

    // Returns an AddRef'd in-place site, or null when there is no site or it lacks the interface;
    // callers must release it.
    IOleInPlaceSite* InPlaceSite() const {
        IOleInPlaceSite* inPlaceSite = nullptr;
        if (site) site->QueryInterface(IID_IOleInPlaceSite, reinterpret_cast<void**>(&inPlaceSite));
        return inPlaceSite;
    }

    HRESULT ActivateInPlace(IOleClientSite* activeSite, HWND parent, LPCRECT place) {
        // The site passed to DoVerb must be the one given to SetClientSite, and a place is
        // required.
        if (activeSite != site || !place) return E_INVALIDARG;
        IOleInPlaceSite* inPlaceSite = InPlaceSite();
        if (!inPlaceSite) return E_NOINTERFACE;
        // CanInPlaceActivate, OnInPlaceActivate and GetWindowContext run in that order. A failing
        // result stops the chain before any window is made.
        HRESULT hr = inPlaceSite->CanInPlaceActivate();
        if (hr == S_OK) hr = inPlaceSite->OnInPlaceActivate();
        IOleInPlaceUIWindow* document = nullptr;
        RECT position{}, clip{};
        OLEINPLACEFRAMEINFO info{};
        info.cb = sizeof info;
        if (SUCCEEDED(hr)) hr = inPlaceSite->GetWindowContext(&frame, &document, &position, &clip, &info);
        // Only the frame is kept; the document UI window is released at once.
        if (document) document->Release();
        inPlaceSite->Release();
        if (FAILED(hr)) return hr;
        // The window takes its size from place; the position and clip rectangles GetWindowContext
        // returned are not used.
        window =
            CreateWindowExW(0, L"Static", L"stand-in", WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN, place->left, place->top,
                            place->right - place->left, place->bottom - place->top, parent, nullptr, nullptr, nullptr);
        // A fixed 100 by 100 child at the window's origin; this-> tells the field apart from the
        // local document above.
        this->document = CreateWindowExW(0, L"Static", L"document", WS_CHILD | WS_VISIBLE, 0, 0, 100, 100, window,
                                         nullptr, nullptr, nullptr);
        // The result depends only on the outer window.
        return window ? S_OK : E_FAIL;
    }

    ULONG references_ = 1;
};

// While it lives, the host creates stand-ins instead of the system's control.
class StandInScope {
public:
    // Saves the factory the host was using and resets the shared statics, so nothing carries over
    // from an earlier scope.
    StandInScope() : previous_(browser::g_controlFactory) {
        browser::g_controlFactory = Create;
        Last() = nullptr;
        FailNext() = false;
    }
    // Puts the previous factory back and drops the scope's reference to the last control, which
    // frees it unless the host still holds one.
    ~StandInScope() {
        browser::g_controlFactory = previous_;
        if (Last()) Last()->Release();
        Last() = nullptr;
    }
    StandInScope(const StandInScope&) = delete;
    StandInScope& operator=(const StandInScope&) = delete;

    // The stand-in made last, kept alive by the scope; null before the first.
    StandInControl* last() const { return Last(); }
    // The next stand-in fails to activate in place.
    void FailNextActivation() { FailNext() = true; }

private:
    // Function-local statics shared by every scope, since the factory is a plain function with no
    // object to hold them.
    static StandInControl*& Last() {
        static StandInControl* last = nullptr;
        return last;
    }
    static bool& FailNext() {
        static bool fail = false;
        return fail;
    }
    // The fail flag is copied into the new control and then cleared, so only one activation fails.
    // The previous control's scope reference is dropped. An AddRef gives the new one two
    // references: one for the host through out and one for the scope.
    static HRESULT Create(IOleObject** out) {
        auto* control = new StandInControl;
        control->failActivation = FailNext();
        FailNext() = false;
        if (Last()) Last()->Release();
        control->AddRef();  // the scope's reference
        Last() = control;
        *out = control;
        return S_OK;
    }

    browser::ControlFactory previous_;
};

}  // namespace test_browser
