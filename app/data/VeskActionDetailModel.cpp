#include "app/data/VeskActionDetailModel.h"

#include <algorithm>

#include "app/Exercise/VeskBodyPartModel.h"
#include "app/Tool/VeskSpecialText.h"
#include "app/data/VeskActionSetType.h"
#include "app/data/VeskDataManager.h"
#include "app/data/VeskMuscleModels.h"
#include "platform/foundation/Numbers.h"
#include "platform/foundation/TextCase.h"
#include "platform/foundation/TextSearch.h"

namespace {

const platform::Array& musclesOf(const VeskActionDetailModel* english, bool primary) {
    static const platform::Array none;
    if (!english || !english->customfields) return none;
    return primary ? english->customfields->muscle_major : english->customfields->muscle_minor;
}

template <class Muscle>
std::vector<std::string> muscleNames(const platform::Array& ids) {
    std::vector<std::string> names;
    for (const auto& id : ids) {
        std::string shown = Muscle::initWithMuscleId(id.integerValue()).showName();
        if (!shown.empty()) names.push_back(platform::text::capitalized(shown));
    }
    return names;
}

}  // namespace

const platform::FieldTable<VeskActionDetailModel>& VeskActionDetailModel::fields() {
    using M = VeskActionDetailModel;
    static const auto table =
        platform::FieldTable<M>{
            {"unit", &M::unit},
            {"levelid", &M::levelid},
            {"videoUrl", &M::videoUrl},
            {"introduce", [](const M& m) { return m.introduce(); },
             [](M& m, std::string text) { m.introduce_ = std::move(text); }},
            {"imagePath", &M::imagePath},
            {"name", [](const M& m) { return m.name(); }, [](M& m, std::string text) { m.name_ = std::move(text); }},
            {"alternation", &M::alternation},
            {"ID", &M::ID},
            {"speed", &M::speed},
            {"wmspeed", &M::wmspeed},
            {"categorynums", &M::categorynums},
            {"classid", &M::classid},
            {"muscle", &M::muscle},
            {"womenset", &M::womenset},
            {"jumped", &M::jumped},
            {"kaluli", &M::kaluli},
            {"etype", &M::etype},
            {"strength", &M::strength},
            {"qicai", &M::qicai},
            {"helpqicai", &M::helpqicai},
            {"mainqicai", &M::mainqicai},
            {"customfields", &M::customfields},
            {"tips", &M::tips},
            {"playspeeds", &M::playspeeds},
            {"imgs", &M::imgs},
            {"wmimgs", &M::wmimgs},
            {"mankaluli", &M::mankaluli},
            {"womankaluli", &M::womankaluli},
            {"isCustom", &M::isCustom},
        }
            .jsonKey("ID", "id");
    return table;
}

std::shared_ptr<VeskActionDetailModel> VeskActionDetailModel::getEnDetail() const {
    return VeskDataManager::sharedInstance().getEnActionDetailModelWithID(std::to_string(ID));
}

int64_t VeskActionDetailModel::actionSetType() const {
    return VeskActionSetType::withEnglishEntry(getEnDetail().get());
}

std::string VeskActionDetailModel::name() const { return filterSpecialText(name_); }

std::string VeskActionDetailModel::introduce() const { return filterSpecialText(introduce_); }

bool VeskActionDetailModel::isSelfWeight() const {
    auto english = getEnDetail();
    return !english || english->mainqicai.empty();
}

bool VeskActionDetailModel::isTimesCount() const {
    auto english = getEnDetail();
    return english && english->unit == "s";
}

bool VeskActionDetailModel::isContainBarBell() const {
    return std::find(mainqicai.begin(), mainqicai.end(), "24") != mainqicai.end();
}

std::string VeskActionDetailModel::equipmentText() const {
    auto english = getEnDetail();
    if (!english) return {};
    std::vector<std::string> ids = english->mainqicai;
    for (const auto& id : english->helpqicai) {
        if (std::find(ids.begin(), ids.end(), id) == ids.end()) ids.push_back(id);
    }
    return equipmentShowTextWithIds(ids);
}

std::string VeskActionDetailModel::equipmentShowTextWithIds(const std::vector<std::string>& ids) {
    std::vector<std::string> names;
    for (const auto& id : ids) {
        auto item = VeskDataManager::getEquipmentModelWithId(platform::numbers::integerValue(id));
        if (item && !item->showName().empty()) names.push_back(item->showName());
    }
    return platform::text::join(names, ", ");
}

std::vector<std::string> VeskActionDetailModel::muscleMajorNames() const {
    return muscleNames<VeskMuscleMajorModel>(musclesOf(getEnDetail().get(), true));
}

std::vector<std::string> VeskActionDetailModel::muscleMinorNames() const {
    return muscleNames<VeskMuscleMinorModel>(musclesOf(getEnDetail().get(), false));
}

std::string VeskActionDetailModel::muscleText() const {
    auto english = getEnDetail();
    std::vector<std::string> names;
    if (isCustom) {
        for (const auto& part : musclesOf(english.get(), true)) {
            std::string shown = VeskBodyPartModel::initWithPart(part.integerValue()).showName();
            if (!shown.empty()) names.push_back(shown);
        }
        return platform::text::join(names, ", ");
    }
    const auto primary = muscleNames<VeskMuscleMajorModel>(musclesOf(english.get(), true));
    names = primary;
    for (const auto& minor : muscleNames<VeskMuscleMinorModel>(musclesOf(english.get(), false))) {
        if (std::find(primary.begin(), primary.end(), minor) == primary.end()) names.push_back(minor);
    }
    return platform::text::join(names, ", ");
}
