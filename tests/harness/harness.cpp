/*
 * Implements the shared test fixtures: a message pump for the calling thread, window classes and
 * windows that clean up after themselves, input sent through SendInput, pixel snapshots, a .bmp
 * encoder, a recorder that subclasses a window, and a patch of one import-table slot.
 * MessageRecorder keeps a process-wide map from window to recorder, because its static Proc has no
 * other way to reach the instance. Pixels stores 32-bit rows top-down, and At converts each one to
 * a COLORREF, so comparisons use GetPixel's layout. ImportPatch finds its slot once, when it is
 * constructed, and writes the saved value back when it is destroyed.
 */
#include "tests/harness/harness.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <cstdlib>
#include <map>
#include <sstream>

namespace harness {

int PumpMessages() {
    int count = 0;
    MSG msg;
    // PeekMessageW with PM_REMOVE returns false as soon as nothing is queued, so this never
    // blocks, and a call on an empty queue returns 0.
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
        TranslateMessage(&msg);
        DispatchMessageW(&msg);
        ++count;
    }
    return count;
}

void PumpFor(DWORD milliseconds) {
    const DWORD start = GetTickCount();
    // Unsigned subtraction keeps the elapsed time right even if GetTickCount wraps past 0xFFFFFFFF
    // during the wait.
    while (GetTickCount() - start < milliseconds) {
        PumpMessages();
        // Waits up to 5 ms, or until input arrives, so the loop does not spin while timers are
        // pending; with zero handles it waits only on the queue.
        MsgWaitForMultipleObjects(0, nullptr, FALSE, 5, QS_ALLINPUT);
    }
    // One last drain handles whatever arrived during the final wait.
    PumpMessages();
}

int HeapBlocksOfSize(SIZE_T size) {
    HANDLE heap = GetProcessHeap();
    // HeapLock keeps other threads from changing the heap during the walk; entry starts zeroed
    // because HeapWalk begins at the heap's start when lpData is null.
    HeapLock(heap);
    int count = 0;
    PROCESS_HEAP_ENTRY entry{};
    while (HeapWalk(heap, &entry))
        if ((entry.wFlags & PROCESS_HEAP_ENTRY_BUSY) && entry.cbData == size) ++count;
    HeapUnlock(heap);
    return count;
}

const wchar_t* TestWindowClass(const wchar_t* name, WNDPROC proc, UINT classStyle) {
    WNDCLASSEXW wc{};
    HINSTANCE instance = GetModuleHandleW(nullptr);
    // A second call with the same name finds the class and returns at once, so a different proc or
    // style passed later is ignored.
    if (GetClassInfoExW(instance, name, &wc)) return name;
    wc.cbSize = sizeof wc;
    wc.style = classStyle;
    wc.lpfnWndProc = proc ? proc : DefWindowProcW;
    wc.hInstance = instance;
    wc.hCursor = LoadCursorW(nullptr, reinterpret_cast<LPCWSTR>(IDC_ARROW));
    // COLOR_WINDOW + 1 is how a system colour index is given as a class brush.
    wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1);
    wc.lpszClassName = name;
    RegisterClassExW(&wc);
    return name;
}

void SendMouse(DWORD flags, int x, int y) {
    INPUT input{};
    input.type = INPUT_MOUSE;
    input.mi.dwFlags = flags;
    if (flags & MOUSEEVENTF_ABSOLUTE) {
        const int cx = GetSystemMetrics(SM_CXSCREEN), cy = GetSystemMetrics(SM_CYSCREEN);
        // Absolute coordinates are scaled to 0..65535 over the primary screen, rounded to nearest:
        // on a 1920-wide screen, x = 960 gives (960*65536 + 960)/1920 = 32768. Without the flag dx
        // and dy stay 0, so the pointer does not move.
        input.mi.dx = (x * 65536 + cx / 2) / cx;
        input.mi.dy = (y * 65536 + cy / 2) / cy;
    }
    SendInput(1, &input, sizeof input);
}

