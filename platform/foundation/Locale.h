#pragma once
// A locale by identifier ("en", "en_US_POSIX", "zh_Hans", "zh_Hant_TW", "id-ID", "ar"); both '_' and '-'
// separate its parts. Texts that are stored or parsed back use `posix()`, which always writes ASCII digits and
// English names; other locales are for display. The current locale and the preferred languages are the
// machine's unless a test sets them.
#include <optional>
#include <string>
#include <vector>

namespace platform {

class Locale {
public:
    explicit Locale(std::string identifier);

    static Locale posix();  // "en_US_POSIX"

    // The user's locale: the one set for tests, else the one of the environment ("en_US" for C or POSIX).
    // A calendar chosen by the user is part of it ("th_TH@calendar=buddhist").
    static Locale current();
    static void setCurrentForTesting(std::optional<Locale> locale);

    // The user's languages in order of preference, as language tags ("en-US", "zh-Hans-CN").
    static std::vector<std::string> preferredLanguages();
    static void setPreferredLanguagesForTesting(std::optional<std::vector<std::string>> languages);

    // The identifier as given.
    const std::string& identifier() const { return identifier_; }
    // "zh" for "zh_Hant_TW"; empty for an empty identifier.
    std::string languageCode() const;
    // "TW" for "zh_Hant_TW"; empty when the identifier names no country.
    std::string countryCode() const;
    // The calendar the locale uses: the one its identifier names ("@calendar=buddhist"), else the usual one of
    // its region ("gregorian" for most, "persian" for "fa").
    std::string calendarIdentifier() const;

    bool operator==(const Locale& other) const { return identifier_ == other.identifier_; }

private:
    std::string identifier_;
};

}  // namespace platform
