#pragma once
// The one data facade: owns the database handle through which every table is read and written, builds and
// caches the packaged exercise catalogue of the app language and of English (custom exercises appended),
// the recipes and the exercise index map, keeps the fixed id lists, and the custom exercises' header photos.
//
// Used from the main thread and from background blocks. Each cache is built in a local value and then
// published whole, so a reader on another thread sees no cache (and builds one itself) or a complete one;
// two threads may build the same cache at once, and the last to finish wins. The database handle accepts
// calls from any thread.
//
// Operations of other concerns live in files of their own (VeskDataManager+Plans.cpp, …).
#include <algorithm>
#include <atomic>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "app/data/KRWeightModel.h"
#include "app/data/VeskActionDetailModel.h"
#include "app/data/VeskActionMappingModel.h"
#include "app/data/VeskActionModel.h"
#include "app/data/VeskExerciseRecordModel.h"
#include "app/data/VeskExerciseSetRecordModel.h"
#include "app/data/VeskEquipmentModel.h"
#include "app/data/VeskPublishedValue.h"
#include "app/data/VeskRecentActionSetDataModel.h"
#include "app/data/VeskRecipeDataModel.h"
#include "app/data/VeskUserWeightInfosModel.h"
#include "app/data/VeskWorkoutRecordModel.h"
#include "platform/foundation/Database.h"
#include "platform/foundation/Date.h"
#include "platform/foundation/Value.h"
#include "platform/foundation/ZipArchive.h"
#include "platform/graphics/Image.h"
#include "platform/services/CloudStorage.h"

struct VeskAvatarSyncModel;
class VeskCustomExerciseModel;
class VeskExerciseNoteModel;
class VeskExerciseRestTimeModel;
class VeskUserBodyPartModel;
class VeskUserDataModel;
struct VeskUserBenchmarkInfoModel;
struct VeskUserEquipmentsInfoModel;
class VeskWorkoutModel;

class VeskDataManager {
public:
    using Catalogue = std::vector<std::shared_ptr<const VeskActionDetailModel>>;
    // Exercise id text → the entry's key-value form.
    using ActionDataMap = std::unordered_map<std::string, platform::Dict>;
    using RecipeMap = std::unordered_map<std::string, std::shared_ptr<const VeskRecipeDataModel>>;
    // Exercise id text → the raw index-map entry.
    using IndexMapping = std::unordered_map<std::string, platform::Value>;
    // A plan's exercise entries, in order.
    using Exercises = std::vector<std::shared_ptr<VeskActionModel>>;

    // The one instance; the first call opens the database in Documents/db.
    static VeskDataManager& sharedInstance();
    // Closes the database and drops every cache; the next sharedInstance() starts afresh.
    static void resetForTesting();

    platform::Database& globalHelper() { return *globalHelper_; }

    // ---- Fixed lists
    const std::vector<std::string>& highPriorityActions() const { return highPriorityActions_; }
    const std::vector<std::string>& basicEquipments() const { return basicEquipments_; }
    const std::vector<std::string>& fullEquipments() const { return fullEquipments_; }
    const std::vector<std::string>& topHotActions() const { return topHotActions_; }
    static std::vector<std::string> getHighPriorityActions() { return sharedInstance().highPriorityActions_; }
    static std::vector<std::string> getBasicEquipmentIds() { return sharedInstance().basicEquipments_; }
    static std::vector<std::string> getFullEquipmentIds() { return sharedInstance().fullEquipments_; }
    static std::vector<std::string> getTopHotActionIds() { return sharedInstance().topHotActions_; }

    // ---- The catalogue
    // The cached catalogue of the current app language, of English.
    std::shared_ptr<const Catalogue> detailExercises();
    std::shared_ptr<const Catalogue> detailExercises_en();
    // Reads and parses the catalogue of a language (1–16) afresh, custom exercises appended; not cached.
    std::vector<std::shared_ptr<VeskActionDetailModel>> getExercisesWithLanguage(int64_t language);
    std::shared_ptr<const ActionDataMap> actionDataMap();
    std::shared_ptr<const ActionDataMap> actionDataMap_en();
    // A new entry on every call, in the current app language (English); null for an unknown id.
    std::shared_ptr<VeskActionDetailModel> getActionDetailModelWithID(const std::string& actionId);
    std::shared_ptr<VeskActionDetailModel> getEnActionDetailModelWithID(const std::string& actionId);
    // An entry from its key-value form; null for a value that is no dictionary.
    static std::shared_ptr<VeskActionDetailModel> getActionDetailModelWithDic(const platform::Value& dic);

    // ---- Recipes
    std::shared_ptr<const RecipeMap> recipeMap();
    std::shared_ptr<const platform::Dict> actionRecipeIdMap();
    // The instruction texts of an exercise in the current app language; null when it has none.
    static std::shared_ptr<const VeskRecipeDataModel> getRecipDataWithActionId(int64_t actionId);

    // ---- The exercise index map
    // Built from the packaged file on first use.
    std::shared_ptr<const IndexMapping> mapping();
    // Rebuilds the map from the packaged file (true) or the downloaded one (false); replaces it whole.
    void resetActionIndexMapping(bool fromPackage);
    std::shared_ptr<VeskActionMappingModel> getActionMappingModelWithId(const std::string& actionId);

    // ---- Exercise media downloads (VeskDataManager+Downloads.cpp). Each starts one GET on the resource
    // server; the file work runs in the background, and every completion and progress report comes on the
    // main queue. A completion gets the stored file's path, or none when nothing was stored.
    using PathCompletion = std::function<void(const std::optional<std::string>&)>;
    // A fraction from 0 to 1, reported only while the server's announced length is known.
    using DownloadProgress = std::function<void(double)>;
    // False exactly for the exercises without a demonstration video, resp. without a cover.
    static bool containVideos(const std::string& actionId);
    static bool containCovers(const std::string& actionId);
    static const std::vector<std::string>& thumbImageNoneExerciseIds();
    // The image engine: the picture at url, decoded, stored as targetPath/<id>/<version>/<variant> of the
    // exercise's index-map entry, or as targetPath/<the server's name> without an id. An id whose entry is
    // missing or holds parts that are no plain names answers none without a request.
    static void downLoadImageWithUrl(const std::string& url, const std::optional<std::string>& actionId,
                                     const std::string& targetPath, PathCompletion complete);
    // The engine for an exercise's large cover, below Images/hd.
    static void downLoadHDImageWithUrl(const std::string& url, const std::string& actionId, PathCompletion complete);
    // The engine below Images, without an id.
    static void downLoadImageWithUrl(const std::string& url, PathCompletion complete);
    // The exercise's video archive, unpacked and decoded into the file of downLoadVideoPathWithId (removed
    // first). Nothing at all, not even a completion, for an exercise without a video or a cover; a failed
    // request or refused archive answers none once, and no progress follows a completion.
    void downloadImv(const std::string& actionId, DownloadProgress downloadProgress, PathCompletion complete);
    // The index map, stored as IndexMap/indexMap.json when it is a JSON array; the completion gets its path
    // (none when it cannot be stored). A failed download calls nothing: the mapping stays as it is.
    static void downloadMappingFileComplete(PathCompletion complete);

