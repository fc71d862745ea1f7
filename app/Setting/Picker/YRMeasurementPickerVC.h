#pragma once
// The unit rules the height and weight sheets share. The last column holds the units: row 0 metric (kg,
// cm), row 1 imperial (lbs, ft). The starting unit row is the entry alert's unit when it is the delegate,
// else 1 − the user's weight unit. A move of the unit column to another row rebuilds the number columns for
// that unit and converts the value; any move of it posts "kHealthUnitUpdateNotification" from a block on the
// main queue, and nothing is stored until save. Save hands the unit row to the entry alert, or stores the
// weight unit (row 0 kilograms, row 1 pounds) and then the value.
//
// currentString follows the rows the wheel shows when the sheet opens and after a unit switch, so that a
// save without a movement stores what the person sees; a value outside the rows is held to the nearest row.
#include <cstdint>
#include <string>

#include "app/Setting/Picker/YRBasePickerVC.h"

inline constexpr const char* kHealthUnitUpdateNotification = "kHealthUnitUpdateNotification";

class YRMeasurementPickerVC : public YRBasePickerVC {
public:
    std::string className() const override { return "YRMeasurementPickerVC"; }

    int64_t currentUnit = 0;
    int64_t currentUnitSelect = 0;

    void viewDidLoad() override;
    void ensureAction() override;
    void didSelectRow(platform::PickerView& pickerView, int64_t row, int64_t component) override;

protected:
    int64_t unitComponent() const { return static_cast<int64_t>(dataArray().size()) - 1; }
    // The unit texts, lower-cased: "cm" and "ft" for heights, the app language's "kg" and "lbs" for weights.
    virtual std::vector<std::string> unitTexts() const = 0;
    // Builds the number columns for currentUnitSelect (and the unit column).
    virtual void handleCurrentDataState() = 0;
    // Selects the starting rows and sets currentString.
    virtual void handleCurrentSelectState() = 0;
    // A number column moved: currentString from the rows shown.
    virtual void numberColumnMoved(int64_t row, int64_t component) = 0;
    // The unit column moved to another row: rebuild and convert (currentString still holds the old value).
    virtual void unitSwitched() = 0;
    // Stores the value (the unit is stored already).
    virtual void storeValue() = 0;
    // The selected row of a column, 0 when none.
    int64_t selected(int64_t component);
    const std::string& rowText(int64_t component, int64_t row) const;
    // The row whose text is exactly `text`, or none.
    std::optional<int64_t> rowOf(int64_t component, const std::string& text) const;

    // The starting unit row.
    int64_t startingUnitRow() const;
    // "from" … "to", and ".0" … ".9".
    static std::vector<std::string> numberRows(int64_t from, int64_t to);
    static std::vector<std::string> tenthRows();

private:
    void saveCurrentDateIfNeed() override;
};
