#include "app/data/VeskUserDataModel.h"

#include <stdexcept>
#include <string>

#include "platform/foundation/ObjectMapper.h"

namespace {

using M = VeskUserDataModel;

platform::ColumnType columnTypeOf(platform::FieldKind kind) {
    switch (kind) {
        case platform::FieldKind::Double:
            return platform::ColumnType::Real;
        case platform::FieldKind::String:
            return platform::ColumnType::Text;
        case platform::FieldKind::Data:
            return platform::ColumnType::Blob;
        default:
            // Booleans, integers, and the number objects (integer affinity keeps integers as integers and
            // numbers with a fraction as reals).
            return platform::ColumnType::Integer;
    }
}

// One column per member of the value object, "<field>_<member>". An absent object leaves them all NULL; reading
// any non-NULL column makes the object (each object has an update time, so a stored object is never all NULL).
template <class X>
void valueColumns(platform::ModelTable<M>& table, const std::string& field, std::optional<X> M::*member) {
    for (const auto& sub : X::fields().fields()) {
        table.column(
            field + "_" + sub.name, columnTypeOf(sub.kind),
            [member, encode = sub.encode](const M& o) { return o.*member ? encode(*(o.*member)) : platform::Value(); },
            [member, decode = sub.decode](M& o, const platform::Value& v) {
                auto& slot = o.*member;
                if (!slot) slot.emplace();
                decode(*slot, v, false);
            });
    }
}

// A list as one column of its JSON text; text that does not parse leaves the list empty.
template <class X>
void listColumn(platform::ModelTable<M>& table, const std::string& field, std::vector<X> M::*member) {
    table.column(
        field, platform::ColumnType::Text,
        [member](const M& o) { return platform::Value(platform::ObjectMapper::toJsonText(o.*member)); },
        [member](M& o, const platform::Value& v) {
            const std::string* text = v.asString();
            if (!text) return;
            if (auto list = platform::ObjectMapper::fromJsonText<std::vector<X>>(*text)) o.*member = std::move(*list);
        });
}

platform::ModelTable<M> makeTable() {
    platform::ModelTable<M> t("user");
    t.rowid(&M::rowid);
    valueColumns(t, "benchmarkInfo", &M::benchmarkInfo);
    valueColumns(t, "equipmentsInfo", &M::equipmentsInfo);
    valueColumns(t, "firstGuideSettingsInfo", &M::firstGuideSettingsInfo);
    valueColumns(t, "genderInfo", &M::genderInfo);
    valueColumns(t, "hasGuideCompleteInfo", &M::hasGuideCompleteInfo);
    valueColumns(t, "hasGuideGenderInfo", &M::hasGuideGenderInfo);
    valueColumns(t, "hasShowLoggerGuideInfo", &M::hasShowLoggerGuideInfo);
    valueColumns(t, "heightInfo", &M::heightInfo);
    valueColumns(t, "heightUnit", &M::heightUnit);
    valueColumns(t, "isDefaultEquipmentsInfo", &M::isDefaultEquipmentsInfo);
    valueColumns(t, "isNewUserInfo", &M::isNewUserInfo);
    valueColumns(t, "liftingWeightInfo", &M::liftingWeightInfo);
    valueColumns(t, "overAllRestTimeEnableInfo", &M::overAllRestTimeEnableInfo);
    valueColumns(t, "overAllRestTimeInfo", &M::overAllRestTimeInfo);
    valueColumns(t, "repsInOnSetInfo", &M::repsInOnSetInfo);
    valueColumns(t, "updateSettingTimeInfo", &M::updateSettingTimeInfo);
    valueColumns(t, "userGuideGoalInfo", &M::userGuideGoalInfo);
    valueColumns(t, "userGuidePartListInfo", &M::userGuidePartListInfo);
    valueColumns(t, "weightGoalInfo", &M::weightGoalInfo);
    listColumn(t, "weightInfos", &M::weightInfos);
    valueColumns(t, "weightUnit", &M::weightUnit);
    valueColumns(t, "currentBodyFat", &M::currentBodyFat);
    valueColumns(t, "targetBodyFat", &M::targetBodyFat);
    valueColumns(t, "name", &M::name);
    valueColumns(t, "age", &M::age);
    valueColumns(t, "bodyBuildPart", &M::bodyBuildPart);
    valueColumns(t, "frequence", &M::frequence);
    valueColumns(t, "exerciseDuration", &M::exerciseDuration);
    valueColumns(t, "extraGoal", &M::extraGoal);
    valueColumns(t, "issue", &M::issue);
    valueColumns(t, "equipmentType", &M::equipmentType);
    valueColumns(t, "birthDate", &M::birthDate);
    listColumn(t, "recentExerciseList", &M::recentExerciseList);
    valueColumns(t, "firstWeek", &M::firstWeek);
    valueColumns(t, "soundMuteInfo", &M::soundMuteInfo);
    valueColumns(t, "userGuideGoal147Info", &M::userGuideGoal147Info);

    // The columns must cover every field of the row: a field added to fields() and forgotten here would
    // silently never be stored.
    const auto& columns = t.schema().columns;
    for (const auto& f : M::fields().fields()) {
        bool covered = false;
        for (const auto& c : columns) {
            covered = covered || c.name == f.name || c.name.rfind(f.name + "_", 0) == 0;
        }
        if (!covered) throw std::logic_error("the user table has no column for " + f.name);
    }
    return t;
}

double byGender(const M& m, double male, double female) {
    int64_t gender = m.genderInfo ? m.genderInfo->value : 0;
    return gender == 1 ? male : gender == 2 ? female : 0;
}

}  // namespace

