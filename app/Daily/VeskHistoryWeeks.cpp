/*
 * Sorts workout records into weeks and words each week's header. groupByWeek works on plain day
 * numbers and returns the weeks newest first; HeaderTextMaker then turns one such week into
 * display texts through the date helpers. The first weekday passed to groupByWeek must match the
 * one those helpers hold, or a header would name a range other than the days grouped under it.
 */
#include "app/Daily/VeskHistoryWeeks.h"

#include <algorithm>
#include <map>

#include "app/Tool/VeskDate.h"
#include "app/Tool/VeskDayNumbers.h"
#include "app/Tool/VeskLocalizedText.h"
#include "platform/foundation/TimeZone.h"

namespace VeskHistoryWeeks {

std::vector<Week> groupByWeek(std::vector<VeskWorkoutRecordModel> records, int64_t firstWeekday) {
    const auto zone = platform::TimeZone::system();
    // Keyed by the week's first day number, which orders like its "yyyyMMdd" key.
    std::map<int64_t, Week, std::greater<>> weeks;
    for (auto& record : records) {
        // startTime is in milliseconds, while the day number is counted from seconds.
        const int64_t day = VeskDayNumbers::localDayNumber(record.startTime / 1000, zone);
        weeks[VeskDayNumbers::weekStartDayNumber(day, firstWeekday)].push_back(std::move(record));
    }
    std::vector<Week> out;
    out.reserve(weeks.size());
    for (auto& [start, week] : weeks) out.push_back(std::move(week));
    return out;
}

namespace {
platform::DateFormatter formatter(const std::string& pattern) {
    platform::DateFormatter f(pattern, VeskDate::appLanguageLocale());
    f.setCalendar(VeskDate::gregorian());
    return f;
}
}  // namespace

HeaderTextMaker::HeaderTextMaker()
    : thisYear_(formatter("MMM d")),
      otherYear_(formatter("d MMM yyyy")),
      year_(formatter("yyyy")),
      workout_(localizedText("workout")),
      workouts_(localizedText("workouts")) {}

std::optional<HeaderTexts> HeaderTextMaker::textsFor(const Week& week) const {
    if (week.empty()) return std::nullopt;
    const auto start = VeskDate::dateWithMSTimestamp(week.front().startTime);
    const auto s = VeskDate::startDateOfWeek(start);
    const auto e = VeskDate::endDateOfWeek(start);
    // The week's first day picks the pattern for both ends: seen in 2025, the week from 28 Dec
    // 2025 to 3 Jan 2026 reads "Dec 28 - Jan 3", without years.
    const auto& f = VeskDate::isThisYear(s) ? thisYear_ : otherYear_;
    HeaderTexts texts;
    texts.week = f.stringFromDate(s) + " - " + f.stringFromDate(e);
    texts.year = year_.stringFromDate(s);
    texts.count = static_cast<int64_t>(week.size());
    texts.unit = texts.count < 2 ? workout_ : workouts_;
    return texts;
}

}  // namespace VeskHistoryWeeks
