// Pictures for the image tests: the real banner and small solid bitmaps made
// on the spot, as bytes or as a file.
#pragma once

#include <windows.h>

#include <cstdint>
#include <cstdio>
#include <span>
#include <string>
#include <vector>

#include "tests/harness/harness.h"

namespace orvia::embedded {
// The 406 × 205 JPEG of the main window's banner, embedded by the test build.
std::span<const std::uint8_t> TestBannerJpeg();
}  // namespace orvia::embedded

namespace image_test {

inline constexpr int kBannerWidth = 406;
inline constexpr int kBannerHeight = 205;

// A 24-bit .bmp file of one colour.
inline std::vector<std::uint8_t> SolidBmp(int width, int height, COLORREF color) {
    return harness::BmpBytes(width, height, [color](int, int) { return color; });
}

// A file in the temporary folder, removed when the object goes away.
class TempFile {
public:
    TempFile(const char* name, const std::vector<std::uint8_t>& bytes) {
        char folder[MAX_PATH] = {};
        GetTempPathA(MAX_PATH, folder);
        path_ = std::string(folder) + name;
        if (FILE* f = std::fopen(path_.c_str(), "wb")) {
            std::fwrite(bytes.data(), 1, bytes.size(), f);
            std::fclose(f);
        }
    }
    ~TempFile() { DeleteFileA(path_.c_str()); }
    TempFile(const TempFile&) = delete;
    TempFile& operator=(const TempFile&) = delete;
    const char* path() const { return path_.c_str(); }

private:
    std::string path_;
};

}  // namespace image_test
