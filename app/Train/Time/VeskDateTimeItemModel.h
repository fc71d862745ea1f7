#pragma once
// VeskDateTimeItemModel: one row of the date and time wheels: the text shown and, on a day row, the day.
#include <optional>
#include <string>

#include "platform/foundation/Date.h"

struct VeskDateTimeItemModel {
    std::string showText;
    std::optional<platform::Date> date;
};
