// Linked into test programs that host the browser control: OLE runs on the
// test thread for the whole run, as the program starts it for its
// user-interface thread.  The browser host itself never starts or ends it.
#include <gtest/gtest.h>

#include <windows.h>

#include <ole2.h>

namespace {

class OleEnvironment : public ::testing::Environment {
public:
    void SetUp() override { ASSERT_TRUE(SUCCEEDED(OleInitialize(nullptr))); }
    void TearDown() override { OleUninitialize(); }
};

[[maybe_unused]] ::testing::Environment* const g_environment = ::testing::AddGlobalTestEnvironment(new OleEnvironment);

}  // namespace
