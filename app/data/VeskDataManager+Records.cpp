// Workout records grouped by the day they started.
#include "app/Tool/VeskDayNumbers.h"
#include "app/data/VeskDataManager.h"
#include "platform/foundation/Calendar.h"
#include "platform/foundation/DateFormatter.h"

namespace {

// The start of a record as a date, in whole seconds.
platform::Date startDate(const VeskWorkoutRecordModel& record) {
    // Integer division drops the milliseconds: 1700000000999 gives 1700000000 seconds.
    return platform::Date{static_cast<double>(record.startTime / 1000)};
}

}  // namespace

// The map runs from the oldest day to the newest, but within a day the newest start comes first,
// since records are appended in the search's descending order.
std::map<std::string, std::vector<VeskWorkoutRecordModel>> VeskDataManager::searchAllWorkoutDay() {
    std::map<std::string, std::vector<VeskWorkoutRecordModel>> days;
    auto records = sharedInstance().globalHelper().search<VeskWorkoutRecordModel>("isDeleted = 0", "startTime DESC");
    platform::DateFormatter formatter("yyyyMMdd", platform::Locale::posix());
    // A fixed calendar and locale keep the keys' digits independent of the device's regional
    // settings.
    formatter.setCalendar(platform::Calendar::gregorian());
    formatter.setTimeZone(platform::TimeZone::system());
    for (auto& record : records) {
        days[formatter.stringFromDate(startDate(record))].push_back(std::move(record));
    }
    return days;
}

// Reads the start times alone, without building records, and returns the days oldest first.
std::vector<std::string> VeskDataManager::searchAllWorkoutDayKeys() {
    std::vector<int64_t> days;
    const auto zone = platform::TimeZone::system();
    sharedInstance().globalHelper().select<VeskWorkoutRecordModel>(
        "SELECT startTime FROM workout_record WHERE isDeleted = 0 ORDER BY startTime", {},
        [&](const platform::Database::Row& row) {
            const int64_t day = VeskDayNumbers::localDayNumber(row.integer(0) / 1000, zone);
            // Ascending starts put a day's records side by side, so comparing with the last day
            // drops repeats: 5, 5, 6 leaves 5, 6.
            if (days.empty() || days.back() != day) days.push_back(day);
        });
    std::vector<std::string> keys;
    keys.reserve(days.size());
    for (int64_t day : days) keys.push_back(VeskDayNumbers::dayKey(day));
    return keys;
}

// Filters all not-deleted records in memory; the result follows timeStamp descending, not
// startTime.
std::vector<VeskWorkoutRecordModel> VeskDataManager::workoutRecordsWithDate(platform::Date date) {
    auto records = sharedInstance().globalHelper().search<VeskWorkoutRecordModel>("isDeleted = 0", "timeStamp desc");
    platform::Calendar calendar = platform::Calendar::gregorian();
    std::vector<VeskWorkoutRecordModel> sameDay;
    for (auto& record : records) {
        // Compares calendar days, not elapsed time: 23:50 and 00:10 do not match.
        if (calendar.isDate(startDate(record), date, platform::CalendarUnitDay)) sameDay.push_back(std::move(record));
    }
    return sameDay;
}
