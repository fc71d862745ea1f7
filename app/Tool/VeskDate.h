#pragma once
// The app's date arithmetic and date texts, in one place.
//
// Three rules hold throughout: time stamps are whole milliseconds since 1970; calendar arithmetic is
// Gregorian whatever calendar the user chose, in the system time zone; display texts follow the app language
// ("userLanguage", read on every call), not the system language. Texts that are read back by the program
// (day keys, sort keys, years) are written with the POSIX locale, so they keep Latin digits in every language.
//
// Operations on a date take the date as their first argument. Every helper builds the calendar or formatter
// it needs per call and may be called from any thread. The week helpers of the history and report screens
// (startDateOfWeek …) share one process-wide first weekday, set with setFirstWeekDayNum and safe to set and
// read from any thread.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/foundation/Calendar.h"
#include "platform/foundation/Date.h"
#include "platform/foundation/DateFormatter.h"
#include "platform/foundation/Locale.h"

class VeskDate {
public:
    // ---- Time stamps and parsing
    // Now × 1000, truncated toward zero.
    static int64_t nowTimeinterval();
    // The date at ms / 1000 in integer arithmetic: the milliseconds are dropped.
    static platform::Date dateWithMSTimestamp(int64_t ms);
    // A UTC time stamp in milliseconds shown as local wall-clock time: ms / 1000 plus the system zone's offset.
    static platform::Date dbInterval2CurrentInterval(double ms);
    // Parses with a new formatter in the mapped app-language locale; none when the text does not match.
    static std::optional<platform::Date> dateWithString(std::string_view text, const std::string& format);
    // A new formatter in the English locale ("en").
    static platform::DateFormatter enFormat();
    static std::optional<platform::Date> enDateWithString(std::string_view text, const std::string& format);
    // Texts that must not change with the language (picker rows, chart keys).
    static std::string enStringWithFormat(platform::Date date, const std::string& format);
    // The date in the mapped app-language locale.
    static std::string stringWithFormat(platform::Date date, const std::string& format);
    // A text that the program reads back (day and sort keys): the POSIX locale, the Gregorian calendar, the
    // system zone.
    static std::string keyStringWithFormat(platform::Date date, const std::string& format);
    static std::optional<platform::Date> keyDateWithString(std::string_view text, const std::string& format);
    // The date in a Gregorian calendar and the app-language locale.
    static std::string stringWithDate(platform::Date date, const std::string& format);
    // "yyyy-MM-dd HH:mm:ss" in the system locale and zone.
    static std::string stringWithDate(platform::Date date);
    // "yyyy-MM-dd HH:mm:ss Etc/GMT" in GMT; none for none.
    static std::optional<std::string> GMTdateString(std::optional<platform::Date> date);
    // "yyyy-MM-dd HH:mm:ss <zone name>"; none unless there are exactly three blank-separated pieces and the
    // third names a zone.
    static std::optional<platform::Date> dateWithZoneDateString(std::string_view text);

    // ---- Locales of the app language
    // The stored code as it is ("id-ID" stays "id-ID").
    static platform::Locale appLanguageLocale();
    // "zh-Hans" → "zh_Hans", "zh-Hant" → "zh_Hant_TW", every other code as stored.
    static platform::Locale mappedAppLanguageLocale();

    // ---- Building dates
    // 00:00 of that Gregorian day (fields out of range roll over).
    static platform::Date GregorianDateWithYear(int64_t year, int64_t month, int64_t day);
    static platform::Date dateWithYear(uint64_t year, uint64_t month, uint64_t day);
    static platform::Date GregorianDateWithDate(platform::Date date);
    // Today 00:00.
    static platform::Date NowGregorian();
    // The date with hour and minute replaced, the seconds kept.
    static platform::Date GregorianDateWithHour(int64_t hour, int64_t minute, platform::Date date);
    // Today at "HH:MM" ("" counts as "00:00"); none unless the text splits into two parts at ':'.
    static std::optional<platform::Date> dateWithHH_MM(std::string_view text);
    static platform::Date dateStartOfDay(platform::Date date);
    // Now ± 86400 seconds.
    static platform::Date dateTomorrow();
    static platform::Date dateYesterday();
    static platform::Date dateWithDaysFromNow(uint64_t days);
    static platform::Date dateWithDaysBeforeNow(uint64_t days);
    // 00:00 of Sunday and of Saturday of the current week, whatever the user's first day of the week.
    static platform::Date dateStartOfWeek();
    static platform::Date dateEndOfWeek();
    // The device calendar, following later changes of the system calendar, locale and zone.
    static platform::Calendar currentCalendar();
    // A year of 366 days: divisible by 4 and not by 100, or by 400.
    static bool isLeapYear(int year);

