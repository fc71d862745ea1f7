// The equipment list: the packaged file "equipments" and the bodyweight item.
#include <algorithm>
#include <array>

#include "app/data/VeskDataManager.h"
#include "app/data/VeskEquipmentModel.h"
#include "app/data/VeskJsonFile.h"
#include "platform/foundation/Bundle.h"
#include "platform/foundation/ObjectMapper.h"

namespace {

// The items the exercise library and the questionnaire offer.
constexpr std::array<int64_t, 47> kEquipmentsInUse = {13, 24, 25, 27, 28, 29, 33, 34, 35, 36, 37, 38, 39, 40, 41, 42,
                                                      43, 44, 45, 47, 48, 49, 50, 51, 52, 53, 54, 56, 57, 58, 59, 60,
                                                      61, 62, 63, 64, 65, 66, 67, 68, 69, 70, 71, 79, 80, 81, 82};

}  // namespace

platform::Dict VeskDataManager::getEquipmentMapData() {
    platform::Dict map;
    auto path = platform::Bundle::main()->pathForResource("equipments", "json");
    if (auto entries = veskReadJsonArrayFile(path, "equipment list")) {
        for (const auto& entry : *entries) {
            const platform::Value& id = entry["itemid"];
            if (!entry.asDict() || !id.isNumber()) continue;
            map.set(std::to_string(id.integerValue()), entry);
        }
    }
    map.set("-1", platform::Dict{{"itemid", -1}, {"itemvalue", "bodyweight"}, {"namekey", "bodyweight"}});
    return map;
}

std::shared_ptr<const platform::Dict> VeskDataManager::equipmentsDataMap() {
    auto cached = equipmentsDataMap_.load();
    if (!cached) {
        cached = std::make_shared<const platform::Dict>(getEquipmentMapData());
        equipmentsDataMap_.store(cached);
    }
    return cached;
}

std::optional<VeskEquipmentModel> VeskDataManager::getEquipmentModelWithId(int64_t itemId) {
    const platform::Value* entry = sharedInstance().equipmentsDataMap()->find(std::to_string(itemId));
    if (!entry) return std::nullopt;
    return getEquipmentModelWithDic(*entry);
}

VeskEquipmentModel VeskDataManager::getEquipmentModelWithDic(const platform::Value& dic) {
    VeskEquipmentModel item;
    if (const platform::Dict* d = dic.asDict()) platform::ObjectMapper::fill(item, *d);
    return item;
}

std::vector<VeskEquipmentModel> VeskDataManager::getAllEquipments() {
    auto map = sharedInstance().equipmentsDataMap();
    std::vector<VeskEquipmentModel> items;
    items.reserve(map->size());
    for (const auto& [id, entry] : *map) items.push_back(getEquipmentModelWithDic(entry));
    return items;
}

std::vector<VeskEquipmentModel> VeskDataManager::getEquipmentsVeskUsed() {
    auto items = getAllEquipments();
    std::erase_if(items, [](const VeskEquipmentModel& item) {
        return std::find(kEquipmentsInUse.begin(), kEquipmentsInUse.end(), item.itemid) == kEquipmentsInUse.end();
    });
    return items;
}
