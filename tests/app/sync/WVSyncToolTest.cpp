#include "app/sync/WVSyncTool.h"

#include <gtest/gtest.h>

#include "platform/foundation/Bundle.h"
#include "platform/foundation/FileManager.h"
#include "tests/app/shell/WVWorkoutLibCore/WVWorkoutLibCoreFixture.h"
#include "tests/support/TempSandbox.h"

namespace {

// An app package whose sync bundle has English and Indonesian ("id-ID") tables; the German one lacks a key.
class WVSyncToolTest : public WVWorkoutLibCoreFixture {
protected:
    void SetUp() override {
        WVWorkoutLibCoreFixture::SetUp();
        writeTable("en", "\"cancel\" = \"Cancel\";\n\"today\" = \"Today\";\n");
        writeTable("id-ID", "\"cancel\" = \"Batal\";\n\"today\" = \"Hari ini\";\n");
        writeTable("de", "\"cancel\" = \"Abbrechen\";\n");
        platform::Bundle::resetForTesting();
        platform::Bundle::setMainPath(package_.path().string());
    }
    void TearDown() override {
        platform::Bundle::resetForTesting();
        WVWorkoutLibCoreFixture::TearDown();
    }

    void writeTable(const std::string& folder, const std::string& text) {
        auto dir = package_.path() / "WVSyncBundle.bundle" / (folder + ".lproj");
        ASSERT_TRUE(platform::FileManager::createDirectory(dir.string()));
        ASSERT_TRUE(platform::FileManager::writeText((dir / "WVSyncLocalizable.strings").string(), text));
    }

    testsupport::TempSandbox package_;
};

struct LocalizedCase {
    std::optional<std::string> language;
    const char* key;
    const char* text;
};

class WVSyncLocalizedTest : public WVSyncToolTest, public ::testing::WithParamInterface<LocalizedCase> {};

TEST_P(WVSyncLocalizedTest, ReadsTheLanguagesOwnTableOnly) {
    host_->language = GetParam().language;
    EXPECT_EQ(WVSyncTool::wv_syncLocalized(GetParam().key), GetParam().text);
}

INSTANTIATE_TEST_SUITE_P(
    Lookups, WVSyncLocalizedTest,
    ::testing::Values(LocalizedCase{"en", "today", "Today"}, LocalizedCase{"in", "cancel", "Batal"},
                      LocalizedCase{"id", "today", "Hari ini"}, LocalizedCase{"de", "cancel", "Abbrechen"},
                      // No English fallback: a key or a language the library lacks reads as the key.
                      LocalizedCase{"de", "today", "today"}, LocalizedCase{"en", "missing_key", "missing_key"},
                      LocalizedCase{"ja", "cancel", "cancel"}, LocalizedCase{std::nullopt, "cancel", "cancel"}));

TEST_F(WVSyncToolTest, WithoutTheLibraryBundleEveryTextIsItsKey) {
    platform::Bundle::resetForTesting();
    platform::Bundle::setMainPath((package_.path() / "nothing").string());
    host_->language = "en";
    EXPECT_EQ(WVSyncTool::wv_syncBundle(), nullptr);
    EXPECT_EQ(WVSyncTool::wv_syncLocalized("cancel"), "cancel");
}

}  // namespace
