#include <gtest/gtest.h>

#include "platform/foundation/Locale.h"
#include "tests/support/DateEnvironment.h"

using platform::Locale;

struct LocaleCase {
    const char* identifier;
    const char* language;
    const char* country;
};

class LocaleParts : public testing::TestWithParam<LocaleCase> {};

TEST_P(LocaleParts, LanguageAndCountry) {
    const auto& c = GetParam();
    const Locale locale(c.identifier);
    EXPECT_EQ(locale.identifier(), c.identifier);
    EXPECT_EQ(locale.languageCode(), c.language);
    EXPECT_EQ(locale.countryCode(), c.country);
}

INSTANTIATE_TEST_SUITE_P(AppAndFixedLocales, LocaleParts,
                         testing::Values(LocaleCase{"en", "en", ""}, LocaleCase{"en_US_POSIX", "en", "US"},
                                         LocaleCase{"zh_Hans", "zh", ""}, LocaleCase{"zh-Hans", "zh", ""},
                                         LocaleCase{"zh_Hant_TW", "zh", "TW"}, LocaleCase{"id-ID", "id", "ID"},
                                         LocaleCase{"ar", "ar", ""}, LocaleCase{"pt-BR", "pt", "BR"},
                                         LocaleCase{"ru_RU", "ru", "RU"}, LocaleCase{"", "", ""}));

TEST(Locale, CalendarOfTheLocale) {
    EXPECT_EQ(Locale("en_US").calendarIdentifier(), "gregorian");
    EXPECT_EQ(Locale::posix().calendarIdentifier(), "gregorian");
    EXPECT_EQ(Locale("en_US@calendar=buddhist").calendarIdentifier(), "buddhist");
    EXPECT_EQ(Locale("ja_JP@calendar=japanese").calendarIdentifier(), "japanese");
    EXPECT_EQ(Locale("fa_IR").calendarIdentifier(), "persian");
}

TEST(Locale, CurrentAndPreferredLanguagesAreSettableForTests) {
    testsupport::ScopedDateEnvironment env("GMT", "de_DE", {"de-DE", "en-US"});
    EXPECT_EQ(Locale::current().identifier(), "de_DE");
    EXPECT_EQ(Locale::current().countryCode(), "DE");
    EXPECT_EQ(Locale::preferredLanguages(), (std::vector<std::string>{"de-DE", "en-US"}));
    Locale::setPreferredLanguagesForTesting(std::vector<std::string>{});
    EXPECT_TRUE(Locale::preferredLanguages().empty());
}

TEST(Locale, MachineDefaultsAreUsable) {
    // Without test settings the machine's locale is used; whatever it is, it names a language.
    EXPECT_FALSE(Locale::current().languageCode().empty());
    ASSERT_FALSE(Locale::preferredLanguages().empty());
    EXPECT_FALSE(Locale::preferredLanguages().front().empty());
}
