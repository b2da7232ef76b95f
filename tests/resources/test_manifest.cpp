// The application manifest as the built programs carry it, read from the
// executables themselves (ORVIA_MANIFEST_PROGRAMS: their paths, separated by
// commas), and given to the system's own manifest reader.
#include <gtest/gtest.h>

#include <windows.h>

#include <cstdlib>
#include <cwctype>
#include <sstream>
#include <string>
#include <vector>

namespace {

const LPCWSTR kManifest = MAKEINTRESOURCEW(24);  // RT_MANIFEST

// Splits the variable at each comma and skips empty pieces, so "a.exe,,b.exe" gives two paths and
// an unset variable gives none. Each char is widened one to one, so the paths are meant to be
// ASCII.
std::vector<std::wstring> Programs() {
    std::vector<std::wstring> programs;
    const char* list = std::getenv("ORVIA_MANIFEST_PROGRAMS");
    std::stringstream in(list ? list : "");
    for (std::string path; std::getline(in, path, ',');)
        if (!path.empty()) programs.emplace_back(path.begin(), path.end());
    return programs;
}

// Narrows each wide char by truncation, only to label failure messages.
std::string Name(const std::wstring& path) { return std::string(path.begin(), path.end()); }

// A program's resources, read as data.
class Resources {
public:
    // Loading as a data file and image resource maps the program without running any of its code.
    // On failure module_ stays null, which loaded() reports and the destructor skips.
    explicit Resources(const std::wstring& path)
        : module_(LoadLibraryExW(path.c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE | LOAD_LIBRARY_AS_IMAGE_RESOURCE)) {}
    ~Resources() {
        if (module_) FreeLibrary(module_);
    }
    Resources(const Resources&) = delete;
    Resources& operator=(const Resources&) = delete;
    bool loaded() const { return module_ != nullptr; }

    // The ids of all resources of `type` (a name counts as ~0).
    std::vector<ULONG_PTR> Ids(LPCWSTR type) const {
        std::vector<ULONG_PTR> ids;
        // The vector's address travels to NoteId as the callback parameter, and NoteId appends one
        // entry per resource. If the module has no resource of this type, the vector stays empty.
        EnumResourceNamesW(module_, type, NoteId, reinterpret_cast<LONG_PTR>(&ids));
        return ids;
    }
    // Takes the byte count from SizeofResource rather than scanning for a terminator. Any failing
    // step (no such id, no load, no lock) yields an empty string.
    std::string Text(LPCWSTR type, ULONG_PTR id) const {
        HRSRC found = FindResourceW(module_, MAKEINTRESOURCEW(id), type);
        HGLOBAL data = found ? LoadResource(module_, found) : nullptr;
        const char* bytes = data ? static_cast<const char*>(LockResource(data)) : nullptr;
        return bytes ? std::string(bytes, SizeofResource(module_, found)) : std::string();
    }

private:
    // Returning TRUE continues the enumeration. A string name becomes all ones, so a comparison
    // against {1} fails rather than treating a pointer as an id.
    static BOOL CALLBACK NoteId(HMODULE, LPCWSTR, LPWSTR name, LONG_PTR ids) {
        reinterpret_cast<std::vector<ULONG_PTR>*>(ids)->push_back(
            IS_INTRESOURCE(name) ? reinterpret_cast<ULONG_PTR>(name) : ~ULONG_PTR{0});
        return TRUE;
    }

