/*
 * Tests the skin's image object: an OrviaImage points at a table of nine method slots, and every
 * test calls through that table to load pictures from bytes or a file, adopt a decoded GDI+ image,
 * copy, release and destroy. A load from bytes is expected to keep three pieces together: the
 * decoded image, a global memory block holding the bytes, and a stream over that block. The tests
 * check that these three are replaced or dropped as one, that a failed load leaves the previous
 * three untouched, and that the old block still exists when its image is released during a
 * replace. Stream lifetime is observed by taking an extra reference with AddRef and reading the
 * count that Release returns. The fixture makes a fresh object for each test, while the banner
 * tests work on the process-wide g_bannerImage instead.
 */
#include <gtest/gtest.h>
#include <windows.h>

#include <cstddef>
#include <vector>

#include "skin/image/image.h"
#include "skin/theme/theme.h"
#include "tests/harness/harness.h"
#include "tests/skin/image/image_support.h"

namespace {

using orvia::OrviaImage;
using orvia::OrviaImageMethods;
using namespace image_test;

// Every byte-loading test decodes this embedded JPEG, and its decoded size is expected to be
// kBannerWidth by kBannerHeight.
std::span<const std::uint8_t> Banner() { return orvia::embedded::TestBannerJpeg(); }

// The width GDI+ reports for a live image; 0 when the handle is not one.
UINT LiveWidth(gdip::GpImage* image) {
    UINT width = 0;
    // The status decides the result, not the out value: any status other than Ok gives 0, so a
    // freed or foreign handle reads as width 0 and fails the comparisons with a real width.
    return gdip::GdipGetImageWidth(image, &width) == gdip::Ok ? width : 0;
}

// The reference count of a stream once the caller's own hold is dropped:
// 0 means nobody else holds it any more.
ULONG OthersHolding(IStream* held) { return held->Release(); }

// Each test gets its own object from NewOrviaImage, and TearDown frees it even after a failed
// ASSERT; m_ is bound once to that object's table, so tests that need a different table build
// their own object.
class Image : public ::testing::Test {
protected:
    void TearDown() override { orvia::FreeOrviaImage(image_); }
    OrviaImage* image_ = orvia::NewOrviaImage();
    // m_ is declared after image_, so its initializer dereferences an object that already exists;
    // swapping the two declarations would read an uninitialized pointer.
    const OrviaImageMethods& m_ = *image_->methods;
};

// The table is also used as a plain array of function pointers, so each named slot must sit at
// slot times pointer size, in this order; for example GetWidth is the eighth entry, at 7 * 8 = 56
// bytes on a 64-bit build.
TEST(ImageObject, SlotsLieInTheirFixedOrder) {
    const std::size_t offsets[] = {
        offsetof(OrviaImageMethods, Destroy),       offsetof(OrviaImageMethods, Copy),
        offsetof(OrviaImageMethods, Release),       offsetof(OrviaImageMethods, LoadFromBytes),
        offsetof(OrviaImageMethods, LoadFromFile),  offsetof(OrviaImageMethods, SetImage),
        offsetof(OrviaImageMethods, GetImage),      offsetof(OrviaImageMethods, GetWidth),
        offsetof(OrviaImageMethods, GetHeight),
    };
    for (std::size_t slot = 0; slot < std::size(offsets); ++slot)
        EXPECT_EQ(offsets[slot], slot * sizeof(void*)) << "slot " << slot;
    // Reading the default table as an array of nine pointers checks that no slot is left null; the
    // 9 must match the nine offsets listed above.
    const auto* table = reinterpret_cast<void* const*>(&orvia::DefaultImageMethods());
    for (int i = 0; i < 9; ++i) EXPECT_NE(table[i], nullptr) << "slot " << i << " is empty";
}

TEST_F(Image, StartsEmpty) {
    EXPECT_EQ(m_.GetImage(image_), nullptr);
    EXPECT_EQ(m_.GetWidth(image_), 0);
    EXPECT_EQ(m_.GetHeight(image_), 0);
    // A new object also holds no memory block, not just no image and a 0 by 0 size.
    EXPECT_EQ(image_->memory, nullptr);
}

TEST_F(Image, LoadsTheBannerJpegFromBytes) {
    ASSERT_TRUE(m_.LoadFromBytes(image_, Banner()));
    EXPECT_NE(m_.GetImage(image_), nullptr);
    EXPECT_EQ(m_.GetWidth(image_), kBannerWidth);
    EXPECT_EQ(m_.GetHeight(image_), kBannerHeight);
    // A successful byte load sets all three pieces: the image, the block that keeps the bytes, and
    // the stream over it.
    EXPECT_NE(image_->memory, nullptr);
    EXPECT_NE(image_->stream, nullptr);
}

// Each bad input is tried twice: first on an empty object, where nothing may be created, then on
// an object holding the banner, where the image, block and stream pointers must stay exactly the
// ones from before.
TEST_F(Image, BadBytesAreRefusedAndThePreviousImageStays) {
    const std::vector<std::uint8_t> garbage(600, 0x5A);
    // Only the first two bytes of the real banner, so the input starts like the JPEG but cannot
    // decode.
    const std::vector<std::uint8_t> truncatedJpeg(Banner().begin(), Banner().begin() + 2);
    struct Case {
        const char* name;
        orvia::ByteSpan bytes;
    };
    // The empty case passes a default ByteSpan, so zero-length input is covered along with
    // unreadable and truncated data.
    const Case cases[] = {{"empty", {}}, {"not an image", garbage}, {"two bytes of a JPEG", truncatedJpeg}};

    for (const Case& c : cases) EXPECT_FALSE(m_.LoadFromBytes(image_, c.bytes)) << c.name << " on an empty object";
    EXPECT_EQ(m_.GetImage(image_), nullptr);
    EXPECT_EQ(image_->memory, nullptr);

    ASSERT_TRUE(m_.LoadFromBytes(image_, Banner()));
    // A copy of the whole struct, so the comparisons below show whether any one of image, memory
    // or stream was swapped by a failed load.
    const OrviaImage before = *image_;
    for (const Case& c : cases) {
        EXPECT_FALSE(m_.LoadFromBytes(image_, c.bytes)) << c.name;
        EXPECT_EQ(image_->image, before.image) << c.name;
        EXPECT_EQ(image_->memory, before.memory) << c.name;
        EXPECT_EQ(image_->stream, before.stream) << c.name;
        EXPECT_EQ(m_.GetWidth(image_), kBannerWidth) << c.name;
    }
    // Pointer equality alone would also pass for an image that had been freed, so the kept handle
    // is asked for its width through GDI+.
    EXPECT_EQ(LiveWidth(m_.GetImage(image_)), static_cast<UINT>(kBannerWidth)) << "the kept image still works";
}

using harness::HeapBlocksOfSize;

// Counts heap blocks of one unusual size to show that eight failed decodes of a buffer that size
// leave no copy of the bytes behind.
TEST_F(Image, AFailedDecodeKeepsNoCopyOfTheBytes) {
    constexpr SIZE_T kOddSize = 12347;
    // First this checks that the counter can see a GMEM_FIXED block of this size at all:
    // allocating one must raise the count by exactly one, or the final comparison would prove
    // nothing.
    HGLOBAL probe = GlobalAlloc(GMEM_FIXED, kOddSize);
    const int withProbe = HeapBlocksOfSize(kOddSize);
    GlobalFree(probe);
    // Taken after the probe is freed, so it is the baseline with no test allocation of this size.
    const int before = HeapBlocksOfSize(kOddSize);
    ASSERT_EQ(withProbe, before + 1) << "fixed global blocks cannot be counted here";

    const std::vector<std::uint8_t> garbage(kOddSize, 0x33);
    // Each leaked copy would add one block of kOddSize, so eight failures with a leak would leave
    // the count eight above the baseline.
    for (int i = 0; i < 8; ++i) ASSERT_FALSE(m_.LoadFromBytes(image_, garbage));
    EXPECT_EQ(HeapBlocksOfSize(kOddSize), before);
}

// A table whose Release slot notes what the object holds when it is asked to
// let go, to see that an image's block outlives the image.
struct ReleaseSeen {
    gdip::GpImage* image;
    HGLOBAL memory;
    // GlobalSize of the block at the moment of Release, or 0 when there is none; a value equal to
    // the banner's length shows the block was still allocated and still held the banner.
    SIZE_T blockSize;
};
// Global so that the capture-free lambda stored in the Release slot can append to it.
std::vector<ReleaseSeen> g_releases;

// A spying table records what the object holds each time Release is called, then runs the default
// Release.
TEST(ImageReplace, ThePreviousImageIsReleasedWhileItsBlockIsStillThere) {
    OrviaImageMethods spying = orvia::DefaultImageMethods();
    // The lambda captures nothing, so it converts to the plain function pointer that the slot
    // holds; it reaches g_releases and DefaultImageMethods directly.
    spying.Release = [](OrviaImage* self) {
        g_releases.push_back({self->image, self->memory, self->memory ? GlobalSize(self->memory) : 0});
        orvia::DefaultImageMethods().Release(self);
    };
    // Only the table pointer is given, so the remaining fields take their default or zero values,
    // like an empty object.
    OrviaImage image{&spying};
    g_releases.clear();
    ASSERT_TRUE(spying.LoadFromBytes(&image, Banner()));
    const gdip::GpImage* first = image.image;
    const HGLOBAL firstBlock = image.memory;
    // Cleared again after the first load, so only the Release that the replacement triggers is
    // counted.
    g_releases.clear();

    // Replacing the banner with a 4 by 4 BMP must call Release exactly once, on the banner's
    // image, while the banner's block is still allocated with the banner's byte count.
    ASSERT_TRUE(spying.LoadFromBytes(&image, SolidBmp(4, 4, 0x123456)));
    ASSERT_EQ(g_releases.size(), 1u);
    EXPECT_EQ(g_releases[0].image, first);
    EXPECT_EQ(g_releases[0].memory, firstBlock) << "the block must not be freed before its image";
    EXPECT_EQ(g_releases[0].blockSize, Banner().size());
    EXPECT_NE(image.memory, firstBlock);
    EXPECT_EQ(spying.GetWidth(&image), 4);
    // This object lives on the stack and came from no NewOrviaImage call, so Destroy through the
    // table is its only cleanup.
    spying.Destroy(&image);
}

// Four ways to let go of a loaded image; after each one the object must no longer point at the old
// stream, and no holder may remain apart from the test's own.
TEST_F(Image, TheStreamGoesWithItsImage) {
    struct Case {
        const char* name;
        void (*letGo)(OrviaImage*);
    };
    const Case cases[] = {
        {"Release", [](OrviaImage* i) { i->methods->Release(i); }},
        {"Destroy", [](OrviaImage* i) { i->methods->Destroy(i); }},
        {"SetImage(null)", [](OrviaImage* i) { i->methods->SetImage(i, nullptr); }},
        {"replaced from bytes", [](OrviaImage* i) { i->methods->LoadFromBytes(i, SolidBmp(2, 2, 0)); }},
    };
    for (const Case& c : cases) {
        // Each case reloads the banner first, so every way of letting go starts from an object
        // that holds a stream.
        ASSERT_TRUE(m_.LoadFromBytes(image_, Banner())) << c.name;
        IStream* stream = image_->stream;
        ASSERT_NE(stream, nullptr) << c.name;
        // The extra reference keeps the stream alive after the object lets go, so OthersHolding
        // can read what remains: 0 after dropping it means the object released its own hold.
        stream->AddRef();
        c.letGo(image_);
        EXPECT_NE(image_->stream, stream) << c.name;
        EXPECT_EQ(OthersHolding(stream), 0u) << c.name << ": the stream is still held";
    }
}

// A file load replaces a byte-loaded banner: the 31 by 17 file image takes over, the object keeps
// neither block nor stream, and the banner's stream is left with no holder.
TEST_F(Image, LoadsFromAFileAndDropsTheEarlierBlock) {
    TempFile file("orvia_image_test.bmp", SolidBmp(31, 17, 0x00FF00));
    ASSERT_TRUE(m_.LoadFromBytes(image_, Banner()));
    IStream* earlierStream = image_->stream;
    earlierStream->AddRef();

    ASSERT_TRUE(m_.LoadFromFile(image_, file.path()));
    EXPECT_NE(m_.GetImage(image_), nullptr);
    EXPECT_EQ(m_.GetWidth(image_), 31);
    EXPECT_EQ(m_.GetHeight(image_), 17);
    EXPECT_EQ(image_->memory, nullptr);
    EXPECT_EQ(image_->stream, nullptr);
    EXPECT_EQ(OthersHolding(earlierStream), 0u);

    // A null path, an empty path and a path that does not exist must each fail and leave the
    // file's image in place.
    for (const char* name : {static_cast<const char*>(nullptr), "", "Z:\\no\\such\\banner.png"}) {
        EXPECT_FALSE(m_.LoadFromFile(image_, name)) << (name ? name : "(null)");
        EXPECT_EQ(m_.GetWidth(image_), 31) << "the file's image stays";
    }
    m_.Release(image_);  // lets go of the file before it is deleted
}

// Release drops the image and the block but leaves width and height as they were; only
// SetImage(null) resets them to 0.
TEST_F(Image, ReleaseKeepsTheSizeUntilTheNextImage) {
    ASSERT_TRUE(m_.LoadFromBytes(image_, Banner()));
    m_.Release(image_);
    EXPECT_EQ(m_.GetImage(image_), nullptr);
    EXPECT_EQ(image_->memory, nullptr);
    EXPECT_EQ(m_.GetWidth(image_), kBannerWidth);
    EXPECT_EQ(m_.GetHeight(image_), kBannerHeight);
    m_.Release(image_);  // releasing an empty object is harmless

    // Setting null on an object that is already empty is what brings the stored size back to 0 by
    // 0.
    m_.SetImage(image_, nullptr);
    EXPECT_EQ(m_.GetImage(image_), nullptr);
    EXPECT_EQ(m_.GetWidth(image_), 0);
    EXPECT_EQ(m_.GetHeight(image_), 0);
}

TEST_F(Image, SetImageAdoptsAndMeasures) {
    // A bare GDI+ image, decoded outside any object, which SetImage then adopts in place of the
    // banner.
    gdip::GpImage* decoded = orvia::LoadImageFromBytes(SolidBmp(7, 3, 0xFF));
    ASSERT_NE(decoded, nullptr);
    ASSERT_TRUE(m_.LoadFromBytes(image_, Banner()));
    m_.SetImage(image_, decoded);
    EXPECT_EQ(m_.GetImage(image_), decoded);
    EXPECT_EQ(m_.GetWidth(image_), 7);
    EXPECT_EQ(m_.GetHeight(image_), 3);
    // Adopting an image releases the banner along with its block, and the size is read from the
    // new image: 7 by 3.
    EXPECT_EQ(image_->memory, nullptr) << "the banner's block went with the banner";

    m_.SetImage(image_, decoded);  // the same image again is not disposed
    // LiveWidth still reading 7 through GDI+ shows that setting the handle over itself did not
    // free it.
    EXPECT_EQ(LiveWidth(decoded), 7u);
    EXPECT_EQ(m_.GetWidth(image_), 7);
}

// A copy points at the same image and block as the original and reports the same size.
TEST_F(Image, ACopySharesTheImageWithoutOwningIt) {
    ASSERT_TRUE(m_.LoadFromBytes(image_, Banner()));
    OrviaImage* copy = m_.Copy(image_);
    ASSERT_NE(copy, nullptr);
    ASSERT_NE(copy, image_);
    EXPECT_EQ(copy->methods->GetImage(copy), image_->image);
    EXPECT_EQ(copy->memory, image_->memory);
    EXPECT_EQ(copy->methods->GetWidth(copy), kBannerWidth);
    EXPECT_EQ(copy->methods->GetHeight(copy), kBannerHeight);

    // Freeing the copy must not free what it shares: afterwards the original's image still answers
    // GDI+ and its block still has a nonzero GlobalSize.
    orvia::FreeOrviaImage(copy);
    EXPECT_EQ(LiveWidth(m_.GetImage(image_)), static_cast<UINT>(kBannerWidth))
        << "freeing the copy must leave the original's image alive";
    EXPECT_NE(GlobalSize(image_->memory), 0u);
}

TEST(BannerImage, IsCreatedOnceAndFreedWithItsPicture) {
    ASSERT_NE(orvia::g_bannerImage, nullptr) << "the start-up objects include the banner picture";
    OrviaImage* banner = orvia::g_bannerImage;
    // NewBannerImage keeps the existing pointer while g_bannerImage is set.
    orvia::NewBannerImage();
    EXPECT_EQ(orvia::g_bannerImage, banner) << "a second creation keeps the existing object";

    ASSERT_TRUE(banner->methods->LoadFromBytes(banner, Banner()));
    IStream* stream = banner->stream;
    stream->AddRef();
    // FreeBannerImage must release the loaded picture's stream and set the global to null; a
    // second call with the global already null must do nothing.
    orvia::FreeBannerImage();
    EXPECT_EQ(orvia::g_bannerImage, nullptr);
    EXPECT_EQ(OthersHolding(stream), 0u) << "freeing the banner releases its picture";
    orvia::FreeBannerImage();  // nothing left to free

    // Creating the banner again after a free gives a fresh object with no picture.
    orvia::NewBannerImage();
    ASSERT_NE(orvia::g_bannerImage, nullptr);
    EXPECT_EQ(orvia::g_bannerImage->methods->GetImage(orvia::g_bannerImage), nullptr);
}

}  // namespace
