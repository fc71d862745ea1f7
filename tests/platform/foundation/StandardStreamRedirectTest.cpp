#include <gtest/gtest.h>

#include <cstdio>

#include "platform/foundation/FileManager.h"
#include "platform/foundation/StandardStreamRedirect.h"
#include "tests/support/TempSandbox.h"

using platform::FileManager;
using platform::StandardStreamRedirect;

TEST(StandardStreamRedirect, AppendsBothStreamsToTheFileUntilRestored) {
    testsupport::TempSandbox box;
    std::string path = (box.path() / "Log" / "Log-2024.txt").string();
    ASSERT_TRUE(FileManager::writeText(path, "before\n"));
    ASSERT_TRUE(StandardStreamRedirect::redirectToFile(path));
    EXPECT_TRUE(StandardStreamRedirect::isRedirected());
    std::printf("to stdout\n");
    std::fprintf(stderr, "to stderr\n");
    StandardStreamRedirect::restore();
    EXPECT_FALSE(StandardStreamRedirect::isRedirected());
    std::printf("back on the terminal\n");
    std::fflush(stdout);
    // stdout is buffered and stderr is not, so their order in the file may differ.
    std::string text = FileManager::readText(path).value();
    EXPECT_EQ(text.substr(0, 7), "before\n");
    EXPECT_EQ(text.size(), 7u + 10u + 10u) << text;
    EXPECT_NE(text.find("to stdout\n"), std::string::npos);
    EXPECT_NE(text.find("to stderr\n"), std::string::npos);
    StandardStreamRedirect::restore();  // a second restore does nothing

    std::string error;
    EXPECT_FALSE(StandardStreamRedirect::redirectToFile("/proc/vesk-no/x.txt", &error));
    EXPECT_FALSE(error.empty());
    EXPECT_FALSE(StandardStreamRedirect::isRedirected());
}
