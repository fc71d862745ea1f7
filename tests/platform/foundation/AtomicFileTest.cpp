#include "platform/foundation/AtomicFile.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "tests/support/TempSandbox.h"

namespace {

std::string readAll(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

}  // namespace

TEST(AtomicFile, ReplacesWholeOrLeavesTheOldContent) {
    testsupport::TempSandbox box;
    auto path = (box.path() / "a" / "b" / "file.json").string();
    ASSERT_TRUE(platform::writeFileAtomically(path, "old"));
    EXPECT_EQ(readAll(path), "old");

    platform::setAtomicRenameFailsForTesting(true);
    std::string error;
    EXPECT_FALSE(platform::writeFileAtomically(path, "new", &error));
    platform::setAtomicRenameFailsForTesting(false);
    EXPECT_FALSE(error.empty());
    EXPECT_EQ(readAll(path), "old");
    // No temporary file is left beside it.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(box.path() / "a" / "b"),
                            std::filesystem::directory_iterator()),
              1);
}

TEST(AtomicFile, ReportsAnUnwritableFolder) {
    std::string error;
    EXPECT_FALSE(platform::writeFileAtomically("/proc/vesk-cannot/x", "x", &error));
    EXPECT_FALSE(error.empty());
}
