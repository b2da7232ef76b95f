// No exception leaves a slot: with every allocation failing, slots that need
// memory give their failure value instead of throwing into the caller, which
// may be C code, and what they did not finish is not half-stored.
#include <gtest/gtest.h>

#include <cstdlib>
#include <new>
#include <string>

#include "skin/frame/registry.h"
#include "skin/object/orvia_skin.h"
#include "tests/harness/frame_fixture.h"
#include "tests/harness/harness.h"

namespace {

bool g_failAllocations = false;

// Arms the failing allocator for its own lifetime.
class NoMemory {
public:
    NoMemory() { g_failAllocations = true; }
    ~NoMemory() { g_failAllocations = false; }
    NoMemory(const NoMemory&) = delete;
    NoMemory& operator=(const NoMemory&) = delete;
};

}  // namespace

void* operator new(std::size_t size) {
    if (g_failAllocations) throw std::bad_alloc();
    if (void* block = std::malloc(size ? size : 1)) return block;
    throw std::bad_alloc();
}
void operator delete(void* block) noexcept { std::free(block); }
void operator delete(void* block, std::size_t) noexcept { std::free(block); }

namespace {

const orvia::Skin& TheSkin() {
    static const orvia::Skin skin(orvia::g_skin);
    return skin;
}

TEST(SlotWithoutMemory, GivesItsFailureValueAndKeepsWhatItHad) {
    harness::SkinnedFrame frame;
    TheSkin().SetStatusText(frame, "before");
    ASSERT_EQ(TheSkin().AddPage(frame, "kept", {}, std::nullopt, std::nullopt), 1);
    const orvia::FrameRecord& record = *frame.record();
    const std::int32_t items = record.nItemCount;
    const std::string longText(4000, 'x');  // beyond any in-place string storage

    std::int32_t added = -1, selected = -1;
    OrviaSkin* copy = reinterpret_cast<OrviaSkin*>(1);
    bool attached = true;
    harness::TestWindow other;
    {
        NoMemory failing;
        EXPECT_NO_THROW(added = TheSkin().AddPage(frame, longText.c_str(), {}, std::nullopt, std::nullopt));
        EXPECT_NO_THROW(TheSkin().SetStatusText(frame, longText.c_str()));
        EXPECT_NO_THROW(selected = TheSkin().SelectPage(frame, longText.c_str()));
        EXPECT_NO_THROW(copy = TheSkin().Copy());
        EXPECT_NO_THROW(attached =
                            TheSkin().AttachSkin(other, std::nullopt, std::nullopt, std::nullopt, std::nullopt,
                                                 std::nullopt, std::nullopt, std::nullopt, std::nullopt, std::nullopt));
    }
    EXPECT_EQ(added, 0);
    EXPECT_EQ(selected, 0);
    EXPECT_EQ(copy, nullptr);
    EXPECT_FALSE(attached);
    EXPECT_EQ(orvia::FindFrame(other), nullptr) << "no half-made frame";
    EXPECT_EQ(record.nItemCount, items) << "no half-made tab";
    EXPECT_EQ(record.Items[static_cast<std::size_t>(record.nStatusItem - 1)].sText, "before");

    // With memory again everything works as before.
    EXPECT_EQ(TheSkin().AddPage(frame, longText.c_str(), {}, std::nullopt, std::nullopt), 1);
    EXPECT_EQ(TheSkin().SelectPage(frame, longText.c_str()), 1);
    EXPECT_TRUE(TheSkin().AttachSkin(other, std::nullopt, std::nullopt, std::nullopt, std::nullopt, std::nullopt,
                                     std::nullopt, std::nullopt, std::nullopt, std::nullopt));
}

}  // namespace