    HMODULE module_;
};

// Resumes one past each hit, so overlapping matches count: "aa" in "aaa" counts 2.
std::size_t Count(const std::string& text, const std::string& part) {
    std::size_t count = 0;
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++count;
    return count;
}

TEST(Manifest, EveryProgramForPeopleCarriesIt) {
    const std::vector<std::wstring> programs = Programs();
    // Exactly four paths are required, and the version test below relies on the first two being
    // the program and its test build.
    ASSERT_EQ(programs.size(), 4u) << "the program, its online test build, the demo and the sample";
    const char* supportedOs[] = {
        "{e2011457-1546-43c5-a5fe-008deee3d3f0}",  // Vista
        "{35138b9a-5d96-4fbd-8e2d-a2440225f93a}",  // 7
        "{4a2f28e3-53b9-4441-ba9c-d69d4a4a6e38}",  // 8
        "{1f676c76-80e1-4239-95bb-83d0f6d0da78}",  // 8.1
        "{8e0f7a12-bfb3-4fe8-b9a5-48fd50a15a9a}",  // 10 and 11
    };
    for (const std::wstring& program : programs) {
        Resources resources(program);
        ASSERT_TRUE(resources.loaded()) << Name(program);
        // A second manifest, or one under a name or another id, makes the vector differ from {1}.
        ASSERT_EQ(resources.Ids(kManifest), std::vector<ULONG_PTR>{1}) << Name(program) << ": one manifest, id 1";
        const std::string manifest = resources.Text(kManifest, 1);
        // Each listed id must appear once, and the total of five supportedOS elements stops any
        // extra entry from slipping in.
        for (const char* id : supportedOs) EXPECT_EQ(Count(manifest, id), 1u) << Name(program) << " " << id;
        EXPECT_EQ(Count(manifest, "<supportedOS "), 5u) << Name(program);
        EXPECT_EQ(Count(manifest, "name=\"Microsoft.Windows.Common-Controls\" version=\"6.0.0.0\""), 1u);
        EXPECT_EQ(Count(manifest, "processorArchitecture=\"*\" publicKeyToken=\"6595b64144ccf1df\""), 1u);
        // "dpiAware" is also a prefix of "dpiAwareness", so this count alone would catch either
        // element.
        EXPECT_EQ(Count(manifest, "dpiAware"), 0u) << Name(program) << ": no DPI awareness";
        EXPECT_EQ(Count(manifest, "<dpiAwareness"), 0u) << Name(program);
    }
}

// The system reads the manifest, and under it the program gets the common
// controls of the side-by-side assembly of version 6, of its own bitness.
TEST(Manifest, TheSystemGivesTheProgramsCommonControlsSix) {
    // The prefix is lowercase to match the lowered path below. The trailing "6." accepts any 6.x
    // build of the assembly.
    const std::wstring assembly = std::wstring(sizeof(void*) == 8 ? L"amd64" : L"x86") +
                                  L"_microsoft.windows.common-controls_6595b64144ccf1df_6.";
    for (const std::wstring& program : Programs()) {
        ACTCTXW context{};
        context.cbSize = sizeof context;
        context.dwFlags = ACTCTX_FLAG_RESOURCE_NAME_VALID;
        context.lpSource = program.c_str();
        // Resource id 1 of the program file is the same manifest that the first test inspected.
        context.lpResourceName = MAKEINTRESOURCEW(1);
        HANDLE handle = CreateActCtxW(&context);
        ASSERT_NE(handle, INVALID_HANDLE_VALUE) << Name(program) << ": error " << GetLastError();
        ULONG_PTR cookie = 0;
        // Activation must come before LoadLibraryW so the loader resolves comctl32 through this
        // context. The cookie lets DeactivateActCtx undo exactly this activation.
        ASSERT_TRUE(ActivateActCtx(handle, &cookie));
        HMODULE controls = LoadLibraryW(L"comctl32.dll");
        wchar_t file[MAX_PATH] = {};
        GetModuleFileNameW(controls, file, MAX_PATH);
        std::wstring loaded = file;
        // Lowercasing makes the search independent of the case the loaded path is stored in.
        for (wchar_t& c : loaded) c = towlower(c);
        EXPECT_NE(loaded.find(assembly), std::wstring::npos) << Name(program) << " got " << Name(loaded);
        // Undoes the steps in reverse order, so the next program starts with no context active and
        // the library released.
        FreeLibrary(controls);
        DeactivateActCtx(0, cookie);
        ReleaseActCtx(handle);
    }
}

// The version resource stays with the program and its test build.
TEST(Manifest, TheProgramKeepsItsVersionResource) {
    const std::vector<std::wstring> programs = Programs();
    ASSERT_GE(programs.size(), 2u);
    // Only the first two paths are checked, so the order in the environment variable decides which
    // programs these are.
    for (std::size_t i = 0; i < 2; ++i) {
        DWORD ignored = 0;
        const DWORD size = GetFileVersionInfoSizeW(programs[i].c_str(), &ignored);
        ASSERT_GT(size, 0u) << Name(programs[i]);
        std::vector<char> data(size);
        ASSERT_TRUE(GetFileVersionInfoW(programs[i].c_str(), 0, size, data.data()));
        wchar_t* description = nullptr;
        UINT length = 0;
        // The query path names a specific language and code page table. If the program's string
        // table uses another, VerQueryValueW fails.
        ASSERT_TRUE(VerQueryValueW(data.data(), L"\\StringFileInfo\\080404b0\\FileDescription",
                                   reinterpret_cast<void**>(&description), &length));
        EXPECT_STREQ(description, L"TovrinV1.0");
    }
}

}  // namespace
