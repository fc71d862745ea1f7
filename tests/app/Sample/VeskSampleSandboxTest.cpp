/*
 * Checks the sample generator by filling temporary sandboxes and reading back the result through
 * the data managers and through a separate read-only SQLite connection. One helper owns a
 * temporary sandbox and points the process-wide sandbox, bundle, preferences and data managers at
 * it, so the sandbox made current last is the one that the managers and path lookups use. The
 * small profiles get a sandbox per run, while the five-year profile is written once and shared by
 * the tests of its fixture. Those tests compare exports, restores, record queries, kept totals and
 * a chart with the stored rows. A test that switches the sandbox or drops a table has to put the
 * shared sample back before it ends.
 */
#include "app/Sample/VeskSampleSandbox.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <set>
#include <string>

#include "app/Daily/Views/VeskRMChartView.h"
#include "app/Sample/VeskSampleChartPoints.h"
#include "app/Tool/RBInternationalHandler.h"
#include "app/Tool/VeskDate.h"
#include "app/Tool/VeskManager.h"
#include "app/data/KRWeightModel.h"
#include "app/data/VeskActionSetType.h"
#include "app/data/VeskBackupPayload.h"
#include "app/data/VeskCustomExerciseModel.h"
#include "app/data/VeskDataManager.h"
#include "app/data/VeskDefaultWeight.h"
#include "app/data/VeskFileManager.h"
#include "app/data/VeskExerciseNoteModel.h"
#include "app/data/VeskExerciseRecordTotalModel.h"
#include "app/data/VeskExerciseRestTimeModel.h"
#include "app/data/VeskUserDataModel.h"
#include "app/data/VeskWorkoutModel.h"
#include "platform/foundation/Bundle.h"
#include "platform/foundation/Calendar.h"
#include "platform/foundation/Clock.h"
#include "platform/foundation/Database.h"
#include "platform/foundation/FileManager.h"
#include "platform/foundation/Json.h"
#include "platform/foundation/ObjectMapper.h"
#include "platform/foundation/ZipArchive.h"
#include "platform/foundation/Sandbox.h"
#include "platform/foundation/TimeZone.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/ui/AnimationEngine.h"
#include "platform/ui/DeviceProfile.h"
#include "platform/ui/Renderer.h"
#include "platform/ui/Screen.h"
#include "platform/ui/Window.h"
#include "tests/app/Tool/VeskAppFonts.h"
#include "tests/support/DateEnvironment.h"
#include "tests/support/MainLoopFixture.h"
#include "tests/support/TempSandbox.h"

namespace {

namespace fs = std::filesystem;
using Options = VeskSampleSandbox::Options;

// The build folder comes from the environment when it is set, otherwise from the working
// directory, so a run without the variable has to start in the folder that holds "bundle".
std::string bundleFolder() {
    const char* build = std::getenv("VESK_BUILD_DIR");
    return ((build ? fs::path(build) : fs::current_path()) / "bundle").string();
}

// These managers are process-wide, so they are reset whenever the current sandbox changes or goes
// away; otherwise they could go on answering from the earlier folder.
void resetData() {
    VeskDataManager::resetForTesting();
    RBInternationalHandler::resetForTesting();
    VeskManager::resetForTesting();
}

// A sandbox of its own made current, with the app bundle the build packed; the sample is written into it.
class SampleFolder {
public:
    SampleFolder() { makeCurrent(); }
    // Current again (after another folder's time), with the data managers reading it afresh.
    void makeCurrent() {
        // The order matters: the preferences path is taken from the current sandbox and the
        // identifier from the main bundle, so both must be in place before the preferences are set
        // up. The data managers are reset last, once all they depend on points at this folder.
        platform::Sandbox::setCurrent(std::make_shared<const platform::Sandbox>(temp_.path().string()));
        platform::Bundle::resetForTesting();
        platform::Bundle::setMainPath(bundleFolder());
        platform::UserDefaults::resetStandardForTesting(platform::Sandbox::current()->preferencesPath(),
                                                        platform::Bundle::main()->identifier());
        resetData();
    }
    // The body runs before temp_ is destroyed, so the global state is detached while the folder's
    // owner still exists. Afterwards no earlier folder is current again by itself; its owner has
    // to call makeCurrent.
    ~SampleFolder() {
        resetData();
        platform::UserDefaults::resetStandardForTesting();
        platform::Bundle::resetForTesting();
        platform::Sandbox::resetForTesting();
    }
    // A copy would run the destructor a second time and reset the process-wide state under the
    // folder still in use.
    SampleFolder(const SampleFolder&) = delete;
    SampleFolder& operator=(const SampleFolder&) = delete;

    // A refused fill is recorded as a failure with its error text, but the test goes on with an
    // empty report, so later count checks may fail as a consequence of it.
    VeskSampleSandbox::Report fill(const Options& options) {
        std::string error;
        auto report = VeskSampleSandbox::fill(options, {}, &error);
        EXPECT_TRUE(report) << error;
        return report.value_or(VeskSampleSandbox::Report{});
    }
    // The path follows the sandbox that is current at the call, not temp_. With two folders alive,
    // it names the database of the one made current last, whichever object is asked.
    std::string databasePath() const {
        return platform::Database::defaultPath(platform::Sandbox::current()->documentsPath());
    }
    const fs::path& path() const { return temp_.path(); }

private:
    testsupport::TempSandbox temp_;
};

// A read-only connection of its own to the sample's database file.
class RawDatabase {
public:
    explicit RawDatabase(const std::string& path) {
        if (sqlite3_open_v2(path.c_str(), &db_, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) db_ = nullptr;
    }
    ~RawDatabase() { sqlite3_close(db_); }
    RawDatabase(const RawDatabase&) = delete;
    RawDatabase& operator=(const RawDatabase&) = delete;

    // Every row of the statement, each column as its type and text.
    std::vector<std::string> rows(const std::string& sql) {
        std::vector<std::string> out;
        sqlite3_stmt* stmt = nullptr;
        // A statement that does not prepare gives an empty list, the same as one without rows, so
        // callers that compare two results need a separate check that there is something to
        // compare.
        if (!db_ || sqlite3_prepare_v2(db_, sql.c_str(), -1, &stmt, nullptr) != SQLITE_OK) return out;
        while (sqlite3_step(stmt) == SQLITE_ROW) {
            std::string row;
            for (int c = 0; c < sqlite3_column_count(stmt); ++c) {
                // The type code goes in front so that values with the same text stay apart: the
                // integer 5 becomes "1:5", the text "5" becomes "3:5" and NULL becomes "5:" with
                // nothing after it. It is read before the text, because asking SQLite for text may
                // convert the value and leave its type undefined.
                row += std::to_string(sqlite3_column_type(stmt, c)) + ":";
                const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, c));
                // The byte count is asked for after the text, so it is the length of that text
                // form, and appending by length keeps any zero bytes inside a value.
                if (text) row.append(text, static_cast<size_t>(sqlite3_column_bytes(stmt, c)));
                // The separator keeps column borders visible: without it, neighbouring columns
                // could run together and two different rows could give one string.
                row += '\x1f';
            }
            out.push_back(std::move(row));
        }
        sqlite3_finalize(stmt);
        return out;
    }

