/*
 * Checks formatting and parsing of dates against literal expected strings, mostly by sending one
 * fixed moment, kEvening, through formatters that differ in pattern, locale, zone or calendar. The
 * fixtures hold a scoped environment that sets the zone and locale which formatters fall back on,
 * so results don't depend on the machine running them. Tests of explicit settings build their
 * formatter with the local helper; tests of defaults construct DateFormatter directly.
 * Parameterized suites keep their cases in tables, and the last test shares one formatter between
 * threads.
 */
#include <gtest/gtest.h>

#include <thread>

#include "platform/foundation/DateFormatter.h"
#include "tests/support/DateEnvironment.h"

using platform::Calendar;
using platform::Date;
using platform::DateFormatter;
using platform::Locale;
using platform::TimeZone;
using testsupport::wallTime;
using Width = DateFormatter::SymbolWidth;
using Context = DateFormatter::SymbolContext;

namespace {

// Offsets are seconds east of GMT, as wallTime expects: 19:05:09 with 3600 is the moment 18:05:09
// GMT.
constexpr int64_t kCentralEurope = 3600;
constexpr int64_t kCentralEuropeSummer = 7200;

// Tuesday 5 March 2024, 19:05:09 in Berlin.
const Date kEvening = wallTime(2024, 3, 5, 19, 5, 9, kCentralEurope);

// Always sets a zone explicitly, so a test about the default zone can't use this helper. The
// result of the zone lookup is dereferenced unchecked, so pass only names that are known to exist.
DateFormatter formatter(const std::string& format, const std::string& locale,
                        const std::string& zone = "Europe/Berlin") {
    DateFormatter f(format, Locale(locale));
    f.setTimeZone(*TimeZone::named(zone));
    return f;
}

class DateFormatterTest : public testing::Test {
protected:
    // GoogleTest builds a new fixture for each test, so a locale changed through env in one test
    // doesn't reach the next.
    testsupport::ScopedDateEnvironment env{"Europe/Berlin", "en_US"};
};

}  // namespace

struct PatternCase {
    const char* format;
    const char* text;
    // False where the pattern leaves out a field: "HH:mm:ss" has no date, so parsing its text
    // can't recover kEvening.
    bool readsBack;  // the pattern names the whole moment
};

class PosixPatterns : public testing::TestWithParam<PatternCase> {
protected:
    // Arabic is the current locale here so that a formatter ignoring its own en_US_POSIX would
    // show up through Arabic digits or names.
    testsupport::ScopedDateEnvironment env{"Europe/Berlin", "ar"};
};

