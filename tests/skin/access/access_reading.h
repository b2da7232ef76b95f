// Reading an accessible object as a client does, in this process or in
// another one (access_reader.cpp): COM pointers, what an object says about
// one child, its children, and a dump of a whole tree as text lines.
#pragma once

#include <windows.h>
#include <ole2.h>
#include <oleacc.h>

#include <cstdio>
#include <string>
#include <vector>

namespace access_test {

// A COM pointer released when it goes away.
template <class T>
class Ptr {
public:
    Ptr() = default;
    explicit Ptr(T* p) : p_(p) {}
    ~Ptr() { Reset(); }
    Ptr(Ptr&& o) noexcept : p_(o.p_) { o.p_ = nullptr; }
    Ptr& operator=(Ptr&& o) noexcept {
        if (this != &o) {
            Reset();
            p_ = o.p_;
            o.p_ = nullptr;
        }
        return *this;
    }
    Ptr(const Ptr&) = delete;
    Ptr& operator=(const Ptr&) = delete;
    void Reset() {
        if (p_) p_->Release();
        p_ = nullptr;
    }
    T* get() const { return p_; }
    T* operator->() const { return p_; }
    T** out() {
        Reset();
        return &p_;
    }
    explicit operator bool() const { return p_ != nullptr; }

private:
    T* p_ = nullptr;
};

inline VARIANT Child(LONG id) {
    VARIANT v;
    VariantInit(&v);
    v.vt = VT_I4;
    v.lVal = id;
    return v;
}

// The frame's client object as any client gets it.
inline Ptr<IAccessible> ClientObject(HWND window) {
    Ptr<IAccessible> object;
    AccessibleObjectFromWindow(window, static_cast<DWORD>(OBJID_CLIENT), __uuidof(IAccessible),
                               reinterpret_cast<void**>(object.out()));
    return object;
}

inline Ptr<IAccessible> AsAccessible(IDispatch* dispatch) {
    Ptr<IAccessible> object;
    if (dispatch) dispatch->QueryInterface(__uuidof(IAccessible), reinterpret_cast<void**>(object.out()));
    return object;
}

inline std::wstring TakeText(BSTR text) {
    std::wstring s = text ? std::wstring(text, SysStringLen(text)) : std::wstring();
    SysFreeString(text);
    return s;
}

// Everything an object says about one of its children (or itself, id 0).
struct Info {
    LONG role = 0;
    std::wstring name;
    LONG state = 0;
    RECT location{};  // screen: left, top, right, bottom
    std::wstring action;
    bool operator==(const Info& o) const {
        return role == o.role && name == o.name && state == o.state && EqualRect(&location, &o.location) &&
               action == o.action;
    }
};

inline Info Read(IAccessible* object, LONG id) {
    Info info;
    VARIANT v;
    VariantInit(&v);
    if (SUCCEEDED(object->get_accRole(Child(id), &v)) && v.vt == VT_I4) info.role = v.lVal;
    VariantClear(&v);
    if (SUCCEEDED(object->get_accState(Child(id), &v)) && v.vt == VT_I4) info.state = v.lVal;
    VariantClear(&v);
    BSTR text = nullptr;
    if (SUCCEEDED(object->get_accName(Child(id), &text))) info.name = TakeText(text);
    text = nullptr;
    if (SUCCEEDED(object->get_accDefaultAction(Child(id), &text))) info.action = TakeText(text);
    long x = 0, y = 0, w = 0, h = 0;
    if (SUCCEEDED(object->accLocation(&x, &y, &w, &h, Child(id)))) info.location = {x, y, x + w, y + h};
    return info;
}

// One child as AccessibleChildren lists it: an id of `parent`, or an object.
struct ChildRef {
    LONG id = 0;              // VT_I4 children
    Ptr<IAccessible> object;  // VT_DISPATCH children
    HWND window = nullptr;    // the window of a VT_DISPATCH child
};

inline std::vector<ChildRef> Children(IAccessible* parent) {
    std::vector<ChildRef> out;
    long count = 0;
    if (FAILED(parent->get_accChildCount(&count)) || count <= 0) return out;
    std::vector<VARIANT> buffer(static_cast<std::size_t>(count));
    long obtained = 0;
    AccessibleChildren(parent, 0, count, buffer.data(), &obtained);
    for (long i = 0; i < obtained; ++i) {
        VARIANT& v = buffer[static_cast<std::size_t>(i)];
        ChildRef ref;
        if (v.vt == VT_I4) {
            ref.id = v.lVal;
        } else if (v.vt == VT_DISPATCH) {
            ref.object = AsAccessible(v.pdispVal);
            if (ref.object) WindowFromAccessibleObject(ref.object.get(), &ref.window);
        }
        VariantClear(&v);
        out.push_back(std::move(ref));
    }
    return out;
}

inline std::string Utf8(const std::wstring& text) {
    if (text.empty()) return {};
    const int size =
        WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), nullptr, 0, nullptr, nullptr);
    std::string out(static_cast<std::size_t>(size), '\0');
    WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), out.data(), size, nullptr, nullptr);
    return out;
}

