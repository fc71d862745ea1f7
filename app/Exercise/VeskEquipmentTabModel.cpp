/*
 * Two constant tables drive these models: one gives a tab its group numbers, the other gives a
 * group its name key and equipment ids. A tab makes its group objects and hands them its own
 * items, and a group then looks its ids up among those items. Since derived lists are kept after
 * their first read, the type numbers and allEquipments have to be final by then; a later change
 * does not reach a list already built. Names are looked up again on each call.
 */
#include "app/Exercise/VeskEquipmentTabModel.h"

#include <algorithm>
#include <utility>

#include "app/Tool/VeskLocalizedText.h"
#include "platform/foundation/TextCase.h"
#include "platform/foundation/TextSearch.h"

namespace {

struct Arrangement {
    const char* nameKey;
    std::vector<int64_t> ids;
};

const Arrangement* tabOf(int64_t tabType) {
    static const std::vector<Arrangement> tabs = {
        {"habit_popular", {1}},
        {"free_weights", {2}},
        {"bar_and_benches", {3, 4}},
        {"weight_machines", {9, 8, 6, 7, 5}},
        {"other_equipment", {10}},
    };
    if (tabType < 0 || tabType >= static_cast<int64_t>(tabs.size())) return nullptr;
    return &tabs[static_cast<size_t>(tabType)];
}

const Arrangement* groupOf(int64_t type) {
    static const std::vector<Arrangement> groups = {
        {"habit_popular", {24, 13, 25, 47, 35, 54, 51, 28, 29, 27, 57, 42, 44, 82, 37, 40, 39, 81}},
        {"free_weights", {24, 13, 33, 34}},
        {"bars", {42, 43, 44, 45}},
        {"bench", {41, 36, 35, 39, 40, 37, 38}},
        {"multifunctional", {25, 47}},
        {"chest_and_back", {52, 48, 49, 54, 51, 50, 53}},
        {"hip_and_leg", {61, 59, 27, 29, 28, 58, 56, 60, 57, 62}},
        {"arm_shoulder", {63, 66, 68, 64, 67, 65}},
        {"abs", {69, 70}},
        {"other", {71, 79, 80, 81, 82}},
    };
    // Group numbers start at 1 while tab numbers start at 0, so type 3 reads groups[2], "bars".
    // The table is static, which keeps the returned pointer valid.
    if (type < 1 || type > static_cast<int64_t>(groups.size())) return nullptr;
    return &groups[static_cast<size_t>(type - 1)];
}

std::string nameOf(const Arrangement* arrangement) {
    return arrangement ? localizedText(arrangement->nameKey) : std::string();
}

}  // namespace

const std::vector<int64_t>& VeskEquipmentGroupModel::equipmentIds() {
    if (!equipmentIds_) {
        // An unknown type stores an empty list rather than leaving the optional unset, so callers
        // can dereference it.
        const auto* group = groupOf(type);
        equipmentIds_ = group ? group->ids : std::vector<int64_t>();
    }
    return *equipmentIds_;
}

const VeskEquipmentModels& VeskEquipmentGroupModel::equipments() {
    if (equipments_) return *equipments_;
    std::vector<std::pair<std::string, VeskEquipmentModelPtr>> picked;
    for (int64_t id : equipmentIds()) {
        // Null items are passed over, and when two items share an id the earlier one wins.
        auto found = std::find_if(allEquipments.begin(), allEquipments.end(),
                                  [id](const VeskEquipmentModelPtr& item) { return item && item->itemid == id; });
        // The upper-cased name travels beside its item so that the sort need not build it again
        // for each comparison.
        if (found != allEquipments.end()) picked.emplace_back(platform::text::uppercase((*found)->showName()), *found);
    }
    if (type != 1) {
        // Being stable, the sort leaves items with equal names in table order.
        std::stable_sort(picked.begin(), picked.end(), [](const auto& a, const auto& b) {
            return platform::text::compareUnits(a.first, b.first) < 0;
        });
    }
    VeskEquipmentModels items;
    items.reserve(picked.size());
    for (auto& entry : picked) items.push_back(std::move(entry.second));
    equipments_ = std::move(items);
    return *equipments_;
}

std::string VeskEquipmentGroupModel::name() const { return nameOf(groupOf(type)); }

const std::vector<int64_t>& VeskEquipmentTabModel::groupIds() {
    if (!groupIds_) {
        const auto* tab = tabOf(tabType);
        groupIds_ = tab ? tab->ids : std::vector<int64_t>();
    }
    return *groupIds_;
}

const std::vector<VeskEquipmentGroupModelPtr>& VeskEquipmentTabModel::groups() {
    if (!groups_) {
        std::vector<VeskEquipmentGroupModelPtr> made;
        for (int64_t type : groupIds()) made.push_back(VeskEquipmentGroupModel::initWithType(type, allEquipments));
        groups_ = std::move(made);
    }
    return *groups_;
}

std::string VeskEquipmentTabModel::name() const { return nameOf(tabOf(tabType)); }
