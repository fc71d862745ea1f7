#include "app/Tool/VeskDate.h"

#include <atomic>
#include <memory>
#include <unordered_map>

#include "app/Tool/RBInternationalHandler.h"
#include "app/Tool/VeskManager.h"
#include "app/data/VeskDataManager.h"
#include "platform/foundation/Clock.h"
#include "platform/foundation/Durations.h"
#include "platform/foundation/Format.h"
#include "platform/foundation/Numbers.h"
#include "platform/foundation/TextSearch.h"
#include "platform/foundation/TimeZone.h"

using platform::Calendar;
using platform::Date;
using platform::DateFormatter;
using platform::Locale;

namespace {

constexpr double kSecondsPerDay = 86400;
// One millisecond: the end of a day, week or month is the last millisecond before the next one begins.
constexpr double kLastMillisecond = 0.001;

std::atomic<int> firstWeekDay{1};

int validWeekday(int64_t weekday) { return weekday >= 1 && weekday <= 7 ? static_cast<int>(weekday) : 1; }

bool isChinese(const std::string& code) { return code.starts_with("zh"); }

// A formatter of one pattern, locale, calendar and time zone, made once per thread: a list formats the same
// few patterns for every row.
const DateFormatter& formatterFor(const std::string& pattern, const Locale& locale, bool gregorian) {
    constexpr size_t kMaxKept = 64;
    thread_local std::unordered_map<std::string, std::unique_ptr<DateFormatter>> kept;
    const platform::TimeZone zone = platform::TimeZone::system();
    std::string key = pattern;
    key.append(1, '\x1f').append(locale.identifier()).append(1, gregorian ? 'g' : '-').append(zone.name());
    auto found = kept.find(key);
    if (found != kept.end()) return *found->second;
    if (kept.size() >= kMaxKept) kept.clear();
    auto formatter = std::make_unique<DateFormatter>(pattern, locale);
    formatter->setTimeZone(zone);
    if (gregorian) formatter->setCalendar(VeskDate::gregorian());
    return *kept.emplace(std::move(key), std::move(formatter)).first->second;
}

std::string format(Date date, const std::string& pattern, const Locale& locale, bool gregorian) {
    return formatterFor(pattern, locale, gregorian).stringFromDate(date);
}

std::optional<Date> parse(std::string_view text, const std::string& pattern, const Locale& locale) {
    DateFormatter formatter(pattern, locale);
    return formatter.dateFromString(text);
}

Date unwrap(std::optional<Date> moved, Date fallback) { return moved.value_or(fallback); }

bool isThisYearDate(Date date) { return VeskDate::year(date) == VeskDate::year(platform::Clock::now()); }

Calendar weekCalendar(int weekday) {
    Calendar calendar = VeskDate::gregorian();
    calendar.setFirstWeekday(weekday);
    return calendar;
}

}  // namespace

// ---- Time stamps and parsing

int64_t VeskDate::nowTimeinterval() { return platform::Clock::nowMs(); }

Date VeskDate::dateWithMSTimestamp(int64_t ms) { return Date{static_cast<double>(ms / 1000)}; }

Date VeskDate::dbInterval2CurrentInterval(double ms) {
    return Date{ms / 1000 + static_cast<double>(platform::TimeZone::system().secondsFromGMT())};
}

std::optional<Date> VeskDate::dateWithString(std::string_view text, const std::string& format) {
    return parse(text, format, mappedAppLanguageLocale());
}

DateFormatter VeskDate::enFormat() {
    DateFormatter formatter;
    formatter.setLocale(Locale("en"));
    return formatter;
}

std::optional<Date> VeskDate::enDateWithString(std::string_view text, const std::string& format) {
    DateFormatter formatter = enFormat();
    formatter.setDateFormat(format);
    return formatter.dateFromString(text);
}

std::string VeskDate::enStringWithFormat(Date date, const std::string& pattern) {
    static const Locale english("en");
    return format(date, pattern, english, false);
}

std::string VeskDate::stringWithFormat(Date date, const std::string& pattern) {
    return format(date, pattern, mappedAppLanguageLocale(), false);
}

