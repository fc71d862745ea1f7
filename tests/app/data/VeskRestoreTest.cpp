/*
 * Checks that a merged backup is restored into the app's stored data by its rules or not at all,
 * and that a backup's app version is read and compared correctly. A restore test starts from a
 * filled store, puts a payload into the merged-data folder and calls DM::saveMergedDataToApp, then
 * looks at the database, the profile and the sync config. The version tests sign in first, since
 * the version object's path holds the user's id, and run the main queue after each cloud call to
 * get its answer. Both fixtures work on state shared by the whole process, so what they set has to
 * be undone between tests.
 */
#include <gtest/gtest.h>

#include <csignal>
#include <cstring>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "app/data/VeskBackupPayload.h"
#include "app/data/VeskDataManager.h"
#include "app/data/VeskExerciseRecordTotalModel.h"
#include "app/data/VeskFileManager.h"
#include "app/sync/WVSyncConfig.h"
#include "app/sync/WVSyncTool.h"
#include "platform/foundation/Bundle.h"
#include "platform/foundation/FileManager.h"
#include "platform/foundation/Json.h"
#include "platform/foundation/ObjectMapper.h"
#include "platform/foundation/RunLoop.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/foundation/ZipArchive.h"
#include "platform/services/CloudAuth.h"
#include "platform/services/CloudStorage.h"
#include "tests/app/data/VeskDataFixture.h"
#include "tests/support/ZipFixture.h"


namespace {

namespace fs = std::filesystem;
using DM = VeskDataManager;
using P = VeskBackupPayload;
using platform::Value;

// Builds one plan entry with a single set of 8 reps. Without a superset argument the entry gets an
// empty superset id, inside index 0 and action count 0. The index is given apart from the position
// in the list, so a test can hand over entries whose list order and orderIndex disagree.
std::shared_ptr<VeskActionModel> planEntry(int64_t actionId, int64_t index, std::optional<std::string> superset = {},
                                       int64_t inside = 0, int64_t count = 0) {
    auto e = std::make_shared<VeskActionModel>();
    e->actionId = actionId;
    e->orderIndex = index;
    e->setSupersetId(std::move(superset));
    e->setSupersetInsideIndex(inside);
    e->setSupersetActionCount(count);
    auto set = std::make_shared<VeskActionSetModel>();
    set->reps = 8;
    e->roundList.push_back(set);
    return e;
}

// Builds a plan in memory; saving it is left to the caller. The default updateTime of 1 stands for
// a plan that was edited, and a caller passes 0 for a built-in plan nobody has touched.
VeskWorkoutModel backupPlan(int64_t id, const std::string& title, DM::Exercises entries, int64_t updateTime = 1) {
    VeskWorkoutModel p(id);
    p.setTitle(title);
    p.updateTime = updateTime;
    p.setExercisesAndData(std::move(entries));
    return p;
}

class VeskRestoreTest : public VeskDataFixture {
protected:
    VeskRestoreTest() {
        writeEmptyProfile();
        // Exercise 11, trained with a barbell, is weighed in the records' volumes.
        writePackage({{"en",
                       {platform::Dict{{"id", 11},
                                       {"name", "Press"},
                                       {"unit", ""},
                                       {"mainqicai", platform::Array{Value("24")}},
                                       {"customfields", platform::Dict{{"type_tag", "5"}}}}}}});
        // The item id 24 has to match the "24" in the package's mainqicai, as actionTypeTag 5
        // below has to match the package's type_tag "5". Change one side alone and exercise 11
        // loses its link to the barbell or to its ratios.
        writeEquipments({platform::Dict{{"itemid", 24}, {"itemvalue", "barbell"}, {"itemtype", 1}}});
        writeRatios({platform::Dict{{"benchmarkType", 0}, {"maleRMRatio", 1.0}, {"femaleRMRatio", 1.0}}},
                    {platform::Dict{{"actionTypeTag", 5}, {"maleRatio", 0.8}, {"femaleRatio", 0.7}}});
        writeStrings("en", {});
        setAppLanguage("en");
        // The stored app: a profile, a built-in plan never edited and one edited, records and a note.
        auto user = DM::getUser();
        // The profile values carry time 1 and those of mergedPayload time 2, so the payload wins
        // when a test merges the two by time.
        user->name = VeskUserDataValueStringModel{"Stored", 1};
        user->weightUnit = VeskUserWeightUnitModel{0, 1};
        DM::updateUseInfo(*user);
        builtIn_ = backupPlan(101, "Built-in", {planEntry(1, 0)}, 0);
        auto edited = backupPlan(102, "Edited here", {planEntry(2, 0)});
        auto custom = backupPlan(5000, "Custom", {planEntry(3, 0)});
        // The loop runs over pointers so that saveToDB works on the plans themselves, the member
        // builtIn_ among them, and not on copies.
        for (auto* p : {&builtIn_, &edited, &custom}) EXPECT_TRUE(p->saveToDB());
        // Tests copy this member to make payload rows that equal the stored one or differ from it
        // in a chosen field, so it should stay as it was saved.
        storedRecord_.timeStamp = 7000;
        storedRecord_.title = "Stored workout";
        EXPECT_TRUE(db().save(storedRecord_));
        VeskExerciseNoteModel note;
        note.exerciseId = 1;
        note.note = "stored note";
        EXPECT_TRUE(db().save(note));
        VeskExerciseRestTimeModel rest;
        // This is the same exercise and the same 90 that mergedPayload carries, which lets a test
        // expect one rest row after the restore.
        rest.exerciseId = 1;
        rest.restTime = 90;
        EXPECT_TRUE(db().save(rest));
        WVSyncConfig::config()->setUserNickName("Stored nick");
    }
    // The hook is reached through a static function of DM and so outlives the fixture. Clearing it
    // keeps a later test from running its restore with this one's hook.
    ~VeskRestoreTest() override { DM::restoreStepHookForTesting() = nullptr; }

