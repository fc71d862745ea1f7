#pragma once
// One plate size of the plate calculator. Shared by reference: the available-plates grid switches
// isAvailable on the same object that the search results (once per physical plate) and the bar drawing hold.
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "platform/graphics/Color.h"

class VeskPlateModel {
public:
    // A plate of this weight in the user's current weight unit (VeskDataManager::getUserWeightUnit).
    explicit VeskPlateModel(float weight);
    // The same in the given unit (1 kilograms, anything else pounds).
    VeskPlateModel(float weight, int64_t weightUnit);
    static std::shared_ptr<VeskPlateModel> make(float weight) { return std::make_shared<VeskPlateModel>(weight); }

    // Weight of one plate in the current unit; fixed at creation.
    const float weightValue;
    bool isAvailable = true;
    // The plate's face, its shaded lower part and the weight printed on it; none for a weight the colour
    // table does not list for the unit.
    std::optional<platform::Color> bgColor;
    std::optional<platform::Color> darkBgColor;
    std::optional<platform::Color> textColor;
    // Height of the drawn plate in points.
    float pieceHeight = 0;

    // 45 → 140, 35 → 130, 5…25 → 2 × weight + 70, 0.5…2.5 → 20 × weight + 20, anything else 0 (first match).
    static float heightForWeight(float weight);
};

// The plates of one side of the bar, heaviest first, at most 7.
using VeskPlateList = std::vector<std::shared_ptr<VeskPlateModel>>;