    // Table name → a digest of all its rows in row order.
    std::map<std::string, uint64_t> digest() {
        std::map<std::string, uint64_t> tables;
        for (const auto& row : rows("SELECT name FROM sqlite_master WHERE type = 'table' ORDER BY name")) {
            // Cuts the bare name out of the encoded row: "3:user" plus the separator is 7
            // characters, so 4 are taken from position 2, which gives "user".
            const std::string name = row.substr(2, row.size() - 3);
            // The hash runs on through all rows of a table, so a changed byte or a changed row
            // order alters it. The product wraps at 64 bits, which is defined for unsigned values.
            // A table without rows keeps the starting value and still appears in the map.
            uint64_t hash = 1469598103934665603ull;
            // Without a fixed order SQLite may return the rows in any sequence, and equal tables
            // could then give different hashes.
            for (const auto& r : rows("SELECT * FROM \"" + name + "\" ORDER BY rowid")) {
                for (unsigned char ch : r) hash = (hash ^ ch) * 1099511628211ull;
            }
            tables[name] = hash;
        }
        return tables;
    }

private:
    sqlite3* db_ = nullptr;
};

// The zone and locale are set before the folder exists and, being declared first, outlive it, so
// the whole fill runs under them. The managers are reset between writing and reading, and the
// digest is then taken from the file itself over a separate connection.
std::map<std::string, uint64_t> sampleDigest(const Options& options, const std::string& zone, const std::string& locale) {
    testsupport::ScopedDateEnvironment environment(zone, locale);
    SampleFolder folder;
    folder.fill(options);
    resetData();
    return RawDatabase(folder.databasePath()).digest();
}

// Integer arithmetic without rounding: the distance times 50 may not exceed the target. For 1560 a
// distance of 31 gives 1550 and passes, while 32 gives 1600 and fails, so 1529 to 1591 is
// accepted.
bool within2Percent(int64_t value, int64_t target) {
    return std::llabs(value - target) * 50 <= target;
}

// ---- The same seed, the same rows

TEST(VeskSampleSandbox, SameSeedGivesTheSameRowsInEveryZoneAndLocaleAndAnotherSeedOthers) {
    // Only the surroundings differ between the first two runs, so a local date or a localised text
    // that reached a stored row would change the digest of its table.
    const Options month{.profile = "month", .seed = 7};
    const auto first = sampleDigest(month, "America/Los_Angeles", "en_US");
    const auto second = sampleDigest(month, "Asia/Kolkata", "de_DE");
    // Two empty digests would also be equal, for instance if the file could not be read, so a
    // minimum number of tables is required before the comparison means anything.
    ASSERT_GE(first.size(), 10u);
    EXPECT_EQ(first, second);

    Options other = month;
    other.seed = 8;
    const auto third = sampleDigest(other, "GMT", "en_US");
    // at() throws if a table is missing, so these two checks also need both tables to exist by
    // these names. They look at training rows, where the seed must make a difference; other tables
    // may well be the same for two seeds.
    EXPECT_NE(first.at("set_record"), third.at("set_record"));
    EXPECT_NE(first.at("exercise_record"), third.at("exercise_record"));
}

// ---- Refusals

TEST(VeskSampleSandbox, RefusesUnknownProfilesAndLanguagesAndFoldersWithOtherData) {
    SampleFolder folder;
    std::string error;
    // Each refusal has to name the rejected value in its error text, which is what the searches
    // for "year" and "xx" check.
    EXPECT_FALSE(VeskSampleSandbox::fill({.profile = "year"}, {}, &error));
    EXPECT_NE(error.find("year"), std::string::npos);
    EXPECT_FALSE(VeskSampleSandbox::fill({.profile = "month", .language = "xx"}, {}, &error));
    EXPECT_NE(error.find("xx"), std::string::npos);

    testsupport::TempSandbox other;
    // A folder that does not exist yet is accepted without permission to empty anything. Next, a
    // database file of one byte under Documents/db is enough to count as data: it is refused with
    // false and cleared away with true.
    EXPECT_TRUE(VeskSampleSandbox::prepareFolder((other.path() / "new").string(), false, &error));
    fs::create_directories(other.path() / "Documents" / "db");
    std::ofstream(other.path() / "Documents" / "db" / "vesk.db") << "x";
    EXPECT_FALSE(VeskSampleSandbox::prepareFolder(other.path().string(), false, &error));
    EXPECT_TRUE(VeskSampleSandbox::prepareFolder(other.path().string(), true, &error)) << error;
    EXPECT_TRUE(VeskSampleSandbox::isEmptyFolder(other.path().string()));
    // A folder with anything besides a sandbox's is never emptied.
    std::ofstream(other.path() / "notes.txt") << "mine";
    // The flag that emptied the folder a moment ago must not help here: one foreign file beside
    // the sandbox's own makes the call fail and has to survive it.
    EXPECT_FALSE(VeskSampleSandbox::prepareFolder(other.path().string(), true, &error));
    EXPECT_TRUE(fs::exists(other.path() / "notes.txt"));
}

