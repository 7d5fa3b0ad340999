#include "foundation/SharedLibrary.h"

#include <gtest/gtest.h>

#include <cstring>

using foundation::SharedLibrary;

// A library opened on need hands out its functions by name; what is missing, the library or a
// function in it, is said rather than crashed on (a window then falls back to running headless).
TEST(SharedLibraryTest, FindsFunctionsByNameAndSaysWhatIsMissing) {
    auto libc = SharedLibrary::open("libc.so.6");
    ASSERT_TRUE(libc) << libc.error().describe();
    decltype(&std::strlen) length = nullptr;
    ASSERT_TRUE(libc->bind(length, "strlen"));
    EXPECT_EQ(length("quorin"), 6u);

    decltype(&std::strlen) none = length;
    EXPECT_FALSE(libc->bind(none, "no_such_function_here"));
    EXPECT_EQ(none, nullptr);

    auto missing = SharedLibrary::open("libno-such-library.so.0");
    ASSERT_FALSE(missing);
    EXPECT_NE(missing.error().reason.find("libno-such-library.so.0"), std::string::npos)
        << missing.error().reason;
}