    // Drops the language-dependent caches: both catalogues, both id maps and the recipe map.
    static void clearCache();
    // Unzip the packaged exercise data (removing older versions first) and exercise images into Caches.
    static bool unzipExerciseDataFile();
    static bool unzipExerciseImage();

    // ---- Workout records by day
    // Day text "yyyyMMdd" (device time zone) → the records started that day, newest first.
    static std::map<std::string, std::vector<VeskWorkoutRecordModel>> searchAllWorkoutDay();
    // The keys of searchAllWorkoutDay alone, ascending, from one read of the start times.
    static std::vector<std::string> searchAllWorkoutDayKeys();
    static std::vector<VeskWorkoutRecordModel> workoutRecordsWithDate(platform::Date date);

    // Set-like equality: same count, and every element of each is contained in the other.
    template <class T>
    static bool array(const std::vector<T>& first, const std::vector<T>& second) {
        if (first.size() != second.size()) return false;
        auto within = [](const std::vector<T>& from, const std::vector<T>& in) {
            return std::all_of(from.begin(), from.end(),
                               [&](const T& x) { return std::find(in.begin(), in.end(), x) != in.end(); });
        };
        return within(first, second) && within(second, first);
    }

    // ---- Plans (VeskDataManager+Plans.cpp)
    // Built-in plans have the ids 101–113; every other id is a custom plan.
    static bool isInsideWorkoutWithWorkoutType(int64_t workoutId) { return workoutId >= 101 && workoutId <= 113; }
    // The entries of a plan's data text; empty when it holds none.
    static Exercises getActionsWithWorkoutData(const std::string& data);

    // Not-deleted built-in, resp. custom plans by orderIndex.
    static std::vector<VeskWorkoutModel> getInsideWorkouts();
    static std::vector<VeskWorkoutModel> getCustomWorkouts();
    // A not-deleted custom plan shows exactly this title.
    static bool isCustomWorkoutsHaveTitle(const std::string& title);
    // The plan colours; a plan's `color` indexes this list.
    static std::vector<std::string> getColors();
    // The built-in plans of the user's gender in their first order; none before the gender is answered.
    static std::vector<int64_t> getDefaultWorkoutTypes();
    // Some plan of getDefaultWorkoutTypes has no row (deleted rows count as present): generation has not run
    // for this profile, or did not end. Start-up then runs generateWorkout and sortInsideWorkouts again.
    static bool isDefaultWorkoutsMissing();

    // Built-in plans: once one was used (orderTime above 1000), most recently used first; before that, the
    // plans of the user's focus body parts first, then the rest in their order, with orderTime 1000, 999, ….
    static void sortInsideWorkouts();
    // Custom plans, most recently used or changed first.
    static void sortCustomWorkouts();
    // Soft delete, resp. rename, stamping updateTime and orderTime; then sortCustomWorkouts.
    static void deleteCustomWorkoutWithWorkoutId(int64_t workoutId);
    static void changeCustomWorkoutNameWithWorkoutId(int64_t workoutId, const std::string& name);

    // Stores the default built-in plans of the user's gender that have no row yet, made from the packaged plan
    // files with the user's goal, lift and equipment type. Running it again stores nothing new.
    static void generateWorkout();
    // The built-in plan made again from its file with the questionnaire's goal and maximum.
    static void resetWorkoutWithWorkoutId(int64_t workoutId);
    // A new exercise list from the plan generator (VeskPlanGenerator) with the user's goal and lift; saved.
    static void regenerateWorkout(VeskWorkoutModel& plan);
    // Every stored built-in plan but the two five-by-five ones.
    static void regenerateAllWorkouts();
    // The exercise ids of a built-in plan's packaged file for an equipment type, in file order; none for an
    // id without a file or a missing or unreadable file (logged).
    static std::vector<int64_t> workoutFileActionIds(int64_t workoutId, int64_t equipmentType);
    // The plan file's entries for the user's (or the given) equipment type, with the user's goal and lift.
    static Exercises getWorkoutActionsWithWorkoutType(int64_t workoutId);
    static Exercises getWorkoutActionsWithWorkoutType(int64_t workoutId, int64_t equipmentType);
    static Exercises getWorkoutExercisesWithWorkoutType(int64_t workoutId, int64_t goal, double liftWeight,
                                                        int64_t liftReps, int64_t equipmentType);
    // With the user's equipment type and a given one-repetition maximum.
    static Exercises getWorkoutExercisesWithWorkoutType(int64_t workoutId, int64_t goal, double rm);
    // One entry of a plan: the sets of the goal (the five-by-five rules for 112 and 113), timed sets holding
    // seconds, each starting at the computed weight. With the user's goal and lift; with given ones; with a
    // given maximum.
    static std::shared_ptr<VeskActionModel> getActionModelWithWorkoutType(int64_t workoutId, int64_t actionId);
    static std::shared_ptr<VeskActionModel> getActionModelWithWorkoutType(int64_t workoutId, int64_t actionId,
                                                                          int64_t goal, double liftWeight,
                                                                          int64_t liftReps);
    static std::shared_ptr<VeskActionModel> getActionModelWithWorkoutType(int64_t workoutId, int64_t actionId,
                                                                          int64_t goal, double rm);
    // An unsaved custom plan (id = the record's timeStamp) rebuilt from a past workout: the title of the plan
    // it came from (else the record's), its exercises and not-deleted sets, its supersets with new ids.
    static std::shared_ptr<VeskWorkoutModel> createNewWorkoutModelWithWorkoutRecord(const VeskWorkoutRecordModel& record);