std::string VeskDate::keyStringWithFormat(Date date, const std::string& pattern) {
    return format(date, pattern, Locale::posix(), true);
}

std::optional<Date> VeskDate::keyDateWithString(std::string_view text, const std::string& pattern) {
    return parse(text, pattern, Locale::posix());
}

std::string VeskDate::stringWithDate(Date date, const std::string& pattern) {
    return format(date, pattern, appLanguageLocale(), true);
}

std::string VeskDate::stringWithDate(Date date) {
    return format(date, "yyyy-MM-dd HH:mm:ss", Locale::current(), false);
}

std::optional<std::string> VeskDate::GMTdateString(std::optional<Date> date) {
    if (!date) return std::nullopt;
    DateFormatter formatter("yyyy-MM-dd HH:mm:ss", Locale::posix());
    formatter.setTimeZone(*platform::TimeZone::named("Etc/GMT"));
    return formatter.stringFromDate(*date) + " Etc/GMT";
}

std::optional<Date> VeskDate::dateWithZoneDateString(std::string_view text) {
    auto pieces = platform::text::split(text, " ");
    if (pieces.size() != 3) return std::nullopt;
    auto zone = platform::TimeZone::named(pieces[2]);
    if (!zone) return std::nullopt;
    DateFormatter formatter("yyyy-MM-dd HH:mm:ss", Locale::posix());
    formatter.setTimeZone(*zone);
    return formatter.dateFromString(pieces[0] + " " + pieces[1]);
}

// ---- Locales of the app language

Locale VeskDate::appLanguageLocale() { return Locale(RBInternationalHandler::userLanguage()); }

Locale VeskDate::mappedAppLanguageLocale() {
    const std::string code = RBInternationalHandler::userLanguage();
    if (code == "zh-Hans") return Locale("zh_Hans");
    if (code == "zh-Hant") return Locale("zh_Hant_TW");
    return Locale(code);
}

// ---- Building dates

Calendar VeskDate::gregorian() { return Calendar::gregorian(); }

Date VeskDate::GregorianDateWithYear(int64_t year, int64_t month, int64_t day) {
    return unwrap(gregorian().date(year, month, day), Date{});
}

Date VeskDate::dateWithYear(uint64_t year, uint64_t month, uint64_t day) {
    return GregorianDateWithYear(static_cast<int64_t>(year), static_cast<int64_t>(month), static_cast<int64_t>(day));
}

Date VeskDate::GregorianDateWithDate(Date date) { return GregorianDateWithYear(year(date), month(date), day(date)); }

Date VeskDate::NowGregorian() { return GregorianDateWithDate(platform::Clock::now()); }

Date VeskDate::GregorianDateWithHour(int64_t hour, int64_t minute, Date date) {
    Calendar calendar = gregorian();
    auto fields = calendar.components(platform::CalendarUnitYear | platform::CalendarUnitMonth |
                                          platform::CalendarUnitDay | platform::CalendarUnitHour |
                                          platform::CalendarUnitMinute | platform::CalendarUnitSecond,
                                      date);
    fields.hour = hour;
    fields.minute = minute;
    return unwrap(calendar.dateFromComponents(fields), date);
}

std::optional<Date> VeskDate::dateWithHH_MM(std::string_view text) {
    auto parts = platform::text::split(text.empty() ? std::string_view("00:00") : text, ":");
    if (parts.size() != 2) return std::nullopt;
    Calendar calendar = gregorian();
    auto fields = calendar.components(platform::CalendarUnitYear | platform::CalendarUnitMonth |
                                          platform::CalendarUnitDay,
                                      platform::Clock::now());
    fields.hour = platform::numbers::integerValue(parts[0]);
    fields.minute = platform::numbers::integerValue(parts[1]);
    return calendar.dateFromComponents(fields);
}

Date VeskDate::dateStartOfDay(Date date) { return gregorian().startOfDay(date); }

Date VeskDate::dateTomorrow() { return dateWithDaysFromNow(1); }
Date VeskDate::dateYesterday() { return dateWithDaysBeforeNow(1); }

