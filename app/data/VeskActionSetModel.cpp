#include "app/data/VeskActionSetModel.h"

#include <functional>

#include "app/Tool/VeskStringHelpers.h"
#include "app/data/VeskDataManager.h"
#include "app/data/VeskDefaultWeight.h"
#include "app/data/VeskModelValues.h"
#include "platform/foundation/Numbers.h"

const platform::FieldTable<VeskActionSetModel>& VeskActionSetModel::fields() {
    using M = VeskActionSetModel;
    static const auto table =
        platform::FieldTable<M>{
            {"reps", &M::reps},
            {"weight", [](const M& set) { return set.weight(); }, [](M& set, double w) { set.setWeight(w); }},
            {"originWeight", &M::originWeight},
            {"isFinished", &M::isFinished},
            {"workoutId", &M::workoutId},
            {"actionId", &M::actionId},
            {"rpe", &M::rpe},
            {"isWeightColorChange", &M::isWeightColorChange},
            {"isWeightChanged", &M::isWeightChanged},
            {"isRepsColorChange", &M::isRepsColorChange},
            {"isRepsChanged", &M::isRepsChanged},
            {"isWeightValueChanged", &M::isWeightValueChanged},
            {"isRepsValueChanged", &M::isRepsValueChanged},
        }
            .jsonOnly({"reps", "weight", "originWeight"});
    return table;
}

platform::Dict VeskActionSetModel::toDictionary() const {
    platform::Dict d;
    d.set("reps", reps);
    d.set("weight", platform::numbers::fixed(weight(), 15));
    d.set("originWeight", platform::numbers::fixed(originWeight, 15));
    d.set("isFinished", isFinished);
    veskPutText(d, "rpe", rpe);
    d.set("isWeightColorChange", isWeightColorChange);
    d.set("isRepsColorChange", isRepsColorChange);
    d.set("isWeightChanged", isWeightChanged);
    d.set("isRepsChanged", isRepsChanged);
    d.set("isWeightValueChanged", isWeightValueChanged);
    d.set("isRepsValueChanged", isRepsValueChanged);
    return d;
}

std::shared_ptr<VeskActionSetModel> VeskActionSetModel::initWithDic(const platform::Value& dic) {
    if (!dic.isDict()) return nullptr;
    auto set = std::make_shared<VeskActionSetModel>();
    set->reps = dic["reps"].integerValue();
    set->setWeight(dic["weight"].doubleValue());
    set->originWeight = dic["originWeight"].doubleValue();
    set->isFinished = dic["isFinished"].boolValue();
    set->rpe = veskOptionalText(dic["rpe"]);
    set->isWeightColorChange = dic["isWeightColorChange"].boolValue();
    set->isRepsColorChange = dic["isRepsColorChange"].boolValue();
    set->isWeightChanged = dic["isWeightChanged"].boolValue();
    set->isRepsChanged = dic["isRepsChanged"].boolValue();
    set->isWeightValueChanged = dic["isWeightValueChanged"].boolValue();
    set->isRepsValueChanged = dic["isRepsValueChanged"].boolValue();
    return set;
}

std::shared_ptr<VeskActionSetModel> VeskActionSetModel::copy() const {
    auto set = std::make_shared<VeskActionSetModel>();
    set->reps = reps;
    set->setWeight(weight());
    set->originWeight = originWeight;
    set->actionId = actionId;
    set->workoutId = workoutId;
    set->isFinished = isFinished;
    set->rpe = rpe;
    return set;
}

bool VeskActionSetModel::isEqual(const platform::Object& other) const {
    auto o = dynamic_cast<const VeskActionSetModel*>(&other);
    if (!o) return platform::same(*this, other);
    return platform::numbers::fixed(weight(), 5) == platform::numbers::fixed(o->weight(), 5) &&
           platform::numbers::fixed(originWeight, 5) == platform::numbers::fixed(o->originWeight, 5) && reps == o->reps;
}

size_t VeskActionSetModel::hash() const {
    // From the same texts that equality compares, so that equal sets hash alike.
    std::hash<std::string> h;
    return h(platform::numbers::fixed(weight(), 5)) ^ (h(platform::numbers::fixed(originWeight, 5)) << 1) ^
           static_cast<size_t>(reps);
}

bool VeskActionSetModel::isDefaultWeight() const {
    return originWeight != 0 &&
           platform::numbers::fixed(originWeight, 5) == platform::numbers::fixed(weight(), 5);
}

std::string VeskActionSetModel::getShowWeight(int64_t weightUnit) const {
    double pounds = weight();
    if (pounds == 0) return "0";
    double shown = VeskDefaultWeight::inUnit(pounds, weightUnit);
    if (isDefaultWeight()) shown = platform::numbers::roundHalfAwayFromZero(shown);
    return getFloatNumStringWithFloat(shown);
}

std::string VeskActionSetModel::getShowWeight() const { return getShowWeight(VeskDataManager::getUserWeightUnit()); }
