#pragma once
// One day of the this-week strip: the day, and whether a stored workout started on it (local calendar day).
#include <optional>

#include "platform/foundation/Date.h"

struct VeskReportWeekDayDataModel {
    std::optional<platform::Date> date;
    bool isRecordExsit = false;
};