    // ---- Fields of a date (Gregorian unless marked)
    static int year(platform::Date date);
    static int month(platform::Date date);
    static int day(platform::Date date);
    static int hour(platform::Date date);
    static int minute(platform::Date date);
    static int second(platform::Date date);
    // Weekday ordinal within the month (device calendar).
    static int nthWeekday(platform::Date date);
    // Week of the year (device calendar).
    static int week(platform::Date date);
    // 1 Sunday … 7 Saturday.
    static int weekday(platform::Date date);
    static int dayIndexInYear(platform::Date date);
    static int numDaysInMonth(platform::Date date);
    static int numDaysInYear(platform::Date date);
    // Position (1 … 7, Sunday first) of the 1st of the month within its week.
    static int firstWeekDayInMonth(platform::Date date);
    // 00:00 of the most recent day, on or before the date, that is the user's first day of the week
    // (VeskDataManager::getFirstDayOfWeek); none when the week cannot be computed.
    static std::optional<platform::Date> firstDayOfWeek(platform::Date date);
    // The same for many dates: the calendar of weekCalendarWithFirstWeekday (the first weekday read once),
    // reused for every date, gives the results of firstDayOfWeek.
    static platform::Calendar weekCalendarWithFirstWeekday(int64_t weekday);
    static std::optional<platform::Date> firstDayOfWeek(platform::Date date, const platform::Calendar& weekCalendar);
    static std::string hhmm(platform::Date date);

    // ---- Comparisons and moves
    static bool isEqualToDateIgnoringTime(platform::Date date, platform::Date other);
    static bool isEqualToMonthTime(platform::Date date, platform::Date other);
    // Same month and year in the device calendar.
    static bool isSameMonthAsDate(platform::Date date, platform::Date other);
    static bool isToday(platform::Date date);
    static bool isTomorrow(platform::Date date);
    static bool isYesterday(platform::Date date);
    static bool isTodayMonth(platform::Date date);
    static bool isThisMonth(platform::Date date);
    // Whole days from other to date (negative when other is later): the difference of both days' starts,
    // rounded, so a day made 23 or 25 hours long by a clock change still counts as one.
    static int64_t getDaysSinceDate(platform::Date date, platform::Date other);
    // Calendar moves: a month added to 31 January gives the end of February.
    static platform::Date offsetMonth(platform::Date date, int months);
    static platform::Date offsetDay(platform::Date date, int days);
    static platform::Date offsetHours(platform::Date date, int hours);
    static platform::Date dateByAddingMinutes(platform::Date date, int64_t minutes);
    // The hour of now plus 30 minutes.
    static int nearestHour();

    // ---- Display texts (app language)
    static std::string getFormatDateYMD(platform::Date date);
    // The format of a day in the current year, not a date text.
    static std::string getCommonFormatMD();
    static std::string getFormatDateMD();
    static std::string getEnFormatDateYMD(platform::Date date);
    static std::string getYMDFormatDate(platform::Date date);
    static std::string getMonthDayText(platform::Date date);
    static std::string getFormatDateYM(platform::Date date);
    static std::string getFormatDateSimpleMD(platform::Date date);
    // The short weekday name.
    static std::string getWeek(platform::Date date);
    static std::string getFormatDateWYMD(platform::Date date);
    static std::string getFormatDateHM(platform::Date date);
    static std::string getFormatDateYMDHM(platform::Date date);

    // ---- Durations in whole seconds, shared by the logger, the finish page and the history
    // "MM:SS" under an hour, "HH:MM:SS" from an hour on; "00:00" for 0.
    static std::string hourStringWithSecond(int64_t seconds);
    // "MM:SS", the minutes unbounded.
    static std::string minStringWithSecond(int64_t seconds);

    // ---- Week and day bounds of the history and report screens: Gregorian, system zone, and the one
    // process-wide first weekday (1 Sunday … 7 Saturday; other values read as 1).
    static void setFirstWeekDayNum(int64_t weekday);
    static int firstWeekDayNum();
    // 00:00 of the first day of the week that holds the date.
    static platform::Date startDateOfWeek(platform::Date date);
    // The last millisecond of that week (its seventh day included).
    static platform::Date endDateOfWeek(platform::Date date);
    static bool isThisWeek(platform::Date date);
    static platform::Date startDateOfMonth(platform::Date date);
    // The last millisecond of the month.
    static platform::Date endDateOfMonth(platform::Date date);
    static platform::Date dateAtStartOfDay(platform::Date date);
    // The last millisecond of the day.
    static platform::Date dateAtEndOfDay(platform::Date date);
    // Calendar days: a midnight stays a midnight across a clock change.
    static platform::Date dateByAddingDays(platform::Date date, int64_t days);
    // The same with a Gregorian calendar of the caller's (any first weekday), reused across calls.
    static platform::Date dateByAddingDays(platform::Date date, int64_t days, const platform::Calendar& calendar);
    static bool isThisYear(platform::Date date);
    static bool isEarlierThanDate(platform::Date date, platform::Date other);

    // A Gregorian calendar in the system zone, as the helpers above use it.
    static platform::Calendar gregorian();
};
