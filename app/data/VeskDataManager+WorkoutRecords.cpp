// Storing a finished workout's record.
#include "app/data/VeskDataManager.h"

bool VeskDataManager::saveNewWorkoutRecord(VeskWorkoutRecordModel& record) {
    platform::Database& db = sharedInstance().globalHelper();
    // One transaction, so that no other writer takes the key between the look and the insert.
    return db.transaction([&] {
        while (db.count<VeskWorkoutRecordModel>(platform::Dict{{"timeStamp", record.timeStamp}}) > 0) {
            ++record.timeStamp;
        }
        return db.insert(record);
    });
}
