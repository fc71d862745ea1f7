#include "app/Daily/VeskChartRecordModel.h"

#include "platform/foundation/Format.h"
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
    xShow_ = platform::format("%zd-%zd", {numberAt(xValue_, 4, 2), numberAt(xValue_, 6, 2)});
}
