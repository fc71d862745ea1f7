#include <gtest/gtest.h>

#include "app/sync/WVSyncTool.h"
#include "platform/foundation/Clock.h"
#include "platform/foundation/TextSearch.h"
#include "platform/graphics/Image.h"
#include "tests/app/sync/WVSyncFixture.h"

namespace {

class WVSyncToolTest : public WVSyncFixture {};

struct LocalizedCase {
    std::optional<std::string> language;
    const char* key;
    const char* text;
};

class WVSyncLocalizedTest : public WVSyncFixture, public ::testing::WithParamInterface<LocalizedCase> {};

TEST_P(WVSyncLocalizedTest, ReadsTheLanguagesOwnTableOnly) {
    host_->language = GetParam().language;
    EXPECT_EQ(WVSyncTool::wv_syncLocalized(GetParam().key), GetParam().text);
}

INSTANTIATE_TEST_SUITE_P(
    Lookups, WVSyncLocalizedTest,
    ::testing::Values(LocalizedCase{"en", "today", "Today"}, LocalizedCase{"in", "cancel", "Batal"},
                      LocalizedCase{"id", "today", "Hari ini"}, LocalizedCase{"de", "cancel", "Abbrechen"},
                      LocalizedCase{"pt", "cancel", "Cancelar"},
                      // No English fallback: a key the table lacks reads as the key ...
                      LocalizedCase{"pt", "today", "today"}, LocalizedCase{"en", "missing_key", "missing_key"},
                      // ... and a language without a folder gives no text at all.
                      LocalizedCase{"ja", "cancel", ""}, LocalizedCase{"pt-BR", "cancel", ""},
                      LocalizedCase{std::nullopt, "cancel", ""}));

TEST_F(WVSyncToolTest, WithoutTheLibraryBundleThereIsNoText) {
    platform::Bundle::resetForTesting();
    platform::Bundle::setMainPath((package_.path() / "nothing").string());
    EXPECT_EQ(WVSyncTool::wv_syncBundle(), nullptr);
    EXPECT_EQ(WVSyncTool::wv_syncLocalized("cancel"), "");
    EXPECT_EQ(WVSyncTool::wv_syncImageNamed("avatar"), nullptr);
}

TEST_F(WVSyncToolTest, Base64TextBreaksLinesAt64AndReadsBackWithOrWithoutThem) {
    std::vector<uint8_t> rgba(24 * 16 * 4);
    for (size_t i = 0; i < rgba.size(); ++i) rgba[i] = static_cast<uint8_t>(i % 4 == 3 ? 255 : i * 7);
    auto image = platform::Image::fromRGBA(24, 16, rgba.data());
    ASSERT_TRUE(image);
    std::string text = WVSyncTool::UIImageToBase64Str(image);
    auto lines = platform::text::split(text, "\r\n");
    ASSERT_GT(lines.size(), 2u);
    for (size_t i = 0; i + 1 < lines.size(); ++i) EXPECT_EQ(lines[i].size(), 64u) << i;
    EXPECT_LE(lines.back().size(), 64u);

    for (const std::string& form : {text, platform::text::join(lines, "")}) {
        auto back = WVSyncTool::Base64StrToUIImage(form);
        ASSERT_TRUE(back);
        EXPECT_EQ(back->pixelWidth(), 24);
        EXPECT_EQ(back->pixelHeight(), 16);
    }
    EXPECT_EQ(WVSyncTool::Base64StrToUIImage("bm90IGFuIGltYWdl"), nullptr);
}

struct UpdateTimeCase {
    const char* name;
    platform::Value value;
    int64_t stored;
};

class WVSyncUpdateTimeTest : public WVSyncFixture, public ::testing::WithParamInterface<UpdateTimeCase> {};

TEST_P(WVSyncUpdateTimeTest, StoresNumbersAndZeroForAnythingElse) {
    WVSyncTool::setUpdateTimeWithName("ProfileUpdateTime", platform::Value(int64_t{99}));
    WVSyncTool::setUpdateTimeWithName("Other", GetParam().value);
    EXPECT_EQ(WVSyncTool::getUpdateTimeWithName("Other"), GetParam().stored);
    // Other names keep their times.
    EXPECT_EQ(WVSyncTool::getUpdateTimeWithName("ProfileUpdateTime"), 99);
    EXPECT_TRUE(defaults().dictionaryForKey("updateTime")->get("Other").isNumber());
}

INSTANTIATE_TEST_SUITE_P(Values, WVSyncUpdateTimeTest,
                         ::testing::Values(UpdateTimeCase{"Number", platform::Value(int64_t{1700000000123}),
                                                          1700000000123},
                                           UpdateTimeCase{"NumberText", platform::Value("1700000000123"), 0},
                                           UpdateTimeCase{"Text", platform::Value("soon"), 0},
                                           UpdateTimeCase{"Nothing", platform::Value(), 0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(WVSyncToolTest, UpdateTimeNowIsTheClocksMillisecondsAndAbsentIsZero) {
    EXPECT_EQ(WVSyncTool::getUpdateTimeWithName("ProfileUpdateTime"), 0);
    WVSyncTool::setUpdateTimeWithName("ProfileUpdateTime");
    EXPECT_EQ(WVSyncTool::getUpdateTimeWithName("ProfileUpdateTime"), platform::Clock::nowMs());
}

struct HelpLanguageCase {
    const char* language;
    const char* page;
};

class WVSyncHelpLanguageTest : public WVSyncFixture, public ::testing::WithParamInterface<HelpLanguageCase> {};

TEST_P(WVSyncHelpLanguageTest, NamesTheHelpPagesFolder) {
    host_->language = GetParam().language;
    EXPECT_EQ(WVSyncTool::getiCloudDriveHtmlLanguage(), GetParam().page);
}

INSTANTIATE_TEST_SUITE_P(Codes, WVSyncHelpLanguageTest,
                         ::testing::Values(HelpLanguageCase{"zh-Hant", "zh-Hant-TW"}, HelpLanguageCase{"in", "id"},
                                           HelpLanguageCase{"id-ID", "id"}, HelpLanguageCase{"zh-Hans", "zh-Hans"},
                                           HelpLanguageCase{"de", "de"}));

struct EmojiCase {
    const char* systemVersion;
    bool shown;
};

class WVSyncEmojiTest : public WVSyncFixture, public ::testing::WithParamInterface<EmojiCase> {};

TEST_P(WVSyncEmojiTest, ComparesTheSystemVersionNumerically) {
    platform::Device::current().setSystemVersion(GetParam().systemVersion);
    EXPECT_EQ(WVSyncTool::getEmojiText("\U0001F609"), GetParam().shown ? "\U0001F609" : "");
}

INSTANTIATE_TEST_SUITE_P(Versions, WVSyncEmojiTest,
                         ::testing::Values(EmojiCase{"16.0", true}, EmojiCase{"12.0", true}, EmojiCase{"12.0.1", true},
                                           EmojiCase{"11.4", false}, EmojiCase{"9.3", false}));

}  // namespace