void PressKeys(std::initializer_list<WORD> keys) {
    std::vector<INPUT> inputs;
    for (WORD key : keys) {
        INPUT down{};
        down.type = INPUT_KEYBOARD;
        down.ki.wVk = key;
        inputs.push_back(down);
    }
    // Releases run in reverse, so {VK_MENU, VK_F4} becomes Alt down, F4 down, F4 up, Alt up; all
    // of them go in one SendInput call, so no other input is inserted between them.
    for (auto it = keys.end(); it != keys.begin();) {
        INPUT up{};
        up.type = INPUT_KEYBOARD;
        up.ki.wVk = *--it;
        up.ki.dwFlags = KEYEVENTF_KEYUP;
        inputs.push_back(up);
    }
    SendInput(static_cast<UINT>(inputs.size()), inputs.data(), sizeof(INPUT));
}

TestWindow::TestWindow() : TestWindow(Options{}) {}

TestWindow::TestWindow(const Options& o) {
    const wchar_t* cls = o.className ? o.className : TestWindowClass();
    window_ = CreateWindowExW(o.exStyle, cls, o.text, o.style, o.x, o.y, o.width, o.height, o.parent,
                              reinterpret_cast<HMENU>(o.id), GetModuleHandleW(nullptr), nullptr);
    // Child windows keep whatever WS_VISIBLE gives them; top-level windows are shown without being
    // activated.
    if (window_ && o.show && !(o.style & WS_CHILD)) {
        ShowWindow(window_, SW_SHOWNOACTIVATE);
        UpdateWindow(window_);
    }
}

TestWindow::~TestWindow() { Destroy(); }

void TestWindow::Destroy() {
    // IsWindow covers a window already destroyed elsewhere, for example by its parent, so Destroy
    // can be called any number of times and the destructor after it does nothing.
    if (window_ && IsWindow(window_)) DestroyWindow(window_);
    window_ = nullptr;
}

Pixels Pixels::FromDC(HDC dc, int x, int y, int width, int height) {
    Pixels p;
    // A zero or negative size gives an empty snapshot, whose At returns CLR_INVALID everywhere.
    if (width <= 0 || height <= 0) return p;
    p.width_ = width;
    p.height_ = height;
    p.bgra_.assign(static_cast<std::size_t>(width) * height, 0);

    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = width;
    // A negative height makes the DIB top-down, so row 0 of bits is the top row and matches
    // bgra_'s index y * width + x.
    info.bmiHeader.biHeight = -height;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    void* bits = nullptr;
    HBITMAP dib = CreateDIBSection(dc, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    HDC mem = CreateCompatibleDC(dc);
    HGDIOBJ old = SelectObject(mem, dib);
    BitBlt(mem, 0, 0, width, height, dc, x, y, SRCCOPY);
    // GdiFlush makes sure the BitBlt has been written into the DIB's memory before memcpy reads
    // it.
    GdiFlush();
    // 32-bit rows need no padding, so the DIB holds exactly width*height words.
    std::memcpy(p.bgra_.data(), bits, p.bgra_.size() * 4);
    SelectObject(mem, old);
    DeleteDC(mem);
    DeleteObject(dib);
    return p;
}

Pixels Pixels::FromWindow(HWND window) {
    RECT rc{};
    GetClientRect(window, &rc);
    HDC dc = GetDC(window);
    // The client rectangle starts at (0, 0), so right and bottom are the width and height.
    Pixels p = FromDC(dc, 0, 0, rc.right, rc.bottom);
    ReleaseDC(window, dc);
    return p;
}

std::vector<std::uint8_t> BmpBytes(int width, int height, const std::function<COLORREF(int, int)>& colour) {
    // Each 24-bit row is padded to a multiple of 4 bytes: width 5 gives 15 bytes, which rounds up
    // to a stride of 16.
    const int stride = (width * 3 + 3) & ~3;
    const auto imageSize = static_cast<std::uint32_t>(stride * height);
    // The 14-byte file header comes first, then the 40-byte BITMAPINFOHEADER, then the pixels.
    const std::uint32_t offset = 14 + 40;
    std::vector<std::uint8_t> b(offset + imageSize, 0);
    auto put32 = [&](std::size_t at, std::uint32_t v) {
        for (int i = 0; i < 4; ++i) b[at + i] = static_cast<std::uint8_t>(v >> (8 * i));
    };
    b[0] = 'B';
    b[1] = 'M';
    // File size goes at offset 2, the pixel offset at 10, the header size at 14, and the width and
    // height at 18 and 22; compression at 30 stays 0, which is BI_RGB.
    put32(2, offset + imageSize);
    put32(10, offset);
    put32(14, 40);
    put32(18, static_cast<std::uint32_t>(width));
    put32(22, static_cast<std::uint32_t>(height));
    b[26] = 1;   // planes
    b[28] = 24;  // bits per pixel
    put32(34, imageSize);
    // Rows are stored from the bottom up.
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const COLORREF c = colour(x, y);
            // Row y = 0, the top, is stored last: with height 3 and stride 16 it starts at byte 54
            // + 2*16 = 86. Each pixel is written as B, G, R.
            std::uint8_t* p = &b[offset + static_cast<std::size_t>(height - 1 - y) * stride + x * 3];
            p[0] = GetBValue(c);
            p[1] = GetGValue(c);
            p[2] = GetRValue(c);
        }
    return b;
}

