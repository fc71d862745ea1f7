#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "platform/foundation/Sandbox.h"
#include "tests/support/CurrentSandbox.h"
#include "tests/support/TempSandbox.h"

namespace fs = std::filesystem;
using platform::Sandbox;

TEST(Sandbox, HoldsTheStandardFoldersUnderItsRoot) {
    testsupport::TempSandbox box;
    Sandbox s((box.path() / "data" / "").string());
    EXPECT_EQ(s.root(), (box.path() / "data").string());
    EXPECT_EQ(s.documentsPath(), s.root() + "/Documents");
    EXPECT_EQ(s.libraryPath(), s.root() + "/Library");
    EXPECT_EQ(s.preferencesPath(), s.root() + "/Library/Preferences");
    EXPECT_EQ(s.cachesPath(), s.root() + "/Library/Caches");
    EXPECT_EQ(s.tmpPath(), s.root() + "/tmp");
    ASSERT_TRUE(s.prepare());
    for (const auto& dir : {s.documentsPath(), s.preferencesPath(), s.cachesPath(), s.tmpPath()}) {
        EXPECT_TRUE(fs::is_directory(dir)) << dir;
    }

    // A file where the root goes is reported, not thrown.
    std::string error;
    fs::path blocked = box.path() / "blocked";
    { std::ofstream(blocked) << "x"; }
    EXPECT_FALSE(Sandbox(blocked.string()).prepare(&error));
    EXPECT_FALSE(error.empty());
}

TEST(Sandbox, RelativeRootsBecomeAbsolute) {
    Sandbox s("some/relative/../dir");
    EXPECT_TRUE(fs::path(s.root()).is_absolute());
    EXPECT_EQ(s.root(), (fs::current_path() / "some/dir").string());
}

TEST(Sandbox, TestsReplaceTheCurrentSandbox) {
    std::string first;
    {
        testsupport::CurrentSandbox current;
        first = Sandbox::current()->root();
        EXPECT_EQ(first, current.sandbox().root());
        EXPECT_TRUE(fs::is_directory(Sandbox::current()->cachesPath()));
    }
    testsupport::CurrentSandbox other;
    EXPECT_NE(Sandbox::current()->root(), first);
}

TEST(Sandbox, DefaultRootFollowsTheDataHome) {
    const char* saved = std::getenv("XDG_DATA_HOME");
    std::string savedValue = saved ? saved : "";
    ::setenv("XDG_DATA_HOME", "/srv/data", 1);
    EXPECT_EQ(Sandbox::defaultRoot(), "/srv/data/vesk");
    ::unsetenv("XDG_DATA_HOME");
    const char* home = std::getenv("HOME");
    if (home && *home) {
        EXPECT_EQ(Sandbox::defaultRoot(), std::string(home) + "/.local/share/vesk");
    }
    if (saved) ::setenv("XDG_DATA_HOME", savedValue.c_str(), 1);
}
