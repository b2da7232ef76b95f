// Skinned buttons inside real dialogs driven by the keyboard through
// IsDialogMessage: the default push button, Enter, Tab and the arrow keys in
// a radio group.  Every case is run twice, once with the system's own
// buttons and once with the same dialog skinned, and the two must agree.
#include <cstdint>
#include <string>
#include <vector>

#include "tests/skin/controls/controls_fixture.h"

namespace {

using namespace controls_test;
namespace prop = orvia::prop;

// --- An in-memory dialog template -------------------------------------------

struct Control {
    WORD id;
    DWORD style;
    const wchar_t* text;
    const wchar_t* className = L"Button";
};

// DLGTEMPLATE with its controls, laid out one per row.
class DialogTemplate {
public:
    explicit DialogTemplate(const std::vector<Control>& controls) {
        const DWORD style = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | WS_VISIBLE;
        PutDword(style);
        PutDword(0);
        Put(static_cast<WORD>(controls.size()));
        Put(10);   // x
        Put(10);   // y
        Put(200);  // cx
        Put(static_cast<WORD>(20 + 16 * controls.size()));
        Put(0);  // no menu
        Put(0);  // the dialog class
        Put(0);  // no title
        short y = 6;
        for (const Control& c : controls) {
            while (words_.size() % 2) Put(0);  // items start on a DWORD boundary
            PutDword(WS_CHILD | WS_VISIBLE | c.style);
            PutDword(0);
            Put(6);
            Put(static_cast<WORD>(y));
            Put(120);
            Put(12);
            Put(c.id);
            PutString(c.className);
            PutString(c.text);
            Put(0);  // no creation data
            y = static_cast<short>(y + 16);
        }
    }
    const DLGTEMPLATE* get() const { return reinterpret_cast<const DLGTEMPLATE*>(words_.data()); }

private:
    void Put(WORD w) { words_.push_back(w); }
    void PutDword(DWORD d) {
        Put(LOWORD(d));
        Put(HIWORD(d));
    }
    void PutString(const wchar_t* s) {
        for (; *s; ++s) Put(static_cast<WORD>(*s));
        Put(0);
    }
    std::vector<WORD> words_;
};

// Clicks the dialog was told about, in order: control id, notification code,
// and the sender's check state at that moment.
struct Command {
    WORD id;
    WORD code;
    LRESULT check;
    bool operator==(const Command&) const = default;
};

std::vector<Command>& Commands() {
    static std::vector<Command> commands;
    return commands;
}

bool IsButton(HWND window) {
    wchar_t name[16] = {};
    GetClassNameW(window, name, 16);
    return std::wstring(name) == L"Button";
}

INT_PTR CALLBACK DialogProc(HWND, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_INITDIALOG: return TRUE;
    case WM_COMMAND:
        // Only the buttons' clicks; the edit control's focus notes are not the subject here.
        if (!IsButton(reinterpret_cast<HWND>(lParam))) return TRUE;
        Commands().push_back({LOWORD(wParam), HIWORD(wParam),
                              lParam ? SendMessageW(reinterpret_cast<HWND>(lParam), BM_GETCHECK, 0, 0) : -1});
        return TRUE;
    default: return FALSE;
    }
}

// Delivers one key press the way a message loop with IsDialogMessage does.
void Key(HWND dialog, WPARAM key) {
    PostMessageW(GetFocus(), WM_KEYDOWN, key, 1);
    PostMessageW(GetFocus(), WM_KEYUP, key, static_cast<LPARAM>(0xC0000001u));
    MSG msg;
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
        if (IsDialogMessageW(dialog, &msg)) continue;
        TranslateMessage(&msg);
        DispatchMessageW(&msg);
    }
}

class Dialog {
public:
    Dialog(const std::vector<Control>& controls, bool skinned) : template_(controls) {
        Commands().clear();
        window_ = CreateDialogIndirectParamW(GetModuleHandleW(nullptr), template_.get(), nullptr, DialogProc, 0);
        if (skinned) orvia::SkinChildControls(window_);
        SetForegroundWindow(window_);
        harness::PumpMessages();
        Commands().clear();
    }
    ~Dialog() {
        DestroyWindow(window_);
        harness::PumpMessages();
    }
    Dialog(const Dialog&) = delete;
    Dialog& operator=(const Dialog&) = delete;
    HWND hwnd() const { return window_; }
    HWND item(WORD id) const { return GetDlgItem(window_, id); }
    WORD focused() const { return static_cast<WORD>(GetDlgCtrlID(GetFocus())); }

private:
    DialogTemplate template_;
    HWND window_ = nullptr;
};

std::string Describe(const std::vector<Command>& commands) {
    std::string out;
    for (const Command& c : commands) {
        char entry[64];
        std::snprintf(entry, sizeof entry, "(id %u code %u check %d) ", c.id, c.code, static_cast<int>(c.check));
        out += entry;
    }
    return out;
}

struct Step {
    WPARAM key;
    WORD focus;                     // the control that has the focus afterwards
    std::vector<Command> commands;  // what the dialog was told on the way
};

