#include "app/data/VeskWorkoutRecordModel.h"

#include "app/data/VeskDataManager.h"
#include "app/data/VeskWorkoutModel.h"

const platform::FieldTable<VeskWorkoutRecordModel>& VeskWorkoutRecordModel::fields() {
    using M = VeskWorkoutRecordModel;
    static const auto table =
        platform::FieldTable<M>{
            {"timeStamp", &M::timeStamp},
            {"title", &M::title},
            {"duration", &M::duration},
            {"templateId", &M::templateId},
            {"isDeleted", &M::isDeleted},
            {"startTime", &M::startTime},
            {"awayTime", &M::awayTime},
            {"updateTime", &M::updateTime},
            {"day", &M::day},
            {"totalSIWeight", &M::totalSIWeight},
            {"totalBSWeight", &M::totalBSWeight},
        }
            .append(VeskSpareFields::fieldEntries<M>(kSpareRange))
            .jsonIgnore({"totalSIWeight", "totalBSWeight"});
    return table;
}

const platform::ModelTable<VeskWorkoutRecordModel>& VeskWorkoutRecordModel::dbTable() {
    static const auto table = fields()
                                  .modelTable("workout_record", "timeStamp")
                                  .index("startTime")
                                  .index("isDeleted", "startTime", "timeStamp");
    return table;
}

std::string VeskWorkoutRecordModel::showName() const {
    if (!VeskDataManager::isInsideWorkoutWithWorkoutType(templateId)) return title.value_or("");
    // A built-in plan's title depends on its id alone, so the plan row (deleted or not, or even missing)
    // need not be read.
    return VeskWorkoutModel(templateId).showTitle();
}

VeskWorkoutRecordModel VeskWorkoutRecordModel::copy() const {
    VeskWorkoutRecordModel c(*this);
    c.totalSIWeight = 0;
    c.totalBSWeight = 0;
    return c;
}

bool VeskWorkoutRecordModel::saveToDB() { return VeskDataManager::sharedInstance().globalHelper().save(*this); }

bool VeskWorkoutRecordModel::deleteToDB() { return VeskDataManager::sharedInstance().globalHelper().remove(*this); }
