#include "app/data/VeskFinishMarker.h"

#include "app/data/VeskDataAccess.h"
#include "app/data/VeskDataManager.h"
#include "platform/foundation/UserDefaults.h"

namespace {

using vesk_data::defaults;

}  // namespace

void VeskFinishMarker::mark(int64_t recordKey) {
    defaults().setInteger(kUserWorkoutFinishingKey, recordKey);
    defaults().synchronize();
}

std::optional<int64_t> VeskFinishMarker::key() {
    if (!defaults().hasKey(kUserWorkoutFinishingKey)) return std::nullopt;
    return defaults().integerForKey(kUserWorkoutFinishingKey);
}

void VeskFinishMarker::remove() { defaults().removeObjectForKey(kUserWorkoutFinishingKey); }

bool VeskFinishMarker::settle() {
    const auto marked = key();
    if (!marked) return false;
    const bool stored = VeskDataManager::getWorkoutRecordWithWorkoutTimeStamp(*marked).has_value();
    remove();
    if (stored) {
        VeskDataManager::clearWorkoutOnGoing();
        VeskDataManager::clearWorkoutRecordOnGoing();
        defaults().removeObjectForKey("AppSaveOnGoingInfoType");
    }
    defaults().synchronize();
    return stored;
}