    // Goal parameters (goal 0 muscle, 1 endurance, 2 maximum strength, 3 toned; others give 0).
    static int64_t getSetsByUserGoal(int64_t goal);
    static int64_t getSetRepsByUserGoal(int64_t goal);
    static int64_t getSetDurationByUserGoal(int64_t goal);
    static int64_t getGlobalRestSecondsByUserGoal(int64_t goal);
    // The same with the five-by-five rules: 5 sets of 5 (plan 112 one set of exercise 10375), timed sets 0 s.
    static int64_t getSetsByUserGoal(int64_t goal, int64_t workoutType, int64_t actionId);
    static int64_t getPerSetRepsByUserGoal(int64_t goal, int64_t workoutType);
    static int64_t getSetDurationByUserGoal(int64_t goal, int64_t workoutType, int64_t actionId);
    static int64_t getCurrentSetRepsByUserGoal();
    static int64_t getCurrentSetDurationByUserGoal();
    static int64_t getCurrentGlobalRestSecondsByGoal();
    static int64_t getCurrentPerSetRepsByUserGoalWithType(int64_t workoutType);
    static int64_t getCurrentSetDurationByUserGoalWithType(int64_t workoutType, int64_t actionId);
    // Seconds per repetition of the current goal (30 / 8 for goal 0); 0 for a goal without repetitions.
    static double getCurrentGlobalSetDurationPerRep();
    static bool getIsDefaultReps(int64_t reps, int64_t actionId, int64_t workoutId);
    static bool getIsDefaultDuration(int64_t seconds, int64_t actionId, int64_t workoutId);
    // 0 for the five-by-five plans; else getSetWeightWithLiftWeight.
    static double getSetWeightByLiftReps(double liftReps, double liftWeight, int64_t workoutType, int64_t actionId,
                                         double setReps);
    static double getSetDefaultWeightWithActionId(int64_t actionId, int64_t workoutId);

    // Recent-set suggestions: at most five rows per exercise.
    // Newest first.
    static std::vector<VeskRecentActionSetDataModel> getRecentActionSetDataWithActionId(int64_t actionId);
    // The newest row with these reps and (unless the exercise is counted by reps or time only) this weight.
    static std::optional<VeskRecentActionSetDataModel> getRecentActionSetData(double weight, int64_t reps,
                                                                              int64_t actionId);
    // Removes the oldest row when the exercise has six or more.
    static void deleteRecentActionSetDataModelWithActionId(int64_t actionId);
    // After a set was done or changed: its row (found as above, else a new one) stamped now and saved, then
    // the oldest row removed when there are six.
    static void refreshRecentActionSetData(double weight, int64_t reps, int64_t actionId);

    // ---- Header photos of custom exercises: Documents/"customExerciseHeaderImages"/<id>.jpg
    // Writes the photo as JPEG (quality 0.5 when compressing, else 1.0), atomically; nothing is written when
    // the image cannot be encoded.
    static bool saveToLocalFileWithCustomExerciseHeaderImage(const platform::Image& image, int64_t actionID,
                                                             bool isCompression);
    // Null when no photo file is there.
    static platform::Image::Ptr getCustomExerciseHeaderImageWithActionID(int64_t actionID);
    // The photo's path; makes the folder when it is missing.
    static std::string getCustomExerciseHeaderImageFilePathWithActionID(int64_t actionID);

    // ---- Equipment (VeskDataManager+Equipment.cpp)
    // Item id text → the item's JSON object: every object of the packaged "equipments" file (a later one
    // with the same id replacing an earlier one), then "-1", the bodyweight item. Built on first use and kept
    // for the life of the process (clearCache keeps it).
    std::shared_ptr<const platform::Dict> equipmentsDataMap();
    // Reads the file and builds that map; a missing or unreadable file gives the bodyweight item alone.
    static platform::Dict getEquipmentMapData();
    // A new item of the map; none for an id it does not hold.
    static std::optional<VeskEquipmentModel> getEquipmentModelWithId(int64_t itemId);
    static VeskEquipmentModel getEquipmentModelWithDic(const platform::Value& dic);
    // Every item of the map, bodyweight included, in the map's order.
    static std::vector<VeskEquipmentModel> getAllEquipments();
    // The items the library and the questionnaire offer (a fixed set of 47 ids, never the bodyweight item).
    static std::vector<VeskEquipmentModel> getEquipmentsVeskUsed();

    // ---- Per-exercise tables (VeskDataManager+ExerciseTables.cpp)
    // Marks the exercise as just used in the user row's list: moved to the front when listed, else added;
    // the ten most recent are kept.
    static void addUserRecentExercise(const VeskActionDetailModel& exercise);
    // The recent exercises, newest first, as entries of the app language; ids the catalogue lacks left out.
    static std::vector<std::shared_ptr<VeskActionDetailModel>> getUserRecentExercises();
    // Every row of the table, deleted ones included (what the backup exports).
    static std::vector<VeskCustomExerciseModel> getCustomeExercises();
    static std::vector<VeskExerciseRestTimeModel> getAllExerciseRestTimeInfos();
    static std::vector<VeskExerciseNoteModel> getAllExerciseNotes();

    // ---- The user profile (VeskDataManager+UserProfile.cpp)
    // The user row as a new model: the row "rowid=1"; while table "user" is empty, the packaged empty profile
    // "user_info_empty", not saved until a setter saves it. Null when the table holds rows but no row 1, and
    // when the packaged file is missing or unreadable (logged). From a copy of the row kept in memory while
    // the store runs no other write, so reads between writes cost no query.
    static std::shared_ptr<VeskUserDataModel> getUser();
    // The same row shared and read-only, without a copy: for values read often.
    static std::shared_ptr<const VeskUserDataModel> storedUser();
    // Saves the row as row 1: inserted when the table has none, else replacing it.
    static bool updateUseInfo(VeskUserDataModel& user);
    // Centimetres (175, 165) and pounds (165, 143) for the answered gender 1 or 2; else 0.
    static double defaultHeight();
    static double defaultWeight();

