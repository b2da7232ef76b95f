// The same frame read from another process, as screen readers read it:
// access_reader.exe, started by the test, walks the tree and hit-tests each
// item while this process serves its calls.  It must see exactly what a
// client in this process sees.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "tests/skin/access/access_fixture.h"

namespace {

using namespace access_test;

std::wstring ReaderPath() {
    wchar_t path[MAX_PATH]{};
    GetModuleFileNameW(nullptr, path, MAX_PATH);
    std::wstring folder(path);
    folder.resize(folder.find_last_of(L"\\/") + 1);
    return folder + L"access_reader.exe";
}

std::vector<std::string> ReadLines(const std::wstring& file) {
    std::vector<std::string> lines;
    std::ifstream in(file.c_str(), std::ios::binary);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

// Runs the reader on `window` and serves its calls (they arrive as messages
// to this thread) until it ends; its exit code, or -1 when it did not end.
int RunReader(HWND window, const std::wstring& output) {
    std::wstring command =
        L"\"" + ReaderPath() + L"\" " + std::to_wstring(reinterpret_cast<UINT_PTR>(window)) + L" \"" + output + L"\"";
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process{};
    if (!CreateProcessW(nullptr, command.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &process))
        return -2;
    const DWORD deadline = GetTickCount() + 60000;
    DWORD exitCode = static_cast<DWORD>(-1);
    for (;;) {
        const DWORD wait = MsgWaitForMultipleObjects(1, &process.hProcess, FALSE, 200, QS_ALLINPUT);
        if (wait == WAIT_OBJECT_0) {
            GetExitCodeProcess(process.hProcess, &exitCode);
            break;
        }
        harness::PumpMessages();
        if (static_cast<LONG>(GetTickCount() - deadline) > 0) {
            TerminateProcess(process.hProcess, 99);
            break;
        }
    }
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    return static_cast<int>(exitCode);
}

class AccessOutside : public WithCom {};

TEST_F(AccessOutside, AnotherProcessReadsTheSameTree) {
    harness::SkinnedFrame frame(FullFrame());
    ASSERT_TRUE(frame.attached());
    SetWindowTextW(frame, L"TovrinV1.0");
    harness::TestWindow first(PageWindow()), second(PageWindow());
    SetStatusText(frame, "\xd5\xfd\xd4\xda\xb2\xe9\xd1\xaf");          // 正在查询
    AddPage(frame, "\xbf\xec\xb5\xdd\xb2\xe9\xd1\xaf", first.hwnd());  // 快递查询
    AddPage(frame, "second", second.hwnd());
    SelectPage(frame, "second");
    harness::PumpMessages();

    Ptr<IAccessible> root = ClientObject(frame);
    ASSERT_TRUE(root);
    std::vector<std::string> inside = DumpTree(root.get());
    for (std::string& line : HitLines(root.get())) inside.push_back(line);
    root.Reset();

    wchar_t folder[MAX_PATH]{}, file[MAX_PATH]{};
    GetTempPathW(MAX_PATH, folder);
    GetTempFileNameW(folder, L"acc", 0, file);
    ASSERT_EQ(RunReader(frame, file), 0) << "the reader got no object from the frame";
    const std::vector<std::string> outside = ReadLines(file);
    DeleteFileW(file);

    EXPECT_EQ(outside, inside);
    // What is compared is the tree itself: the frame, its buttons, the tab
    // list with both tabs, the status text, the page windows, and the hits.
    ASSERT_GE(inside.size(), 20u);
    EXPECT_EQ(inside[0].rfind("0 role=0xa ", 0), 0u) << inside[0];
    const std::string close = "name=\xe5\x85\xb3\xe9\x97\xad";                          // 关闭 in UTF-8
    const std::string query = "name=\xe5\xbf\xab\xe9\x80\x92\xe6\x9f\xa5\xe8\xaf\xa2";  // 快递查询
    int found = 0, windows = 0, hits = 0;
    for (const std::string& line : inside) {
        found += line.find(close) != std::string::npos;
        found += line.find(query) != std::string::npos;
        windows += line.find(" window class=") != std::string::npos;
        hits += line.rfind("hit ", 0) == 0 &&
                line.find(" -> hr 0 vt 3 id " + line.substr(4, line.find(' ', 4) - 4)) != std::string::npos;
    }
    EXPECT_EQ(found, 2);
    EXPECT_EQ(windows, 2);
    EXPECT_EQ(hits, 8) << "five buttons, the status text and two tabs, each hit at its centre";
}

}  // namespace
