#pragma once
// One set of an exercise entry: repetitions (seconds for a timed exercise), weight and the plan's computed
// starting weight in pounds, effort, the done flag and the logger's change flags.
//
// Sets live inside a plan's data JSON (which keeps reps, weight and originWeight only) and inside the
// dictionary form of the unfinished workout (which keeps the working fields too). They are shared and edited
// in place by the logger, so they are held by std::shared_ptr; copy() makes a new one.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "platform/foundation/FieldTable.h"
#include "platform/foundation/Object.h"
#include "platform/foundation/Value.h"

class VeskActionSetModel : public platform::Object {
public:
    int64_t reps = 0;
    // The weight in pounds. A negative zero reads as 0, so every reader, text and form of the set shows 0.
    double weight() const { return weight_ == 0 ? 0.0 : weight_; }
    void setWeight(double pounds) { weight_ = pounds == 0 ? 0.0 : pounds; }
    double originWeight = 0;
    bool isFinished = false;
    int64_t workoutId = 0;
    int64_t actionId = 0;
    std::optional<std::string> rpe;
    bool isWeightColorChange = false;
    bool isWeightChanged = false;
    bool isRepsColorChange = false;
    bool isRepsChanged = false;
    bool isWeightValueChanged = false;
    bool isRepsValueChanged = false;

    std::string className() const override { return "VeskActionSetModel"; }

    // The plan data JSON form keeps "reps", "weight" and "originWeight" only.
    static const platform::FieldTable<VeskActionSetModel>& fields();

    // The dictionary form of the unfinished workout; weights are texts with fifteen decimals.
    platform::Dict toDictionary() const;
    // Null when dic is no dictionary.
    static std::shared_ptr<VeskActionSetModel> initWithDic(const platform::Value& dic);

    // Copies reps, both weights, the ids, isFinished and rpe; the change flags start cleared.
    std::shared_ptr<VeskActionSetModel> copy() const;

    // The set still holds its computed starting weight: originWeight is not 0 and the "%.5f" texts of both
    // weights are equal.
    bool isDefaultWeight() const;
    // The weight as shown to the user in a weight unit (1 kilograms, 0 pounds): 0 stays "0"; a default weight
    // is rounded to a whole number; one decimal at most.
    std::string getShowWeight(int64_t weightUnit) const;
    // The same in the user's weight unit (VeskDataManager::getUserWeightUnit).
    std::string getShowWeight() const;

    // Equal "%.5f" texts of both weights and equal reps.
    bool isEqual(const platform::Object& other) const override;
    size_t hash() const;

private:
    double weight_ = 0;
};