    // One field each. Getters read the row afresh and give 0, NO, "" or an empty list for a missing row or
    // field object. Setters run on the main thread only (asserted in debug builds): each reads the row, stamps
    // the field with now and saves the whole row. Most change the field's object in place and change nothing
    // when the row has no object for it; the benchmark, equipment and questionnaire-snapshot setters put in a
    // new object; the first day of the week and the sound switch make their object when it is missing.
    // Gender 1 male, 2 female; 0 until the gender was answered, whatever is stored.
    static int64_t getUserGender();
    // Nothing when the gender is the one read now; else stores it and marks the gender answered.
    static void updateUserGender(int64_t gender);
    static bool hasGuideUserGender();
    static void setHasGuiderUserGender();
    static bool hasGuideComplete();
    static void setHasGuideComplete();
    static bool hasShowLoggerGuide();
    static void setHasShowLoggerGuide();
    static bool isNewUser();
    static void setIsNewUser(bool isNewUser);
    static int64_t getUserSelectGoal();
    static void setUserSelectGoal(int64_t goal);
    static int64_t getUserSelectBenchmark();
    static void setUserSelectBenchmark(int64_t benchmark);
    // Puts the object into the row as it is and saves.
    static void updateUserSelectBenchmark(const VeskUserBenchmarkInfoModel& benchmark);
    // Weights in pounds and the height in centimetres read back through single precision.
    static double getUserLiftWeight();
    static void setUserLiftWeigth(double pounds);
    static int64_t getUserLiftReps();
    static void setUserLiftReps(int64_t reps);
    static double getUserTargetWeight();
    static void setUserTargetWeight(double pounds);
    static double getUserHeight();
    static void setUserHeight(double centimetres);
    // Stored as the part numbers joined by ","; read back in that order without checking the numbers.
    static std::vector<VeskUserBodyPartModel> getUserSelectBodyParts();
    static void setUserSelectBodyParts(const std::vector<VeskUserBodyPartModel>& parts);
    static int64_t getUserEquipmentType();
    static void setUserEquipmentType(int64_t type);
    // The chosen items, stored as their ids joined by ","; reading gives, for each stored id in order, the
    // items of getAllEquipments with that id (ids without an item dropped).
    static std::vector<VeskEquipmentModel> getUserSelectEquipments();
    static void setUserSelectEquipments(const std::vector<VeskEquipmentModel>& items);
    static void updateUserSelectEquipment(const VeskUserEquipmentsInfoModel& equipments);
    // 3 the full set, 2 the basic set, any other type none.
    static void setUserSelectEquipmentsWithType(int64_t type);
    static std::vector<std::string> getUserSelectEquipmentIds();
    static bool getUserIsUsingDefaultEquipment();
    static void setUserUserEquipmentWithIsDefault(bool isDefault);
    static int64_t getUserUpdateSettingTime();
    static void setUserUpdateSettingTime(int64_t milliseconds);
    // Keeps the questionnaire's result: the goal, whether the gender is 1, and the one-repetition maximum of
    // the benchmark lift.
    static void saveFirstGuideSetting();
    // 1 when the kept result was of gender 1, else 2.
    static int64_t getUserFirstSelectGender();
    static double getUserFirstSelectRM();
    static int64_t getUserFirstSelectGoal();
    static std::string getUserBirthDate();
    static void setUserBirthDate(const std::string& birthDate);
    static int64_t getUserCurrentBodyFat();
    static void setUserCurrentBodyFat(int64_t answer);
    static int64_t getUserTargetBodyFat();
    static void setUserTargetBodyFat(int64_t answer);
    static std::string getUserName();
    static void setUserName(const std::string& name);
    static int64_t getUserAge();
    static void setUserAge(int64_t age);
    static int64_t getUserExerciseTime();
    static void setUserExerciseDuration(int64_t answer);
    static int64_t getUserExerciseFrequence();
    static void setUserExerciseFrequence(int64_t answer);
    // Lists kept as JSON text: null when the text is empty or not JSON. A value that is no JSON array or
    // object is refused (logged) and the field left as it was.
    static platform::Value getUserExtraGoals();
    static void setUserExtraGoals(const platform::Value& goals);
    static platform::Value getUserIssues();
    static void setUserIssues(const platform::Value& issues);
    static platform::Value getUserBodyBuildTypes();
    static void setUserBodyBuildTypes(const platform::Value& types);
    static bool isGlobalRestTimeEnable();
    static void setGlobalRestTimeEnable(bool enabled);
    static int64_t getGlobalRestSeconds();
    static void setGlobalRestSeconds(int64_t seconds);
    // 1 Sunday, 2 Monday, 7 Saturday; a missing value or one below 2 reads as 1.
    static int64_t getFirstDayOfWeek();
    static void setFirstDayOfWeek(int64_t weekday);
    // Effects are on unless stored as muted.
    static bool getUserSoundEffect();
    static void setUserSoundEffect(bool on);
    // 1 kilograms, 0 pounds. Writing it writes the height unit with the same update time: 0 (centimetres)
    // with kilograms, else 3 (feet and inches).
    static int64_t getUserWeightUnit();
    static void setUserWeightUnit(int64_t unit);
    static uint64_t getUserHeightUnit();
    // Centimetres (0) store kilograms, anything else pounds.
    static void setUserHeightUnit(uint64_t unit);

    // ---- One-repetition maximum (VeskDataManager+OneRepMax.cpp)
    // The estimate of a lift of weight for reps repetitions: weight for exactly one (and for none), else
    // weight × reps ÷ 30 + weight.
    static double getRMWithLiftWeight(double weight, double reps);
    // The ratio of a benchmark lift (0 bench press, 1 deadlift, 2 squat), resp. of an exercise type tag, for
    // the user's gender: 0 without a gender, for a lift or tag the packaged tables lack, and for a tag that is
    // empty or no whole number. The first lookup that misses seeds the table from the packaged list.
    static double rmRatioWithBenchmarkType(int64_t benchmarkType);
    static double rmRatioWithActionTypeTag(const std::string& typeTag);
    // The maximum divided by the ratio of the user's benchmark lift; 0 when that ratio is 0.
    static double getStandartRMWithRM(double rm);
    // The starting weight in pounds of a set of setReps repetitions of an exercise: the standard maximum ×
    // the ratio of the exercise's type ÷ (setReps ÷ 30 + 1), unrounded; 0 for an exercise the English
    // catalogue lacks or whose type has no ratio.
    static double getSetWeightWithRM(double rm, int64_t actionId, double setReps);
    // The same from a lift of liftWeight for liftReps repetitions.
    static double getSetWeightWithLiftWeight(double liftWeight, double liftReps, int64_t actionId, double setReps);
    // How many days weekday (1 Sunday … 7 Saturday) lies after the user's first day of the week: 0…6.
    static int64_t caculteDiffFirstDayOfWeekWithCurrentWeekday(int64_t weekday);

    // ---- Finished workouts
    // Stores a new workout record under a key that no other record holds, deleted ones included: a time
    // stamp already in use moves forward 1 ms until it is free. record.timeStamp becomes the key used, for its
    // exercise and set records to link to. False when the record cannot be stored.
    static bool saveNewWorkoutRecord(VeskWorkoutRecordModel& record);

