// The system libraries the game opens while it runs: found by the sonames the
// loaders name, and a missing library or symbol told in one line of ours.

#if defined(__linux__)

#include "linux/libraries/SharedLibrary.h"

#include <gtest/gtest.h>

#include <string>

#include "linux/libraries/LibAsound.h"
#include "linux/libraries/LibWaylandClient.h"
#include "linux/libraries/LibX11.h"
#include "linux/libraries/LibXcb.h"

namespace {

TEST(SharedLibrary, OpensALibraryByItsSonameAndFindsItsSymbols) {
    const SharedLibrary libc("libc.so.6");
    ASSERT_TRUE(libc.loaded()) << libc.failure();
    EXPECT_NE(libc.symbol("getpid"), nullptr);
    EXPECT_EQ(libc.symbol("kryndal_no_such_function"), nullptr);
}

TEST(SharedLibrary, AMissingLibraryLeavesItEmptyAndSaysWhy) {
    const SharedLibrary missing("libkryndal-missing.so.9");
    EXPECT_FALSE(missing.loaded());
    EXPECT_NE(missing.failure().find("libkryndal-missing.so.9"), std::string::npos)
        << missing.failure();
    EXPECT_EQ(missing.symbol("getpid"), nullptr);
}

TEST(SharedLibraryDeathTest, ACallThatNeedsWhatIsMissingEndsTheGameWithOneLine) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(SharedLibrary("libkryndal-missing.so.9").required("getpid"),
                testing::ExitedWithCode(1),
                "^kryndal: the game needs libkryndal-missing.so.9, which is not installed "
                "\\(.*\\)\n$");
    EXPECT_EXIT(SharedLibrary("libc.so.6").required("kryndal_no_such_function"),
                testing::ExitedWithCode(1),
                "^kryndal: the game needs libc.so.6, but this one has no "
                "kryndal_no_such_function\n$");
}

// The machines that build and test the game have every one of them: a wrong soname
// would quietly leave X11, Wayland or ALSA out everywhere.
TEST(SharedLibrary, EachLoaderFindsItsLibraryWhereItIsInstalled) {
    const struct {
        const char* soname;
        bool available;
        const char* function;
        const SharedLibrary& library;
    } loaders[] = {
        {LibX11::SONAME, LibX11::available(), "XOpenDisplay", LibX11::library()},
        {LibXcb::SONAME, LibXcb::available(), "xcb_connect", LibXcb::library()},
        {LibWaylandClient::SONAME, LibWaylandClient::available(), "wl_display_connect",
         LibWaylandClient::library()},
        {LibAsound::SONAME, LibAsound::available(), "snd_lib_error_set_handler",
         LibAsound::library()},
    };
    for (const auto& loader : loaders) {
        EXPECT_TRUE(loader.available) << loader.soname << ": " << loader.library.failure();
        EXPECT_NE(loader.library.symbol(loader.function), nullptr) << loader.soname;
    }
}

}  // namespace

#endif
