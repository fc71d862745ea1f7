#pragma once
// One row of the selectable equipment list: an item and whether the row is selected (no at first).
#include <memory>
#include <string>

#include "app/data/VeskEquipmentModel.h"

class VeskEquipmentListModel {
public:
    VeskEquipmentModelPtr equipment;
    bool isSelected = false;

    // The item's shown name and icon name ("" without an item).
    std::string name() const { return equipment ? equipment->showName() : std::string(); }
    std::string iconName() const { return equipment ? equipment->iconName() : std::string(); }
};

using VeskEquipmentListModelPtr = std::shared_ptr<VeskEquipmentListModel>;
