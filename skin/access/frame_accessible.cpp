/*
 * Exposes a skinned frame to MSAA clients through one COM class that serves two scopes: the
 * frame's client object and the page-tab list inside it. Every call starts with Connect, which
 * checks the thread and looks the frame up in the registry again. Resolve then turns the child id
 * into a Target, and the method answers from the frame's record or hands the call to the system's
 * standard client object. Children builds the current ordered child list, which child counting,
 * navigation and enumeration all use, and ChildOut turns the tab list's id into a fresh object.
 * Presses and selections are posted to the frame as messages rather than carried out in the call,
 * and HandleGetObject hands out the frame-scope object for WM_GETOBJECT.
 */
#include "skin/access/frame_accessible.h"

#include <ole2.h>
#include <oleacc.h>

#include <algorithm>
#include <new>
#include <optional>
#include <string>
#include <vector>

#include "skin/access/access_model.h"
#include "skin/access/item_action.h"
#include "skin/frame/registry.h"
#include "skin/interaction/item_logic.h"

namespace orvia {

namespace {

// COM methods must not let an exception out; a call that runs out of memory
// half way says so instead.
template <class Call>
HRESULT Guarded(Call&& call) noexcept {
    // The call's own HRESULT passes through unchanged; only a thrown exception is turned into a
    // code.
    try {
        return call();
    } catch (const std::bad_alloc&) {
        return E_OUTOFMEMORY;
    } catch (...) {
        return E_FAIL;
    }
}

// A list of children as VARIANTs (VT_I4 child ids, VT_DISPATCH objects),
// each cleared with the list.
class VariantList {
public:
    VariantList() = default;
    // Clearing releases each VT_DISPATCH entry's reference, which is why copying is deleted: two
    // copies would release the same pointers twice.
    ~VariantList() {
        for (VARIANT& v : items_) VariantClear(&v);
    }
    VariantList(const VariantList&) = delete;
    VariantList& operator=(const VariantList&) = delete;

    // VariantInit first, so every field other than vt and lVal is defined; an id entry holds
    // nothing to release.
    void AddId(LONG id) {
        VARIANT v;
        VariantInit(&v);
        v.vt = VT_I4;
        v.lVal = id;
        items_.push_back(v);
    }
    void AddIds(const std::vector<LONG>& ids) {
        for (LONG id : ids) AddId(id);
    }
    // Takes over `v`, which is left empty.
    void Take(VARIANT& v) {
        // If push_back throws, `v` is still intact and still owned by the caller; only after the
        // copy succeeds is the source emptied, so the reference is then owned by the list alone.
        items_.push_back(v);
        VariantInit(&v);
    }
    void Reserve(std::size_t count) { items_.reserve(count); }
    std::size_t size() const { return items_.size(); }
    const VARIANT& at(std::size_t i) const { return items_[i]; }
    // Only VT_I4 entries can match, so window objects are never found by id; the first match wins.
    std::optional<std::size_t> Find(LONG id) const {
        for (std::size_t i = 0; i < items_.size(); ++i)
            if (items_[i].vt == VT_I4 && items_[i].lVal == id) return i;
        return std::nullopt;
    }

private:
    std::vector<VARIANT> items_;
};

// VariantCopy takes a reference of its own on a VT_DISPATCH value, so the caller gets its own copy
// while the list keeps its own.
HRESULT CopyOut(const VARIANT& from, VARIANT* to) {
    VariantInit(to);
    // The system takes a non-const source but only reads it.
    return VariantCopy(to, const_cast<VARIANT*>(&from));
}

HRESULT IdOut(LONG id, VARIANT* to) {
    VariantInit(to);
    to->vt = VT_I4;
    to->lVal = id;
    return S_OK;
}

// An empty text is no text: S_FALSE with a null string, as for a missing one.
HRESULT TextOut(const std::wstring& text, BSTR* out) {
    *out = nullptr;
    if (text.empty()) return S_FALSE;
    *out = SysAllocStringLen(text.data(), static_cast<UINT>(text.size()));
    return *out ? S_OK : E_OUTOFMEMORY;
}

HRESULT NoText(BSTR* out) {
    *out = nullptr;
    return S_FALSE;
}

// The frame's items are placed in window coordinates.
POINT WindowOrigin(HWND window) {
    RECT rect{};
    GetWindowRect(window, &rect);
    return {rect.left, rect.top};
}

// The difference is taken in 64 bits, so it cannot overflow, and is then clamped to [0,
// INT32_MAX]. For example, from=10, to=4 gives 0, and from=INT32_MIN, to=INT32_MAX gives
// 4294967295, which is clamped to 2147483647.
LONG Extent(LONG from, LONG to) {
    return static_cast<LONG>(std::clamp<std::int64_t>(static_cast<std::int64_t>(to) - from, 0, INT32_MAX));
}

// A screen coordinate relative to the window's edge, kept in range.
std::int32_t Offset(long screen, LONG edge) {
    return static_cast<std::int32_t>(
        std::clamp<std::int64_t>(static_cast<std::int64_t>(screen) - edge, INT32_MIN, INT32_MAX));
}

// Bounds are in window coordinates, so left and top are shifted by the window's screen origin
// through SaturatedSum, while width and height come from the unshifted rect: bounds (5,3)-(25,13)
// give 20 by 10 wherever the window is.
HRESULT LocationOut(HWND window, const RECT& bounds, long* left, long* top, long* width, long* height) {
    const POINT origin = WindowOrigin(window);
    *left = SaturatedSum(bounds.left, origin.x);
    *top = SaturatedSum(bounds.top, origin.y);
    *width = Extent(bounds.left, bounds.right);
    *height = Extent(bounds.top, bounds.bottom);
    return S_OK;
}

// Which object Create builds: only kFrame gets a standard client object.
enum class Scope {
    kFrame,    // the frame's client object
    kTabList,  // the page-tab list inside it
};

// What a child id names, relative to the object it was given to.
struct Target {
    enum Kind { kFrameItself, kTabList, kItem } kind = kFrameItself;
    bool self = false;        // CHILDID_SELF: the object itself
    std::int32_t index = -1;  // kItem: the item's current 1-based index
    LONG serial = 0;          // kItem: its serial number
};

// One reference is held from Create onward; every interface shares the single count in refs_.
class FrameAccessible final : public IAccessible, public IEnumVARIANT, public IOleWindow {
public:
    // A new object with one reference, or null.
    static FrameAccessible* Create(HWND window, Scope scope, ULONG position = 0) {
        IAccessible* standard = nullptr;
        if (scope == Scope::kFrame && FAILED(CreateStdAccessibleObject(window, OBJID_CLIENT, __uuidof(IAccessible),
                                                                       reinterpret_cast<void**>(&standard))))
            return nullptr;
        auto* object = new (std::nothrow) FrameAccessible(window, scope, standard, position);
        if (!object && standard) standard->Release();
        return object;
    }

