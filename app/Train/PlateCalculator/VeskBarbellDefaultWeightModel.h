#pragma once
// The plate calculator's remembered bar, in pounds whatever the user's unit: the factory bar it was created
// with and the bar last entered. Kept in the user defaults under kDefaultsKey as a dictionary of two numbers.
#include <optional>
#include <string>

#include "platform/foundation/FieldTable.h"

class VeskBarbellDefaultWeightModel {
public:
    static constexpr const char* kDefaultsKey = "PlateBarWeightModel";
    static constexpr double kFactoryWeight = 45;

    // The factory bar weight; never changed after creation.
    double originalWeight = 0;
    // The bar last entered; 0 when the bar text was not a number.
    double weight = 0;

    static const platform::FieldTable<VeskBarbellDefaultWeightModel>& fields();

    // The stored record; none when it is missing, is not a dictionary of numbers, or lacks either key.
    static std::optional<VeskBarbellDefaultWeightModel> loadBarWeight();
    // Replaces the stored record.
    static void saveBarWeight(const VeskBarbellDefaultWeightModel& record);
    // The bar to show in the current unit. Without a usable record (or with a bar of 0 or less) the factory
    // record 45 / 45 is stored first. A bar still at the factory weight is shown as a whole number.
    static float defaultBarWeight();
    // The sheet's bar text changed: stores it (0 when it is no number) in pounds, keeping the factory weight.
    // Stores nothing while there is no record.
    static void barTextChanged(const std::string& text);
};
