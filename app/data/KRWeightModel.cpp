#include "app/data/KRWeightModel.h"

#include "platform/foundation/Numbers.h"

const platform::FieldTable<KRWeightModel>& KRWeightModel::fields() {
    using M = KRWeightModel;
    static const platform::FieldTable<M> table{
        {"ID", &M::ID}, {"date", &M::date}, {"updateDate", &M::updateDate}, {"uid", &M::uid}, {"weight", &M::weight}};
    return table;
}

const platform::ModelTable<KRWeightModel>& KRWeightModel::dbTable() {
    static const auto table = fields().modelTable(*getTableName(), *getPrimaryKey()).index("date");
    return table;
}

KRWeightModel KRWeightModel::deserialize(const platform::Dict& dict) {
    KRWeightModel model;
    for (const auto& [key, value] : dict) {
        if (!value.isString() && !value.isNumber()) continue;
        const std::string text = value.stringValue();
        const auto whole = platform::numbers::integerValue(text);
        if (key == "id" || key == "ID") {
            model.ID = static_cast<int32_t>(whole);
        } else if (key == "date") {
            model.date = whole;
        } else if (key == "updateDate") {
            model.updateDate = whole;
        } else if (key == "uid") {
            model.uid = static_cast<int32_t>(whole);
        } else if (key == "weight") {
            model.weight = text;
        }
    }
    return model;
}
