#pragma once
// The fixed facts the app holds about its package: file and archive names, the languages and their files, the
// fixed id lists, the equipment sets, the built-in plans and the tag ranges. The packer writes what these name
// and the validator checks the content against them. The plans' search terms and the rules they are matched
// by are the app's own (VeskRegenerateDataModel, VeskWorkoutGenerateManager).
#include <cstdint>
#include <set>
#include <string>
#include <vector>

namespace veskcontent {

// Archive names are data versions: the app unzips an archive once per name and removes older versions.
inline constexpr const char* kCatalogueArchive = "ios vesk_v1.4.9";
inline constexpr const char* kRecipeArchive = "RecipeData_2023.11.1";
inline constexpr const char* kImageArchive = "ExerciseImage";
inline constexpr const char* kAdUnitBundle = "WVAdsLibBundle.bundle";
inline constexpr const char* kAdClassBundle = "WVAdsLib.bundle";
inline constexpr const char* kManifest = "content-manifest.json";

struct Language {
    int id;
    std::string code;          // the app's language code
    std::string actionFile;    // the exercise data file in the catalogue archive
    std::string recipeFolder;  // the folder in the recipe archive
};
// The 16 app languages in id order, English first, as the app's language table gives them.
const std::vector<Language>& languages();
// Languages whose app shows the catalogue's own instruction text (1–4); the others show English with the
// translated recipe beside it.
bool showsOwnInstructions(const Language& language);
// Languages whose recipe folder the app reads (5–16).
bool readsRecipes(const Language& language);

// Fixed id lists of the data manager and the media downloads.
const std::vector<int64_t>& highPriorityIds();
const std::vector<int64_t>& popularIds();
const std::vector<int64_t>& noVideoIds();
const std::vector<int64_t>& noCoverIds();
inline constexpr int64_t kFiveByFiveDeadliftId = 10375;
inline constexpr int64_t kFirstExerciseId = 10001;
inline constexpr int64_t kLastExerciseId = 10999;

// Equipment: the 47 ids the app offers, and the basic and full sets of equipment types 2 and 3.
const std::set<std::string>& equipmentInUse();
const std::vector<std::string>& basicEquipment();
const std::vector<std::string>& fullEquipment();
inline constexpr const char* kBarbellId = "24";

struct BuiltInPlan {
    int64_t id;
    std::string baseName;
    bool hasEquipmentVariants;      // 101–111: "_no_equipment", "_basic_equipment" and the full file
};
const std::vector<BuiltInPlan>& builtInPlans();

// The equipment type of a plan file: 1 no equipment, 2 basic, 3 full.
struct PlanFile {
    const BuiltInPlan* plan;
    int equipmentType;
    std::string resourceName;  // without ".json"
};
std::vector<PlanFile> planFiles();

// Value ranges of the catalogue's tags.
bool isMuscleTag(int value);    // 1–29
bool isTypeTag(int value);      // 1–48 without 27, or 0 for none
bool isWorkPart(int value);     // 1–10, 20
bool isMajorMuscle(int value);  // 1–17
bool isMinorMuscle(int value);  // 1–15
// The movement-type names of the type tags ("" for 0 and for tags without a name).
std::string typeTagName(int value);

// The JSON keys of a user-profile row and the fields whose setters make their own object.
const std::vector<std::string>& profileFields();
const std::set<std::string>& profileFieldsMadeBySetters();

}  // namespace veskcontent