COLORREF Pixels::At(int x, int y) const {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return CLR_INVALID;
    const std::uint32_t v = bgra_[static_cast<std::size_t>(y) * width_ + x];
    // The DIB word is 0x00RRGGBB; rebuilding it with RGB() gives 0x00BBGGRR, so a pure red pixel
    // 0x00FF0000 reads back as 0x000000FF.
    return RGB((v >> 16) & 0xFF, (v >> 8) & 0xFF, v & 0xFF);
}

// An empty rectangle gives true; any point outside the snapshot reads CLR_INVALID and so fails to
// match a real colour.
bool Pixels::AllEqual(int x, int y, int w, int h, COLORREF color) const {
    for (int j = y; j < y + h; ++j)
        for (int i = x; i < x + w; ++i)
            if (At(i, j) != color) return false;
    return true;
}

int DifferingPixels(const Pixels& a, const Pixels& b, int x, int y, int w, int h) {
    int n = 0;
    for (int j = y; j < y + h; ++j)
        for (int i = x; i < x + w; ++i)
            if (a.At(i, j) != b.At(i, j)) ++n;
    return n;
}

// Uses a's size; where b is smaller, the pixels b lacks count as different.
int DifferingPixels(const Pixels& a, const Pixels& b) { return DifferingPixels(a, b, 0, 0, a.width(), a.height()); }

int ColorDistance(COLORREF a, COLORREF b) {
    const int dr = std::abs(static_cast<int>(GetRValue(a)) - GetRValue(b));
    const int dg = std::abs(static_cast<int>(GetGValue(a)) - GetGValue(b));
    const int db = std::abs(static_cast<int>(GetBValue(a)) - GetBValue(b));
    // Takes the largest per-channel difference, not a sum: (10,20,30) against (13,18,30) gives 3.
    return std::max(dr, std::max(dg, db));
}

namespace {

std::map<HWND, MessageRecorder*>& Recorders() {
    // A function-local static, so the map exists before its first use, whatever order static
    // initialisers run in. Keyed by window, so a second recorder on the same window replaces the
    // first one's entry.
    static std::map<HWND, MessageRecorder*> recorders;
    return recorders;
}

}  // namespace

MessageRecorder::MessageRecorder(HWND window) : window_(window) {
    // The entry is made first, so that once the procedure is swapped in, Proc can already find
    // this recorder.
    Recorders()[window] = this;
    previous_ = reinterpret_cast<WNDPROC>(
        SetWindowLongPtrW(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&MessageRecorder::Proc)));
}

MessageRecorder::~MessageRecorder() {
    // Restores only if the recorder's procedure is still installed; if something subclassed the
    // window later, putting previous_ back would cut that newer procedure out.
    if (IsWindow(window_) &&
        GetWindowLongPtrW(window_, GWLP_WNDPROC) == reinterpret_cast<LONG_PTR>(&MessageRecorder::Proc))
        SetWindowLongPtrW(window_, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(previous_));
    // The entry is removed in every case, so any later call of Proc for this window falls back to
    // DefWindowProcW.
    Recorders().erase(window_);
}