    // ---- The unfinished workout, kept in the user defaults
    static constexpr const char* kUserWorkoutOnGoing = "UserWorkoutOnGoing";
    static constexpr const char* kUserWorkoutOnGongTime = "UserWorkoutOnGongTime";
    static constexpr const char* kUserWorkoutAwayInfo = "UserWorkoutAwayInfo";
    // Keeps the logger's working copy of the plan in its dictionary form.
    static void updateWorkoutOnGoing(const VeskWorkoutModel& plan);
    // The kept working copy; a plan with every field 0, NO or absent when none is kept (ask
    // isHaveOnGoingWorkout first).
    static std::shared_ptr<VeskWorkoutModel> getWorkoutOnGoing();
    // Removes the working copy and the away information.
    static void clearWorkoutOnGoing();
    // Keeps the workout record so far in its JSON form (without the cached volumes).
    static void updateWorkoutRecordOnGoing(const VeskWorkoutRecordModel& record);
    // None when no record is kept or the kept dictionary is empty.
    static std::optional<VeskWorkoutRecordModel> getWorkoutRecordOnGoing();
    static void clearWorkoutRecordOnGoing();
    // Whether a workout is unfinished: a record is kept (the working copy alone does not count).
    static bool isHaveOnGoingWorkout();

    // ---- Units and body weight (VeskDataManager+BodyWeight.cpp). Weights are kept in pounds, heights in
    // centimetres; the one factor is VeskDefaultWeight::kPoundsPerKilogram.
    // "kg" for 1, "lbs" for 0, "" otherwise (not translated).
    static std::string currentWeightUnitStr();
    static std::string getWeightUnitStrWith(int64_t weightUnit);
    // The English text of "cm" (height unit 0) or "unit_feet" (3), whatever the app language; "" otherwise.
    static std::string currentHeightUnitStr();
    // Whole pounds of kilograms and whole kilograms of pounds, halves away from zero.
    static int64_t transferSIToBSWithWeight(double kilograms);
    static int64_t transferBSToSIWithWeight(double pounds);
    static double bmiWithWeight(double kilograms, double metres);
    // "5 ft 9 in" (English unit texts) of centimetres, in whole inches.
    static std::string getHeightForFtUnit(double centimetres);
    // Centimetres of feet and inches packed as feet.inches (5.09 is 5 ft 9 in).
    static double getHeightForCMUnit(double feetAndInches);
    // The user row's current body weight in pounds: the entry of the latest day; 0 without entries.
    static double getUserWeight();
    // Records today's weight in the user row (one entry per day) and saves the row.
    static void setUserWeight(double pounds);
    // Stores the weight text (pounds) as the entry of the date's local day, replacing that day's entry, and,
    // with "healthOn" set (absent reads as off here), hands it to the health store in kilograms.
    static void saveWeight(const std::string& weight, platform::Date date);
    // The same without the health store; false when the row cannot be written.
    static bool storeWeight(const std::string& weight, platform::Date date);
    static std::optional<KRWeightModel> searchWeightDate(platform::Date date);
    // The first row of that day (seconds of its local midnight).
    static std::optional<KRWeightModel> searchWeightInterval(int64_t day);
    // Seconds of the local midnight of the date's day; the date's own seconds (both truncated).
    static int64_t dateToInterval0(platform::Date date);
    static int64_t dateToInterval(platform::Date date);
    // Day "yyyyMMdd" → weight text of every entry whose day lies in that local calendar year ("yyyy").
    static std::map<std::string, std::string> getWeightDataWithYear(const std::string& year);
    // Kilograms between the current weight and the newest entry more than 30 days old; -100000 when none.
    static double getLast30DayWeightForDaily();
    static std::optional<KRWeightModel> getLastWeightModel();
    // The latest entry of the current local year.
    static std::optional<KRWeightModel> getCurrentWeightModel();
    // The newest entry before now, read in single precision; 0 when none.
    static double getCurrentWeight();
    // updateDate of the latest entry; now (ms) when there is none.
    static double getCurrentWeightUpdateTime();

    // ---- Record queries (VeskDataManager+RecordQueries.cpp). Deleted rows are never listed, except by a
    // look-up of a workout record by its key. Weights are shown in the user's unit (a set recorded at its
    // default weight rounded to a whole unit); the estimated one-repetition maximum (1RM) of a set is
    // getRMWithLiftWeight of that weight and its repetitions (a timed set's seconds turned into repetitions
    // at the current goal's pace); sets of repetitions-only and time-only exercises weigh 0. Day texts are
    // "yyyy-MM-dd" in Latin digits. Callable from any thread.
    using ExerciseRecords = std::vector<VeskExerciseRecordModel>;
    using SetRecords = std::vector<VeskExerciseSetRecordModel>;
    using WorkoutRecords = std::vector<VeskWorkoutRecordModel>;
    // The exercise's records, newest workout first.
    static ExerciseRecords getExerciseRecordsWithActionId(int64_t actionId);
    static SetRecords getSetRecordsInExerciseRecord(const VeskExerciseRecordModel& record);
    // getSetRecordsInExerciseRecord of each record (by pk; a record without sets is absent), from one read.
    static std::unordered_map<std::string, SetRecords> getSetRecordsInExerciseRecords(const ExerciseRecords& records);
    // Its sets without repeats of the same weight and repetitions (the first of each stays).
    static SetRecords getSetRecordKindsInExerciseRecord(const VeskExerciseRecordModel& record);
    // Sets of the same exercise record with equal repetitions and weight, the set itself included.
    static int64_t getCountOfSetRecord(const VeskExerciseSetRecordModel& set);
    static double getRMWithSetRecord(const VeskExerciseSetRecordModel& set, int64_t actionId);
    // The set kind of the highest 1RM above 0 (the first of equals); none when every 1RM is 0.
    static std::optional<VeskExerciseSetRecordModel> getBestRMSetRecordInExerciseRecord(
        const VeskExerciseRecordModel& record);
    // Of several records, the one holding the best value: walking the records in order (and their set
    // kinds), a value greater than the best so far, or 0 while the best is 0, takes over. Equal values keep
    // the earlier (newer) record; all zero gives the last record with a set kind (for volume: the last).
    static std::optional<VeskExerciseRecordModel> getBestRMExerciseRecordInExerciseRecords(const ExerciseRecords& records);
    static std::optional<VeskExerciseRecordModel> getBestRMExerciseRecordWithActionId(int64_t actionId);
    static std::optional<VeskExerciseSetRecordModel> getBestRMSetRecordWithActionId(int64_t actionId);
    // The set kind of the heaviest weight above 0 (the first of equals).
    static std::optional<VeskExerciseSetRecordModel> getMaxWeightSetRecordInExerciseRecord(
        const VeskExerciseRecordModel& record);
    static std::optional<VeskExerciseRecordModel> getMaxWeightExerciseRecordInExerciseRecords(const ExerciseRecords& records);
    static std::optional<VeskExerciseRecordModel> getMaxWeightExerciseRecordWithActionId(int64_t actionId);
    static std::optional<VeskExerciseSetRecordModel> getMaxWeightSetRecordWithActionId(int64_t actionId);
    // The shown weight of the heaviest set kind; 0 when none.
    static double getMaxWeightInExerciseRecord(const VeskExerciseRecordModel& record);
    // Volume: repetitions × the shown weight to one decimal, summed over the sets.
    static double getTotalWeightWithExerciseRecord(const VeskExerciseRecordModel& record);
    static std::optional<VeskExerciseRecordModel> getMaxTotalWeightExerciseRecordWithActionId(int64_t actionId);
    // The distinct days the exercise was done, ascending.
    static std::vector<std::string> dateTimesOfExerciseRecordWithActionId(int64_t actionId);
    // The exercise's records in that day's workouts, newest workout first.
    static ExerciseRecords getExerciseRecordsWithDateString(const std::string& day, int64_t actionId);
    static std::optional<VeskExerciseRecordModel> getBestRMExerciseRecordInOneDayWithDateString(const std::string& day,
                                                                                               int64_t actionId);
    static std::optional<VeskExerciseSetRecordModel> getBestRMSetRecordInOneDayWithDateString(const std::string& day,
                                                                                             int64_t actionId);
    static std::optional<VeskExerciseRecordModel> getMaxWeightExerciseRecordInOneDayWithDateString(
        const std::string& day, int64_t actionId);
    static double getMaxWeightInOneDayWithDateString(const std::string& day, int64_t actionId);
    // The sum of that day's volumes of the exercise.
    static double getMaxTotalWeightExerciseRecordInOneDayWithDateString(const std::string& day, int64_t actionId);