// ---- A completed questionnaire and its plans

TEST(VeskSampleSandbox, FreshCompleteHasTheProfileAndItsPlansAndNoHistory) {
    SampleFolder folder;
    // Unit and language are given explicitly, so the checks below show that the options reach the
    // stored profile; the gender, height unit and name are the ones the sample fills in by itself.
    const auto report = folder.fill({.profile = "fresh-complete", .weightUnit = 0, .language = "ar"});
    EXPECT_TRUE(VeskDataManager::hasGuideComplete());
    EXPECT_EQ(VeskDataManager::getUserGender(), 1);
    EXPECT_EQ(VeskDataManager::getUserWeightUnit(), 0);
    EXPECT_EQ(VeskDataManager::getUserHeightUnit(), 3u);
    EXPECT_EQ(RBInternationalHandler::userLanguage(), "ar");
    EXPECT_EQ(VeskDataManager::getUserName(), "Alex");
    EXPECT_GT(VeskDataManager::getUserFirstSelectRM(), 0);
    EXPECT_FALSE(VeskDataManager::isDefaultWorkoutsMissing());
    EXPECT_EQ(VeskDataManager::getInsideWorkouts().size(), 12u);
    EXPECT_EQ(report.count("workout_record"), 0);
    EXPECT_EQ(report.count("weight"), 0);
    // Every field the questionnaire sets carries its own update time.
    auto user = VeskDataManager::getUser();
    // The loop below dereferences the user, so a missing one has to end the test here.
    ASSERT_TRUE(user);
    for (int64_t stamp : {user->genderInfo->updateTime, user->userGuideGoalInfo->updateTime, user->weightUnit->updateTime,
                          user->equipmentsInfo->updateTime, user->firstGuideSettingsInfo->updateTime,
                          user->hasGuideCompleteInfo->updateTime, user->name->updateTime}) {
        EXPECT_GT(stamp, 0);
        // The limit is strict: a field stamped exactly at the manual clock's default time, or
        // later, fails.
        EXPECT_LT(stamp, platform::ManualClock::kDefaultWallMs);
    }
}

// ---- Five years of training, written once for the suite

class HeavySample : public ::testing::Test {
protected:
    // Runs once before the first test of the suite, because writing five years of rows for each
    // test would be slow. The environment comes first so that the sample is written under GMT, and
    // the report is kept for the tests that check counts.
    static void SetUpTestSuite() {
        environment_ = new testsupport::ScopedDateEnvironment("GMT", "en_US");
        folder_ = new SampleFolder;
        report_ = folder_->fill({.profile = "heavy"});
    }
    // Taken down in reverse order: the folder resets the managers and the sandbox while the date
    // environment still holds.
    static void TearDownTestSuite() {
        delete folder_;
        delete environment_;
        folder_ = nullptr;
        environment_ = nullptr;
    }
    // Asked for anew at each use, because making a folder current resets the data managers, and a
    // reference kept across that might no longer belong to the current sandbox.
    static platform::Database& db() { return VeskDataManager::sharedInstance().globalHelper(); }
    // The set type of every exercise the history holds.
    static std::map<int64_t, int64_t> setTypes() {
        // The search has no filter, so deleted records count too. The set type is looked up once
        // per exercise, although an exercise can occur in many records.
        std::map<int64_t, int64_t> types;
        for (const auto& e : db().search<VeskExerciseRecordModel>()) {
            if (!types.count(e.exerciseId)) types[e.exerciseId] = VeskActionSetType::withActionId(e.exerciseId);
        }
        return types;
    }

    static inline testsupport::ScopedDateEnvironment* environment_ = nullptr;
    static inline SampleFolder* folder_ = nullptr;
    static inline VeskSampleSandbox::Report report_;
};

// Every row of every table, as the store holds it, keyed by its table's key (JSON text of its archive form).
template <class T, class KeyOf>
std::map<std::string, std::string> byKey(const std::vector<T>& rows, KeyOf keyOf) {
    // Sorting by key makes the comparison independent of the order in which the two sides list
    // their rows. A repeated key overwrites the earlier row, so duplicates do not show up here as
    // extra entries.
    std::map<std::string, std::string> keyed;
    for (const auto& row : rows) {
        keyed[platform::Value(keyOf(row)).stringValue()] = platform::Json::toText(platform::ObjectMapper::toValue(row));
    }
    return keyed;
}

