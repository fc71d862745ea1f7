/*
 * Builds and caches, by year, the day labels and date keys that the chart reads. A lookup takes
 * the lock briefly, the table is built with the lock released, and a second short lock stores it.
 * The returned tables are shared and const, so a caller may keep one without holding the lock.
 */
#include "app/Daily/VeskChartAlertManager.h"

#include <mutex>

#include "app/Tool/VeskDate.h"
#include "platform/foundation/Calendar.h"
#include "platform/foundation/DateFormatter.h"
#include "platform/foundation/Format.h"

VeskChartAlertManager& VeskChartAlertManager::shareInstance() {
    // Made once and never released; owned by a shared pointer, so that the entry's sheets hold it weakly.
    static auto* manager = new std::shared_ptr<VeskChartAlertManager>(new VeskChartAlertManager());
    return **manager;
}

size_t VeskChartAlertManager::yearTickCount() const {
    std::lock_guard lock(yearTickMutex_);
    return yearTick_.size();
}

std::shared_ptr<const VeskYearTickTable> VeskChartAlertManager::getYearTick(int64_t year) {
    const std::string key = std::to_string(year);
    {
        std::lock_guard lock(yearTickMutex_);
        if (auto found = yearTick_.find(key); found != yearTick_.end()) return found->second;
    }
    // Building outside the lock lets other years be read meanwhile. Two threads may build the same
    // year at once.
    auto table = std::make_shared<VeskYearTickTable>();
    platform::DateFormatter reader("yyyy-MM-dd", platform::Locale("en_US_POSIX"));
    // A year outside 1 to 9999 leaves the start empty, and the empty table is cached too.
    const auto start = year >= 1 && year <= 9999
                           ? reader.dateFromString(platform::formatRuntime("%@-01-01", {platform::format("%04ld", {year})}))
                           : std::nullopt;
    if (start) {
        // 2024 and 2000 give 366 days, 1900 and 2023 give 365.
        const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
        const int days = leap ? 366 : 365;
        auto calendar = platform::Calendar::current();
        table->tick.reserve(days);
        table->IDArray.reserve(days);
        for (int i = 0; i < days; ++i) {
            const auto day = VeskDate::offsetDay(*start, i);
            const auto parts = calendar.components(platform::CalendarUnitYear | platform::CalendarUnitMonth |
                                                       platform::CalendarUnitDay,
                                                   day);
            // 5 March 2024 gives the tick "05" and the key "20240305".
            table->tick.push_back(platform::format("%02ld", {parts.day.value_or(0)}));
            table->IDArray.push_back(platform::format(
                "%04ld%02ld%02ld", {parts.year.value_or(0), parts.month.value_or(0), parts.day.value_or(0)}));
        }
    }
    std::lock_guard lock(yearTickMutex_);
    // emplace keeps an entry that is already there, so threads that built the same year all return
    // the first stored table.
    return yearTick_.emplace(key, std::move(table)).first->second;
}
