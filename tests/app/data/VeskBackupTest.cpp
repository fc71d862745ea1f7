#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "app/Daily/KMHealthMananger.h"
#include "app/data/KRWeightModel.h"
#include "app/data/VeskBackupPayload.h"
#include "app/data/VeskDataManager.h"
#include "app/data/VeskFileManager.h"
#include "app/sync/WVSyncConfig.h"
#include "app/sync/WVSyncTool.h"
#include "platform/foundation/Clock.h"
#include "platform/foundation/DispatchQueue.h"
#include "platform/foundation/FileManager.h"
#include "platform/foundation/Json.h"
#include "platform/foundation/ObjectMapper.h"
#include "platform/foundation/RunLoop.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/foundation/ZipArchive.h"
#include "platform/services/HealthStore.h"
#include "tests/app/data/VeskDataFixture.h"
#include "tests/support/DateEnvironment.h"
#include "tests/support/TempSandbox.h"
#include "tests/support/ZipFixture.h"

namespace {

namespace fs = std::filesystem;
using DM = VeskDataManager;
using P = VeskBackupPayload;
using platform::Value;

std::set<std::string> keysOf(const platform::Dict& dict) {
    std::set<std::string> keys;
    for (const auto& [key, value] : dict) keys.insert(key);
    return keys;
}

std::set<std::string> withSpares(std::set<std::string> keys, int firstLong, int firstString) {
    for (int n = firstLong; n <= 5; ++n) keys.insert("longBak" + std::to_string(n));
    for (int n = firstString; n <= 5; ++n) keys.insert("stringBak" + std::to_string(n));
    return keys;
}

class VeskBackupTest : public VeskDataFixture {
protected:
    VeskBackupTest() {
        writeEmptyProfile();
        writeStrings("en", {{"full_body_workout", "Full Body"}});
        setAppLanguage("en");
        clock_->setWallMs(1'700'000'000'000);
        platform::Clock::install(clock_);
        platform::HealthStore::resetForTesting();
        WVSyncConfig::config()->setLoginType(WVSyncConfig::kLoginGoogle);
    }
    ~VeskBackupTest() override {
        platform::RunLoop::main().drainMainQueue();
        platform::DispatchQueue::setInlineForTesting(false);
        platform::HealthStore::resetForTesting();
        platform::Clock::install(nullptr);
    }

    static platform::Database& db() { return DM::sharedInstance().globalHelper(); }

    // The files of an archive, parsed.
    std::map<std::string, Value> unpack(const std::string& archive) {
        fs::path folder = scratch_.path() / ("unpacked-" + std::to_string(++unpacked_));
        std::string error;
        EXPECT_TRUE(platform::ZipArchive::unzip(archive, folder.string(), &error)) << error;
        std::map<std::string, Value> files;
        for (const auto& entry : fs::directory_iterator(folder)) {
            auto text = platform::FileManager::readText(entry.path().string());
            auto json = text ? platform::Json::parse(*text) : std::nullopt;
            EXPECT_TRUE(json) << entry.path();
            files[entry.path().filename().string()] = json.value_or(Value());
        }
        return files;
    }

    // An archive of the payload's files.
    platform::Data archiveOf(const P& payload) {
        fs::path folder = scratch_.path() / ("payload-" + std::to_string(++unpacked_));
        std::string error;
        EXPECT_TRUE(payload.write(folder.string(), &error)) << error;
        std::string zip = folder.string() + ".zip";
        EXPECT_TRUE(platform::ZipArchive::zipFolderContents(folder.string(), zip, &error)) << error;
        return platform::FileManager::readData(zip).value_or(platform::Data{});
    }
    std::string localArchiveOf(const P& payload) {
        std::string path = (scratch_.path() / "local.zip").string();
        EXPECT_TRUE(platform::FileManager::writeData(path, archiveOf(payload)));
        return path;
    }

