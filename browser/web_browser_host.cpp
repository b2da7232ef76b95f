#include "browser/web_browser_host.h"

#include <exdispid.h>
#include <ole2.h>

#include <utility>

namespace browser {

ControlFactory g_controlFactory = CreateSystemWebBrowser;

HRESULT CreateSystemWebBrowser(IOleObject** control) {
    return CoCreateInstance(CLSID_WebBrowser, nullptr, CLSCTX_INPROC_SERVER, IID_IOleObject,
                            reinterpret_cast<void**>(control));
}

// The control asks the frame for the top-level window that holds it; that
// window changes when the page that holds the control is adopted by another
// window, so it is looked up on every call.  The frame also keeps the
// control's active object, the one that keyboard messages are offered to.
class WebBrowserHost::Frame final : public IOleInPlaceFrame {
public:
    explicit Frame(HWND parent) : parent_(parent) {}

    // Not AddRef'd; null for none.
    IOleInPlaceActiveObject* activeObject() const { return active_; }

    // A control that is only in-place active never hands over its active
    // object; the one queried from it stands in until it does.
    void KeepQueried(IOleInPlaceActiveObject* object) {
        if (!handedOver_) Keep(object);
    }

    // Releases the active object and keeps none from now on: the control
    // holds this frame, so a kept object would keep both alive.
    void Close() {
        Keep(nullptr);
        closed_ = true;
    }

    // IUnknown
    STDMETHODIMP QueryInterface(REFIID iid, void** out) override {
        if (!out) return E_POINTER;
        *out = nullptr;
        if (iid == IID_IUnknown || iid == IID_IOleWindow || iid == IID_IOleInPlaceUIWindow ||
            iid == IID_IOleInPlaceFrame)
            *out = static_cast<IOleInPlaceFrame*>(this);
        if (!*out) return E_NOINTERFACE;
        AddRef();
        return S_OK;
    }
    STDMETHODIMP_(ULONG) AddRef() override { return InterlockedIncrement(&references_); }
    STDMETHODIMP_(ULONG) Release() override {
        const ULONG left = InterlockedDecrement(&references_);
        if (left == 0) delete this;
        return left;
    }

    // IOleWindow
    STDMETHODIMP GetWindow(HWND* window) override {
        if (!window) return E_POINTER;
        *window = GetAncestor(parent_, GA_ROOT);
        return S_OK;
    }
    STDMETHODIMP ContextSensitiveHelp(BOOL) override { return E_NOTIMPL; }

    // IOleInPlaceUIWindow: the control gets no tool space; it needs none.
    STDMETHODIMP GetBorder(LPRECT) override { return INPLACE_E_NOTOOLSPACE; }
    STDMETHODIMP RequestBorderSpace(LPCBORDERWIDTHS) override { return INPLACE_E_NOTOOLSPACE; }
    STDMETHODIMP SetBorderSpace(LPCBORDERWIDTHS) override { return S_OK; }
    // Each call replaces the object kept before, also with none.
    STDMETHODIMP SetActiveObject(IOleInPlaceActiveObject* object, LPCOLESTR) override {
        handedOver_ = true;
        Keep(object);
        return S_OK;
    }

    // IOleInPlaceFrame: no menu merging, status text or accelerators of ours.
    STDMETHODIMP InsertMenus(HMENU, LPOLEMENUGROUPWIDTHS) override { return E_NOTIMPL; }
    STDMETHODIMP SetMenu(HMENU, HOLEMENU, HWND) override { return S_OK; }
    STDMETHODIMP RemoveMenus(HMENU) override { return E_NOTIMPL; }
    STDMETHODIMP SetStatusText(LPCOLESTR) override { return S_OK; }
    STDMETHODIMP EnableModeless(BOOL) override { return S_OK; }
    STDMETHODIMP TranslateAccelerator(LPMSG, WORD) override { return S_FALSE; }

private:
    ~Frame() { Keep(nullptr); }

    void Keep(IOleInPlaceActiveObject* object) {
        if (closed_) return;
        if (object) object->AddRef();
        IOleInPlaceActiveObject* previous = active_;
        active_ = object;
        if (previous) previous->Release();
    }