double VeskUserDataModel::defaultHeight() const { return byGender(*this, 175, 165); }

double VeskUserDataModel::defaultWeight() const { return byGender(*this, 75, 65); }

const platform::FieldTable<VeskUserDataModel>& VeskUserDataModel::fields() {
    static const auto table =
        platform::FieldTable<M>{
            {"benchmarkInfo", &M::benchmarkInfo},
            {"equipmentsInfo", &M::equipmentsInfo},
            {"firstGuideSettingsInfo", &M::firstGuideSettingsInfo},
            {"genderInfo", &M::genderInfo},
            {"hasGuideCompleteInfo", &M::hasGuideCompleteInfo},
            {"hasGuideGenderInfo", &M::hasGuideGenderInfo},
            {"hasShowLoggerGuideInfo", &M::hasShowLoggerGuideInfo},
            {"heightInfo", &M::heightInfo},
            {"heightUnit", &M::heightUnit},
            {"isDefaultEquipmentsInfo", &M::isDefaultEquipmentsInfo},
            {"isNewUserInfo", &M::isNewUserInfo},
            {"liftingWeightInfo", &M::liftingWeightInfo},
            {"overAllRestTimeEnableInfo", &M::overAllRestTimeEnableInfo},
            {"overAllRestTimeInfo", &M::overAllRestTimeInfo},
            {"repsInOnSetInfo", &M::repsInOnSetInfo},
            {"updateSettingTimeInfo", &M::updateSettingTimeInfo},
            {"userGuideGoalInfo", &M::userGuideGoalInfo},
            {"userGuidePartListInfo", &M::userGuidePartListInfo},
            {"weightGoalInfo", &M::weightGoalInfo},
            {"weightInfos", &M::weightInfos},
            {"weightUnit", &M::weightUnit},
            {"currentBodyFat", &M::currentBodyFat},
            {"targetBodyFat", &M::targetBodyFat},
            {"name", &M::name},
            {"age", &M::age},
            {"bodyBuildPart", &M::bodyBuildPart},
            {"frequence", &M::frequence},
            {"exerciseDuration", &M::exerciseDuration},
            {"extraGoal", &M::extraGoal},
            {"issue", &M::issue},
            {"equipmentType", &M::equipmentType},
            {"birthDate", &M::birthDate},
            {"recentExerciseList", &M::recentExerciseList},
            {"firstWeek", &M::firstWeek},
            {"soundMuteInfo", &M::soundMuteInfo},
            {"userGuideGoal147Info", &M::userGuideGoal147Info},
        }
            .jsonKey("firstGuideSettingsInfo", "fistGuideSettingsInfo")
            .jsonIgnore({"birthDate"});
    return table;
}

const platform::ModelTable<VeskUserDataModel>& VeskUserDataModel::dbTable() {
    static const auto table = makeTable();
    return table;
}
