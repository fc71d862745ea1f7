#pragma once
// The weeks of the workout history: the records grouped by the week of their start time under the user's
// first day of the week, and the texts of a week's header.
//
// A week is keyed by the "yyyyMMdd" of its first day (Latin digits); weeks come newest first, and the
// records inside a week keep the order they were given in (the store's newest time stamp first), so a
// record's week follows its start time and its place in the week its time stamp. Days are counted as
// numbers in the system zone (VeskDayNumbers): no calendar or formatter call per record.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "app/data/VeskWorkoutRecordModel.h"
#include "platform/foundation/DateFormatter.h"

namespace VeskHistoryWeeks {

using Week = std::vector<VeskWorkoutRecordModel>;

// The records' weeks, newest first; firstWeekday 1 Sunday … 7 Saturday.
std::vector<Week> groupByWeek(std::vector<VeskWorkoutRecordModel> records, int64_t firstWeekday);

struct HeaderTexts {
    // "Mar 3 - Mar 9" in the current year, else "30 Dec 2024 - 5 Jan 2025".
    std::string week;
    // The year of the week's first day.
    std::string year;
    int64_t count = 0;
    // The text of "workout" below two, else of "workouts".
    std::string unit;
};

// The header texts of weeks, with its formatters made once (per refresh of the list) in the app language.
class HeaderTextMaker {
public:
    HeaderTextMaker();
    // From the week's first record (the newest) and the week's size; none for an empty week. Uses the first
    // weekday the week helpers were last given (VeskDate::setFirstWeekDayNum).
    std::optional<HeaderTexts> textsFor(const Week& week) const;

private:
    platform::DateFormatter thisYear_;
    platform::DateFormatter otherYear_;
    platform::DateFormatter year_;
    std::string workout_;
    std::string workouts_;
};

}  // namespace VeskHistoryWeeks
