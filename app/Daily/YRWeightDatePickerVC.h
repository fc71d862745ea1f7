#pragma once
// YRWeightDatePickerVC: the day sheet of the daily weight entry. It opens on currentShowDate (today when
// unset): the month row whose short name is that month's, the two-digit day and the year. Its current text
// is "%@ %@,%@" of the month's short name, the day and the year ("Jan 05,2025"). A day after today takes it
// back to currentShowDate.
#include <optional>
#include <string>

#include "app/Setting/Picker/YRDatePickerVC.h"
#include "platform/foundation/Date.h"

class YRWeightDatePickerVC : public YRDatePickerVC {
public:
    std::string className() const override { return "YRWeightDatePickerVC"; }

    std::optional<platform::Date> currentShowDate;

    void showCurrentDate() override;
    void handleCurrentString() override;
};
