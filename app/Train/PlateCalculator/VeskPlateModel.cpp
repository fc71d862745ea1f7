/*
 * Turns a plate's weight and unit into its colours and its drawn height, both worked out once in
 * the constructor. The unit picks which list of each colour group is searched, and the first group
 * naming the weight supplies all three colours. The height depends on the weight alone.
 */
#include "app/Train/PlateCalculator/VeskPlateModel.h"

#include <initializer_list>
#include <string_view>

#include "app/data/VeskDataManager.h"
#include "app/data/VeskDefaultWeight.h"

namespace {

using platform::Color;

struct ColourGroup {
    std::string_view background;
    std::optional<std::string_view> dark;  // none: black
    bool blackText;
    std::initializer_list<float> kilograms;
    std::initializer_list<float> pounds;
};

// The same number can fall in different groups by unit: 10 is #388E3C in kilograms but #474747 in
// pounds.
const ColourGroup kGroups[] = {
    {"#474747", std::nullopt, false, {0.5f, 5.f}, {10.f}},
    {"#388E3C", "327F36", false, {1.f, 10.f}, {2.5f, 25.f}},
    {"#FFD800", "#FFC900", true, {1.5f, 15.f}, {35.f}},
    {"#354AD8", "#1C30BB", false, {2.f, 20.f}, {45.f}},
    {"#C84040", "#B51E1E", false, {2.5f, 25.f}, {5.f}},
};

// Exact comparison works because the listed weights are multiples of 0.5, which a float holds
// exactly; 2.4 matches nothing.
bool lists(std::initializer_list<float> weights, float weight) {
    for (float w : weights)
        if (w == weight) return true;
    return false;
}

}  // namespace

VeskPlateModel::VeskPlateModel(float weight) : VeskPlateModel(weight, VeskDataManager::getUserWeightUnit()) {}

VeskPlateModel::VeskPlateModel(float weight, int64_t weightUnit) : weightValue(weight) {
    const bool kilograms = weightUnit == VeskDefaultWeight::kKilograms;
    for (const auto& group : kGroups) {
        if (!lists(kilograms ? group.kilograms : group.pounds, weight)) continue;
        bgColor = Color::fromHex(group.background, 1);
        darkBgColor = group.dark ? Color::fromHex(*group.dark, 1) : Color::blackColor();
        textColor = group.blackText ? Color::blackColor() : Color::whiteColor();
        break;
    }
    // Set even when no group matched: 45 in kilograms has no colours but is 140 high.
    pieceHeight = heightForWeight(weight);
}

// Weights between the ranges, such as 3 or 30, give 0.
float VeskPlateModel::heightForWeight(float weight) {
    if (weight == 45.f) return 140.f;
    if (weight == 35.f) return 130.f;
    if (weight >= 5.f && weight <= 25.f) return 2.f * weight + 70.f;
    if (weight >= 0.5f && weight <= 2.5f) return 20.f * weight + 20.f;
    return 0.f;
}
