#include "app/data/VeskRecentActionSetDataModel.h"

#include "app/data/VeskDataManager.h"
#include "platform/foundation/Numbers.h"

const platform::FieldTable<VeskRecentActionSetDataModel>& VeskRecentActionSetDataModel::fields() {
    using M = VeskRecentActionSetDataModel;
    static const auto table = platform::FieldTable<M>{
        {"exerciseId", &M::exerciseId},
        {"weight", &M::weight},
        {"reps", &M::reps},
        {"timeStamp", &M::timeStamp},
    };
    return table;
}

const platform::ModelTable<VeskRecentActionSetDataModel>& VeskRecentActionSetDataModel::dbTable() {
    static const auto table =
        fields().modelTable("recent_action_set_data").rowid(&VeskRecentActionSetDataModel::rowid).index("exerciseId");
    return table;
}

bool VeskRecentActionSetDataModel::isEqualToOther(const VeskRecentActionSetDataModel& other) const {
    using platform::numbers::fixed;
    return fixed(weight, 5) == fixed(other.weight, 5) && reps == other.reps && exerciseId == other.exerciseId;
}

bool VeskRecentActionSetDataModel::saveToDB() { return VeskDataManager::sharedInstance().globalHelper().save(*this); }

bool VeskRecentActionSetDataModel::deleteToDB() {
    return VeskDataManager::sharedInstance().globalHelper().remove(*this);
}