// The export is unpacked and parsed by the payload reader, then set against the live database
// table by table. Comparing the JSON text of whole rows covers each field the object mapper
// writes, so a field that is dropped or altered on the way shows up without being listed here.
TEST_F(HeavySample, ExportedArchiveReadsBackAsEveryStoredRow) {
    auto archive = VeskDataManager::saveLocalUserData();
    ASSERT_TRUE(archive);
    const std::string folder = VeskFileManager::syncRootPath() + "/readback";
    ASSERT_TRUE(platform::ZipArchive::unzip(*archive, folder, VeskDataManager::backupArchiveLimits()));
    VeskBackupPayload back;
    std::string error;
    ASSERT_TRUE(VeskBackupPayload::read(folder, back, true, &error)) << error;

    auto pk = [](const auto& row) { return row.pk; };
    auto exerciseId = [](const auto& row) { return row.exerciseId; };
    EXPECT_EQ(byKey(back.workoutRecords, [](const auto& r) { return r.timeStamp; }),
              byKey(db().search<VeskWorkoutRecordModel>(), [](const auto& r) { return r.timeStamp; }));
    EXPECT_EQ(byKey(back.exerciseRecords, pk), byKey(db().search<VeskExerciseRecordModel>(), pk));
    EXPECT_EQ(byKey(back.setRecords, pk), byKey(db().search<VeskExerciseSetRecordModel>(), pk));
    EXPECT_EQ(byKey(back.customExercises, [](const auto& r) { return r.ID; }),
              byKey(db().search<VeskCustomExerciseModel>(), [](const auto& r) { return r.ID; }));
    EXPECT_EQ(byKey(back.restTimes, exerciseId), byKey(db().search<VeskExerciseRestTimeModel>(), exerciseId));
    EXPECT_EQ(byKey(back.notes, exerciseId), byKey(db().search<VeskExerciseNoteModel>(), exerciseId));
    // Plans are compared with the list the data manager offers for syncing, not with a plain
    // search of the plan table as the other kinds are.
    EXPECT_EQ(byKey(back.workouts, [](const auto& r) { return r.workoutId; }),
              byKey(VeskDataManager::getAllSyncWorkouts(), [](const auto& r) { return r.workoutId; }));
    ASSERT_TRUE(back.user);
    auto stored = VeskDataManager::getUser();
    // The archive is expected to come back without a birth date, so it is removed from the stored
    // side before the two texts are compared.
    stored->birthDate.reset();
    EXPECT_EQ(platform::ObjectMapper::toJsonText(*back.user), platform::ObjectMapper::toJsonText(*stored));
    // Ties the archive to the number the fill reported. The comparisons above would also hold if
    // both sides were empty.
    EXPECT_EQ(back.workoutRecords.size(), static_cast<size_t>(report_.count("workout_record")));
    EXPECT_GE(std::count_if(back.customExercises.begin(), back.customExercises.end(),
                            [](const auto& c) { return c.headerImageBase64Str.has_value(); }),
              3);
}

// The rows a restore must give back, by table and key: records and sets as stored; the profile without its
// birth date; plans with each superset named by its place in the plan (a restore gives new ids) and without
// their order, which the restore renumbers among the plans it holds.
std::map<std::string, std::map<std::string, std::string>> backupRows() {
    using M = std::map<std::string, std::string>;
    // The keys of this map are labels for the failure messages and for pairing the two snapshots;
    // the rows come from the model searches. Both snapshots pass through the same steps, so
    // whatever is normalised here is left out of the comparison on both sides.
    std::map<std::string, M> tables;
    auto pk = [](const auto& row) { return row.pk; };
    auto exerciseId = [](const auto& row) { return row.exerciseId; };
    auto& db = VeskDataManager::sharedInstance().globalHelper();
    tables["workout_history"] = byKey(db.search<VeskWorkoutRecordModel>(), [](const auto& r) { return r.timeStamp; });
    tables["exercise"] = byKey(db.search<VeskExerciseRecordModel>(), pk);
    tables["round"] = byKey(db.search<VeskExerciseSetRecordModel>(), pk);
    tables["customer_exercise"] = byKey(db.search<VeskCustomExerciseModel>(), [](const auto& r) { return r.ID; });
    tables["exercise_rest_time"] = byKey(db.search<VeskExerciseRestTimeModel>(), exerciseId);
    tables["sport_note"] = byKey(db.search<VeskExerciseNoteModel>(), exerciseId);
    for (auto plan : VeskDataManager::getAllSyncWorkouts()) {
        std::map<std::string, std::string> names;
        auto entries = VeskDataManager::getActionsWithWorkoutData(plan.data);
        for (const auto& e : entries) {
            if (!e->supersetId()) continue;
            // The first superset id met in a plan becomes "group 0", the next new one "group 1",
            // and a repeated id keeps its name because emplace leaves an existing entry alone. Ids
            // A, A, B thus give group 0, group 0, group 1, so grouping and order are still
            // compared while the ids themselves are not.
            auto named = names.emplace(*e->supersetId(), "group " + std::to_string(names.size())).first->second;
            e->setSupersetId(named);
            e->setSupersetInsideIndex(e->supersetInsideIndex());
        }
        // The renamed entries have to be written back into the plan, since the text below is made
        // from the plan and would otherwise still carry the original ids.
        plan.setExercisesAndData(entries);
        plan.orderIndex = plan.orderTime = 0;
        tables["user_workout"][std::to_string(plan.workoutId)] =
            platform::Json::toText(platform::ObjectMapper::toValue(plan));
    }
    auto user = VeskDataManager::getUser();
    user->birthDate.reset();
    // There is one profile, so its table holds a single entry under a fixed key.
    tables["common"][""] = platform::ObjectMapper::toJsonText(*user);
    return tables;
}

// Each workout's kept volumes in kilograms and pounds, to a tenth of a gram.
std::map<int64_t, std::pair<double, double>> restoredTotals() {
    std::map<int64_t, std::pair<double, double>> totals;
    for (const auto& r : VeskDataManager::sharedInstance().globalHelper().search<VeskWorkoutRecordModel>()) {
        // Volumes are sums of floating-point products, so rounding lets a tiny difference in the
        // last digits pass: 812.50004 becomes 8125000 and equals 812.5, while 812.5002 becomes
        // 8125002 and does not.
        totals[r.timeStamp] = {std::round(r.totalSIWeight * 1e4), std::round(r.totalBSWeight * 1e4)};
    }
    return totals;
}

