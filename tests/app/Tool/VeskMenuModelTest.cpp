// Menu items take their titles from their type's key in the app language; supersets fill in the word.
#include <gtest/gtest.h>

#include "app/Tool/VeskMenuModel.h"
#include "tests/app/Tool/VeskAppUiFixture.h"

namespace {

struct TitleCase {
    int64_t type;
    const char* language;
    std::optional<std::string> title;
};

class VeskMenuModelTitle : public VeskAppUiFixture, public ::testing::WithParamInterface<TitleCase> {};

TEST_P(VeskMenuModelTitle, ComesFromTheTypesKey) {
    setAppLanguage(GetParam().language);
    VeskMenuModel item(GetParam().type);
    EXPECT_EQ(item.type, GetParam().type);
    EXPECT_EQ(item.title, GetParam().title);
    EXPECT_FALSE(item.subTitle.has_value());
}

INSTANTIATE_TEST_SUITE_P(Types, VeskMenuModelTitle,
                         ::testing::Values(TitleCase{0, "en", "Replace"}, TitleCase{3, "en", "Remove last set"},
                                           TitleCase{16, "en", "Create Superset"},
                                           TitleCase{17, "en", "Add to Superset"},
                                           TitleCase{18, "en", "Remove from Superset"},
                                           TitleCase{19, "en", std::nullopt}, TitleCase{20, "en", std::nullopt},
                                           TitleCase{-1, "en", std::nullopt}, TitleCase{1, "ar", "مؤقت الراحة"},
                                           TitleCase{16, "ar", "إنشاء مجموعة مركّبة"}));

}  // namespace