    // Looked up by its key, deleted or not.
    static std::optional<VeskWorkoutRecordModel> getWorkoutRecordWithWorkoutTimeStamp(int64_t timeStamp);
    static int64_t getWorkoutIdWithWorkoutTimeStamp(int64_t timeStamp);
    // Newest first.
    static WorkoutRecords getWorkoutRecords();
    static int64_t getWorkoutRecordsCount();
    // Whole seconds, each record's duration cut to seconds first.
    static int64_t getWorkoutRecordsTotalDuration();
    static double getWorkoutRecordsTotalWeight();
    // The workouts started on the day (local time), newest first; none for a text that is no such day.
    static WorkoutRecords getWorkoutRecordsWithDateString(const std::string& day);
    static WorkoutRecords getTodayWorkoutRecords();
    static int64_t getTodayWorkoutDuration();
    // The current week by the user's first day of the week.
    static WorkoutRecords getThisWeekWorkoutRecords();
    static int64_t getThisWeekWorkoutDuration();
    // Started between the two moments (seconds since 1970, both included), in store order.
    static WorkoutRecords getWorkoutRecordsBetweenStartTime(double startTime, double endTime);
    // Its exercises in their logged order.
    static ExerciseRecords getExerciseRecordsInWorkoutRecord(const VeskWorkoutRecordModel& workout);
    static ExerciseRecords getExerciseRecordsBetweenStartTime(double startTime, double endTime);
    static double getTotalWeightWithWorkoutRecord(const VeskWorkoutRecordModel& workout);
    // getTotalWeightWithWorkoutRecord of each workout, in their order, from one read of their records.
    static std::vector<double> getTotalWeightWithWorkoutRecords(const WorkoutRecords& workouts);
    // The share (0 to 1) of one body part in the sets done in the range; full body (8) and olympic (10) are
    // left out of the total, and an exercise counts once for each of its parts.
    static double getBodyPartExerciseRecordPercentWithBodyPart(int64_t bodyPart, double startTime, double endTime);
    // The same share of every body part that has one (those without are 0), from one read.
    static std::map<int64_t, double> getBodyPartExerciseRecordPercentsBetweenStartTime(double startTime,
                                                                                      double endTime);
    // Marks the workout, its exercises and their sets deleted with one update time, in one transaction.
    static bool deleteWorkoutRecord(VeskWorkoutRecordModel& workout);

    // ---- Kept totals of the records (VeskDataManager+RecordTotals.cpp), for the screens over years of
    // training. Each exercise record's set count, volume, best 1RM and heaviest set are kept beside it
    // (VeskExerciseRecordTotalModel), and each workout's volume in its totalSIWeight and totalBSWeight columns.
    // A write of sets or exercise records drops the totals it touches in the same statement; the writer puts
    // them back, in the transaction of its writes, with keepRecordTotalsOfWorkouts. Reads never write: a
    // record without kept totals is summed from its sets, so every answer equals the one from the sets.

    // What one exercise record sums up, in the user's weight unit.
    struct ExerciseRecordTotals {
        std::string pk;
        int64_t exerciseId = 0;
        int64_t workoutTimeStamp = 0;
        int64_t orderIndex = 0;
        // The startTime of its workout record (ms); 0 when the workout record is gone.
        int64_t startTime = 0;
        // Its not-deleted sets.
        int64_t setCount = 0;
        // getTotalWeightWithExerciseRecord.
        double volume = 0;
        // The 1RM of getBestRMSetRecordInExerciseRecord and that set's pk; 0 and "" without one.
        double bestRM = 0;
        std::string bestRMSetPk;
        // getMaxWeightInExerciseRecord, and the pk and stored weight (pounds, by which records are ranked) of
        // getMaxWeightSetRecordInExerciseRecord; 0 and "" without one.
        double maxWeight = 0;
        std::string maxWeightSetPk;
        double maxWeightPounds = 0;
    };
    using ExerciseRecordsTotals = std::vector<ExerciseRecordTotals>;
    // The totals of getExerciseRecordsWithActionId, in its order (newest workout first), from one read.
    static ExerciseRecordsTotals getExerciseRecordTotalsWithActionId(int64_t actionId);
    // The totals of getExerciseRecordsBetweenStartTime, in its order.
    static ExerciseRecordsTotals getExerciseRecordTotalsBetweenStartTime(double startTime, double endTime);

