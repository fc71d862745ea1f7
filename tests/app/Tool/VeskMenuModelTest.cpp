// Menu items take their titles from their type's key in the app language; supersets fill in the word.
#include <gtest/gtest.h>

#include "app/Tool/VeskMenuModel.h"
#include "tests/app/Tool/VeskAppUiFixture.h"

namespace {

// One row of the table below; a title of nullopt means the item must have no title at all, which
// differs from an empty one.
struct MenuTitleCase {
    int64_t type;
    const char* language;
    std::optional<std::string> title;
};

class VeskMenuModelTitle : public VeskAppUiFixture, public ::testing::WithParamInterface<MenuTitleCase> {};

TEST_P(VeskMenuModelTitle, ComesFromTheTypesKey) {
    // The language has to be set before the item is built, since the constructor fills in the
    // title.
    setAppLanguage(GetParam().language);
    VeskMenuModel item(GetParam().type);
    EXPECT_EQ(item.type, GetParam().type);
    EXPECT_EQ(item.title, GetParam().title);
    EXPECT_FALSE(item.subTitle.has_value());
}

// Type 19 is the separator and has no title; 20 and -1 show that types without a key give none
// instead of failing. The Arabic rows prove that the title follows the app language.
INSTANTIATE_TEST_SUITE_P(Types, VeskMenuModelTitle,
                         ::testing::Values(MenuTitleCase{0, "en", "Replace"}, MenuTitleCase{3, "en", "Remove last set"},
                                           MenuTitleCase{16, "en", "Create Superset"},
                                           MenuTitleCase{17, "en", "Add to Superset"},
                                           MenuTitleCase{18, "en", "Remove from Superset"},
                                           MenuTitleCase{19, "en", std::nullopt}, MenuTitleCase{20, "en", std::nullopt},
                                           MenuTitleCase{-1, "en", std::nullopt}, MenuTitleCase{1, "ar", "مؤقت الراحة"},
                                           MenuTitleCase{16, "ar", "إنشاء مجموعة مركّبة"}));

}  // namespace