    static platform::Database& db() { return DM::sharedInstance().globalHelper(); }

    // A merged backup: the stored rest setting kept, a new profile, the edited plan changed, a new record with
    // its exercise and two sets, one note.
    static P mergedPayload() {
        P p;
        p.user = VeskUserDataModel{};
        p.user->name = VeskUserDataValueStringModel{"Merged", 2};
        p.user->weightUnit = VeskUserWeightUnitModel{0, 2};
        p.user->genderInfo = VeskUserGenderInfoModel{1, 2};
        p.user->hasGuideGenderInfo = VeskUserDataValueBoolModel{2, true};
        // 4 and 6 share a superset that lost its other member; 7 is a member before any head; 8, 9, 10 a
        // group of three.
        p.workouts = {backupPlan(102, "Edited in the cloud",
                           {planEntry(6, 5, "lonely", 0, 2), planEntry(7, 0, "stray", 1, 2), planEntry(8, 6, "g", 0, 3),
                            planEntry(9, 7, "g", 1, 3), planEntry(10, 8, "g", 2, 3)},
                           9),
                      backupPlan(6000, "Cloud custom", {planEntry(11, 0)})};
        VeskWorkoutRecordModel record;
        record.timeStamp = 8000;
        record.title = "From the cloud";
        p.workoutRecords = {record};
        VeskExerciseRecordModel exercise;
        exercise.pk = "e1";
        exercise.exerciseId = 11;
        exercise.workoutTimeStamp = 8000;
        p.exerciseRecords = {exercise};
        // Both sets have 5 reps and belong to exercise e1 of workout 8000, so the workout's volume
        // comes to 5 × 100 + 5 × 50 = 750. The keys link upwards: a set names its exercise by
        // exercisePk, and set and exercise both name the workout by its time stamp.
        for (const auto& [pk, weight] : {std::pair{"s1", 100.0}, std::pair{"s2", 50.0}}) {
            VeskExerciseSetRecordModel set;
            set.pk = pk;
            set.reps = 5;
            set.weight = set.originWeight = weight;
            set.exercisePk = "e1";
            set.workoutTimeStamp = 8000;
            p.setRecords.push_back(set);
        }
        VeskExerciseRestTimeModel rest;
        rest.exerciseId = 1;
        rest.restTime = 90;
        p.restTimes = {rest};
        VeskExerciseNoteModel note;
        note.exerciseId = 11;
        note.note = "merged note";
        p.notes = {note};
        // The avatar has time 40 and the nickname time 50. They differ so that a test can tell
        // which of them becomes the profile's update time.
        p.avatar = VeskAvatarSyncModel{"avatar-text", 40};
        p.nickName = VeskAvatarSyncModel{"Merged nick", 50};
        return p;
    }
    // Returns void because ASSERT_TRUE may only be used in a function that does. A failed
    // assertion leaves this helper alone and marks the test as failed; the calling test runs on.
    static void writeMerged(const P& p) {
        std::string error;
        ASSERT_TRUE(p.write(VeskFileManager::mergedUserDataPath(), &error)) << error;
    }