    // Works out and stores the totals of the workouts' not-deleted exercise records and the workouts' volumes
    // in both units, in one transaction (joining the caller's: call it in the transaction that wrote their
    // sets, so that the records and their totals are stored together or not at all). False on failure.
    static bool keepRecordTotalsOfWorkouts(const std::vector<int64_t>& workoutTimeStamps);
    // The same for a writer that changed a few records of many workouts: the totals of the exercise records
    // named (those not deleted) are worked out from their sets, and the volumes of their workouts and of the
    // workouts given summed again, from the kept rows of their other records (a record without a kept row
    // that counts is worked out too). The figures equal those of keepRecordTotalsOfWorkouts.
    static bool keepRecordTotalsOfRecords(const std::vector<std::string>& exercisePks,
                                          const std::vector<int64_t>& workoutTimeStamps);
    // Stores every total that is missing (a store from before the totals were kept, a restored backup, sets
    // written past the data manager) or was worked out at another pace (a changed goal), in one transaction.
    // False on failure. Start-up runs it; so does a restore, after its writes.
    static bool rebuildRecordTotals();

    // ---- The backup (VeskDataManager+Backup.cpp). The archive is a zip of JSON files at its top level, one
    // per table: "common" (the profile), "user_workout", "workout_history", "exercise", "round",
    // "customer_exercise", "exercise_rest_time", "sport_note", "user_avatar", "user_nick_name", and
    // "version.txt" for an iCloud account. Rows are the models' JSON forms, soft-deleted rows included. Its
    // working folders and archives lie under VeskFileManager::syncRootPath(); the export, the merge and the
    // restore run on their caller's thread and must not overlap (the sync engine keeps them apart).
    // Archives are outside input: unpacked with backupArchiveLimits(), and every file is type-checked.

    // At most a handful of entries, each well below what five years of training take.
    static const platform::ZipArchive::Limits& backupArchiveLimits();
    // Writes the local archive: the sync root emptied, the files written (each atomically) and zipped into
    // localZipPath; the path, or none when a table cannot be read or a file cannot be written or zipped.
    static std::optional<std::string> saveLocalUserData();
    // The plans the backup carries: custom plans, and built-in plans once changed (updateTime above 0).
    static std::vector<VeskWorkoutModel> getAllSyncWorkouts();
    static std::vector<VeskWorkoutRecordModel> getAllWorkoutRecords();
    static std::vector<VeskExerciseRecordModel> getAllExerciseRecords();
    static std::vector<VeskExerciseSetRecordModel> getAllSetRecords();
    // The avatar's Base64 text, resp. the nickname, of the sync configuration with the profile's update time.
    static VeskAvatarSyncModel getUserAvatar();
    static VeskAvatarSyncModel getUserNickName();

    // What a merge found.
    struct BackupMerge {
        // The cloud brought a newer or missing row, or the local profile kept a field or took a cloud body
        // weight or recent exercise: the sync engine's data-changed report.
        bool dataChanged = false;
    };
    struct MergedArchive {
        platform::Data data;
        bool dataChanged = false;
    };
    // Merges the local archive at localZipPath with the cloud archive's bytes (none: the cloud has no backup)
    // into mergedZipPath and answers the merged archive's bytes. It writes nothing but the sync root: the
    // database, the defaults and the photo files are written by the restore (saveMergedDataToApp), once the
    // person has let the merged backup in. None when either archive is refused or damaged, holds a file of
    // the wrong shape, or something cannot be written.
    static std::optional<MergedArchive> mergeWithLocalZipPath(const std::string& localZipPath,
                                                              const std::optional<platform::Data>& cloudData);
    // The merge of two unpacked archives into mergedUserDataPath (files only; nothing else is stored); none
    // when a file cannot be read as its table or the merged files cannot be written.
    static std::optional<BackupMerge> mergeWithLocalDirPath(const std::string& localDir, const std::string& cloudDir);

    // What the restore writes beside the tables: every body weight of the merged profile into the weight table,
    // Apple Health told only of the days that adds or changes, and only while "healthOn" is stored as YES
    // (the key itself is left alone); and the header photo (JPEG 1.0) of each custom exercise whose merged row
    // replaces an older stored one.
    using HeaderPhotos = std::vector<std::pair<int64_t, std::string>>;  // exercise id, Base64 photo
    using HealthWeights = std::vector<std::pair<double, platform::Date>>;  // kilograms, day
    // Before the custom exercises are written: the photos of the merged rows newer than the stored row of
    // their id (a row the store lacks gets none); none when the stored rows cannot be read.
    static std::optional<HeaderPhotos> getReplacedHeaderPhotos(const std::vector<VeskCustomExerciseModel>& merged);
    // Stores the weights in one transaction (joining the caller's); toHealth gets the weights Apple Health is
    // to hear of once the caller's transaction is committed. False when a weight cannot be stored.
    static bool storeMergedWeights(const std::vector<VeskUserWeightInfosModel>& weights, HealthWeights& toHealth);
    // After the commit: sends the weights to Apple Health and writes the photos.
    static void finishMergedWeightsAndPhotos(const HealthWeights& toHealth, const HeaderPhotos& photos);

    // The merge rules, local side first; each sets changed when the cloud side brought something.
    // Tables: local rows in their order, then each cloud row replaces the first local row of its key when
    // that row's updateTime is lower (ties keep the local row) or is appended when no local row has its key.
    static VeskUserDataModel getMergedUserWithLocal(const VeskUserDataModel& local, const VeskUserDataModel& cloud,
                                                    bool& changed);
    static std::vector<VeskWorkoutModel> getMergedWorkoutsWithLocal(const std::vector<VeskWorkoutModel>& local,
                                                                    const std::vector<VeskWorkoutModel>& cloud,
                                                                    bool& changed);
    static WorkoutRecords getMergedWorkoutRecordsWithLocal(const WorkoutRecords& local, const WorkoutRecords& cloud,
                                                           bool& changed);
    static ExerciseRecords getMergedExerciseRecordsWithLocal(const ExerciseRecords& local, const ExerciseRecords& cloud,
                                                             bool& changed);
    static SetRecords getMergedExerciseSetRecordsWithLocal(const SetRecords& local, const SetRecords& cloud,
                                                           bool& changed);
    static std::vector<VeskCustomExerciseModel> getMergedCustomExercisesWithLocal(
        const std::vector<VeskCustomExerciseModel>& local, const std::vector<VeskCustomExerciseModel>& cloud,
        bool& changed);
    static std::vector<VeskExerciseRestTimeModel> getMergedExericiseRestTimesWithLocal(
        const std::vector<VeskExerciseRestTimeModel>& local, const std::vector<VeskExerciseRestTimeModel>& cloud,
        bool& changed);
    // Both sides reduced to their newest note per exercise first.
    static std::vector<VeskExerciseNoteModel> getMergedExerciseNotesWithLocal(
        const std::vector<VeskExerciseNoteModel>& local, const std::vector<VeskExerciseNoteModel>& cloud,
        bool& changed);
    // The newest note of each exercise (the first of equal times), in exercise-id order.
    static std::vector<VeskExerciseNoteModel> getCompressExerciseNotes(const std::vector<VeskExerciseNoteModel>& notes);
    // The cloud record when the local text is empty or the local record is older; else the local one.
    static VeskAvatarSyncModel getMergedAvatarWithLocal(const VeskAvatarSyncModel& local,
                                                        const VeskAvatarSyncModel& cloud);
    static VeskAvatarSyncModel getMergedNickNameWithLocal(const VeskAvatarSyncModel& local,
                                                          const VeskAvatarSyncModel& cloud);
    // {"versionName": the app's short version, "os": "iOS"}.
    static platform::Dict backupVersionRecord();

