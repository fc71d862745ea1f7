/*
 * Exercises the data manager end to end against a small package: unzipping, catalogue loading,
 * caching, lookups, recipes, the index map, workout days and header photos. Most tests follow one
 * pattern: prepare files or database rows, read through the shared instance, then change something
 * and check whether the cached or the new state is seen. The catalogues are cached until
 * clearCache, whereas getExercisesWithLanguage reads the unzipped files again on each call. The
 * fixture resets the manager around each test, so nothing cached carries over.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <thread>

#include "app/Tool/VeskProtectedData.h"
#include "app/data/VeskCustomExerciseModel.h"
#include "app/data/VeskDataManager.h"
#include "platform/foundation/FileManager.h"
#include "platform/foundation/Json.h"
#include "platform/foundation/ObjectMapper.h"
#include "platform/graphics/Image.h"
#include "tests/app/data/VeskDataFixture.h"
#include "tests/support/DateEnvironment.h"

namespace {

namespace fs = std::filesystem;

class VeskDataManagerTest : public VeskDataFixture {
protected:
    // The package is in place before a test first asks for the shared instance. French lacks 10112
    // on purpose, so a lookup of that id shows which language answered.
    void SetUp() override {
        writePackage({{"en", {exercise(10015, "Bench Press"), exercise(10112, "Plank", "s")}},
                      {"fr", {exercise(10015, "Développé couché")}}});
    }
    static VeskDataManager& dm() { return VeskDataManager::sharedInstance(); }
    static std::vector<int64_t> ids(const VeskDataManager::Catalogue& catalogue) {
        std::vector<int64_t> out;
        for (const auto& e : catalogue) out.push_back(e->ID);
        return out;
    }
};

TEST_F(VeskDataManagerTest, OneInstanceWithItsDatabaseAndTheFixtureCatalogue) {
    VeskDataManager& a = VeskDataManager::sharedInstance();
    VeskDataManager& b = VeskDataManager::sharedInstance();
    EXPECT_EQ(&a, &b);
    EXPECT_EQ(&a.globalHelper(), &b.globalHelper());
    EXPECT_TRUE(a.globalHelper().isOpen());
    EXPECT_TRUE(fs::exists(fs::path(sandbox_.sandbox().documentsPath()) / "db" / "vesk.db"));

    auto catalogue = a.detailExercises_en();
    // The catalogue keeps the order of the packaged file.
    EXPECT_EQ(ids(*catalogue), (std::vector<int64_t>{10015, 10112}));
    EXPECT_EQ((*catalogue)[0]->name(), "Bench Press");
    EXPECT_EQ((*catalogue)[1]->unit, "s");
    ASSERT_TRUE((*catalogue)[0]->customfields);
    EXPECT_EQ((*catalogue)[0]->customfields->type_tag, "press");
    ASSERT_EQ((*catalogue)[0]->tips.size(), 1u);
    EXPECT_EQ((*catalogue)[0]->tips[0].text(), "Brace");
    // The cache is kept: the same list until it is cleared.
    EXPECT_EQ(a.detailExercises_en(), catalogue);
    EXPECT_EQ(a.detailExercises(), a.detailExercises());  // English is the app language by default
}

TEST_F(VeskDataManagerTest, FixedLists) {
    EXPECT_EQ(VeskDataManager::getHighPriorityActions().size(), 25u);
    EXPECT_EQ(VeskDataManager::getBasicEquipmentIds(), (std::vector<std::string>{"13", "71"}));
    EXPECT_EQ(VeskDataManager::getFullEquipmentIds().size(), 18u);
    EXPECT_EQ(VeskDataManager::getFullEquipmentIds().front(), "24");
    EXPECT_EQ(VeskDataManager::getTopHotActionIds().size(), 32u);
    EXPECT_EQ(VeskDataManager::getTopHotActionIds().back(), "10513");
}

TEST_F(VeskDataManagerTest, UnzipsOncePerDataVersionAndRemovesOlderOnes) {
    // A folder and a plain file share the data file prefix, while "keep.txt" does not. The first
    // read below has to remove the first two and spare the third.
    fs::create_directories(caches() / "ios vesk_v1.4.8");
    std::ofstream(caches() / "ios vesk_notes.txt") << "old";
    std::ofstream(caches() / "keep.txt") << "other";

    EXPECT_EQ(dm().getExercisesWithLanguage(1).size(), 2u);
    EXPECT_FALSE(fs::exists(caches() / "ios vesk_v1.4.8"));
    EXPECT_FALSE(fs::exists(caches() / "ios vesk_notes.txt"));
    EXPECT_TRUE(fs::exists(caches() / "keep.txt"));

    // The unzipped folder is reused: what it holds now is what is read.
    auto en = caches() / "ios vesk_v1.4.9" / "en";
    // The archive holds two English entries and this file one, so the count below tells whether
    // the archive was unzipped over it.
    ASSERT_TRUE(platform::FileManager::writeText(
        en.string(), VeskProtectedData::dataEncoded(platform::Json::toText(platform::Array{exercise(7, "Curl")}))));
    // The count drops from 2 to 1 without clearCache, because this call reads the file and not the
    // cached catalogue.
    EXPECT_EQ(dm().getExercisesWithLanguage(1).size(), 1u);

    // Without the folder the archive is unzipped again.
    fs::remove_all(caches() / "ios vesk_v1.4.9");
    EXPECT_EQ(dm().getExercisesWithLanguage(1).size(), 2u);
}

TEST_F(VeskDataManagerTest, AMissingLanguageFileGivesAnEmptyCatalogue) {
    // This row is stored in the database, not in the package, and is expected in the catalogue of
    // any language whose file exists.
    VeskCustomExerciseModel custom;
    custom.ID = 1700000000;
    custom.exerciseName = "Sled push";
    ASSERT_TRUE(dm().globalHelper().save(custom));

    EXPECT_TRUE(dm().getExercisesWithLanguage(2).empty());  // no "de" file: no custom exercises either
    auto french = dm().getExercisesWithLanguage(3);
    // One packaged French entry plus the custom row, which comes after the packaged ones.
    ASSERT_EQ(french.size(), 2u);
    EXPECT_EQ(french[0]->name(), "Développé couché");
    EXPECT_TRUE(french[1]->isCustom);
    // Ids outside 2–16 read English.
    EXPECT_EQ(dm().getExercisesWithLanguage(99).size(), 3u);
}

TEST_F(VeskDataManagerTest, TheAppLanguageCatalogueHasNoEnglishFallback) {
    setAppLanguage("de");  // the archive has no "de" file
    EXPECT_TRUE(dm().detailExercises()->empty());
    // The lookup in the app language fails along with its catalogue. A caller that wants English
    // text has to ask for it through the separate English lookup below.
    EXPECT_EQ(dm().getActionDetailModelWithID("10015"), nullptr);
    ASSERT_TRUE(dm().getEnActionDetailModelWithID("10015"));
    EXPECT_EQ(dm().getEnActionDetailModelWithID("10015")->name(), "Bench Press");
}

TEST_F(VeskDataManagerTest, CachesFollowTheLanguageOnlyAfterClearCache) {
    setAppLanguage("fr");
    // This first lookup fills the cache with the French catalogue, which is what the later lookups
    // are measured against.
    EXPECT_EQ(dm().getActionDetailModelWithID("10015")->name(), "Développé couché");
    EXPECT_EQ(dm().getActionDetailModelWithID("10112"), nullptr);
    setAppLanguage("en");
    // The language setting is already English here, but the answer still comes from the French
    // cache. A language switch therefore has to be followed by clearCache.
    EXPECT_EQ(dm().getActionDetailModelWithID("10015")->name(), "Développé couché");
    VeskDataManager::clearCache();
    EXPECT_EQ(dm().getActionDetailModelWithID("10015")->name(), "Bench Press");
    EXPECT_EQ(dm().appLanguage(), "en");
}

TEST_F(VeskDataManagerTest, MalformedDataFilesGiveEmptyCatalogues) {
    // Creating the version folder beforehand keeps the archive from being unzipped, so the broken
    // files below are the ones read.
    fs::create_directories(caches() / "ios vesk_v1.4.9");
    std::ofstream(caches() / "ios vesk_v1.4.9" / "en") << VeskProtectedData::dataEncoded("[{\"id\": 1,");
    // The English file is cut off in the middle of an entry. This one is valid JSON but holds a
    // single object where a list is expected; both must end as an empty catalogue, not as an
    // error.
    std::ofstream(caches() / "ios vesk_v1.4.9" / "fr") << VeskProtectedData::dataEncoded("{\"id\": 1}");
    EXPECT_TRUE(dm().getExercisesWithLanguage(1).empty());
    EXPECT_TRUE(dm().getExercisesWithLanguage(3).empty());
    EXPECT_EQ(dm().getEnActionDetailModelWithID("1"), nullptr);
}

TEST_F(VeskDataManagerTest, ACustomExerciseJoinsOnlyAfterClearCache) {
    // Reading before the save is what fills the cache; otherwise the new row would already be part
    // of the first load.
    ASSERT_EQ(dm().detailExercises_en()->size(), 2u);
    VeskCustomExerciseModel custom;
    custom.ID = 1700000001;
    custom.exerciseName = "Sled push";
    custom.equipment = "24,13";
    custom.bodyPart = "7,6";
    custom.isDeleted = true;  // deleted rows join too; the library leaves them out
    ASSERT_TRUE(dm().globalHelper().save(custom));

    EXPECT_EQ(dm().detailExercises_en()->size(), 2u);
    // The id lookup is cached just like the list, so neither sees the new row until the cache is
    // cleared.
    EXPECT_EQ(dm().getEnActionDetailModelWithID("1700000001"), nullptr);

    VeskDataManager::clearCache();
    auto entry = dm().getEnActionDetailModelWithID("1700000001");
    ASSERT_TRUE(entry);
    EXPECT_EQ(entry->name(), "Sled push");
    EXPECT_TRUE(entry->isCustom);
    // The comma-separated columns are split into lists: "24,13" becomes the two equipment ids, and
    // "7,6" becomes the work parts, kept as texts and in order.
    EXPECT_EQ(entry->mainqicai, (std::vector<std::string>{"24", "13"}));
    ASSERT_TRUE(entry->customfields);
    EXPECT_EQ(entry->customfields->work_part, (platform::Array{"7", "6"}));
    EXPECT_EQ(dm().detailExercises_en()->size(), 3u);
    // English is also the app language here, so both catalogues have two packaged entries and the
    // custom one.
    EXPECT_EQ(dm().detailExercises()->size(), 3u);
}

TEST_F(VeskDataManagerTest, LookupsReturnIndependentCopies) {
    auto a = dm().getActionDetailModelWithID("10015");
    auto b = dm().getActionDetailModelWithID("10015");
    ASSERT_TRUE(a && b);
    // Two lookups give different objects with equal content, so a caller may edit its result
    // freely.
    EXPECT_NE(a.get(), b.get());
    EXPECT_EQ(platform::ObjectMapper::toDict(*a), platform::ObjectMapper::toDict(*b));
    a->setName("Changed");
    // Changing a nested object as well shows that the copy is deep: a shallow one would carry this
    // change into b and into the cached entry.
    a->customfields->type_tag = "changed";
    EXPECT_EQ(b->name(), "Bench Press");
    EXPECT_EQ(b->customfields->type_tag, "press");
    EXPECT_EQ(dm().getActionDetailModelWithID("10015")->name(), "Bench Press");
    EXPECT_EQ(dm().getActionDetailModelWithID("404"), nullptr);
    // The id maps keep the key-value form under the decimal id.
    EXPECT_EQ(dm().actionDataMap()->at("10112").get("id").integerValue(), 10112);
    EXPECT_EQ(VeskDataManager::getActionDetailModelWithDic(platform::Value()), nullptr);
}

TEST_F(VeskDataManagerTest, RecipesByTheRecipeIdMap) {
    setAppLanguage("pt");  // Portuguese recipes live in "pt_br"
    // This replaces the package from SetUp before anything has been read from it. Recipe 5 has a
    // text rid and recipe 6 a numeric one, while 10114 points to recipe 8, which no entry
    // provides.
    writePackage({{"en", {exercise(10015, "Bench Press")}}},
                 {{"pt_br", {platform::Dict{{"rid", "5"}, {"intro", "Lie back"}}, platform::Dict{{"rid", 6}}}}},
                 platform::Dict{{"10015", 5}, {"10112", 0}, {"10113", 6}, {"10114", 8}});
    // An exercise mapped to recipe 0 has none, and the recipes are not even read for it.
    EXPECT_EQ(VeskDataManager::getRecipDataWithActionId(10112), nullptr);
    EXPECT_EQ(VeskDataManager::getRecipDataWithActionId(999), nullptr);
    // Neither lookup got as far as a recipe: 10112 maps to 0 and 999 is not in the map. The
    // archive is therefore still packed.
    EXPECT_FALSE(fs::exists(caches() / "RecipeData_2023.11.1"));

    auto recipe = VeskDataManager::getRecipDataWithActionId(10015);
    ASSERT_TRUE(recipe);
    EXPECT_EQ(recipe->dictionary.get("intro").stringValue(), "Lie back");
    EXPECT_TRUE(fs::exists(caches() / "RecipeData_2023.11.1" / "pt_br" / "data"));
    ASSERT_TRUE(VeskDataManager::getRecipDataWithActionId(10113));  // a numeric rid keys by its text
    // The id map knows this exercise, but the recipe file has no rid 8, so the result is null.
    EXPECT_EQ(VeskDataManager::getRecipDataWithActionId(10114), nullptr);
}

TEST_F(VeskDataManagerTest, IndexMapTakesNumbersAndTextsAsIds) {
    // Ids and versions appear both as numbers and as texts, 10015 appears twice, and the last
    // entry has no id. Four entries thus leave two keys, 10015 and 10112.
    writePackage({{"en", {}}}, {}, {},
                 platform::Array{platform::Dict{{"action_id", 10015}, {"version", "3"}},
                                 platform::Dict{{"action_id", "10112"}, {"version", 2}},
                                 platform::Dict{{"action_id", 10015}, {"version", "4"}}, platform::Dict{{"x", 1}}});
    ASSERT_TRUE(dm().getActionMappingModelWithId("10015"));
    EXPECT_EQ(dm().getActionMappingModelWithId("10015")->version, std::optional<std::string>("4"));  // later wins
    EXPECT_EQ(dm().getActionMappingModelWithId("10112")->version, std::optional<std::string>("2"));
    EXPECT_EQ(dm().getActionMappingModelWithId("1"), nullptr);
    EXPECT_EQ(dm().mapping()->size(), 2u);

    // The downloaded map replaces the packaged one whole; a missing one leaves an empty map.
    auto downloaded = fs::path(sandbox_.sandbox().cachesPath()) / "IndexMap" / "indexMap.json";
    ASSERT_TRUE(platform::FileManager::createDirectory(downloaded.parent_path().string()));
    ASSERT_TRUE(platform::FileManager::writeText(
        downloaded.string(), platform::Json::toText(platform::Array{platform::Dict{{"action_id", "7"}}})));
    // The argument chooses the source: false loads the downloaded map from the caches, true the
    // packaged one. The old entries are dropped, so 10015 is gone and 7 is found.
    dm().resetActionIndexMapping(false);
    EXPECT_EQ(dm().getActionMappingModelWithId("10015"), nullptr);
    EXPECT_TRUE(dm().getActionMappingModelWithId("7"));
    fs::remove(downloaded);
    dm().resetActionIndexMapping(false);
    EXPECT_TRUE(dm().mapping()->empty());
    // clearCache keeps the index map.
    dm().resetActionIndexMapping(true);
    VeskDataManager::clearCache();
    EXPECT_EQ(dm().mapping()->size(), 2u);
}

TEST_F(VeskDataManagerTest, UnzipsThePackagedImages) {
    EXPECT_TRUE(VeskDataManager::unzipExerciseImage());
    EXPECT_TRUE(fs::exists(caches() / "ExerciseImage" / "Thumb" / "10015_thumb.png"));
}

TEST_F(VeskDataManagerTest, WorkoutDaysInTheDeviceZone) {
    testsupport::ScopedDateEnvironment zone("Europe/Berlin");
    auto save = [](int64_t start, bool deleted = false) {
        VeskWorkoutRecordModel r;
        // The two times lie an hour apart so that they can fall on different days. A record
        // starting at 23:59:59.999 has a timeStamp on the next day, and the checks below expect it
        // under the day of its startTime.
        r.timeStamp = start + 3600000;
        r.startTime = start;
        r.isDeleted = deleted;
        ASSERT_TRUE(dm().globalHelper().save(r));
    };
    // 2024-03-09 in Berlin is GMT+1.
    int64_t lastMoment =
        static_cast<int64_t>(testsupport::wallTime(2024, 3, 9, 23, 59, 59, 3600).secondsSince1970) * 1000 + 999;
    // One millisecond after 23:59:59.999 is midnight, so these two starts are as close as they can
    // be and still belong to different local days.
    int64_t nextMidnight = lastMoment + 1;
    save(lastMoment);
    save(nextMidnight);
    save(nextMidnight + 60000);
    // Three rows start on 10 March, but this one is deleted and must not show up, which leaves
    // two.
    save(nextMidnight + 120000, true);

    auto days = VeskDataManager::searchAllWorkoutDay();
    ASSERT_EQ(days.size(), 2u);
    // Days are keyed by local date as yyyyMMdd text. In GMT this record and the two after midnight
    // would share 9 March, so the split also proves that the device zone is used.
    ASSERT_EQ(days["20240309"].size(), 1u);
    EXPECT_EQ(days["20240309"][0].startTime, lastMoment);
    ASSERT_EQ(days["20240310"].size(), 2u);
    EXPECT_EQ(days["20240310"][0].startTime, nextMidnight + 60000);  // newest first

    // Noon stands for the whole day: records from just after midnight are found too, so the time
    // of day in the argument does not matter.
    auto sameDay = VeskDataManager::workoutRecordsWithDate(testsupport::wallTime(2024, 3, 10, 12, 0, 0, 3600));
    ASSERT_EQ(sameDay.size(), 2u);
    EXPECT_GT(sameDay[0].timeStamp, sameDay[1].timeStamp);
}

TEST_F(VeskDataManagerTest, HeaderPhotosByExerciseId) {
    auto folder = fs::path(sandbox_.sandbox().documentsPath()) / "customExerciseHeaderImages";
    EXPECT_EQ(VeskDataManager::getCustomExerciseHeaderImageWithActionID(1700000000), nullptr);
    EXPECT_TRUE(fs::is_directory(folder));  // asking for the path makes the folder

    // Saving has to create the folder again by itself.
    fs::remove_all(folder);
    std::vector<uint32_t> pixels(64 * 48);
    // The pixels are scattered colours, which JPEG compresses poorly, so a difference between the
    // two save modes shows in the file size. The top byte stays 0xFF, which makes them opaque.
    for (size_t i = 0; i < pixels.size(); ++i) pixels[i] = 0xFF000000u | static_cast<uint32_t>(i * 2654435761u >> 8);
    auto photo = platform::Image::fromPixels(64, 48, pixels);
    ASSERT_TRUE(photo);
    ASSERT_TRUE(VeskDataManager::saveToLocalFileWithCustomExerciseHeaderImage(*photo, 1700000000, false));
    auto full = fs::file_size(folder / "1700000000.jpg");
    ASSERT_TRUE(VeskDataManager::saveToLocalFileWithCustomExerciseHeaderImage(*photo, 1700000001, true));
    // The same picture saved with the last argument true must take fewer bytes than with false.
    EXPECT_LT(fs::file_size(folder / "1700000001.jpg"), full);

    auto read = VeskDataManager::getCustomExerciseHeaderImageWithActionID(1700000000);
    ASSERT_TRUE(read);
    EXPECT_EQ(read->size().width, 64);
    EXPECT_EQ(read->size().height, 48);

    // A folder where the file would be is no photo.
    fs::create_directories(folder / "5.jpg");
    EXPECT_EQ(VeskDataManager::getCustomExerciseHeaderImageWithActionID(5), nullptr);
}

struct SetCase {
    std::vector<std::string> a, b;
    bool equal;
};

class VeskDataManagerSetEquality : public ::testing::TestWithParam<SetCase> {};

// The comparison is checked in both directions, since the answer must not depend on which list
// comes first.
TEST_P(VeskDataManagerSetEquality, IgnoresOrder) {
    EXPECT_EQ(VeskDataManager::array(GetParam().a, GetParam().b), GetParam().equal);
    EXPECT_EQ(VeskDataManager::array(GetParam().b, GetParam().a), GetParam().equal);
}

// The lengths must match and so must the distinct values, but not how often each occurs. {"13"}
// and {"13", "13"} differ in length and are unequal, whereas {"13", "13", "71"} and {"13", "71",
// "71"} have three items each and the same two values, so they count as equal. Two empty lists are
// equal.
INSTANTIATE_TEST_SUITE_P(Cases, VeskDataManagerSetEquality,
                         ::testing::Values(SetCase{{"13", "71"}, {"71", "13"}, true},
                                           SetCase{{"13"}, {"13", "13"}, false},
                                           SetCase{{"13", "13", "71"}, {"13", "71", "71"}, true}, SetCase{{}, {}, true},
                                           SetCase{{"13", "24"}, {"13", "71"}, false}));

// Readers run while others clear the cache, and a reader must never see an empty or half-loaded
// catalogue.
TEST_F(VeskDataManagerTest, CatalogueReadsFromSeveralThreads) {
    constexpr int kThreads = 6;
    std::vector<std::thread> threads;
    // The threads just count mismatches here, and the total is checked once after the joins.
    std::atomic<int> wrong{0};
    for (int t = 0; t < kThreads; ++t) {
        // The thread number is captured by value because the loop goes on changing t while the
        // threads run.
        threads.emplace_back([&, t] {
            for (int i = 0; i < 20; ++i) {
                // Threads 0 and 3 clear the cache at rounds 0, 5, 10 and 15, so eight clears are
                // mixed into 120 rounds of reading.
                if (t % 3 == 0 && i % 5 == 0) VeskDataManager::clearCache();
                // The list taken here must stay whole even if another thread clears the cache
                // before its size is read.
                auto catalogue = dm().detailExercises_en();
                if (catalogue->size() != 2) ++wrong;
                auto entry = dm().getEnActionDetailModelWithID("10112");
                if (!entry || entry->name() != "Plank") ++wrong;
            }
        });
    }
    for (auto& th : threads) th.join();
    EXPECT_EQ(wrong, 0);
}

}  // namespace
