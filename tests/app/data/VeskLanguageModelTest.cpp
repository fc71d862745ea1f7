#include <gtest/gtest.h>

#include "app/Tool/VeskLocalizedText.h"
#include "app/data/VeskLanguageModel.h"

namespace {

struct CodeCase {
    const char* code;
    int64_t id;
};

class VeskLanguageCodes : public ::testing::TestWithParam<CodeCase> {};

TEST_P(VeskLanguageCodes, MapToAppLanguageIds) {
    EXPECT_EQ(VeskLanguageModel::languageIdWithCode(GetParam().code), GetParam().id) << GetParam().code;
}

INSTANTIATE_TEST_SUITE_P(Cases, VeskLanguageCodes,
                         ::testing::Values(CodeCase{"", 1}, CodeCase{"en", 1}, CodeCase{"en-GB", 1}, CodeCase{"de", 2},
                                           CodeCase{"DE", 1}, CodeCase{"ar", 5}, CodeCase{"zh-Hans", 6},
                                           CodeCase{"zh-Hant", 7}, CodeCase{"zh", 1}, CodeCase{"id-ID", 9},
                                           CodeCase{"in", 9}, CodeCase{"id", 9}, CodeCase{"pt", 14},
                                           CodeCase{"pt-BR", 1}, CodeCase{"tr", 16}));

TEST(VeskLanguageModel, FilesAndFoldersOfEachLanguage) {
    VeskLanguageModel zh(6);
    EXPECT_EQ(zh.languageShortCode, "zh-Hans");
    EXPECT_EQ(zh.actionFileName, "zh_CN");
    EXPECT_EQ(zh.recipeFolderName, "zh_CN");
    EXPECT_EQ(zh.nationalFlagImageName, "icon_emoji_zh_CN");
    VeskLanguageModel id(9);
    EXPECT_EQ(id.languageShortCode, "id-ID");
    EXPECT_EQ(id.actionFileName, "in_ID");
    EXPECT_EQ(VeskLanguageModel(14).recipeFolderName, "pt_br");
    EXPECT_EQ(VeskLanguageModel(14).actionFileName, "pt");
    EXPECT_EQ(VeskLanguageModel(5).languageName, "العربية");
    for (int64_t outside : {0, 1, 17, -3}) {
        VeskLanguageModel en(outside);
        EXPECT_EQ(en.languageName, "English");
        EXPECT_EQ(en.languageShortCode, "en");
        EXPECT_EQ(en.actionFileName, "en");
        EXPECT_EQ(en.recipeFolderName, "en");
        EXPECT_EQ(en.nationalFlagImageName, "icon_emoji_en");
    }
}

TEST(VeskLocalizedText, BundleFolderOfTheStoredCode) {
    EXPECT_EQ(localizedBundleName(""), "en");
    EXPECT_EQ(localizedBundleName("pt"), "pt-BR");
    EXPECT_EQ(localizedBundleName("id-ID"), "id");
    EXPECT_EQ(localizedBundleName("zh-Hant"), "zh-Hant");
}

}  // namespace