// Five years of training exported, merged with no cloud backup and restored into a fresh sandbox; the suite's
// sample is current again afterwards.
TEST_F(HeavySample, RestoredIntoAFreshSandboxEveryRowIsTheOriginal) {
    // Both snapshots and the export must be taken before the fresh folder is created, because its
    // constructor makes it current and the same calls would then read the new, empty database.
    const auto original = backupRows();
    const auto totals = restoredTotals();
    auto exported = VeskDataManager::saveLocalUserData();
    ASSERT_TRUE(exported);
    // The bytes are held in memory and written into the new sandbox further down, so the restore
    // starts from a file of its own and needs nothing from the sample's folder.
    const auto archive = platform::FileManager::readData(*exported).value_or(platform::Data{});
    // Declared before the fresh folder and therefore destroyed after it: the fresh folder's
    // destructor first resets the sandbox, then this one makes the suite's sample current. It also
    // runs when an ASSERT leaves the test early, so the following tests still find their data.
    struct BackToTheSample {
        ~BackToTheSample() { folder_->makeCurrent(); }
    } back;
    SampleFolder fresh;
    const std::string local = platform::Sandbox::current()->documentsPath() + "/user_data.zip";
    ASSERT_TRUE(platform::FileManager::writeData(local, archive));
    auto merged = VeskDataManager::mergeWithLocalZipPath(local, std::nullopt);
    ASSERT_TRUE(merged);
    // The merge is a step of its own; the rows are looked for in the database only after its
    // result has been saved to the app, so the two calls must stay in this order.
    ASSERT_TRUE(VeskDataManager::saveMergedDataToApp());
    auto restored = backupRows();
    // A table absent after the restore is created empty by the lookup and fails on its size. The
    // contents are compared inside EXPECT_TRUE so that a failure prints the table's name and not
    // thousands of rows.
    for (const auto& [table, rows] : original) {
        EXPECT_EQ(restored[table].size(), rows.size()) << table;
        EXPECT_TRUE(restored[table] == rows) << table;
    }
    // The kept volumes are worked out again from the restored sets: the same as before.
    EXPECT_EQ(restoredTotals(), totals);
}

TEST_F(HeavySample, CountsAreThoseOfFiveYearsOfTraining) {
    EXPECT_TRUE(within2Percent(report_.count("workout_record"), 1560)) << report_.count("workout_record");
    EXPECT_TRUE(within2Percent(report_.count("set_record"), 49000)) << report_.count("set_record");
    // Custom exercises are kept out of this set, so the number of trained exercises below counts
    // built-in ones only, each of them once however often it was trained. With a target of 160,
    // the two percent allow 157 to 163.
    std::set<int64_t> catalogue;
    for (const auto& entry : *VeskDataManager::sharedInstance().detailExercises_en()) {
        if (!entry->isCustom) catalogue.insert(entry->ID);
    }
    std::set<int64_t> trained;
    for (const auto& e : db().search<VeskExerciseRecordModel>()) {
        if (catalogue.count(e.exerciseId)) trained.insert(e.exerciseId);
    }
    EXPECT_TRUE(within2Percent(static_cast<int64_t>(trained.size()), 160)) << trained.size();
    // A body weight on most days of the five years.
    EXPECT_GT(report_.count("weight"), 1300);
    // With the bound above, 1301 to 1826 rows pass. Five years of 365 days alone are 1825 days, so
    // the sample may miss a good part of them but not most.
    EXPECT_LT(report_.count("weight"), 1827);
    EXPECT_EQ(report_.count("user"), 1);
}

TEST_F(HeavySample, RowsLinkUpAndNameKnownExercises) {
    RawDatabase raw(folder_->databasePath());
    // SQLite answers a passing integrity check with the single text row "ok", which the row
    // encoding turns into type 3, the text and the separator.
    EXPECT_EQ(raw.rows("PRAGMA integrity_check"), std::vector<std::string>{"3:ok\x1f"});

    std::set<int64_t> known;
    // The catalogue list holds custom exercises beside the built-in ones, as the loop over the
    // four custom ids confirms, so this one set is enough to check any exercise id in the history.
    for (const auto& entry : *VeskDataManager::sharedInstance().detailExercises_en()) known.insert(entry->ID);
    std::set<int64_t> custom;
    for (const auto& c : db().search<VeskCustomExerciseModel>()) custom.insert(c.ID);
    EXPECT_EQ(custom.size(), 4u);
    for (int64_t id : custom) EXPECT_TRUE(known.count(id)) << "custom exercise " << id << " is in the catalogue";

    std::map<int64_t, VeskWorkoutRecordModel> workouts;
    for (const auto& w : db().search<VeskWorkoutRecordModel>()) workouts[w.timeStamp] = w;
    std::map<std::string, VeskExerciseRecordModel> exercises;
    for (const auto& e : db().search<VeskExerciseRecordModel>()) {
        // Has to stop the test: the lookup with [] two lines below would otherwise insert an empty
        // workout for an unknown time stamp and test against that.
        ASSERT_TRUE(workouts.count(e.workoutTimeStamp)) << e.pk;
        EXPECT_TRUE(known.count(e.exerciseId)) << e.exerciseId;
        // Deletion passes downwards: a deleted workout may not hold a live exercise, but a live
        // workout may hold a deleted one. The loop over the sets asks the same of exercises and
        // their sets.
        EXPECT_TRUE(!workouts[e.workoutTimeStamp].isDeleted || e.isDeleted) << e.pk;
        exercises[e.pk] = e;
    }
    for (const auto& s : db().search<VeskExerciseSetRecordModel>()) {
        auto e = exercises.find(s.exercisePk);
        ASSERT_NE(e, exercises.end()) << s.pk;
        // A set stores its workout's time stamp as well as its exercise's key, and both routes
        // must lead to the same workout.
        EXPECT_EQ(s.workoutTimeStamp, e->second.workoutTimeStamp) << s.pk;
        EXPECT_TRUE(!e->second.isDeleted || s.isDeleted) << s.pk;
    }
    std::map<int64_t, int> recent;
    for (const auto& r : db().search<VeskRecentActionSetDataModel>()) {
        EXPECT_TRUE(known.count(r.exerciseId)) << r.exerciseId;
        // Counts the remembered sets of each exercise; the loop after the sets checks that none
        // has more than five.
        ++recent[r.exerciseId];
    }
    for (const auto& [id, n] : recent) EXPECT_LE(n, 5) << id;
    for (const auto& w : db().search<VeskWorkoutRecordModel>()) {
        // A record's template is either a built-in plan or exactly one stored plan. The count has
        // no filter on deletion, so a workout may still point to a plan that was deleted later.
        const bool builtIn = VeskDataManager::isInsideWorkoutWithWorkoutType(w.templateId);
        EXPECT_TRUE(builtIn || db().count<VeskWorkoutModel>(platform::Dict{{"workoutId", w.templateId}}) == 1)
            << w.templateId;
    }
    // One weight row per day.
    std::set<int64_t> days;
    // The insertion reports false when the date is already in the set, so a second row for one day
    // fails and names that date.
    for (const auto& w : db().search<KRWeightModel>()) EXPECT_TRUE(days.insert(w.date).second) << w.date;
}