LRESULT CALLBACK MessageRecorder::Proc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    auto it = Recorders().find(window);
    if (it == Recorders().end()) return DefWindowProcW(window, message, wParam, lParam);
    MessageRecorder* self = it->second;
    // Recorded before forwarding, so messages sent from inside the previous procedure appear after
    // the message that caused them.
    self->messages_.push_back({window, message, wParam, lParam});
    // CallWindowProcW is used instead of a direct call because the value returned by
    // SetWindowLongPtrW may be a handle rather than a plain function pointer.
    return CallWindowProcW(self->previous_, window, message, wParam, lParam);
}

std::vector<RecordedMessage> MessageRecorder::Only(std::initializer_list<UINT> ids) const {
    std::vector<RecordedMessage> out;
    for (const RecordedMessage& m : messages_)
        for (UINT id : ids)
            if (m.message == id) {
                out.push_back(m);
                // The break adds each message at most once, even when ids repeats an id.
                break;
            }
    return out;
}

std::string MessageName(UINT message) {
    static const std::map<UINT, const char*> names = {
        {WM_CREATE, "WM_CREATE"},           {WM_DESTROY, "WM_DESTROY"},
        {WM_MOVE, "WM_MOVE"},               {WM_SIZE, "WM_SIZE"},
        {WM_ACTIVATE, "WM_ACTIVATE"},       {WM_SETFOCUS, "WM_SETFOCUS"},
        {WM_KILLFOCUS, "WM_KILLFOCUS"},     {WM_PAINT, "WM_PAINT"},
        {WM_CLOSE, "WM_CLOSE"},             {WM_ERASEBKGND, "WM_ERASEBKGND"},
        {WM_SETCURSOR, "WM_SETCURSOR"},     {WM_GETMINMAXINFO, "WM_GETMINMAXINFO"},
        {WM_DRAWITEM, "WM_DRAWITEM"},       {WM_NCCREATE, "WM_NCCREATE"},
        {WM_NCDESTROY, "WM_NCDESTROY"},     {WM_NCCALCSIZE, "WM_NCCALCSIZE"},
        {WM_NCHITTEST, "WM_NCHITTEST"},     {WM_NCPAINT, "WM_NCPAINT"},
        {WM_NCACTIVATE, "WM_NCACTIVATE"},   {WM_TIMER, "WM_TIMER"},
        {WM_SYSCOMMAND, "WM_SYSCOMMAND"},   {WM_COMMAND, "WM_COMMAND"},
        {WM_MOUSEMOVE, "WM_MOUSEMOVE"},     {WM_LBUTTONDOWN, "WM_LBUTTONDOWN"},
        {WM_LBUTTONUP, "WM_LBUTTONUP"},     {WM_LBUTTONDBLCLK, "WM_LBUTTONDBLCLK"},
        {WM_RBUTTONDOWN, "WM_RBUTTONDOWN"}, {WM_RBUTTONUP, "WM_RBUTTONUP"},
        {WM_MOUSELEAVE, "WM_MOUSELEAVE"},   {WM_WINDOWPOSCHANGED, "WM_WINDOWPOSCHANGED"},
        {WM_WINDOWPOSCHANGING, "WM_WINDOWPOSCHANGING"}, {WM_SHOWWINDOW, "WM_SHOWWINDOW"},
    };
    auto it = names.find(message);
    if (it != names.end()) return it->second;
    char buffer[16];
    // Unknown ids print as at least four hex digits, for example 0x0400 becomes "0x0400"; 16 bytes
    // hold "0x", eight digits and the terminator.
    std::snprintf(buffer, sizeof buffer, "0x%04X", message);
    return buffer;
}