    // IUnknown
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** out) override {
        if (!out) return E_POINTER;
        *out = nullptr;
        // IUnknown is always answered through the IAccessible base, so comparing IUnknown pointers
        // of this object gives the same value whichever interface they came from.
        if (iid == __uuidof(IUnknown) || iid == __uuidof(IDispatch) || iid == __uuidof(IAccessible))
            *out = static_cast<IAccessible*>(this);
        else if (iid == __uuidof(IEnumVARIANT))
            *out = static_cast<IEnumVARIANT*>(this);
        else if (iid == __uuidof(IOleWindow))
            *out = static_cast<IOleWindow*>(this);
        else
            return E_NOINTERFACE;
        AddRef();
        return S_OK;
    }
    ULONG STDMETHODCALLTYPE AddRef() override { return static_cast<ULONG>(InterlockedIncrement(&refs_)); }
    ULONG STDMETHODCALLTYPE Release() override {
        // The count from the decrement is returned, never refs_, because the object may already be
        // deleted.
        const LONG left = InterlockedDecrement(&refs_);
        if (left == 0) delete this;
        return static_cast<ULONG>(left);
    }

    // IDispatch: clients reach the object through its IAccessible methods.
    HRESULT STDMETHODCALLTYPE GetTypeInfoCount(UINT* count) override {
        // With no type info, GetTypeInfo, GetIDsOfNames and Invoke all answer E_NOTIMPL.
        if (!count) return E_POINTER;
        *count = 0;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE GetTypeInfo(UINT, LCID, ITypeInfo** info) override {
        if (info) *info = nullptr;
        return E_NOTIMPL;
    }
    HRESULT STDMETHODCALLTYPE GetIDsOfNames(REFIID, LPOLESTR*, UINT, LCID, DISPID*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE Invoke(DISPID, REFIID, LCID, WORD, DISPPARAMS*, VARIANT*, EXCEPINFO*, UINT*) override {
        return E_NOTIMPL;
    }

    // IAccessible
    HRESULT STDMETHODCALLTYPE get_accParent(IDispatch** parent) override;
    HRESULT STDMETHODCALLTYPE get_accChildCount(long* count) override;
    HRESULT STDMETHODCALLTYPE get_accChild(VARIANT child, IDispatch** object) override;
    HRESULT STDMETHODCALLTYPE get_accName(VARIANT child, BSTR* name) override;
    HRESULT STDMETHODCALLTYPE get_accValue(VARIANT child, BSTR* value) override;
    HRESULT STDMETHODCALLTYPE get_accDescription(VARIANT child, BSTR* description) override;
    HRESULT STDMETHODCALLTYPE get_accRole(VARIANT child, VARIANT* role) override;
    HRESULT STDMETHODCALLTYPE get_accState(VARIANT child, VARIANT* state) override;
    HRESULT STDMETHODCALLTYPE get_accHelp(VARIANT child, BSTR* help) override;
    HRESULT STDMETHODCALLTYPE get_accHelpTopic(BSTR* file, VARIANT child, long* topic) override;
    HRESULT STDMETHODCALLTYPE get_accKeyboardShortcut(VARIANT child, BSTR* shortcut) override;
    HRESULT STDMETHODCALLTYPE get_accFocus(VARIANT* focus) override;
    HRESULT STDMETHODCALLTYPE get_accSelection(VARIANT* selection) override;
    HRESULT STDMETHODCALLTYPE get_accDefaultAction(VARIANT child, BSTR* action) override;
    HRESULT STDMETHODCALLTYPE accSelect(long flags, VARIANT child) override;
    HRESULT STDMETHODCALLTYPE accLocation(long* left, long* top, long* width, long* height, VARIANT child) override;
    HRESULT STDMETHODCALLTYPE accNavigate(long direction, VARIANT start, VARIANT* end) override;
    HRESULT STDMETHODCALLTYPE accHitTest(long x, long y, VARIANT* hit) override;
    HRESULT STDMETHODCALLTYPE accDoDefaultAction(VARIANT child) override;
    HRESULT STDMETHODCALLTYPE put_accName(VARIANT, BSTR) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE put_accValue(VARIANT, BSTR) override { return E_NOTIMPL; }

    // IEnumVARIANT: the children in order, since their ids are not 1...n.
    HRESULT STDMETHODCALLTYPE Next(ULONG count, VARIANT* items, ULONG* fetched) override;
    HRESULT STDMETHODCALLTYPE Skip(ULONG count) override;
    // Only the position is reset; the children themselves are gathered again on every Next or
    // Skip.
    HRESULT STDMETHODCALLTYPE Reset() override {
        position_ = 0;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE Clone(IEnumVARIANT** copy) override;

    // IOleWindow: the window the object belongs to (WindowFromAccessibleObject).
    HRESULT STDMETHODCALLTYPE GetWindow(HWND* window) override {
        if (!window) return E_POINTER;
        *window = nullptr;
        const FrameRecord* record = nullptr;
        // Connect runs first, so a gone frame or a wrong thread gives an error instead of a stale
        // handle.
        if (const HRESULT hr = Connect(record); FAILED(hr)) return hr;
        *window = window_;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE ContextSensitiveHelp(BOOL) override { return E_NOTIMPL; }

private:
    // The creating thread is recorded here for Connect's check; the object takes over the
    // reference to `standard` and releases it in the destructor.
    FrameAccessible(HWND window, Scope scope, IAccessible* standard, ULONG position)
        : window_(window), scope_(scope), thread_(GetCurrentThreadId()), standard_(standard), position_(position) {}
    ~FrameAccessible() {
        if (standard_) standard_->Release();
    }

    // The frame's record, looked up afresh; an error once the frame has gone.
    // The record may change whenever application code runs (messages sent
    // to windows, the standard object's calls), so it is used at once and
    // never kept.
    HRESULT Connect(const FrameRecord*& record) const {
        record = nullptr;
        // The thread is checked before the registry is touched.
        if (GetCurrentThreadId() != thread_) return RPC_E_WRONG_THREAD;
        record = FindFrame(window_);
        return record ? S_OK : CO_E_OBJNOTCONNECTED;
    }

    // Only VT_I4 ids are accepted. kTabListChildId means the tab list only in the frame scope; in
    // the tab-list scope that id is looked up as an item like any other. Any other id must name an
    // existing item, and in the tab-list scope it must be a page tab, or the call gets
    // E_INVALIDARG. The target stores the item's 1-based index for ItemOf and its serial for
    // posted actions.
    HRESULT Resolve(const VARIANT& child, Target& target, const FrameRecord*& record) const {
        if (const HRESULT hr = Connect(record); FAILED(hr)) return hr;
        if (child.vt != VT_I4) return E_INVALIDARG;
        target = Target{};
        if (child.lVal == CHILDID_SELF) {
            // kFrameItself arises only here and only in the frame scope, so every method that
            // reaches standard_ through it has a non-null standard_.
            target.kind = scope_ == Scope::kFrame ? Target::kFrameItself : Target::kTabList;
            target.self = true;
            return S_OK;
        }
        if (scope_ == Scope::kFrame && child.lVal == kTabListChildId) {
            target.kind = Target::kTabList;
            return S_OK;
        }
        const std::int32_t index = DescribedItemIndex(*record, child.lVal);
        const FrameItem* item = ItemAt(*record, index);
        if (!item || (scope_ == Scope::kTabList && item->nKind != kItemPageTab)) return E_INVALIDARG;
        target.kind = Target::kItem;
        target.index = index;
        target.serial = child.lVal;
        return S_OK;
    }

    // The index is 1-based, so index 3 reads Items[2]. It is only valid right after Resolve,
    // before any application code can change the record.
    static const FrameItem& ItemOf(const FrameRecord& record, const Target& target) {
        return record.Items[static_cast<std::size_t>(target.index - 1)];
    }

    bool FrameEnabled() const { return IsWindowEnabled(window_) != FALSE; }

    // A child as clients receive it: the tab list, an object of its own, as
    // that object; items as their ids; windows as the system's objects.
    HRESULT ChildOut(const VARIANT& child, VARIANT* out) const {
        if (scope_ != Scope::kFrame || child.vt != VT_I4 || child.lVal != kTabListChildId) return CopyOut(child, out);
        VariantInit(out);
        FrameAccessible* list = Create(window_, Scope::kTabList);
        if (!list) return E_OUTOFMEMORY;
        out->vt = VT_DISPATCH;
        out->pdispVal = static_cast<IAccessible*>(list);
        return S_OK;
    }

    // This object's children, in order.  For the frame: its own items (the
    // tab list by its id, which ChildOut turns into its object), then the
    // child windows exactly as the standard client object lists them.
    HRESULT Children(VariantList& children) const {
        const FrameRecord* record = nullptr;
        if (const HRESULT hr = Connect(record); FAILED(hr)) return hr;
        if (scope_ == Scope::kTabList) {
            children.AddIds(TabChildIds(*record));
            return S_OK;
        }
        children.AddIds(FrameChildIds(*record));
        long count = 0;
        if (FAILED(standard_->get_accChildCount(&count)) || count <= 0) return S_OK;
        // Room first, so that nothing obtained can be lost to a failed allocation.
        children.Reserve(children.size() + static_cast<std::size_t>(count));
        // The elements start zeroed (VT_EMPTY), so entries the system leaves unfilled need no
        // clearing.
        std::vector<VARIANT> buffer(static_cast<std::size_t>(count));
        long obtained = 0;
        if (FAILED(AccessibleChildren(standard_, 0, count, buffer.data(), &obtained))) return S_OK;
        // Keeps the loop within the buffer even if the reported count is negative or larger than
        // requested.
        obtained = std::clamp<long>(obtained, 0, count);
        // The windows' objects are taken over.  A child the standard object
        // could only give as an id is dropped: ids here name the frame's items.
        for (long i = 0; i < obtained; ++i) {
            VARIANT& child = buffer[static_cast<std::size_t>(i)];
            if (child.vt == VT_DISPATCH)
                children.Take(child);
            else
                VariantClear(&child);
        }
        return S_OK;
    }

    LONG refs_ = 1;
    HWND window_;
    Scope scope_;
    DWORD thread_;
    IAccessible* standard_;  // the system's client object of the frame; null for the tab list
    ULONG position_;         // the enumeration's next child
};

// The frame's parent is whatever the system's object reports; the tab list's parent is a new
// frame-scope object.
HRESULT FrameAccessible::get_accParent(IDispatch** parent) {
    if (!parent) return E_POINTER;
    *parent = nullptr;
    const FrameRecord* record = nullptr;
    if (const HRESULT hr = Connect(record); FAILED(hr)) return hr;
    if (scope_ == Scope::kFrame) return standard_->get_accParent(parent);
    FrameAccessible* frame = Create(window_, Scope::kFrame);
    if (!frame) return E_OUTOFMEMORY;
    *parent = static_cast<IAccessible*>(frame);
    return S_OK;
}

// Counts the same list that enumeration and navigation walk, so all three agree. If Children fails
// after partly filling the list, the partial count is still written alongside the error.
HRESULT FrameAccessible::get_accChildCount(long* count) {
    if (!count) return E_POINTER;
    *count = 0;
    return Guarded([&] {
        VariantList children;
        const HRESULT hr = Children(children);
        *count = static_cast<long>(children.size());
        return hr;
    });
}

HRESULT FrameAccessible::get_accChild(VARIANT child, IDispatch** object) {
    if (!object) return E_POINTER;
    *object = nullptr;
    Target target;
    const FrameRecord* record = nullptr;
    if (const HRESULT hr = Resolve(child, target, record); FAILED(hr)) return hr;
    // In the tab-list scope the only kTabList target is the object itself, so the code below runs
    // only when the frame is asked for the tab list's id.
    if (target.self) return E_INVALIDARG;
    // Items are simple elements of this object.
    if (target.kind == Target::kItem) return S_FALSE;
    FrameAccessible* list = Create(window_, Scope::kTabList);
    if (!list) return E_OUTOFMEMORY;
    *object = static_cast<IAccessible*>(list);
    return S_OK;
}

// The frame's name is its window text, and the tab list has none. An item's name comes from
// DescribeItem, given whether the frame is enabled.
HRESULT FrameAccessible::get_accName(VARIANT child, BSTR* name) {
    if (!name) return E_POINTER;
    *name = nullptr;
    return Guarded([&] {
        Target target;
        const FrameRecord* record = nullptr;
        if (const HRESULT hr = Resolve(child, target, record); FAILED(hr)) return hr;
        switch (target.kind) {
        case Target::kFrameItself: return TextOut(WindowText(window_), name);
        case Target::kTabList: return NoText(name);
        default: return TextOut(DescribeItem(ItemOf(*record, target), FrameEnabled()).name, name);
        }
    });
}

HRESULT FrameAccessible::get_accValue(VARIANT child, BSTR* value) {
    if (!value) return E_POINTER;
    *value = nullptr;
    Target target;
    const FrameRecord* record = nullptr;
    if (const HRESULT hr = Resolve(child, target, record); FAILED(hr)) return hr;
    // Only the object itself is handed on, so `child` is CHILDID_SELF for the standard object.
    if (target.kind == Target::kFrameItself) return standard_->get_accValue(child, value);
    return DISP_E_MEMBERNOTFOUND;
}

HRESULT FrameAccessible::get_accDescription(VARIANT child, BSTR* description) {
    if (!description) return E_POINTER;
    *description = nullptr;
    Target target;
    const FrameRecord* record = nullptr;
    if (const HRESULT hr = Resolve(child, target, record); FAILED(hr)) return hr;
    if (target.kind == Target::kFrameItself) return standard_->get_accDescription(child, description);
    return NoText(description);
}

HRESULT FrameAccessible::get_accRole(VARIANT child, VARIANT* role) {
    if (!role) return E_POINTER;
    VariantInit(role);
    return Guarded([&] {
        Target target;
        const FrameRecord* record = nullptr;
        if (const HRESULT hr = Resolve(child, target, record); FAILED(hr)) return hr;
        switch (target.kind) {
        case Target::kFrameItself: return IdOut(ROLE_SYSTEM_CLIENT, role);
        case Target::kTabList: return IdOut(ROLE_SYSTEM_PAGETABLIST, role);
        // The role is asked for with `true` as the enabled flag rather than the window's state.
        default: return IdOut(DescribeItem(ItemOf(*record, target), true).role, role);
        }
    });
}

HRESULT FrameAccessible::get_accState(VARIANT child, VARIANT* state) {
    if (!state) return E_POINTER;
    VariantInit(state);
    return Guarded([&] {
        Target target;
        const FrameRecord* record = nullptr;
        if (const HRESULT hr = Resolve(child, target, record); FAILED(hr)) return hr;
        switch (target.kind) {
        case Target::kFrameItself: return standard_->get_accState(child, state);
        // The tab list's state is built from the record and the frame's enabled state, not taken
        // from the system.
        case Target::kTabList: return IdOut(TabListState(*record, FrameEnabled()), state);
        default: return IdOut(DescribeItem(ItemOf(*record, target), FrameEnabled()).state, state);
        }
    });
}

HRESULT FrameAccessible::get_accHelp(VARIANT child, BSTR* help) {
    if (!help) return E_POINTER;
    *help = nullptr;
    Target target;
    const FrameRecord* record = nullptr;
    if (const HRESULT hr = Resolve(child, target, record); FAILED(hr)) return hr;
    if (target.kind == Target::kFrameItself) return standard_->get_accHelp(child, help);
    return NoText(help);
}

HRESULT FrameAccessible::get_accHelpTopic(BSTR* file, VARIANT child, long* topic) {
    if (!file || !topic) return E_POINTER;
    *file = nullptr;
    *topic = -1;
    Target target;
    const FrameRecord* record = nullptr;
    if (const HRESULT hr = Resolve(child, target, record); FAILED(hr)) return hr;
    if (target.kind == Target::kFrameItself) return standard_->get_accHelpTopic(file, child, topic);
    return DISP_E_MEMBERNOTFOUND;
}

HRESULT FrameAccessible::get_accKeyboardShortcut(VARIANT child, BSTR* shortcut) {
    if (!shortcut) return E_POINTER;
    *shortcut = nullptr;
    Target target;
    const FrameRecord* record = nullptr;
    if (const HRESULT hr = Resolve(child, target, record); FAILED(hr)) return hr;
    if (target.kind == Target::kFrameItself) return standard_->get_accKeyboardShortcut(child, shortcut);
    return NoText(shortcut);
}

HRESULT FrameAccessible::get_accFocus(VARIANT* focus) {
    if (!focus) return E_POINTER;
    VariantInit(focus);
    const FrameRecord* record = nullptr;
    if (const HRESULT hr = Connect(record); FAILED(hr)) return hr;
    // The tabs never hold the keyboard focus themselves.
    if (scope_ == Scope::kTabList) return S_FALSE;
    return standard_->get_accFocus(focus);
}

HRESULT FrameAccessible::get_accSelection(VARIANT* selection) {
    if (!selection) return E_POINTER;
    VariantInit(selection);
    const FrameRecord* record = nullptr;
    if (const HRESULT hr = Connect(record); FAILED(hr)) return hr;
    // The frame scope reports no selection. The tab list reports the current tab's serial only if
    // that tab exists and has a positive serial, since serials are its children's ids.
    if (scope_ == Scope::kFrame) return S_FALSE;
    const FrameItem* tab = ItemAt(*record, CurrentTab(*record));
    return tab && tab->nSerial > 0 ? IdOut(tab->nSerial, selection) : S_FALSE;
}

HRESULT FrameAccessible::get_accDefaultAction(VARIANT child, BSTR* action) {
    if (!action) return E_POINTER;
    *action = nullptr;
    return Guarded([&] {
        Target target;
        const FrameRecord* record = nullptr;
        if (const HRESULT hr = Resolve(child, target, record); FAILED(hr)) return hr;
        switch (target.kind) {
        case Target::kFrameItself: return standard_->get_accDefaultAction(child, action);
        case Target::kTabList: return NoText(action);
        default: return TextOut(DescribeItem(ItemOf(*record, target), FrameEnabled()).defaultAction, action);
        }
    });
}

HRESULT FrameAccessible::accSelect(long flags, VARIANT child) {
    Target target;
    const FrameRecord* record = nullptr;
    if (const HRESULT hr = Resolve(child, target, record); FAILED(hr)) return hr;
    // The enabled check comes before anything else, so while the frame is disabled even the object
    // itself refuses to select.
    if (!FrameEnabled()) return E_FAIL;
    if (target.kind == Target::kFrameItself) return standard_->accSelect(flags, child);
    if (target.kind != Target::kItem || ItemOf(*record, target).nKind != kItemPageTab) return DISP_E_MEMBERNOTFOUND;
    // One page is shown at a time: taking the selection or the focus are the
    // only changes a tab can make.
    constexpr long allowed = SELFLAG_TAKEFOCUS | SELFLAG_TAKESELECTION;
    // flags must be non-zero and hold only these two bits. With TAKEFOCUS set, alone or with
    // TAKESELECTION, kItemActionFocusPage is posted; HandleItemAction then clicks the tab if
    // ClickTakesEffect allows it and afterwards focuses the page. TAKESELECTION alone posts a
    // plain click.
    if (flags == 0 || (flags & ~allowed) != 0) return E_INVALIDARG;
    const LPARAM how = (flags & SELFLAG_TAKEFOCUS) ? kItemActionFocusPage : kItemActionClick;
    // S_OK only means the message was posted. The action runs later, and HandleItemAction drops it
    // if the item has gone, is hidden, or the frame has been disabled by then.
    return PostItemAction(window_, target.serial, how) ? S_OK : E_FAIL;
}

HRESULT FrameAccessible::accLocation(long* left, long* top, long* width, long* height, VARIANT child) {
    if (!left || !top || !width || !height) return E_POINTER;
    *left = *top = *width = *height = 0;
    Target target;
    const FrameRecord* record = nullptr;
    if (const HRESULT hr = Resolve(child, target, record); FAILED(hr)) return hr;
    switch (target.kind) {
    case Target::kFrameItself: return standard_->accLocation(left, top, width, height, child);
    // The tab list and the items are located from the frame's own window-coordinate rects; only
    // the object itself comes from the system.
    case Target::kTabList: return LocationOut(window_, TabListBounds(*record), left, top, width, height);
    default: return LocationOut(window_, ItemOf(*record, target).rcBounds, left, top, width, height);
    }
}

HRESULT FrameAccessible::accNavigate(long direction, VARIANT start, VARIANT* end) {
    if (!end) return E_POINTER;
    VariantInit(end);
    return Guarded([&] {
        Target target;
        const FrameRecord* record = nullptr;
        if (const HRESULT hr = Resolve(start, target, record); FAILED(hr)) return hr;
        // FIRSTCHILD and LASTCHILD are answered only from the object itself, since items and the
        // tab list reached by id are treated as having no children here.
        const bool firstOrLast = direction == NAVDIR_FIRSTCHILD || direction == NAVDIR_LASTCHILD;
        if (target.self) {
            if (!firstOrLast) {
                // Among the frame's neighbours the system knows the way; the
                // tab list's neighbours are found from the frame.
                if (scope_ == Scope::kFrame) return standard_->accNavigate(direction, start, end);
                return DISP_E_MEMBERNOTFOUND;
            }
            VariantList children;
            if (const HRESULT hr = Children(children); FAILED(hr)) return hr;
            if (children.size() == 0) return S_FALSE;
            // For example, with children [button, tablist, status, window] FIRSTCHILD gives the
            // button's id and LASTCHILD gives the window's object copied out; an empty list gives
            // S_FALSE.
            return ChildOut(children.at(direction == NAVDIR_FIRSTCHILD ? 0 : children.size() - 1), end);
        }
        if (firstOrLast) return E_INVALIDARG;
        if (direction != NAVDIR_NEXT && direction != NAVDIR_PREVIOUS) return DISP_E_MEMBERNOTFOUND;
        // A tab's neighbours are tabs, even when it is reached through the frame.
        VariantList siblings;
        // In the tab-list scope every non-self target is a page tab, so this branch is always
        // taken there.
        if (target.kind == Target::kItem && ItemOf(*record, target).nKind == kItemPageTab) {
            siblings.AddIds(TabChildIds(*record));
        } else if (const HRESULT hr = Children(siblings); FAILED(hr)) {
            return hr;
        }
        // start.lVal is safe to read because Resolve accepted only VT_I4.
        const std::optional<std::size_t> at = siblings.Find(start.lVal);
        if (!at) return S_FALSE;
        // For example, with siblings [a, b, c], NEXT from b gives c, while NEXT from c or PREVIOUS
        // from a gives S_FALSE.
        if (direction == NAVDIR_NEXT) return *at + 1 < siblings.size() ? ChildOut(siblings.at(*at + 1), end) : S_FALSE;
        return *at > 0 ? ChildOut(siblings.at(*at - 1), end) : S_FALSE;
    });
}

HRESULT FrameAccessible::accHitTest(long x, long y, VARIANT* hit) {
    if (!hit) return E_POINTER;
    VariantInit(hit);
    const FrameRecord* record = nullptr;
    if (const HRESULT hr = Connect(record); FAILED(hr)) return hr;
    RECT window{};
    GetWindowRect(window_, &window);
    const POINT point{x, y};
    // x and y are screen coordinates; for a window at (100,200), the point (130,215) becomes
    // (30,15) for AccessibleHitId.
    const std::int32_t windowX = Offset(x, window.left);
    const std::int32_t windowY = Offset(y, window.top);
    if (scope_ == Scope::kFrame) {
        if (!PtInRect(&window, point)) return S_FALSE;
        // A child window lies over what the frame draws below it and takes
        // the mouse there; the standard object finds it.
        VARIANT below;
        VariantInit(&below);
        if (SUCCEEDED(standard_->accHitTest(x, y, &below)) && below.vt == VT_DISPATCH) {
            *hit = below;
            return S_OK;
        }
        VariantClear(&below);
        // The standard object's call may have run application code, so the record is looked up
        // again before it is read.
        if (const HRESULT hr = Connect(record); FAILED(hr)) return hr;
        return IdOut(AccessibleHitId(*record, windowX, windowY), hit);
    }
    // In the tab-list scope a hit on a page tab gives its id; any other point inside the tab
    // list's screen rect gives the list itself, and any point outside it gives S_FALSE.
    const LONG id = AccessibleHitId(*record, windowX, windowY);
    const FrameItem* item = ItemAt(*record, FindItemBySerial(*record, id));
    if (item && item->nKind == kItemPageTab) return IdOut(id, hit);
    RECT list = TabListBounds(*record);
    OffsetRect(&list, window.left, window.top);
    return PtInRect(&list, point) ? IdOut(CHILDID_SELF, hit) : S_FALSE;
}

HRESULT FrameAccessible::accDoDefaultAction(VARIANT child) {
    Target target;
    const FrameRecord* record = nullptr;
    if (const HRESULT hr = Resolve(child, target, record); FAILED(hr)) return hr;
    // As in accSelect, a disabled frame refuses before the target's kind is considered.
    if (!FrameEnabled()) return E_FAIL;
    if (target.kind == Target::kFrameItself) return standard_->accDoDefaultAction(child);
    // The tab list itself and status items have no action; any other item gets a posted click,
    // whose S_OK means only that it was posted.
    if (target.kind != Target::kItem || ItemOf(*record, target).nKind == kItemStatus) return DISP_E_MEMBERNOTFOUND;
    return PostItemAction(window_, target.serial, kItemActionClick) ? S_OK : E_FAIL;
}

HRESULT FrameAccessible::Next(ULONG count, VARIANT* items, ULONG* fetched) {
    if (fetched) *fetched = 0;
    // A null `fetched` is allowed only when at most one item is asked for.
    if (!items || (count > 1 && !fetched)) return E_POINTER;
    return Guarded([&] {
        VariantList children;
        if (const HRESULT hr = Children(children); FAILED(hr)) return hr;
        ULONG n = 0;
        // position_ indexes the list as it is now, so if the children have shrunk below it nothing
        // is fetched. A ChildOut failure stops the loop, and the items already filled stay filled.
        // Example: 5 children, position 3, count 4 gives 2 items, position 5 and S_FALSE.
        for (; n < count && position_ < children.size(); ++n, ++position_) {
            if (FAILED(ChildOut(children.at(position_), &items[n]))) break;
        }
        if (fetched) *fetched = n;
        return n == count ? S_OK : S_FALSE;
    });
}

HRESULT FrameAccessible::Skip(ULONG count) {
    return Guarded([&] {
        VariantList children;
        if (const HRESULT hr = Children(children); FAILED(hr)) return hr;
        // The position is clamped first because the list may have shrunk. Example: 5 children,
        // position 7, count 2 gives from=5, moved=0, position 5 and S_FALSE.
        const std::size_t from = std::min<std::size_t>(position_, children.size());
        const std::size_t moved = std::min<std::size_t>(count, children.size() - from);
        position_ = static_cast<ULONG>(from + moved);
        return moved == count ? S_OK : S_FALSE;
    });
}

HRESULT FrameAccessible::Clone(IEnumVARIANT** copy) {
    if (!copy) return E_POINTER;
    *copy = nullptr;
    const FrameRecord* record = nullptr;
    if (const HRESULT hr = Connect(record); FAILED(hr)) return hr;
    // The clone starts at the same position but keeps its own from then on; a frame-scope clone
    // gets a standard object of its own.
    FrameAccessible* clone = Create(window_, scope_, position_);
    if (!clone) return E_OUTOFMEMORY;
    *copy = static_cast<IEnumVARIANT*>(clone);
    return S_OK;
}

// The object is not thread-safe: it reads the frame registry, which only the
// frame's thread may touch.  In a single-threaded apartment every call comes
// on that thread; in a multi-threaded one, calls would come on any.
bool ServesSingleThreadedApartment() {
    APTTYPE type{};
    APTTYPEQUALIFIER qualifier{};
    // If COM is not initialised on the thread, CoGetApartmentType fails and the answer is false.
    return SUCCEEDED(CoGetApartmentType(&type, &qualifier)) && (type == APTTYPE_STA || type == APTTYPE_MAINSTA);
}

}  // namespace

LRESULT HandleGetObject(HWND window, WPARAM wParam, LPARAM lParam) {
    // Besides the id, the frame must be in the registry and the thread must be in a
    // single-threaded apartment, or the message goes to the previous procedure.
    if (static_cast<DWORD>(lParam) == static_cast<DWORD>(OBJID_CLIENT) && FindFrame(window) &&
        ServesSingleThreadedApartment()) {
        if (FrameAccessible* object = FrameAccessible::Create(window, Scope::kFrame)) {
            const LRESULT result = LresultFromObject(__uuidof(IAccessible), wParam, static_cast<IAccessible*>(object));
            // This drops the reference Create gave; the result returned to the client stands on
            // its own.
            object->Release();
            // Failures come back as negative HRESULTs.
            if (result > 0) return result;
        }
    }
    // Reached for any other object id, or when the object could not be created or handed over.
    return CallPreviousProc(window, WM_GETOBJECT, wParam, lParam);
}

}  // namespace orvia