inline std::string Line(int depth, const Info& info) {
    char numbers[160];
    std::snprintf(numbers, sizeof numbers, "%d role=0x%lx state=0x%lx at=%ld,%ld,%ld,%ld", depth,
                  static_cast<long>(info.role), static_cast<long>(info.state), static_cast<long>(info.location.left),
                  static_cast<long>(info.location.top), static_cast<long>(info.location.right),
                  static_cast<long>(info.location.bottom));
    return std::string(numbers) + " name=" + Utf8(info.name) + " action=" + Utf8(info.action);
}

inline void DumpObject(IAccessible* object, HWND window, int depth, std::vector<std::string>& lines) {
    lines.push_back(Line(depth, Read(object, CHILDID_SELF)));
    for (ChildRef& child : Children(object)) {
        if (!child.object) {
            lines.push_back(Line(depth + 1, Read(object, child.id)));
        } else if (child.window == window) {
            // An object of the same window: part of the frame, read in full.
            DumpObject(child.object.get(), window, depth + 1, lines);
        } else {
            wchar_t name[64]{};
            GetClassNameW(child.window, name, 64);
            lines.push_back(std::to_string(depth + 1) + " window class=" + Utf8(name));
        }
    }
}

// The tree under a window's object, one line per object or child.
inline std::vector<std::string> DumpTree(IAccessible* root) {
    std::vector<std::string> lines;
    HWND window = nullptr;
    WindowFromAccessibleObject(root, &window);
    DumpObject(root, window, 0, lines);
    return lines;
}

// What a hit test of `root` gives at the centre of each item it lists, and
// of each tab of an object of the same window (the tab list): one line each.
inline std::vector<std::string> HitLines(IAccessible* root) {
    std::vector<std::string> lines;
    HWND window = nullptr;
    WindowFromAccessibleObject(root, &window);
    const auto hit = [&](IAccessible* owner, LONG id) {
        const Info info = Read(owner, id);
        const long x = (info.location.left + info.location.right) / 2;
        const long y = (info.location.top + info.location.bottom) / 2;
        VARIANT v;
        VariantInit(&v);
        const HRESULT hr = root->accHitTest(x, y, &v);
        lines.push_back("hit " + std::to_string(id) + " -> hr " + std::to_string(hr) + " vt " + std::to_string(v.vt) +
                        " id " + std::to_string(v.vt == VT_I4 ? v.lVal : 0));
        VariantClear(&v);
    };
    for (ChildRef& child : Children(root)) {
        if (!child.object) {
            hit(root, child.id);
        } else if (child.window == window) {
            for (ChildRef& inner : Children(child.object.get()))
                if (!inner.object) hit(child.object.get(), inner.id);
        }
    }
    return lines;
}

}  // namespace access_test
