#include "app/data/VeskUserDataValueModels.h"

#include "platform/foundation/ObjectMapper.h"

namespace {

// The table a value class names; one per class (the static belongs to each instantiation).
template <class M>
const platform::ModelTable<M>& ownTable(const char* name) {
    static const auto table = M::fields().modelTable(name);
    return table;
}

}  // namespace

const platform::FieldTable<VeskUserDataValueNumberModel>& VeskUserDataValueNumberModel::fields() {
    using M = VeskUserDataValueNumberModel;
    static const platform::FieldTable<M> table{{"updateTime", &M::updateTime}, {"value", &M::value}};
    return table;
}
const platform::ModelTable<VeskUserDataValueNumberModel>& VeskUserDataValueNumberModel::dbTable() {
    return ownTable<VeskUserDataValueNumberModel>("user_data_num_item");
}

const platform::FieldTable<VeskUserDataValueBoolModel>& VeskUserDataValueBoolModel::fields() {
    using M = VeskUserDataValueBoolModel;
    static const platform::FieldTable<M> table{{"updateTime", &M::updateTime}, {"value", &M::value}};
    return table;
}
const platform::ModelTable<VeskUserDataValueBoolModel>& VeskUserDataValueBoolModel::dbTable() {
    return ownTable<VeskUserDataValueBoolModel>("user_data_bool_item");
}

const platform::FieldTable<VeskUserDataValueStringModel>& VeskUserDataValueStringModel::fields() {
    using M = VeskUserDataValueStringModel;
    static const platform::FieldTable<M> table{{"value", &M::value}, {"updateTime", &M::updateTime}};
    return table;
}
const platform::ModelTable<VeskUserDataValueStringModel>& VeskUserDataValueStringModel::dbTable() {
    return ownTable<VeskUserDataValueStringModel>("user_data_str_item");
}

const platform::FieldTable<VeskUserGenderInfoModel>& VeskUserGenderInfoModel::fields() {
    using M = VeskUserGenderInfoModel;
    static const platform::FieldTable<M> table{{"value", &M::value}, {"updateTime", &M::updateTime}};
    return table;
}
const platform::ModelTable<VeskUserGenderInfoModel>& VeskUserGenderInfoModel::dbTable() {
    return ownTable<VeskUserGenderInfoModel>("user_gender");
}

const platform::FieldTable<VeskUserGoalInfoModel>& VeskUserGoalInfoModel::fields() {
    using M = VeskUserGoalInfoModel;
    static const platform::FieldTable<M> table{{"value", &M::value}, {"updateTime", &M::updateTime}};
    return table;
}
const platform::ModelTable<VeskUserGoalInfoModel>& VeskUserGoalInfoModel::dbTable() {
    return ownTable<VeskUserGoalInfoModel>("user_goal");
}

const platform::FieldTable<VeskUserEquipmentsInfoModel>& VeskUserEquipmentsInfoModel::fields() {
    using M = VeskUserEquipmentsInfoModel;
    static const platform::FieldTable<M> table{{"updateTime", &M::updateTime}, {"value", &M::value}};
    return table;
}
const platform::ModelTable<VeskUserEquipmentsInfoModel>& VeskUserEquipmentsInfoModel::dbTable() {
    return ownTable<VeskUserEquipmentsInfoModel>("user_equipment");
}

const platform::FieldTable<VeskFirstGuideSettingInfoItemModel>& VeskFirstGuideSettingInfoItemModel::fields() {
    using M = VeskFirstGuideSettingInfoItemModel;
    static const platform::FieldTable<M> table{{"goal", &M::goal}, {"isMan", &M::isMan}, {"rm", &M::rm}};
    return table;
}
const platform::ModelTable<VeskFirstGuideSettingInfoItemModel>& VeskFirstGuideSettingInfoItemModel::dbTable() {
    return ownTable<VeskFirstGuideSettingInfoItemModel>("user_first_setting");
}

std::optional<VeskFirstGuideSettingInfoItemModel> VeskFirstGuideSettingInfoModel::valueModel() const {
    if (!value) return std::nullopt;
    auto dict = platform::Json::dictFromText(*value);
    if (!dict) return std::nullopt;
    return platform::ObjectMapper::fromDict<VeskFirstGuideSettingInfoItemModel>(*dict);
}

const platform::FieldTable<VeskFirstGuideSettingInfoModel>& VeskFirstGuideSettingInfoModel::fields() {
    using M = VeskFirstGuideSettingInfoModel;
    static const platform::FieldTable<M> table{{"updateTime", &M::updateTime}, {"value", &M::value}};
    return table;
}
const platform::ModelTable<VeskFirstGuideSettingInfoModel>& VeskFirstGuideSettingInfoModel::dbTable() {
    return ownTable<VeskFirstGuideSettingInfoModel>("user_first_setting_value");
}

const platform::FieldTable<VeskUserGuidePartListInfoModel>& VeskUserGuidePartListInfoModel::fields() {
    using M = VeskUserGuidePartListInfoModel;
    static const platform::FieldTable<M> table{{"updateTime", &M::updateTime}, {"value", &M::value}};
    return table;
}
const platform::ModelTable<VeskUserGuidePartListInfoModel>& VeskUserGuidePartListInfoModel::dbTable() {
    return ownTable<VeskUserGuidePartListInfoModel>("user_parts");
}

const platform::FieldTable<VeskUserWeightUnitModel>& VeskUserWeightUnitModel::fields() {
    using M = VeskUserWeightUnitModel;
    static const platform::FieldTable<M> table{{"value", &M::value}, {"updateTime", &M::updateTime}};
    return table;
}
const platform::ModelTable<VeskUserWeightUnitModel>& VeskUserWeightUnitModel::dbTable() {
    return ownTable<VeskUserWeightUnitModel>("user_weight_unit");
}

const platform::FieldTable<VeskUserHeightUnitModel>& VeskUserHeightUnitModel::fields() {
    using M = VeskUserHeightUnitModel;
    static const platform::FieldTable<M> table{{"value", &M::value}, {"updateTime", &M::updateTime}};
    return table;
}
const platform::ModelTable<VeskUserHeightUnitModel>& VeskUserHeightUnitModel::dbTable() {
    return ownTable<VeskUserHeightUnitModel>("user_height_unit");
}

const platform::FieldTable<VeskUserBenchmarkInfoModel>& VeskUserBenchmarkInfoModel::fields() {
    using M = VeskUserBenchmarkInfoModel;
    static const platform::FieldTable<M> table{{"value", &M::value}, {"updateTime", &M::updateTime}};
    return table;
}
const platform::ModelTable<VeskUserBenchmarkInfoModel>& VeskUserBenchmarkInfoModel::dbTable() {
    return ownTable<VeskUserBenchmarkInfoModel>("user_benchmark");
}
