#include "app/data/VeskActionSetType.h"

#include <algorithm>
#include <memory>
#include <mutex>
#include <unordered_map>

#include "app/data/VeskActionDetailModel.h"
#include "app/data/VeskDataManager.h"
#include "platform/foundation/Numbers.h"

namespace {

// The packaged equipment list and the ratio table of the user's gender.
class DataManagerSources final : public VeskActionSetType::Sources {
public:
    std::optional<int64_t> equipmentItemType(int64_t itemId) const override {
        auto item = VeskDataManager::getEquipmentModelWithId(itemId);
        if (!item) return std::nullopt;
        return item->itemtype;
    }
    double rmRatioWithActionTypeTag(const std::string& typeTag) const override {
        return VeskDataManager::rmRatioWithActionTypeTag(typeTag);
    }
};

}  // namespace

const VeskActionSetType::Sources& VeskActionSetType::dataManagerSources() {
    static const DataManagerSources sources;
    return sources;
}

int64_t VeskActionSetType::withEnglishEntry(const VeskActionDetailModel* english, const Sources& sources) {
    if (english && english->isCustom) {
        const auto& ids = english->mainqicai;
        bool bodyweight = std::find(ids.begin(), ids.end(), "-1") != ids.end();
        bool mainEquipment = std::any_of(ids.begin(), ids.end(), [&](const std::string& id) {
            return sources.equipmentItemType(platform::numbers::integerValue(id)) == 1;
        });
        return mainEquipment && !bodyweight ? kWeightAndReps : kRepsOnly;
    }
    bool selfWeight = !english || english->mainqicai.empty();
    bool timed = english && english->unit == "s";
    double ratio =
        english && english->customfields ? sources.rmRatioWithActionTypeTag(english->customfields->type_tag) : 0;
    if (selfWeight || ratio == 0) return timed ? kTimeOnly : kRepsOnly;
    return timed ? kWeightAndTime : kWeightAndReps;
}

namespace {

// The English entries read for set types, each made once from the English catalogue it came from: a new
// catalogue (its cache cleared, a custom exercise changed) starts them afresh. The ratio table and the
// equipment list are still asked on every call.
std::shared_ptr<const VeskActionDetailModel> englishEntry(int64_t actionId) {
    static std::mutex lock;
    static std::shared_ptr<const VeskDataManager::ActionDataMap> catalogue;
    static std::unordered_map<int64_t, std::shared_ptr<const VeskActionDetailModel>> entries;
    auto current = VeskDataManager::sharedInstance().actionDataMap_en();
    std::lock_guard<std::mutex> hold(lock);
    if (current != catalogue) {
        catalogue = current;
        entries.clear();
    }
    auto found = entries.find(actionId);
    if (found != entries.end()) return found->second;
    std::shared_ptr<const VeskActionDetailModel> entry;
    if (current) {
        auto it = current->find(std::to_string(actionId));
        if (it != current->end()) entry = VeskDataManager::getActionDetailModelWithDic(it->second);
    }
    entries.emplace(actionId, entry);
    return entry;
}

}  // namespace

int64_t VeskActionSetType::withActionId(int64_t actionId) { return withEnglishEntry(englishEntry(actionId).get()); }
