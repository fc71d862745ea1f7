#pragma once
// The body-weight sheets: YRWeightPickerVC in tenths (30.0 to 250.0 kg, 61.0 to 550.0 lb; only ".0" on the
// last number row) and YRWeightIntPickerVC in whole numbers (5 to 300 kg, 11 to 661 lb), each beside a unit
// column (row 0 the app language's "kg", row 1 "lbs"). They start at weightValue, else at the weight of
// saveDate's day (today without one), else at 65.0 kg or 143.3 lb. Save stores the unit and, in pounds
// (2.20462262185 a kilogram), the target weight (key "kPickerTargetWeightKey", to a tenth), the weight of
// saveDate, or without a date the profile's weight and today's entry. With the entry alert as delegate only
// the unit goes back to it.
#include <optional>
#include <string>
#include <vector>

#include "app/Setting/Picker/YRMeasurementPickerVC.h"
#include "platform/foundation/Date.h"

class YRWeightPickerVC : public YRMeasurementPickerVC {
public:
    static constexpr double kPoundsPerKilogram = 2.20462262185;
    static constexpr const char* kTargetWeightKey = "kPickerTargetWeightKey";

    YRWeightPickerVC() : YRWeightPickerVC(true) {}
    std::string className() const override { return "YRWeightPickerVC"; }

    std::optional<platform::Date> saveDate;
    std::string weightValue;

    // The weight text of the day's entry: kilograms "%.1f" with the kg text when the user's unit is
    // kilograms, else pounds with "lbs"; empty without an entry.
    static std::string weightWithDate(platform::Date date);
    // Selects the rows for a value in the current unit (held to the rows' range).
    void dealWithPickerSelection(double value);

protected:
    explicit YRWeightPickerVC(bool tenths);

    std::vector<std::string> unitTexts() const override;
    void handleCurrentDataState() override;
    void handleCurrentSelectState() override;
    void numberColumnMoved(int64_t row, int64_t component) override;
    void unitSwitched() override;
    void storeValue() override;
    void layoutAccentLines() override;

private:
    int64_t minimum() const;
    int64_t maximum() const;
    // The value the rows show, in the current unit.
    double shownValue();
    void followRows();

    const bool tenths_;
};

class YRWeightIntPickerVC : public YRWeightPickerVC {
public:
    YRWeightIntPickerVC() : YRWeightPickerVC(false) {}
    std::string className() const override { return "YRWeightIntPickerVC"; }
};