TEST_F(HeavySample, HoldsEveryKindOfRecord) {
    std::set<int64_t> types;
    for (const auto& [id, type] : setTypes()) types.insert(type);
    // Equality works both ways: each of the four set types must occur in the history and no other
    // may.
    EXPECT_EQ(types, (std::set<int64_t>{0, 1, 2, 3}));
    EXPECT_GT(db().count<VeskExerciseRecordModel>({"inSuperset = 1 and isSupersetHead = 1"}), 100);
    EXPECT_GT(db().count<VeskExerciseRecordModel>({"memoContenrStr is not null"}), 100);
    EXPECT_GT(db().count<VeskExerciseSetRecordModel>({"rpe is not null"}), 1000);
    EXPECT_GT(db().count<VeskExerciseSetRecordModel>({"isDeleted = 1"}), 100);
    const int64_t deletedWorkouts = db().count<VeskWorkoutRecordModel>({"isDeleted = 1"});
    EXPECT_GE(deletedWorkouts, 3);
    EXPECT_LE(deletedWorkouts, 20);
    EXPECT_EQ(db().count<VeskWorkoutModel>({"isDeleted = 1"}), 1);
    EXPECT_EQ(VeskDataManager::getCustomWorkouts().size(), 3u);
    EXPECT_EQ(VeskDataManager::getAllExerciseNotes().size(), 10u);
    EXPECT_EQ(VeskDataManager::getAllExerciseRestTimeInfos().size(), 8u);
    EXPECT_FALSE(VeskDataManager::getUserRecentExercises().empty());

    // Sets still at their default weight in the first weeks, and workouts across midnight and across the
    // clock changes of the sample's zone.
    int64_t defaults = 0;
    for (const auto& s : db().search<VeskExerciseSetRecordModel>()) defaults += s.isDefaultWeight() ? 1 : 0;
    EXPECT_GT(defaults, 100);
    // The suite runs under GMT, so the calendar is given the sample's own zone; midnight and the
    // clock changes fall at different moments in GMT.
    auto zone = *platform::TimeZone::named(VeskSampleSandbox::kZone);
    platform::Calendar calendar = platform::Calendar::gregorian();
    calendar.setTimeZone(zone);
    int64_t acrossMidnight = 0, acrossClockChange = 0;
    for (const auto& w : db().search<VeskWorkoutRecordModel>()) {
        const auto start = platform::Date::fromMilliseconds(w.startTime);
        const auto end = platform::Date::fromMilliseconds(w.timeStamp);
        acrossMidnight += calendar.isDate(start, end, platform::CalendarUnitDay) ? 0 : 1;
        // The offset is compared at both ends of the workout, with its time stamp taken as the
        // end. In a zone that goes from one to two hours ahead during the workout, the values are
        // 3600 and 7200, and it is counted.
        acrossClockChange += zone.secondsFromGMT(start) != zone.secondsFromGMT(end) ? 1 : 0;
    }
    EXPECT_GE(acrossMidnight, 3);
    EXPECT_GE(acrossClockChange, 5);
}

// The lifter gets stronger: the best estimated maximum of the main lift in the last year beats the first's.
TEST_F(HeavySample, RecordsMoveOverTheYears) {
    // Both limits are in seconds counted back from the manual clock's default time in years of 365
    // days, while the workouts hold milliseconds, hence the divisions by 1000 below. Records from
    // the years between go into neither list.
    const int64_t first = platform::ManualClock::kDefaultWallMs / 1000 - 5 * 365 * 86400;
    const int64_t last = platform::ManualClock::kDefaultWallMs / 1000 - 365 * 86400;
    // Works in two steps, first the record with the best estimate and then the best set inside it.
    // It gives 0 when either is missing.
    auto best = [](const VeskDataManager::ExerciseRecords& records) {
        auto record = VeskDataManager::getBestRMExerciseRecordInExerciseRecords(records);
        if (!record) return 0.0;
        auto set = VeskDataManager::getBestRMSetRecordInExerciseRecord(*record);
        return set ? VeskDataManager::getRMWithSetRecord(*set, 10028) : 0.0;
    };
    VeskDataManager::ExerciseRecords firstYear, lastYear;
    for (const auto& e : VeskDataManager::getExerciseRecordsWithActionId(10028)) {
        auto w = VeskDataManager::getWorkoutRecordWithWorkoutTimeStamp(e.workoutTimeStamp);
        ASSERT_TRUE(w);
        if (w->startTime / 1000 < first + 365 * 86400) firstYear.push_back(e);
        if (w->startTime / 1000 > last) lastYear.push_back(e);
    }
    ASSERT_FALSE(firstYear.empty());
    ASSERT_FALSE(lastYear.empty());
    // The gain has to be clear, not just a rounding effect: with a best of 100 in the first year,
    // the last year must exceed 120.
    EXPECT_GT(best(lastYear), best(firstYear) * 1.2);
}

// ---- The record queries against a pass over the rows

struct BruteForce {
    std::vector<VeskExerciseRecordModel> records;
    std::vector<VeskExerciseSetRecordModel> sets;
};

// Exercise records are gathered first because a set is chosen by its parent's key. A set that is
// not marked deleted itself is still left out when its exercise record is deleted or belongs to
// another exercise.
BruteForce rowsOf(platform::Database& db, int64_t actionId) {
    BruteForce out;
    std::set<std::string> pks;
    for (const auto& e : db.search<VeskExerciseRecordModel>()) {
        if (e.exerciseId != actionId || e.isDeleted) continue;
        out.records.push_back(e);
        pks.insert(e.pk);
    }
    for (const auto& s : db.search<VeskExerciseSetRecordModel>()) {
        if (!s.isDeleted && pks.count(s.exercisePk)) out.sets.push_back(s);
    }
    return out;
}