TEST_P(PosixPatterns, FormatAndParseBack) {
    const auto& c = GetParam();
    const DateFormatter f = formatter(c.format, "en_US_POSIX");
    EXPECT_EQ(f.stringFromDate(kEvening), c.text);
    const auto parsed = f.dateFromString(c.text);
    // Must be an ASSERT, since the following lines dereference the parsed value.
    ASSERT_TRUE(parsed) << c.format;
    // Comparing text works even for lossy patterns. "T" from "eeeee" may be read as Tuesday or
    // Thursday, and both are written as "T" again.
    EXPECT_EQ(f.stringFromDate(*parsed), c.text);
    if (c.readsBack) {
        EXPECT_EQ(*parsed, kEvening);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Keys, PosixPatterns,
    testing::Values(PatternCase{"yyyy-MM-dd HH:mm:ss", "2024-03-05 19:05:09", true},
                    PatternCase{"yyyy-M-dd-HH-mm-ss", "2024-3-05-19-05-09", true},
                    PatternCase{"yyyyMMdd", "20240305", false}, PatternCase{"yyyy-MM-dd", "2024-03-05", false},
                    PatternCase{"MMM d, yyyy", "Mar 5, 2024", false}, PatternCase{"MMM dd,yyyy", "Mar 05,2024", false},
                    PatternCase{"hh:mm aa", "07:05 PM", false}, PatternCase{"HH:mm:ss", "19:05:09", false},
                    PatternCase{"[MM-dd mm:ss]\t", "[03-05 05:09]\t", false}, PatternCase{"eeeee", "T", false},
                    PatternCase{"yyyy-MM-dd-HH-mm-ss", "2024-03-05-19-05-09", true}));

TEST_F(DateFormatterTest, StrictParsingRefusesWhatDoesNotMatch) {
    const DateFormatter f = formatter("yyyy-MM-dd", "en_US_POSIX");
    // Fields missing from the pattern become the start of the day in the formatter's zone, so this
    // is midnight in Berlin, or 23:00 GMT on 4 March.
    EXPECT_EQ(f.dateFromString("2024-03-05"), wallTime(2024, 3, 5, 0, 0, 0, kCentralEurope));
    // In order: month out of range, day beyond the 29 of that February, trailing text, missing
    // field, empty input, wrong separator, wrong field order.
    for (const char* bad : {"2024-13-01", "2024-02-30", "2024-03-05x", "2024-03", "", "2024/03/05", "05-03-2024"})
        EXPECT_FALSE(f.dateFromString(bad)) << bad;
    EXPECT_FALSE(DateFormatter().dateFromString(""));  // no pattern
}

TEST_F(DateFormatterTest, WallTimeSkippedByTheChangeParsesToNone) {
    const DateFormatter hours = formatter("yyyy-M-dd-HH", "en");
    // On this day Berlin clocks jump from 02:00 to 03:00. Hour 01 at offset 3600 is 00:00 GMT and
    // hour 03 at offset 7200 is 01:00 GMT, so the two are adjacent and hour 02 names no moment.
    EXPECT_EQ(hours.dateFromString("2024-3-31-01"), wallTime(2024, 3, 31, 1, 0, 0, kCentralEurope));
    EXPECT_FALSE(hours.dateFromString("2024-3-31-02"));
    EXPECT_EQ(hours.dateFromString("2024-3-31-03"), wallTime(2024, 3, 31, 3, 0, 0, kCentralEuropeSummer));
    // A repeated hour exists (either occurrence will do for a key).
    const auto repeated = hours.dateFromString("2024-10-27-02");
    ASSERT_TRUE(repeated);
    // Hour 02 occurs at both 00:00 and 01:00 GMT that day, so the check compares the text instead
    // of a particular moment.
    EXPECT_EQ(hours.stringFromDate(*repeated), "2024-10-27-02");

    // The same holds with an explicit calendar, and for a full time.
    DateFormatter seconds = formatter("yyyy-M-dd-HH-mm-ss", "en");
    seconds.setCalendar(Calendar::gregorian());
    EXPECT_FALSE(seconds.dateFromString("2024-3-31-02-30-00"));
    EXPECT_TRUE(seconds.dateFromString("2024-3-31-03-30-00"));
    // Where the zone has no change, the hour exists.
    seconds.setTimeZone(TimeZone::gmt());
    EXPECT_EQ(seconds.dateFromString("2024-3-31-02-30-00"), wallTime(2024, 3, 31, 2, 30, 0));
}

TEST_F(DateFormatterTest, PosixKeysKeepLatinDigitsWhateverTheLocale) {
    // The current locale's own formatter writes its digits (and, for Persian, its calendar's year); the
    // POSIX key stays the same.
    const std::pair<const char*, const char*> cases[] = {
        {"ar", "٢٠٢٤٠٣٠٥"}, {"fa_IR", "۱۴۰۲۱۲۱۵"}, {"th_TH@calendar=buddhist", "25670305"}, {"zh_Hans", "20240305"}};
    // The expected years for the same day differ by calendar: Buddhist is 2024 + 543 = 2567, and
    // Persian is 1402, month 12, day 15.
    for (const auto& [current, display] : cases) {
        // Has to precede the construction of local, which is given no locale and takes the current
        // one.
        env.setLocale(current);
        DateFormatter local;
        local.setDateFormat("yyyyMMdd");
        EXPECT_EQ(local.stringFromDate(kEvening), display) << current;
        DateFormatter key;
        key.setDateFormat("yyyyMMdd");
        // Setting the locale after the pattern leaves the pattern in place; only the digits and
        // calendar used to fill it change.
        key.setLocale(Locale::posix());
        EXPECT_EQ(key.stringFromDate(kEvening), "20240305") << current;
        EXPECT_EQ(key.dateFromString("20240305"), wallTime(2024, 3, 5, 0, 0, 0, kCentralEurope)) << current;
    }
}

struct LocaleFormatCase {
    const char* locale;
    const char* monthDayYear;  // "MMM d, yyyy"
    const char* mediumDate;
    const char* shortTime;
    const char* narrowWeekday;  // "eeeee"
};

class LocaleFormats : public testing::TestWithParam<LocaleFormatCase> {
protected:
    testsupport::ScopedDateEnvironment env{"Europe/Berlin", "en_US"};
};

TEST_P(LocaleFormats, PatternsAndStyles) {
    const auto& c = GetParam();
    // An explicit pattern keeps its field order and punctuation in every locale and only names and
    // digits are localized. The medium style below takes the whole layout from the locale:
    // Simplified Chinese gives "3月 5, 2024" here but "2024年3月5日" there.
    EXPECT_EQ(formatter("MMM d, yyyy", c.locale).stringFromDate(kEvening), c.monthDayYear);
    EXPECT_EQ(formatter("eeeee", c.locale).stringFromDate(kEvening), c.narrowWeekday);

    DateFormatter medium;
    medium.setLocale(Locale(c.locale));
    medium.setDateStyle(DateFormatter::Style::Medium);
    EXPECT_EQ(medium.stringFromDate(kEvening), c.mediumDate);
    EXPECT_EQ(medium.dateFromString(c.mediumDate), wallTime(2024, 3, 5, 0, 0, 0, kCentralEurope));

    DateFormatter time;
    time.setLocale(Locale(c.locale));
    time.setTimeStyle(DateFormatter::Style::Short);
    EXPECT_EQ(time.stringFromDate(kEvening), c.shortTime);
}

INSTANTIATE_TEST_SUITE_P(
    AppLanguages, LocaleFormats,
    testing::Values(LocaleFormatCase{"en", "Mar 5, 2024", "Mar 5, 2024", "7:05\u202fPM", "T"},
                    LocaleFormatCase{"ar", "مارس ٥, ٢٠٢٤", "٠٥\u200f/٠٣\u200f/٢٠٢٤", "٧:٠٥ م", "ث"},
                    LocaleFormatCase{"zh_Hans", "3月 5, 2024", "2024年3月5日", "19:05", "二"},
                    LocaleFormatCase{"zh-Hans", "3月 5, 2024", "2024年3月5日", "19:05", "二"},
                    LocaleFormatCase{"zh_Hant_TW", "3月 5, 2024", "2024年3月5日", "晚上7:05", "二"},
                    LocaleFormatCase{"id-ID", "Mar 5, 2024", "5 Mar 2024", "19.05", "S"},
                    LocaleFormatCase{"de", "März 5, 2024", "05.03.2024", "19:05", "D"}));

TEST_F(DateFormatterTest, StylesAndPatternsReplaceEachOther) {
    DateFormatter f;
    f.setLocale(Locale("en"));
    f.setDateStyle(DateFormatter::Style::Medium);
    EXPECT_EQ(f.dateFormat(), "MMM d, y");
    // Adds to the date style instead of replacing it, so the pattern now joins both parts.
    f.setTimeStyle(DateFormatter::Style::Short);
    EXPECT_EQ(f.dateFormat(), "MMM d, y, h:mm\u202fa");
    f.setLocale(Locale("de"));  // the styles follow the locale
    EXPECT_EQ(f.dateFormat(), "dd.MM.y, HH:mm");
    f.setDateFormat("yyyy");
    EXPECT_EQ(f.stringFromDate(kEvening), "2024");
    f.setDateStyle(DateFormatter::Style::None);
    f.setTimeStyle(DateFormatter::Style::None);
    // With both styles None the pattern is empty, and formatting then gives an empty string, not
    // an error.
    EXPECT_EQ(f.dateFormat(), "");
    EXPECT_EQ(f.stringFromDate(kEvening), "");
}

TEST_F(DateFormatterTest, ZoneAndCalendar) {
    EXPECT_EQ(formatter("HH:mm", "en", "GMT").stringFromDate(kEvening), "18:05");
    // Kolkata is five and a half hours ahead of GMT, so 18:05 becomes 23:35, which also covers
    // offsets that aren't whole hours.
    EXPECT_EQ(formatter("HH:mm", "en", "Asia/Kolkata").stringFromDate(kEvening), "23:35");
    EXPECT_EQ(formatter("yyyy-MM-dd HH:mm:ss", "en", "Etc/GMT").stringFromDate(kEvening), "2024-03-05 18:05:09");
    // The default zone is the system zone when the formatter is made.
    EXPECT_EQ(DateFormatter("HH:mm", Locale("en")).stringFromDate(kEvening), "19:05");

    DateFormatter thai = formatter("yyyy", "th_TH@calendar=buddhist");
    EXPECT_EQ(thai.stringFromDate(kEvening), "2567");
    EXPECT_EQ(thai.calendar().identifier(), "buddhist");
    // An explicit calendar overrides the one named in the locale.
    thai.setCalendar(Calendar::gregorian());
    EXPECT_EQ(thai.stringFromDate(kEvening), "2024");

    // The local weekday number follows the calendar's first weekday (Tuesday: 3rd day from Sunday, 2nd from Monday).
    DateFormatter local = formatter("e", "en_US_POSIX");
    EXPECT_EQ(local.stringFromDate(kEvening), "3");
    Calendar monday = Calendar::gregorian();
    // Weekdays are numbered from Sunday as 1, so 2 makes Monday the first.
    monday.setFirstWeekday(2);
    local.setCalendar(monday);
    EXPECT_EQ(local.stringFromDate(kEvening), "2");
    EXPECT_EQ(local.calendar().firstWeekday(), 2);
}

TEST_F(DateFormatterTest, WeekdayAndMonthNames) {
    // The pattern can be empty because symbol lists are taken from the locale alone.
    const DateFormatter en = formatter("", "en");
    using V = std::vector<std::string>;
    EXPECT_EQ(en.weekdaySymbols(Width::VeryShort, Context::Standalone), (V{"S", "M", "T", "W", "T", "F", "S"}));
    EXPECT_EQ(en.weekdaySymbols(Width::Short, Context::Standalone),
              (V{"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"}));
    EXPECT_EQ(en.weekdaySymbols(Width::Full).front(), "Sunday");
    EXPECT_EQ(en.monthSymbols(Width::Full).size(), 12u);
    EXPECT_EQ(en.monthSymbols(Width::Full).front(), "January");
    EXPECT_EQ(en.monthSymbols(Width::Short).back(), "Dec");

    const DateFormatter de = formatter("", "de");
    // The list starts with Sunday even for German, whose week starts on Monday, so callers must
    // rotate it themselves to show a local week.
    EXPECT_EQ(de.weekdaySymbols(Width::Full),
              (V{"Sonntag", "Montag", "Dienstag", "Mittwoch", "Donnerstag", "Freitag", "Samstag"}));
    EXPECT_EQ(formatter("", "zh_Hans").weekdaySymbols(Width::VeryShort, Context::Standalone),
              (V{"日", "一", "二", "三", "四", "五", "六"}));
    EXPECT_EQ(formatter("", "ar").weekdaySymbols(Width::VeryShort, Context::Standalone).size(), 7u);
    // Russian tells the two contexts apart: a month standing alone is in the nominative, while one
    // inside a date is in the genitive.
    EXPECT_EQ(formatter("", "ru").monthSymbols(Width::Full, Context::Standalone).front(), "январь");
    EXPECT_EQ(formatter("", "ru").monthSymbols(Width::Full, Context::Format).front(), "января");
}

struct TemplateCase {
    const char* templ;
    const char* locale;
    const char* pattern;
};

class FormatFromTemplate : public testing::TestWithParam<TemplateCase> {};

TEST_P(FormatFromTemplate, GivesTheLocalesPattern) {
    const auto& c = GetParam();
    EXPECT_EQ(DateFormatter::dateFormatFromTemplate(c.templ, Locale(c.locale)), c.pattern);
}

// A template names the wanted fields, while the locale decides order, separators and sometimes
// width: "yyyy MMM" becomes "MMM yyyy" in English. The letter j asks for the hour in the locale's
// own clock, giving "h" with a day period in English and "HH" with a quoted literal in German.
INSTANTIATE_TEST_SUITE_P(
    Templates, FormatFromTemplate,
    testing::Values(TemplateCase{"j", "en", "h\u202fa"}, TemplateCase{"j", "de", "HH 'Uhr'"},
                    TemplateCase{"j", "zh_Hans", "H时"}, TemplateCase{"yyyy MMM", "en", "MMM yyyy"},
                    TemplateCase{"yyyy MMM", "zh_Hans", "yyyy年M月"}, TemplateCase{"yyyy MMM", "cs", "LLLL yyyy"},
                    TemplateCase{"yyyy MMM", "fa", "MMM y"}, TemplateCase{"HH mm", "en", "HH:mm"},
                    TemplateCase{"HH mm", "id-ID", "HH.mm"}, TemplateCase{"hh mm aa", "en", "h:mm\u202faa"}));

TEST(DateFormatterClock, TwelveHourLocales) {
    for (const char* twelve : {"en", "en_US", "ar", "zh_Hant_TW", "ko"})
        EXPECT_TRUE(DateFormatter::uses12HourClock(Locale(twelve))) << twelve;
    // Language alone doesn't decide: en_GB differs from en_US, and zh_Hans from zh_Hant_TW. In the
    // last entry the h23 keyword requests hours 0 to 23.
    for (const char* twentyFour : {"en_GB", "de", "zh_Hans", "ja", "fr", "ru", "en_US_POSIX@hours=h23"})
        EXPECT_FALSE(DateFormatter::uses12HourClock(Locale(twentyFour))) << twentyFour;
}

TEST_F(DateFormatterTest, CopiesAreIndependent) {
    DateFormatter a = formatter("yyyy", "en");
    DateFormatter b = a;
    b.setDateFormat("MM");
    EXPECT_EQ(a.stringFromDate(kEvening), "2024");
    EXPECT_EQ(b.stringFromDate(kEvening), "03");
    // Assignment is checked as well as copy construction, over a formatter that has already been
    // used.
    a = b;
    EXPECT_EQ(a.stringFromDate(kEvening), "03");
}

TEST_F(DateFormatterTest, OneFormatterServesSeveralThreads) {
    const DateFormatter shared = formatter("yyyy-MM-dd HH:mm:ss", "en_US_POSIX");
    std::vector<std::thread> threads;
    std::atomic<int> wrong{0};
    for (int t = 0; t < 4; ++t) {
        // The loop variable t is captured by value because it changes while threads run. The rest
        // is captured by reference and outlives the threads, which are joined below.
        threads.emplace_back([&, t] {
            for (int i = 0; i < 300; ++i) {
                // Days stop at 28 so that they exist in every month. The moments also miss
                // Berlin's repeated hour, 00:00 to 01:59 GMT on 27 October: day 27 needs i % 28 ==
                // 26, which makes i % 24 one of 2, 6, 10, 14, 18 or 22. A moment inside that hour
                // could fail the round trip, as two moments share one text.
                const Date d = wallTime(2024, 1 + (t * 3 + i) % 12, 1 + i % 28, i % 24, i % 60, t, 0);
                const std::string text = shared.stringFromDate(d);
                if (shared.dateFromString(text) != d) ++wrong;
            }
        });
    }
    // Joining comes before reading the count, and a std::thread destroyed while still joinable
    // would terminate the program.
    for (auto& th : threads) th.join();
    EXPECT_EQ(wrong.load(), 0);
}