    // A payload as the export writes it for an empty person.
    static P emptyPayload() {
        P p;
        p.user = VeskUserDataModel{};
        p.avatar = VeskAvatarSyncModel{};
        p.nickName = VeskAvatarSyncModel{};
        return p;
    }

    static VeskWorkoutRecordModel record(int64_t timeStamp, int64_t updateTime, bool deleted = false) {
        VeskWorkoutRecordModel r;
        r.timeStamp = timeStamp;
        r.startTime = timeStamp - 3'600'000;
        r.updateTime = updateTime;
        r.isDeleted = deleted;
        r.title = "Workout " + std::to_string(timeStamp);
        return r;
    }

    std::shared_ptr<platform::ManualClock> clock_ = std::make_shared<platform::ManualClock>();
    testsupport::ScopedDateEnvironment environment_{"Europe/Berlin"};
    testsupport::TempSandbox scratch_;
    int unpacked_ = 0;
};

// ---- Export

TEST_F(VeskBackupTest, ExportsTheEmptyProfileAndEmptyTablesAndBothRecordsForANewPerson) {
    auto archive = DM::saveLocalUserData();
    ASSERT_TRUE(archive);
    EXPECT_EQ(*archive, VeskFileManager::localZipPath());
    EXPECT_FALSE(fs::exists(VeskFileManager::localUserDataPath()));
    auto files = unpack(*archive);
    EXPECT_EQ(files.size(), 10u);
    EXPECT_EQ(platform::Json::toText(files["common"]),
              platform::Json::toText(Value(platform::ObjectMapper::toDict(*DM::getUser()))));
    for (const char* table : {"user_workout", "workout_history", "exercise", "round", "customer_exercise",
                              "exercise_rest_time", "sport_note"}) {
        EXPECT_EQ(platform::Json::toText(files[table]), "[]") << table;
    }
    for (const char* record : {"user_avatar", "user_nick_name"}) {
        EXPECT_EQ(files[record]["avatar"].stringValue(), "") << record;
        EXPECT_EQ(files[record]["updateTime"].integerValue(), 0) << record;
    }
}

TEST_F(VeskBackupTest, ExportsDeletedRowsChangedBuiltInPlansAndTheProfileTimeOfAvatarAndNickname) {
    auto deleted = record(1000, 2000, true);
    ASSERT_TRUE(db().save(deleted));
    VeskWorkoutModel untouched(101);
    VeskWorkoutModel edited(102);
    edited.updateTime = 5;
    VeskWorkoutModel custom(1'690'000'000'000);
    custom.setTitle("Mine");
    for (auto* plan : {&untouched, &edited, &custom}) ASSERT_TRUE(plan->saveToDB());
    WVSyncConfig::config()->setUserNickName("Lifter");
    WVSyncTool::setUpdateTimeWithName(WVSyncTool::kProfileUpdateTimeName, Value(int64_t{777}));

    auto files = unpack(*DM::saveLocalUserData());
    ASSERT_EQ(files["workout_history"].count(), 1u);
    EXPECT_TRUE(files["workout_history"].safeAt(0)["isDeleted"].isBool());
    EXPECT_TRUE(files["workout_history"].safeAt(0)["isDeleted"].boolValue());
    std::vector<int64_t> plans;
    for (const auto& plan : *files["user_workout"].asArray()) plans.push_back(plan["workoutId"].integerValue());
    EXPECT_EQ(plans, (std::vector<int64_t>{102, 1'690'000'000'000}));
    EXPECT_EQ(files["user_nick_name"]["avatar"].stringValue(), "Lifter");
    EXPECT_EQ(files["user_nick_name"]["updateTime"].integerValue(), 777);
    EXPECT_EQ(files["user_avatar"]["avatar"].stringValue(), "");
    EXPECT_EQ(files["user_avatar"]["updateTime"].integerValue(), 777);
}

class VeskBackupLoginTypeTest : public VeskBackupTest, public ::testing::WithParamInterface<uint64_t> {};
TEST_P(VeskBackupLoginTypeTest, OnlyAnICloudAccountsArchiveCarriesTheVersion) {
    WVSyncConfig::config()->setLoginType(GetParam());
    auto files = unpack(*DM::saveLocalUserData());
    const bool iCloud = GetParam() == WVSyncConfig::kLoginICloud;
    EXPECT_EQ(files.size(), iCloud ? 11u : 10u);
    EXPECT_EQ(files.count("version.txt"), iCloud ? 1u : 0u);
    if (iCloud) {
        EXPECT_EQ(files["version.txt"]["os"].stringValue(), "iOS");
    }
}
INSTANTIATE_TEST_SUITE_P(Types, VeskBackupLoginTypeTest, ::testing::Values(1u, 2u, 3u));

TEST_F(VeskBackupTest, ExportRemovesStaleFilesFirstAndFailsWhenItCannotWrite) {
    const std::string stale = VeskFileManager::localUserDataPath() + "/stale";
    ASSERT_TRUE(platform::FileManager::createFile(stale, "old"));
    ASSERT_TRUE(platform::FileManager::createFile(VeskFileManager::mergedZipPath(), "old"));
    auto files = unpack(*DM::saveLocalUserData());
    EXPECT_EQ(files.count("stale"), 0u);
    EXPECT_FALSE(fs::exists(VeskFileManager::mergedZipPath()));

    // A file where the sync root's folder must go: nothing can be written, so there is no archive.
    fs::remove_all(VeskFileManager::syncRootPath());
    fs::path files_folder = fs::path(VeskFileManager::syncRootPath()).parent_path();
    fs::remove_all(files_folder);
    ASSERT_TRUE(platform::FileManager::createFile(files_folder.string(), "in the way"));
    EXPECT_FALSE(DM::saveLocalUserData());
    fs::remove(files_folder);
}

// Every file's rows as the archive spells them: one fully filled row each.
TEST_F(VeskBackupTest, EachFilesRowsCarryExactlyTheArchivesKeys) {
    using platform::ObjectMapper;
    VeskWorkoutModel plan(101);
    plan.setTitle("t");
    plan.data = "[]";
    plan.stringBak1 = plan.stringBak2 = plan.stringBak3 = plan.stringBak4 = plan.stringBak5 = "s";
    VeskWorkoutRecordModel workout = record(1, 1);
    workout.stringBak1 = workout.stringBak2 = workout.stringBak3 = workout.stringBak4 = workout.stringBak5 = "s";
    VeskExerciseRecordModel exercise;
    exercise.memoContenrStr = "m";
    exercise.stringBak3 = exercise.stringBak4 = exercise.stringBak5 = "s";
    VeskExerciseSetRecordModel set;
    set.rpe = "8";
    set.stringBak3 = set.stringBak4 = set.stringBak5 = "s";
    VeskCustomExerciseModel custom;
    custom.exerciseName = custom.bodyPart = custom.equipment = custom.headerImageBase64Str = "x";
    custom.stringBak1 = custom.stringBak2 = custom.stringBak3 = custom.stringBak4 = custom.stringBak5 = "s";
    VeskExerciseRestTimeModel rest;
    rest.stringBak1 = rest.stringBak2 = rest.stringBak3 = rest.stringBak4 = rest.stringBak5 = "s";
    VeskExerciseNoteModel note;
    note.note = "n";
    note.stringBak1 = note.stringBak2 = note.stringBak3 = note.stringBak4 = note.stringBak5 = "s";

    EXPECT_EQ(keysOf(ObjectMapper::toDict(plan)),
              withSpares({"workoutId", "day", "title", "updateTime", "orderTime", "isDeleted", "index", "color", "data",
                          "editedByUser", "regeneratedTime"},
                         1, 1));
    EXPECT_EQ(keysOf(ObjectMapper::toDict(workout)),
              withSpares({"timeStamp", "title", "duration", "templateId", "isDeleted", "startTime", "awayTime",
                          "updateTime", "day"},
                         2, 1));
    EXPECT_EQ(keysOf(ObjectMapper::toDict(exercise)),
              withSpares({"pk", "exerciseId", "workoutTimeStamp", "index", "updateTime", "isDeleted", "inSuperset",
                          "isSupersetHead", "memo"},
                         1, 3));
    EXPECT_EQ(keysOf(ObjectMapper::toDict(set)),
              withSpares({"pk", "timeStamp", "reps", "weight", "originWeight", "exercisePk", "workoutTimeStamp",
                          "updateTime", "isDeleted", "rpe", "insertToDb"},
                         2, 3));
    EXPECT_EQ(keysOf(ObjectMapper::toDict(custom)), withSpares({"id", "exerciseName", "bodyPart", "equipment",
                                                                "updateTime", "isDeleted", "headerImageBase64Str"},
                                                               1, 1));
    EXPECT_EQ(keysOf(ObjectMapper::toDict(rest)),
              withSpares({"exerciseId", "restTime", "isEnable", "updateTime"}, 1, 1));
    EXPECT_EQ(keysOf(ObjectMapper::toDict(note)), withSpares({"exerciseId", "note", "updateTime"}, 1, 1));
    EXPECT_EQ(keysOf(ObjectMapper::toDict(VeskAvatarSyncModel{})), (std::set<std::string>{"avatar", "updateTime"}));

    // The profile: every field object but the birth date, the questionnaire snapshot under its old name.
    VeskUserDataModel user;
    user.birthDate = VeskUserDataValueStringModel{"2000-01-01", 1};
    user.firstGuideSettingsInfo = VeskFirstGuideSettingInfoModel{1, "{}"};
    user.name = VeskUserDataValueStringModel{"A", 1};
    user.weightInfos = {{1, 2, 150.5}};
    user.recentExerciseList = {{7, 8}};
    auto profile = ObjectMapper::toDict(user);
    EXPECT_FALSE(profile.contains("birthDate"));
    EXPECT_TRUE(profile.contains("fistGuideSettingsInfo"));
    EXPECT_EQ(keysOf(veskDictOf(profile.get("name"))), (std::set<std::string>{"value", "updateTime"}));
    EXPECT_EQ(keysOf(veskDictOf(profile.get("weightInfos").safeAt(0))),
              (std::set<std::string>{"date", "modifyTime", "weight"}));
    EXPECT_TRUE(profile.get("weightInfos").safeAt(0)["weight"].isDouble());
    EXPECT_EQ(keysOf(veskDictOf(profile.get("recentExerciseList").safeAt(0))),
              (std::set<std::string>{"exerciseId", "timestamp"}));
}

// ---- Merge rules

TEST_F(VeskBackupTest, TablesKeepLocalOrderAndTakeNewerOrMissingCloudRows) {
    bool changed = false;
    VeskWorkoutModel localPlan(5), cloudPlan(5);
    localPlan.updateTime = cloudPlan.updateTime = 10;
    localPlan.setTitle("local");
    cloudPlan.setTitle("cloud");
    auto plans = DM::getMergedWorkoutsWithLocal({localPlan}, {cloudPlan}, changed);
    ASSERT_EQ(plans.size(), 1u);
    EXPECT_EQ(plans[0].title(), "local");
    EXPECT_FALSE(changed);

    auto records =
        DM::getMergedWorkoutRecordsWithLocal({record(1, 5), record(2, 5)}, {record(3, 1), record(1, 9)}, changed);
    ASSERT_EQ(records.size(), 3u);
    EXPECT_EQ(records[0].updateTime, 9);
    EXPECT_EQ(records[1].timeStamp, 2);
    EXPECT_EQ(records[2].timeStamp, 3);
    EXPECT_TRUE(changed);

    changed = false;
    VeskExerciseSetRecordModel deletedHere, unchangedThere;
    deletedHere.pk = unchangedThere.pk = "s1";
    deletedHere.isDeleted = true;
    deletedHere.updateTime = 20;
    unchangedThere.updateTime = 10;
    auto sets = DM::getMergedExerciseSetRecordsWithLocal({deletedHere}, {unchangedThere}, changed);
    ASSERT_EQ(sets.size(), 1u);
    EXPECT_TRUE(sets[0].isDeleted);
    EXPECT_FALSE(changed);

    // Notes: the newest per exercise on each side, in exercise order.
    VeskExerciseNoteModel a{}, b{}, c{}, other{};
    a.exerciseId = b.exerciseId = c.exerciseId = 9;
    a.updateTime = 1, b.updateTime = 3, c.updateTime = 2;
    b.note = "newest";
    other.exerciseId = 4;
    auto notes = DM::getMergedExerciseNotesWithLocal({}, {a, b, other, c}, changed);
    ASSERT_EQ(notes.size(), 2u);
    EXPECT_EQ(notes[0].exerciseId, 4);
    EXPECT_EQ(notes[1].note, "newest");
}

TEST_F(VeskBackupTest, ProfileMergesFieldByFieldWithTiesToTheCloud) {
    VeskUserDataModel local, cloud;
    for (auto* side : {&local, &cloud}) {
        // Every counted field equal on both sides, so that only what a case changes decides the flag.
        const VeskUserDataValueBoolModel flag{1, true};
        const VeskUserDataValueNumberModel number{1, Value(1)};
        side->benchmarkInfo = VeskUserBenchmarkInfoModel{0, 1};
        side->equipmentsInfo = VeskUserEquipmentsInfoModel{1, ""};
        side->firstGuideSettingsInfo = VeskFirstGuideSettingInfoModel{1, ""};
        side->genderInfo = VeskUserGenderInfoModel{1, 1};
        side->hasGuideCompleteInfo = side->hasGuideGenderInfo = side->hasShowLoggerGuideInfo = flag;
        side->isDefaultEquipmentsInfo = side->isNewUserInfo = side->overAllRestTimeEnableInfo = flag;
        side->soundMuteInfo = flag;
        side->heightInfo = side->liftingWeightInfo = side->overAllRestTimeInfo = side->repsInOnSetInfo = number;
        side->updateSettingTimeInfo = side->weightGoalInfo = side->firstWeek = number;
        side->age = side->equipmentType = side->userGuideGoal147Info = number;
        side->heightUnit = VeskUserHeightUnitModel{0, 1};
        side->userGuideGoalInfo = VeskUserGoalInfoModel{0, 1};
        side->userGuidePartListInfo = VeskUserGuidePartListInfoModel{1, ""};
        side->weightUnit = VeskUserWeightUnitModel{1, 1};
    }
    local.name = VeskUserDataValueStringModel{"local", 1};
    cloud.name = VeskUserDataValueStringModel{"cloud", 1};
    bool changed = false;
    auto merged = DM::getMergedUserWithLocal(local, cloud, changed);
    EXPECT_EQ(merged.name->value, "cloud");
    EXPECT_FALSE(changed);

    // A field that only the local profile has stays and counts as a change; one of the uncounted eight does not.
    local.currentBodyFat = VeskUserDataValueNumberModel{5, Value(20)};
    merged = DM::getMergedUserWithLocal(local, cloud, changed);
    EXPECT_EQ(merged.currentBodyFat->value.integerValue(), 20);
    EXPECT_FALSE(changed);
    local.age = VeskUserDataValueNumberModel{5, Value(30)};
    merged = DM::getMergedUserWithLocal(local, cloud, changed);
    EXPECT_EQ(merged.age->value.integerValue(), 30);
    EXPECT_TRUE(changed);

    // Body weights by day: the larger change time wins, equal times keep the local entry.
    changed = false;
    local.age = cloud.age;
    local.weightInfos = {{100, 5, 150}, {200, 5, 151}};
    cloud.weightInfos = {{100, 6, 160}, {200, 5, 161}};
    merged = DM::getMergedUserWithLocal(local, cloud, changed);
    ASSERT_EQ(merged.weightInfos.size(), 2u);
    EXPECT_EQ(merged.weightInfos[0].weight, 160);
    EXPECT_EQ(merged.weightInfos[1].weight, 151);
    EXPECT_TRUE(changed);

    // Fourteen recent exercises: the ten newest, newest first.
    local.weightInfos = cloud.weightInfos = {};
    local.recentExerciseList.clear();
    cloud.recentExerciseList.clear();
    for (int64_t i = 0; i < 7; ++i) {
        local.recentExerciseList.push_back({i, i * 10});
        cloud.recentExerciseList.push_back({100 + i, i * 10 + 5});
    }
    merged = DM::getMergedUserWithLocal(local, cloud, changed);
    ASSERT_EQ(merged.recentExerciseList.size(), 10u);
    EXPECT_EQ(merged.recentExerciseList.front().timestamp, 65);
    EXPECT_EQ(merged.recentExerciseList.back().timestamp, 20);
}

TEST_F(VeskBackupTest, AvatarAndNicknameTakeTheCloudWhenTheLocalIsEmptyOrOlder) {
    EXPECT_EQ(DM::getMergedAvatarWithLocal({"", 9}, {"cloud", 1}).avatar, "cloud");
    EXPECT_EQ(DM::getMergedAvatarWithLocal({"local", 9}, {"cloud", 10}).avatar, "cloud");
    EXPECT_EQ(DM::getMergedNickNameWithLocal({"local", 9}, {"cloud", 9}).avatar, "local");
    EXPECT_EQ(DM::getMergedNickNameWithLocal({"local", 9}, {"cloud", 1}).avatar, "local");
}

// ---- Whole archives

TEST_F(VeskBackupTest, MergedArchiveHoldsTheUnionAndReportsTheChange) {
    P local = emptyPayload(), cloud = emptyPayload();
    local.workoutRecords = {record(1, 5)};
    cloud.workoutRecords = {record(1, 5), record(2, 5)};
    auto merged = DM::mergeWithLocalZipPath(localArchiveOf(local), archiveOf(cloud));
    ASSERT_TRUE(merged);
    EXPECT_TRUE(merged->dataChanged);
    auto files = unpack(VeskFileManager::mergedZipPath());
    EXPECT_EQ(files["workout_history"].count(), 2u);
    EXPECT_EQ(files.count("version.txt"), 0u);
    EXPECT_EQ(merged->data, platform::FileManager::readData(VeskFileManager::mergedZipPath()));

    // For an iCloud account the changed merge carries the running version.
    WVSyncConfig::config()->setLoginType(WVSyncConfig::kLoginICloud);
    ASSERT_TRUE(DM::mergeWithLocalZipPath(localArchiveOf(local), archiveOf(cloud)));
    EXPECT_EQ(unpack(VeskFileManager::mergedZipPath()).count("version.txt"), 1u);
    // No cloud backup yet: the local data alone.
    merged = DM::mergeWithLocalZipPath(localArchiveOf(local), std::nullopt);
    ASSERT_TRUE(merged);
    EXPECT_EQ(unpack(VeskFileManager::mergedZipPath())["workout_history"].count(), 1u);
}

// The merge writes only its archive; the restore then writes the photo of a stored custom exercise that a
// newer cloud row replaced, and none for a row only the cloud has.
TEST_F(VeskBackupTest, ANewerCloudCustomExerciseRewritesItsPhotoOnRestoreAndACloudOnlyOneGetsNone) {
    std::vector<uint8_t> rgba(8 * 8 * 4, 200);
    std::string photo = WVSyncTool::UIImageToBase64Str(platform::Image::fromRGBA(8, 8, rgba.data()));
    P local = emptyPayload(), cloud = emptyPayload();
    VeskCustomExerciseModel mine, theirs, only;
    mine.ID = theirs.ID = 11;
    mine.updateTime = 1;
    theirs.updateTime = 2;
    theirs.headerImageBase64Str = only.headerImageBase64Str = photo;
    only.ID = 12;
    ASSERT_TRUE(db().save(mine));
    local.customExercises = {mine};
    cloud.customExercises = {theirs, only};
    ASSERT_TRUE(DM::mergeWithLocalZipPath(localArchiveOf(local), archiveOf(cloud)));
    EXPECT_FALSE(DM::getCustomExerciseHeaderImageWithActionID(11)) << "the merge writes no photo";
    ASSERT_TRUE(DM::saveMergedDataToApp());
    auto written = DM::getCustomExerciseHeaderImageWithActionID(11);
    ASSERT_TRUE(written);
    EXPECT_EQ(written->pixelWidth(), 8);
    EXPECT_FALSE(DM::getCustomExerciseHeaderImageWithActionID(12));
}

TEST_F(VeskBackupTest, TheRestoreStoresTheWeightsAndHealthHearsOnlyOfAddedOrChangedDaysWhenSwitchedOn) {
    using testsupport::wallTime;
    auto day = [](int d) { return static_cast<int64_t>(wallTime(2023, 11, d, 0, 0, 0, 3600).secondsSince1970) * 1000; };
    auto weightOf = [&](int d) {
        auto row = DM::searchWeightDate(platform::Date{static_cast<double>(day(d) / 1000)});
        return row ? row->weight : "none";
    };
    auto storeLocalWeights = [&] {
        db().dropTable<KRWeightModel>();
        DM::storeWeight("150", platform::Date{static_cast<double>(day(1) / 1000)});
        DM::storeWeight("151", platform::Date{static_cast<double>(day(2) / 1000)});
    };
    P local = emptyPayload(), cloud = emptyPayload();
    local.user->weightInfos = {{day(1), 1, 150}, {day(2), 1, 151}};
    cloud.user->weightInfos = {{day(2), 2, 155}, {day(3), 2, 160}, {day(4), 2, 161}};
    auto& defaults = platform::UserDefaults::standardUserDefaults();
    platform::DispatchQueue::setInlineForTesting(true);
    auto weightRows = [&] {
        std::vector<std::string> rows;
        for (const auto& row : db().search<KRWeightModel>({}, "ID ASC"))
            rows.push_back(std::to_string(row.date) + " " + row.weight + " " + std::to_string(row.updateDate));
        return rows;
    };
    auto mergeAndRestore = [&] {
        const auto before = weightRows();
        const size_t sent = platform::HealthStore::savedSamples().size();
        clock_->advance(1);  // a weight stored again would carry a new time
        ASSERT_TRUE(DM::mergeWithLocalZipPath(localArchiveOf(local), archiveOf(cloud)));
        platform::RunLoop::main().drainMainQueue();
        EXPECT_EQ(weightRows(), before) << "the merge stores no weight";
        EXPECT_EQ(platform::HealthStore::savedSamples().size(), sent) << "the merge tells Apple Health nothing";
        ASSERT_TRUE(DM::saveMergedDataToApp());
        platform::RunLoop::main().drainMainQueue();
    };

    // Never switched on: the table is written, Apple Health hears nothing and the key stays absent.
    storeLocalWeights();
    mergeAndRestore();
    EXPECT_TRUE(platform::HealthStore::savedSamples().empty());
    EXPECT_FALSE(defaults.hasKey(KMHealthMananger::kHealthOn));
    EXPECT_EQ(weightOf(2), "155");
    EXPECT_EQ(weightOf(3), "160");

    // Switched on, over the weights stored before: the changed day and the two new ones, once.
    storeLocalWeights();
    defaults.setBool(KMHealthMananger::kHealthOn, true);
    mergeAndRestore();
    EXPECT_EQ(platform::HealthStore::savedSamples().size(), 3u);
    // Restored again over what the first restore stored: nothing new for Apple Health.
    mergeAndRestore();
    EXPECT_EQ(platform::HealthStore::savedSamples().size(), 3u);
    EXPECT_TRUE(defaults.boolForKey(KMHealthMananger::kHealthOn));
}

// ---- Hostile and damaged cloud archives

struct HostileCase {
    const char* name;
    std::function<std::string()> bytes;
};

std::string zipOf(std::vector<testsupport::ZipFixture::Entry> entries) {
    testsupport::ZipFixture zip;
    for (auto& e : entries) zip.add(std::move(e));
    return zip.bytes();
}

class VeskHostileArchiveTest : public VeskBackupTest, public ::testing::WithParamInterface<HostileCase> {};
TEST_P(VeskHostileArchiveTest, FailsTheMergeWithoutHarm) {
    P local = emptyPayload();
    local.workoutRecords = {record(1, 5)};
    local.user->weightInfos = {{86'400'000, 1, 150}};
    const std::string localZip = localArchiveOf(local);
    const auto localBytes = platform::FileManager::readData(localZip);
    const std::string sentinel = (fs::path(VeskFileManager::syncRootPath()).parent_path() / "sentinel").string();
    ASSERT_TRUE(platform::FileManager::createFile(sentinel, "keep"));

    std::string bytes = GetParam().bytes();
    EXPECT_FALSE(DM::mergeWithLocalZipPath(localZip, platform::Data::fromString(bytes)));
    EXPECT_EQ(platform::FileManager::readText(sentinel), "keep");
    EXPECT_FALSE(fs::exists(VeskFileManager::mergedZipPath()));
    EXPECT_FALSE(fs::exists(fs::path(VeskFileManager::cachePath()) / "evil"));
    EXPECT_FALSE(fs::exists("/tmp/vesk-backup-evil"));
    EXPECT_EQ(db().count<KRWeightModel>(), 0);
    EXPECT_FALSE(platform::UserDefaults::standardUserDefaults().hasKey(KMHealthMananger::kHealthOn));
    EXPECT_EQ(platform::FileManager::readData(localZip), localBytes);
}
INSTANTIATE_TEST_SUITE_P(
    Archives, VeskHostileArchiveTest,
    ::testing::Values(HostileCase{"ClimbsOut",
                                  [] {
                                      return zipOf({{"../../../evil", "x"}});
                                  }},
                      HostileCase{"Absolute",
                                  [] {
                                      return zipOf({{"/tmp/vesk-backup-evil", "x"}});
                                  }},
                      HostileCase{"Link",
                                  [] {
                                      return zipOf({{"common", "/etc/passwd", 0120777}});
                                  }},
                      HostileCase{"TooLarge",
                                  [] {
                                      return zipOf({{"round", "[]", 0100644, 0, uint32_t(200) << 20}});
                                  }},
                      HostileCase{"Truncated",
                                  [] {
                                      std::string z = zipOf({{"workout_history", std::string(4000, ' ') + "[]"}});
                                      return z.substr(0, z.size() / 2);
                                  }},
                      HostileCase{"NoZip", [] { return std::string("not an archive at all"); }},
                      HostileCase{"NoBackupFiles",
                                  [] {
                                      return zipOf({{"readme", "hello"}});
                                  }},
                      HostileCase{"TableIsAnObject",
                                  [] {
                                      return zipOf({{"workout_history", "{\"timeStamp\": 1}"}});
                                  }},
                      HostileCase{"RowWithoutItsKey",
                                  [] {
                                      return zipOf({{"round", "[{\"reps\": 5}]"}});
                                  }},
                      HostileCase{"ProfileIsAnArray",
                                  [] {
                                      return zipOf({{"common", "[]"}});
                                  }},
                      HostileCase{"NoJson",
                                  [] {
                                      return zipOf({{"sport_note", "[{"}});
                                  }}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
