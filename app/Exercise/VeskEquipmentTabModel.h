#pragma once
// The fixed arrangement of the equipment choice screen: five tabs, each a list of named groups, each group a
// list of equipment items picked by id out of the items the host hands in.
//
//   tab 0 "habit_popular"    groups 1          group 1 "habit_popular"   18 popular items, in table order
//   tab 1 "free_weights"     groups 2          groups 2–10                the 47 items in use, each once,
//   tab 2 "bar_and_benches"  groups 3, 4                                  sorted by upper-cased name
//   tab 3 "weight_machines"  groups 9, 8, 6, 7, 5
//   tab 4 "other_equipment"  groups 10
//
// The items are the host's shared objects: every group that names an id lists that very object, so a mark
// made on one tab shows on every other. The derived lists are built on their first read and kept; a tab or
// group number outside the tables has no groups or items and an empty name.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/data/VeskEquipmentModel.h"

class VeskEquipmentGroupModel {
public:
    VeskEquipmentGroupModel(int64_t type, VeskEquipmentModels allEquipments)
        : type(type), allEquipments(std::move(allEquipments)) {}
    static std::shared_ptr<VeskEquipmentGroupModel> initWithType(int64_t type, VeskEquipmentModels allEquipments) {
        return std::make_shared<VeskEquipmentGroupModel>(type, std::move(allEquipments));
    }

    int64_t type = 0;
    VeskEquipmentModels allEquipments;

    // The group's ids in table order.
    const std::vector<int64_t>& equipmentIds();
    // The first item of allEquipments for each id (ids without one skipped); sorted by upper-cased name in
    // literal order, except group 1, which keeps the table order.
    const VeskEquipmentModels& equipments();
    std::string name() const;

private:
    std::optional<std::vector<int64_t>> equipmentIds_;
    std::optional<VeskEquipmentModels> equipments_;
};

using VeskEquipmentGroupModelPtr = std::shared_ptr<VeskEquipmentGroupModel>;

class VeskEquipmentTabModel {
public:
    VeskEquipmentTabModel(int64_t tabType, VeskEquipmentModels allEquipments)
        : tabType(tabType), allEquipments(std::move(allEquipments)) {}
    static std::shared_ptr<VeskEquipmentTabModel> initWithType(int64_t tabType, VeskEquipmentModels allEquipments) {
        return std::make_shared<VeskEquipmentTabModel>(tabType, std::move(allEquipments));
    }

    int64_t tabType = 0;
    VeskEquipmentModels allEquipments;

    const std::vector<int64_t>& groupIds();
    // One new group per group type, over this tab's items.
    const std::vector<VeskEquipmentGroupModelPtr>& groups();
    std::string name() const;

private:
    std::optional<std::vector<int64_t>> groupIds_;
    std::optional<std::vector<VeskEquipmentGroupModelPtr>> groups_;
};

using VeskEquipmentTabModelPtr = std::shared_ptr<VeskEquipmentTabModel>;
