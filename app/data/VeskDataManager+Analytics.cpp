// Analytics events and the short codes that turn profile answers, plans and screens into parameter values.
#include "app/Guide/VeskUserBodyPartModel.h"
#include "app/Tool/VeskEventTracker.h"
#include "app/data/VeskDataManager.h"
#include "platform/foundation/Format.h"

namespace {

// An unlisted number gives "", which getUserBodyPartDataSignWith still counts as a place: parts 1,
// 99 and 3 become "arm__back".
std::string bodyPartSign(int64_t part) {
    switch (part) {
        case 1: return "arm";
        case 2: return "shou";
        case 3: return "back";
        case 4: return "chest";
        case 5: return "abs";
        case 6: return "butt";
        case 7: return "leg";
        case 8: return "fb";
        case 20: return "ub";
        default: return "";
    }
}

}  // namespace

void VeskDataManager::addTrackerWithEventName(std::string_view eventName,
                                              const std::optional<std::string>& eventParams) {
    VeskEventTracker::current()->addEventTracker(eventName, eventParams);
}

// Only 1 gives "M"; every other number, 0 included, gives "F", so the events cannot tell 0 from 2.
std::string VeskDataManager::getUserGenderDataSignWith(int64_t gender) { return gender == 1 ? "M" : "F"; }

std::string VeskDataManager::getUserSelectGoalDataSignWith(int64_t goal) {
    switch (goal) {
        case 0: return "muscle";
        case 1: return "endu";
        case 2: return "maxstr";
        case 3: return "toned";
        default: return "";
    }
}

// The separator stands between parts and not after the last: parts 4 and 7 give "chest_leg", a
// single part has no underscore, and an empty list gives "".
std::string VeskDataManager::getUserBodyPartDataSignWith(const std::vector<VeskUserBodyPartModel>& parts) {
    std::string sign;
    for (size_t i = 0; i < parts.size(); ++i) {
        sign += bodyPartSign(parts[i].part);
        if (i + 1 < parts.size()) sign += "_";
    }
    return sign;
}

std::string VeskDataManager::getEquipmentTypeSeletedWith(int64_t type) {
    switch (type) {
        case 1: return "none";
        case 2: return "basic";
        case 3: return "all";
        default: return "";
    }
}

// Plans 110 and 111 share one code, so events cannot tell them apart. An id outside 101 to 113
// gives "0", not the empty text that the goal and equipment codes fall back to.
std::string VeskDataManager::getDataCollectWorkoutId(int64_t workoutId) {
    switch (workoutId) {
        case 101: return "fb";
        case 102: return "chest";
        case 103: return "back";
        case 104: return "abs";
        case 105: return "arm";
        case 106: return "shou";
        case 107: return "ub";
        case 108: return "vtaper";
        case 109: return "butt";
        case 110:
        case 111: return "lb";
        case 112: return "5*5a";
        case 113: return "5*5b";
        default: return "0";
    }
}

// Sources 2 and 3 are reported alike.
std::string VeskDataManager::getActionDetailFromWith(uint64_t from) {
    switch (from) {
        case 0: return "training";
        case 1: return "log";
        case 2:
        case 3: return "select";
        case 4: return "list";
        case 5: return "hs";
        case 6: return "edit";
        default: return "";
    }
}

// The four codes keep their places even when one is empty, so the text can be split at the bars:
// gender 1, goal 0, parts 4 and 7 and equipment 2 give "M|muscle|chest_leg|basic", while gender 2
// with no parts and an unlisted goal and equipment gives "F|||".
std::string VeskDataManager::getDataCollectUserProfile() {
    return platform::format("%@|%@|%@|%@", {getUserGenderDataSignWith(getUserGender()),
                                            getUserSelectGoalDataSignWith(getUserSelectGoal()),
                                            getUserBodyPartDataSignWith(getUserSelectBodyParts()),
                                            getEquipmentTypeSeletedWith(getUserEquipmentType())});
}
