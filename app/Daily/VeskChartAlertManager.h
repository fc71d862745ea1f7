#pragma once
// VeskChartAlertManager: the shared helper of the body-weight chart and the daily weight entry. It keeps the
// day table of every year the chart has shown: for each calendar day in order its day of the month as two
// digits ("tick") and its local date key "yyyyMMdd" ("IDArray"), built once per year under a lock.
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/foundation/Mutex.h"

struct VeskYearTickTable {
    std::vector<std::string> tick;
    std::vector<std::string> IDArray;
};

class VeskChartAlertManager {
public:
    static VeskChartAlertManager& shareInstance();

    // The year's table (365 or 366 days), built on first ask and kept. A year whose 1 January cannot be
    // formed gets an empty table.
    std::shared_ptr<const VeskYearTickTable> getYearTick(int64_t year);
    // The years built so far, by their decimal text.
    size_t yearTickCount() const;

private:
    VeskChartAlertManager() = default;

    mutable platform::Mutex yearTickMutex_;
    std::map<std::string, std::shared_ptr<const VeskYearTickTable>> yearTick_;
};