// The maximum by the rules the records use: the weight in kilograms (a default weight rounded to whole
// kilograms), timed sets as repetitions at the goal's pace.
double bruteRM(const VeskExerciseSetRecordModel& s, int64_t setType) {
    // Set types 2 and 3 have no estimated maximum, and 0 is how the caller recognises that no best
    // set may be returned for them.
    if (setType >= 2) return 0;
    double weight = s.weight / VeskDefaultWeight::kPoundsPerKilogram;
    // With about 2.2046 pounds to the kilogram, 45 stored pounds are 20.41 kilograms: a default
    // weight counts as 20, while a weight the user entered stays at 20.41.
    if (s.isDefaultWeight()) weight = std::round(weight);
    double reps = static_cast<double>(s.reps);
    // At 4 seconds per repetition, a timed set of 40 counts as 10 repetitions. The result stays
    // fractional, so 42 counts as 10.5.
    if (setType == 1) reps /= VeskDataManager::getCurrentGlobalSetDurationPerRep();
    return VeskDataManager::getRMWithLiftWeight(weight, reps);
}

TEST_F(HeavySample, RecordQueriesAgreeWithAPassOverTheRows) {
    // One of each set type, and a custom exercise.
    std::map<int64_t, int64_t> byType;
    // The exercises arrive in ascending id order and emplace keeps the first entry, so each set
    // type is represented by its lowest id. That may be an id already in the list below, which is
    // then simply checked twice.
    for (const auto& [id, type] : setTypes()) byType.emplace(type, id);
    std::vector<int64_t> ids{10028};
    for (const auto& [type, id] : byType) ids.push_back(id);
    ids.push_back(db().search<VeskCustomExerciseModel>({}, "ID ASC").front().ID);

    for (int64_t id : ids) {
        SCOPED_TRACE("exercise " + std::to_string(id));
        const int64_t type = VeskActionSetType::withActionId(id);
        const BruteForce rows = rowsOf(db(), id);
        // With no rows to go over, the comparisons below could pass without having tested
        // anything.
        ASSERT_FALSE(rows.records.empty());

        // Compared as sets of keys, so the order in which the query lists its records is left
        // open.
        std::set<std::string> expected, found;
        for (const auto& e : rows.records) expected.insert(e.pk);
        for (const auto& e : VeskDataManager::getExerciseRecordsWithActionId(id)) found.insert(e.pk);
        EXPECT_EQ(found, expected);

        double bestRM = 0, maxWeight = 0;
        for (const auto& s : rows.sets) {
            bestRM = std::max(bestRM, bruteRM(s, type));
            maxWeight = std::max(maxWeight, s.weight);
        }
        auto best = VeskDataManager::getBestRMSetRecordWithActionId(id);
        if (bestRM > 0) {
            ASSERT_TRUE(best);
            // The estimates are compared rather than the keys, because several sets may share the
            // best value and the query may pick any of them. The small tolerance covers
            // floating-point differences between the two calculations.
            EXPECT_NEAR(VeskDataManager::getRMWithSetRecord(*best, id), bestRM, 1e-9);
        } else {
            EXPECT_FALSE(best);
        }
        auto heaviest = VeskDataManager::getMaxWeightSetRecordWithActionId(id);
        if (maxWeight > 0) {
            ASSERT_TRUE(heaviest);
            // Exact equality is right here, since the weight is read back as stored and not
            // calculated. When no set has a weight above 0, nothing is asked of the query's
            // answer.
            EXPECT_EQ(heaviest->weight, maxWeight);
        }

        std::set<std::string> days;
        for (const auto& e : rows.records) {
            auto w = db().searchSingle<VeskWorkoutRecordModel>(platform::Dict{{"timeStamp", e.workoutTimeStamp}});
            ASSERT_TRUE(w);
            // The day comes from the start of the workout, not its end, so a session past midnight
            // belongs to the day it began. Two workouts on one day collapse into one entry, and
            // this year-first format sorts by text in date order, so the set is already in the
            // order the query must return.
            days.insert(VeskDate::keyStringWithFormat(platform::Date::fromMilliseconds(w->startTime), "yyyy-MM-dd"));
        }
        EXPECT_EQ(VeskDataManager::dateTimesOfExerciseRecordWithActionId(id),
                  std::vector<std::string>(days.begin(), days.end()));
    }

    // Workouts of a range: the year 2022 (GMT).
    const double from = 1640995200, to = 1672531199;
    int64_t inRange = 0;
    for (const auto& w : db().search<VeskWorkoutRecordModel>()) {
        // The bounds are in seconds and are scaled to the milliseconds of the rows. Both ends are
        // included, and a workout belongs to the range by its start alone, even if it ends after
        // it.
        inRange += !w.isDeleted && w.startTime >= from * 1000 && w.startTime <= to * 1000 ? 1 : 0;
    }
    // Makes sure the year holds plenty of workouts, so that the count compared below is not
    // trivially 0.
    EXPECT_GT(inRange, 250);
    EXPECT_EQ(static_cast<int64_t>(VeskDataManager::getWorkoutRecordsBetweenStartTime(from, to).size()), inRange);
}

