#include "app/data/VeskEquipmentModel.h"

#include "app/Tool/VeskLocalizedText.h"

VeskEquipmentModel::VeskEquipmentModel(const VeskEquipmentModel& other)
    : platform::Object(other),
      itemid(other.itemid),
      itemvalue(other.itemvalue),
      itemtype(other.itemtype),
      namekey(other.namekey),
      isSelected(other.isSelected) {}

VeskEquipmentModel& VeskEquipmentModel::operator=(const VeskEquipmentModel& other) {
    if (this != &other) {
        itemid = other.itemid;
        itemvalue = other.itemvalue;
        itemtype = other.itemtype;
        namekey = other.namekey;
        isSelected = other.isSelected;
        iconName_.reset();
        showName_.reset();
    }
    return *this;
}

const std::string& VeskEquipmentModel::iconName() const {
    if (!iconName_) iconName_ = "img_equipment_" + std::to_string(itemid);
    return *iconName_;
}

const std::string& VeskEquipmentModel::showName() const {
    if (!showName_) {
        std::string key = namekey.value_or("");
        std::string text = key.empty() ? std::string() : localizedText(key);
        showName_ = text.empty() ? key : text;
    }
    return *showName_;
}

const platform::FieldTable<VeskEquipmentModel>& VeskEquipmentModel::fields() {
    using M = VeskEquipmentModel;
    static const platform::FieldTable<M> table{
        {"itemid", &M::itemid},
        {"itemvalue", &M::itemvalue},
        {"itemtype", &M::itemtype},
        {"namekey", &M::namekey},
    };
    return table;
}

VeskEquipmentModels sharedEquipmentModels(const std::vector<VeskEquipmentModel>& items) {
    VeskEquipmentModels shared;
    shared.reserve(items.size());
    for (const auto& item : items) shared.push_back(std::make_shared<VeskEquipmentModel>(item));
    return shared;
}
