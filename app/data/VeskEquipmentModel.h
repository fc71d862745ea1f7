#pragma once
// One equipment item of the packaged list "equipments" (item 24 is the barbell), or the bodyweight item -1.
// Exercises, the profile and plan generation name items by id; `itemtype` tells main equipment (1) from
// helper equipment (2), 0 for the bodyweight item.
//
// Every lookup gives a new object, so screens may select their own objects freely. The icon name and the
// shown name are made on first read and then kept: an object made before a language change keeps its old
// name. A copy carries the file's fields and the selection; it makes its derived names afresh.
//
// Screens that show one item in several places share one object (VeskEquipmentModelPtr), so a mark made in
// one place shows in all; such an object is also the object of the notice "kUserChangeEquipmentSelected".
// A copy is a new object.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/foundation/FieldTable.h"
#include "platform/foundation/Object.h"

class VeskEquipmentModel : public platform::Object {
public:
    int64_t itemid = 0;
    std::optional<std::string> itemvalue;
    int64_t itemtype = 0;
    std::optional<std::string> namekey;
    bool isSelected = false;

    VeskEquipmentModel() = default;
    VeskEquipmentModel(const VeskEquipmentModel& other);
    VeskEquipmentModel& operator=(const VeskEquipmentModel& other);

    // "img_equipment_<itemid>".
    const std::string& iconName() const;
    // namekey's text in the app language, English where that has none, the key itself where both lack it.
    const std::string& showName() const;

    // The keys of the equipment file: the four fields of the file.
    static const platform::FieldTable<VeskEquipmentModel>& fields();

    std::string className() const override { return "VeskEquipmentModel"; }

private:
    mutable std::optional<std::string> iconName_;
    mutable std::optional<std::string> showName_;
};

using VeskEquipmentModelPtr = std::shared_ptr<VeskEquipmentModel>;
using VeskEquipmentModels = std::vector<VeskEquipmentModelPtr>;

// One shared object per item, in the order given.
VeskEquipmentModels sharedEquipmentModels(const std::vector<VeskEquipmentModel>& items);