TEST_F(HeavySample, KeptTotalsAnswerAsTheSetsDo) {
    // The sample keeps its totals as the logger's finish does: every answer read from them equals the one
    // summed from the sets once they are gone.
    ASSERT_EQ(db().count<VeskExerciseRecordTotalModel>(), db().count<VeskExerciseRecordModel>("isDeleted = 0"));
    // All answers are collected while the totals table exists, and the same queries are repeated
    // with the same arguments after it is dropped. The workouts are read only once, so both rounds
    // work on the same list in the same order.
    const auto workouts = VeskDataManager::getWorkoutRecords();
    const auto volumes = VeskDataManager::getTotalWeightWithWorkoutRecords(workouts);
    const double end = 1786700000;
    const auto shares = VeskDataManager::getBodyPartExerciseRecordPercentsBetweenStartTime(0, end);
    std::map<int64_t, VeskDataManager::ExerciseRecordsTotals> kept;
    for (const auto& [id, type] : setTypes()) kept[id] = VeskDataManager::getExerciseRecordTotalsWithActionId(id);

    for (size_t i = 0; i < workouts.size(); ++i) {
        // A kilogram user: the volume the finish page shows is kept in the workout.
        EXPECT_EQ(workouts[i].totalSIWeight, volumes[i]) << workouts[i].timeStamp;
    }
    // From here on the queries have no kept totals to read and must sum the sets. The results are
    // compared exactly, so both ways of working must agree to the last bit and not only roughly.
    ASSERT_TRUE(db().dropTable<VeskExerciseRecordTotalModel>());
    EXPECT_EQ(VeskDataManager::getTotalWeightWithWorkoutRecords(workouts), volumes);
    EXPECT_EQ(VeskDataManager::getBodyPartExerciseRecordPercentsBetweenStartTime(0, end), shares);
    for (const auto& [id, totals] : kept) {
        SCOPED_TRACE("exercise " + std::to_string(id));
        const auto summed = VeskDataManager::getExerciseRecordTotalsWithActionId(id);
        // Must stop on a mismatch, because the loop uses one index for both lists.
        ASSERT_EQ(summed.size(), totals.size());
        for (size_t i = 0; i < totals.size(); ++i) {
            EXPECT_EQ(summed[i].pk, totals[i].pk);
            EXPECT_EQ(summed[i].startTime, totals[i].startTime);
            EXPECT_EQ(summed[i].setCount, totals[i].setCount);
            EXPECT_EQ(summed[i].volume, totals[i].volume);
            EXPECT_EQ(summed[i].bestRM, totals[i].bestRM);
            EXPECT_EQ(summed[i].bestRMSetPk, totals[i].bestRMSetPk);
            EXPECT_EQ(summed[i].maxWeight, totals[i].maxWeight);
            EXPECT_EQ(summed[i].maxWeightSetPk, totals[i].maxWeightSetPk);
        }
    }
    // Puts the dropped table back, because the database belongs to the whole suite and later tests
    // read it. The count checks that there is again one row for each exercise record that is not
    // deleted.
    ASSERT_TRUE(VeskDataManager::rebuildRecordTotals());
    EXPECT_EQ(db().count<VeskExerciseRecordTotalModel>(), db().count<VeskExerciseRecordModel>("isDeleted = 0"));
    EXPECT_EQ(VeskDataManager::getTotalWeightWithWorkoutRecords(workouts), volumes);
}

// The record chart card over the five years, as the records page places it on a 375-point screen: one bar per
// training day valued by the day's volume, a section per year, the newest day selected and in view. The
// pictures go to <build>/test-output.
TEST_F(HeavySample, ChartsEveryTrainingDayInASectionPerYear) {
    testsupport::ManualTime time;
    // The animation engine is process-wide, so it starts from a reset state and is reset again at
    // the end of the test.
    platform::AnimationEngine::resetForTesting();
    platform::AnimationEngine::install();
    registerVeskAppFonts();
    const auto points = sampleTrainingDayVolumes();
    // The first four characters of a point's x value are its year; the set of them gives the
    // expected number of sections and, being sorted, the oldest year first.
    std::set<std::string> years;
    for (const auto& point : points) years.insert(point->xValue().substr(0, 4));
    ASSERT_GT(points.size(), 1000u);
    for (const std::string language : {"en", "ar"}) {
        // The preference is written before the handler reads it, and the view direction is applied
        // after that. All of it happens before the window and card are built, so that they are
        // laid out for the language; Arabic covers the right-to-left case.
        platform::UserDefaults::standardUserDefaults().setObject("userLanguage", language);
        RBInternationalHandler::initUserLanguage();
        RBInternationalHandler::applyViewDirection();
        auto screen = std::make_shared<platform::Screen>(*platform::DeviceProfile::named("phone-375"));
        platform::Screen::setMain(screen);
        auto window = platform::Window::make(screen);
        auto root = std::make_shared<platform::View>(window->bounds());
        root->setBackgroundColor(platform::Color::whiteColor());
        window->setRootView(root);
        window->makeKeyAndVisible();
        auto card = std::make_shared<VeskRMChartView>(platform::Rect(15, 120, 345, 265));
        root->addSubview(card);
        card->setAllWork(points);
        // Layout and animations advance only with the manual time, so the pending work is run and
        // one more step of time is given before the chart is examined.
        time.drain();
        time.advance(1);

        const auto& chart = *card->dataView();
        ASSERT_EQ(chart.datas().size(), years.size()) << language;
        EXPECT_EQ(chart.datas().front().front()->xValue().substr(0, 4), *years.begin());
        // Together with the check on the first section this fixes the order, oldest year first and
        // newest day last. The newest point must also carry the selection without any tap.
        EXPECT_EQ(chart.datas().back().back(), points.back());
        EXPECT_TRUE(points.back()->isSelect);
        EXPECT_TRUE(chart.collectionView()->cellForItemAtIndexPath(*chart.currentSelect())) << "the newest is in view";
        platform::Renderer renderer(screen);
        renderer.renderFrame();
        // The frame is rendered on every run, but the picture is written only when the build
        // folder is known. The language in the file name keeps the second pass from overwriting
        // the first.
        if (const char* build = std::getenv("VESK_BUILD_DIR")) {
            fs::create_directories(fs::path(build) / "test-output");
            renderer.writePNG((fs::path(build) / "test-output" / ("record-chart-heavy-" + language + ".png")).string());
        }
        // Each language gets a screen of its own, so the main screen is cleared before the next
        // pass sets another.
        platform::Screen::resetMainForTesting();
    }
    // The view direction, the stored language and the handler's state outlive this test. The last
    // pass leaves them at Arabic, and tests that run later in the process would inherit that.
    platform::View::setDefaultSemanticContentAttribute(platform::SemanticContentAttribute::Unspecified);
    platform::UserDefaults::standardUserDefaults().setObject("userLanguage", std::string("en"));
    RBInternationalHandler::resetForTesting();
    platform::AnimationEngine::resetForTesting();
}

}  // namespace
