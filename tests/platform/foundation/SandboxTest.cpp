#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "platform/foundation/AtomicFile.h"
#include "platform/foundation/FileManager.h"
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

// A kill between writing a file's temporary copy and renaming it, or while an archive is unpacked, leaves the
// writers' working files; the next start removes them, and nothing else.
TEST(Sandbox, TheNextStartRemovesWhatInterruptedWritesLeft) {
    testsupport::TempSandbox box;
    auto root = (box.path() / "data").string();
    Sandbox first(root);
    ASSERT_TRUE(first.prepare());
    const std::string workout = first.documentsPath() + "/unfinished.json";
    const std::string settings = first.preferencesPath() + "/vesk.json";
    ASSERT_TRUE(platform::writeFileAtomically(workout, "old"));
    platform::setAtomicWriteStopsBeforeRenameForTesting(true);
    EXPECT_FALSE(platform::writeFileAtomically(workout, "new"));
    EXPECT_FALSE(platform::writeFileAtomically(settings, "{}"));
    EXPECT_FALSE(platform::writeFileAtomically(first.cachesPath() + "/deep/er/picture.png", "png"));
    platform::setAtomicWriteStopsBeforeRenameForTesting(false);
    auto unzipping = platform::FileManager::makeTemporaryDirectory(first.cachesPath(), ".unzip-");
    ASSERT_TRUE(unzipping);
    ASSERT_TRUE(platform::writeFileAtomically(*unzipping + "/exercises/1.json", "{}"));
    // Names of the user's or the app's own that only look alike.
    for (const char* name : {"notes.tmp-1", "report.tmp-abcdefg", ".tmp-abcdef", ".unzip-ab", "a.unzip-abcdef"}) {
        std::ofstream(first.documentsPath() + "/" + name) << "keep";
    }
    auto leftovers = [&] {
        std::vector<std::string> found;
        for (const auto& e : fs::recursive_directory_iterator(root)) {
            if (platform::isInterruptedWriteLeftover(e.path().filename().string())) found.push_back(e.path());
        }
        return found;
    };
    EXPECT_EQ(leftovers().size(), 4u);

    ASSERT_TRUE(Sandbox::setCurrent(std::make_shared<const Sandbox>(root)));
    EXPECT_TRUE(leftovers().empty());
    std::ifstream kept(workout);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(kept), {}), "old");
    for (const char* name : {"notes.tmp-1", "report.tmp-abcdefg", ".tmp-abcdef", ".unzip-ab", "a.unzip-abcdef"}) {
        EXPECT_TRUE(fs::exists(first.documentsPath() + "/" + name)) << name;
    }
    EXPECT_TRUE(fs::is_directory(first.cachesPath() + "/deep/er"));
    Sandbox::resetForTesting();
}
