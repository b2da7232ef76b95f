// Fixtures shared by the Windows tests: real windows, a message pump, pixels
// read back from device contexts, and recorded messages compared with a
// table of expected ones.
#pragma once

#include <windows.h>

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace harness {

// Handles every message queued for this thread (including posted and sent
// ones) until the queue is empty.  Returns how many were dispatched.
int PumpMessages();
// Keeps pumping for `milliseconds`, for timers and delayed work.
void PumpFor(DWORD milliseconds);

// A registered window class whose procedure is `proc` (DefWindowProcW when null).
// Registering the same name twice returns the existing class.
const wchar_t* TestWindowClass(const wchar_t* name = L"HarnessWindow", WNDPROC proc = nullptr,
                               UINT classStyle = CS_DBLCLKS);

// Real input, as a user gives it, through SendInput.  With
// MOUSEEVENTF_ABSOLUTE, (x, y) is a point of the primary screen.
void SendMouse(DWORD flags, int x = 0, int y = 0);
// Presses the keys in order and releases them in reverse order ({VK_MENU, VK_F4}).
void PressKeys(std::initializer_list<WORD> keys);

// A real window destroyed when the object goes away (unless it already is).
class TestWindow {
public:
    struct Options {
        int x = 100, y = 100, width = 400, height = 300;
        DWORD style = WS_OVERLAPPEDWINDOW;
        DWORD exStyle = 0;
        HWND parent = nullptr;
        const wchar_t* className = nullptr;  // TestWindowClass() when null
        const wchar_t* text = L"Harness";
        bool show = true;
        INT_PTR id = 0;  // control id for child windows
    };
    TestWindow();
    explicit TestWindow(const Options& options);
    ~TestWindow();
    TestWindow(const TestWindow&) = delete;
    TestWindow& operator=(const TestWindow&) = delete;

    HWND hwnd() const { return window_; }
    operator HWND() const { return window_; }
    // Destroys now; the destructor then does nothing.
    void Destroy();

private:
    HWND window_ = nullptr;
};

// A 32-bit top-down snapshot of a rectangle of a device context.
class Pixels {
public:
    // Copies (x, y, width, height) of `dc` with BitBlt.
    static Pixels FromDC(HDC dc, int x, int y, int width, int height);
    // The client area of a window as it is on screen.
    static Pixels FromWindow(HWND window);

    int width() const { return width_; }
    int height() const { return height_; }
    // 0x00BBGGRR, like GetPixel; out-of-range reads give CLR_INVALID.
    COLORREF At(int x, int y) const;
    // True when every pixel of (x, y, w, h) is `color`.
    bool AllEqual(int x, int y, int w, int h, COLORREF color) const;

private:
    int width_ = 0, height_ = 0;
    std::vector<std::uint32_t> bgra_;
};

// The bytes of a 24-bit .bmp file whose pixel (x, y), counted from the top
// left, is colour(x, y).
std::vector<std::uint8_t> BmpBytes(int width, int height, const std::function<COLORREF(int x, int y)>& colour);

// Pixels of (x, y, w, h) in which two snapshots differ; without a rectangle,
// the whole of `a`.
int DifferingPixels(const Pixels& a, const Pixels& b, int x, int y, int w, int h);
int DifferingPixels(const Pixels& a, const Pixels& b);

// Channel-wise distance between two colours, for comparisons with a tolerance.
int ColorDistance(COLORREF a, COLORREF b);

// Busy blocks of exactly `size` bytes on the process heap, where fixed global
// memory comes from.  Counts memory where Wine reports none (its
// PrivateUsage is 0): pick a size nothing else uses.
int HeapBlocksOfSize(SIZE_T size);

struct RecordedMessage {
    HWND window;
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
};

// An expected message: wParam and lParam are compared only when given.
struct ExpectedMessage {
    UINT message;
    std::optional<WPARAM> wParam = std::nullopt;
    std::optional<LPARAM> lParam = std::nullopt;
};

// Subclasses a window (wide functions, so the window stays Unicode), records
// every message it receives and passes each on unchanged.  Restores the
// previous procedure when it goes away, if the window still exists and the
// recorder's procedure is still the installed one.
class MessageRecorder {
public:
    explicit MessageRecorder(HWND window);
    ~MessageRecorder();
    MessageRecorder(const MessageRecorder&) = delete;
    MessageRecorder& operator=(const MessageRecorder&) = delete;

    const std::vector<RecordedMessage>& messages() const { return messages_; }
    // The recorded messages whose id is in `ids`, in order.
    std::vector<RecordedMessage> Only(std::initializer_list<UINT> ids) const;
    void Clear() { messages_.clear(); }

private:
    static LRESULT CALLBACK Proc(HWND, UINT, WPARAM, LPARAM);
    HWND window_;
    WNDPROC previous_ = nullptr;
    std::vector<RecordedMessage> messages_;
};

// Empty when `actual` matches `expected` entry by entry; otherwise a
// readable description of the first difference (for EXPECT_EQ(..., "")).
std::string CompareMessages(const std::vector<RecordedMessage>& actual,
                            const std::vector<ExpectedMessage>& expected);

// Name of a message id for failure output ("WM_PAINT" or "0x1234").
std::string MessageName(UINT message);

// For its lifetime, this program's calls of one imported system function
// (through its entry in the program's import table) go to `replacement`,
// which sees exactly what the code under test passes and can hand the call
// on to original().  Other modules' calls, the system's own included, are
// not affected.  active() is false when the program imports no such function.
class ImportPatch {
public:
    ImportPatch(const char* dll, const char* function, void* replacement);
    ~ImportPatch();
    ImportPatch(const ImportPatch&) = delete;
    ImportPatch& operator=(const ImportPatch&) = delete;

    bool active() const { return slot_ != nullptr; }
    void* original() const { return original_; }

private:
    void** slot_ = nullptr;
    void* original_ = nullptr;
};

}  // namespace harness