// Presses the keys of `steps` on both kinds of dialog and reports every
// step where one of them differs from the table.
template <typename Extra>
void RunSteps(const std::vector<Control>& controls, WORD firstFocus, const std::vector<Step>& steps, Extra extra) {
    for (bool skinned : {false, true}) {
        const char* kind = skinned ? "skinned" : "system";
        Dialog d(controls, skinned);
        extra.prepare(d);
        SetFocus(d.item(firstFocus));
        harness::PumpMessages();
        Commands().clear();
        for (std::size_t i = 0; i < steps.size(); ++i) {
            Key(d.hwnd(), steps[i].key);
            EXPECT_EQ(d.focused(), steps[i].focus) << kind << ", step " << i;
            EXPECT_EQ(Describe(Commands()), Describe(steps[i].commands)) << kind << ", step " << i;
            extra.check(d, i, kind);
            Commands().clear();
        }
    }
}

// The check states of a dialog's radio buttons, as text ("0100").
std::string Checks(const Dialog& d, std::initializer_list<WORD> ids) {
    std::string out;
    for (WORD id : ids) out += static_cast<char>('0' + SendMessageW(d.item(id), BM_GETCHECK, 0, 0));
    return out;
}

TEST(DialogKeys, ArrowKeysMoveTheSelectionThroughARadioGroup) {
    const std::vector<Control> controls = {
        {201, BS_AUTORADIOBUTTON | WS_GROUP | WS_TABSTOP, L"A"},
        {202, BS_AUTORADIOBUTTON, L"B"},
        {203, BS_RADIOBUTTON, L"C"},  // plain: the application decides
        {204, BS_AUTORADIOBUTTON, L"D"},
        {100, BS_DEFPUSHBUTTON | WS_GROUP | WS_TABSTOP, L"OK"},
    };
    const std::vector<Step> steps = {
        {VK_DOWN, 202, {{202, BN_CLICKED, BST_CHECKED}}},
        {VK_DOWN, 203, {}},
        {VK_DOWN, 204, {{204, BN_CLICKED, BST_CHECKED}}},
        {VK_UP, 203, {}},
        {VK_UP, 202, {{202, BN_CLICKED, BST_CHECKED}}},
        {VK_UP, 201, {{201, BN_CLICKED, BST_CHECKED}}},
        {VK_UP, 204, {{204, BN_CLICKED, BST_CHECKED}}},  // round to the end of the group
        {VK_TAB, 100, {}},
    };
    const std::vector<std::string> checks = {"0100", "0100", "0001", "0001", "0100", "1000", "0001", "0001"};
    struct {
        void prepare(Dialog& d) { SendMessageW(d.item(201), BM_SETCHECK, BST_CHECKED, 0); }
        void check(const Dialog& d, std::size_t step, const char* kind) {
            EXPECT_EQ(Checks(d, {201, 202, 203, 204}), (*expected)[step]) << kind << ", step " << step;
        }
        const std::vector<std::string>* expected;
    } extra{&checks};
    RunSteps(controls, 201, steps, extra);
}

// The ids of the buttons that claim to be the dialog's default push button.
std::vector<WORD> Defaults(const Dialog& d, std::initializer_list<WORD> ids) {
    std::vector<WORD> out;
    for (WORD id : ids)
        if (SendMessageW(d.item(id), WM_GETDLGCODE, 0, 0) & DLGC_DEFPUSHBUTTON) out.push_back(id);
    return out;
}

TEST(DialogKeys, EnterClicksTheDefaultButtonWhereverTabMovedIt) {
    const std::vector<Control> controls = {
        {300, ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP, L"", L"Edit"},
        {100, BS_DEFPUSHBUTTON | WS_TABSTOP, L"One"},
        {101, BS_PUSHBUTTON | WS_TABSTOP, L"Two"},
        {102, BS_PUSHBUTTON | WS_TABSTOP, L"Three"},
    };
    const std::vector<Step> steps = {
        {VK_RETURN, 300, {{100, BN_CLICKED, 0}}},
        {VK_TAB, 100, {}},
        {VK_RETURN, 100, {{100, BN_CLICKED, 0}}},
        {VK_TAB, 101, {}},
        {VK_RETURN, 101, {{101, BN_CLICKED, 0}}},
        {VK_TAB, 102, {}},
        {VK_RETURN, 102, {{102, BN_CLICKED, 0}}},
        {VK_TAB, 300, {}},
        {VK_RETURN, 300, {{100, BN_CLICKED, 0}}},
    };
    const std::vector<std::vector<WORD>> defaults = {{100}, {100}, {100}, {101}, {101}, {102}, {102}, {100}, {100}};
    struct {
        void prepare(Dialog&) {}
        void check(const Dialog& d, std::size_t step, const char* kind) {
            EXPECT_EQ(Defaults(d, {100, 101, 102}), (*expected)[step]) << kind << ", step " << step;
        }
        const std::vector<std::vector<WORD>>* expected;
    } extra{&defaults};
    RunSteps(controls, 300, steps, extra);
}

}  // namespace