    HWND parent_;
    IOleInPlaceActiveObject* active_ = nullptr;
    bool handedOver_ = false;
    bool closed_ = false;
    volatile LONG references_ = 1;
};

// The command group in which the control asks its host what to do about a
// script error on the page.
constexpr GUID kDocHostCommandHandler = {0xf38bc242, 0xb950, 0x11d1, {0x89, 0x18, 0x00, 0xc0, 0x4f, 0xc2, 0xc8, 0x36}};

// Client site, in-place site, command target and event sink in one object.
// The control also asks a client site that answers IDispatch for ambient
// properties, through the same Invoke as its events: ambient ids are
// negative, event ids positive.
class WebBrowserHost::Site final : public IOleClientSite,
                                   public IOleInPlaceSite,
                                   public IOleCommandTarget,
                                   public IDispatch {
public:
    Site(HWND parent, const RECT& bounds, DocumentLoaded onDocumentLoaded, Frame* frame)
        : parent_(parent), bounds_(bounds), onDocumentLoaded_(std::move(onDocumentLoaded)), frame_(frame) {
        frame_->AddRef();
    }

    // Events that arrive after this are dropped.
    void Disconnect() { onDocumentLoaded_ = nullptr; }

    // IUnknown
    STDMETHODIMP QueryInterface(REFIID iid, void** out) override {
        if (!out) return E_POINTER;
        *out = nullptr;
        if (iid == IID_IUnknown || iid == IID_IOleClientSite)
            *out = static_cast<IOleClientSite*>(this);
        else if (iid == IID_IOleWindow || iid == IID_IOleInPlaceSite)
            *out = static_cast<IOleInPlaceSite*>(this);
        else if (iid == IID_IOleCommandTarget)
            *out = static_cast<IOleCommandTarget*>(this);
        else if (iid == IID_IDispatch || iid == DIID_DWebBrowserEvents2)
            *out = static_cast<IDispatch*>(this);
        if (!*out) return E_NOINTERFACE;
        AddRef();
        return S_OK;
    }
    STDMETHODIMP_(ULONG) AddRef() override { return InterlockedIncrement(&references_); }
    STDMETHODIMP_(ULONG) Release() override {
        const ULONG left = InterlockedDecrement(&references_);
        if (left == 0) delete this;
        return left;
    }

    // IOleClientSite: nothing is ever saved or linked.
    STDMETHODIMP SaveObject() override { return E_NOTIMPL; }
    STDMETHODIMP GetMoniker(DWORD, DWORD, IMoniker** moniker) override {
        if (moniker) *moniker = nullptr;
        return E_NOTIMPL;
    }
    STDMETHODIMP GetContainer(IOleContainer** container) override {
        if (container) *container = nullptr;
        return E_NOINTERFACE;
    }
    STDMETHODIMP ShowObject() override { return S_OK; }
    STDMETHODIMP OnShowWindow(BOOL) override { return S_OK; }
    STDMETHODIMP RequestNewObjectLayout() override { return E_NOTIMPL; }

    // IOleWindow
    STDMETHODIMP GetWindow(HWND* window) override {
        if (!window) return E_POINTER;
        *window = parent_;
        return S_OK;
    }
    STDMETHODIMP ContextSensitiveHelp(BOOL) override { return E_NOTIMPL; }

    // IOleInPlaceSite
    STDMETHODIMP CanInPlaceActivate() override { return S_OK; }
    STDMETHODIMP OnInPlaceActivate() override { return S_OK; }
    STDMETHODIMP OnUIActivate() override { return S_OK; }
    STDMETHODIMP GetWindowContext(IOleInPlaceFrame** frame, IOleInPlaceUIWindow** document, LPRECT position,
                                  LPRECT clip, LPOLEINPLACEFRAMEINFO info) override {
        if (frame) {
            *frame = frame_;
            frame_->AddRef();
        }
        if (document) *document = nullptr;
        if (position) *position = bounds_;
        if (clip) *clip = bounds_;
        if (info) {
            info->fMDIApp = FALSE;
            info->hwndFrame = GetAncestor(parent_, GA_ROOT);
            info->haccel = nullptr;
            info->cAccelEntries = 0;
        }
        return S_OK;
    }
    STDMETHODIMP Scroll(SIZE) override { return E_NOTIMPL; }
    STDMETHODIMP OnUIDeactivate(BOOL) override { return S_OK; }
    STDMETHODIMP OnInPlaceDeactivate() override { return S_OK; }
    STDMETHODIMP DiscardUndoState() override { return E_NOTIMPL; }
    STDMETHODIMP DeactivateAndUndo() override { return E_NOTIMPL; }
    // The control keeps the place it was given: its window is never moved.
    STDMETHODIMP OnPosRectChange(LPCRECT) override { return S_OK; }

    // IOleCommandTarget: only the script-error question is answered here.
    STDMETHODIMP QueryStatus(const GUID* group, ULONG count, OLECMD* commands, OLECMDTEXT*) override {
        if (!commands && count) return E_POINTER;
        if (!group || *group != kDocHostCommandHandler) return OLECMDERR_E_UNKNOWNGROUP;
        for (ULONG i = 0; i < count; ++i)
            commands[i].cmdf = commands[i].cmdID == OLECMDID_SHOWSCRIPTERROR ? OLECMDF_SUPPORTED | OLECMDF_ENABLED : 0;
        return S_OK;
    }
    // Pages of others raise script errors that the user can do nothing about;
    // in the control's default configuration each one is a dialog over the
    // program.  S_OK with VARIANT_TRUE: shown to nobody, and the page's
    // scripts go on running.  The control's Silent property stays false, as
    // it would also silence sign-in and certificate prompts.
    STDMETHODIMP Exec(const GUID* group, DWORD command, DWORD, VARIANT*, VARIANT* result) override {
        if (!group || *group != kDocHostCommandHandler) return OLECMDERR_E_UNKNOWNGROUP;
        if (command != OLECMDID_SHOWSCRIPTERROR) return OLECMDERR_E_NOTSUPPORTED;
        if (result) {
            result->vt = VT_BOOL;
            result->boolVal = VARIANT_TRUE;
        }
        return S_OK;
    }

    // IDispatch
    STDMETHODIMP GetTypeInfoCount(UINT* count) override {
        if (count) *count = 0;
        return S_OK;
    }
    STDMETHODIMP GetTypeInfo(UINT, LCID, ITypeInfo** info) override {
        if (info) *info = nullptr;
        return E_NOTIMPL;
    }
    STDMETHODIMP GetIDsOfNames(REFIID, LPOLESTR*, UINT, LCID, DISPID*) override { return E_NOTIMPL; }
    STDMETHODIMP Invoke(DISPID id, REFIID, LCID, WORD, DISPPARAMS*, VARIANT*, EXCEPINFO*, UINT*) override {
        if (id < 0) return DISP_E_MEMBERNOTFOUND;  // an ambient property: the control's defaults apply
        if (id == DISPID_DOCUMENTCOMPLETE) OnDocumentComplete();
        return S_OK;
    }

private:
    ~Site() { frame_->Release(); }

    void OnDocumentComplete() {
        // A copy: the handler may close the host, which drops the original.
        const DocumentLoaded handler = onDocumentLoaded_;
        if (handler) handler();
    }

    HWND parent_;
    RECT bounds_;
    DocumentLoaded onDocumentLoaded_;
    Frame* frame_;
    volatile LONG references_ = 1;
};

namespace {

template <typename T>
void ReleaseAndClear(T*& p) {
    if (p) p->Release();
    p = nullptr;
}

// In-place controls live in the single-threaded apartment of the thread whose
// windows hold them.  A thread without OLE of its own may still reach COM
// through the process's multi-threaded apartment, and would get a control
// that lives on another thread.
bool InSingleThreadedApartment() {
    IComThreadingInfo* info = nullptr;
    if (FAILED(CoGetObjectContext(IID_IComThreadingInfo, reinterpret_cast<void**>(&info))) || !info) return false;
    APTTYPE type = APTTYPE_CURRENT;
    const bool single =
        SUCCEEDED(info->GetCurrentApartmentType(&type)) && (type == APTTYPE_STA || type == APTTYPE_MAINSTA);
    info->Release();
    return single;
}

}  // namespace

std::unique_ptr<WebBrowserHost> WebBrowserHost::Create(HWND parent, const RECT& bounds,
                                                       DocumentLoaded onDocumentLoaded) {
    if (!IsWindow(parent) || !g_controlFactory || !InSingleThreadedApartment()) return nullptr;
    std::unique_ptr<WebBrowserHost> host(new WebBrowserHost);
    host->parent_ = parent;
    host->bounds_ = bounds;
    host->frame_ = new Frame(parent);
    host->site_ = new Site(parent, bounds, std::move(onDocumentLoaded), host->frame_);
    IOleClientSite* clientSite = host->site_;

    if (FAILED(g_controlFactory(&host->object_)) || !host->object_) return nullptr;
    if (FAILED(host->object_->SetClientSite(clientSite))) return nullptr;

    IConnectionPointContainer* points = nullptr;
    if (SUCCEEDED(host->object_->QueryInterface(IID_IConnectionPointContainer, reinterpret_cast<void**>(&points)))) {
        if (SUCCEEDED(points->FindConnectionPoint(DIID_DWebBrowserEvents2, &host->events_)) &&
            FAILED(host->events_->Advise(static_cast<IDispatch*>(host->site_), &host->cookie_)))
            host->cookie_ = 0;
        points->Release();
    }

    RECT place = bounds;
    if (FAILED(host->object_->DoVerb(OLEIVERB_INPLACEACTIVATE, nullptr, clientSite, 0, parent, &place)))
        return nullptr;
    if (FAILED(host->object_->QueryInterface(IID_IOleInPlaceObject, reinterpret_cast<void**>(&host->inPlace_))))
        return nullptr;
    host->inPlace_->GetWindow(&host->window_);
    if (!host->window_) return nullptr;
    host->inPlace_->SetObjectRects(&place, &place);
    if (FAILED(host->object_->QueryInterface(IID_IWebBrowser2, reinterpret_cast<void**>(&host->browser_))))
        return nullptr;
    IOleInPlaceActiveObject* active = nullptr;
    if (SUCCEEDED(host->object_->QueryInterface(IID_IOleInPlaceActiveObject, reinterpret_cast<void**>(&active)))) {
        host->frame_->KeepQueried(active);
        active->Release();
    }
    return host;
}

WebBrowserHost::~WebBrowserHost() { Close(); }

bool WebBrowserHost::Navigate(const wchar_t* url) {
    if (!browser_ || !url) return false;
    BSTR address = SysAllocString(url);
    VARIANT none;
    VariantInit(&none);
    const HRESULT hr = browser_->Navigate(address, &none, &none, &none, &none);
    SysFreeString(address);
    return SUCCEEDED(hr);
}

bool WebBrowserHost::Contains(HWND window) const {
    return window_ && window && (window == window_ || IsChild(window_, window));
}

bool WebBrowserHost::TranslateKeyboardMessage(MSG& message) {
    if (message.message < WM_KEYFIRST || message.message > WM_KEYLAST || !Contains(message.hwnd)) return false;
    IOleInPlaceActiveObject* active = frame_ ? frame_->activeObject() : nullptr;
    if (!active) return false;
    // Held for the call: the control may hand over another object meanwhile.
    active->AddRef();
    const bool handled = active->TranslateAccelerator(&message) == S_OK;
    active->Release();
    return handled;
}

void WebBrowserHost::Focus() {
    if (!object_ || !window_) return;
    RECT place = bounds_;
    object_->DoVerb(OLEIVERB_UIACTIVATE, nullptr, site_, 0, parent_, &place);
    if (!Contains(GetFocus())) SetFocus(window_);
}

void WebBrowserHost::Close() {
    if (site_) site_->Disconnect();
    if (events_ && cookie_) events_->Unadvise(cookie_);
    cookie_ = 0;
    ReleaseAndClear(events_);
    // Deactivating hands the active object back (SetActiveObject with none).
    if (inPlace_) inPlace_->InPlaceDeactivate();
    ReleaseAndClear(inPlace_);
    if (frame_) frame_->Close();
    ReleaseAndClear(frame_);
    ReleaseAndClear(browser_);
    if (object_) {
        object_->Close(OLECLOSE_NOSAVE);
        object_->SetClientSite(nullptr);
    }
    ReleaseAndClear(object_);
    ReleaseAndClear(site_);
    window_ = nullptr;
}

}  // namespace browser
