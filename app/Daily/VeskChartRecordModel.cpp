#include "app/Daily/VeskChartRecordModel.h"

#include <cstdio>

#include "platform/foundation/Numbers.h"

namespace {

// The integer value of the characters [from, from + length) of the text, 0 where the text is shorter.
int64_t numberAt(const std::string& text, size_t from, size_t length) {
    return from < text.size() ? platform::numbers::integerValue(text.substr(from, length)) : 0;
}

}  // namespace

void VeskChartRecordModel::setYValue(float value) {
    yValue_ = value;
    yShow_ = static_cast<int64_t>(platform::numbers::roundHalfAwayFromZero(value));
}

void VeskChartRecordModel::setXValue(std::string day) {
    xValue_ = std::move(day);
    char text[48];
    std::snprintf(text, sizeof text, "%lld-%lld", static_cast<long long>(numberAt(xValue_, 4, 2)),
                  static_cast<long long>(numberAt(xValue_, 6, 2)));
    xShow_ = text;
}
