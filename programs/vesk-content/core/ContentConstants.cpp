#include "programs/vesk-content/core/ContentConstants.h"

#include "app/data/VeskLanguageModel.h"

namespace veskcontent {

const std::vector<Language>& languages() {
    static const std::vector<Language> list = [] {
        std::vector<Language> out;
        for (int id = 1; id <= 16; ++id) {
            VeskLanguageModel model(id);
            out.push_back({id, model.languageShortCode, model.actionFileName, model.recipeFolderName});
        }
        return out;
    }();
    return list;
}

bool showsOwnInstructions(const Language& language) { return language.id >= 1 && language.id <= 4; }
bool readsRecipes(const Language& language) { return language.id >= 5 && language.id <= 16; }

const std::vector<int64_t>& highPriorityIds() {
    static const std::vector<int64_t> ids = {10015, 10112, 10113, 10114, 10115, 10116, 10117, 10119, 10120,
                                             10139, 10174, 10175, 10176, 10177, 10212, 10286, 10324, 10325,
                                             10326, 10329, 10330, 10331, 10332, 10333, 10483};
    return ids;
}

const std::vector<int64_t>& popularIds() {
    static const std::vector<int64_t> ids = {
        10028, 10030, 10064, 10069, 10079, 10082, 10112, 10113, 10122, 10147, 10157, 10212, 10218, 10226, 10262, 10245,
        10269, 10270, 10291, 10305, 10345, 10375, 10376, 10389, 10401, 10407, 10440, 10436, 10439, 10451, 10461, 10513};
    return ids;
}

const std::vector<int64_t>& noVideoIds() {
    static const std::vector<int64_t> ids = {10027, 10133, 10135, 10140, 10319, 10320, 10354, 10374, 10422, 10492};
    return ids;
}

const std::vector<int64_t>& noCoverIds() {
    static const std::vector<int64_t> ids = {10362, 10498, 10489, 10364, 10474};
    return ids;
}

const std::set<std::string>& equipmentInUse() {
    static const std::set<std::string> ids = {"13", "24", "25", "27", "28", "29", "33", "34", "35", "36", "37", "38",
                                              "39", "40", "41", "42", "43", "44", "45", "47", "48", "49", "50", "51",
                                              "52", "53", "54", "56", "57", "58", "59", "60", "61", "62", "63", "64",
                                              "65", "66", "67", "68", "69", "70", "71", "79", "80", "81", "82"};
    return ids;
}

const std::vector<std::string>& basicEquipment() {
    static const std::vector<std::string> ids = {"13", "71"};
    return ids;
}

const std::vector<std::string>& fullEquipment() {
    static const std::vector<std::string> ids = {"24", "13", "25", "47", "35", "54", "51", "28", "29",
                                                 "27", "57", "42", "44", "82", "37", "40", "39", "81"};
    return ids;
}

const std::vector<BuiltInPlan>& builtInPlans() {
    static const std::vector<BuiltInPlan> plans = {
        {101, "full body", true},         {102, "chest", true},
        {103, "back", true},              {104, "abs", true},
        {105, "arm", true},               {106, "shoulder", true},
        {107, "upper body", true},        {108, "v-taper", true},
        {109, "butt", true},              {110, "lower body male", true},
        {111, "lower body female", true}, {112, "Strong 5x5 A", false},
        {113, "Strong 5x5 B", false},
    };
    return plans;
}

std::vector<PlanFile> planFiles() {
    std::vector<PlanFile> files;
    for (const auto& plan : builtInPlans()) {
        if (plan.hasEquipmentVariants) {
            files.push_back({&plan, 1, plan.baseName + "_no_equipment"});
            files.push_back({&plan, 2, plan.baseName + "_basic_equipment"});
            files.push_back({&plan, 3, plan.baseName});
        } else {
            files.push_back({&plan, 3, plan.baseName});
        }
    }
    return files;
}

bool isMuscleTag(int value) { return value >= 1 && value <= 29; }
bool isTypeTag(int value) { return value >= 0 && value <= 48 && value != 27; }
bool isWorkPart(int value) { return (value >= 1 && value <= 10) || value == 20; }
bool isMajorMuscle(int value) { return value >= 1 && value <= 17; }
bool isMinorMuscle(int value) { return value >= 1 && value <= 15; }

std::string typeTagName(int value) {
    static const char* names[] = {"",
                                  "Abduction",
                                  "Adduction",
                                  "BackExtension",
                                  "Bend",
                                  "BicepCurl",
                                  "CalfPress",
                                  "CalfRaise",
                                  "Carry",
                                  "ChestFly",
                                  "ChestPress",
                                  "Crunch",
                                  "Deadlift",
                                  "DeltRow",
                                  "Dip",
                                  "DragCurl",
                                  "FacePull",
                                  "FrontRaise",
                                  "HammerCurl",
                                  "HamstringCurl",
                                  "HipExtension",
                                  "HipFlexion",
                                  "LateralRaise",
                                  "LegExtension",
                                  "LegPress",
                                  "Lunge",
                                  "PalmDownCurl",
                                  "",
                                  "Plank",
                                  "Plyometrics",
                                  "PullDown",
                                  "PullUp",
                                  "Pullover",
                                  "PushDown",
                                  "PushUp",
                                  "ReverseCurl",
                                  "ReverseFly",
                                  "Rotation",
                                  "Row",
                                  "ShoulderPress",
                                  "Shrug",
                                  "Squat",
                                  "TricepExtension",
                                  "Twist",
                                  "UprightRow",
                                  "WarmUp",
                                  "WeightLift",
                                  "WideCurl",
                                  "RenegadeRow"};
    if (value < 0 || value > 48) return "";
    return names[value];
}

const std::vector<std::string>& profileFields() {
    static const std::vector<std::string> fields = {"benchmarkInfo",
                                                    "equipmentsInfo",
                                                    "fistGuideSettingsInfo",
                                                    "genderInfo",
                                                    "hasGuideCompleteInfo",
                                                    "hasGuideGenderInfo",
                                                    "hasShowLoggerGuideInfo",
                                                    "heightInfo",
                                                    "heightUnit",
                                                    "isDefaultEquipmentsInfo",
                                                    "isNewUserInfo",
                                                    "liftingWeightInfo",
                                                    "overAllRestTimeEnableInfo",
                                                    "overAllRestTimeInfo",
                                                    "repsInOnSetInfo",
                                                    "updateSettingTimeInfo",
                                                    "userGuideGoalInfo",
                                                    "userGuidePartListInfo",
                                                    "weightGoalInfo",
                                                    "weightInfos",
                                                    "weightUnit",
                                                    "currentBodyFat",
                                                    "targetBodyFat",
                                                    "name",
                                                    "age",
                                                    "bodyBuildPart",
                                                    "frequence",
                                                    "exerciseDuration",
                                                    "extraGoal",
                                                    "issue",
                                                    "equipmentType",
                                                    "recentExerciseList",
                                                    "firstWeek",
                                                    "soundMuteInfo",
                                                    "userGuideGoal147Info"};
    return fields;
}

const std::set<std::string>& profileFieldsMadeBySetters() {
    static const std::set<std::string> fields = {"benchmarkInfo", "equipmentsInfo", "fistGuideSettingsInfo",
                                                 "firstWeek", "soundMuteInfo"};
    return fields;
}

}  // namespace veskcontent