    // ---- The restore and the version record (VeskDataManager+Restore.cpp)
    // Writes the merged backup of mergedUserDataPath into the app, all of it or nothing: every file is read
    // and checked first (all ten there, each of its shape); then, in one transaction, the profile, its recent
    // exercises and the notes are replaced by the backup's, the stored plans rebuilt with the merged ones
    // (entries in index order, supersets regrouped under new ids, the order renumbered), and the custom
    // exercises, records, sets, rest times and notes saved by their keys, the records' totals worked out from
    // the sets written, and the merged body weights stored; then the avatar, the nickname and their update
    // time, Apple Health's weights and the replaced header photos (see storeMergedWeights); last the caches
    // are dropped and the sync root removed. False, with every table, default and file as it was, when it
    // did not restore.
    static bool saveMergedDataToApp();
    // Called with the name of each stage the restore's transaction has written (tests).
    static std::function<void(const char*)>& restoreStepHookForTesting();

    // Whether a backup's "versionName" is strictly newer than the running app's (digit runs compared as
    // numbers, so 1.10.0 is newer than 1.9.2).
    static bool isBackupVersionNewer(const std::string& stored);
    // The "versionName" of a cloud archive's "version.txt" (Caches/"cloudUserData.zip" unpacked into an
    // emptied Caches/"CloudUserData"); none without one, or for an archive that is refused.
    static std::optional<std::string> getVersionFromCloudData(const platform::Data& data);
    // storagePath/<the cloud user's id>/"version.txt".
    static platform::CloudStorageReference getVersionFileStorageRefrence();
    // storagePath/<id>/customExerciseHeaderImagesStoragePath/<name>.
    static platform::CloudStorageReference customExerciseHeaderImagesFirebaseStorageReferenceWithImageName(
        const std::string& imageName);
    // Downloads the version object into Documents/"version.txt": its path, or none with the error.
    static void downloadVersionFileResult(platform::CloudStorageReference::FileCompletion completion);
    // Whether the cloud's version object names a newer version; NO for a missing or unreadable one.
    static void checkRemoteDataVersion(std::function<void(bool)> completion);
    // Writes the running version's record to Documents/"version.txt" and uploads it; the outcome is not told.
    static void uploadVersionFile();

    // ---- Analytics (VeskDataManager+Analytics.cpp)
    // Hands the event to the application's tracker (VeskEventTracker) unchanged; an empty name is dropped
    // there.
    static void addTrackerWithEventName(std::string_view eventName, const std::optional<std::string>& eventParams);
    // Parameter codes: gender 1 "M", anything else "F"; goal 0–3 "muscle", "endu", "maxstr", "toned";
    // equipment 1–3 "none", "basic", "all"; a built-in plan's short name, "0" for custom plans; the source
    // of the exercise-detail screen. Unknown values give "".
    static std::string getUserGenderDataSignWith(int64_t gender);
    static std::string getUserSelectGoalDataSignWith(int64_t goal);
    // The parts' codes joined by "_" ("chest_leg_arm"); a part without a code still adds its "_".
    static std::string getUserBodyPartDataSignWith(const std::vector<VeskUserBodyPartModel>& parts);
    static std::string getEquipmentTypeSeletedWith(int64_t type);
    static std::string getDataCollectWorkoutId(int64_t workoutId);
    static std::string getActionDetailFromWith(uint64_t from);
    // "gender|goal|parts|equipment" of the stored profile ("F|maxstr|arm_shou|basic").
    static std::string getDataCollectUserProfile();

    bool newFirstLaunch() const { return newFirstLaunch_; }
    void setNewFirstLaunch(bool value) { newFirstLaunch_ = value; }
    // The stored app language code ("userLanguage").
    std::string appLanguage() const;

    ~VeskDataManager();

private:
    VeskDataManager();
    VeskDataManager(const VeskDataManager&) = delete;
    VeskDataManager& operator=(const VeskDataManager&) = delete;

    std::shared_ptr<const Catalogue> buildCatalogue(int64_t language);
    static std::shared_ptr<const ActionDataMap> buildActionDataMap(const Catalogue& catalogue);
    std::shared_ptr<VeskActionDetailModel> lookUp(const ActionDataMap& map, const std::string& actionId);
    std::shared_ptr<const RecipeMap> buildRecipeMap();

    const std::vector<std::string> highPriorityActions_;
    const std::vector<std::string> basicEquipments_;
    const std::vector<std::string> fullEquipments_;
    const std::vector<std::string> topHotActions_;
    std::unique_ptr<platform::Database> globalHelper_;

    VeskPublishedValue<Catalogue> detailExercises_;
    VeskPublishedValue<Catalogue> detailExercises_en_;
    VeskPublishedValue<ActionDataMap> actionDataMap_;
    VeskPublishedValue<ActionDataMap> actionDataMap_en_;
    VeskPublishedValue<RecipeMap> recipeMap_;
    VeskPublishedValue<platform::Dict> actionRecipeIdMap_;
    VeskPublishedValue<IndexMapping> mapping_;
    VeskPublishedValue<platform::Dict> equipmentsDataMap_;
    std::atomic<bool> newFirstLaunch_{false};

    // Keys of a ratio table that the packaged list lacks, found so far.
    struct RatioMisses {
        bool contains(int64_t key);
        void add(int64_t key);
        std::mutex mutex;
        std::unordered_set<int64_t> keys;
    };
    RatioMisses actionRatioMisses_;
    RatioMisses benchmarkRatioMisses_;

    // The stored user row as last read or written, and the store's write count then (see +UserProfile.cpp).
    std::mutex userMutex_;
    std::shared_ptr<const VeskUserDataModel> user_;
    uint64_t userWrites_ = 0;
    static void setStoredUser(std::shared_ptr<const VeskUserDataModel> user, uint64_t writes);
};
