#include <gtest/gtest.h>

#include "platform/foundation/FileManager.h"
#include "programs/vesk-content/core/ContentStrings.h"
#include "tests/programs/vesk-content/core/ContentFixture.h"
#include "tests/support/TempSandbox.h"

using veskcontent::ContentDiagnostics;
using veskcontent::ContentStrings;

namespace {

std::map<std::string, std::string> realTables() { return contenttest::realPackage().stringTables; }

}  // namespace

TEST(ContentStrings, TheRealTablesGoIntoEveryFolderWithoutErrors) {
    auto tables = realTables();
    ContentDiagnostics diagnostics;
    ContentStrings::check(tables, diagnostics);
    EXPECT_FALSE(diagnostics.hasErrors());
    // Indonesian and Portuguese are named per table; the ads library's English table also sits in the main bundle.
    for (const char* path : {"id.lproj/Localizable.strings", "pt-BR.lproj/Localizable.strings",
                             "WVSyncBundle.bundle/id-ID.lproj/WVSyncLocalizable.strings",
                             "WVStarRateBundle.bundle/pt.lproj/WVStarRateLocalizable.strings",
                             "WVAdsLib.bundle/pt-PT.lproj/WVAdsLib.strings", "en.lproj/WVAdsLib.strings"}) {
        EXPECT_TRUE(tables.count(path)) << path;
    }
    EXPECT_EQ(tables.at("WVAdsLib.bundle/pt-PT.lproj/WVAdsLib.strings"),
              tables.at("WVAdsLib.bundle/pt-BR.lproj/WVAdsLib.strings"));
    EXPECT_EQ(ContentStrings::localizable(tables).size(), 16u);
}

// The libraries have no English fallback: a key missing from one of their folders is an error; the app's own
// table falls back to English, so there it is not.
TEST(ContentStrings, AKeyMissingFromALibraryFolderIsAnError) {
    auto tables = realTables();
    auto drop = [&](const std::string& path, const std::string& key) {
        std::string& bytes = tables.at(path);
        size_t at = bytes.find("\n\"" + key + "\"");
        ASSERT_NE(at, std::string::npos) << key;
        bytes.erase(at + 1, bytes.find('\n', at + 1) - at);
    };
    drop("de.lproj/Localizable.strings", "delete");
    ContentDiagnostics app;
    ContentStrings::check(tables, app);
    EXPECT_FALSE(app.hasErrors());

    drop("WVSyncBundle.bundle/id-ID.lproj/WVSyncLocalizable.strings", "logout");
    ContentDiagnostics library;
    ContentStrings::check(tables, library);
    EXPECT_TRUE(library.hasError("strings.library-key"));
}

TEST(ContentStrings, FolderNamesThatLeaveTheBundleAreRefused) {
    testsupport::TempSandbox box;
    std::string resources = (box.path() / "resources").string();
    ASSERT_TRUE(platform::FileManager::createDirectory(resources + "/strings"));
    ASSERT_TRUE(platform::FileManager::writeText(resources + "/strings/folders.tsv", "en\ten\t../../x\ten\ten\n"));
    ContentDiagnostics diagnostics;
    auto tables = ContentStrings::readSources(resources, diagnostics);
    EXPECT_TRUE(diagnostics.hasError("strings.folders"));
    EXPECT_TRUE(tables.empty());
}