Date VeskDate::dateWithDaysFromNow(uint64_t days) {
    return platform::Clock::now().addingSeconds(static_cast<double>(days) * kSecondsPerDay);
}

Date VeskDate::dateWithDaysBeforeNow(uint64_t days) {
    return platform::Clock::now().addingSeconds(-static_cast<double>(days) * kSecondsPerDay);
}

Date VeskDate::dateStartOfWeek() {
    Calendar calendar = weekCalendar(1);
    const Date now = platform::Clock::now();
    const int64_t sinceStart = (calendar.component(platform::CalendarUnitWeekday, now) - 1 + 7) % 7;
    return calendar.startOfDay(unwrap(calendar.dateByAdding(platform::CalendarUnitDay, -sinceStart, now), now));
}

Date VeskDate::dateEndOfWeek() {
    Calendar calendar = weekCalendar(1);
    const Date now = platform::Clock::now();
    const int64_t sinceStart = (calendar.component(platform::CalendarUnitWeekday, now) - 1 + 7) % 7;
    return calendar.startOfDay(unwrap(calendar.dateByAdding(platform::CalendarUnitDay, 6 - sinceStart, now), now));
}

Calendar VeskDate::currentCalendar() { return Calendar::current(); }

bool VeskDate::isLeapYear(int year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

// ---- Fields of a date

namespace {
int field(const Calendar& calendar, platform::CalendarUnit unit, Date date) {
    return static_cast<int>(calendar.component(unit, date));
}
}  // namespace

int VeskDate::year(Date date) { return field(gregorian(), platform::CalendarUnitYear, date); }
int VeskDate::month(Date date) { return field(gregorian(), platform::CalendarUnitMonth, date); }
int VeskDate::day(Date date) { return field(gregorian(), platform::CalendarUnitDay, date); }
int VeskDate::hour(Date date) { return field(gregorian(), platform::CalendarUnitHour, date); }
int VeskDate::minute(Date date) { return field(gregorian(), platform::CalendarUnitMinute, date); }
int VeskDate::second(Date date) { return field(gregorian(), platform::CalendarUnitSecond, date); }
int VeskDate::nthWeekday(Date date) { return field(currentCalendar(), platform::CalendarUnitWeekdayOrdinal, date); }
int VeskDate::week(Date date) { return field(currentCalendar(), platform::CalendarUnitWeekOfYear, date); }
int VeskDate::weekday(Date date) { return field(gregorian(), platform::CalendarUnitWeekday, date); }

int VeskDate::dayIndexInYear(Date date) {
    return static_cast<int>(getDaysSinceDate(date, GregorianDateWithYear(year(date), 1, 1))) + 1;
}

int VeskDate::numDaysInMonth(Date date) { return static_cast<int>(gregorian().daysInMonth(date)); }

int VeskDate::numDaysInYear(Date date) { return isLeapYear(year(date)) ? 366 : 365; }

int VeskDate::firstWeekDayInMonth(Date date) { return weekday(GregorianDateWithYear(year(date), month(date), 1)); }

std::optional<Date> VeskDate::firstDayOfWeek(Date date) {
    return firstDayOfWeek(date, weekCalendarWithFirstWeekday(VeskDataManager::getFirstDayOfWeek()));
}

Calendar VeskDate::weekCalendarWithFirstWeekday(int64_t weekday) { return weekCalendar(validWeekday(weekday)); }

std::optional<Date> VeskDate::firstDayOfWeek(Date date, const Calendar& calendar) {
    auto week = calendar.dateInterval(platform::CalendarUnitWeekOfMonth, date);
    if (!week) return std::nullopt;
    return week->start;
}

std::string VeskDate::hhmm(Date date) {
    return platform::format("%02ld:%02ld", {int64_t{hour(date)}, int64_t{minute(date)}});
}

// ---- Comparisons and moves

bool VeskDate::isEqualToDateIgnoringTime(Date date, Date other) {
    return gregorian().isDate(date, other, platform::CalendarUnitDay);
}

bool VeskDate::isEqualToMonthTime(Date date, Date other) {
    return gregorian().isDate(date, other, platform::CalendarUnitMonth);
}

bool VeskDate::isSameMonthAsDate(Date date, Date other) {
    return currentCalendar().isDate(date, other, platform::CalendarUnitMonth);
}

bool VeskDate::isToday(Date date) { return isEqualToDateIgnoringTime(date, platform::Clock::now()); }
bool VeskDate::isTomorrow(Date date) { return isEqualToDateIgnoringTime(date, dateTomorrow()); }
bool VeskDate::isYesterday(Date date) { return isEqualToDateIgnoringTime(date, dateYesterday()); }
bool VeskDate::isTodayMonth(Date date) { return isEqualToMonthTime(date, platform::Clock::now()); }
bool VeskDate::isThisMonth(Date date) { return isSameMonthAsDate(date, platform::Clock::now()); }

int64_t VeskDate::getDaysSinceDate(Date date, Date other) {
    Calendar calendar = gregorian();
    const double seconds = calendar.startOfDay(date).secondsSince(calendar.startOfDay(other));
    return platform::numbers::roundToInteger(seconds / kSecondsPerDay);
}

Date VeskDate::offsetMonth(Date date, int months) {
    return unwrap(gregorian().dateByAdding(platform::CalendarUnitMonth, months, date), date);
}

Date VeskDate::offsetDay(Date date, int days) {
    return unwrap(gregorian().dateByAdding(platform::CalendarUnitDay, days, date), date);
}

Date VeskDate::offsetHours(Date date, int hours) {
    return unwrap(gregorian().dateByAdding(platform::CalendarUnitHour, hours, date), date);
}

Date VeskDate::dateByAddingMinutes(Date date, int64_t minutes) {
    return date.addingSeconds(static_cast<double>(minutes) * 60);
}

int VeskDate::nearestHour() {
    return field(currentCalendar(), platform::CalendarUnitHour, platform::Clock::now().addingSeconds(30 * 60));
}

// ---- Display texts

std::string VeskDate::getCommonFormatMD() {
    return isChinese(RBInternationalHandler::userLanguage()) ? "MMM d日" : "MMM d";
}

std::string VeskDate::getFormatDateMD() { return getCommonFormatMD(); }

std::string VeskDate::getFormatDateYMD(Date date) {
    if (isThisYearDate(date)) return stringWithDate(date, getCommonFormatMD());
    return stringWithDate(date, isChinese(RBInternationalHandler::userLanguage()) ? "yyyy.M.d" : "d MMM yyyy");
}

std::string VeskDate::getEnFormatDateYMD(Date date) {
    const bool zh = isChinese(RBInternationalHandler::userLanguage());
    if (isThisYearDate(date)) return stringWithDate(date, zh ? "MMM d日" : "MMM d");
    return stringWithDate(date, zh ? "yyyy MMM d日" : "d MMM yyyy");
}

std::string VeskDate::getYMDFormatDate(Date date) {
    const std::string code = RBInternationalHandler::userLanguage();
    const bool thisYear = isThisYearDate(date);
    if (isChinese(code)) return stringWithDate(date, thisYear ? "MMM d日" : "yyyy MMM d");
    if (code == "de") return stringWithDate(date, thisYear ? "dd.MMM" : "yyyy dd.MMM");
    return stringWithDate(date, thisYear ? "MMM dd" : "yyyy MMM dd");
}

std::string VeskDate::getMonthDayText(Date date) {
    if (!isThisYearDate(date)) return stringWithDate(date, "yyyy MMMM");
    return stringWithDate(date, isChinese(RBInternationalHandler::userLanguage()) ? "M月 d日" : "MMMM d");
}

std::string VeskDate::getFormatDateYM(Date date) {
    if (isThisYearDate(date)) return stringWithDate(date, "MMMM");
    const std::string code = RBInternationalHandler::userLanguage();
    const char* templ = code.starts_with("cs") ? "MMM yyyy" : code.starts_with("fa") ? "yyyy MM" : "yyyy MMM";
    return stringWithDate(date, DateFormatter::dateFormatFromTemplate(templ, appLanguageLocale()));
}

std::string VeskDate::getFormatDateSimpleMD(Date date) {
    return stringWithDate(date, isChinese(RBInternationalHandler::userLanguage()) ? "M.d" : "d MMM");
}

std::string VeskDate::getWeek(Date date) {
    DateFormatter formatter("", appLanguageLocale());
    formatter.setCalendar(gregorian());
    auto symbols = formatter.weekdaySymbols(DateFormatter::SymbolWidth::Short);
    const size_t index = static_cast<size_t>(weekday(date) - 1);
    return index < symbols.size() ? symbols[index] : std::string();
}

std::string VeskDate::getFormatDateWYMD(Date date) {
    return platform::format("%@,%@", {getWeek(date), getFormatDateYMD(date)});
}

std::string VeskDate::getFormatDateHM(Date date) {
    const std::string code = RBInternationalHandler::userLanguage();
    const bool twelveHour = VeskManager::isSystem12Hour();
    const char* templ = twelveHour ? "hh mm aa" : "HH mm";
    if (code.starts_with("de") || code.ends_with("mk")) templ = twelveHour ? "KK:mm" : "kk:mm";
    const Locale locale = code.ends_with("sr") ? Locale("en") : appLanguageLocale();
    return stringWithDate(date, DateFormatter::dateFormatFromTemplate(templ, locale));
}

std::string VeskDate::getFormatDateYMDHM(Date date) {
    return platform::format("%@ %@", {getEnFormatDateYMD(date), getFormatDateHM(date)});
}

// ---- Durations

std::string VeskDate::hourStringWithSecond(int64_t seconds) { return platform::durations::hoursMinutesSecondsText(seconds); }

std::string VeskDate::minStringWithSecond(int64_t seconds) { return platform::durations::minutesSecondsText(seconds); }

// ---- Week and day bounds

void VeskDate::setFirstWeekDayNum(int64_t weekday) { firstWeekDay.store(validWeekday(weekday)); }

int VeskDate::firstWeekDayNum() { return firstWeekDay.load(); }

Date VeskDate::startDateOfWeek(Date date) { return weekCalendar(firstWeekDayNum()).startOfWeek(date); }

Date VeskDate::endDateOfWeek(Date date) {
    Calendar calendar = weekCalendar(firstWeekDayNum());
    const Date start = calendar.startOfWeek(date);
    return unwrap(calendar.dateByAdding(platform::CalendarUnitDay, 7, start), start).addingSeconds(-kLastMillisecond);
}

bool VeskDate::isThisWeek(Date date) {
    const Date now = platform::Clock::now();
    return date >= startDateOfWeek(now) && date <= endDateOfWeek(now);
}

Date VeskDate::startDateOfMonth(Date date) { return gregorian().startOfMonth(date); }

Date VeskDate::endDateOfMonth(Date date) {
    Calendar calendar = gregorian();
    const Date start = calendar.startOfMonth(date);
    return unwrap(calendar.dateByAdding(platform::CalendarUnitMonth, 1, start), start).addingSeconds(-kLastMillisecond);
}

Date VeskDate::dateAtStartOfDay(Date date) { return gregorian().startOfDay(date); }

Date VeskDate::dateAtEndOfDay(Date date) {
    Calendar calendar = gregorian();
    const Date start = calendar.startOfDay(date);
    return unwrap(calendar.dateByAdding(platform::CalendarUnitDay, 1, start), start).addingSeconds(-kLastMillisecond);
}

Date VeskDate::dateByAddingDays(Date date, int64_t days) { return dateByAddingDays(date, days, gregorian()); }

Date VeskDate::dateByAddingDays(Date date, int64_t days, const Calendar& calendar) {
    return unwrap(calendar.dateByAdding(platform::CalendarUnitDay, days, date), date);
}

bool VeskDate::isThisYear(Date date) { return isThisYearDate(date); }

bool VeskDate::isEarlierThanDate(Date date, Date other) { return date < other; }