std::string CompareMessages(const std::vector<RecordedMessage>& actual,
                            const std::vector<ExpectedMessage>& expected) {
    std::ostringstream out;
    // Walks to the longer length so that a missing or extra message is reported: actual {WM_MOVE,
    // WM_SIZE} against expected {WM_MOVE} gives "message 1: unexpected WM_SIZE".
    const std::size_t n = std::max(actual.size(), expected.size());
    for (std::size_t i = 0; i < n; ++i) {
        if (i >= actual.size()) {
            out << "message " << i << ": expected " << MessageName(expected[i].message) << ", got nothing more";
            return out.str();
        }
        if (i >= expected.size()) {
            out << "message " << i << ": unexpected " << MessageName(actual[i].message);
            return out.str();
        }
        const RecordedMessage& a = actual[i];
        const ExpectedMessage& e = expected[i];
        if (a.message != e.message || (e.wParam && *e.wParam != a.wParam) ||
            (e.lParam && *e.lParam != a.lParam)) {
            out << "message " << i << ": expected " << MessageName(e.message);
            if (e.wParam) out << " wParam=" << *e.wParam;
            if (e.lParam) out << " lParam=" << *e.lParam;
            out << ", got " << MessageName(a.message) << " wParam=" << a.wParam << " lParam=" << a.lParam;
            return out.str();
        }
    }
    return "";
}

namespace {

// The import-table entry through which this program calls dll!function.
void** FindImportSlot(const char* dll, const char* function) {
    // Walks this executable's PE headers in memory: the DOS header gives the offset of the NT
    // headers, whose import directory lists one descriptor per imported DLL, ending with a zero
    // Name.
    auto* base = reinterpret_cast<BYTE*>(GetModuleHandleW(nullptr));
    const auto* dos = reinterpret_cast<const IMAGE_DOS_HEADER*>(base);
    const auto* nt = reinterpret_cast<const IMAGE_NT_HEADERS*>(base + dos->e_lfanew);
    const IMAGE_DATA_DIRECTORY& directory = nt->OptionalHeader.DataDirectory[IMAGE_DIRECTORY_ENTRY_IMPORT];
    if (directory.VirtualAddress == 0) return nullptr;
    for (auto* d = reinterpret_cast<const IMAGE_IMPORT_DESCRIPTOR*>(base + directory.VirtualAddress); d->Name; ++d) {
        // DLL names are compared case-insensitively; descriptors without OriginalFirstThunk have
        // no separate name table and are skipped.
        if (_stricmp(reinterpret_cast<const char*>(base + d->Name), dll) != 0 || !d->OriginalFirstThunk) continue;
        auto* names = reinterpret_cast<const IMAGE_THUNK_DATA*>(base + d->OriginalFirstThunk);
        // The two tables run in parallel: entry k of the name table names the function whose
        // address sits in entry k of FirstThunk.
        auto* addresses = reinterpret_cast<IMAGE_THUNK_DATA*>(base + d->FirstThunk);
        for (; names->u1.AddressOfData; ++names, ++addresses) {
            // Imports by ordinal carry no name, so they cannot match.
            if (IMAGE_SNAP_BY_ORDINAL(names->u1.Ordinal)) continue;
            const auto* byName = reinterpret_cast<const IMAGE_IMPORT_BY_NAME*>(base + names->u1.AddressOfData);
            if (std::strcmp(reinterpret_cast<const char*>(byName->Name), function) == 0)
                return reinterpret_cast<void**>(&addresses->u1.Function);
        }
    }
    return nullptr;
}

void WriteSlot(void** slot, void* value) {
    DWORD protection = 0;
    // The slot's page may be read-only after loading, so write access is granted only around the
    // single pointer write and the old protection is restored after it.
    VirtualProtect(slot, sizeof *slot, PAGE_READWRITE, &protection);
    *slot = value;
    VirtualProtect(slot, sizeof *slot, protection, &protection);
    FlushInstructionCache(GetCurrentProcess(), slot, sizeof *slot);
}

}  // namespace

ImportPatch::ImportPatch(const char* dll, const char* function, void* replacement)
    : slot_(FindImportSlot(dll, function)) {
    // When nothing matches, slot_ stays null, the destructor writes nothing, and active() reports
    // false.
    if (!slot_) return;
    // The old value is saved before the write so that original() can forward calls and the
    // destructor can put it back.
    original_ = *slot_;
    WriteSlot(slot_, replacement);
}

ImportPatch::~ImportPatch() {
    if (slot_) WriteSlot(slot_, original_);
}

}  // namespace harness
