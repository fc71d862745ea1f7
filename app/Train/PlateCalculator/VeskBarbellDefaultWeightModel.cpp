/*
 * Keeps one bar record in the user defaults and converts between its pounds and the user's unit at
 * the edges: defaultBarWeight on the way out, barTextChanged on the way in. defaultBarWeight has
 * to run first, since it creates the record that barTextChanged only updates.
 */
#include "app/Train/PlateCalculator/VeskBarbellDefaultWeightModel.h"

#include "app/data/VeskDataManager.h"
#include "app/data/VeskDefaultWeight.h"
#include "platform/foundation/Numbers.h"
#include "platform/foundation/ObjectMapper.h"
#include "platform/foundation/UserDefaults.h"

namespace {

using Model = VeskBarbellDefaultWeightModel;

bool inKilograms() { return VeskDataManager::getUserWeightUnit() == VeskDefaultWeight::kKilograms; }

}  // namespace

const platform::FieldTable<Model>& Model::fields() {
    static const auto table = platform::FieldTable<Model>{
        {"originalWeight", &Model::originalWeight},
        {"weight", &Model::weight},
    };
    return table;
}

std::optional<Model> Model::loadBarWeight() {
    const platform::Value stored = platform::UserDefaults::standardUserDefaults().objectForKey(kDefaultsKey);
    const platform::Dict* dict = stored.asDict();
    if (!dict) return std::nullopt;
    // One value that is not a number rejects the whole record, extra keys included.
    for (const auto& [key, value] : *dict)
        if (!value.isNumber()) return std::nullopt;
    return platform::ObjectMapper::decodeStrict<Model>(stored);
}

void Model::saveBarWeight(const Model& record) {
    platform::UserDefaults::standardUserDefaults().setObject(kDefaultsKey,
                                                             platform::Value(platform::ObjectMapper::toDict(record)));
}

float Model::defaultBarWeight() {
    auto record = loadBarWeight();
    // Clearing the bar text stores 0, so the next call lands here and brings back the factory bar
    // of 45.
    if (!record || record->weight <= 0) {
        record = Model{kFactoryWeight, kFactoryWeight};
        saveBarWeight(*record);
    }
    double shown = record->weight;
    if (inKilograms()) shown /= VeskDefaultWeight::kPoundsPerKilogram;
    // An untouched factory bar reads as a round number in kilograms (20 rather than 20.41).
    if (platform::numbers::fixed(record->originalWeight, 5) == platform::numbers::fixed(record->weight, 5))
        shown = platform::numbers::roundHalfAwayFromZero(shown);
    return static_cast<float>(shown);
}

void Model::barTextChanged(const std::string& text) {
    const double x = platform::numbers::parseDouble(text).value_or(0);
    auto record = loadBarWeight();
    if (!record) return;
    // Only weight is replaced; originalWeight survives because the loaded record is written back
    // whole.
    record->weight = inKilograms() ? x * VeskDefaultWeight::kPoundsPerKilogram : x;
    saveBarWeight(*record);
}