    // What a refused or interrupted restore must leave as it was.
    struct Snapshot {
        std::string user, plans, records, notes, nick;
        bool operator==(const Snapshot&) const = default;
    };
    static Snapshot snapshot() {
        auto text = [](const auto& rows) { return platform::ObjectMapper::toJsonText(rows); };
        // The plans are sorted by workoutId so that a mere change in row order does not count as a
        // difference. Records and notes are compared in the order the search returns them.
        return {platform::ObjectMapper::toJsonText(*DM::getUser()),
                text(db().search<VeskWorkoutModel>({}, "workoutId")), text(db().search<VeskWorkoutRecordModel>()),
                text(db().search<VeskExerciseNoteModel>()), WVSyncConfig::config()->getUserNickName()};
    }

    VeskWorkoutModel builtIn_;
    VeskWorkoutRecordModel storedRecord_;
};

TEST_F(VeskRestoreTest, WritesTheMergedBackupByItsRules) {
    writeMerged(mergedPayload());
    ASSERT_TRUE(DM::saveMergedDataToApp());
    // A successful restore removes the sync folder along with the merged data in it. A test that
    // restores twice therefore has to call writeMerged again before the second restore.
    EXPECT_FALSE(fs::exists(VeskFileManager::syncRootPath()));

    EXPECT_EQ(DM::getUser()->name->value, "Merged");
    // Plans: the never-edited built-in plan stays, the merged one replaced the stored one, the cloud's is added.
    std::map<int64_t, VeskWorkoutModel> plans;
    // Keyed by id because the search asks for no order. Since emplace drops a second row with the
    // same id, the size checked below is the number of different plans: 101, 102, 5000 and 6000.
    for (auto& p : db().search<VeskWorkoutModel>()) plans.emplace(p.workoutId, std::move(p));
    ASSERT_EQ(plans.size(), 4u);
    EXPECT_EQ(plans.at(101).title(), "Built-in");
    EXPECT_EQ(plans.at(101).exercises().front()->actionId, 1);
    EXPECT_EQ(plans.at(102).title(), "Edited in the cloud");
    EXPECT_EQ(plans.at(6000).title(), "Cloud custom");

    // Entries in index order with their supersets regrouped (the stored plan data keep the ids; positions and
    // counts are not part of them).
    const auto& entries = plans.at(102).exercises();
    std::vector<int64_t> order;
    for (const auto& e : entries) order.push_back(e->actionId);
    // Sorted by orderIndex the entries run 7 (0), 6 (5), 8 (6), 9 (7), 10 (8), although the
    // payload lists 6 first.
    EXPECT_EQ(order, (std::vector<int64_t>{7, 6, 8, 9, 10}));
    EXPECT_EQ(entries[0]->supersetId(), "stray");
    // Entry 6 claims a superset of two but is the only one with the id "lonely", so it becomes a
    // plain entry. Entry 7, which has inside index 1 and no head before it, keeps its id "stray".
    EXPECT_FALSE(entries[1]->supersetId());
    EXPECT_FALSE(entries[1]->inSuperset);
    ASSERT_TRUE(entries[2]->supersetId());
    // The group of three gets a new id in place of "g". What has to hold is that 8, 9 and 10 share
    // it, so the test compares them with each other and not with a fixed text.
    EXPECT_NE(*entries[2]->supersetId(), "g");
    EXPECT_EQ(entries[3]->supersetId(), entries[2]->supersetId());
    EXPECT_EQ(entries[4]->supersetId(), entries[2]->supersetId());

    // Records are written into, the notes replaced, the rest setting kept.
    EXPECT_TRUE(DM::getWorkoutRecordWithWorkoutTimeStamp(7000));
    auto cloudRecord = DM::getWorkoutRecordWithWorkoutTimeStamp(8000);
    ASSERT_TRUE(cloudRecord);
    // Its total comes from the sets this restore wrote.
    EXPECT_DOUBLE_EQ(cloudRecord->totalBSWeight, 750);
    auto notes = db().search<VeskExerciseNoteModel>();
    // The stored note was for exercise 1 and the merged one is for exercise 11. A single row left
    // shows that the table was replaced as a whole and not merged by exercise.
    ASSERT_EQ(notes.size(), 1u);
    EXPECT_EQ(notes[0].note, "merged note");
    EXPECT_EQ(db().count<VeskExerciseRestTimeModel>(), 1);

    EXPECT_EQ(WVSyncConfig::config()->getUserNickName(), "Merged nick");
    EXPECT_EQ(WVSyncConfig::config()->getUserLocalAvatarStr(), "avatar-text");
    // The nickname's time 50 is the later of the two profile stamps, the avatar's being 40.
    EXPECT_EQ(WVSyncTool::getUpdateTimeWithName(WVSyncTool::kProfileUpdateTimeName), 50);
}

// One way to spoil an otherwise complete backup: the named file is overwritten with the content,
// or removed when the content is null. The name becomes the test's suffix, so it must be unique
// within the suite and made of letters, digits or underscores.
struct RefusalCase {
    const char* name;
    const char* file;
    const char* content;  // none: the file is missing
};
class VeskRestoreRefusalTest : public VeskRestoreTest, public ::testing::WithParamInterface<RefusalCase> {};
TEST_P(VeskRestoreRefusalTest, LeavesEverythingAsItWas) {
    writeMerged(mergedPayload());
    const std::string path = VeskFileManager::mergedUserDataPath() + "/" + GetParam().file;
    if (GetParam().content) {
        ASSERT_TRUE(platform::FileManager::writeText(path, GetParam().content));
    } else {
        ASSERT_TRUE(platform::FileManager::removeItem(path));
    }
    // Taken after the merged folder has been spoiled and right before the restore, so that a
    // difference can come from the restore alone.
    const Snapshot before = snapshot();
    EXPECT_FALSE(DM::saveMergedDataToApp());
    EXPECT_EQ(snapshot(), before);
    // No profile time was stamped before the restore, so a refused one must leave it at 0, though
    // the payload's nickname file carries 50.
    EXPECT_EQ(WVSyncTool::getUpdateTimeWithName(WVSyncTool::kProfileUpdateTimeName), 0);
}
// Three cases remove a file, one leaves JSON that breaks off in the middle, and one holds valid
// JSON of the wrong kind, an object in place of the list of records. The sets and records cases
// matter most for the order of work: the whole backup has to be checked before a first row is
// kept.
INSTANTIATE_TEST_SUITE_P(Backups, VeskRestoreRefusalTest,
                         ::testing::Values(RefusalCase{"NoProfile", "common", nullptr},
                                           RefusalCase{"NoNotes", "sport_note", nullptr},
                                           RefusalCase{"NoNickname", "user_nick_name", nullptr},
                                           RefusalCase{"SetsNotJson", "round", "[{\"pk\": "},
                                           RefusalCase{"RecordsOfTheWrongShape", "workout_history", "{}"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(VeskRestoreTest, AKillInTheMiddleLeavesTheStoredData) {
    writeMerged(mergedPayload());
    const Snapshot before = snapshot();
    // The fast style forks at the statement below without starting the test program again, so the
    // child goes on with the store and the merged folder prepared above.
    GTEST_FLAG_SET(death_test_style, "fast");
    EXPECT_EXIT(
        {
            DM::restoreStepHookForTesting() = [](const char* step) {
                // SIGKILL cannot be caught, so no destructor, rollback or flush runs in the child;
                // whatever protects the store must already be on disk. The hook is set inside the
                // child and the parent's stays empty.
                if (std::strcmp(step, "sets") == 0) std::raise(SIGKILL);
            };
            DM::saveMergedDataToApp();
            std::_Exit(0);
        },
        ::testing::KilledBySignal(SIGKILL), "");
    // The parent's manager was opened before the child worked on the same files. Resetting it
    // makes the checks below read what the killed process left on disk.
    DM::resetForTesting();
    EXPECT_EQ(snapshot(), before);
    EXPECT_FALSE(DM::getWorkoutRecordWithWorkoutTimeStamp(8000));
    // The fixture stores no sets, so one row here would already be a leftover of the interrupted
    // restore.
    EXPECT_EQ(db().count<VeskExerciseSetRecordModel>(), 0);
}

// A backup mostly equal to the store: rows equal to the stored ones are not written again, changed ones keep
// their place among the stored rows, and the kept totals end as they would be worked out from the sets.
TEST_F(VeskRestoreTest, WritesOnlyWhatChangedAndKeepsTheTotalsInStepWithTheSets) {
    using SetRecord = VeskExerciseSetRecordModel;
    P p = mergedPayload();
    auto second = storedRecord_;
    second.timeStamp = 7300;
    p.workoutRecords = {storedRecord_, second};
    p.exerciseRecords.clear();
    p.setRecords.clear();
    // e4's sets never change: its workout's volume is summed again with its kept figures.
    for (const auto& [pk, workout] :
         {std::pair{"e1", 7000}, std::pair{"e2", 7000}, std::pair{"e3", 7300}, std::pair{"e4", 7000}}) {
        VeskExerciseRecordModel exercise;
        exercise.pk = pk;
        exercise.exerciseId = 11;
        exercise.workoutTimeStamp = workout;
        p.exerciseRecords.push_back(exercise);
        for (int i = 0; i < 100; ++i) {
            SetRecord set;
            set.pk = std::string(pk) + "-s" + std::to_string(i);
            set.reps = 5;
            set.weight = set.originWeight = 40 + i % 7;
            set.exercisePk = pk;
            set.workoutTimeStamp = workout;
            p.setRecords.push_back(set);
        }
    }
    writeMerged(p);
    ASSERT_TRUE(DM::saveMergedDataToApp());

    // The same backup again writes none of its 400 sets.
    writeMerged(p);
    const uint64_t writes = db().writeCount();
    ASSERT_TRUE(DM::saveMergedDataToApp());
    // The bound leaves room for the tables that are replaced and for bookkeeping, but stays well
    // below the 400 writes that storing the sets again would take.
    EXPECT_LT(db().writeCount() - writes, 100u);

    // A set newer in time only, a heavier one, one more set and a deleted exercise.
    p.setRecords[0].updateTime = 99;
    p.setRecords[1].weight = 80;
    SetRecord added = p.setRecords[150];
    added.pk = "e2-new";
    added.weight = 200;
    p.setRecords.push_back(added);
    p.exerciseRecords[2].isDeleted = true;
    writeMerged(p);
    ASSERT_TRUE(DM::saveMergedDataToApp());

    // The row id stands for a row's place in the table. Deleting a changed set and inserting it
    // anew would move it to the end and show up here as a different order.
    const auto sets = db().search<SetRecord>({"exercisePk = ?", {"e1"}}, "rowid");
    ASSERT_EQ(sets.size(), 100u);
    EXPECT_EQ(sets[0].updateTime, 99);
    EXPECT_EQ(sets[1].weight, 80) << "a changed set keeps its place";
    EXPECT_EQ(sets[2].pk, "e1-s2");
    // The kept figures: the workouts' volumes and every record's totals.
    auto figures = [] {
        platform::Array rows;
        for (const auto& w : db().search<VeskWorkoutRecordModel>({}, "timeStamp"))
            rows.push_back(Value(platform::Array{Value(w.timeStamp), Value(w.totalSIWeight), Value(w.totalBSWeight)}));
        for (const auto& t : db().search<VeskExerciseRecordTotalModel>({}, "pk"))
            rows.push_back(Value(platform::Array{Value(t.pk), Value(t.setCount), Value(t.volumeSI), Value(t.volumeBS),
                                                 Value(t.bestRMSI), Value(t.bestRMBS), Value(t.maxWeightSet),
                                                 Value(t.maxWeight)}));
        return platform::Json::toText(Value(std::move(rows)));
    };
    const std::string restored = figures();
    EXPECT_EQ(DM::getWorkoutRecordWithWorkoutTimeStamp(7300)->totalBSWeight, 0) << "its only exercise is deleted";
    EXPECT_GT(DM::getWorkoutRecordWithWorkoutTimeStamp(7000)->totalBSWeight, 0);
    // Totals are left for e1, e2 and e4; the deleted e3 has none.
    EXPECT_EQ(db().count<VeskExerciseRecordTotalModel>(), 3);
    // Works the totals of both workouts out again from the stored sets. If the restore had updated
    // a figure by the wrong amount, the text would change here.
    ASSERT_TRUE(DM::keepRecordTotalsOfWorkouts({7000, 7300}));
    EXPECT_EQ(figures(), restored);
}

// Rows in another order than the stored ones, or twice: each key keeps its stored place and ends as its last
// row, and a new one comes after the stored rows.
TEST_F(VeskRestoreTest, RowsInAnotherOrderOrTwiceKeepTheirPlaces) {
    P p = mergedPayload();
    writeMerged(p);
    // This first restore settles the places: s1, then s2. The second one below brings them in
    // another order.
    ASSERT_TRUE(DM::saveMergedDataToApp());
    auto set = [&](const char* pk, double weight) {
        auto s = p.setRecords.front();
        s.pk = pk;
        s.weight = s.originWeight = weight;
        return s;
    };
    // The four calls copy the first set of the old list, and the assignment happens after they
    // have all returned, so the pattern is still there for each of them. The key s1 comes twice,
    // with 200 as its last weight.
    p.setRecords = {set("s3", 70), set("s2", 50), set("s1", 100), set("s1", 200)};
    writeMerged(p);
    ASSERT_TRUE(DM::saveMergedDataToApp());
    std::vector<std::pair<std::string, double>> stored;
    for (const auto& s : db().search<VeskExerciseSetRecordModel>({}, "rowid")) stored.emplace_back(s.pk, s.weight);
    EXPECT_EQ(stored, (std::vector<std::pair<std::string, double>>{{"s1", 200}, {"s2", 50}, {"s3", 70}}));
    // With 5 reps each this is 5 × 200 + 5 × 50 + 5 × 70 = 1600. The earlier s1 row with weight
    // 100 must not be counted.
    EXPECT_DOUBLE_EQ(DM::getWorkoutRecordWithWorkoutTimeStamp(8000)->totalBSWeight, 1600);
}

// Two devices' data: this one's store, exported, merged with another's archive and restored here.
TEST_F(VeskRestoreTest, AMergedAndRestoredBackupHoldsTheUnionByTheRules) {
    // Here: the stored record 7000 and a record 7100 this device deleted later than the other changed it.
    auto deletedHere = storedRecord_;
    deletedHere.timeStamp = 7100;
    deletedHere.isDeleted = true;
    deletedHere.updateTime = 30;
    ASSERT_TRUE(db().save(deletedHere));
    // The export has to come after the deleted record is saved, since the merge takes this
    // device's side from what is exported here.
    auto local = DM::saveLocalUserData();
    ASSERT_TRUE(local);

    // There: 7000 changed later, 7100 changed earlier, 7200 new, and a newer nickname.
    P other = mergedPayload();
    other.workouts.clear();
    // Time 40 is later than the stored record's, so this title wins. For 7100 the deletion made
    // here at 30 beats the undeleted row from 20.
    auto changedThere = storedRecord_;
    changedThere.title = "Changed there";
    changedThere.updateTime = 40;
    auto olderThere = deletedHere;
    olderThere.isDeleted = false;
    olderThere.updateTime = 20;
    auto newThere = storedRecord_;
    newThere.timeStamp = 7200;
    other.workoutRecords = {changedThere, olderThere, newThere};
    other.exerciseRecords.clear();
    other.setRecords.clear();
    const std::string otherDir = VeskFileManager::cachePath() + "/other";
    ASSERT_TRUE(other.write(otherDir, nullptr));
    // Zips the folder's contents and not the folder, so the backup files lie at the root of the
    // archive.
    ASSERT_TRUE(platform::ZipArchive::zipFolderContents(otherDir, otherDir + ".zip"));

    auto merged = DM::mergeWithLocalZipPath(*local, platform::FileManager::readData(otherDir + ".zip"));
    ASSERT_TRUE(merged);
    EXPECT_TRUE(merged->dataChanged);
    // No writeMerged is needed here: the merge above has left its result in the place the restore
    // reads from.
    ASSERT_TRUE(DM::saveMergedDataToApp());

    std::map<int64_t, VeskWorkoutRecordModel> records;
    for (auto& r : db().search<VeskWorkoutRecordModel>()) records.emplace(r.timeStamp, std::move(r));
    ASSERT_EQ(records.size(), 3u);
    EXPECT_EQ(records.at(7000).title, "Changed there");
    EXPECT_TRUE(records.at(7100).isDeleted);
    EXPECT_FALSE(records.at(7200).isDeleted);
    // The other's nickname is newer than this device's, which was never stamped.
    EXPECT_EQ(WVSyncConfig::config()->getUserNickName(), "Merged nick");
    // The profile fields the other device changed later.
    EXPECT_EQ(DM::getUser()->name->value, "Merged");
    // The stored plans stay, as the other archive brought none.
    EXPECT_EQ(db().count<VeskWorkoutModel>(), 3);
}

// ---- The version record

class VeskBackupVersionTest : public VeskDataFixture {
protected:
    // Version 1.9.2 is what the running app reports unless a test writes another. Sign-in and
    // cloud storage start empty, and the storage path becomes the first part of the version
    // object's path.
    VeskBackupVersionTest() {
        writeInfo("1.9.2");
        platform::CloudAuth::resetForTesting();
        platform::CloudStorage::resetForTesting();
        WVSyncConfig::config()->storagePath = "user_data";
    }
    ~VeskBackupVersionTest() override {
        // Callbacks still waiting in the queue run before the services they may use are reset;
        // otherwise they would run in a later test.
        platform::RunLoop::main().drainMainQueue();
        platform::CloudAuth::resetForTesting();
        platform::CloudStorage::resetForTesting();
        WVSyncConfig::resetForTesting();
    }
    // Can be called again within a test: the bundle is reset and pointed at its folder after the
    // file is written, so the new version replaces the one the constructor set.
    void writeInfo(const std::string& version) {
        ASSERT_TRUE(platform::FileManager::writeText(
            (bundle() / "Info.json").string(),
            platform::Json::toText(Value(platform::Dict{{"CFBundleShortVersionString", version}}))));
        platform::Bundle::resetForTesting();
        platform::Bundle::setMainPath(bundle().string());
    }
    // Signs in with a made-up identity token and runs the queue, so that a current user exists
    // when this returns. Storage paths are built from that user's id.
    static void signIn() {
        platform::CloudAuth::auth().signInWithCredential(
            platform::CloudAuth::googleCredential(
                platform::CloudAuth::makeIdentityToken(platform::Dict{{"sub", Value("g-1")}}), "access"),
            [](const auto&, const auto&) {});
        platform::RunLoop::main().drainMainQueue();
    }
    // Returns the answer, or nothing when the callback did not run. An empty result equals neither
    // true nor false, so a check that never answers fails the comparison. The callback writes to a
    // local variable by reference, which is why the queue is drained before returning.
    static std::optional<bool> check() {
        std::optional<bool> newer;
        DM::checkRemoteDataVersion([&](bool answer) { newer = answer; });
        platform::RunLoop::main().drainMainQueue();
        return newer;
    }
    static void putVersionObject(const std::string& text) {
        DM::getVersionFileStorageRefrence().putData(platform::Data::fromString(text), std::nullopt,
                                                    [](const auto&, const auto&) {});
        platform::RunLoop::main().drainMainQueue();
    }
};

struct VersionCase {
    const char* stored;
    const char* running;
    bool newer;
};
class VeskVersionCompareTest : public VeskBackupVersionTest, public ::testing::WithParamInterface<VersionCase> {};
TEST_P(VeskVersionCompareTest, OnlyAStrictlyHigherVersionIsNewer) {
    writeInfo(GetParam().running);
    EXPECT_EQ(DM::isBackupVersionNewer(GetParam().stored), GetParam().newer);
}
// Parts are compared as numbers: 1.10.0 is newer than 1.9.2 because 10 > 9, and 2.0 is not newer
// than 10.0, though a text comparison would decide both the other way. Equal versions and an empty
// stored one are not newer.
INSTANTIATE_TEST_SUITE_P(Versions, VeskVersionCompareTest,
                         ::testing::Values(VersionCase{"1.10.0", "1.9.2", true}, VersionCase{"1.9.2", "1.9.2", false},
                                           VersionCase{"2.0", "10.0", false}, VersionCase{"", "1.0", false}));

TEST_F(VeskBackupVersionTest, TheCloudsVersionObjectIsReadUploadedAndComparedWithTheRunningApp) {
    signIn();
    // No object, text that is not JSON, and JSON without versionName all have to answer false, so
    // that an unreadable version does not count as a newer one.
    EXPECT_EQ(check(), false);  // no object yet
    putVersionObject("not json");
    EXPECT_EQ(check(), false);
    putVersionObject("{\"os\": \"iOS\"}");
    EXPECT_EQ(check(), false);
    putVersionObject("{\"versionName\": \"1.10.0\", \"os\": \"iOS\"}");
    EXPECT_EQ(check(), true);
    // An older app that uploads leaves its own version there.
    DM::uploadVersionFile();
    platform::RunLoop::main().drainMainQueue();
    // The upload replaced 1.10.0 with the running 1.9.2, and an equal version is not newer.
    EXPECT_EQ(check(), false);
    auto calls = platform::CloudStorage::storage().calls();
    ASSERT_FALSE(calls.empty());
    EXPECT_EQ(DM::getVersionFileStorageRefrence().fullPath(),
              "user_data/" + platform::CloudAuth::auth().currentUser()->uid + "/version.txt");
}

TEST_F(VeskBackupVersionTest, ACloudArchivesVersionComesFromItsOwnFileOnly) {
    testsupport::ZipFixture withVersion;
    withVersion.file("common", "{}").file("version.txt", "{\"versionName\": \"2.1\", \"os\": \"iOS\"}");
    EXPECT_EQ(DM::getVersionFromCloudData(platform::Data::fromString(withVersion.bytes())), "2.1");
    testsupport::ZipFixture without;
    without.file("common", "{}");
    EXPECT_EQ(DM::getVersionFromCloudData(platform::Data::fromString(without.bytes())), std::nullopt);
    testsupport::ZipFixture hostile;
    // The entry's name steps out of the archive's root. It must not be taken for the version file,
    // and no version.txt may appear directly in the cache folder.
    hostile.file("../version.txt", "{\"versionName\": \"9\"}");
    EXPECT_EQ(DM::getVersionFromCloudData(platform::Data::fromString(hostile.bytes())), std::nullopt);
    EXPECT_FALSE(fs::exists(fs::path(VeskFileManager::cachePath()) / "version.txt"));
}

}  // namespace
